/*
 * Runs the two CSV imports into a session: candidate records, and competition marks. Each one lets
 * the user pick a file, reads it, shows a preview dialog, and writes only when the preview is
 * accepted and the reading is importable. The write runs inside ProgressWindow::run, where Annulla
 * leaves the session unchanged. The final confirmation is built by withNotices. importMarks also
 * needs the session's competition rules first, and it scans the session's records to give the
 * marks reader record numbers, names and lookups by responsible code.
 */
#include "archive/ImportActions.h"

#include "archive/ImportaCandidati.h"
#include "archive/ImportaVoti.h"
#include "archive/catalogue.h"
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
#include "common/text.h"
#include "competition/marksimport.h"
#include "session/competitionstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace importing
{

namespace
{

// The confirmation with what the one writer met on the way: a rollback or a
// journal put aside said first, the safety nets' warnings after (the windows
// that import have no status line).
QString withNotices(const sessionwriter::Stored &stored, QString done)
{
    // Both notices are prepended, so when both are set the text reads set-aside notice, then
    // rollback notice, then done; backup and log warnings are appended after done.
    if (stored.rolledBack)
        done = SessionFile::rollbackNotice() + QStringLiteral("\r\n\r\n") + done;
    if (stored.journalSetAside)
        done = SessionFile::setAsideNotice() + QStringLiteral("\r\n\r\n") + done;
    if (stored.backupFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kBackupFailed;
    if (stored.logFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
    return done;
}

} // namespace

void importCandidates(Services &services, QWidget *parent, const QString &sessionPath, const QString &session)
{
    const QString csvPath =
        filedialogs::openFile(parent, QStringLiteral("Importa candidati"), filedialogs::documentsFolder(),
                              QStringLiteral("File CSV (*.csv *.txt)"));
    // An empty path means the file dialog was cancelled.
    if (csvPath.isEmpty())
        return;
    Messages &messages = services.messages;

    csvimport::Reading reading;
    {
        // The file is scoped to this block, so it is closed before the preview opens.
        QFile file(csvPath);
        if (!file.open(QIODevice::ReadOnly)) {
            messages.warning(parent, QStringLiteral("Attenzione: impossibile leggere il file %1.\r\n\r\n%2")
                                         .arg(QDir::toNativeSeparators(csvPath), file.errorString()));
            return;
        }
        const BusyCursor busy;
        // Today's date from the clock is handed to the reader along with the file.
        reading = csvimport::read(file, services.clock.today());
    }
    // A non-empty refusal rejects the whole file; nothing is previewed.
    if (!reading.refusal.isEmpty()) {
        messages.warning(parent, reading.refusal);
        return;
    }

    auto preview = std::make_unique<TfrmImportaCandidati>(services, parent, reading, csvPath, session);
    // Writing needs both an accepted preview and an importable reading; otherwise the function
    // returns without a message.
    if (preview->exec() != QDialog::Accepted || !reading.importable())
        return;
    // The preview window is destroyed before the progress window opens.
    preview.reset();

    sessionwriter::Stored appended;
    // One timestamp is taken before the run and used for every appended record.
    const QDateTime now = services.clock.now();
    try {
        // Off the window's thread, with Annulla: a cancelled import leaves the
        // session as it was.
        const bool imported = ProgressWindow::run(
            parent, QStringLiteral("Importa candidati"), QStringLiteral("Importazione in corso: riga "),
            [&](const Progress &progress) {
                // The lambda captures by reference, so appended holds the writer's result once the
                // run returns.
                appended = sessionwriter::appendAll(sessionPath, reading.records, now, progress);
            });
        // A false result from the run ends the import without any message.
        if (!imported)
            return;
    } catch (const SessionCancelled &) {
        return; // Annulla: the session is as it was
    } catch (const SessionError &) {
        // Every SessionError gets this one message, without the error's own text.
        messages.error(
            parent,
            QStringLiteral("Attenzione: non è stato possibile scrivere nell'archivio: nessuna scheda è "
                           "stata importata nella sessione %1.\r\n\r\nAccertarsi di possedere i "
                           "privilegi di scrittura nella cartella di installazione del programma.")
                .arg(session));
        return;
    }
    // The count shown is the number of records read from the CSV.
    messages.information(
        parent, withNotices(appended, QStringLiteral("Sono state importate %1 schede nella sessione %2.")
                                          .arg(reading.records.size())
                                          .arg(session)));
}

void importMarks(Services &services, const QString &sessionPath, QWidget *owner)
{
    Messages &messages = services.messages;
    // The session's display name is derived from the file name of the path.
    const QString session = catalogue::sessionName(QFileInfo(sessionPath).fileName());
    const QString writeFailed =
        QStringLiteral(
            "Attenzione: non è stato possibile scrivere nell'archivio: nessun voto è stato importato "
            "nella sessione %1.")
            .arg(session);
    // loadRules can throw, or return no rules with or without filling problem.
    std::optional<competition::Rules> rules;
    QString problem;
    try {
        rules = competitionstore::loadRules(sessionPath, &problem);
    } catch (const SessionError &e) {
        messages.error(owner, e.text());
        return;
    }
    if (!rules) {
        // A filled problem text replaces the default "no rules" message.
        messages.warning(owner, problem.isEmpty()
                                    ? QStringLiteral("Attenzione: la sessione %1 non ha regole del concorso: "
                                                     "definire le prove prima di importare i voti.")
                                          .arg(session)
                                    : problem);
        return;
    }

    const QString csvPath =
        filedialogs::openFile(owner, QStringLiteral("Importa voti"), filedialogs::documentsFolder(),
                              QStringLiteral("File CSV (*.csv *.txt)"));
    if (csvPath.isEmpty())
        return;
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) {
        messages.warning(owner, QStringLiteral("Attenzione: impossibile leggere il file %1.\r\n\r\n%2")
                                    .arg(QDir::toNativeSeparators(csvPath), file.errorString()));
        return;
    }
    // The whole CSV is read into memory and the file closed before the session is scanned.
    const QByteArray bytes = file.readAll();
    file.close();

    markscsv::Reading reading;
    QHash<qint64, QString> names;
    try {
        const BusyCursor busy;
        QMultiHash<QString, int> byCode;
        qint64 count = 0;
        // Indexes from forEach start at 0 and records are numbered from 1. Records at indexes 0, 1
        // and 2 become keys 1 to 3 in names, leaving count at 3. Codes are trimmed and passed
        // through upperAZ; empty codes are skipped, and a code shared by several records maps to
        // all of them.
        SessionFile::forEach(sessionPath, [&](qint64 index, const TScheda &record) {
            count = index + 1;
            names.insert(count, text::trimmed(record.text(TScheda::Field::Concorrente)));
            const QString code = text::upperAZ(text::trimmed(record.text(TScheda::Field::Responsabile)));
            if (!code.isEmpty())
                byCode.insert(code, int(count));
        });
        // The lookup gives back every record number stored under a code, possibly none.
        reading = markscsv::read(bytes, *rules, int(count),
                                 [&byCode](const QString &code) { return byCode.values(code); });
    } catch (const SessionError &e) {
        messages.error(owner, e.text());
        return;
    }
    if (!reading.refusal.isEmpty()) {
        messages.warning(owner, reading.refusal);
        return;
    }

    auto preview =
        std::make_unique<TfrmImportaVoti>(services, owner, reading, *rules, names, csvPath, session);
    if (preview->exec() != QDialog::Accepted || !reading.importable())
        return;
    preview.reset();

    sessionwriter::Stored stored;
    qsizetype candidates = 0;
    try {
        QStringList damaged;
        // Marks from the CSV are merged with those already stored, and only the resulting changes
        // are written.
        const QHash<qint64, competition::CandidateMarks> changes =
            marksimport::merged(reading, *rules, competitionstore::loadAllMarks(sessionPath, &damaged));
        // The number of changed candidates is what the confirmation reports.
        candidates = changes.size();
        const QDateTime now = services.clock.now();
        // Off the window's thread, with Annulla: a cancelled import leaves the session as it was.
        if (!ProgressWindow::run(
                owner, QStringLiteral("Importa voti"), QStringLiteral("Importazione in corso: candidato "),
                [&](const Progress &progress) {
                    stored = competitionstore::storeMany(sessionPath, *rules, changes, now, progress);
                }))
            return;
    } catch (const SessionCancelled &) {
        return;
    } catch (const SessionError &e) {
        // Unlike the candidate import, this message adds the error's own text after the fixed one.
        messages.error(owner, writeFailed + QStringLiteral("\r\n\r\n") + e.text());
        return;
    }
    // text::counted pairs the count with the singular or plural noun.
    messages.information(
        owner, withNotices(stored, QStringLiteral("Sono stati importati i voti di %1 nella sessione %2.")
                                       .arg(text::counted(candidates, QStringLiteral("candidato"),
                                                          QStringLiteral("candidati")),
                                            session)));
}

} // namespace importing
