// The side files of a competition beside its session (rules, marks): stored
// through the one writer, read back, carried by the copies in Backup, restored
// and deleted with the session.
#include "archive/backup.h"
#include "archive/backupcatalogue.h"
#include "archive/catalogue.h"
#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "archive/sidefiles.h"
#include "support/core/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using F = TScheda::Field;
using Side = std::optional<QByteArray>;

namespace
{

// A fixed time with a two-hour offset from UTC, passed to every writer call so stored and logged
// times are fixed.
const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);
// The expected bytes in these tests place slot n at offset 10 + (n - 1) * 6 with 6 bytes each:
// slot 3 starts at 22.
const SlotLayout kLayout{10, 6};
// Written at the start of a new marks file; the tests expect it followed by 6 zero bytes, filling
// the 10 bytes before slot 1.
const QByteArray kHeader("VOTI");

TScheda named(const QString &name)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    return r;
}

QByteArray recordBytes(const TScheda &r)
{
    return QByteArray(r.bytes(), TScheda::kSize);
}

// The session is named Concorso.vai with records "Candidato 1" to "Candidato count". The name
// matters: backup copies are named from "Concorso" and SessionNotReplaced looks for it.
QString makeSession(const QTemporaryDir &dir, int count = 3)
{
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += recordBytes(named(QStringLiteral("Candidato %1").arg(i)));
    writeBytes(path, bytes);
    return path;
}

// Tells a missing side file (nullopt) from an existing empty one.
Side sideOf(const QString &path)
{
    return QFileInfo::exists(path) ? Side(fileBytes(path)) : std::nullopt;
}

// nullopt removes the file, so a test row can set up "no side file" as well as given contents.
void putSide(const QString &path, const Side &bytes)
{
    if (bytes)
        writeBytes(path, *bytes);
    else
        QFile::remove(path);
}

QStringList logLines(const QString &session)
{
    // The log ends with a newline, so the empty piece after it is removed; blank lines go as well.
    QStringList lines = QString::fromUtf8(fileBytes(changelog::logPath(session))).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

} // namespace

class TestSideFiles : public QObject
{
    Q_OBJECT
private slots:
    void rulesStoredWholeAfterTheCopy();
    void slotStoredWithItsRecord_data();
    void slotStoredWithItsRecord();
    void lostUpdateOnRecordOrSlot_data();
    void lostUpdateOnRecordOrSlot();
    void manyStoredAsOneChange();
    void cancelLeavesNothing();
    void slotsReadInOrder();
    void restoreBringsTheSideFilesBack_data();
    void restoreBringsTheSideFilesBack();
    void failedRestoreLeavesTheSideFiles();
    void prunedCopiesTakeTheirSideFiles();
    void exportCarriesTheSideFiles();
    void deleteTakesTheSideFiles();
};

void TestSideFiles::rulesStoredWholeAfterTheCopy()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray sessionBefore = fileBytes(path);
    // Rules already present before the store, which the backup copy must keep.
    writeBytes(SessionFile::rulesPath(path), "{\"versione\": 1}");
    const sessionwriter::Stored s = sessionwriter::storeRules(path, "{\"versione\": 2}", kWhen);
    QVERIFY(!s.backupFailed);
    QVERIFY(!s.logFailed);
    QCOMPARE(sidefiles::readRules(path), QByteArray("{\"versione\": 2}"));
    // Storing rules leaves the session file itself untouched.
    QCOMPARE(fileBytes(path), sessionBefore);
    // The copy before the run's first write holds the rules as they were.
    const QList<backupcatalogue::Entry> copies = backupcatalogue::entries(path);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(fileBytes(copies[0].path + QStringLiteral("-concorso")), QByteArray("{\"versione\": 1}"));
    // Both texts are 15 bytes long, the old and new sizes in the rules line.
    QCOMPARE(logLines(path), QStringList({changelog::rulesLine(kWhen, 15, 15)}));
    // From the second field on: record 0, the rules caption, "(nessuna)" where the old size is -1
    // (no rules before), and the new size.
    QCOMPARE(changelog::rulesLine(kWhen, -1, 1234).section(u'\t', 1),
             QStringLiteral("0\tRegole del concorso\t(nessuna)\t1234 byte"));
}

void TestSideFiles::slotStoredWithItsRecord_data()
{
    QTest::addColumn<Side>("marksBefore");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QByteArray>("marksAfter");
    // The 4-byte header plus 6 zero bytes: everything before slot 1.
    const QByteArray header = kHeader + QByteArray(6, '\0');
    // No marks file: it is made with its header, slots 1 and 2 as 12 zero bytes, then slot 3.
    QTest::newRow("no marks file: made with its header, zeros up to the slot")
        << Side() << 3LL << header + QByteArray(12, '\0') + "333333";
    // The file ends after slot 1, so slot 2 is filled with zeros before slot 3 is written.
    QTest::newRow("slot past the end: zeros in between")
        << Side(header + "aaaaaa") << 3LL << header + "aaaaaa" + QByteArray(6, '\0') + "333333";
    // Slot 2 lies inside the file: only its 6 bytes change.
    QTest::newRow("slot inside the file: only it changes")
        << Side(header + "aaaaaabbbbbbcccccc") << 2LL << header + "aaaaaa333333cccccc";
}

void TestSideFiles::slotStoredWithItsRecord()
{
    QFETCH(Side, marksBefore);
    QFETCH(qint64, number);
    QFETCH(QByteArray, marksAfter);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    putSide(SessionFile::marksPath(path), marksBefore);
    TScheda record = named(QStringLiteral("Candidato %1").arg(number));
    // The score changes, so the record's bytes differ from the file's and the record is written
    // too.
    record.setText(F::Punteggio, QStringLiteral("64,50"));
    const sessionwriter::Stored s =
        sessionwriter::overwriteWithSlot(path, number, record, kLayout, "333333", kHeader, kWhen);
    QVERIFY(!s.conflict);
    // One record with its slot counts as one change.
    QCOMPARE(s.changed, 1);
    QCOMPARE(fileBytes(SessionFile::marksPath(path)), marksAfter);
    QCOMPARE(sidefiles::readSlot(path, kLayout, number), QByteArray("333333"));
    QCOMPARE(fileBytes(path).mid((number - 1) * TScheda::kSize, TScheda::kSize), recordBytes(record));
    // No journal is left once the store has finished.
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    // The old slot is read at kLayout.offset(number). Past the end, mid() gives an empty array: in
    // the second row offset(3) is 22 against a 16-byte file.
    const QByteArray oldSlot = marksBefore ? marksBefore->mid(kLayout.offset(number), 6) : QByteArray();
    // The last log line records the slot's change from its old bytes to the new ones.
    QCOMPARE(logLines(path).last(), changelog::slotLine(kWhen, number, oldSlot, "333333"));
}

void TestSideFiles::lostUpdateOnRecordOrSlot_data()
{
    QTest::addColumn<bool>("recordMoved");
    QTest::addColumn<bool>("slotMoved");
    QTest::newRow("neither changed meanwhile: stored") << false << false;
    QTest::newRow("the record changed meanwhile") << true << false;
    QTest::newRow("the slot changed meanwhile") << false << true;
}

void TestSideFiles::lostUpdateOnRecordOrSlot()
{
    QFETCH(bool, recordMoved);
    QFETCH(bool, slotMoved);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // Record 2 is given slot "aaaaaa", what this user then sees.
    sessionwriter::overwriteWithSlot(path, 2, named("Candidato 2"), kLayout, "aaaaaa", kHeader, kWhen);
    const TScheda shown = named("Candidato 2");
    const QByteArray shownSlot("aaaaaa");
    // Another user saves in between.
    const TScheda theirs = recordMoved ? named("Altro") : shown;
    const QByteArray theirSlot = slotMoved ? QByteArray("tttttt") : shownSlot;
    sessionwriter::overwriteWithSlot(path, 2, theirs, kLayout, theirSlot, kHeader, kWhen);
    const QByteArray sessionBefore = fileBytes(path);
    const QByteArray marksBefore = fileBytes(SessionFile::marksPath(path));

    // Both the record and the slot shown to this user are passed, so either one having changed
    // makes a conflict.
    const sessionwriter::Stored s = sessionwriter::overwriteWithSlot(path, 2, named("Mio"), kLayout, "mmmmmm",
                                                                     kHeader, kWhen, &shown, &shownSlot);
    QCOMPARE(s.conflict, recordMoved || slotMoved);
    if (s.conflict) {
        // On conflict, both of the other user's versions come back, and neither the session nor
        // the marks file was written.
        QCOMPARE(recordBytes(s.theirs), recordBytes(theirs));
        QCOMPARE(s.theirsSlot, theirSlot);
        QCOMPARE(fileBytes(path), sessionBefore);
        QCOMPARE(fileBytes(SessionFile::marksPath(path)), marksBefore);
    } else {
        QCOMPARE(sidefiles::readSlot(path, kLayout, 2), QByteArray("mmmmmm"));
    }
}

void TestSideFiles::manyStoredAsOneChange()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 4);
    QList<RecordAndSlot> items;
    // Indices are 0-based and given out of order; the slot filled with 'a' + i gives 'd' for index
    // 3, 'a' for 0 and 'c' for 2.
    for (qint64 i : {3, 0, 2}) {
        TScheda r = named(QStringLiteral("Candidato %1").arg(i + 1));
        // Record 3 keeps its bytes: only its slot changes.
        if (i != 2)
            r.setText(F::Punteggio, QStringLiteral("5%1").arg(i));
        // The first field is the 0-based index and is what decides where the record goes: the
        // tests check the record at index * kSize and the slot at index + 1.
        items.append({i, r, QByteArray(6, char('a' + i))});
    }
    QList<qint64> heard;
    const sessionwriter::Stored s = sessionwriter::overwriteAllWithSlots(
        path, items.size(), [&](qint64 k) { return items[k]; }, kLayout, kHeader, kWhen,
        [&](qint64 done, qint64 total) {
            // Each progress call is packed as done * 10 + total; returning true lets the store go
            // on.
            heard.append(done * 10 + total);
            return true;
        });
    QCOMPARE(s.changed, 3);
    // Called after each of the three items, with a total of 3.
    QCOMPARE(heard, QList<qint64>({13, 23, 33}));
    // The whole batch is preceded by a single backup copy.
    QCOMPARE(backupcatalogue::entries(path).size(), 1);
    for (const RecordAndSlot &item : items) {
        QCOMPARE(fileBytes(path).mid(item.index * TScheda::kSize, TScheda::kSize), recordBytes(item.record));
        QCOMPARE(sidefiles::readSlot(path, kLayout, item.index + 1), item.slot);
    }
    // Record 2 was not among the items, so its slot is still unset and reads back empty.
    QCOMPARE(sidefiles::readSlot(path, kLayout, 2), QByteArray());
    // Score lines for records 4 and 1, a marks line for each of the three.
    const QStringList lines = logLines(path);
    // Score lines for records 4 and 1 (record 3 kept its bytes) and a marks line for each of the
    // three: five in all.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.filter(u'\t' + changelog::marksField() + u'\t').size(), 3);
    // Stored again unchanged: nothing written, nothing logged.
    QCOMPARE(sessionwriter::overwriteAllWithSlots(
                 path, items.size(), [&](qint64 k) { return items[k]; }, kLayout, kHeader, kWhen)
                 .changed,
             0);
    QCOMPARE(logLines(path), lines);
}

void TestSideFiles::cancelLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 5);
    // Slot 1 is already set, so a cancelled store must leave it as it was.
    writeBytes(SessionFile::marksPath(path), kHeader + QByteArray(6, '\0') + "aaaaaa");
    const QByteArray sessionBefore = fileBytes(path);
    const QByteArray marksBefore = fileBytes(SessionFile::marksPath(path));
    const QByteArray logBefore = fileBytes(changelog::logPath(path));
    // Progress returns false once done reaches 3, in the middle of five items. The store throws
    // SessionCancelled.
    QVERIFY_THROWS_EXCEPTION(SessionCancelled,
                             sessionwriter::overwriteAllWithSlots(
                                 path, 5,
                                 [](qint64 k) {
                                     TScheda r = named(QStringLiteral("Nuovo %1").arg(k));
                                     return RecordAndSlot{k, r, QByteArray(6, 'n')};
                                 },
                                 kLayout, kHeader, kWhen, [](qint64 done, qint64) { return done < 3; }));
    // The session, marks file and log are byte for byte as before, and no journal is left.
    QCOMPARE(fileBytes(path), sessionBefore);
    QCOMPARE(fileBytes(SessionFile::marksPath(path)), marksBefore);
    QCOMPARE(fileBytes(changelog::logPath(path)), logBefore);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
}

void TestSideFiles::slotsReadInOrder()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // Slot 2 is all zeros (no marks); slot 4 is cut short by the file's end.
    writeBytes(SessionFile::marksPath(path),
               kHeader + QByteArray(6, '\0') + "111111" + QByteArray(6, '\0') + "333333" + "44");
    QList<QPair<qint64, QByteArray>> seen;
    // Only slots 1 and 3 are reported, in order: a zero slot and a slot cut short by the end of
    // the file are skipped.
    sidefiles::readSlots(path, kLayout, [&](qint64 n, const QByteArray &slot) { seen.append({n, slot}); });
    QCOMPARE(seen, (QList<QPair<qint64, QByteArray>>{{1, "111111"}, {3, "333333"}}));
    QCOMPARE(sidefiles::readSlot(path, kLayout, 2), QByteArray());
    QCOMPARE(sidefiles::readSlot(path, kLayout, 4), QByteArray());
    // With no rules file, the rules read back empty.
    QCOMPARE(sidefiles::readRules(path), QByteArray());
}

void TestSideFiles::restoreBringsTheSideFilesBack_data()
{
    // Side() in a row means that file does not exist; copy columns are the side files beside the
    // backup copy, now columns those beside the session.
    QTest::addColumn<Side>("copyRules");
    QTest::addColumn<Side>("copyMarks");
    QTest::addColumn<Side>("nowRules");
    QTest::addColumn<Side>("nowMarks");
    QTest::newRow("copy with both, session with none")
        << Side("r-copia") << Side("m-copia") << Side() << Side();
    QTest::newRow("copy with none, session with both: removed")
        << Side() << Side() << Side("r-ora") << Side("m-ora");
    QTest::newRow("both with both") << Side("r-copia") << Side("m-copia") << Side("r-ora") << Side("m-ora");
    QTest::newRow("rules only in the copy, marks only now")
        << Side("r-copia") << Side() << Side() << Side("m-ora");
}

// Restored, then the copy taken before the restore restored: every file is back.
void TestSideFiles::restoreBringsTheSideFilesBack()
{
    QFETCH(Side, copyRules);
    QFETCH(Side, copyMarks);
    QFETCH(Side, nowRules);
    QFETCH(Side, nowMarks);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // The copy is named as a backup of "Concorso" from two days earlier, in the session's backup
    // folder.
    const QString folder = backup::folderFor(path);
    QVERIFY(QDir().mkpath(folder));
    const QString copy =
        QDir(folder).filePath(backup::fileName(QStringLiteral("Concorso"), kWhen.addDays(-2)));
    writeBytes(copy, recordBytes(named("Vecchio")));
    // The copy's side files sit beside it as "-concorso" (rules) and "-voti" (marks).
    putSide(copy + QStringLiteral("-concorso"), copyRules);
    putSide(copy + QStringLiteral("-voti"), copyMarks);
    putSide(SessionFile::rulesPath(path), nowRules);
    putSide(SessionFile::marksPath(path), nowMarks);
    const QByteArray sessionNow = fileBytes(path);

    sessionwriter::restore(path, copy, kWhen);
    QCOMPARE(fileBytes(path), recordBytes(named("Vecchio")));
    // After the restore, the session's side files match the copy's; a side file the copy lacks is
    // removed.
    QCOMPARE(sideOf(SessionFile::rulesPath(path)), copyRules);
    QCOMPARE(sideOf(SessionFile::marksPath(path)), copyMarks);
    // Only the copies are listed, not their side files.
    const QList<backupcatalogue::Entry> copies = backupcatalogue::entries(path);
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies[0].reason, backup::Reason::Restore);

    // Restoring that copy brings back the session and both side files exactly as they were,
    // including absent ones.
    sessionwriter::restore(path, copies[0].path, kWhen.addSecs(60));
    QCOMPARE(fileBytes(path), sessionNow);
    QCOMPARE(sideOf(SessionFile::rulesPath(path)), nowRules);
    QCOMPARE(sideOf(SessionFile::marksPath(path)), nowMarks);
}

namespace
{
// The session itself cannot be replaced (a full disk at that moment).
class SessionNotReplaced : public SystemFileAccess
{
public:
    bool replace(const QString &from, const QString &to) override
    {
        // Only the replacement of the session file itself is refused; side files are replaced as
        // usual.
        return to.endsWith(QStringLiteral("Concorso.vai")) ? false : SystemFileAccess::replace(from, to);
    }
};
} // namespace

void TestSideFiles::failedRestoreLeavesTheSideFiles()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // Today's marks, which the copy does not have.
    writeBytes(SessionFile::marksPath(path), "voti di oggi");
    const QString copy = dir.filePath(QStringLiteral("copia.vai"));
    writeBytes(copy, recordBytes(named("Vecchio")));
    // The copy has rules and no marks, so a restore would add rules and remove marks.
    writeBytes(copy + QStringLiteral("-concorso"), "regole della copia");
    const QByteArray sessionBefore = fileBytes(path);
    SessionNotReplaced access;
    FileAccess::install(&access);
    // The restore throws SessionError when the session cannot be replaced.
    QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::restore(path, copy, kWhen));
    FileAccess::install(nullptr);
    // Nothing changed: the session keeps its bytes and marks, and the copy's rules were not
    // brought in.
    QCOMPARE(fileBytes(path), sessionBefore);
    QCOMPARE(sideOf(SessionFile::marksPath(path)), Side("voti di oggi"));
    QCOMPARE(sideOf(SessionFile::rulesPath(path)), Side());
}

void TestSideFiles::prunedCopiesTakeTheirSideFiles()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    writeBytes(SessionFile::marksPath(path), "voti di oggi");
    const QString folder = backup::folderFor(path);
    QVERIFY(QDir().mkpath(folder));
    // Three years old: the rule keeps none of them.
    for (int i = 0; i < 3; ++i) {
        const QString old = QDir(folder).filePath(
            backup::fileName(QStringLiteral("Concorso"), kWhen.addYears(-3).addDays(i)));
        writeBytes(old, recordBytes(named("Vecchio")));
        writeBytes(old + QStringLiteral("-voti"), "voti vecchi");
        writeBytes(old + QStringLiteral("-concorso"), "regole vecchie");
    }
    // An automatic copy triggers pruning of old copies.
    QCOMPARE(backup::copyNow(path, kWhen, backup::Reason::Automatic), backup::Result::Copied);
    const QStringList left = QDir(folder).entryList(QDir::Files);
    const QString made = backup::fileName(QStringLiteral("Concorso"), kWhen);
    // Only the new copy and its marks remain. The old copies went with both of their side files,
    // and the new copy has no rules because the session has none.
    QCOMPARE(left, QStringList({made, made + QStringLiteral("-voti")}));
    QCOMPARE(fileBytes(QDir(folder).filePath(made + QStringLiteral("-voti"))), QByteArray("voti di oggi"));
}

void TestSideFiles::exportCarriesTheSideFiles()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia.vai"));
    writeBytes(copy, recordBytes(named("Uno")));
    writeBytes(copy + QStringLiteral("-voti"), "voti");
    const QString target = dir.filePath(QStringLiteral("chiavetta/esportata.vai"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    // A rules file of that name from an earlier export does not belong to this copy.
    writeBytes(target + QStringLiteral("-concorso"), "altre regole");
    QVERIFY(backupcatalogue::exportCopy(copy, target));
    QCOMPARE(fileBytes(target), recordBytes(named("Uno")));
    QCOMPARE(fileBytes(target + QStringLiteral("-voti")), QByteArray("voti"));
    // The copy has no rules, so the stale rules file at the target is removed rather than left to
    // pair with the export.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("-concorso")));
}

// Deleted with the session; a new session of the same name starts without them.
void TestSideFiles::deleteTakesTheSideFiles()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // Rules and a marks slot are stored first, so both side files exist before the delete.
    sessionwriter::storeRules(path, "regole", kWhen);
    sessionwriter::overwriteWithSlot(path, 1, named("Uno"), kLayout, "111111", kHeader, kWhen);
    QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::Deleted);
    QVERIFY(!QFileInfo::exists(SessionFile::rulesPath(path)));
    QVERIFY(!QFileInfo::exists(SessionFile::marksPath(path)));
    // The change log is kept after the session is deleted.
    QVERIFY(QFileInfo::exists(changelog::logPath(path)));
    // Left behind by a session deleted by hand: not the new session's.
    writeBytes(SessionFile::marksPath(path), "voti di un'altra sessione");
    // Creating a session of the same name removes a marks file left behind.
    catalogue::createSession(path);
    QVERIFY(!QFileInfo::exists(SessionFile::marksPath(path)));
}

// A test main with no GUI, as none of these tests opens a window.
QTEST_GUILESS_MAIN(TestSideFiles)
#include "tst_sidefiles.moc"
