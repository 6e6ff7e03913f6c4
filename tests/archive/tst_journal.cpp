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
#include "support/core/processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;

namespace
{

const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);

TScheda candidate(int i)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, QStringLiteral("Candidato %1").arg(i));
    r.setText(F::Gare, QString(4000, QChar(u'a' + i % 26)));
    return r;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A session of three records (and its log) plus bytes of an append cut short.
QString makeSession(const QTemporaryDir &dir, const QByteArray &tail = QByteArray())
{
    const QString path = dir.filePath(QStringLiteral("Esame.vai"));
    QList<TScheda> records{candidate(0), candidate(1), candidate(2)};
    SessionFile file(path);
    file.appendAll(records);
    file.close();
    changelog::logNewRecords(path, kWhen.addDays(-1), 1, records);
    if (!tail.isEmpty()) {
        QFile f(path);
        f.open(QIODevice::Append);
        f.write(tail);
    }
    return path;
}

QString lastLogLine(const QString &sessionPath)
{
    const QList<QByteArray> lines = readFile(changelog::logPath(sessionPath)).split('\n');
    return lines.size() >= 2 ? QString::fromUtf8(lines[lines.size() - 2]) : QString();
}

QString rollbackLine(qint64 number)
{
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
};

void TestJournal::unfinishedOverwriteIsUndone()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    TScheda changed = candidate(1);
    changed.setText(F::Punteggio, QStringLiteral("99"));
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::overwrite(path, 2, changed, kWhen));
    }
    // The new record reached the file and its line the log, but the journal stayed.
    QVERIFY(QFileInfo::exists(SessionFile::journalPath(path)));
    QCOMPARE(readFile(path).mid(TScheda::kSize, TScheda::kSize), QByteArray(changed.bytes(), TScheda::kSize));
    QVERIFY(lastLogLine(path).endsWith(QStringLiteral("\t99")));

    SessionFile file(path);
    QVERIFY(file.rolledBack());
    file.close();
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    QVERIFY(lastLogLine(path).endsWith(rollbackLine(2)));
    // Told once: the next opening undoes nothing.
    SessionFile again(path);
    QVERIFY(!again.rolledBack());
    again.close();
}

void TestJournal::everyOpeningSaysItUndid_data()
{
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
    const QString copy = dir.filePath(QStringLiteral("Copia.vai"));
    QVERIFY(QFile::copy(path, copy));
    {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::overwrite(path, 2, candidate(9), kWhen));
    }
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
    QVERIFY(undid());
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    QVERIFY(!undid()); // told once
}

void TestJournal::importIsAllOrNone_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("left unfinished, undone at the next opening") << false;
    QTest::newRow("Annulla part way, undone at once") << true;
}

void TestJournal::importIsAllOrNone()
{
    QFETCH(bool, cancel);
    QTemporaryDir dir;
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
                                     [&] { QCOMPARE(total, count); }();
                                     doneWhenCancelled = done;
                                     return ++calls < 2;
                                 }));
        QCOMPARE(calls, 2);
        QVERIFY(doneWhenCancelled < count);
        QCOMPARE(readFile(changelog::logPath(path)), logBefore);
    } else {
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, rows, kWhen));
        QCOMPARE(readFile(path).size(), 3 * TScheda::kSize + count * TScheda::kSize);
    }
    SessionFile file(path);
    QCOMPARE(file.count(), 3);
    QCOMPARE(file.rolledBack(), !cancel);
    file.close();
    // Exactly as before, the partial bytes after the records included.
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    if (!cancel)
        QVERIFY(lastLogLine(path).endsWith(rollbackLine(4)));
}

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
        faulty.refuseSync = true;
        QVERIFY_THROWS_EXCEPTION(SessionError, file.close());
        faulty.refuseSync = false;
    }
    // The failure was reported, so the records are not there.
    SessionFile file(path);
    QCOMPARE(file.count(), 3);
    file.close();
    QCOMPARE(readFile(path), before);
}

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
    other.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_importer"), {path, QStringLiteral("open")});
    QVERIFY(ended(other, 30000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("3 1"));
    QVERIFY(!QFileInfo::exists(SessionFile::journalPath(path)));
    QVERIFY(lastLogLine(path).endsWith(rollbackLine(4)));
    // The other copy undid it: this one finds nothing to undo.
    SessionFile mine(path);
    QVERIFY(!mine.rolledBack());
    mine.close();
}

void TestJournal::killedImportLeavesTheOldCount()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir);
    const QByteArray before = readFile(path);
    QProcess importer;
    importer.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_importer"),
                   {path, QStringLiteral("import"), QStringLiteral("20000")});
    QVERIFY(importer.waitForStarted());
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
    QVERIFY(lastLogLine(path).contains(changelog::rollbackMark()));
}

void TestJournal::newSessionNeverTakesAnOldJournal_data()
{
    QTest::addColumn<bool>("deletedByHand");
    QTest::newRow("deleted in the program") << false;
    QTest::newRow("deleted by hand") << true;
}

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
    QCOMPARE(QFileInfo::exists(SessionFile::journalPath(path)), deletedByHand);
    catalogue::createSession(path);
    // The old journal would cut the new session to the old one's length and write into it.
    SessionFile file(path);
    QVERIFY(!file.rolledBack());
    file.append(candidate(9));
    file.close();
    QCOMPARE(QFileInfo(path).size(), TScheda::kSize);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
