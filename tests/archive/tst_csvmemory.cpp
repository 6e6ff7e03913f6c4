// A CSV with one enormous cell (a wrong file picked, a dump from another
// system) is read in bounded memory: the cell is reported, not held.
#include "support/core/files.h"
#include "support/core/processes.h"

#include <QProcess>
#include <QTest>

namespace
{
constexpr qint64 kCell = qint64(1) << 30;
// Beyond what the rows to store need (two short records here).
constexpr long kPeakMb = 150;
} // namespace

class TestCsvMemory : public QObject
{
    Q_OBJECT
private slots:
    void enormousCell_data();
    void enormousCell();
};

void TestCsvMemory::enormousCell_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("UTF-8, quoted")
        << QStringLiteral("utf8")
        << QStringList{QStringLiteral("Codifica UTF-8, separatore \";\""),
                       QStringLiteral("Riga 2: Note troppo lungo (%1 caratteri, al massimo 500)").arg(kCell),
                       QStringLiteral("Bianchi Anna")};
    QTest::newRow("Windows-1252, read twice")
        << QStringLiteral("cp1252")
        << QStringList{QStringLiteral("Codifica Windows-1252, separatore \";\""),
                       QStringLiteral("Riga 2: Note troppo lungo (%1 caratteri, al massimo 500)").arg(kCell),
                       QStringLiteral("Nicol\u00f2 Bruni")};
}

void TestCsvMemory::enormousCell()
{
    QFETCH(QString, encoding);
    QFETCH(QStringList, lines);
    QProcess p;
    // Under AddressSanitizer freed blocks are held a while; keep that small so
    // the peak is still the reader's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=16"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_bigcsv"), {QString::number(kCell), encoding});
    QVERIFY(ended(p, 280000));
    QCOMPARE(p.exitCode(), 0);
    QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!out.isEmpty() && out.first().startsWith(QLatin1String("peak ")));
    const long peak = out.takeFirst().mid(5).toLong();
    qInfo("peak memory reading a %lld-byte cell: %ld MB", kCell, peak);
    QVERIFY2(peak <= kPeakMb, qPrintable(QStringLiteral("%1 MB").arg(peak)));
    QCOMPARE(out, lines);
}

QTEST_GUILESS_MAIN(TestCsvMemory)
#include "tst_csvmemory.moc"
