// The copies of a session in Backup and the session's change log, as core modules.
#include "archive/backup.h"
#include "archive/catalogue.h"
#include "archive/changelog.h"
#include "archive/record.h"
#include "archive/sessionfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;

namespace
{

// Replaces the file's contents, so each test can lay out exactly the bytes it needs.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The date goes into the Email field, which the change log labels "Data esame". The flag is set
// explicitly so the log always has a value for it.
TScheda record(const QString &name, const QString &score)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setText(F::Email, QStringLiteral("12/06/2024"));
    r.setText(F::Punteggio, score);
    r.setEligible(false);
    return r;
}

// A fixed time with a one-hour offset, so timestamps show a non-zero offset in their text.
const QDateTime kNoon(QDate(2026, 12, 9), QTime(12, 0), Qt::OffsetFromUTC, 3600);

} // namespace

class TestSafetyNets : public QObject
{
    Q_OBJECT
private slots:
    void copiesOfTheSessionOnly();
    void keeperCopiesOncePerRun();
    void escaping_data();
    void escaping();
    void lines();
    void importLogsEveryRecordAndDeletingKeepsTheLog();
};

void TestSafetyNets::copiesOfTheSessionOnly()
{
    QTemporaryDir dir;
    // A session name with a space, so backup names must keep the space and still be told apart
    // from other sessions.
    const QString path = dir.filePath(QStringLiteral("Esami giugno.vai"));
    writeFile(path, QByteArray(TScheda::kSize, 'x'));
    // Twenty older copies, and copies that belong to other sessions or are no copies.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Backup")));
    const QString folder = dir.filePath(QStringLiteral("Backup"));
    QStringList older;
    // One copy a day, oldest first; prepending builds the newest-first order copiesOf is expected
    // to return.
    for (int day = 1; day <= 20; ++day) {
        const QString name =
            backup::fileName(QStringLiteral("Esami giugno"), QDateTime(QDate(2026, 11, day), QTime(8, 0)));
        writeFile(folder + u'/' + name, "old");
        older.prepend(name);
    }
    // In order: a copy of another session whose name extends this one, a copy of a shorter session
    // name, a name with an extra extension, and a session name with no timestamp. None may be
    // listed as a copy or removed.
    const QStringList strangers = {"Esami giugno 2 2026-01-01 08.00.00.vai", "Esami 2026-01-01 08.00.00.vai",
                                   "Esami giugno 2026-01-01 08.00.00.vai.txt", "Esami giugno.vai"};
    for (const QString &s : strangers)
        writeFile(folder + u'/' + s, "other");
    QCOMPARE(backup::copiesOf(folder, QStringLiteral("Esami giugno")), older);

    // The 21st copy comes first; one a day within 60 days all stay.
    QCOMPARE(backup::copyNow(path, QDateTime(QDate(2026, 12, 9), QTime(9, 5, 7))), backup::Result::Copied);
    const QString newest = QStringLiteral("Esami giugno 2026-12-09 09.05.07.vai");
    // The copy holds the session's bytes unchanged.
    QCOMPARE(readFile(folder + u'/' + newest), QByteArray(TScheda::kSize, 'x'));
    const QStringList kept = backup::copiesOf(folder, QStringLiteral("Esami giugno"));
    // The new copy comes first and none of the twenty older ones was removed.
    QCOMPARE(kept, QStringList({newest}) + older);
    for (const QString &s : strangers)
        QVERIFY2(QFile::exists(folder + u'/' + s), qPrintable(s));

    // The folder of copies is not a session of the program folder.
    QCOMPARE(catalogue::sessionFiles(dir.path()), QStringList({"Esami giugno.vai"}));
}

void TestSafetyNets::keeperCopiesOncePerRun()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    const QDateTime t1(QDate(2026, 12, 9), QTime(9, 0));
    const QDateTime t2(QDate(2026, 12, 9), QTime(9, 1));
    // A Keeper remembers the sessions it has already dealt with, so one Keeper stands for one run
    // of the program.
    backup::Keeper keeper;
    // Missing, then empty: nothing to keep, and the first write is behind us.
    QCOMPARE(keeper.beforeWrite(path, t1), backup::Result::Nothing);
    // A session that does not exist yet is not copied, and no Backup folder is made for it.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Backup"))));
    writeFile(path, "abc");
    // The keeper dealt with this path at the earlier call, so this write is not copied even though
    // the file now has bytes.
    QCOMPARE(keeper.beforeWrite(path, t2), backup::Result::Nothing);

    // A failed copy is tried again at the next write.
    const QString other = dir.filePath(QStringLiteral("T.vai"));
    writeFile(other, "def");
    // A plain file named Backup keeps the copies' folder from being made, so the copy fails.
    writeFile(dir.filePath(QStringLiteral("Backup")), "a file in the way");
    QCOMPARE(keeper.beforeWrite(other, t1), backup::Result::Failed);
    QFile::remove(dir.filePath(QStringLiteral("Backup")));
    // After a failure the keeper has not marked the session, so the next write copies it.
    QCOMPARE(keeper.beforeWrite(other, t2), backup::Result::Copied);
    // Once copied, the same session is not copied again in this run, even at a later time.
    QCOMPARE(keeper.beforeWrite(other, t2.addSecs(5)), backup::Result::Nothing);
    // Only the one copy exists, named after the time of the write that made it.
    QCOMPARE(backup::copiesOf(dir.filePath(QStringLiteral("Backup")), QStringLiteral("T")),
             QStringList({"T 2026-12-09 09.01.00.vai"}));
    // Another run (another keeper) copies again.
    backup::Keeper nextRun;
    // A fresh Keeper has no memory of the first one, so it copies S, which the first one never
    // copied.
    QCOMPARE(nextRun.beforeWrite(path, t2), backup::Result::Copied);
}

void TestSafetyNets::escaping_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Rossi Mario"
                           << "Rossi Mario";
    QTest::newRow("tab") << "a\tb"
                         << "a\\tb";
    // Each of CR LF, LF and CR becomes one "\n", so a value always takes a single line of the log.
    QTest::newRow("CR LF, LF and CR each one break") << "a\r\nb\nc\rd"
                                                     << "a\\nb\\nc\\nd";
    QTest::newRow("two breaks") << "a\r\n\r\nb"
                                << "a\\n\\nb";
    // A backslash is doubled so a real backslash followed by n cannot be read as an escaped line
    // break.
    QTest::newRow("backslash stays readable") << "C:\\tmp"
                                              << "C:\\\\tmp";
    QTest::newRow("accents") << "Niccolò è"
                             << "Niccolò è";
}

void TestSafetyNets::escaping()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    // escaped must give the written form for every row of the table.
    QCOMPARE(changelog::escaped(value), written);
}

void TestSafetyNets::lines()
{
    // Timestamps have seconds and the time's own offset, no fraction.
    QCOMPARE(changelog::timestamp(kNoon), QStringLiteral("2026-12-09T12:00:00+01:00"));
    QCOMPARE(changelog::logPath(QStringLiteral("/p/Esami giugno.vai")),
             QStringLiteral("/p/Esami giugno.log"));
    // The extension is replaced whatever its case.
    QCOMPARE(changelog::logPath(QStringLiteral("/p/E.VAI")), QStringLiteral("/p/E.log"));

    TScheda before = record(QStringLiteral("Rossi"), QStringLiteral("18,00"));
    TScheda after = before;
    // Bytes after a field's end are no change.
    std::memset(after.Note + 1, 'z', 10);
    // Identical texts and flag give no lines at all.
    QCOMPARE(changelog::changeLines(kNoon, 4, before, after), QStringList());
    after.setText(F::Punteggio, QStringLiteral("21,00"));
    after.setText(F::Telefono, QStringLiteral("Bari"));
    after.setEligible(true);
    // One tab-separated line per changed field: time, record number, the field's label, old value
    // and new value; an empty old value leaves an empty column. The lines follow the fields' order
    // in the record, with the flag last.
    QCOMPARE(changelog::changeLines(kNoon, 4, before, after),
             QStringList({"2026-12-09T12:00:00+01:00\t4\tProvenienza\t\tBari",
                          "2026-12-09T12:00:00+01:00\t4\tPunteggio totale\t18,00\t21,00",
                          "2026-12-09T12:00:00+01:00\t4\tIdoneo\tNo\tSì"}));
}

void TestSafetyNets::importLogsEveryRecordAndDeletingKeepsTheLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Import.vai"));
    // An empty list of lines is a success and creates no log file.
    QVERIFY(changelog::append(path, {}));
    QVERIFY(!QFileInfo::exists(changelog::logPath(path))); // nothing to write, no file
    TScheda second = record(QStringLiteral("Bianchi"), QStringLiteral("20,00"));
    second.setText(F::Gare, QStringLiteral("scritto\r\norale"));
    // The records are numbered from 7 in the order given, so the second becomes 8.
    QVERIFY(changelog::logNewRecords(path, kNoon, 7,
                                     {record(QStringLiteral("Neri"), QStringLiteral("19,00")), second}));
    const QString t = QStringLiteral("2026-12-09T12:00:00+01:00\t");
    // A new record logs only the fields that have text, plus the flag, each with "(nuova scheda)"
    // as its old value; the line break inside the second record's details is escaped.
    const QByteArray expected =
        (t + "7\tCandidato\t(nuova scheda)\tNeri\n" + t + "7\tData esame\t(nuova scheda)\t12/06/2024\n" + t +
         "7\tPunteggio totale\t(nuova scheda)\t19,00\n" + t + "7\tIdoneo\t(nuova scheda)\tNo\n" + t +
         "8\tCandidato\t(nuova scheda)\tBianchi\n" + t + "8\tData esame\t(nuova scheda)\t12/06/2024\n" + t +
         "8\tProve sostenute\t(nuova scheda)\tscritto\\norale\n" + t +
         "8\tPunteggio totale\t(nuova scheda)\t20,00\n" + t + "8\tIdoneo\t(nuova scheda)\tNo\n")
            .toUtf8();
    QCOMPARE(readFile(changelog::logPath(path)), expected);
    // Appended, never rewritten.
    QVERIFY(changelog::logChange(path, kNoon, 8, second,
                                 record(QStringLiteral("Bianchi"), QStringLiteral("20,00"))));
    // Clearing the details adds one line with an empty new value after the lines already in the
    // log.
    QCOMPARE(readFile(changelog::logPath(path)),
             expected + (t + "8\tProve sostenute\tscritto\\norale\t\n").toUtf8());
    // Deleting the session leaves its log.
    writeFile(path, QByteArray(TScheda::kSize, 0));
    // deleteSession removes the session file only.
    QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::Deleted);
    QVERIFY(QFileInfo::exists(changelog::logPath(path)));
    // A log that cannot be written says so.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Chiuso.log")));
    // logNewRecords reports the failure by returning false.
    QVERIFY(!changelog::logNewRecords(dir.filePath(QStringLiteral("Chiuso.vai")), kNoon, 1, {second}));
}

QTEST_GUILESS_MAIN(TestSafetyNets)
#include "tst_safetynets.moc"
