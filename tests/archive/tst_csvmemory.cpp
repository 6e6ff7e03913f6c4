// A CSV with one enormous cell, or millions of faulty rows (a wrong file picked,
// a dump from another system), is read in bounded memory: reported, not held.
#include "archive/csvimport.h"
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
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QString oneError = QStringLiteral("1 schede da importare, 1 righe con errori, 0 avvisi");
    const QString tooLong =
        QStringLiteral("Riga 2: Note troppo lungo (%1 caratteri, al massimo 500)").arg(kCell);
    QTest::newRow("UTF-8, quoted") << QStringLiteral("utf8") << kCell
                                   << QStringList{QStringLiteral("Codifica UTF-8, separatore \";\""),
                                                  oneError, tooLong, QStringLiteral("Bianchi Anna")};
    QTest::newRow("Windows-1252, read twice")
        << QStringLiteral("cp1252") << kCell
        << QStringList{QStringLiteral("Codifica Windows-1252, separatore \";\""), oneError, tooLong,
                       QStringLiteral("Nicol\u00f2 Bruni")};
    // Each row without a name: the preview lists the first ones, counts them all.
    constexpr qint64 kRows = 2000000;
    QTest::newRow("two million faulty rows")
        << QStringLiteral("rows") << kRows * 4
        << QStringList{QStringLiteral("Codifica UTF-8, separatore \";\""),
                       QStringLiteral("1 schede da importare, %1 righe con errori, 0 avvisi").arg(kRows),
                       QStringLiteral("Altre %1 righe con errori non mostrate.")
                           .arg(kRows - csvimport::kProblemsKept),
                       QStringLiteral("Rossi Mario")};
}

void TestCsvMemory::enormousCell()
{
    QFETCH(QString, kind);
    QFETCH(qint64, bytes);
    QFETCH(QStringList, lines);
    QProcess p;
    // Under AddressSanitizer freed blocks are held a while; keep that small so
    // the peak is still the reader's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=16"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_bigcsv"), {QString::number(bytes), kind});
    QVERIFY(ended(p, 280000));
    QCOMPARE(p.exitCode(), 0);
    QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!out.isEmpty() && out.first().startsWith(QLatin1String("peak ")));
    const long peak = out.takeFirst().mid(5).toLong();
    qInfo("peak memory reading %s: %ld MB", QTest::currentDataTag(), peak);
    QVERIFY2(peak <= kPeakMb, qPrintable(QStringLiteral("%1 MB").arg(peak)));
    QCOMPARE(out, lines);
}

QTEST_GUILESS_MAIN(TestCsvMemory)
#include "tst_csvmemory.moc"
