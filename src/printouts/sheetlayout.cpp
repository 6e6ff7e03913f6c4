/*
 * Lays out the candidate sheet as one A4 portrait page and builds the rows of test marks that the
 * sheet can print at the foot of its details box. markRows turns rules and marks, through
 * evaluate, into name/value pairs, one per test plus a closing total row. storedMarkRows loads
 * rules and marks from a session and gives no rows on any load problem. layout places each item at
 * fixed millimetre positions, with a few widths that depend on preview or print, and shortens the
 * details box by the height the marks need.
 */
#include "printouts/sheetlayout.h"

#include "archive/sessionfile.h"
#include "common/text.h"
#include "competition/marks.h"
#include "competition/marksimport.h"
#include "session/competitionstore.h"

namespace sheetlayout
{

namespace
{

const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kCornflowerBlue(0x64, 0x95, 0xED);
const QColor kLightYellow(0xFF, 0xFF, 0xE0);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

// One pixel at 96 dpi.
constexpr qreal kLineWidth = 25.4 / 96.0;

PageFont arial(qreal pointSize, bool bold)
{
    return PageFont{QStringLiteral("Arial"), pointSize, bold};
}

// A filled rectangle whose outline has the fill colour.
PageItem strip(const char *name, qreal left, qreal top, qreal width, qreal height, const QColor &colour)
{
    // The outline has the fill colour at one pixel, so the strip's edge shows no frame of another
    // colour.
    return PageItem::rectangle(QString::fromLatin1(name), QRectF(left, top, width, height), colour, colour,
                               kLineWidth);
}

PageItem vertical(const char *name, qreal left, qreal top, qreal height)
{
    // Lines are black and one pixel wide, like the sheet's frame.
    return PageItem::line(QString::fromLatin1(name), QPointF(left, top), QPointF(left, top + height), kBlack,
                          kLineWidth);
}

PageItem horizontal(const char *name, qreal left, qreal top, qreal width)
{
    return PageItem::line(QString::fromLatin1(name), QPointF(left, top), QPointF(left + width, top), kBlack,
                          kLineWidth);
}

// A single-line text, cut at its box, vertically centred, on no background.
PageItem label(const char *name, qreal left, qreal top, qreal width, qreal height, const QString &text,
               const PageFont &font, const QColor &colour, Qt::Alignment horizontal = Qt::AlignLeft)
{
    // The caller's horizontal alignment is joined with vertical centring; left when none is given.
    return PageItem::textBox(QString::fromLatin1(name), QRectF(left, top, width, height), text, font,
                             horizontal | Qt::AlignVCenter, PageItem::Flow::Clip, colour);
}

// Line breaks of any origin as the page model's '\n'.
QString unifyLineBreaks(QString s)
{
    // "\r\n" goes first, so a CRLF pair becomes one '\n', not two.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    // Unicode paragraph and line separators also become '\n', so the page model splits on them.
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar::LineSeparator, u'\n');
    return s;
}

} // namespace

QList<std::pair<QString, QString>> markRows(const competition::Rules &rules,
                                            const competition::CandidateMarks &marks)
{
    using namespace competition;
    const Result result = evaluate(rules, marks);
    QList<std::pair<QString, QString>> rows;
    // Rows follow rules.tests by index, and result.tests is read at the same index.
    for (qsizetype i = 0; i < rules.tests.size(); ++i) {
        const TestResult &r = result.tests[i];
        QString shown;
        // Standing is checked before attendance, and attendance before the mark: NotAdmitted shows
        // "Non ammesso" whatever the mark, Out shows an em dash, a state other than Presente shows
        // its state text, and a present candidate with no mark shows "Voto mancante".
        if (r.standing == Standing::NotAdmitted)
            shown = QStringLiteral("Non ammesso");
        else if (r.standing == Standing::Out)
            shown = QStringLiteral("\u2014");
        else if (r.state != Attendance::Presente)
            shown = marksimport::stateText(r.state);
        else if (r.mark)
            shown = scoreText(*r.mark);
        else
            shown = QStringLiteral("Voto mancante");
        rows.append({rules.tests[i].name, shown});
    }
    // The total row always comes last, with an em dash when evaluate gives no total; layout prints
    // the last row in bold.
    rows.append(
        {QStringLiteral("Totale"), result.total ? scoreText(*result.total) : QStringLiteral("\u2014")});
    return rows;
}

QList<std::pair<QString, QString>> storedMarkRows(const QString &sessionPath, qint64 number)
{
    // A number below 1 gives no rows without touching the session.
    if (number < 1)
        return {};
    try {
        QString problem;
        const std::optional<competition::Rules> rules = competitionstore::loadRules(sessionPath, &problem);
        // No rules, or rules with no tests, give an empty list, which layout takes as no marks
        // section.
        if (!rules || rules->tests.isEmpty())
            return {};
        const competition::CandidateMarks marks =
            competitionstore::loadMarks(sessionPath, number, nullptr, &problem);
        // Damaged marks print no marks rather than wrong ones.
        if (!problem.isEmpty())
            return {};
        return markRows(*rules, marks);
    } catch (const SessionError &) {
        return {};
    }
}

QString reportName()
{
    return QStringLiteral("Candidato ed esame");
}

PageModel layout(const SheetValues &v, Variant variant)
{
    const bool preview = variant == Variant::Preview;
    // A control character stored in a field prints as a blank; the details keep their lines.
    const auto t = [](const QString &s, bool lines = false) {
        QString value = text::trimmed(s);
        text::blankControls(value, lines);
        return value;
    };

    PageModel model;
    model.paper = QPageSize::A4;
    model.orientation = QPageLayout::Portrait;
    // The reference into the page's items stays valid because no other page is added.
    QList<PageItem> &items = model.addPage().items;

    // Items are appended in drawing order, so the strips and labels after this beige background
    // draw over it.
    items.append(strip("Shape2", 11.0, 39.8, 188.0, 223.0, kBeige));
    items.append(vertical("Line1", 10.0, 15.0, 274.0));
    items.append(horizontal("Line2", 10.0, 289.2, 190.0));
    items.append(horizontal("Line3", 10.0, 14.8, 190.0));
    items.append(vertical("Line4", 200.0, 15.0, 274.0));
    items.append(label("lblNome", 10.0, 10.4, 169.0, 3.4, t(v.sessionName), arial(7, false), kBlack));
    items.append(strip("Shape6", 11.0, 16.0, 188.0, 6.0, kCornflowerBlue));
    items.append(label("titCommittente", 12.0, 17.2, 24.4, 3.8, QStringLiteral("CANDIDATO:"), arial(8, true),
                       kLightYellow));
    items.append(label("txtConcorrente", 38.0, 17.2, 159.0, 3.8, t(v.candidate), arial(8, true), kWhite));
    items.append(strip("Shape7", 11.0, 281.8, 188.0, 6.0, kBeige));
    items.append(strip("Shape13", 11.0, 275.0, 188.0, 5.8, kCornflowerBlue));
    items.append(label("Memo5", 12.0, 276.0, 186.0, 4.0, QStringLiteral("NOTE:"), arial(9, true), kWhite));
    // The marks take the foot of the details box: a caption strip, then a line each.
    constexpr qreal kMarkPitch = 4.6;
    // A caption of 8 mm plus 4.6 mm a row: three tests and the total give 8 + 4.6 × 4 = 26.4 mm,
    // leaving the details box 217.8 − 26.4 = 191.4 mm tall. With no marks the box keeps its full
    // 217.8 mm.
    const qreal marksHeight = v.marks.isEmpty() ? 0.0 : 8.0 + kMarkPitch * qreal(v.marks.size());
    // Details wrap at word boundaries and are cut at the box's foot; their line breaks are unified
    // first, and t keeps them, so each starts a new line.
    items.append(PageItem::textBox(QStringLiteral("txtGare"), QRectF(13.0, 42.0, 184.0, 217.8 - marksHeight),
                                   t(unifyLineBreaks(v.examDetails), true), arial(8, false),
                                   Qt::AlignLeft | Qt::AlignTop, PageItem::Flow::Wrap, kBlack, kBeige));
    items.append(label("txtNote", 12.0, 283.0, 186.0, 3.8, t(v.notes), arial(8, false), kBlack));
    items.append(strip("Shape15", 119.0, 266.0, 80.0, 5.8, kCornflowerBlue));
    items.append(label("Memo1", 121.0, 267.2, 31.0, 4.0, QStringLiteral("Punteggio totale:"), arial(9, true),
                       kLightYellow));
    items.append(strip("Shape1", 11.0, 266.0, 104.0, 6.0, kCornflowerBlue));
    items.append(
        label("Memo7", 12.0, 267.2, 26.4, 3.8, QStringLiteral("DATA ESAME:"), arial(8, true), kLightYellow));
    items.append(label("txtEmail", 40.0, 267.2, 74.0, 3.8, t(v.examDate), arial(8, true), kWhite));
    items.append(strip("Shape3", 11.0, 23.6, 79.0, 6.0, kCornflowerBlue));
    items.append(label("titImpresa", 12.0, 24.8, 30.4, 3.8, QStringLiteral("CODICE FISCALE:"), arial(8, true),
                       kLightYellow));
    items.append(label("txtResponsabile", 44.0, 24.8, 44.0, 3.8, t(v.fiscalCode), arial(8, true), kWhite));
    items.append(strip("Shape4", 92.0, 23.6, 107.0, 6.0, kCornflowerBlue));
    // The print variant moves the provenance value 1 mm left and widens it 1 mm, narrowing its
    // caption to match; in both variants the value ends at 197 mm.
    items.append(label("Memo6", 93.2, 24.8, preview ? 28.4 : 27.4, 3.8, QStringLiteral("PROVENIENZA:"),
                       arial(8, true), kLightYellow));
    items.append(label("txtTelefono", preview ? 123.0 : 122.0, 24.8, preview ? 74.0 : 75.0, 3.8,
                       t(v.provenance), arial(8, true), kWhite));
    // The record number is right-aligned against the frame's right edge, after "p. ".
    items.append(label("txtPagina", 180.0, 10.4, 20.0, 3.4, QStringLiteral("p. ") + t(v.recordNumber),
                       arial(7, false), kBlack, Qt::AlignRight));
    items.append(strip("Shape5", 11.0, 32.0, 188.0, 6.0, kCornflowerBlue));
    items.append(label("Memo2", 12.0, 33.0, 63.0, 4.0, QStringLiteral("DETTAGLI ESAME:"), arial(9, true),
                       kLightYellow));
    items.append(
        label("txtPunteggio", 153.0, 267.2, 45.0, 3.8, t(v.score), arial(8, true), kWhite, Qt::AlignRight));
    if (!v.marks.isEmpty()) {
        // The marks section starts 2 mm below the shortened details box. With marksHeight 26.4
        // that is 42 + 217.8 − 26.4 + 2 = 235.4 mm, and the fourth row sits at 235.4 + 7 + 4.6 × 3
        // = 256.2 mm, ending at 260.0 mm, above the total strip at 266 mm.
        const qreal top = 42.0 + 217.8 - marksHeight + 2.0;
        items.append(strip("shpVoti", 11.0, top, 188.0, 6.0, kCornflowerBlue));
        items.append(label("lblVoti", 12.0, top + 1.0, 120.0, 4.0, QStringLiteral("VOTI DELLE PROVE:"),
                           arial(9, true), kLightYellow));
        for (qsizetype i = 0; i < v.marks.size(); ++i) {
            const qreal y = top + 7.0 + kMarkPitch * qreal(i);
            // The last row is the total from markRows and prints bold.
            const bool total = i == v.marks.size() - 1;
            items.append(
                label("txtProva", 14.0, y, 140.0, 3.8, t(v.marks[i].first), arial(8, total), kBlack));
            // Values sit in a right-aligned column ending at 197 mm, matching the value fields
            // above.
            items.append(label("txtVoto", 155.0, y, 42.0, 3.8, t(v.marks[i].second), arial(8, total), kBlack,
                               Qt::AlignRight));
        }
    }
    return model;
}

} // namespace sheetlayout
