// The program on an Italian desktop: the process starts with LC_ALL=it_IT.UTF-8,
// as a user's session does, and the application object is the program's own.
#include "archive/record.h"
#include "export/exportgrid.h"
#include "export/xlsxexport.h"
#include "shell/SintarelApplication.h"
#include "support/core/files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>

namespace
{

// One sheet's XML as the workbook holds it.
QString sheetXml(const QString &path)
{
    // Looks in /usr/bin first and otherwise falls back to whatever python3 the PATH resolves.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1])"
                                    ".read('xl/worksheets/sheet1.xml').decode())"),
                     path});
    // On a timeout or a failed exit, this only warns and still returns whatever output there is,
    // possibly empty. The QVERIFY2 in the caller then fails and shows that text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("python3: %s", p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Passing nullptr to setlocale only queries the category and leaves it unchanged; a null answer
// becomes an empty string.
QString category(int which)
{
    const char *name = std::setlocale(which, nullptr);
    return QString::fromLatin1(name ? name : "");
}

} // namespace

class TestLocale : public QObject
{
    Q_OBJECT
private slots:
    void desktopStaysItalianButNumbers();
    void xlsxNumbersWithPoint_data();
    void xlsxNumbersWithPoint();
};

void TestLocale::desktopStaysItalianButNumbers()
{
    // Without the locale the run proves nothing: setup.sh generates it.
    QVERIFY2(category(LC_MESSAGES).startsWith(QLatin1String("it_IT")),
             "it_IT.UTF-8 is not available here; scripts/setup.sh generates it");
    // Numbers must be "C" while messages, collation and character types stay Italian, because the
    // application object was built with an Italian environment.
    QCOMPARE(category(LC_NUMERIC), QStringLiteral("C"));
    QVERIFY(category(LC_COLLATE).startsWith(QLatin1String("it_IT")));
    QVERIFY(category(LC_CTYPE).startsWith(QLatin1String("it_IT")));
}

// Each score is entered the Italian way, with a comma, and must reach the sheet as a value with a
// decimal point. For example, "27,50" must appear as 27.5.
void TestLocale::xlsxNumbersWithPoint_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("value");
    QTest::newRow("decimal") << QStringLiteral("27,50") << QStringLiteral("27.5");
    QTest::newRow("hundredths") << QStringLiteral("0,05") << QStringLiteral("0.05");
    QTest::newRow("whole") << QStringLiteral("100") << QStringLiteral("100");
}

void TestLocale::xlsxNumbersWithPoint()
{
    QFETCH(QString, score);
    QFETCH(QString, value);
    QTemporaryDir dir;
    // Builds one record file whose only data are these fields; the export then reads it back
    // through ExportGridModel::fill.
    TScheda r = TScheda::blank();
    r.setText(TScheda::Field::Concorrente, QStringLiteral("Rossi Mario Giovanni Battista"));
    r.setText(TScheda::Field::Email, QStringLiteral("01/02/2026"));
    r.setText(TScheda::Field::Punteggio, score);
    r.setEligible(true);
    const QString session = dir.filePath(QStringLiteral("Esami.vai"));
    writeBytes(session, QByteArray(r.bytes(), TScheda::kSize));
    ExportGridModel grid;
    grid.fill(session);
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    xlsxexport::writeFile(path, QStringLiteral("Esami"), grid);

    const QString xml = sheetXml(path);
    QVERIFY2(xml.contains(QStringLiteral("<v>%1</v>").arg(value)), qPrintable(xml.left(2000)));
    // Under an Italian numeric locale, widths could be written as "12,5". The regex accepts only
    // digits with an optional point-decimal part.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression width(QStringLiteral("width=\"([^\"]*)\""));
    int widths = 0;
    for (const QRegularExpressionMatch &m : width.globalMatch(xml)) {
        ++widths;
        QVERIFY2(number.match(m.captured(1)).hasMatch(), qPrintable(m.captured(0)));
    }
    // Counting the widths guarantees the loop actually checked one width per export column instead
    // of passing on none.
    QCOMPARE(widths, ExportGridModel::kColumns);
}

int main(int argc, char *argv[])
{
    // What an Italian desktop session hands every program it starts.
    qputenv("LC_ALL", "it_IT.UTF-8");
    qputenv("LANG", "it_IT.UTF-8");
    // The application object must be built after the variables are set, because it reads the
    // locale while it is constructed.
    SintarelApplication app(argc, argv);
    TestLocale tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_locale.moc"
