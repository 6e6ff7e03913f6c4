/*
 * Drives a progress dialog from a per-sheet callback. Printouts of 10 sheets or fewer never create
 * the dialog. Longer ones create a window-modal dialog on the first call, update it on every
 * sheet, and report whether Annulla was pressed.
 */
#include "printouts/SheetProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

SheetProgress::SheetProgress(QWidget *parent, const QString &title, const QString &action)
    : m_parent(parent), m_title(title), m_action(action)
{
}

SheetProgress::~SheetProgress() = default;

bool SheetProgress::operator()(qsizetype sheet, qsizetype count)
{
    // For example, a count of 10 returns true at once and no dialog ever appears.
    if (count <= 10)
        return true;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setObjectName(QStringLiteral("frmStampaInCorso"));
        m_dialog->setWindowTitle(m_title);
        m_dialog->setCancelButtonText(QStringLiteral("Annulla"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setRange(0, int(count));
        m_dialog->show();
    }
    m_dialog->setLabelText(
        QStringLiteral("%1 in corso: pagina %2 di %3").arg(m_action).arg(sheet).arg(count));
    // The value is the number of sheets finished before this one: for sheet 3 of 12 the bar shows
    // 2 of 12.
    m_dialog->setValue(int(sheet - 1));
    // Lets the dialog repaint and register an Annulla click while painting runs on this thread.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
