/*
 * The base of the candidate sheet print and preview windows. It builds a fixed-size dialog with a
 * white panel and two buttons, and keeps a copy of the editor's values along with the layout
 * variant. The action button lays the sheet out, passes it to the subclass's deliver, and then
 * closes the window.
 */
#include "printouts/SheetWindow.h"

#include "common/Fonts.h"
#include "common/PushButton.h"
#include "common/Services.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

QPushButton *button(const QString &name, const QString &words, const QRect &geometry, QWidget *parent)
{
    return makePushButton(parent, name, words, geometry, fonts::verdana(8));
}

} // namespace

SheetWindow::SheetWindow(Services &services, const sheetlayout::SheetValues &values, QWidget *owner,
                         const QString &objectName, const QString &caption, sheetlayout::Variant variant,
                         const QString &actionWords)
    : DialogWindow(services, objectName, caption, QSize(362, 287), QColor(0x46, 0x82, 0xB4), Qt::white,
                   owner),
      m_values(values), m_variant(variant)
{
    shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background-color: white; }"));
    // Subclasses place their explanatory pictures on this panel; the preview's picture fills it at
    // 327×215.
    shpSfondo->setGeometry(17, 14, 327, 215);

    btnAnnulla =
        button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(34, 243, 137, 28), this);
    btnStampa = button(QStringLiteral("btnStampa"), actionWords, QRect(191, 243, 137, 28), this);
    // Tab moves from Annulla to the action button.
    setTabOrder(btnAnnulla, btnStampa);

    connect(btnStampa, &QPushButton::clicked, this, &SheetWindow::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &SheetWindow::btnAnnullaClick);
}

void SheetWindow::FormShow()
{
    // Enter presses the focused button; a fresh window offers the action.
    btnStampa->setFocus();
}

PageModel SheetWindow::sheet() const
{
    // The layout is built at click time from the copy of the values taken at construction, so
    // edits made in the editor after the window opened are not included.
    return sheetlayout::layout(m_values, m_variant);
}

void SheetWindow::btnStampaClick()
{
    try {
        deliver(sheet());
    } catch (...) {
        // The failure is reported by the general error report; the window goes anyway.
        close();
        // Rethrown after closing so the exception still reaches the general error report.
        throw;
    }
    // The window closes after a normal delivery too, so every action ends the window.
    close();
}

void SheetWindow::btnAnnullaClick()
{
    close();
}
