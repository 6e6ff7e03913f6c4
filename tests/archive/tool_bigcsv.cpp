// Reads, as the candidate import does, a CSV whose one cell is enormous, and
// prints what the reading found and the process's peak memory:
//   tool_archive_bigcsv <cell bytes> utf8|cp1252
// The bytes are made as they are asked for, so no disk holds the file. In the
// Windows-1252 file the character that is not UTF-8 comes after the cell, so
// the cell is read twice.
#include "archive/csvimport.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace
{

class GeneratedCsv : public QIODevice
{
public:
    GeneratedCsv(QByteArray head, qint64 count, char fill, QByteArray tail)
        : m_head(std::move(head)), m_count(count), m_fill(fill), m_tail(std::move(tail))
    {
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_head.size() + m_count + m_tail.size(); }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        qint64 at = pos();
        qint64 done = 0;
        while (done < max && at < size()) {
            qint64 n = 0;
            if (at < m_head.size()) {
                n = std::min(max - done, m_head.size() - at);
                std::memcpy(data + done, m_head.constData() + at, size_t(n));
            } else if (at < m_head.size() + m_count) {
                n = std::min(max - done, m_head.size() + m_count - at);
                std::memset(data + done, m_fill, size_t(n));
            } else {
                const qint64 t = at - m_head.size() - m_count;
                n = std::min(max - done, m_tail.size() - t);
                std::memcpy(data + done, m_tail.constData() + t, size_t(n));
            }
            done += n;
            at += n;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_count;
    char m_fill;
    QByteArray m_tail;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const qint64 count = QByteArray(argv[1]).toLongLong();
    const bool utf8 = qstrcmp(argv[2], "utf8") == 0;
    GeneratedCsv csv =
        utf8 ? GeneratedCsv("Candidato;Note;Idoneo\r\nRossi Mario;\"", count, 'n',
                            "\";S\xC3\xAC\r\nBianchi Anna;ok;No\r\n")
             : GeneratedCsv("Candidato;Note\r\nRossi Mario;", count, 'x', "\r\nNicol\xF2 Bruni;ok\r\n");
    csv.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const csvimport::Reading r = csvimport::read(csv, QDate(2026, 12, 9));
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss / 1024);
#else
    std::printf("peak unknown\n"); // the test runs on Linux only
#endif
    std::printf("%s\n", qPrintable(csvimport::dialectText(r)));
    for (const QString &line : csvimport::problemLines(r))
        std::printf("%s\n", line.toUtf8().constData());
    for (qsizetype i = 0; i < r.records.size(); ++i)
        std::printf("%s\n", r.records.at(i).text(TScheda::Field::Concorrente).toUtf8().constData());
    return 0;
}
