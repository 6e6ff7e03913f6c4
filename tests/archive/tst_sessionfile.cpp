/*
 * Tests the session file format and SessionFile: fixed-size TScheda records whose text fields sit
 * at fixed offsets, end at a NUL and are cut to fit. SessionFile counts only whole records,
 * appends, overwrites and reads by index, and throws SessionError on any failure. FaultyAccess,
 * installed with ScopedAccess, makes opening, locking, reading, writing or syncing fail on demand.
 * The last tests run a helper program in separate processes to show that records stay whole when
 * two writers share a file or a writer is killed.
 */
#include "archive/fileaccess.h"
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "support/core/faultyaccess.h"
#include "support/core/files.h"
#include "support/core/processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;
// Lets TScheda::Field be a column type in QTest data tables.
Q_DECLARE_METATYPE(TScheda::Field)

namespace
{

TScheda recordNamed(const QString &name)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setEligible(false);
    return r;
}

// Records placed back to back, as a session file stores them.
QByteArray records(const QStringList &names)
{
    QByteArray out;
    for (const QString &n : names) {
        const TScheda r = recordNamed(n);
        out.append(r.bytes(), TScheda::kSize);
    }
    return out;
}

} // namespace

class TestSessionFile : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void longTextIsCutWithoutMessage();
    void fieldWithoutNulReadsWholeArray();
    void eligibleFlagBytes();
    void trailingPartialRecordIgnoredAndOverwrittenByAppend();
    void overwriteLeavesNeighbours();
    void overwritePastEndFails();
    void missingFileCreatedEmpty();
    void existingUnopenableEntryNeverReplaced();
    void failuresThrow_data();
    void failuresThrow();
    void failedSyncCutsTheAppendBack();
    void readAllStopsWhereItFails();
    void lockHeldByAnotherOpening();
    void twoProcessesAppend();
    void overwriteRacingAppend();
    void killedWriterLosesAtMostTheLastRecord();

private:
    QTemporaryDir m_dir;
};

void TestSessionFile::layout_data()
{
    QTest::addColumn<F>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    // Each field starts where the one before it ends: 0 + 121 = 121, 121 + 121 = 242, and so on up
    // to 5862 + 3 = 5865, the size of a record.
    QTest::newRow("Concorrente") << F::Concorrente << 0 << 121;
    QTest::newRow("Responsabile") << F::Responsabile << 121 << 121;
    QTest::newRow("Telefono") << F::Telefono << 242 << 51;
    QTest::newRow("Email") << F::Email << 293 << 51;
    QTest::newRow("Gare") << F::Gare << 344 << 5001;
    QTest::newRow("Punteggio") << F::Punteggio << 5345 << 16;
    QTest::newRow("Note") << F::Note << 5361 << 501;
    QTest::newRow("Completato") << F::Completato << 5862 << 3;
}

void TestSessionFile::layout()
{
    QFETCH(F, field);
    QFETCH(int, offset);
    QFETCH(int, size);
    TScheda r = TScheda::blank();
    // Filling every byte with 'x' first shows exactly which bytes setText touches.
    std::memset(r.bytes(), 'x', TScheda::kSize);
    r.setText(field, QStringLiteral("Àb"));
    // Exactly the field's first three bytes change: the encoded text and its NUL.
    const QByteArray bytes(r.bytes(), TScheda::kSize);
    // À is stored as a single byte, so texts are kept one byte per character, not in UTF-8.
    QCOMPARE(bytes.mid(offset, 3), QByteArray("\xC0"
                                              "b\0",
                                              3));
    QCOMPARE(bytes.left(offset), QByteArray(offset, 'x'));
    QCOMPARE(bytes.mid(offset + 3), QByteArray(TScheda::kSize - offset - 3, 'x'));
    QCOMPARE(r.text(field), QStringLiteral("Àb"));
    // A field's capacity counts its closing NUL, so the longest text is one byte shorter.
    QCOMPARE(int(TScheda::capacity(field)), size);
}

void TestSessionFile::longTextIsCutWithoutMessage()
{
    TScheda r = TScheda::blank();
    const QString name = QString(130, u'N');
    r.setText(F::Concorrente, name);
    // 130 characters are cut to 120, and the NUL goes into the field's last byte.
    QCOMPARE(r.text(F::Concorrente), QString(120, u'N'));
    QCOMPARE(r.bytes()[120], '\0');
    r.setText(F::Punteggio, QStringLiteral("12345678901234567890"));
    // Punteggio holds 16 bytes, so 15 characters stay.
    QCOMPARE(r.text(F::Punteggio), QStringLiteral("123456789012345"));
}

void TestSessionFile::fieldWithoutNulReadsWholeArray()
{
    TScheda r = TScheda::blank();
    // With no NUL in the field, text reads all of its bytes, here all 121.
    std::memset(r.Concorrente, 'Z', sizeof r.Concorrente);
    QCOMPARE(r.text(F::Concorrente), QString(121, u'Z'));
    std::memset(r.Completato, 'S', 3);
    QCOMPARE(r.text(F::Completato), QStringLiteral("SSS"));
}

void TestSessionFile::eligibleFlagBytes()
{
    TScheda r = TScheda::blank();
    r.setEligible(true);
    // The flag lives in the Completato bytes at offset 5862.
    QCOMPARE(QByteArray(r.bytes() + 5862, 3), QByteArray("\x53\xEC\x00", 3));
    QCOMPARE(r.flagText(), TScheda::eligibleYes());
    r.setEligible(false);
    QCOMPARE(QByteArray(r.bytes() + 5862, 3), QByteArray("\x4E\x6F\x00", 3));
    QCOMPARE(r.flagText(), TScheda::eligibleNo());
}

void TestSessionFile::trailingPartialRecordIgnoredAndOverwrittenByAppend()
{
    const QString path = m_dir.filePath(QStringLiteral("partial.vai"));
    // 100 extra bytes, less than one record, after two whole records.
    writeBytes(path, records({"Uno", "Due"}) + QByteArray(100, '\x7f'));
    SessionFile file(path);
    // count ignores the partial record at the end.
    QCOMPARE(file.count(), 2);
    QStringList seen;
    file.readAll([&](qint64, const TScheda &r) { seen << r.text(F::Concorrente); });
    QCOMPARE(seen, QStringList({"Uno", "Due"}));
    // append returns the new record's number counted from 1 and writes it where the partial bytes
    // began.
    QCOMPARE(file.append(recordNamed(QStringLiteral("Tre"))), 3);
    file.close();
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes.size(), 3 * TScheda::kSize);
    // The third record starts at 2 × 5865 = 11730, where the junk used to be.
    QCOMPARE(bytes.mid(11730, 4), QByteArray("Tre\0", 4));
}

void TestSessionFile::overwriteLeavesNeighbours()
{
    const QString path = m_dir.filePath(QStringLiteral("three.vai"));
    const QByteArray before = records({"Uno", "Due", "Tre"});
    writeBytes(path, before);
    SessionFile file(path);
    // Indexes count from 0, so index 1 is the second record.
    file.overwrite(1, recordNamed(QStringLiteral("Secondo")));
    // After an overwrite the position is the next index; a read below leaves it the same way.
    QCOMPARE(file.position(), 2);
    file.close();
    const QByteArray after = fileBytes(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(TScheda::kSize), before.left(TScheda::kSize));
    QCOMPARE(after.mid(2 * TScheda::kSize), before.mid(2 * TScheda::kSize));
    SessionFile again(path);
    QCOMPARE(again.read(1).text(F::Concorrente), QStringLiteral("Secondo"));
    QCOMPARE(again.position(), 2);
}

void TestSessionFile::overwritePastEndFails()
{
    const QString path = m_dir.filePath(QStringLiteral("one.vai"));
    writeBytes(path, records({"Uno"}));
    SessionFile file(path);
    // overwrite only replaces existing records: index 1 is one past the last, and index 5 further
    // still.
    QVERIFY_THROWS_EXCEPTION(SessionError, file.overwrite(1, recordNamed("x")));
    QVERIFY_THROWS_EXCEPTION(SessionError, file.overwrite(5, recordNamed("x")));
    QVERIFY_THROWS_EXCEPTION(SessionError, file.read(1));
    file.close();
    // The failed calls did not grow the file.
    QCOMPARE(fileBytes(path).size(), TScheda::kSize);
}

void TestSessionFile::missingFileCreatedEmpty()
{
    const QString path = m_dir.filePath(QStringLiteral("nuova.vai"));
    {
        // Opening a missing path creates it with no records.
        SessionFile file(path);
        QCOMPARE(file.count(), 0);
        file.close();
    }
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    SessionFile file(path);
    // The first append into the empty file is record 1 and makes the file one record long.
    QCOMPARE(file.append(recordNamed(QStringLiteral("Primo"))), 1);
    file.close();
    QCOMPARE(QFileInfo(path).size(), TScheda::kSize);
}

void TestSessionFile::existingUnopenableEntryNeverReplaced()
{
    // A folder in the file's place can't be opened even by root: the open must
    // fail, not replace it with an empty file.
    const QString path = m_dir.filePath(QStringLiteral("cartella.vai"));
    // A folder in the file's place, which no open can turn into a session file.
    QVERIFY(QDir().mkpath(path));
    QVERIFY_THROWS_EXCEPTION(SessionError, SessionFile{path});
    QVERIFY(QFileInfo(path).isDir());

    // An existing file the device refuses to open stays byte for byte.
    const QString data = m_dir.filePath(QStringLiteral("dati.vai"));
    writeBytes(data, records({"Uno"}));
    FaultyAccess refuse;
    // The device refuses to open; the existing file must not be recreated empty.
    refuse.refuseOpen = true;
    {
        ScopedAccess scoped(&refuse);
        QVERIFY_THROWS_EXCEPTION(SessionError, SessionFile{data});
    }
    // The file's bytes are as they were before the failed open.
    QCOMPARE(fileBytes(data), records({"Uno"}));
}

void TestSessionFile::failuresThrow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("lock") << "lock";
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
    QTest::newRow("sync") << "sync";
}

void TestSessionFile::failuresThrow()
{
    QFETCH(QString, fault);
    const QString path = m_dir.filePath(QStringLiteral("guasto.vai"));
    writeBytes(path, records({"Uno", "Due"}));
    FaultyAccess access;
    access.refuseLock = fault == "lock";
    // A limit of 100 bytes is less than one record, so the first read or write of a record fails.
    access.readLimit = fault == "read" ? 100 : -1;
    access.writeLimit = fault == "write" ? 100 : -1;
    access.refuseSync = fault == "sync";
    ScopedAccess scoped(&access);
    // The lambda wraps opening, the read or append and close, so the exception may come from any
    // of them and is still caught.
    auto action = [&] {
        SessionFile file(path);
        if (fault == "read")
            file.read(0);
        else
            file.append(recordNamed("Tre"));
        file.close();
    };
    QVERIFY_THROWS_EXCEPTION(SessionError, action());
}

void TestSessionFile::failedSyncCutsTheAppendBack()
{
    // Two records and a partial one written by another program.
    const QString path = m_dir.filePath(QStringLiteral("nonsalvato.vai"));
    // Seven trailing bytes that are not a whole record.
    const QByteArray before = records({"Uno", "Due"}) + QByteArray("parzial");
    writeBytes(path, before);
    FaultyAccess access;
    access.refuseSync = true;
    ScopedAccess scoped(&access);
    {
        SessionFile file(path);
        // The partial bytes do not count, so the appends are records 3 and 4.
        QCOMPARE(file.append(recordNamed("Tre")), 3);
        QCOMPARE(file.append(recordNamed("Quattro")), 4);
        // The refused sync shows up at close.
        QVERIFY_THROWS_EXCEPTION(SessionError, file.close());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file goes back to its exact former bytes, partial record included, not just to its first
    // two records.
    QCOMPARE(f.readAll(), before);
}

void TestSessionFile::readAllStopsWhereItFails()
{
    const QString path = m_dir.filePath(QStringLiteral("lungo.vai"));
    QStringList names;
    for (int i = 0; i < 600; ++i)
        names << QString::number(i);
    writeBytes(path, records(names));
    FaultyAccess access;
    // 300 records is past the first block of 256 records.
    access.readLimit = 300 * TScheda::kSize; // inside the second block
    ScopedAccess scoped(&access);
    qint64 seen = 0;
    SessionFile file(path);
    QVERIFY_THROWS_EXCEPTION(SessionError, file.readAll([&](qint64, const TScheda &) { ++seen; }));
    // Records of the first block are handed on; the read fails before any from the second block.
    QCOMPARE(seen, 256); // the whole first block, nothing invented after it
}

void TestSessionFile::lockHeldByAnotherOpening()
{
    const QString path = m_dir.filePath(QStringLiteral("bloccato.vai"));
    writeBytes(path, QByteArray());
    SessionFile holder(path);
    const int saved = SessionFile::lockTimeoutMs();
    // A short wait so the failed lock is reported quickly.
    SessionFile::setLockTimeoutMs(200);
    // A second opening of the same file cannot take the lock while holder keeps it.
    QVERIFY_THROWS_EXCEPTION(SessionError, SessionFile{path});
    SessionFile::setLockTimeoutMs(saved);
    holder.close();
    // Once holder has closed, the file opens again.
    SessionFile after(path);
    QCOMPARE(after.count(), 0);
}

namespace
{

// Arguments are the session path, a name prefix and a record count, optionally followed by a mode.
const QString kTool = QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_appender");

// Every record whole: the notes repeat the name and the details are one letter,
// the name's first, throughout.
void checkWhole(const TScheda &r)
{
    const QString name = r.text(F::Concorrente);
    QVERIFY(!name.isEmpty());
    QCOMPARE(r.text(F::Note), name);
    QCOMPARE(r.text(F::Gare), QString(5000, name.at(0)));
}

} // namespace

void TestSessionFile::twoProcessesAppend()
{
    const QString path = m_dir.filePath(QStringLiteral("condiviso.vai"));
    QProcess a, b;
    // Both processes start before either is awaited, so their appends run at the same time.
    a.start(kTool, {path, QStringLiteral("A"), QStringLiteral("1000")});
    b.start(kTool, {path, QStringLiteral("B"), QStringLiteral("1000")});
    // Up to three minutes each for 1000 appends.
    QVERIFY(ended(a, 180000));
    QVERIFY(ended(b, 180000));
    QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
    QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
    // No record was lost or written over: the file holds exactly 2000 records.
    QCOMPARE(QFileInfo(path).size(), 2000 * TScheda::kSize);
    int countA = 0, countB = 0;
    SessionFile::forEach(path, [&](qint64, const TScheda &r) {
        checkWhole(r);
        countA += r.text(F::Concorrente).startsWith(u'A');
        countB += r.text(F::Concorrente).startsWith(u'B');
    });
    QCOMPARE(countA, 1000);
    QCOMPARE(countB, 1000);
}

void TestSessionFile::overwriteRacingAppend()
{
    const QString path = m_dir.filePath(QStringLiteral("corsa.vai"));
    {
        SessionFile file(path);
        TScheda first = TScheda::blank();
        first.setText(F::Concorrente, QStringLiteral("O"));
        first.setText(F::Note, QStringLiteral("O"));
        first.setText(F::Gare, QString(5000, u'O'));
        file.append(first);
        file.close();
    }
    QProcess writer, appender;
    // In overwrite mode the tool rewrites record 0 while the other process appends.
    writer.start(kTool, {path, QStringLiteral("W"), QStringLiteral("500"), QStringLiteral("overwrite")});
    appender.start(kTool, {path, QStringLiteral("P"), QStringLiteral("500")});
    QVERIFY(ended(writer, 180000));
    QVERIFY(ended(appender, 180000));
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    QVERIFY2(appender.exitCode() == 0, appender.readAllStandardError().constData());
    // Record 0 plus 500 appends; overwriting did not grow the file.
    QCOMPARE(QFileInfo(path).size(), 501 * TScheda::kSize);
    SessionFile::forEach(path, [&](qint64 index, const TScheda &r) {
        checkWhole(r);
        // The writer's last rewrite of record 0 is named W499, its 500th.
        if (index == 0)
            QCOMPARE(r.text(F::Concorrente), QStringLiteral("W499"));
    });
}

void TestSessionFile::killedWriterLosesAtMostTheLastRecord()
{
    const QString path = m_dir.filePath(QStringLiteral("interrotto.vai"));
    QProcess p;
    // A count of 0 with "forever" keeps the tool appending until it is killed.
    p.start(kTool, {path, QStringLiteral("K"), QStringLiteral("0"), QStringLiteral("forever")});
    // Waits until the tool has written to its output, then lets it run a little longer so several
    // records exist.
    QVERIFY(p.waitForReadyRead(30000));
    QTest::qWait(300);
    p.kill(); // SIGKILL, in the middle of whatever it was doing
    QVERIFY(ended(p, 30000));
    const qint64 size = QFileInfo(path).size();
    // Whole records only; a record cut off by the kill is not counted.
    const qint64 whole = size / TScheda::kSize;
    QVERIFY(whole >= 1);
    qint64 expected = 0;
    SessionFile::forEach(path, [&](qint64 index, const TScheda &r) {
        // Only the very last record may be the one being written.
        if (index + 1 < whole) {
            // Every record but the last must be whole and numbered in order: K0, K1, and so on.
            checkWhole(r);
            QCOMPARE(r.text(F::Concorrente), QStringLiteral("K%1").arg(expected));
        }
        ++expected;
    });
    // forEach visited exactly the whole records, none skipped and none beyond the file's size.
    QCOMPARE(expected, whole);
}

QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_sessionfile.moc"
