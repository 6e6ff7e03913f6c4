/*
 * Tests the CSV and XLSX exports, their save buttons and the extra grid columns that competition
 * rules add. Sessions are written with assembling::record and opened through the app's session;
 * ExportGridModel::fill reads a session path, and csvexport and xlsxexport turn the filled model
 * into bytes or files. XLSX output is read back by a Python script using openpyxl, which reports
 * each cell's type, value, number format and boldness, plus sheet names, frozen pane, filter range
 * and column widths, as one JSON object. Several tests check that a finished, failed or cancelled
 * write leaves no temporary file and keeps file modes and earlier contents as expected.
 */
#include "archive/assembling.h"
#include "archive/record.h"
#include "common/FileDialogs.h"
#include "editor/Torneo.h"
#include "export/ExpTorneo.h"
#include "export/csvexport.h"
#include "export/exportgrid.h"
#include "export/spreadsheet.h"
#include "export/xlsxexport.h"
#include "session/competitionstore.h"
#include "support/testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

#include <sys/stat.h>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

// The first record holds the CSV separator, quotes, an accented letter, a line break in the notes
// and text in the details slot that must never be exported. The second has a blank-padded name,
// date and score texts that are neither date nor number, and is not eligible.
const QList<assembling::Fields> kTwo = {
    {QStringLiteral("Rossi; \"Mario\""), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("Forl\u00ec"),
     QStringLiteral("01/02/2026"), QStringLiteral("non esportato"), QStringLiteral("27,50"),
     QStringLiteral("riga\r\nsotto"), true},
    {QStringLiteral("  Bianchi Anna "), QString(), QString(), QStringLiteral("ieri"), QString(),
     QStringLiteral("n.d."), QString(), false},
};

// Unlike the other export test, the session is opened through the app's session object, under the
// editor's current name label.
QString makeSession(TestApp &t, const QString &name = QStringLiteral("Esami giugno"))
{
    QByteArray bytes;
    for (const assembling::Fields &f : kTwo) {
        const TScheda r = assembling::record(f);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    t.writeFile(name + QStringLiteral(".vai"), bytes);
    t->session().open(t.path(name + QStringLiteral(".vai")), t->frmTorneo()->lblNome->text());
    return t.path(name + QStringLiteral(".vai"));
}

// UTF-8 after a byte order mark, semicolons between fields and CRLF after every row, the header
// included. A field holding ;, " or a line break is quoted with its quotes doubled; the N. column
// is kept and the details are left out.
const QByteArray kTwoCsv =
    "\xEF\xBB\xBF"
    "N.;Candidato;Codice fiscale;Provenienza;Data esame;Punteggio totale;Note;Idoneo\r\n"
    "1;\"Rossi; \"\"Mario\"\"\";RSSMRA80A01H501U;Forl\xC3\xAC;01/02/2026;27,50;\"riga\r\nsotto\";"
    "S\xC3\xAC\r\n"
    "2;Bianchi Anna;;;ieri;n.d.;;No\r\n";

// The workbook as an independent reader sees it, one JSON object.
QJsonObject readBack(const QString &path)
{
    // For each row the script prints one [type, value, format, bold] list per cell, matching what
    // cell() builds.
    static const char *const script = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows = []
for row in ws.iter_rows():
    rows.append([[c.data_type, str(c.value) if c.value is not None else None, c.number_format,
                  bool(c.font.b)] for c in row])
print(json.dumps({"sheets": wb.sheetnames, "freeze": ws.freeze_panes, "filter": ws.auto_filter.ref,
                  "rows": rows,
                  "widths": [ws.column_dimensions[l].width for l in "ABCDEFGH"]}))
)";
    // The system's Python, where the Debian package puts openpyxl.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // With no python3 under /usr/bin, the one found on PATH is started instead.
    if (python.isEmpty())
        python = QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // After a 60-second timeout or a non-zero exit, the script's error output is logged and an
    // empty object returned, so the comparisons that follow fail instead of crashing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("openpyxl: %s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A null QString becomes JSON null, matching the None the script prints for a cell without a
// value.
QJsonArray cell(const QString &type, const QString &value, const QString &format, bool bold = false)
{
    return QJsonArray{type, value.isNull() ? QJsonValue() : QJsonValue(value), format, bold};
}

} // namespace

class TestXlsxCsv : public QObject
{
    Q_OBJECT
private slots:
    // Test mode moves the standard locations, such as the documents folder saveButtons expects,
    // into test folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void csvBytes();
    void csvEmptySessionHasOnlyTheHeader();
    void xlsxReadBack();
    void testColumnsWithRules();
    void filesGetTheUsualPermissions_data();
    void filesGetTheUsualPermissions();
    void sheetNames_data();
    void sheetNames();
    void saveButtons_data();
    void saveButtons();
    void saveFailureWarns();
    void cancelledFileLeavesNothing_data();
    void cancelledFileLeavesNothing();
};

void TestXlsxCsv::csvBytes()
{
    TestApp t;
    ExportGridModel grid;
    grid.fill(makeSession(t));
    // The grid holds two records, so no blank padding rows are exported.
    QCOMPARE(csvexport::document(grid), kTwoCsv);
}

// An empty session shows kEmptyRows blank rows, yet the CSV holds only the header, so blank rows
// are never written.
void TestXlsxCsv::csvEmptySessionHasOnlyTheHeader()
{
    TestApp t;
    t.writeFile(QStringLiteral("Vuota.vai"), QByteArray());
    ExportGridModel grid;
    grid.fill(t.path(QStringLiteral("Vuota.vai")));
    QCOMPARE(grid.rowCount(), ExportGridModel::kEmptyRows);
    QCOMPARE(
        csvexport::document(grid),
        QByteArray("\xEF\xBB\xBFN.;Candidato;Codice fiscale;Provenienza;Data esame;Punteggio totale;Note;"
                   "Idoneo\r\n"));
}

void TestXlsxCsv::xlsxReadBack()
{
    TestApp t;
    ExportGridModel grid;
    grid.fill(makeSession(t));
    // An edited cell is written, as in the other exports.
    QVERIFY(grid.setData(grid.index(1, 6), QStringLiteral("  corretto  ")));
    const QString path = t.path(QStringLiteral("out.xlsx"));
    // The earlier content must be replaced by a valid workbook.
    t.writeFile(QStringLiteral("out.xlsx"), "earlier file");
    xlsxexport::writeFile(path, QStringLiteral("Esami giugno"), grid);

    const QJsonObject book = readBack(path);
    // The sheet is named after the session; freeze A2 keeps the header row in view, and the filter
    // A1:H3 spans eight columns over the header and two records.
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Esami giugno")});
    QCOMPARE(book.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
    QCOMPARE(book.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:H3"));
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 3);
    const QStringList captions = {
        QStringLiteral("N."),          QStringLiteral("Candidato"),  QStringLiteral("Codice fiscale"),
        QStringLiteral("Provenienza"), QStringLiteral("Data esame"), QStringLiteral("Punteggio totale"),
        QStringLiteral("Note"),        QStringLiteral("Idoneo")};
    // Header cells are bold text with the General format.
    for (int c = 0; c < 8; ++c)
        QCOMPARE(rows[0].toArray()[c].toArray(),
                 cell(QStringLiteral("s"), captions[c], QStringLiteral("General"), true));
    const QJsonArray first = rows[1].toArray();
    // The row number is stored as a number, not as text.
    QCOMPARE(first[0].toArray(), cell(QStringLiteral("n"), QStringLiteral("1"), QStringLiteral("General")));
    QCOMPARE(first[1].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("Rossi; \"Mario\""), QStringLiteral("General")));
    QCOMPARE(first[3].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("Forl\u00ec"), QStringLiteral("General")));
    // A dd/mm/yyyy text becomes a date cell shown in the same pattern.
    QCOMPARE(first[4].toArray(),
             cell(QStringLiteral("d"), QStringLiteral("2026-02-01 00:00:00"), QStringLiteral("dd/mm/yyyy")));
    // The comma decimal is read as a number, 27,50 to 27.5, and shown with two decimals.
    QCOMPARE(first[5].toArray(), cell(QStringLiteral("n"), QStringLiteral("27.5"), QStringLiteral("0.00")));
    // The CRLF inside the notes is stored as a plain LF.
    QCOMPARE(first[6].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("riga\nsotto"), QStringLiteral("General")));
    QCOMPARE(first[7].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("S\u00ec"), QStringLiteral("General")));
    const QJsonArray second = rows[2].toArray();
    QCOMPARE(second[1].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("Bianchi Anna"), QStringLiteral("General")));
    // An empty text becomes a cell without a value.
    QCOMPARE(second[2].toArray(), cell(QStringLiteral("n"), QString(), QStringLiteral("General")));
    // Unreadable date and score stay the text they were.
    QCOMPARE(second[4].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("ieri"), QStringLiteral("General")));
    QCOMPARE(second[5].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("n.d."), QStringLiteral("General")));
    QCOMPARE(second[6].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("corretto"), QStringLiteral("General")));
    QCOMPARE(second[7].toArray(), cell(QStringLiteral("s"), QStringLiteral("No"), QStringLiteral("General")));
    // Widths follow the longest text of each column ("Punteggio totale" and "Codice fiscale" + filter
    // button).
    const QJsonArray widths = book.value(QStringLiteral("widths")).toArray();
    // Widths are derived from the text, so only bounds are checked: column C at least 18, and
    // column A narrower than C.
    QVERIFY(widths[2].toDouble() >= 18);
    QVERIFY(widths[0].toDouble() < widths[2].toDouble());
    // Nothing of the temporary file is left beside it.
    QCOMPARE(QDir(t.folder()).entryList({QStringLiteral("*out.xlsx*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.xlsx")});
}

// A session with competition rules: a column per test after the fixed ones,
// the test's mark as a number; the seed-format spreadsheet stays as it is.
void TestXlsxCsv::testColumnsWithRules()
{
    using namespace competition;
    TestApp t;
    const QString path = makeSession(t);
    const QDateTime when(QDate(2026, 6, 12), QTime(9, 0), Qt::UTC);
    Rules rules;
    rules.commissioners = 2;
    rules.tests = {{QStringLiteral("Scritto"), TestKind::Scritta, 3000, 2100},
                   {QStringLiteral("Orale"), TestKind::Orale, 3000, 2100}};
    // Rules and marks are stored beside the session, not inside its records, which is what makes
    // the copy below a plain session.
    competitionstore::storeRules(path, rules, when);
    QHash<qint64, CandidateMarks> marks;
    // (25,50 + 25,75) / 2 = 25,625 -> 25,63; the oral still waits for its second mark.
    marks[1].tests = {{QStringLiteral("Scritto"), TestMarks{{2550, 2575}, Attendance::Presente}},
                      {QStringLiteral("Orale"), TestMarks{{2400, std::nullopt}, Attendance::Presente}}};
    competitionstore::storeMany(path, rules, marks, when);

    ExportGridModel grid;
    grid.fill(path);
    // Eight fixed columns plus one per test in the rules: 8 + 2 = 10.
    QCOMPARE(grid.columnCount(), 10);
    QCOMPARE(grid.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Scritto"));
    // Splitting on \n leaves each line's \r at its end, hence the trailing \r in the expected
    // lines.
    const QList<QByteArray> lines = csvexport::document(grid).split('\n');
    QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBFN.;Candidato;Codice fiscale;Provenienza;Data esame;Punteggio "
                                  "totale;Note;Idoneo;Scritto;Orale\r"));
    QVERIFY2(lines[2].endsWith(";No;25,63;\r"), lines[2].constData());
    QVERIFY2(lines[3].endsWith(";No;;\r"), lines[3].constData());

    const QString xlsx = t.path(QStringLiteral("out.xlsx"));
    xlsxexport::writeFile(xlsx, QStringLiteral("Esami giugno"), grid);
    const QJsonObject book = readBack(xlsx);
    // Ten columns move the filter's last column from H to J.
    QCOMPARE(book.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:J3"));
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows[0].toArray()[9].toArray(),
             cell(QStringLiteral("s"), QStringLiteral("Orale"), QStringLiteral("General"), true));
    QCOMPARE(rows[1].toArray()[8].toArray(),
             cell(QStringLiteral("n"), QStringLiteral("25.63"), QStringLiteral("0.00")));
    // The oral has only one of its two marks, so its cell has no value rather than a partial mean.
    QCOMPARE(rows[1].toArray()[9].toArray(), cell(QStringLiteral("n"), QString(), QStringLiteral("General")));

    // The same records without the side files give the same seed-format bytes.
    QVERIFY(QFile::copy(path, t.path(QStringLiteral("Copia.vai"))));
    ExportGridModel plain;
    plain.fill(t.path(QStringLiteral("Copia.vai")));
    QCOMPARE(plain.columnCount(), 8);
    // The seed-format output ignores the rule columns, so a session with rules and its plain copy
    // give identical bytes.
    QCOMPARE(grid.spreadsheet(), plain.spreadsheet());
}

void TestXlsxCsv::filesGetTheUsualPermissions_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // The expected mode is 0666 less the umask: 0666 & ~022 = 0644 and 0666 & ~027 = 0640.
    QTest::newRow("xlsx, umask 022") << true << 022 << 0644;
    QTest::newRow("xlsx, umask 027") << true << 027 << 0640;
    QTest::newRow("csv, umask 022") << false << 022 << 0644;
}

void TestXlsxCsv::filesGetTheUsualPermissions()
{
    QFETCH(bool, xlsx);
    QFETCH(int, umask);
    QFETCH(int, mode);
    TestApp t;
    ExportGridModel grid;
    grid.fill(makeSession(t));
    const QString path = t.path(xlsx ? QStringLiteral("Esame.xlsx") : QStringLiteral("Esame.csv"));
    // umask returns the old mask, and the scope guard puts it back even when a failing comparison
    // returns early from the test.
    const mode_t mask = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    if (xlsx)
        xlsxexport::writeFile(path, QStringLiteral("Esame"), grid);
    else
        csvexport::writeFile(path, grid);
    // rw-r--r-- less the umask, as any new file: not the owner's alone.
    struct stat info {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), mode);
    // Nothing left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(u".tmp"),
             QStringList());
}

void TestXlsxCsv::sheetNames_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("plain") << "Esami giugno"
                           << "Esami giugno";
    QTest::newRow("refused characters") << "A[1]:b*c?d/e\\f"
                                        << "A_1__b_c_d_e_f";
    // Names longer than 31 characters are cut to 31.
    QTest::newRow("long") << QString(40, u'x') << QString(31, u'x');
    QTest::newRow("apostrophes at the ends") << "'quota'"
                                             << "quota";
    // When removing the apostrophes leaves nothing, the sheet is named Candidati.
    QTest::newRow("nothing left") << "''"
                                  << "Candidati";
}

void TestXlsxCsv::sheetNames()
{
    QFETCH(QString, session);
    QFETCH(QString, sheet);
    QCOMPARE(xlsxexport::sheetName(session), sheet);
}

void TestXlsxCsv::saveButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("CSV") << "cmdSalvaCsv"
                         << "Esami giugno.csv";
    QTest::newRow("XLSX") << "cmdSalvaXlsx"
                          << "Esami giugno.xlsx";
}

void TestXlsxCsv::saveButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    TestApp t;
    makeSession(t);
    // This constructor takes the session path directly, unlike openWindow in the other export
    // test.
    TfrmExpTorneo w(t.app(), t->session().path(), t->frmTorneo());
    w.show();
    const QString chosen = t.path(QStringLiteral("scelto"));
    // The chooser answers every file request with chosen and records each request for checking.
    ChooseFile chooser(chosen);
    auto *b = getChild<QPushButton>(&w, button);
    QVERIFY(b && b->isVisible());
    b->click();
    QCOMPARE(chooser.requests.size(), 1);
    QVERIFY(chooser.requests[0].save);
    // Exactly one save dialog is opened, proposing the session name with the format's extension in
    // the documents folder.
    QCOMPARE(chooser.requests[0].path, QDir(filedialogs::documentsFolder()).filePath(fileName));
    // A name typed without extension gets the format's own.
    const QString written = chosen + fileName.mid(fileName.lastIndexOf(u'.'));
    // Success is reported once, as information, with the path in native separators.
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Information, QStringLiteral("Le schede in archivio sono state salvate nel file %1.")
                                         .arg(QDir::toNativeSeparators(written))}}));
    if (button == QLatin1String("cmdSalvaCsv"))
        QCOMPARE(t.readFile(QFileInfo(written).fileName()), kTwoCsv);
    else
        QCOMPARE(readBack(written).value(QStringLiteral("sheets")).toArray(),
                 QJsonArray{QStringLiteral("Esami giugno")});
}

void TestXlsxCsv::saveFailureWarns()
{
    TestApp t;
    makeSession(t);
    TfrmExpTorneo w(t.app(), t->session().path(), t->frmTorneo());
    w.show();
    for (const QString &button : {QStringLiteral("cmdSalvaCsv"), QStringLiteral("cmdSalvaXlsx")}) {
        // The folder manca does not exist, so each format's write fails.
        const QString chosen = t.path(QStringLiteral("manca/x.out"));
        ChooseFile chooser(chosen);
        getChild<QPushButton>(&w, button)->click();
        const QList<Shown> shown = t.messages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Warning);
        QVERIFY2(shown[0].text.startsWith(
                     QStringLiteral("Attenzione: il file %1 non \u00e8 stato salvato.\r\n\r\n")
                         .arg(QDir::toNativeSeparators(chosen))),
                 qPrintable(shown[0].text));
        // A text longer than the fixed opening shows that a reason was appended to it.
        QVERIFY(shown[0].text.size() > 60); // with the reason
    }
    // Cancelling the dialog writes nothing and says nothing.
    ChooseFile cancel{QString()};
    getChild<QPushButton>(&w, QStringLiteral("cmdSalvaCsv"))->click();
    QVERIFY(t.messages().take().isEmpty());
}

// Annulla part way: the earlier file stays as it was and no temporary file is
// left beside it.
void TestXlsxCsv::cancelledFileLeavesNothing_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::newRow("XLSX") << true;
    QTest::newRow("CSV") << false;
}

void TestXlsxCsv::cancelledFileLeavesNothing()
{
    QFETCH(bool, xlsx);
    TestApp t;
    QByteArray bytes;
    const TScheda r = assembling::record(kTwo[0]);
    // 2500 copies of one record make the write long enough to report progress twice before
    // finishing.
    for (int i = 0; i < 2500; ++i)
        bytes.append(r.bytes(), TScheda::kSize);
    t.writeFile(QStringLiteral("Grande.vai"), bytes);
    ExportGridModel grid;
    grid.fill(t.path(QStringLiteral("Grande.vai")));
    t.writeFile(QStringLiteral("out"), "earlier file");
    const QString path = t.path(QStringLiteral("out"));

    QList<qint64> heard;
    qint64 total = 0;
    // Records the total and each progress value; returning true on the first call and false on the
    // second stops the write.
    const Progress stopAtSecond = [&](qint64 done, qint64 whole) {
        total = whole;
        heard.append(done);
        return heard.size() < 2;
    };
    const bool written = xlsx ? xlsxexport::writeFile(path, QStringLiteral("Grande"), grid, stopAtSecond)
                              : csvexport::writeFile(path, grid, stopAtSecond);
    QVERIFY(!written);
    // Progress is reported every 1000 rows, so the stop comes at 2000 of 2500 rows.
    QCOMPARE(heard, (QList<qint64>{1000, 2000}));
    QCOMPARE(total, qint64(2500));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // A stopped write leaves the earlier content exactly as it was.
    QCOMPARE(earlier.readAll(), QByteArray("earlier file"));
    // Only the target itself may match out in the folder, so no partial or temporary file is left
    // beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(u"out"),
             QStringList{QStringLiteral("out")});
}

SINTAREL_TEST_MAIN(TestXlsxCsv)
#include "tst_xlsxcsv.moc"
