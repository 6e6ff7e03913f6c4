// Reads, as the candidate import does, a CSV whose one cell is enormous, and
// prints what the reading found and the process's peak memory:
//   tool_archive_bigcsv <bytes> utf8|cp1252|rows
// utf8 and cp1252: a cell of that many bytes; rows: that many bytes of short
// rows, each without a name. The bytes are made as they are asked for, so no
// disk holds the file. In the Windows-1252 file the character that is not UTF-8
// comes after the cell, so the cell is read twice. Prints the peak, the dialect,
// the counts, the last problem line and the names read.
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
    // count bytes of fill repeated between head and tail; the pattern is held
    // 64 KiB long, so the bytes are copied in large pieces.
    GeneratedCsv(QByteArray head, qint64 count, QByteArray fill, QByteArray tail)
        : m_head(std::move(head)), m_count(count),
          m_fill(fill.repeated(std::max<qsizetype>(1, 65536 / fill.size()))), m_tail(std::move(tail))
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
                const qint64 in = (at - m_head.size()) % m_fill.size();
                n = std::min({max - done, m_head.size() + m_count - at, m_fill.size() - in});
                std::memcpy(data + done, m_fill.constData() + in, size_t(n));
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
    QByteArray m_fill;
    QByteArray m_tail;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const qint64 count = QByteArray(argv[1]).toLongLong();
    const QByteArray kind = argv[2];
    GeneratedCsv csv =
        kind == "utf8" ? GeneratedCsv("Candidato;Note;Idoneo\r\nRossi Mario;\"", count, "n",
                                      "\";S\xC3\xAC\r\nBianchi Anna;ok;No\r\n")
        : kind == "cp1252"
            ? GeneratedCsv("Candidato;Note\r\nRossi Mario;", count, "x", "\r\nNicol\xF2 Bruni;ok\r\n")
            : GeneratedCsv("Candidato;Note\r\n", count, ";x\r\n", "Rossi Mario;ok\r\n");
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
    std::printf("%s\n", qPrintable(r.countsText()));
    const QStringList problems = csvimport::problemLines(r);
    std::printf("%s\n", problems.isEmpty() ? "" : problems.last().toUtf8().constData());
    for (qsizetype i = 0; i < r.records.size(); ++i)
        std::printf("%s\n", r.records.at(i).text(TScheda::Field::Concorrente).toUtf8().constData());
    return 0;
}
