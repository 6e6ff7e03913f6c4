// Another copy of the program on a session file:
//   tool_archive_importer <path> import <rows>   imports rows records, saying "started"
//                                                once the first block is written
//   tool_archive_importer <path> open            opens the session and prints its
//                                                count and whether it was rolled back
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    try {
        if (args[2] == QLatin1String("open")) {
            SessionFile file(args[1]);
            std::printf("%lld %d\n", file.count(), file.rolledBack() ? 1 : 0);
            file.close();
            return 0;
        }
        QList<TScheda> rows;
        for (qint64 i = 0; i < args.value(3).toLongLong(); ++i) {
            TScheda r = TScheda::blank();
            r.setText(TScheda::Field::Concorrente, QStringLiteral("Importato %1").arg(i));
            rows.append(r);
        }
        bool told = false;
        // A slow disk: each block takes a while, so a kill lands part way.
        sessionwriter::appendAll(args[1], rows, QDateTime::currentDateTime(), [&told](qint64, qint64) {
            if (!told) {
                std::puts("started");
                std::fflush(stdout);
                told = true;
            }
            QThread::msleep(20);
            return true;
        });
    } catch (const SessionError &) {
        return 1;
    }
    return 0;
}
