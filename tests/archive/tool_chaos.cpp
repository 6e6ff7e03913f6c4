// One of the chaos test's writers: stores into one session through the
// program's writer, at random, until it is killed:
//   tool_archive_chaos <folder> <writer> <seed>
// Each store prints "begin <epoch> <what>" before it starts and "ok <epoch> ..."
// once the writer has returned (so a confirmed store is one the writer reported
// done); a failure prints "fail <epoch>". What it prints:
//   append <name> | import <prefix> <count> | overwrite <number> <old name> <new name>
//   | conflict | restore <copy> | export
// The epoch is the count of restores begun, read under the order lock (see
// chaos_records.h).
#include "chaos_records.h"

#include "archive/backup.h"
#include "archive/recordlist.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "export/csvexport.h"
#include "export/exportgrid.h"
#include "export/xlsxexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

QString g_folder;

QString at(const QString &name)
{
    return QDir(g_folder).filePath(name);
}

void say(const QString &line)
{
    // One write of a short line: whole in the pipe, or not there at all.
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The order lock, held for one store.
class Order
{
public:
    explicit Order(bool exclusive)
    {
        m_fd = ::open(QFile::encodeName(at(chaos::orderLock())).constData(), O_RDWR | O_CREAT, 0644);
        ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
    }
    ~Order() { ::close(m_fd); }
    Order(const Order &) = delete;
    Order &operator=(const Order &) = delete;

private:
    int m_fd = -1;
};

qint64 epoch()
{
    QFile f(at(chaos::epochFile()));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

void writeFileNow(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        qFatal("chaos writer: cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    g_folder = args[1];
    const QString writer = args[2];
    std::mt19937_64 rng(args[3].toULongLong());
    const QString session = at(chaos::sessionName() + QStringLiteral(".vai"));
    // Three writers and a checker: a store may wait for the others a while.
    SessionFile::setLockTimeoutMs(120000);
    const auto pick = [&](qint64 n) { return qint64(rng() % quint64(n)); };

    for (qint64 seq = 0;; ++seq) {
        const QString name = QStringLiteral("%1.%2").arg(writer).arg(seq);
        const qint64 roll = pick(100);
        try {
            if (roll < 40) {
                Order order(false);
                const qint64 e = epoch();
                say(QStringLiteral("begin %1 append %2").arg(e).arg(name));
                sessionwriter::append(session, chaos::make(name), QDateTime::currentDateTime());
                say(QStringLiteral("ok %1 append %2").arg(e).arg(name));
            } else if (roll < 70) {
                Order order(false);
                const qint64 e = epoch();
                TScheda read;
                qint64 number = 0;
                {
                    SessionFile file(session);
                    if (file.count() > 0) {
                        number = pick(file.count()) + 1;
                        read = file.read(number - 1);
                    }
                    file.close();
                }
                if (number == 0)
                    continue;
                const QString old = read.text(TScheda::Field::Concorrente);
                say(QStringLiteral("begin %1 overwrite %2 %3 %4").arg(e).arg(number).arg(old, name));
                const sessionwriter::Stored s = sessionwriter::overwrite(session, number, chaos::make(name),
                                                                         QDateTime::currentDateTime(), &read);
                if (s.conflict)
                    say(QStringLiteral("ok %1 conflict").arg(e));
                else
                    say(QStringLiteral("ok %1 overwrite %2 %3 %4").arg(e).arg(number).arg(old, name));
            } else if (roll < 78) {
                Order order(false);
                const qint64 e = epoch();
                const qint64 count = 2 + pick(9);
                QList<TScheda> rows;
                for (qint64 i = 0; i < count; ++i)
                    rows.append(chaos::make(QStringLiteral("%1.i%2").arg(name).arg(i)));
                say(QStringLiteral("begin %1 import %2 %3").arg(e).arg(name).arg(count));
                sessionwriter::appendAll(session, RecordList(rows), QDateTime::currentDateTime());
                say(QStringLiteral("ok %1 import %2 %3").arg(e).arg(name).arg(count));
            } else if (roll < 82) {
                Order order(true);
                const QList<backup::Copy> copies =
                    backup::listCopies(backup::folderFor(session), chaos::sessionName());
                if (copies.isEmpty())
                    continue;
                const QString copy =
                    QDir(backup::folderFor(session)).filePath(copies.at(int(pick(copies.size()))).name);
                // The names the copy brings back, for the checker, before anything changes.
                QByteArray names;
                SessionFile::forEach(copy, [&](qint64, const TScheda &r) {
                    names += r.text(TScheda::Field::Concorrente).toUtf8() + '\n';
                });
                const qint64 e = epoch() + 1;
                writeFileNow(at(chaos::restoredNames(e)), names);
                writeFileNow(at(chaos::epochFile()), QByteArray::number(e));
                say(QStringLiteral("begin %1 restore %2").arg(e).arg(QFileInfo(copy).fileName()));
                sessionwriter::restore(session, copy, QDateTime::currentDateTime());
                say(QStringLiteral("ok %1 restore").arg(e));
            } else {
                ExportGridModel grid;
                grid.fill(session);
                if (seq % 2)
                    xlsxexport::writeFile(at(QStringLiteral("export-%1.xlsx").arg(writer)),
                                          chaos::sessionName(), grid);
                else
                    csvexport::writeFile(at(QStringLiteral("export-%1.csv").arg(writer)), grid);
                say(QStringLiteral("ok 0 export"));
            }
        } catch (const SintarelError &e) {
            say(QStringLiteral("fail 0 %1").arg(e.text().simplified()));
        }
    }
}
