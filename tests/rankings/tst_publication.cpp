/*
 * Tests the final publication, which writes a PDF and a CSV data file beside it holding each
 * candidate's position, name, score and outcome. The CSV path is derived from the PDF path.
 * finalpublish::publish is given the target path, a title, the ranking lines, whether to include
 * the eligible and the date to print. Its Result reports whether both files were written and, on
 * failure, which path failed and why. Other cases check the exact CSV bytes and the PDF's text,
 * PDF/A-1b validity through an external Java validator, and what remains on disk after a failure.
 */
#include "competition/publication.h"
#include "rankings/finalpublish.h"
#include "support/core/files.h"
#include "support/core/pdftext.h"
#include "support/core/processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using competition::Outcome;
using competition::RankingLine;

namespace
{
// Apache PDFBox's preflight, as Debian ships it (libpdfbox2-java,
// libactivation-java, libjaxb-api-java: preflight needs the last two but does
// not declare them).
const QStringList kValidatorJars = {"preflight",       "pdfbox2",          "fontbox2", "xmpbox",
                                    "commons-logging", "javax.activation", "jaxb-api"};

// Joins each jar's path under /usr/share/java with ':', the separator of a Java class path on
// Unix.
QString validatorClassPath()
{
    QStringList paths;
    for (const QString &jar : kValidatorJars)
        paths << QStringLiteral("/usr/share/java/%1.jar").arg(jar);
    return paths.join(u':');
}

// Five lines covering each outcome. The third name holds a ';', the CSV separator, and a non-ASCII
// letter; two candidates tie at position 4; the second line carries a reason.
QList<RankingLine> ranking()
{
    return {
        {"1", "DARIO RUSSO", "50,00", "Vincitore", "", Outcome::Winner},
        {"2", "CARLA BIANCHI", "45,00", "Idoneo", "precede per titolo di preferenza: Orfani",
         Outcome::Eligible},
        {"3", "NICOLÒ D'ANGELO; JR", "45,00", "Vincitore (riserva: Volontari delle Forze armate)", "",
         Outcome::ReservedWinner},
        {"4", "ANNA VERDI", "44,50", "Parità da risolvere", "", Outcome::Unresolved},
        {"4", "GINO NERI", "44,50", "Parità da risolvere", "", Outcome::Unresolved},
    };
}
} // namespace

class TestPublication : public QObject
{
    Q_OBJECT
private slots:
    void csvPathBesideThePdf_data();
    void csvPathBesideThePdf();
    void publishedFiles_data();
    void publishedFiles();
    void pdfIsValidPdfA1b();
    void failureLeavesNothing();
};

void TestPublication::csvPathBesideThePdf_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("csv");
    // A ".pdf" extension, in either case, becomes ".csv".
    QTest::newRow("pdf") << "/d/Graduatoria finale Prova.pdf"
                         << "/d/Graduatoria finale Prova.csv";
    QTest::newRow("capital extension") << "/d/G.PDF"
                                       << "/d/G.csv";
    QTest::newRow("dots in the name") << "/d/Concorso 1.2.pdf"
                                      << "/d/Concorso 1.2.csv";
    // Any other extension is kept and ".csv" is appended to it.
    QTest::newRow("another extension kept") << "/d/G.txt"
                                            << "/d/G.txt.csv";
}

void TestPublication::csvPathBesideThePdf()
{
    QFETCH(QString, pdf);
    QFETCH(QString, csv);
    QCOMPARE(finalpublish::csvPathFor(pdf), csv);
}

void TestPublication::publishedFiles_data()
{
    QTest::addColumn<bool>("includeEligible");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Fields are separated by ';' and rows end with CRLF.
    const QByteArray header = "Posizione;Candidato;Punteggio;Esito\r\n";
    const QByteArray winners =
        "1;DARIO RUSSO;50,00;Vincitore\r\n"
        "3;\"NICOL\xC3\x92 D'ANGELO; JR\";45,00;Vincitore (riserva: Volontari delle Forze "
        "armate)\r\n";
    QTest::newRow("with the eligible")
        << true
        << header +
               "1;DARIO RUSSO;50,00;Vincitore\r\n2;CARLA BIANCHI;45,00;Idoneo\r\n"
               "3;\"NICOL\xC3\x92 D'ANGELO; JR\";45,00;Vincitore (riserva: Volontari delle Forze armate)\r\n"
               "4;ANNA VERDI;44,50;Parit\xC3\xA0 da risolvere\r\n4;GINO NERI;44,50;Parit\xC3\xA0 da "
               "risolvere\r\n"
        << QStringList{"CARLA BIANCHI", "Idoneo", "GINO NERI", "Parità da risolvere", "TOTALE CANDIDATI: 5"}
        << QStringList{"Orfani", "precede"};
    // Without the eligible, only the winners and reserved winners remain, so the total is 2.
    QTest::newRow("winners only") << false << header + winners
                                  << QStringList{"DARIO RUSSO", "Vincitore", "TOTALE CANDIDATI: 2"}
                                  << QStringList{"CARLA", "Idoneo", "GINO NERI", "Parità", "Orfani"};
}

// Both files hold position, name, score and outcome only: no reason (it names
// a title held), and the eligible only when asked.
void TestPublication::publishedFiles()
{
    QFETCH(bool, includeEligible);
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Graduatoria finale Prova.pdf"));
    // The date passed here is the one printed on the PDF.
    const finalpublish::Result result = finalpublish::publish(pdf, QStringLiteral("Graduatoria finale Prova"),
                                                              ranking(), includeEligible, QDate(2026, 6, 15));
    QVERIFY(result.written);
    // The CSV is compared byte for byte, line endings and quoting included.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("Graduatoria finale Prova.csv"))), csv);

    // The heading's proportional font draws "fi" as its ligature; pdftotext
    // turns the fixed-width columns' filling into any number of blanks.
    const QString text = pdfText(pdf)
                             .replace(QChar(0xFB01), QStringLiteral("fi"))
                             .replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    QVERIFY(text.contains(QStringLiteral("Graduatoria finale Prova")));
    QVERIFY(text.contains(QStringLiteral("1 DARIO RUSSO Punti: 50,00 Vincitore")));
    QVERIFY(text.contains(QStringLiteral("Vincitore (riserva: Volontari delle Forze armate)")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 15/06/2026")));
    for (const QString &word : present)
        QVERIFY2(text.contains(word), qPrintable(word));
    for (const QString &word : absent)
        QVERIFY2(!text.contains(word), qPrintable(word));
    // Nothing else left in the folder (no temporary file).
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The published PDF as a PDF/A-1b validator reads it.
void TestPublication::pdfIsValidPdfA1b()
{
    // Each jar is checked first so that a missing one fails with its name and not as a class-path
    // error.
    for (const QString &jar : kValidatorJars)
        QVERIFY2(QFile::exists(QStringLiteral("/usr/share/java/%1.jar").arg(jar)),
                 qPrintable(jar + QStringLiteral(".jar is missing: scripts/setup.sh installs it")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Pubblicata.pdf"));
    QVERIFY(finalpublish::publish(pdf, QStringLiteral("Graduatoria finale Prova"), ranking(), true,
                                  QDate(2026, 6, 15))
                .written);
    QProcess java;
    // Standard output and standard error are merged so the report holds everything the validator
    // printed.
    java.setProcessChannelMode(QProcess::MergedChannels);
    java.start(QStringLiteral("java"), {QStringLiteral("-cp"), validatorClassPath(),
                                        QStringLiteral("org.apache.pdfbox.preflight.Validator_A1b"), pdf});
    // Waits up to 30 seconds to start and two minutes to end.
    QVERIFY2(java.waitForStarted(30000), "java did not start");
    QVERIFY2(ended(java, 120000), "the validator did not end in two minutes");
    const QString report = QString::fromUtf8(java.readAll());
    // Both the validator's message and a zero exit code are required.
    QVERIFY2(report.contains(QStringLiteral("is a valid PDF/A-1b file")), qPrintable(report));
    QCOMPARE(java.exitCode(), 0);
}

void TestPublication::failureLeavesNothing()
{
    QTemporaryDir dir;
    // A folder that is not there: the PDF cannot be made, and the data file is not tried.
    const QString pdf = dir.filePath(QStringLiteral("manca/G.pdf"));
    const finalpublish::Result result =
        finalpublish::publish(pdf, QStringLiteral("G"), ranking(), true, QDate(2026, 6, 15));
    // The PDF fails first, so the CSV is never attempted.
    QVERIFY(!result.written);
    QCOMPARE(result.failedPath, pdf);
    QVERIFY(!result.reason.isEmpty());
    // Nothing is created in the folder, not even the missing subfolder.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The PDF written, the data file's name taken by a folder: the failure names the data file.
    const QString pdf2 = dir.filePath(QStringLiteral("H.pdf"));
    // A folder named H.csv stands where the CSV must go, so the PDF is written but the CSV cannot
    // be.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("H.csv")));
    const finalpublish::Result second =
        finalpublish::publish(pdf2, QStringLiteral("H"), ranking(), true, QDate(2026, 6, 15));
    QVERIFY(!second.written);
    // The failure names the CSV path, not the PDF.
    QCOMPARE(second.failedPath, dir.filePath(QStringLiteral("H.csv")));
    // The blocking folder is left as it was.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("H.csv"))).isDir());
}

QTEST_MAIN(TestPublication)
#include "tst_publication.moc"
