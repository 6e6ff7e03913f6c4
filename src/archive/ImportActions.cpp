#include "archive/ImportActions.h"

#include "archive/ImportaCandidati.h"
#include "archive/csvimport.h"
#include "archive/savetexts.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "common/BusyCursor.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/ProgressWindow.h"
#include "common/Services.h"
#include "common/clock.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace importing
{

void importCandidates(Services &services, QWidget *parent, const QString &sessionPath, const QString &session)
{
    const QString csvPath =
        filedialogs::openFile(parent, QStringLiteral("Importa candidati"), filedialogs::documentsFolder(),
                              QStringLiteral("File CSV (*.csv *.txt)"));
    if (csvPath.isEmpty())
        return;
    Messages &messages = services.messages;

    csvimport::Reading reading;
    {
        QFile file(csvPath);
        if (!file.open(QIODevice::ReadOnly)) {
            messages.warning(parent, QStringLiteral("Attenzione: impossibile leggere il file %1.\r\n\r\n%2")
                                         .arg(QDir::toNativeSeparators(csvPath), file.errorString()));
            return;
        }
        const BusyCursor busy;
        reading = csvimport::read(file, services.clock.today());
    }
    if (!reading.refusal.isEmpty()) {
        messages.warning(parent, reading.refusal);
        return;
    }

    auto preview = std::make_unique<TfrmImportaCandidati>(services, parent, reading, csvPath, session);
    if (preview->exec() != QDialog::Accepted || !reading.importable())
        return;
    preview.reset();

    sessionwriter::Stored appended;
    const QDateTime now = services.clock.now();
    try {
        // Off the window's thread, with Annulla: a cancelled import leaves the
        // session as it was.
        const bool imported = ProgressWindow::run(
            parent, QStringLiteral("Importa candidati"), QStringLiteral("Importazione in corso: riga "),
            [&](const Progress &progress) {
                appended = sessionwriter::appendAll(sessionPath, reading.records, now, progress);
            });
        if (!imported)
            return;
    } catch (const SessionCancelled &) {
        return; // Annulla: the session is as it was
    } catch (const SessionError &) {
        messages.error(
            parent,
            QStringLiteral("Attenzione: non è stato possibile scrivere nell'archivio: nessuna scheda è "
                           "stata importata nella sessione %1.\r\n\r\nAccertarsi di possedere i "
                           "privilegi di scrittura nella cartella di installazione del programma.")
                .arg(session));
        return;
    }
    QString done = QStringLiteral("Sono state importate %1 schede nella sessione %2.")
                       .arg(reading.records.size())
                       .arg(session);
    // Opening the session undid a save a crash had left unfinished: said once.
    if (appended.rolledBack)
        done = SessionFile::rollbackNotice() + QStringLiteral("\r\n\r\n") + done;
    if (appended.journalSetAside)
        done = SessionFile::setAsideNotice() + QStringLiteral("\r\n\r\n") + done;
    // The session list has no status line: the safety nets' warnings join the confirmation.
    if (appended.backupFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kBackupFailed;
    if (appended.logFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
    messages.information(parent, done);
}

} // namespace importing
