/*
 * Checks the candidate sheet. sheetlayout::layout turns SheetValues into one portrait A4 page of
 * 29 items in a fixed drawing order, in a Print and a Preview variant that differ only in two
 * boxes. Further tests cover how typed values are cleaned before printing, the rows of marks built
 * from a session's rules and marks or read from the stored session file, and the extra items those
 * rows add at the foot of the details box. The rest drives the two windows, TfrmStampaPagina and
 * TfrmAnteprimaPagina, which take their values from the editor's sheetValues and hand one job to
 * the TestApp's fake print service, or none when cancelled.
 */
#include "archive/sessionwriter.h"
#include "editor/Torneo.h"
#include "printouts/AnteprimaPagina.h"
#include "printouts/SheetActions.h"
#include "printouts/StampaPagina.h"
#include "printouts/sheetlayout.h"
#include "session/competitionstore.h"
#include "support/testapp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using sheetlayout::SheetValues;
using sheetlayout::Variant;
using Kind = PageItem::Kind;

// Lets PageItem::Kind be used as a QTest data column.
Q_DECLARE_METATYPE(PageItem::Kind)

namespace
{

// Expected colours of the beige strips, the blue caption bands and the yellow caption texts.
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kBlue(0x64, 0x95, 0xED);
const QColor kYellow(0xFF, 0xFF, 0xE0);

// Baseline values with every field filled, so every value box has text; tests change single fields
// starting from here.
SheetValues sample()
{
    SheetValues v;
    v.sessionName = QStringLiteral("Concorso 2026");
    v.recordNumber = QStringLiteral("12");
    v.candidate = QStringLiteral("Rossi Mario");
    v.fiscalCode = QStringLiteral("RSSMRA80A01H501U");
    v.provenance = QStringLiteral("Forl\u00ec");
    v.examDate = QStringLiteral("01/02/2026");
    v.examDetails = QStringLiteral("Prova scritta");
    v.score = QStringLiteral("27,50");
    v.notes = QStringLiteral("Nessuna");
    return v;
}

// Returns the one item with this name, taken from the first page. When zero or several items
// match, it warns and returns a shared default item, so the caller's comparisons fail rather than
// indexing an empty list; the same default comes back if the only match is on a later page.
const PageItem &only(const PageModel &m, const QString &name)
{
    static PageItem none;
    const QList<PageItem> found = m.itemsNamed(name);
    if (found.size() != 1) {
        qWarning("%lld items named %s", qlonglong(found.size()), qPrintable(name));
        return none;
    }
    for (const PageItem &item : m.pages.first().items)
        if (item.name == name)
            return item;
    return none;
}

// Runs pdfinfo and returns its standard output, waiting up to 30 seconds; the output is empty if
// the tool cannot start.
QString pdfInfo(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Types the values into the editor's controls, without saving.
void fillEditor(TestApp &t, const SheetValues &v)
{
    // Each value goes to the control it is read back from: the record number and session name into
    // labels, the exam details into a plain text edit.
    TfrmTorneo *e = t->frmTorneo();
    e->lblNome->setText(v.sessionName);
    e->lblPosizione->setText(v.recordNumber);
    e->txtConcorrente->setText(v.candidate);
    e->txtCodiceFiscale->setText(v.fiscalCode);
    e->txtProvenienza->setText(v.provenance);
    e->txtDataEsame->setText(v.examDate);
    e->txtProve->setPlainText(v.examDetails);
    e->txtPunteggio->setText(v.score);
    e->txtNote->setText(v.notes);
}

} // namespace

class TestSheet : public QObject
{
    Q_OBJECT
private slots:
    void objects_data();
    void objects();
    void appearance();
    void windowsDiffer();
    void values_data();
    void values();
    void overlongValuesStayInTheirBoxes();
    void markRows_data();
    void markRows();
    void marksAtTheFootOfTheDetails();
    void storedMarksOfARecord();
    void pdfSmoke();
    void windows_data();
    void windows();
    void actionPrintsAndCloses_data();
    void actionPrintsAndCloses();
    void cancelCloses();
    void enterOnAnnullaPrintsNothing();
    void openedByEditor_data();
    void openedByEditor();
};

void TestSheet::objects_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<PageItem::Kind>("kind");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("text"); // fixed texts; "*" for a value

    // The row name must be the item's name, because objects() compares it with the data tag. Lines
    // give their two end points as the rectangle, so Line1 is a vertical line of zero width.
    const auto row = [](const char *name, int index, Kind kind, QRectF rect, const char *text = "") {
        QTest::newRow(name) << index << kind << rect << QString::fromUtf8(text);
    };
    row("Shape2", 0, Kind::Rect, {11.0, 39.8, 188.0, 223.0});
    row("Line1", 1, Kind::Line, {QPointF(10.0, 15.0), QPointF(10.0, 289.0)});
    row("Line2", 2, Kind::Line, {QPointF(10.0, 289.2), QPointF(200.0, 289.2)});
    row("Line3", 3, Kind::Line, {QPointF(10.0, 14.8), QPointF(200.0, 14.8)});
    row("Line4", 4, Kind::Line, {QPointF(200.0, 15.0), QPointF(200.0, 289.0)});
    // "*" marks a value box: its text depends on the values and is checked in values() instead.
    row("lblNome", 5, Kind::Text, {10.0, 10.4, 169.0, 3.4}, "*");
    row("Shape6", 6, Kind::Rect, {11.0, 16.0, 188.0, 6.0});
    row("titCommittente", 7, Kind::Text, {12.0, 17.2, 24.4, 3.8}, "CANDIDATO:");
    row("txtConcorrente", 8, Kind::Text, {38.0, 17.2, 159.0, 3.8}, "*");
    row("Shape7", 9, Kind::Rect, {11.0, 281.8, 188.0, 6.0});
    row("Shape13", 10, Kind::Rect, {11.0, 275.0, 188.0, 5.8});
    row("Memo5", 11, Kind::Text, {12.0, 276.0, 186.0, 4.0}, "NOTE:");
    row("txtGare", 12, Kind::Text, {13.0, 42.0, 184.0, 217.8}, "*");
    row("txtNote", 13, Kind::Text, {12.0, 283.0, 186.0, 3.8}, "*");
    row("Shape15", 14, Kind::Rect, {119.0, 266.0, 80.0, 5.8});
    row("Memo1", 15, Kind::Text, {121.0, 267.2, 31.0, 4.0}, "Punteggio totale:");
    row("Shape1", 16, Kind::Rect, {11.0, 266.0, 104.0, 6.0});
    row("Memo7", 17, Kind::Text, {12.0, 267.2, 26.4, 3.8}, "DATA ESAME:");
    row("txtEmail", 18, Kind::Text, {40.0, 267.2, 74.0, 3.8}, "*");
    row("Shape3", 19, Kind::Rect, {11.0, 23.6, 79.0, 6.0});
    row("titImpresa", 20, Kind::Text, {12.0, 24.8, 30.4, 3.8}, "CODICE FISCALE:");
    row("txtResponsabile", 21, Kind::Text, {44.0, 24.8, 44.0, 3.8}, "*");
    row("Shape4", 22, Kind::Rect, {92.0, 23.6, 107.0, 6.0});
    row("Memo6", 23, Kind::Text, {93.2, 24.8, 27.4, 3.8}, "PROVENIENZA:");
    row("txtTelefono", 24, Kind::Text, {122.0, 24.8, 75.0, 3.8}, "*");
    row("txtPagina", 25, Kind::Text, {180.0, 10.4, 20.0, 3.4}, "*");
    row("Shape5", 26, Kind::Rect, {11.0, 32.0, 188.0, 6.0});
    row("Memo2", 27, Kind::Text, {12.0, 33.0, 63.0, 4.0}, "DETTAGLI ESAME:");
    row("txtPunteggio", 28, Kind::Text, {153.0, 267.2, 45.0, 3.8}, "*");
}

// The print window's sheet: every object at its place, in drawing order.
void TestSheet::objects()
{
    QFETCH(int, index);
    QFETCH(PageItem::Kind, kind);
    QFETCH(QRectF, rect);
    QFETCH(QString, text);

    const PageModel m = sheetlayout::layout(sample(), Variant::Print);
    QCOMPARE(m.paper, QPageSize::A4);
    QCOMPARE(m.orientation, QPageLayout::Portrait);
    QCOMPARE(m.pages.size(), 1);
    // The sheet has 29 items on its single page; a shorter list would fail here before the index
    // is used.
    QCOMPARE(m.pages.first().items.size(), 29);
    const PageItem &item = m.pages.first().items.at(index);
    QCOMPARE(item.name, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(item.kind, kind);
    QCOMPARE(item.rect, rect);
    // Only fixed captions have a known text; every text item uses Arial.
    if (kind == Kind::Text && text != QLatin1String("*"))
        QCOMPARE(item.text, text);
    if (kind == Kind::Text)
        QCOMPARE(item.font.family, QStringLiteral("Arial"));
}

void TestSheet::appearance()
{
    const PageModel m = sheetlayout::layout(sample(), Variant::Print);
    // Strips: filled, outlined in their own colour.
    for (const char *name : {"Shape2", "Shape7"}) {
        // Strips and caption bands are outlined in their own fill colour, so no darker border
        // shows.
        QCOMPARE(only(m, name).fill, kBeige);
        QCOMPARE(only(m, name).outline, kBeige);
    }
    for (const char *name : {"Shape6", "Shape13", "Shape15", "Shape1", "Shape3", "Shape4", "Shape5"}) {
        QCOMPARE(only(m, name).fill, kBlue);
        QCOMPARE(only(m, name).outline, kBlue);
    }
    // The four border lines are black and about 0.26 mm wide.
    for (const char *name : {"Line1", "Line2", "Line3", "Line4"}) {
        QCOMPARE(only(m, name).color, QColor(Qt::black));
        QVERIFY(qAbs(only(m, name).penWidth - 0.26) < 0.01);
    }

    // One entry per text item: point size, weight, colour and horizontal alignment. Each item is
    // also checked to be centred vertically, clipped, and without fill or outline.
    struct Look {
        const char *name;
        qreal size;
        bool bold;
        QColor colour;
        Qt::Alignment horizontal;
    };
    const Look looks[] = {
        {"lblNome", 7, false, Qt::black, Qt::AlignLeft},
        {"titCommittente", 8, true, kYellow, Qt::AlignLeft},
        {"txtConcorrente", 8, true, Qt::white, Qt::AlignLeft},
        {"Memo5", 9, true, Qt::white, Qt::AlignLeft},
        {"txtNote", 8, false, Qt::black, Qt::AlignLeft},
        {"Memo1", 9, true, kYellow, Qt::AlignLeft},
        {"Memo7", 8, true, kYellow, Qt::AlignLeft},
        {"txtEmail", 8, true, Qt::white, Qt::AlignLeft},
        {"titImpresa", 8, true, kYellow, Qt::AlignLeft},
        {"txtResponsabile", 8, true, Qt::white, Qt::AlignLeft},
        {"Memo6", 8, true, kYellow, Qt::AlignLeft},
        {"txtTelefono", 8, true, Qt::white, Qt::AlignLeft},
        {"txtPagina", 7, false, Qt::black, Qt::AlignRight},
        {"Memo2", 9, true, kYellow, Qt::AlignLeft},
        {"txtPunteggio", 8, true, Qt::white, Qt::AlignRight},
    };
    for (const Look &l : looks) {
        const PageItem &item = only(m, l.name);
        QVERIFY2(item.font.pointSize == l.size && item.font.bold == l.bold, l.name);
        QVERIFY2(item.color == l.colour, l.name);
        QVERIFY2(item.alignment == (l.horizontal | Qt::AlignVCenter), l.name);
        QVERIFY2(item.flow == PageItem::Flow::Clip, l.name);
        QVERIFY2(!item.fill.isValid() && !item.outline.isValid(), l.name);
    }

    // The exam details: wrapped in their box, from the top, on beige.
    const PageItem &details = only(m, "txtGare");
    QCOMPARE(details.flow, PageItem::Flow::Wrap);
    QCOMPARE(details.alignment, Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(details.font, (PageFont{QStringLiteral("Arial"), 8, false}));
    QCOMPARE(details.fill, kBeige);
    QCOMPARE(details.color, QColor(Qt::black));
}

void TestSheet::windowsDiffer()
{
    const PageModel print = sheetlayout::layout(sample(), Variant::Print);
    const PageModel preview = sheetlayout::layout(sample(), Variant::Preview);
    // Preview widens Memo6 by 1 mm and starts txtTelefono 1 mm later and 1 mm narrower, so its
    // right edge stays at 197 mm.
    QCOMPARE(only(print, "Memo6").rect, QRectF(93.2, 24.8, 27.4, 3.8));
    QCOMPARE(only(preview, "Memo6").rect, QRectF(93.2, 24.8, 28.4, 3.8));
    QCOMPARE(only(print, "txtTelefono").rect, QRectF(122.0, 24.8, 75.0, 3.8));
    QCOMPARE(only(preview, "txtTelefono").rect, QRectF(123.0, 24.8, 74.0, 3.8));
    // Everything else is the same.
    QCOMPARE(preview.pages.size(), 1);
    QCOMPARE(preview.pages.first().items.size(), print.pages.first().items.size());
    for (qsizetype i = 0; i < print.pages.first().items.size(); ++i) {
        const PageItem &a = print.pages.first().items.at(i);
        const PageItem &b = preview.pages.first().items.at(i);
        QCOMPARE(b.name, a.name);
        // The other items keep their positions, and every item keeps its text, in both variants.
        if (a.name != QLatin1String("Memo6") && a.name != QLatin1String("txtTelefono"))
            QCOMPARE(b.rect, a.rect);
        QCOMPARE(b.text, a.text);
    }
}

void TestSheet::values_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("printed");

    // " 12 " is printed trimmed after the "p. " prefix; an empty record number leaves the prefix
    // alone.
    QTest::newRow("record number") << "recordNumber"
                                   << " 12 "
                                   << "txtPagina"
                                   << "p. 12";
    QTest::newRow("record not stored") << "recordNumber"
                                       << ""
                                       << "txtPagina"
                                       << "p. ";
    QTest::newRow("no session name") << "sessionName"
                                     << ""
                                     << "lblNome"
                                     << "";
    // Leading tabs and blanks and trailing line ends are trimmed; the double blank inside stays.
    QTest::newRow("name trimmed") << "candidate"
                                  << "\t Rossi  Mario \r\n"
                                  << "txtConcorrente"
                                  << "Rossi  Mario";
    // Control characters stored inside a field print as blanks.
    QTest::newRow("LF inside the name") << "candidate"
                                        << "Rossi\nMario"
                                        << "txtConcorrente"
                                        << "Rossi Mario";
    QTest::newRow("TAB inside the notes") << "notes"
                                          << "uno\tdue"
                                          << "txtNote"
                                          << "uno due";
    // In the details, tabs become blanks but line breaks survive, since that box wraps.
    QTest::newRow("details: TAB blank, lines kept") << "examDetails"
                                                    << "Prima\tprova\nSeconda"
                                                    << "txtGare"
                                                    << "Prima prova\nSeconda";
    QTest::newRow("brackets literal") << "notes"
                                      << "[Concorrente] {x} <b>&amp;</b> [DATE]"
                                      << "txtNote"
                                      << "[Concorrente] {x} <b>&amp;</b> [DATE]";
    // Only the blank lines at the two ends are dropped, together with the trailing blanks of the
    // last text line; the two empty lines between the texts stay.
    QTest::newRow("details: outer blank lines go, inner ones stay")
        << "examDetails"
        << "\n\n  \nPrima prova\n\n\nSeconda prova  \n\t\n"
        << "txtGare"
        << "Prima prova\n\n\nSeconda prova";
    // Each CR LF becomes a single LF; the final one goes together with the empty last line.
    QTest::newRow("details: CR LF as line breaks") << "examDetails"
                                                   << "Prima\r\n\r\nSeconda\r\n"
                                                   << "txtGare"
                                                   << "Prima\n\nSeconda";
    // The score is only trimmed, not read as a number, so letters print as typed.
    QTest::newRow("score as typed") << "score"
                                    << " 27,5abc "
                                    << "txtPunteggio"
                                    << "27,5abc";
    QTest::newRow("empty date") << "examDate"
                                << ""
                                << "txtEmail"
                                << "";
    QTest::newRow("fiscal code") << "fiscalCode"
                                 << " rssmra80a01h501u"
                                 << "txtResponsabile"
                                 << "rssmra80a01h501u";
    QTest::newRow("provenance") << "provenance"
                                << "Citt\u00e0 "
                                << "txtTelefono"
                                << "Citt\u00e0";
}

void TestSheet::values()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, object);
    QFETCH(QString, printed);

    SheetValues v = sample();
    // Picks the field named by the data row; any name not matched above falls through to
    // provenance.
    QString *target = field == QLatin1String("recordNumber")  ? &v.recordNumber
                      : field == QLatin1String("sessionName") ? &v.sessionName
                      : field == QLatin1String("candidate")   ? &v.candidate
                      : field == QLatin1String("notes")       ? &v.notes
                      : field == QLatin1String("examDetails") ? &v.examDetails
                      : field == QLatin1String("score")       ? &v.score
                      : field == QLatin1String("examDate")    ? &v.examDate
                      : field == QLatin1String("fiscalCode")  ? &v.fiscalCode
                                                              : &v.provenance;
    *target = typed;
    // Both variants must print the same cleaned text.
    for (Variant variant : {Variant::Print, Variant::Preview})
        QCOMPARE(only(sheetlayout::layout(v, variant), object).text, printed);
}

// Overlong values are cut at their boxes: the boxes never move or grow.
void TestSheet::overlongValuesStayInTheirBoxes()
{
    // Each value is far longer than its box, and the details run to 400 lines.
    SheetValues v = sample();
    v.candidate = QString(120, u'W');
    v.provenance = QString(50, u'M');
    v.notes = QString(500, u'n');
    QString details;
    for (int i = 0; i < 400; ++i)
        details +=
            QStringLiteral("Riga %1 dei dettagli d'esame, abbastanza lunga da andare a capo.\n").arg(i);
    v.examDetails = details;
    const PageModel m = sheetlayout::layout(v, Variant::Print);
    QCOMPARE(m.pages.size(), 1);
    // The rectangles are those of the normal layout; the single-line value keeps Clip flow and the
    // details keep Wrap.
    QCOMPARE(only(m, "txtConcorrente").rect, QRectF(38.0, 17.2, 159.0, 3.8));
    QCOMPARE(only(m, "txtConcorrente").flow, PageItem::Flow::Clip);
    QCOMPARE(only(m, "txtTelefono").rect, QRectF(122.0, 24.8, 75.0, 3.8));
    QCOMPARE(only(m, "txtNote").rect, QRectF(12.0, 283.0, 186.0, 3.8));
    QCOMPARE(only(m, "txtGare").rect, QRectF(13.0, 42.0, 184.0, 217.8));
    QCOMPARE(only(m, "txtGare").flow, PageItem::Flow::Wrap);
}

void TestSheet::markRows_data()
{
    using namespace competition;
    // Each entry stands for one test: commissioner marks in hundredths separated by commas, "A"
    // for absent, or empty for no entry. An empty place between commas, as in "2500,,2500", is a
    // mark not yet given.
    QTest::addColumn<QStringList>("states"); // per test: marks "2150,2175" or a state letter
    QTest::addColumn<QStringList>("shown");  // per test, then the total

    // The first test averages (2150 + 2175 + 2175) / 3 = 2166.67 hundredths, shown as 21,67 with a
    // decimal comma.
    QTest::newRow("complete") << QStringList{"2150,2175,2175", "2234,2234,2234", "2500,2500,2500"}
                              << QStringList{"21,67", "22,34", "25,00", "47,01"};
    QTest::newRow("not admitted after a failed written test")
        << QStringList{"2000,2000,2000", "", ""}
        << QStringList{"20,00", "Non ammesso", "Non ammesso", "\u2014"};
    QTest::newRow("absent, then out")
        << QStringList{"A", "", ""} << QStringList{"Assente", "\u2014", "\u2014", "\u2014"};
    QTest::newRow("a mark still wanted")
        << QStringList{"2500,,2500", "", ""}
        << QStringList{"Voto mancante", "Voto mancante", "Voto mancante", "\u2014"};
}

void TestSheet::markRows()
{
    using namespace competition;
    QFETCH(QStringList, states);
    QFETCH(QStringList, shown);
    // Three commissioners and three tests, two written and one oral, in this order.
    Rules rules;
    rules.commissioners = 3;
    rules.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
                   {QStringLiteral("Seconda prova scritta"), TestKind::Scritta, 3000, 2100},
                   {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100}};
    CandidateMarks marks;
    for (int i = 0; i < states.size(); ++i) {
        TestMarks t;
        if (states[i] == QStringLiteral("A"))
            t.state = Attendance::Assente;
        else if (!states[i].isEmpty())
            for (const QString &m : states[i].split(u','))
                t.marks.append(m.isEmpty() ? std::nullopt : std::optional<Hundredths>(m.toLongLong()));
        // A test with an empty state gets no entry at all, unlike an absent test, which gets an
        // entry with no marks.
        if (!states[i].isEmpty())
            marks.tests.insert(rules.tests[i].name, t);
    }
    // The rows come back as (name, text) pairs.
    const QList<std::pair<QString, QString>> rows = sheetlayout::markRows(rules, marks);
    QStringList names, values;
    for (const auto &[name, value] : rows) {
        names.append(name);
        values.append(value);
    }
    // Every test in the rules gets a row, marked or not, followed by Totale.
    QCOMPARE(names, (QStringList{"Prima prova scritta", "Seconda prova scritta", "Prova orale", "Totale"}));
    QCOMPARE(values, shown);
}

// With marks the details box gives its foot to them; without, nothing moves.
void TestSheet::marksAtTheFootOfTheDetails()
{
    SheetValues v = sample();
    // Three rows of marks, the last one the total.
    v.marks = {{QStringLiteral("Scritto"), QStringLiteral("25,00")},
               {QStringLiteral("Orale"), QStringLiteral("Assente")},
               {QStringLiteral("Totale"), QStringLiteral("\u2014")}};
    const PageModel m = sheetlayout::layout(v, Variant::Print);
    // 8 mm for the caption strip and 4.6 mm a line.
    const qreal marksHeight = 8.0 + 3 * 4.6;
    // The details box keeps its top and loses 8 + 3 × 4.6 = 21.8 mm of height, so it now ends at
    // 42 + 196 = 238 mm.
    QCOMPARE(only(m, "txtGare").rect, QRectF(13.0, 42.0, 184.0, 217.8 - marksHeight));
    // The marks add a caption lblVoti, a strip shpVoti, and one txtProva and one txtVoto item per
    // row.
    QCOMPARE(only(m, "lblVoti").text, QStringLiteral("VOTI DELLE PROVE:"));
    const QList<PageItem> tests = m.itemsNamed(QStringLiteral("txtProva"));
    const QList<PageItem> shown = m.itemsNamed(QStringLiteral("txtVoto"));
    QCOMPARE(tests.size(), 3);
    QCOMPARE(shown[1].text, QStringLiteral("Assente"));
    QVERIFY(!tests[0].font.bold);
    // Only the total row is bold.
    QVERIFY(tests[2].font.bold);
    // Every line inside the beige box, above the date strip.
    QVERIFY(shown.last().rect.bottom() <= 262.8);
    QVERIFY(only(m, "shpVoti").rect.top() >= only(m, "txtGare").rect.bottom());
    // Without marks none of these items is added, and the count stays at 29.
    QCOMPARE(sheetlayout::layout(sample(), Variant::Print).pages.first().items.size(), 29);
}

// The editor's sheet takes the marks as stored: none for a new record or a
// session without rules.
void TestSheet::storedMarksOfARecord()
{
    using namespace competition;
    TestApp t;
    const QDateTime when(QDate(2026, 6, 12), QTime(9, 0), Qt::UTC);
    const QString path = t.path(QStringLiteral("Concorso.vai"));
    // Two blank records are written to the session file and are looked up below as records 1 and
    // 2.
    for (int i = 0; i < 2; ++i)
        sessionwriter::append(path, TScheda::blank(), when);
    // Before any rules are stored, even a stored record gives no rows.
    QVERIFY(sheetlayout::storedMarkRows(path, 1).isEmpty());
    Rules rules;
    rules.tests = {{QStringLiteral("Scritto"), TestKind::Scritta, 3000, 2100}};
    competitionstore::storeRules(path, rules, when);
    QHash<qint64, CandidateMarks> marks;
    // Record 2 gets one mark, 2475 hundredths, shown as 24,75 both for the test and for the total.
    marks[2].tests.insert(QStringLiteral("Scritto"), TestMarks{{2475}, Attendance::Presente});
    competitionstore::storeMany(path, rules, marks, when);
    using Rows = QList<std::pair<QString, QString>>;
    QCOMPARE(sheetlayout::storedMarkRows(path, 2),
             (Rows{{QStringLiteral("Scritto"), QStringLiteral("24,75")},
                   {QStringLiteral("Totale"), QStringLiteral("24,75")}}));
    // Record 1 has no marks: its test asks for one, and its total is an em dash.
    QCOMPARE(sheetlayout::storedMarkRows(path, 1),
             (Rows{{QStringLiteral("Scritto"), QStringLiteral("Voto mancante")},
                   {QStringLiteral("Totale"), QStringLiteral("\u2014")}}));
    // Record 0, the new-record case, gives no rows.
    QVERIFY(sheetlayout::storedMarkRows(path, 0).isEmpty());
}

// The sheet as the printer gets it, read back from a PDF.
void TestSheet::pdfSmoke()
{
    SheetValues v = sample();
    // The bracketed word must print literally, and the 60 W characters push CODA beyond the name's
    // box.
    v.candidate = QStringLiteral("Rossi Mario [Concorrente] ") + QString(60, u'W') + QStringLiteral("CODA");
    QString details = QStringLiteral("Prima riga\n\nTerza riga\n");
    // 200 numbered lines in all, far more than the details box holds.
    for (int i = 4; i <= 200; ++i)
        details += QStringLiteral("riga%1\n").arg(i);
    v.examDetails = details;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    // The job is built directly from the layout, not through a window; its last field is false,
    // marking a print rather than a preview.
    FakePrintService::Job job{sheetlayout::reportName(), sheetlayout::layout(v, Variant::Print), false};
    QVERIFY(FakePrintService::renderPdf(job, path));
    // Exactly one page, with the report name in the PDF metadata.
    QVERIFY(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QVERIFY(pdfInfo(path).contains(QStringLiteral("Candidato ed esame")));
    QVERIFY(pdfInfo(path).contains(QStringLiteral("(A4)")));

    const QString text = FakePrintService::pdfText(path);
    for (const char *expected :
         {"Concorso 2026", "p. 12", "CANDIDATO:", "Rossi Mario [Concorrente]", "CODICE FISCALE:",
          "RSSMRA80A01H501U", "PROVENIENZA:", "DETTAGLI ESAME:", "Prima riga", "Terza riga", "riga4",
          "DATA ESAME:", "01/02/2026", "Punteggio totale:", "27,50", "NOTE:", "Nessuna"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The accented letter must survive into the PDF text.
    QVERIFY(text.contains(QStringLiteral("Forl\u00ec")));
    // Cut at the right edge of the name's box and at the lower edge of the details' box.
    QVERIFY(!text.contains(QStringLiteral("CODA")));
    QVERIFY(!text.contains(QStringLiteral("riga200")));
}

void TestSheet::windows_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("print") << false;
    QTest::newRow("preview") << true;
}

void TestSheet::windows()
{
    QFETCH(bool, preview);
    TestApp t;
    // Both windows share DialogWindow as a base, so one pointer serves both rows.
    std::unique_ptr<DialogWindow> w;
    if (preview)
        w = std::make_unique<TfrmAnteprimaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
    else
        w = std::make_unique<TfrmStampaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
    // Object name and title differ per window; both titles start with a blank.
    QCOMPARE(w->objectName(),
             preview ? QStringLiteral("frmAnteprimaPagina") : QStringLiteral("frmStampaPagina"));
    QCOMPARE(w->windowTitle(),
             preview ? QStringLiteral(" Anteprima di stampa") : QStringLiteral(" Stampa scheda"));
    QCOMPARE(w->size(), QSize(362, 287));
    // Neither window offers a close, minimise or maximise button.
    QVERIFY(!(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    auto *annulla = getChild<QPushButton>(w.get(), QStringLiteral("btnAnnulla"));
    auto *stampa = getChild<QPushButton>(w.get(), QStringLiteral("btnStampa"));
    QVERIFY(annulla && stampa);
    QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(stampa->text(), preview ? QStringLiteral("Mostra anteprima") : QStringLiteral("Stampa"));
    QCOMPARE(annulla->size(), QSize(137, 28));
    QCOMPARE(stampa->size(), QSize(137, 28));
    QVERIFY(annulla->x() < stampa->x());
    QCOMPARE(stampa->cursor().shape(), Qt::PointingHandCursor);
    // Background panel size; the print window shows imgLogo01 and the preview icoInf01.
    QCOMPARE(getChild<QWidget>(w.get(), QStringLiteral("shpSfondo"))->size(), QSize(327, 215));
    QVERIFY(getChild<QWidget>(w.get(), preview ? QStringLiteral("icoInf01") : QStringLiteral("imgLogo01")));
}

void TestSheet::actionPrintsAndCloses_data()
{
    // Reuses the two rows, print and preview.
    windows_data();
}

// The values come from the editor's controls as typed, saved or not.
void TestSheet::actionPrintsAndCloses()
{
    QFETCH(bool, preview);
    TestApp t;
    SheetValues v = sample();
    v.examDetails = QStringLiteral("\nProva scritta\n\nProva orale\n");
    fillEditor(t, v);
    // The name is cleared and typed key by key, so the sheet gets the control's text as typed,
    // with nothing saved.
    t->frmTorneo()->txtConcorrente->setText(QString());
    typeText(t->frmTorneo()->txtConcorrente, QStringLiteral("Ner\u00ec Gina"));

    std::unique_ptr<DialogWindow> w;
    // The values are read from the editor when the window is built.
    if (preview)
        w = std::make_unique<TfrmAnteprimaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
    else
        w = std::make_unique<TfrmStampaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
    w->show();
    // Clicking the action button must queue one job and hide the window.
    getChild<QPushButton>(w.get(), QStringLiteral("btnStampa"))->click();

    QCOMPARE(t.print().jobs.size(), 1);
    const FakePrintService::Job &job = t.print().jobs.first();
    QCOMPARE(job.preview, preview);
    QCOMPARE(job.title, QStringLiteral("Candidato ed esame"));
    // The expected texts come from the layout of the same values with the typed name.
    v.candidate = QStringLiteral("Ner\u00ec Gina");
    QCOMPARE(job.pages.pages.size(), 1);
    const PageModel expected = sheetlayout::layout(v, preview ? Variant::Preview : Variant::Print);
    for (const char *name : {"lblNome", "txtPagina", "txtConcorrente", "txtResponsabile", "txtTelefono",
                             "txtEmail", "txtGare", "txtPunteggio", "txtNote"})
        QCOMPARE(only(job.pages, name).text, only(expected, name).text);
    // The leading and trailing empty lines of the details are gone; the empty line between the two
    // texts stays.
    QCOMPARE(only(job.pages, "txtGare").text, QStringLiteral("Prova scritta\n\nProva orale"));
    QCOMPARE(only(job.pages, "txtTelefono").rect, only(expected, "txtTelefono").rect);
    QVERIFY(!w->isVisible());
    // No message was raised along the way.
    QVERIFY(t.messages().take().isEmpty());
}

void TestSheet::cancelCloses()
{
    TestApp t;
    fillEditor(t, sample());
    {
        // The print dialog cancelled: nothing printed, the window closes.
        TfrmStampaPagina w(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
        w.show();
        // The dialog is refused after the window is shown; the click then still closes the window
        // without a job.
        t.print().acceptDialog = false;
        w.btnStampa->click();
        QCOMPARE(t.print().dialogsShown, 1);
        QVERIFY(t.print().jobs.isEmpty());
        QVERIFY(!w.isVisible());
    }
    for (bool preview : {false, true}) {
        // Annulla: no dialog, no preview.
        std::unique_ptr<SheetWindow> w;
        if (preview)
            w = std::make_unique<TfrmAnteprimaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
        else
            w = std::make_unique<TfrmStampaPagina>(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
        w->show();
        // Annulla closes the window without asking the print service, so dialogsShown stays at one
        // after both windows.
        w->btnAnnulla->click();
        QVERIFY(!w->isVisible());
    }
    QCOMPARE(t.print().dialogsShown, 1);
    QVERIFY(t.print().jobs.isEmpty());
}

// Enter presses the button that has the focus; a fresh window offers the action.
void TestSheet::enterOnAnnullaPrintsNothing()
{
    TestApp t;
    fillEditor(t, sample());
    for (bool preview : {false, true}) {
        for (Qt::Key key : {Qt::Key_Enter, Qt::Key_Return}) {
            std::unique_ptr<SheetWindow> w;
            if (preview)
                w = std::make_unique<TfrmAnteprimaPagina>(t.app(), t->frmTorneo()->sheetValues(),
                                                          t->frmTorneo());
            else
                w = std::make_unique<TfrmStampaPagina>(t.app(), t->frmTorneo()->sheetValues(),
                                                       t->frmTorneo());
            w->show();
            // Keys go to the active window, so the test first waits until this one is active.
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            // A fresh window puts the focus on the action button.
            QCOMPARE(QApplication::focusWidget(), w->btnStampa);
            QTest::keyClick(w->btnStampa, Qt::Key_Tab);
            // QTRY_COMPARE retries until the focus has moved to Annulla.
            QTRY_COMPARE(QApplication::focusWidget(), w->btnAnnulla);
            // Enter or Return on Annulla closes the window; over all four windows no dialog is
            // shown.
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(!w->isVisible());
        }
    }
    QCOMPARE(t.print().dialogsShown, 0);
    QVERIFY(t.print().jobs.isEmpty());
}

void TestSheet::openedByEditor_data()
{
    windows_data();
}

// Each click makes a new modal window over the editor, which goes when it closes.
void TestSheet::openedByEditor()
{
    QFETCH(bool, preview);
    TestApp t;
    fillEditor(t, sample());
    // Two rounds show that each open call builds a fresh window.
    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        // The hook is set before the open call and runs when the modal window appears; seen is
        // checked right after the call, so the call returns only once the window has closed.
        whenModal([&](QWidget *w) {
            seen = true;
            QCOMPARE(w->objectName(),
                     preview ? QStringLiteral("frmAnteprimaPagina") : QStringLiteral("frmStampaPagina"));
            QCOMPARE(w->parentWidget(), t->frmTorneo());
            // Escape does not leave the window.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            // Clicking btnStampa prints and closes the window, which ends the modal wait.
            getChild<QPushButton>(w, QStringLiteral("btnStampa"))->click();
        });
        if (preview)
            sheet::openPreview(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
        else
            sheet::openPrint(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo());
        QVERIFY(seen);
        // No SheetWindow remains under the editor, so the closed window was also deleted.
        QVERIFY(!t->frmTorneo()->findChild<SheetWindow *>());
    }
    // One job per round, each with the preview flag of the row.
    QCOMPARE(t.print().jobs.size(), 2);
    QCOMPARE(t.print().jobs.at(1).preview, preview);
}

SINTAREL_TEST_MAIN(TestSheet)
#include "tst_sheet.moc"
