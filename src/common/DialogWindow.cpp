/*
 * Base of the fixed-size dialogs: the constructor fixes the design size and hides the title-bar
 * buttons; a show made by the program widens the window up to setWidest's width, centres it and
 * calls FormShow, and every close is accepted and calls FormClose.
 */
#include "common/DialogWindow.h"

#include "common/Gradient.h"
#include "common/PanelHost.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

DialogWindow::DialogWindow(Services &services, const QString &objectName, const QString &caption,
                           const QSize &clientSize, const QColor &top, const QColor &bottom, QWidget *parent)
    : QDialog(parent), m_services(services), m_top(top), m_bottom(bottom), m_design(clientSize)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
}

void DialogWindow::setGradient(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void DialogWindow::centre()
{
    QRect area;
    if (QWidget *owner = parentWidget()) {
        area = owner->window()->frameGeometry();
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void DialogWindow::fitToScreen()
{
    // With m_widest left at 0, or not above the design width, the window keeps its design size.
    if (m_widest <= m_design.width())
        return;
    QScreen *screen = parentWidget() ? parentWidget()->window()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int room = screen->availableGeometry().width() - 2 * PanelHost::kMargin;
    // The width is the screen's room kept between the design width and m_widest: with 600 and 900,
    // room 1200 gives 900 and the anchors shift by 300; room 500 gives 600.
    const int width = std::clamp(room, m_design.width(), m_widest);
    setFixedSize(width, m_design.height());
    m_anchors.apply(width - m_design.width());
}

void DialogWindow::reject()
{
    // Escape closes only when allowed, and then through closeEvent so FormClose still runs;
    // otherwise the dialog stays open.
    if (m_escapeCloses)
        close();
}

void DialogWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintVerticalGradient(p, rect(), m_top, m_bottom);
}

void DialogWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        fitToScreen();
        centre();
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void DialogWindow::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own: it would route through reject().
    event->accept();
    FormClose();
}
