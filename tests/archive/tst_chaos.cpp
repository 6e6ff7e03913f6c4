// Three copies of the program's writer on one folder, killed at random and
// started again, as a shared folder on a bad day sees them. After every kill
// and at the end the folder is read with the program's own code and must hold
// every store a writer confirmed.
//   SINTAREL_CHAOS_SECONDS   how long (60 unless set)
//   SINTAREL_CHAOS_SEED      the seed of the random choices, to repeat a run
#include "chaos_records.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/sessionfile.h"
#include "support/core/processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

constexpr int kWriters = 3;

struct Writer {
    std::unique_ptr<QProcess> process;
    QByteArray unread; // output short of a line end
    QStringList begun; // the store in progress: the words of its "begin" line
    int incarnation = 0;
};

} // namespace

class TestChaos : public QObject
{
    Q_OBJECT
private slots:
    void killedWritersLoseNothing();

private:
    void start(int w);
    bool kill(Writer &w);
    void drain(Writer &w);
    void take(Writer &w, const QString &line);
    void inDoubt(Writer &w);
    bool check(QString *fault);

    QTemporaryDir m_dir;
    QString m_session;
    quint64 m_seed = 0;
    std::mt19937_64 m_rng;
    Writer m_writers[kWriters];

    // What the folder must show. Each name carries the epoch (count of restores
    // begun) its store saw: a restore re-bases everything of earlier epochs.
    QHash<QString, qint64> m_mustHave;
    QHash<QString, qint64> m_replaced; // names an overwrite (done or in doubt) may have replaced
    QList<QStringList> m_imports;      // each import's names: all of them there, or none
    qint64 m_floor = 0;                // stores of earlier epochs may have been undone by a restore
    QList<QStringList> m_sinceCheck;   // confirmations not yet applied, applied in epoch order
    QSet<QString> m_copiesChecked;

    qint64 m_operations = 0, m_confirmed = 0, m_kills = 0, m_checks = 0, m_savesChecked = 0, m_failures = 0,
           m_restores = 0;
};

void TestChaos::start(int w)
{
    Writer &writer = m_writers[w];
    writer.process = std::make_unique<QProcess>();
    writer.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.process->start(
        QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_chaos"),
        {m_dir.path(), QStringLiteral("w%1-%2").arg(w).arg(writer.incarnation++), QString::number(m_rng())});
    writer.unread.clear();
    writer.begun.clear();
}

// SIGKILL, and what it had confirmed before it died taken in.
bool TestChaos::kill(Writer &w)
{
    ::kill(pid_t(w.process->processId()), SIGKILL);
    if (!ended(*w.process, 30000))
        return false;
    ++m_kills;
    drain(w);
    inDoubt(w);
    return true;
}

void TestChaos::drain(Writer &w)
{
    while (w.process->waitForReadyRead(0)) {
    }
    w.unread += w.process->readAllStandardOutput();
    qsizetype end;
    while ((end = w.unread.indexOf('\n')) >= 0) {
        take(w, QString::fromUtf8(w.unread.left(end)));
        w.unread.remove(0, end + 1);
    }
}

void TestChaos::take(Writer &w, const QString &line)
{
    const QStringList words = line.split(u' ');
    if (words.first() == QLatin1String("begin")) {
        w.begun = words;
        ++m_operations;
        if (words.value(2) == QLatin1String("import")) {
            QStringList names;
            for (qint64 i = 0; i < words.value(4).toLongLong(); ++i)
                names.append(QStringLiteral("%1.i%2").arg(words.value(3)).arg(i));
            m_imports.append(names);
        }
    } else if (words.first() == QLatin1String("ok")) {
        if (words.value(2) != QLatin1String("export"))
            m_sinceCheck.append(words);
        else
            ++m_operations;
        ++m_confirmed;
        w.begun.clear();
    } else if (words.first() == QLatin1String("fail")) {
        ++m_failures;
        inDoubt(w);
    }
}

// The store in progress when its writer was killed (or failed) may or may not
// have happened.
void TestChaos::inDoubt(Writer &w)
{
    const QStringList &b = w.begun;
    if (b.size() > 2) {
        const qint64 epoch = b[1].toLongLong();
        if (b[2] == QLatin1String("overwrite"))
            m_replaced.insert(b[4], epoch);
        else if (b[2] == QLatin1String("restore"))
            m_floor = std::max(m_floor, epoch);
    }
    w.begun.clear();
}

bool TestChaos::check(QString *fault)
{
    // Every store is over and confirmed or in doubt: the writers wait for this lock.
    const int order =
        ::open(QFile::encodeName(m_dir.filePath(chaos::orderLock())).constData(), O_RDWR | O_CREAT, 0644);
    ::flock(order, LOCK_EX);
    const auto done = qScopeGuard([order] { ::close(order); });
    for (Writer &w : m_writers)
        drain(w);
    ++m_checks;

    // The confirmations in the order of the restores between them; within one
    // epoch a restore comes first, as it did.
    std::stable_sort(m_sinceCheck.begin(), m_sinceCheck.end(),
                     [](const QStringList &a, const QStringList &b) {
                         const qint64 ea = a[1].toLongLong(), eb = b[1].toLongLong();
                         if (ea != eb)
                             return ea < eb;
                         return a[2] == QLatin1String("restore") && b[2] != QLatin1String("restore");
                     });
    for (const QStringList &ok : std::as_const(m_sinceCheck)) {
        const qint64 epoch = ok[1].toLongLong();
        if (ok[2] == QLatin1String("restore")) {
            ++m_restores;
            m_floor = std::max(m_floor, epoch);
            QFile names(m_dir.filePath(chaos::restoredNames(epoch)));
            if (!names.open(QIODevice::ReadOnly)) {
                *fault = QStringLiteral("the names of restore %1 are missing").arg(epoch);
                return false;
            }
            for (const QByteArray &n : names.readAll().split('\n'))
                if (!n.isEmpty())
                    m_mustHave.insert(QString::fromUtf8(n),
                                      std::max(epoch, m_mustHave.value(QString::fromUtf8(n))));
        } else if (ok[2] == QLatin1String("overwrite")) {
            m_replaced.insert(ok[4], epoch);
            if (epoch >= m_floor)
                m_mustHave.insert(ok[5], epoch);
        } else if (epoch < m_floor) {
            continue; // before a restore that may have undone it
        } else if (ok[2] == QLatin1String("append")) {
            m_mustHave.insert(ok[3], epoch);
        } else if (ok[2] == QLatin1String("import")) {
            for (qint64 i = 0; i < ok[4].toLongLong(); ++i)
                m_mustHave.insert(QStringLiteral("%1.i%2").arg(ok[3]).arg(i), epoch);
        }
    }
    m_sinceCheck.clear();
    for (auto it = m_mustHave.begin(); it != m_mustHave.end();)
        it = it.value() < m_floor ? m_mustHave.erase(it) : std::next(it);

    // The session as the program reads it: the opening undoes an unfinished change.
    QHash<QString, qint64> present;
    try {
        SessionFile file(m_session);
        file.readAll([&](qint64 i, const TScheda &r) {
            if (!chaos::isMade(r) && fault->isEmpty())
                *fault = QStringLiteral("record %1 (%2) is not whole")
                             .arg(i + 1)
                             .arg(r.text(TScheda::Field::Concorrente));
            if (present.contains(r.text(TScheda::Field::Concorrente)) && fault->isEmpty())
                *fault = QStringLiteral("%1 is there twice").arg(r.text(TScheda::Field::Concorrente));
            present.insert(r.text(TScheda::Field::Concorrente), i + 1);
        });
        file.close();
    } catch (const SessionError &e) {
        *fault = QStringLiteral("the session cannot be read: %1").arg(e.text());
    }
    if (!fault->isEmpty())
        return false;
    if (QFile::exists(SessionFile::journalPath(m_session))) {
        *fault = QStringLiteral("a journal is left after the session was opened");
        return false;
    }
    for (auto it = m_mustHave.cbegin(); it != m_mustHave.cend(); ++it) {
        if (present.contains(it.key())) {
            ++m_savesChecked;
            continue;
        }
        if (m_replaced.value(it.key(), -1) >= it.value())
            continue; // an overwrite after it, done or in doubt
        *fault = QStringLiteral("lost: %1, confirmed in epoch %2").arg(it.key()).arg(it.value());
        return false;
    }
    for (const QStringList &names : std::as_const(m_imports)) {
        int there = 0, missing = 0;
        for (const QString &n : names) {
            if (present.contains(n))
                ++there;
            else if (!m_replaced.contains(n))
                ++missing;
        }
        if (there > 0 && missing > 0) {
            *fault = QStringLiteral("import %1 is half there (%2 of %3)")
                         .arg(names.first())
                         .arg(there)
                         .arg(names.size());
            return false;
        }
    }

    // Change-log lines whole: time, number, field, old and new value. Only a
    // last line a kill cut short may lack its end (the next write cuts it off).
    QFile log(changelog::logPath(m_session));
    if (log.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = log.readAll().split('\n');
        for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
            const QList<QByteArray> f = lines[k].split('\t');
            bool number = false;
            f.value(1).toLongLong(&number);
            if (f.size() != 5 || !number ||
                !QDateTime::fromString(QString::fromUtf8(f[0]), Qt::ISODate).isValid()) {
                *fault = QStringLiteral("change-log line %1 is not whole: %2")
                             .arg(k + 1)
                             .arg(QString::fromUtf8(lines[k]));
                return false;
            }
        }
    }

    // Exports are replaced whole: a CSV from its BOM to its last line end, a
    // workbook up to the zip's closing record.
    for (const QFileInfo &e : QDir(m_dir.path()).entryInfoList({QStringLiteral("export-*")}, QDir::Files)) {
        QFile f(e.filePath());
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const bool whole = e.suffix() == QLatin1String("csv")
                               ? bytes.startsWith("\xEF\xBB\xBF") && bytes.endsWith("\r\n")
                               : bytes.right(22).startsWith("PK\x05\x06");
        if (!whole) {
            *fault = QStringLiteral("the export %1 is not whole").arg(e.fileName());
            return false;
        }
    }

    // Every copy in Backup is readable and holds whole records (copies never
    // change once made, so each is read once).
    const QString folder = backup::folderFor(m_session);
    for (const backup::Copy &c : backup::listCopies(folder, chaos::sessionName())) {
        if (m_copiesChecked.contains(c.name))
            continue;
        const QString path = QDir(folder).filePath(c.name);
        if (QFileInfo(path).size() % TScheda::kSize != 0) {
            *fault = QStringLiteral("the copy %1 holds a part record").arg(c.name);
            return false;
        }
        try {
            SessionFile::forEach(path, [&](qint64 i, const TScheda &r) {
                if (!chaos::isMade(r) && fault->isEmpty())
                    *fault = QStringLiteral("record %1 of the copy %2 is not whole").arg(i + 1).arg(c.name);
            });
        } catch (const SessionError &e) {
            *fault = QStringLiteral("the copy %1 cannot be read: %2").arg(c.name, e.text());
        }
        if (!fault->isEmpty())
            return false;
        m_copiesChecked.insert(c.name);
    }
    return true;
}

void TestChaos::killedWritersLoseNothing()
{
    const int seconds = qEnvironmentVariableIsSet("SINTAREL_CHAOS_SECONDS")
                            ? qEnvironmentVariableIntValue("SINTAREL_CHAOS_SECONDS")
                            : 60;
    m_seed = qEnvironmentVariableIsSet("SINTAREL_CHAOS_SEED")
                 ? qEnvironmentVariable("SINTAREL_CHAOS_SEED").toULongLong()
                 : QRandomGenerator::system()->generate64();
    m_rng.seed(m_seed);
    qInfo("chaos: seed %llu (SINTAREL_CHAOS_SEED=%llu repeats its choices), %d s", m_seed, m_seed, seconds);
    SessionFile::setLockTimeoutMs(120000);
    m_session = m_dir.filePath(chaos::sessionName() + QStringLiteral(".vai"));
    // A few records to overwrite from the start.
    QByteArray seed;
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("seed.%1").arg(i);
        seed.append(chaos::make(name).bytes(), TScheda::kSize);
        m_mustHave.insert(name, 0);
    }
    QFile f(m_session);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(seed) == seed.size());
    f.close();

    for (int w = 0; w < kWriters; ++w)
        start(w);
    const QString repeat =
        QStringLiteral(" (seed %1: SINTAREL_CHAOS_SEED=%1 repeats the run's choices)").arg(m_seed);
    QElapsedTimer clock;
    clock.start();
    QString fault;
    while (clock.elapsed() < seconds * 1000) {
        // A kill at a random moment: 20 ms to 1 s from the last.
        QElapsedTimer wait;
        wait.start();
        const qint64 pause = 20 + qint64(m_rng() % 980);
        while (wait.elapsed() < pause) {
            for (Writer &w : m_writers)
                drain(w);
            QThread::msleep(5);
        }
        Writer &w = m_writers[m_rng() % kWriters];
        QVERIFY2(w.process->state() == QProcess::Running,
                 qPrintable(QStringLiteral("a writer ended by itself") + repeat));
        QVERIFY(kill(w));
        QVERIFY2(check(&fault), qPrintable(fault + repeat));
        start(int(&w - m_writers));
    }
    for (Writer &w : m_writers)
        QVERIFY(kill(w));
    QVERIFY2(check(&fault), qPrintable(fault + repeat));
    qInfo("chaos: %lld operations (%lld confirmed, %lld restores confirmed, %lld failed), %lld kills, %lld "
          "checks, %lld confirmed saves checked, lost: 0",
          m_operations, m_confirmed, m_restores, m_failures, m_kills, m_checks, m_savesChecked);
    QVERIFY(m_confirmed > 0);
}

QTEST_GUILESS_MAIN(TestChaos)
#include "tst_chaos.moc"
