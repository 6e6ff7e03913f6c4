#include "printouts/listprintout.h"

#include "common/formats.h"
#include "common/text.h"

#include <memory>
#include <vector>

namespace listprint
{

namespace
{
const QColor kSlateGray(0x70, 0x80, 0x90);
constexpr qreal kPaperHeight = 210.0;
constexpr qreal kBottom = kPaperHeight - kMargin;
// Rounding slack, so a line that exactly fills the page still fits.
constexpr qreal kSlack = 0.001;
} // namespace

QString separatorLine()
{
    QString s;
    for (int i = 0; i < 16; ++i) {
        if (i > 0)
            s += u' ';
        s += u'-';
    }
    return s;
}

QString totalLine(const QString &count)
{
    return QStringLiteral("TOTALE CANDIDATI:           ") + text::trimmed(count);
}

PrintLines::PrintLines(const QStringList &lines)
    : count(lines.size()), at([lines](qsizetype i) { return lines.at(i); })
{
}

QStringList rankingLines(const QStringList &lines, const QString &count)
{
    QStringList all = lines;
    all.append(separatorLine());
    all.append(totalLine(count));
    return all;
}

PrintLines rankingLines(const PrintLines &lines, const QString &count)
{
    const QString total = totalLine(count);
    return PrintLines{lines.count + 2, [lines, total](qsizetype i) {
                          return i < lines.count ? lines.at(i) : i == lines.count ? separatorLine() : total;
                      }};
}

QString dateBarText(const QDate &date)
{
    return QStringLiteral("Stampa eseguita in data ") + formats::date(date);
}

namespace
{
// Where the lines break into pages: the first line of each page, and whether the
// date bar needs a page of its own after them. The same running sum of line
// heights as the pages themselves use, so both agree to the last line.
struct PageBreaks {
    std::vector<qsizetype> firstLine;
    bool dateBarAlone = false;
};

qreal linesTop(qsizetype page)
{
    return page == 0 ? kMargin + kTitleBandHeight : kMargin;
}

PageBreaks pageBreaks(qsizetype lineCount)
{
    PageBreaks breaks;
    breaks.firstLine.push_back(0);
    qreal y = linesTop(0);
    for (qsizetype i = 0; i < lineCount; ++i) {
        if (y + kLinePitch > kBottom + kSlack) {
            breaks.firstLine.push_back(i);
            y = linesTop(1);
        }
        y += kLinePitch;
    }
    y += kBandPadding;
    breaks.dateBarAlone = y + kFooterBandHeight > kBottom + kSlack;
    return breaks;
}

PageItem dateBar(qreal y, const QDate &date)
{
    return PageItem::textBox(QStringLiteral("txtPagina"), QRectF(kMargin + 3, y + 2, 272, 5),
                             dateBarText(date), PageFont{QStringLiteral("Verdana"), 8, true}, Qt::AlignCenter,
                             PageItem::Flow::Clip, Qt::white, kSlateGray);
}

Page listPage(const QString &title, const PrintLines &lines, const QDate &date, const PageBreaks &breaks,
              qsizetype k)
{
    Page page;
    const qsizetype linePages = qsizetype(breaks.firstLine.size());
    if (k >= linePages) { // the date bar's own page
        page.items.append(dateBar(kMargin, date));
        return page;
    }
    if (k == 0)
        page.items.append(PageItem::textBox(QStringLiteral("txtTitolo"),
                                            QRectF(kMargin + 2, kMargin + 1, 273, 5), title,
                                            PageFont{QStringLiteral("Verdana"), 9, true}, Qt::AlignCenter,
                                            PageItem::Flow::Clip, Qt::white, kSlateGray));
    // The data band splits between lines; each line keeps its own height.
    const PageFont listFont{QStringLiteral("Courier New"), 8, false};
    const qsizetype first = breaks.firstLine[size_t(k)];
    const qsizetype end = k + 1 < linePages ? breaks.firstLine[size_t(k + 1)] : lines.count;
    qreal y = linesTop(k);
    for (qsizetype i = first; i < end; ++i) {
        page.items.append(PageItem::textBox(QStringLiteral("txtRiepilogo"),
                                            QRectF(kMargin + 3, y, kLineWidth, kLinePitch), lines.at(i),
                                            listFont));
        y += kLinePitch;
    }
    // The date bar follows the data band, on a new page when it does not fit.
    if (k == linePages - 1 && !breaks.dateBarAlone)
        page.items.append(dateBar(y + kBandPadding, date));
    return page;
}
} // namespace

PageModel layoutListPaged(const QString &title, const PrintLines &lines, const QDate &date)
{
    PageModel model;
    model.paper = QPageSize::A4;
    model.orientation = QPageLayout::Landscape;
    const auto breaks = std::make_shared<const PageBreaks>(pageBreaks(lines.count));
    model.madeCount = qsizetype(breaks->firstLine.size()) + (breaks->dateBarAlone ? 1 : 0);
    model.makePage = [title, lines, date, breaks](qsizetype k) {
        return listPage(title, lines, date, *breaks, k);
    };
    return model;
}

PageModel layoutList(const QString &title, const QStringList &lines, const QDate &date)
{
    return layoutListPaged(title, PrintLines(lines), date).whole();
}

} // namespace listprint
