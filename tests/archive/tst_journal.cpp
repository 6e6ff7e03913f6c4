// The rollback journal of a session: a change left unfinished (by a crash, a
// killed program or a journal that could not go) is undone by whoever next
// opens the session, logged as undone and reported once.
#include "archive/catalogue.h"
#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "export/exportgrid.h"
#include "lists/candidatelist.h"
#include "rankings/rankingload.h"
#include "support/core/faultyaccess.h"
#include "support/core/files.h"
#include "support/core/processes.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;

namespace
{

// A fixed moment with a two-hour offset, so timestamps in the log are the same on every run and
// rollbackLine can rebuild them.
const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);

TScheda candidate(int i)
{
    // Each candidate carries a 4000-character Gare field of one letter that cycles with i (i = 1
    // gives 'b'), so neighbouring records differ in their bytes.
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, QStringLiteral("Candidato %1").arg(i));
    r.setText(F::Gare, QString(4000, QChar(u'a' + i % 26)));
    return r;
}

QByteArray readFile(const QString &path)
{
    // An absent or unreadable file reads as empty bytes, which the checks then compare like any
    // content.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A session of three records (and its log) plus bytes of an append cut short.
QString makeSession(const QTemporaryDir &dir, const QByteArray &tail = QByteArray())
{
    // The three records are written and closed, then logged as new from number 1 a day before
    // kWhen, so any tail appended afterwards is not in the log.
    const QString path = dir.filePath(QStringLiteral("Esame.vai"));
    QList<TScheda> records{candidate(0), candidate(1), candidate(2)};
    SessionFile file(path);
    file.appendAll(records);
    file.close();
    changelog::logNewRecords(path, kWhen.addDays(-1), 1, records);
    if (!tail.isEmpty()) {
        // The tail is appended raw, outside SessionFile, to stand for the bytes of an append
        // stopped mid-record.
        QFile f(path);
        f.open(QIODevice::Append);
        f.write(tail);
    }
    return path;
}

QString lastLogLine(const QString &sessionPath)
{
    // The log ends with a newline, so splitting leaves an empty last element and the last line
    // sits at size - 2; fewer than two elements means there is no line.
    const QList<QByteArray> lines = readFile(changelog::logPath(sessionPath)).split('\n');
    return lines.size() >= 2 ? QString::fromUtf8(lines[lines.size() - 2]) : QString();
}

QString rollbackLine(qint64 number)
{
    // Rebuilds the tail of the log line written when the change from record number is undone:
    // number, rollback mark and the timestamp of kWhen between tabs; rollbackLine(4) matches an
    // import that began after the three records.
    return QStringLiteral("\t%1\t").arg(number) + changelog::rollbackMark() + u'\t' +
           changelog::timestamp(kWhen) + u'\t';
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT
private slots:
    void unfinishedOverwriteIsUndone();
    void everyOpeningSaysItUndid_data();
    void everyOpeningSaysItUndid();
    void importIsAllOrNone_data();
    void importIsAllOrNone();
    void lateSyncFailureCutsImportBack();
    void anotherCopyFindsTheJournal();
    void killedImportLeavesTheOldCount();
    void newSessionNeverTakesAnOldJournal_data();
    void newSessionNeverTakesAnOldJournal();
    void journalOfAnotherStateIsSetAside_data();
    void journalOfAnotherStateIsSetAside();
    void journalOfAnotherVersion_data();
    void journalOfAnotherVersion();
    void unfinishedSlotStoreIsUndone_data();
    void unfinishedSlotStoreIsUndone();
};

// Leaves an overwrite of record 2 unfinished with its journal on disk, then checks that the next
// opening restores the file, removes the journal and logs the rollback.
void TestJournal::unfinishedOverwriteIsUndone()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    TScheda changed = candidate(1);
    changed.setText(F::Punteggio, QStringLiteral("99"));
    {
        // JournalStays is in force only inside this block through ScopedAccess, so the overwrite
        // throws with its journal still on disk, as after a crash.
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::overwrite(path, 2, changed, kWhen));
    }
    // The new record reached the file and its line the log, but the journal stayed.
    QVERIFY(QFileInfo::exists(SessionFile::journalPath(path)));
    // Record 2 is counted from 1, so its bytes begin at offset kSize.
    QCOMPARE(readFile(path).mid(TScheda::kSize, TScheda::kSize), QByteArray(changed.bytes(), TScheda::kSize));
    QVERIFY(lastLogLine(path).endsWith(QStringLiteral("\t99")));

    SessionFile file(path);
    QVERIFY(file.rolledBack());
    file.close();
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    // The rollback line names record 2, the one the overwrite changed.
    QVERIFY(lastLogLine(path).endsWith(rollbackLine(2)));
    // Told once: the next opening undoes nothing.
    SessionFile again(path);
    QVERIFY(!again.rolledBack());
    again.close();
}

void TestJournal::everyOpeningSaysItUndid_data()
{
    // One row per way of opening a session: the session file itself, the list, ranking and export
    // loaders, and the writers that save, import and restore.
    QTest::addColumn<QString>("reader");
    for (const char *reader : {"session file", "search list", "eligible list", "merit ranking",
                               "alphabetical ranking", "export grid", "save", "import", "restore"})
        QTest::newRow(reader) << QString::fromLatin1(reader);
}

void TestJournal::everyOpeningSaysItUndid()
{
    // Whoever opens the session first after a crash says in its result that it
    // undid the unfinished change, so that the user can be told; nobody else does.
    QFETCH(QString, reader);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    // The copy is taken before the failed overwrite, so restore has an intact session to copy
    // from.
    const QString copy = dir.filePath(QStringLiteral("Copia.vai"));
    QVERIFY(QFile::copy(path, copy));
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::overwrite(path, 2, candidate(9), kWhen));
    }
    // Each branch opens the session once through one reader and returns whether that opening
    // reported a rollback; the writers report it in their result even though they then go on to
    // write.
    const auto undid = [&] {
        if (reader == QLatin1String("session file")) {
            SessionFile file(path);
            file.close();
            return file.rolledBack();
        }
        if (reader == QLatin1String("search list"))
            return candidatelist::search(path, SearchFilters(std::array<QString, 6>{})).rolledBack;
        if (reader == QLatin1String("eligible list"))
            return candidatelist::eligible(path).rolledBack;
        if (reader == QLatin1String("merit ranking"))
            return ranking::loadMerit(path).rolledBack;
        if (reader == QLatin1String("alphabetical ranking"))
            return ranking::loadAlphabetical(path).rolledBack;
        if (reader == QLatin1String("export grid"))
            return ExportGridModel().fill(path);
        if (reader == QLatin1String("save"))
            return sessionwriter::append(path, candidate(7), kWhen).rolledBack;
        if (reader == QLatin1String("import"))
            return sessionwriter::appendAll(path, QList<TScheda>{candidate(8)}, kWhen).rolledBack;
        return sessionwriter::restore(path, copy, kWhen).rolledBack;
    };
    // The first call undoes the overwrite and says so; the second finds no journal and says
    // nothing.
    QVERIFY(undid());
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    QVERIFY(!undid()); // told once
}

void TestJournal::importIsAllOrNone_data()
{
    // Either the import fails with its journal left, to be undone at the next opening, or the
    // progress callback cancels and the writer undoes at once.
    QTest::addColumn<bool>("cancel");
    QTest::newRow("left unfinished, undone at the next opening") << false;
    QTest::newRow("Annulla part way, undone at once") << true;
}

void TestJournal::importIsAllOrNone()
{
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    // The session ends in 700 bytes of a partial record, which the undo must keep exactly.
    const QString path = makeSession(dir, QByteArray(700, 'x'));
    const QByteArray before = readFile(path);
    const QByteArray logBefore = readFile(changelog::logPath(path));
    // Annulla needs an import long enough to be written in several blocks.
    const int count = cancel ? 5000 : 600;
    QList<TScheda> rows;
    for (int i = 0; i < count; ++i)
        rows.append(candidate(10 + i));
    if (cancel) {
        int calls = 0;
        qint64 doneWhenCancelled = 0;
        QVERIFY_THROWS_EXCEPTION(SessionCancelled,
                                 sessionwriter::appendAll(path, rows, kWhen, [&](qint64 done, qint64 total) {
                                     // QCOMPARE returns on failure, which a callback that must
                                     // return a bool cannot do; the inner void lambda takes that
                                     // return. Returning false on the second call cancels.
                                     [&] { QCOMPARE(total, count); }();
                                     doneWhenCancelled = done;
                                     return ++calls < 2;
                                 }));
        QCOMPARE(calls, 2);
        QVERIFY(doneWhenCancelled < count);
        // A cancelled import leaves the log as it was.
        QCOMPARE(readFile(changelog::logPath(path)), logBefore);
    } else {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, rows, kWhen));
        // The failed import wrote every record, starting over the 700-byte tail at the end of the
        // third record: 3 + 600 records of kSize bytes.
        QCOMPARE(readFile(path).size(), 3 * TScheda::kSize + count * TScheda::kSize);
    }
    SessionFile file(path);
    QCOMPARE(file.count(), 3);
    // Only the unfinished import is reported by the next opening; a cancelled one was already
    // undone by the writer.
    QCOMPARE(file.rolledBack(), !cancel);
    file.close();
    // Exactly as before, the partial bytes after the records included.
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    if (!cancel)
        QVERIFY(lastLogLine(path).endsWith(rollbackLine(4)));
}

// Records appended to a session whose close cannot sync must not survive: the close throws, and
// the next opening finds the original three records and bytes.
void TestJournal::lateSyncFailureCutsImportBack()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    FaultyAccess faulty;
    {
        ScopedAccess scoped(&faulty);
        SessionFile file(path);
        file.appendAll(QList<TScheda>{candidate(7), candidate(8)});
        // The sync is refused only at close, after the appends have gone through.
        faulty.refuseSync = true;
        QVERIFY_THROWS_EXCEPTION(SessionError, file.close());
        // The refusal is lifted before the scope ends, so nothing after the close meets it.
        faulty.refuseSync = false;
    }
    // The failure was reported, so the records are not there.
    SessionFile file(path);
    QCOMPARE(file.count(), 3);
    file.close();
    QCOMPARE(readFile(path), before);
}

// Leaves an import's journal, then has a separate process open the session and undo it, so this
// process finds nothing left to undo.
void TestJournal::anotherCopyFindsTheJournal()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, {candidate(5)}, kWhen));
    }
    QProcess other;
    // The importer is a separate process, so it can find the journal only on disk, not through any
    // state of this one.
    other.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_importer"), {path, QStringLiteral("open")});
    QVERIFY(ended(other, 30000));
    QCOMPARE(other.exitCode(), 0);
    // The tool is expected to print exactly "3 1" for this session.
    QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("3 1"));
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    QVERIFY(lastLogLine(path).endsWith(rollbackLine(4)));
    // The other copy undid it: this one finds nothing to undo.
    SessionFile mine(path);
    QVERIFY(!mine.rolledBack());
    mine.close();
}

// Kills an importer of 20000 records once it reports that it started, then checks that the next
// opening drops everything it wrote.
void TestJournal::killedImportLeavesTheOldCount()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    QProcess importer;
    importer.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_importer"),
                   {path, QStringLiteral("import"), QStringLiteral("20000")});
    QVERIFY(importer.waitForStarted());
    // Waits for a whole line, up to a minute each time, so the kill comes only after the import
    // has begun.
    while (!importer.canReadLine())
        QVERIFY(importer.waitForReadyRead(60000));
    QCOMPARE(importer.readLine().trimmed(), QByteArray("started"));
    importer.kill(); // SIGKILL
    QVERIFY(ended(importer, 30000));
    QCOMPARE(importer.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo(path).size() > before.size()); // killed part way through the records
    QVERIFY(QFileInfo::exists(SessionFile::journalPath(path)));

    SessionFile file(path);
    QCOMPARE(file.count(), 3);
    QVERIFY(file.rolledBack());
    file.close();
    QCOMPARE(readFile(path), before);
    // The importer's journal carries its own time, not kWhen, so only the rollback mark is
    // checked.
    QVERIFY(lastLogLine(path).contains(changelog::rollbackMark()));
}

void TestJournal::newSessionNeverTakesAnOldJournal_data()
{
    QTest::addColumn<bool>("deletedByHand");
    QTest::newRow("deleted in the program") << false;
    QTest::newRow("deleted by hand") << true;
}

// A session deleted while its journal remained, through the catalogue or by hand, and then created
// anew must not be undone by that journal.
void TestJournal::newSessionNeverTakesAnOldJournal()
{
    QFETCH(bool, deletedByHand);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, {candidate(5)}, kWhen));
    }
    QVERIFY(QFileInfo::exists(SessionFile::journalPath(path)));
    if (deletedByHand)
        QVERIFY(QFile::remove(path));
    else
        QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::Deleted);
    // Deleting through the catalogue removes the journal as well; deleting by hand leaves it on
    // disk.
    QCOMPARE(QFileInfo::exists(SessionFile::journalPath(path)), deletedByHand);
    catalogue::createSession(path);
    // The old journal would cut the new session to the old one's length and write into it.
    SessionFile file(path);
    QVERIFY(!file.rolledBack());
    file.append(candidate(9));
    file.close();
    // One record appended to the new empty session gives exactly kSize bytes, not the old
    // session's length.
    QCOMPARE(QFileInfo(path).size(), TScheda::kSize);
}

namespace
{

// Which unfinished change leaves the journal behind.
enum class LeftBy { Import, KilledImport, Overwrite, SlotStore };
// What the other program does next: append three records after the last whole one, or write over
// one record.
enum class Foreign { AppendThree, Rewrite };

// What a program that knows nothing of journals does: plain writes, no lock.
void plainWrite(const QString &path, qint64 index, const TScheda &record)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The record lands at its 0-based index times kSize, with no journal and no lock.
    QVERIFY(f.seek(index * TScheda::kSize));
    QCOMPARE(f.write(record.bytes(), TScheda::kSize), TScheda::kSize);
}

const SlotLayout kLayout{8, 24};

} // namespace

// Each row pairs the change that left a journal with the foreign write that followed; rewritten is
// 0 for appends, where it is not used.
void TestJournal::journalOfAnotherStateIsSetAside_data()
{
    QTest::addColumn<LeftBy>("leftBy");
    QTest::addColumn<Foreign>("foreign");
    QTest::addColumn<qint64>("rewritten"); // the record another program writes over, 1-based
    QTest::newRow("import's journal, three records appended")
        << LeftBy::Import << Foreign::AppendThree << 0LL;
    QTest::newRow("import killed part way, three records appended")
        << LeftBy::KilledImport << Foreign::AppendThree << 0LL;
    QTest::newRow("import's journal, an imported record rewritten")
        << LeftBy::Import << Foreign::Rewrite << 50LL;
    QTest::newRow("overwrite's journal, three records appended")
        << LeftBy::Overwrite << Foreign::AppendThree << 0LL;
    QTest::newRow("overwrite's journal, the same record rewritten")
        << LeftBy::Overwrite << Foreign::Rewrite << 2LL;
    QTest::newRow("record and slot's journal, the record rewritten")
        << LeftBy::SlotStore << Foreign::Rewrite << 2LL;
}

// A journal is applied only to the session as its change left it: after another
// program wrote, undoing would cut what it wrote. The journal is kept aside.
void TestJournal::journalOfAnotherStateIsSetAside()
{
    QFETCH(LeftBy, leftBy);
    QFETCH(Foreign, foreign);
    QFETCH(qint64, rewritten);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    TScheda changed = candidate(1);
    changed.setText(F::Punteggio, QStringLiteral("99"));
    if (leftBy == LeftBy::KilledImport) {
        QProcess importer;
        importer.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_importer"),
                       {path, QStringLiteral("import"), QStringLiteral("20000")});
        QVERIFY(importer.waitForStarted());
        while (!importer.canReadLine())
            QVERIFY(importer.waitForReadyRead(60000));
        importer.kill();
        QVERIFY(ended(importer, 30000));
    } else {
        JournalStays access;
        ScopedAccess scoped(&access);
        QList<TScheda> rows;
        for (int i = 0; i < 600; ++i)
            rows.append(candidate(10 + i));
        if (leftBy == LeftBy::Import)
            QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, rows, kWhen));
        else if (leftBy == LeftBy::Overwrite)
            QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::overwrite(path, 2, changed, kWhen));
        else
            QVERIFY_THROWS_EXCEPTION(
                SessionError,
                sessionwriter::overwriteWithSlot(path, 2, changed, kLayout, QByteArray(24, 'v'), "H", kWhen));
    }
    // The journal's bytes are kept to check that setting it aside moves it unchanged.
    const QString journal = SessionFile::journalPath(path);
    QVERIFY(QFileInfo::exists(journal));
    const QByteArray journalBytes = readFile(journal);
    TScheda theirs = TScheda::blank();
    theirs.setText(F::Concorrente, QStringLiteral("Scritto da un altro programma"));
    if (foreign == Foreign::AppendThree) {
        // Appends after the last whole record; after a killed import this count includes whatever
        // it wrote.
        const qint64 whole = QFileInfo(path).size() / TScheda::kSize;
        for (qint64 i = 0; i < 3; ++i)
            plainWrite(path, whole + i, theirs);
    } else {
        // rewritten is 1-based and plainWrite 0-based: record 50 sits at index 49, among the 600
        // imported records numbered 4 to 603.
        plainWrite(path, rewritten - 1, theirs);
    }
    const QByteArray expected = readFile(path);
    const QByteArray marksExpected = readFile(SessionFile::marksPath(path));

    // The file no longer matches what the change left, so the opening neither undoes nor keeps the
    // journal under its name but moves it aside.
    SessionFile file(path);
    QVERIFY(!file.rolledBack());
    QVERIFY(file.journalSetAside());
    file.close();
    // Nothing cut, nothing put back.
    QCOMPARE(readFile(path), expected);
    QCOMPARE(readFile(SessionFile::marksPath(path)), marksExpected);
    QVERIFY(!QFileInfo::exists(journal));
    // The kept journal is renamed to a name beginning "Esame.vai-journal-", and exactly one such
    // file appears.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("Esame.vai-journal-*")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(dir.filePath(kept.first())), journalBytes);
    // Of the five tab-separated fields, the number is 0 because no record was undone, and the last
    // names the kept journal.
    const QStringList logged = lastLogLine(path).split(u'\t');
    QCOMPARE(logged.size(), 5);
    QCOMPARE(logged[1], QStringLiteral("0"));
    QCOMPARE(logged[2], changelog::setAsideMark());
    QCOMPARE(logged[4], kept.first());
    // A second opening finds nothing more to put aside.
    SessionFile again(path);
    QVERIFY(!again.journalSetAside());
    QVERIFY(!again.rolledBack());
    again.close();
}

void TestJournal::journalOfAnotherVersion_data()
{
    QTest::addColumn<quint32>("magic");
    QTest::addColumn<bool>("applied");
    // A journal header this version reads as the previous one's format, and one it does not know.
    QTest::newRow("the previous version's: applied as it did") << quint32(0x56414A31) << true;
    QTest::newRow("a later version's: kept aside, nothing cut") << quint32(0x56414A39) << false;
}

// A journal written by the previous version (the session's undo without what
// the change left) is applied as that version did; one this version cannot
// read is not guessed at.
void TestJournal::journalOfAnotherVersion()
{
    QFETCH(quint32, magic);
    QFETCH(bool, applied);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        // The previous format: a Qt 6.0 data stream of the magic, the session length twice, an
        // empty block, first record 4 and the time, followed by its MD5.
        out.setVersion(QDataStream::Qt_6_0);
        out << magic << qint64(before.size()) << qint64(before.size()) << QByteArray() << qint64(4)
            << kWhen.toString(Qt::ISODate);
    }
    writeBytes(SessionFile::journalPath(path),
               body + QCryptographicHash::hash(body, QCryptographicHash::Md5));
    // The import it covered had written two records.
    plainWrite(path, 3, candidate(20));
    plainWrite(path, 4, candidate(21));
    const QByteArray written = readFile(path);
    SessionFile file(path);
    QCOMPARE(file.rolledBack(), applied);
    QCOMPARE(file.journalSetAside(), !applied);
    // Set aside, the journal cuts nothing, so the two written records remain: five in all.
    QCOMPARE(file.count(), applied ? 3 : 5);
    file.close();
    QCOMPARE(readFile(path), applied ? before : written);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    // Only a journal that is set aside leaves a renamed copy.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Esame.vai-journal-*")}).size(), applied ? 0 : 1);
    if (applied)
        QVERIFY(lastLogLine(path).endsWith(rollbackLine(4)));
}

void TestJournal::unfinishedSlotStoreIsUndone_data()
{
    // Either the store creates the marks file, or the file exists and holds slots only up to slot
    // 1.
    QTest::addColumn<bool>("marksExisted");
    QTest::newRow("marks file made by the store") << false;
    QTest::newRow("slot past the end of the marks file") << true;
}

// A record and its slot stored together and left unfinished: both come back.
void TestJournal::unfinishedSlotStoreIsUndone()
{
    QFETCH(bool, marksExisted);
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QString marks = SessionFile::marksPath(path);
    // Eight header bytes and one 24-byte slot, with the same header text and slot size that
    // overwriteWithSlot is given below.
    const QByteArray marksBefore = QByteArray("HEADER!!") + QByteArray(24, 'a');
    if (marksExisted)
        writeBytes(marks, marksBefore);
    const QByteArray before = readFile(path);
    TScheda changed = candidate(2);
    changed.setText(F::Punteggio, QStringLiteral("55"));
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        // Record 3 and its slot are stored in one change, which fails with the journal left.
        QVERIFY_THROWS_EXCEPTION(SessionError,
                                 sessionwriter::overwriteWithSlot(path, 3, changed, kLayout,
                                                                  QByteArray(24, 'z'), "HEADER!!", kWhen));
    }
    // Both were written; the journal stayed.
    QCOMPARE(readFile(marks).size(), kLayout.offset(4));
    // The marks file now reaches the end of slot 3 and ends with the 24 'z' bytes just stored.
    QCOMPARE(readFile(marks).right(24), QByteArray(24, 'z'));
    SessionFile file(path);
    QVERIFY(file.rolledBack());
    // After the rollback, slot 3 reads back empty.
    QCOMPARE(file.readSlot(kLayout, 3), QByteArray());
    file.close();
    QCOMPARE(readFile(path), before);
    // A marks file the store created is removed again; one that existed returns to its earlier
    // bytes.
    QCOMPARE(QFileInfo::exists(marks), marksExisted);
    if (marksExisted)
        QCOMPARE(readFile(marks), marksBefore);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
