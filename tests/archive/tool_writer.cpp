// A second copy of the program storing through the program's one writer:
//   tool_archive_writer <path> append <prefix> <count>   append count records, one save each
//   tool_archive_writer <path> edit <number> <name>      read record number, print "read", wait
//       for a line on standard input, then save the record under the new name over the
//       one read; prints "stored" or "conflict <name stored meanwhile>"
//   tool_archive_writer <path> marks <number> <letter>   the same with the record's slot of
//       marks (8-byte header, 16-byte slots): stores 16 times the letter; prints "stored" or
//       "conflict <slot stored meanwhile>"
// Appended records check themselves: the name repeated in the notes and a full
// exam-details field of the name's first letter.
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const QString path = args[1];
    // Two of these save back to back, far harder than any examiner: on a loaded
    // machine one may miss the other's free moments for longer than a person
    // would wait. The tests are about whole records, not patience.
    SessionFile::setLockTimeoutMs(120000);
    try {
        if (args[2] == QLatin1String("append")) {
            const qint64 n = args[4].toLongLong();
            for (qint64 i = 0; i < n; ++i) {
                TScheda r = TScheda::blank();
                const QString name = args[3] + QString::number(i);
                r.setText(TScheda::Field::Concorrente, name);
                r.setText(TScheda::Field::Note, name);
                r.setText(TScheda::Field::Gare, QString(5000, args[3].at(0)));
                r.setEligible(i % 2);
                sessionwriter::append(path, r, QDateTime::currentDateTime());
            }
            return 0;
        }
        if (args[2] == QLatin1String("edit")) {
            const qint64 number = args[3].toLongLong();
            TScheda read;
            {
                SessionFile file(path);
                read = file.read(number - 1);
                file.close();
            }
            std::puts("read");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            TScheda edited = read;
            edited.setText(TScheda::Field::Concorrente, args[4]);
            const sessionwriter::Stored s =
                sessionwriter::overwrite(path, number, edited, QDateTime::currentDateTime(), &read);
            if (s.conflict)
                std::printf("conflict %s\n", qPrintable(s.theirs.text(TScheda::Field::Concorrente)));
            else
                std::puts("stored");
            std::fflush(stdout);
            return 0;
        }
        if (args[2] == QLatin1String("marks")) {
            const qint64 number = args[3].toLongLong();
            const SlotLayout layout{8, 16};
            TScheda read;
            QByteArray slot;
            {
                SessionFile file(path);
                read = file.read(number - 1);
                slot = file.readSlot(layout, number);
                file.close();
            }
            std::puts("read");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            const sessionwriter::Stored s = sessionwriter::overwriteWithSlot(
                path, number, read, layout, QByteArray(16, args[4].at(0).toLatin1()), "MARKS",
                QDateTime::currentDateTime(), &read, &slot);
            if (s.conflict)
                std::printf("conflict %s\n", s.theirsSlot.constData());
            else
                std::puts("stored");
            std::fflush(stdout);
            return 0;
        }
    } catch (const SessionError &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 2;
}
