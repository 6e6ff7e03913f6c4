// Crash consistency: every write of a workload is recorded through the file
// access, then every state a crash could leave on the disk is rebuilt (each
// prefix of the operations; each subset of the 4 KiB pages of the last write
// not yet synced; the folder entries made since the last folder sync lost) and
// read back through the program's own opening. Each state must keep the
// promises: whole records, stores reported as done there, all-or-none imports,
// a change log that agrees with the session, the copy in Backup, the old or the
// new value of every other file.
#include "access/passwordstore.h"
#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/fieldcaptions.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "export/csvexport.h"
#include "export/exportgrid.h"
#include "export/spreadsheet.h"
#include "export/xlsxexport.h"
#include "rankings/rankingoptions.h"
#include "support/core/recordingaccess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using F = TScheda::Field;

namespace
{

// Each value names one workload; the data function gives one row per value, and the switch in the
// test body runs that workload while the file access is being recorded.
enum class Work {
    NewRecord,
    Overwrite,
    Import,
    Password,
    Option,
    ExportXls,
    ExportXlsx,
    ExportCsv,
    Rotation,
    RecordAndSlot,
    SlotMakesMarks,
    ManyWithSlots,
    Rules
};

// The marks file of the slot workloads: a header, then 40 bytes per record.
const SlotLayout kLayout{16, 40};
// The test setup pads these bytes with zeros up to kLayout.headerSize before the first slot, so
// the marks file's header is always exactly headerSize bytes long.
const QByteArray kHeader("VOTI-PROVA");

// A slot of kLayout.slotSize bytes that all equal c, so each slot a workload writes can be told
// apart by its letter when the marks file and the logged hex are checked.
QByteArray slotOf(char c)
{
    return QByteArray(kLayout.slotSize, c);
}

// The session's file name, used both in the real folder and in every folder rebuilt from a crash
// state.
const QString kSession = QStringLiteral("Esame.vai");
// The label of the mark the recorder gets once the workload returns; a crash state is confirmed
// only when its replayed prefix includes this mark.
const QString kDone = QStringLiteral("done");
// The time of the log lines and backup copy names made before the run, kept apart from kWhen.
const QDateTime kBefore(QDate(2026, 6, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200);
// The time passed to every store of the run, so the promised log lines can be built with the same
// timestamp.
const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);
// The disk page size that a torn write is split into.
constexpr qint64 kPage = 4096;

// Each (name, i) pair gives its own record: for i = 9, Gare is 3000 + 9 % 7 = 3002 copies of 'j',
// Punteggio is 59, and the record is eligible because 9 is odd.
TScheda candidate(const QString &name, int i)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name + QString::number(i));
    r.setText(F::Note, QStringLiteral("nota %1").arg(i));
    // A long field so that a record spans two or three disk pages.
    r.setText(F::Gare, QString(3000 + i % 7, QChar(u'a' + i % 26)));
    r.setText(F::Punteggio, QString::number(50 + i % 40));
    r.setEligible(i % 2);
    return r;
}

// The record's full TScheda::kSize bytes; records are compared by these bytes everywhere, never
// field by field.
QByteArray bytesOf(const TScheda &r)
{
    return QByteArray(r.bytes(), TScheda::kSize);
}

// A missing or unreadable file and an empty file both give an empty array; sideNow below checks
// existence first so that it can tell them apart.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folders are made first so that Backup copies can be written into a folder that does
// not yet exist; a failed open or short write fails the test and leaves this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a workload promises, filled while it runs for real.
struct Promise {
    // Only the first three records; records added by the run appear in after and versions only.
    QList<TScheda> before;            // the session's records before the run
    // Index i holds the bytes record i may have in any crash state: its old bytes plus, if the run
    // changes it, its new bytes; a record added by the run has only its new bytes.
    QList<QSet<QByteArray>> versions; // every version each record may have
    QList<TScheda> after;             // the records once the store is reported done
    // Each of these must appear word for word in the log of every confirmed state.
    QStringList loggedLines;          // the log lines of the store
    QByteArray sessionBefore;         // the session file before the run
    // Copies that already existed are skipped when Backup is checked, since they cannot hold this
    // session's bytes.
    QSet<QString> copiesBefore;       // names in Backup before the run
    QString passwordBefore, passwordAfter;
    RankingOptions optionsBefore, optionsAfter;
    // Keyed by file name; the first value is read before the run and the second is reread once the
    // run is over.
    QMap<QString, QPair<QByteArray, QByteArray>> files; // export: old and new bytes
    // Side files, old and new (nullopt: no file); changed with the records.
    std::optional<QByteArray> marksBefore, marksAfter, rulesBefore, rulesAfter;
};

// One parsed log line of five tab-separated fields; number is 1-based, and 0 marks a line about
// the whole session.
struct LogLine {
    QString time;
    qint64 number = 0;
    QString field, before, after;
};

// The text the log holds for a field: Completato is written through flagText rather than text, and
// both are escaped as the log escapes them, so the result can be compared with a parsed after
// value.
QString valueText(const TScheda &r, F field)
{
    return changelog::escaped(field == F::Completato ? r.flagText() : r.text(field));
}

// The images a crash at each point of ops could leave, without repeats.
QList<QPair<QString, DiskImage>> crashStates(const DiskImage &start, const QList<DiskOp> &ops)
{
    // Each label begins with "after k operations", and the test reads k back from its second word.
    QList<QPair<QString, DiskImage>> states;
    QSet<QByteArray> seen;
    // A state is identified by each name plus the SHA-1 of the contents its entry points to, so
    // images that differ only in inode numbers count once; the first label given is kept.
    const auto add = [&](const QString &what, const DiskImage &image) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (auto it = image.names.cbegin(); it != image.names.cend(); ++it) {
            hash.addData(it.key().toUtf8() + '\0');
            hash.addData(
                QCryptographicHash::hash(image.contents.value(it.value()), QCryptographicHash::Sha1));
        }
        if (!seen.contains(hash.result())) {
            seen.insert(hash.result());
            states.append({what, image});
        }
    };
    // Rebuilds the disk from start with the first k operations, leaving out those for which skip
    // is true; the operation at index torn gets only the listed pages, which must be in ascending
    // order for the reach check to work.
    const auto replay = [&](qsizetype k, const std::function<bool(qsizetype)> &skip, qsizetype torn,
                            const QList<qint64> &pages) {
        DiskImage image = start;
        for (qsizetype i = 0; i < k; ++i) {
            if (skip && skip(i))
                continue;
            if (i != torn) {
                applyOp(image, ops[i]);
                continue;
            }
            // Only the chosen pages of the torn write reached the disk. Past the old
            // end the file grows only as far as its data reached the disk without a
            // gap (the file's size is written after its data, as ext4 does by
            // default): a page beyond a missing one is not in the file.
            const DiskOp &w = ops[i];
            // Inside the old size, any page can land on its own. Example: old size 5000, write of
            // 6000 bytes at offset 4000, pages {0, 2}. Page 0 writes bytes 4000–4095, and reach
            // stays 5000. Page 2 starts at 8192, which is past both reach and the old size, so it
            // is dropped because page 1 never landed.
            const qint64 oldSize = image.contents.value(w.inode).size();
            qint64 reach = oldSize;
            for (qint64 page : pages) {
                const qint64 from = std::max(w.offset, page * kPage);
                const qint64 to = std::min(w.offset + w.bytes.size(), (page + 1) * kPage);
                if (from > reach && from >= oldSize)
                    break;
                reach = std::max(reach, to);
                DiskOp part = w;
                part.offset = from;
                part.bytes = w.bytes.mid(from - w.offset, to - from);
                applyOp(image, part);
            }
        }
        return image;
    };
    // k runs from 0, where none of the run's operations landed, up to ops.size(), where all of
    // them did.
    for (qsizetype k = 0; k <= ops.size(); ++k) {
        add(QStringLiteral("after %1 operations").arg(k), replay(k, {}, -1, {}));

        // The last write whose file was not synced after it: any of its pages may be lost.
        qsizetype torn = -1;
        // Only the latest write in the prefix is looked at: if a later Sync of the same inode
        // falls inside the prefix, nothing is torn; earlier writes are always applied whole.
        for (qsizetype i = k - 1; i >= 0 && torn < 0; --i) {
            if (ops[i].kind == DiskOp::Write) {
                bool synced = false;
                for (qsizetype j = i + 1; j < k; ++j)
                    synced = synced || (ops[j].kind == DiskOp::Sync && ops[j].inode == ops[i].inode);
                if (!synced)
                    torn = i;
                break;
            }
        }
        if (torn >= 0) {
            const DiskOp &w = ops[torn];
            // The pages the write touches; offset 4000 with 6000 bytes covers pages 0 to 2, so n =
            // 3.
            const qint64 first = w.offset / kPage;
            const qint64 last = (w.offset + w.bytes.size() - 1) / kPage;
            const qint64 n = last - first + 1;
            QList<QList<qint64>> subsets;
            if (n <= 10) {
                // Every mask except all ones, since all pages landed is the plain prefix state
                // already added; n = 3 gives 7 subsets, the empty one among them, and n ≤ 10 keeps
                // this to at most 1023.
                for (qint64 mask = 0; mask < (qint64(1) << n) - 1; ++mask) {
                    QList<qint64> pages;
                    for (qint64 p = 0; p < n; ++p)
                        if (mask & (qint64(1) << p))
                            pages.append(first + p);
                    subsets.append(pages);
                }
            } else {
                // Too many for every subset: prefixes, single holes and every other page.
                for (int step = 0; step < 8; ++step) {
                    QList<qint64> prefix, hole;
                    const qint64 cut = first + n * step / 8;
                    for (qint64 p = first; p <= last; ++p) {
                        if (p < cut)
                            prefix.append(p);
                        if (p != cut)
                            hole.append(p);
                    }
                    subsets << prefix << hole;
                }
                // Split by position counted from the first page, so even begins with the first
                // page and odd with the second.
                QList<qint64> odd, even;
                for (qint64 p = first; p <= last; ++p)
                    ((p - first) % 2 ? odd : even).append(p);
                subsets << odd << even;
            }
            for (const QList<qint64> &pages : subsets)
                add(QStringLiteral("after %1 operations, %2 of %3 pages of the last write")
                        .arg(k)
                        .arg(pages.size())
                        .arg(n),
                    replay(k, {}, torn, pages));
        }

        // Names made, renamed or removed since their folder's last sync may be lost.
        QList<qsizetype> loose;
        // The name changes in the prefix whose folder gets no SyncFolder later in the same prefix;
        // only these may be lost.
        for (qsizetype i = 0; i < k; ++i) {
            if (!ops[i].changesFolder())
                continue;
            bool synced = false;
            for (qsizetype j = i + 1; j < k; ++j)
                synced = synced || (ops[j].kind == DiskOp::SyncFolder && ops[j].path == ops[i].folder());
            if (!synced)
                loose.append(i);
        }
        // All of these are dropped together, and when there are two or more, each one is also
        // dropped alone; other combinations are not built.
        if (!loose.isEmpty()) {
            add(QStringLiteral("after %1 operations, %2 folder entries lost").arg(k).arg(loose.size()),
                replay(k, [&](qsizetype i) { return loose.contains(i); }, -1, {}));
            if (loose.size() > 1)
                for (qsizetype one : loose)
                    add(QStringLiteral("after %1 operations, entry %2 lost").arg(k).arg(one),
                        replay(k, [one](qsizetype i) { return i == one; }, -1, {}));
        }
    }
    return states;
}

// Splits on line feeds and drops the last piece: for "a\nb" only "a" is parsed, and an empty or
// missing log gives no lines and stays well formed. A line without five fields or with a time that
// is not ISO clears wellFormed and is skipped.
QList<LogLine> wholeLines(const QByteArray &log, bool *wellFormed)
{
    QList<LogLine> lines;
    *wellFormed = true;
    QList<QByteArray> parts = log.split('\n');
    parts.removeLast(); // after the last line feed: nothing, or a line a crash cut short
    for (const QByteArray &part : parts) {
        const QStringList fields = QString::fromUtf8(part).split(u'\t');
        if (fields.size() != 5 || !QDateTime::fromString(fields[0], Qt::ISODate).isValid()) {
            *wellFormed = false;
            continue;
        }
        lines.append({fields[0], fields[1].toLongLong(), fields[2], fields[3], fields[4]});
    }
    return lines;
}

} // namespace

// A data-driven test: one row per Work, and the whole crash search runs for each row.
class TestCrashStates : public QObject
{
    Q_OBJECT
private slots:
    void everyCrashStateKeepsThePromises_data();
    void everyCrashStateKeepsThePromises();
};

// The row tags are printed again by the qInfo count in the test body.
void TestCrashStates::everyCrashStateKeepsThePromises_data()
{
    QTest::addColumn<Work>("work");
    QTest::newRow("nuova scheda") << Work::NewRecord;
    QTest::newRow("modifica di una scheda") << Work::Overwrite;
    QTest::newRow("importazione di 600 righe") << Work::Import;
    QTest::newRow("cambio password") << Work::Password;
    QTest::newRow("opzione delle graduatorie") << Work::Option;
    QTest::newRow("esportazione xls") << Work::ExportXls;
    QTest::newRow("esportazione xlsx") << Work::ExportXlsx;
    QTest::newRow("esportazione csv") << Work::ExportCsv;
    QTest::newRow("rotazione delle copie") << Work::Rotation;
    QTest::newRow("scheda e voti insieme") << Work::RecordAndSlot;
    QTest::newRow("voti oltre la fine, file dei voti nuovo") << Work::SlotMakesMarks;
    QTest::newRow("voti di tre candidati in una volta") << Work::ManyWithSlots;
    QTest::newRow("regole del concorso") << Work::Rules;
}

void TestCrashStates::everyCrashStateKeepsThePromises()
{
    QFETCH(Work, work);
    // The workload really runs here; each crash state is later rebuilt in a temporary folder of
    // its own.
    QTemporaryDir real;
    QVERIFY(real.isValid());
    const QString session = real.filePath(kSession);

    // The folder before the run: a session of three records with their log, the
    // password, the options, earlier exports and (for the rotation) twenty copies.
    Promise promise;
    {
        // The three records go in through SessionFile directly, before recording starts, and are
        // logged as records 1 to 3 at kBefore.
        SessionFile file(session);
        for (int i = 0; i < 3; ++i)
            promise.before.append(candidate(QStringLiteral("Prima "), i));
        file.appendAll(promise.before);
        file.close();
        QVERIFY(changelog::logNewRecords(session, kBefore, 1, promise.before));
    }
    // A password and the default options are stored first, so both the old value and the new one
    // can be checked.
    passwordstore::write(real.path(), QStringLiteral("VECCHIA"));
    RankingOptions{}.save(real.path());
    const QString xls = real.filePath(spreadsheet::fileName());
    const QString xlsx = real.filePath(QStringLiteral("Esame.xlsx"));
    const QString csv = real.filePath(QStringLiteral("Esame.csv"));
    writeFile(xls, QByteArray("vecchia esportazione xls\r\n").repeated(50));
    writeFile(xlsx, QByteArray("vecchio xlsx"));
    writeFile(csv, QByteArray("vecchio;csv\r\n"));
    // The rotation row starts with kKeptRecent copies whose names are one second apart from
    // kBefore, each holding "copia " and its index; any of them that survives must still start
    // with "copia ".
    if (work == Work::Rotation)
        for (int i = 0; i < backup::kKeptRecent; ++i)
            writeFile(QDir(backup::folderFor(session))
                          .filePath(backup::fileName(QStringLiteral("Esame"), kBefore.addSecs(i))),
                      QByteArray("copia ") + QByteArray::number(i));
    const QString marks = SessionFile::marksPath(session);
    const QString rules = SessionFile::rulesPath(session);
    // RecordAndSlot starts with slots a, b and c for all three records, ManyWithSlots with slot a
    // only; SlotMakesMarks starts with no marks file, so its marksBefore stays nullopt.
    if (work == Work::RecordAndSlot || work == Work::ManyWithSlots) {
        // Slots for every record, or (to be extended) for the first only.
        QByteArray bytes = kHeader + QByteArray(kLayout.headerSize - kHeader.size(), '\0') + slotOf('a');
        if (work == Work::RecordAndSlot)
            bytes += slotOf('b') + slotOf('c');
        writeFile(marks, bytes);
    }
    if (work == Work::Rules)
        writeFile(rules, QByteArray("{\"vecchie\": \"regole\"}"));
    // Before and after start equal; after is reread once the run is over, so an untouched side
    // file counts as unchanged.
    if (QFileInfo::exists(marks))
        promise.marksBefore = promise.marksAfter = readFile(marks);
    if (QFileInfo::exists(rules))
        promise.rulesBefore = promise.rulesAfter = readFile(rules);
    promise.sessionBefore = readFile(session);
    const QStringList copiesBefore = QDir(backup::folderFor(session)).entryList(QDir::Files);
    promise.copiesBefore = QSet<QString>(copiesBefore.cbegin(), copiesBefore.cend());
    promise.passwordBefore = promise.passwordAfter = passwordstore::read(real.path());
    promise.optionsBefore = promise.optionsAfter = RankingOptions::load(real.path());
    // Until the switch below changes them, each record may only hold its current bytes.
    for (const TScheda &r : promise.before)
        promise.versions.append({bytesOf(r)});
    promise.after = promise.before;
    const QMap<QString, QString> exports{
        {QStringLiteral("xls"), xls}, {QStringLiteral("xlsx"), xlsx}, {QStringLiteral("csv"), csv}};
    // Both halves start as the old bytes; the second is replaced by a reread after the run.
    for (const QString &path : exports)
        promise.files.insert(QFileInfo(path).fileName(), {readFile(path), readFile(path)});

    // The run, recorded.
    RecordingAccess recorder(real.path());
    {
        // While installed, the program's file calls go through the recorder; the scope guard
        // uninstalls it on any way out, a failed QVERIFY inside the switch included.
        FileAccess::install(&recorder);
        const auto restore = qScopeGuard([] { FileAccess::install(nullptr); });
        switch (work) {
        // Three records exist, so the new one is logged as number 4.
        case Work::NewRecord: {
            const TScheda r = candidate(QStringLiteral("Nuovo "), 9);
            sessionwriter::append(session, r, kWhen);
            promise.after.append(r);
            promise.versions.append({bytesOf(r)});
            promise.loggedLines = changelog::newRecordLines(kWhen, 4, r);
            break;
        }
        // Record numbers given to sessionwriter are 1-based, so number 2 is index 1 of the lists.
        case Work::Overwrite: {
            TScheda r = promise.before[1];
            r.setText(F::Punteggio, QStringLiteral("99"));
            r.setText(F::Gare, QString(3500, u'z'));
            sessionwriter::overwrite(session, 2, r, kWhen);
            promise.after[1] = r;
            promise.versions[1].insert(bytesOf(r));
            promise.loggedLines = changelog::changeLines(kWhen, 2, promise.before[1], r);
            break;
        }
        // The 600 rows are numbered 4 to 603 in the log, and a crash state must hold all of them
        // or none: 3 or 603 records.
        case Work::Import: {
            QList<TScheda> rows;
            for (int i = 0; i < 600; ++i)
                rows.append(candidate(QStringLiteral("Importato "), i));
            sessionwriter::appendAll(session, rows, kWhen);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                promise.after.append(rows[i]);
                promise.versions.append({bytesOf(rows[i])});
                promise.loggedLines += changelog::newRecordLines(kWhen, 4 + i, rows[i]);
            }
            break;
        }
        case Work::Password:
            passwordstore::write(real.path(), QStringLiteral("NUOVA"));
            promise.passwordAfter = QStringLiteral("NUOVA");
            break;
        case Work::Option: {
            RankingOptions toggled;
            toggled.exAequo = true;
            QVERIFY(toggled.save(real.path()));
            promise.optionsAfter = toggled;
            break;
        }
        case Work::ExportXls:
        case Work::ExportXlsx:
        // The grid is filled from the session on disk; whichever export runs, its new bytes are
        // picked up by the reread after the run.
        case Work::ExportCsv: {
            ExportGridModel grid;
            grid.fill(session);
            if (work == Work::ExportXls)
                spreadsheet::writeFile(xls, grid.spreadsheet());
            else if (work == Work::ExportXlsx)
                xlsxexport::writeFile(xlsx, QStringLiteral("Esame"), grid);
            else
                csvexport::writeFile(csv, grid);
            break;
        }
        case Work::RecordAndSlot:
        case Work::SlotMakesMarks: {
            // RecordAndSlot changes record 2, whose old slot was 'b'; SlotMakesMarks changes
            // record 3 with no marks file yet, so the logged old slot is empty.
            const qint64 n = work == Work::RecordAndSlot ? 2 : 3;
            TScheda r = promise.before[n - 1];
            r.setText(F::Punteggio, QStringLiteral("61,5"));
            r.setEligible(true);
            sessionwriter::overwriteWithSlot(session, n, r, kLayout, slotOf('z'), kHeader, kWhen);
            promise.after[n - 1] = r;
            promise.versions[n - 1].insert(bytesOf(r));
            promise.loggedLines = changelog::changeLines(kWhen, n, promise.before[n - 1], r);
            promise.loggedLines.append(changelog::slotLine(
                kWhen, n, work == Work::RecordAndSlot ? slotOf('b') : QByteArray(), slotOf('z')));
            break;
        }
        case Work::ManyWithSlots: {
            QList<RecordAndSlot> items;
            // Items use 0-based indices while log lines use i + 1; only record 1 had a slot ('a')
            // before.
            for (qint64 i = 0; i < 3; ++i) {
                TScheda r = promise.before[i];
                r.setText(F::Punteggio, QStringLiteral("7%1").arg(i));
                items.append({i, r, slotOf(char('x' + i))});
                promise.after[i] = r;
                promise.versions[i].insert(bytesOf(r));
                promise.loggedLines += changelog::changeLines(kWhen, i + 1, promise.before[i], r);
                promise.loggedLines.append(
                    changelog::slotLine(kWhen, i + 1, i == 0 ? slotOf('a') : QByteArray(), items[i].slot));
            }
            sessionwriter::overwriteAllWithSlots(
                session, items.size(), [&](qint64 k) { return items[k]; }, kLayout, kHeader, kWhen);
            break;
        }
        // The rules are not set in the promise here; rulesAfter comes from the reread after the
        // run.
        case Work::Rules:
            sessionwriter::storeRules(session, QByteArray("{\"nuove\": \"regole\"}"), kWhen);
            break;
        // This store runs in a folder that already holds kKeptRecent copies.
        case Work::Rotation: {
            TScheda r = promise.before[0];
            r.setText(F::Punteggio, QStringLiteral("77"));
            sessionwriter::overwrite(session, 1, r, kWhen);
            promise.after[0] = r;
            promise.versions[0].insert(bytesOf(r));
            promise.loggedLines = changelog::changeLines(kWhen, 1, promise.before[0], r);
            break;
        }
        }
        // Operations recorded after this point come after the store returned.
        recorder.mark(kDone);
    }
    for (auto it = promise.files.begin(); it != promise.files.end(); ++it)
        it->second = readFile(real.filePath(it.key()));
    if (QFileInfo::exists(marks))
        promise.marksAfter = readFile(marks);
    if (QFileInfo::exists(rules))
        promise.rulesAfter = readFile(rules);

    // The recording holds every change the run made to the folder.
    DiskImage replayed = recorder.start();
    for (const DiskOp &op : recorder.ops())
        applyOp(replayed, op);
    const DiskImage actual = DiskImage::of(real.path());
    QCOMPARE(replayed.names.keys(), actual.names.keys());
    for (auto it = actual.names.cbegin(); it != actual.names.cend(); ++it)
        QVERIFY2(replayed.contents.value(replayed.names.value(it.key())) == actual.contents.value(it.value()),
                 qPrintable(it.key()));

    const QList<QPair<QString, DiskImage>> states = crashStates(recorder.start(), recorder.ops());
    qInfo("%s: %lld operations, %lld crash states", QTest::currentDataTag(), qint64(recorder.ops().size()),
          qint64(states.size()));
    // If no mark was recorded, doneAt stays at ops.size(), which no k exceeds, so no state counts
    // as confirmed.
    qsizetype doneAt = recorder.ops().size();
    for (qsizetype i = 0; i < recorder.ops().size(); ++i)
        if (recorder.ops()[i].kind == DiskOp::Mark)
            doneAt = i;

    for (const auto &[what, image] : states) {
        const QByteArray where = what.toUtf8();
        // From a label such as "after 12 operations, entry 5 lost" this reads 12; confirmed means
        // operation doneAt, the mark, lies within the first k.
        const qsizetype k = what.section(u' ', 1, 1).toLongLong();
        const bool confirmed = k > doneAt;
        QTemporaryDir dir;
        QVERIFY(image.writeTo(dir.path()));
        const QString path = dir.filePath(kSession);

        // The session through the program's own opening (which undoes an unfinished change).
        QList<TScheda> records;
        // An error from opening the session fails the test, with the state's label in the message.
        try {
            SessionFile::forEach(path, [&](qint64, const TScheda &r) { records.append(r); });
        } catch (const SessionError &e) {
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.text()));
        }
        QVERIFY2(!QFileInfo::exists(SessionFile::journalPath(path)), where);
        // Any state, whether old, new or half done, must open to exactly the old count or the new
        // count of records.
        QVERIFY2(records.size() == promise.before.size() || records.size() == promise.after.size(), where);
        // Indexing versions by i works because records past the first three can only be the run's
        // new records, in order.
        for (qsizetype i = 0; i < records.size(); ++i)
            QVERIFY2(promise.versions[i].contains(bytesOf(records[i])),
                     where + " record " + QByteArray::number(i + 1));
        if (confirmed)
            for (qsizetype i = 0; i < promise.after.size(); ++i)
                QVERIFY2(i < records.size() && bytesOf(records[i]) == bytesOf(promise.after[i]), where);
        // Every journal was this run's own: none is ever put aside.
        QVERIFY2(QDir(dir.path()).entryList({QStringLiteral("*-journal-*")}).isEmpty(), where);

        // The side files: the old or the new, never a mix; the marks with their records.
        const auto sideNow = [](const QString &file) {
            return QFileInfo::exists(file) ? std::optional<QByteArray>(readFile(file)) : std::nullopt;
        };
        const std::optional<QByteArray> marksNow = sideNow(SessionFile::marksPath(path));
        const std::optional<QByteArray> rulesNow = sideNow(SessionFile::rulesPath(path));
        QVERIFY2(marksNow == promise.marksBefore || marksNow == promise.marksAfter, where + " marks");
        QVERIFY2(rulesNow == promise.rulesBefore || rulesNow == promise.rulesAfter, where + " rules");
        // When the run changes the marks, the new marks must go with the new records, and any
        // other marks with the old records.
        if (promise.marksBefore != promise.marksAfter) {
            bool recordsOld = records.size() == promise.before.size();
            bool recordsNew = records.size() == promise.after.size();
            for (qsizetype i = 0; i < records.size(); ++i) {
                recordsOld = recordsOld && bytesOf(records[i]) == bytesOf(promise.before[i]);
                recordsNew = recordsNew && bytesOf(records[i]) == bytesOf(promise.after[i]);
            }
            QVERIFY2(marksNow == promise.marksAfter ? recordsNew : recordsOld,
                     where + " records apart from marks");
        }
        if (confirmed) {
            QVERIFY2(marksNow == promise.marksAfter, where + " marks");
            QVERIFY2(rulesNow == promise.rulesAfter, where + " rules");
        }

        // The change log: whole lines that agree with the session, the store's lines once confirmed.
        bool wellFormed = false;
        const QList<LogLine> lines = wholeLines(readFile(changelog::logPath(path)), &wellFormed);
        QVERIFY2(wellFormed, where);
        // For each (record, field), the after value of its latest line that no later rollback line
        // voids. A rollback line voids a line when its before holds that line's time and its
        // number is at or below that line's number.
        QMap<QPair<qint64, QString>, QString> last;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const LogLine &l = lines[i];
            if (l.field == changelog::rollbackMark())
                continue;
            bool voided = false;
            for (qsizetype j = i + 1; j < lines.size(); ++j)
                voided = voided || (lines[j].field == changelog::rollbackMark() &&
                                    lines[j].before == l.time && l.number >= lines[j].number);
            if (!voided)
                last.insert({l.number, l.field}, l.after);
        }
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            const qint64 n = it.key().first;
            if (n == 0)
                continue; // a line of the whole session (the rules)
            QVERIFY2(n >= 1 && n <= records.size(), where + " logged record " + QByteArray::number(n));
            // A marks line logs the hex of the record's slot; a slot of all zeros, or no marks
            // file at all, is compared as empty text.
            if (it.key().second == changelog::marksField()) {
                QByteArray slot =
                    marksNow ? marksNow->mid(kLayout.offset(n), kLayout.slotSize) : QByteArray();
                if (slot.count('\0') == slot.size())
                    slot.clear();
                QVERIFY2(QString::fromLatin1(slot.toHex()) == it.value(),
                         where + " logged marks of record " + QByteArray::number(n));
                continue;
            }
            // The field is found by its caption; if two captions matched, the last one would
            // decide.
            bool matched = false;
            for (F f : kAllFields)
                if (fieldcaptions::caption(f) == it.key().second)
                    matched = valueText(records[n - 1], f) == it.value();
            QVERIFY2(matched, where + " logged field of record " + QByteArray::number(n));
        }
        // The parsed fields are joined again with tabs, so the promised lines must survive
        // escaping and parsing unchanged.
        if (confirmed) {
            QStringList written;
            for (const LogLine &l : lines)
                written.append(
                    QStringList{l.time, QString::number(l.number), l.field, l.before, l.after}.join(u'\t'));
            for (const QString &l : promise.loggedLines)
                QVERIFY2(written.contains(l), where + " missing log line");
        }
        // The next line written is whole, whatever a crash left at the end.
        const QString probe = changelog::timestamp(kWhen) + QStringLiteral("\t1\tprova\t\t");
        QVERIFY(changelog::append(path, {probe}));
        const QByteArray log = readFile(changelog::logPath(path));
        QVERIFY2(log.endsWith(probe.toUtf8() + '\n'), where);
        wholeLines(log, &wellFormed);
        QVERIFY2(wellFormed, where);

        // Backup holds the session as it was before the run's first write.
        const QString copies = backup::folderFor(path);
        bool copied = false;
        // Each copy not present before the run must hold the session's old bytes, with its "-voti"
        // and "-concorso" files matching the old side files or, like them, missing.
        for (const QString &name : backup::copiesOf(copies, QStringLiteral("Esame"))) {
            const QByteArray bytes = readFile(QDir(copies).filePath(name));
            if (promise.copiesBefore.contains(name))
                continue; // one of the old copies; the rotation may drop it
            QVERIFY2(bytes == promise.sessionBefore, where + " copy " + name.toUtf8());
            // with the side files as they were
            const QString copy = QDir(copies).filePath(name);
            QVERIFY2(sideNow(copy + QStringLiteral("-voti")) == promise.marksBefore, where + " copy's marks");
            QVERIFY2(sideNow(copy + QStringLiteral("-concorso")) == promise.rulesBefore,
                     where + " copy's rules");
            copied = true;
        }
        // Once the session, seen after opening, no longer begins with its old bytes, or the record
        // count or a side file has changed, some new copy must already exist.
        if (readFile(path).left(promise.sessionBefore.size()) != promise.sessionBefore ||
            records.size() != promise.before.size() || marksNow != promise.marksBefore ||
            rulesNow != promise.rulesBefore)
            QVERIFY2(copied, where + " no copy before the first write");
        // Old copies may be gone after a rotation, but any that remain keep their contents.
        for (const QString &name : promise.copiesBefore)
            if (QFileInfo::exists(QDir(copies).filePath(name)))
                QVERIFY2(readFile(QDir(copies).filePath(name)).startsWith("copia "), where);

        // Every other file: the old value or the new one.
        const QString password = passwordstore::read(dir.path());
        QVERIFY2(password == promise.passwordBefore || password == promise.passwordAfter, where);
        const RankingOptions options = RankingOptions::load(dir.path());
        QVERIFY2(options == promise.optionsBefore || options == promise.optionsAfter, where);
        for (auto it = promise.files.cbegin(); it != promise.files.cend(); ++it) {
            const QString file = dir.filePath(it.key());
            QVERIFY2(QFileInfo::exists(file), where + " " + it.key().toUtf8());
            const QByteArray bytes = readFile(file);
            QVERIFY2(bytes == it->first || bytes == it->second, where + " " + it.key().toUtf8());
            if (confirmed)
                QVERIFY2(bytes == it->second, where + " " + it.key().toUtf8());
        }
        if (confirmed) {
            QCOMPARE(password, promise.passwordAfter);
            QVERIFY(options == promise.optionsAfter);
        }
    }
}

QTEST_MAIN(TestCrashStates)
#include "tst_crashstates.moc"
