/*
 * Shows the backup copies of one session in a four-column table and lets the user either restore a
 * chosen copy in the session's place or export it to a file they pick. fillList rebuilds the table
 * rows and m_paths together, so row r always names the copy at m_paths[r]; both buttons rely on
 * that pairing. Each action first asks chosenRow, which warns and yields -1 when there is nothing
 * to act on. A restore asks for confirmation, then lockwarning::mayWrite, then
 * sessionwriter::restore, and refills the list whether it succeeds or fails.
 */
#include "archive/CopieSicurezza.h"

#include "archive/LockWarning.h"
#include "archive/backupcatalogue.h"
#include "archive/savetexts.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "archive/sharedlocks.h"
#include "common/BusyCursor.h"
#include "common/FileDialogs.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/clock.h"
#include "help/HelpActions.h"
#include "help/helptopics.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace
{
// One colour is passed as both colour arguments of the DialogWindow.
const QColor kBackground(0xEE, 0xED, 0xED);
}

TfrmCopieSicurezza::TfrmCopieSicurezza(Services &services, QWidget *owner, const QString &sessionPath,
                                       const QString &session)
    : DialogWindow(services, QStringLiteral("frmCopieSicurezza"), QStringLiteral(" Copie di sicurezza"),
                   QSize(700, 460), kBackground, kBackground, owner),
      m_sessionPath(sessionPath), m_session(session)
{
    // Escape closes the dialog, just as Esci does.
    setEscapeCloses(true);
    lblTitolo = new QLabel(QStringLiteral("Copie di sicurezza della sessione %1").arg(session), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(fonts::verdana(14, true));
    lblTitolo->setGeometry(16, 10, 668, 28);

    // The column count is fixed at four here; the header labels and each row's cells come from
    // backupcatalogue.
    grdCopie = new QTableWidget(0, 4, this);
    grdCopie->setObjectName(QStringLiteral("grdCopie"));
    grdCopie->setAccessibleName(QStringLiteral("Copie di sicurezza"));
    grdCopie->setGeometry(16, 48, 668, 340);
    grdCopie->setFont(fonts::tahoma(10));
    grdCopie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCopie->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCopie->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCopie->setAlternatingRowColors(true);
    grdCopie->verticalHeader()->hide();
    grdCopie->setHorizontalHeaderLabels(backupcatalogue::headers());
    grdCopie->horizontalHeader()->setStretchLastSection(true);

    lblNessuna = new QLabel(QStringLiteral("Non ci sono copie di sicurezza di questa sessione."), this);
    lblNessuna->setObjectName(QStringLiteral("lblNessuna"));
    lblNessuna->setFont(fonts::verdana(11));
    lblNessuna->setGeometry(32, 100, 636, 26);

    cmdRipristina = makePushButton(this, QStringLiteral("cmdRipristina"), QStringLiteral("Ripristina"),
                                   QRect(16, 404, 150, 36));
    cmdEsporta = makePushButton(this, QStringLiteral("cmdEsporta"), QStringLiteral("Esporta\u2026"),
                                QRect(182, 404, 150, 36));
    cmdGuida =
        makePushButton(this, QStringLiteral("cmdGuida"), QStringLiteral("Guida"), QRect(368, 404, 150, 36));
    cmdEsci =
        makePushButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(534, 404, 150, 36));

    connect(cmdRipristina, &QPushButton::clicked, this, &TfrmCopieSicurezza::cmdRipristinaClick);
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmCopieSicurezza::cmdEsportaClick);
    connect(cmdGuida, &QPushButton::clicked, this,
            [this] { help::openTopic(this->services(), this, helptopics::backupTitle()); });
    // F1 opens the same help topic as a click on Guida.
    cmdGuida->setShortcut(QKeySequence(Qt::Key_F1));
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);
    setTabOrder(grdCopie, cmdRipristina);
    setTabOrder(cmdRipristina, cmdEsporta);
    setTabOrder(cmdEsporta, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    // Filled during construction, so the table or the empty-list label is already right when the
    // dialog first appears.
    fillList();
}

void TfrmCopieSicurezza::fillList()
{
    const QList<backupcatalogue::Entry> entries = backupcatalogue::entries(m_sessionPath);
    // setRowCount trims or extends the table, and m_paths is rebuilt beside it. For example, 3
    // entries give rows 0 to 2 and m_paths[0] to m_paths[2], with no leftovers from an earlier
    // fill.
    grdCopie->setRowCount(int(entries.size()));
    m_paths.clear();
    for (int r = 0; r < entries.size(); ++r) {
        const QStringList cells = backupcatalogue::cells(entries[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Only columns 1 and 2 are right-aligned; the other columns keep the default
            // alignment.
            if (c == 1 || c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdCopie->setItem(r, c, item);
        }
        m_paths.append(entries[r].path);
    }
    grdCopie->resizeColumnsToContents();
    // With no entries the table is hidden and lblNessuna is shown over the same area instead.
    grdCopie->setVisible(!entries.isEmpty());
    lblNessuna->setVisible(entries.isEmpty());
    // The first row is preselected, so Ripristina or Esporta can act without a click.
    if (!entries.isEmpty())
        grdCopie->selectRow(0);
}

int TfrmCopieSicurezza::chosenRow()
{
    const QModelIndexList rows = grdCopie->selectionModel()->selectedRows();
    // An empty catalogue and a missing selection both give the same warning and -1, and every
    // caller returns on a negative row.
    if (m_paths.isEmpty() || rows.isEmpty()) {
        services().messages.warning(this, QStringLiteral("Attenzione: selezionare una copia dall'elenco."));
        return -1;
    }
    // Single selection leaves at most one selected row, so the first one is the choice.
    return rows.first().row();
}

void TfrmCopieSicurezza::cmdRipristinaClick()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    const QString copy = m_paths.at(row);
    // Column 0's text is quoted after "copia del" in both the confirmation and the success
    // message.
    const QString when = grdCopie->item(row, 0)->text();
    Messages &messages = services().messages;
    if (!messages.confirm(this, QStringLiteral("La sessione %1 sar\u00e0 sostituita dalla copia del %2. La "
                                               "sessione com'\u00e8 ora sar\u00e0 conservata tra le copie di "
                                               "sicurezza.\r\n\r\nSi conferma il ripristino?")
                                    .arg(m_session, when)))
        return;
    // Checked only after the user confirms; when it refuses, the session is left untouched.
    if (!lockwarning::mayWrite(messages, this, m_sessionPath))
        return;
    sessionwriter::Stored restored;
    try {
        // The busy cursor lives only inside the try block, so it is gone before any error or
        // success message is shown.
        const BusyCursor busy;
        restored = sessionwriter::restore(m_sessionPath, copy, services().clock.now());
    } catch (const SessionError &e) {
        // A NoLocks cause gets the shared-locks refusal text; any other SessionError gets the
        // message saying the session stayed as it was.
        if (e.cause() == SessionError::Cause::NoLocks)
            messages.error(this, sharedlocks::refusedText());
        else
            messages.error(
                this, QStringLiteral("Attenzione: non \u00e8 stato possibile ripristinare la sessione "
                                     "%1, che \u00e8 rimasta com'era.\r\n\r\nAccertarsi che la sessione "
                                     "non sia in uso su un'altra postazione e di possedere i privilegi di "
                                     "scrittura nella cartella del programma.")
                          .arg(m_session));
        // The list is refilled after a failure too, so the table shows the catalogue as it stands
        // now.
        fillList();
        return;
    }
    QString done =
        QStringLiteral("La sessione %1 \u00e8 stata ripristinata dalla copia del %2.").arg(m_session, when);
    // Opening the session undid a save a crash had left unfinished: said once.
    if (restored.rolledBack)
        done = SessionFile::rollbackNotice() + QStringLiteral("\r\n\r\n") + done;
    if (restored.logFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
    // The confirmation text says the current session is kept among the copies, so the refill shows
    // the catalogue as it is after the restore.
    fillList();
    messages.information(this, done);
}

void TfrmCopieSicurezza::cmdEsportaClick()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    const QString copy = m_paths.at(row);
    // The suggested target is the copy's own file name inside the documents folder.
    const QString target =
        filedialogs::saveFile(this, QStringLiteral("Esporta copia di sicurezza"),
                              QDir(filedialogs::documentsFolder()).filePath(QFileInfo(copy).fileName()),
                              QStringLiteral("Sessioni (*.vai)"));
    // An empty path means the save dialog was cancelled.
    if (target.isEmpty())
        return;
    // exportCopy's boolean result decides between the confirmation and the warning; both show the
    // target with native separators.
    if (backupcatalogue::exportCopy(copy, target))
        services().messages.information(
            this,
            QStringLiteral("La copia \u00e8 stata salvata in %1.").arg(QDir::toNativeSeparators(target)));
    else
        services().messages.warning(
            this, QStringLiteral("Attenzione: non \u00e8 stato possibile salvare la copia in "
                                 "%1.")
                      .arg(QDir::toNativeSeparators(target)));
}
