/*
 * Draws a PageModel on any paged paint device: every millimetre measure is scaled to device dots
 * by the device's logical resolution, items are painted in list order each with its own painter
 * state, and text is clipped to its box. pageSequence turns a page count, page ranges, copies and
 * collation into the order of sheets; paintSequence paints that order with one newPage between
 * sheets and can be stopped before any sheet by a callback. paintModel and renderPdf take the
 * all-pages, one-copy path, the PDF at 600 dpi with zero margins.
 */
#include "printouts/pagepainter.h"

#include "printouts/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextOption>

#include <algorithm>

namespace report
{

QPageLayout pageLayout(const PageModel &model)
{
    // Zero margins, so the model's coordinates, measured from the paper's corner, land on the
    // paper's corner.
    return QPageLayout(QPageSize(model.paper), model.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The font at its size on paper, whatever the resolution the device reports
// (a printer, a PDF writer or an image with its own scale).
static QFont makeFont(const PageFont &f, const QPainter &painter, qreal dotsPerMmY)
{
    QFont font(f.family);
    // With no device, 72 dpi is assumed.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // The factor undoes any gap between the scale used for coordinates and the device's own
    // resolution. From paintSequence the two agree and the factor is 1; with 10 dots per mm (254
    // dpi) on a device reporting 96 dpi, it is 254 / 96 ≈ 2.65, so 8 pt becomes about 21.2 pt.
    font.setPointSizeF(f.pointSize * dotsPerMmY * 25.4 / deviceDpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // Printed text keeps the font's own metrics, so fixed-width columns match the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Courier families also get the monospace style hint, so substitution prefers a fixed-width
    // face.
    if (f.family.contains(QLatin1String("Courier"), Qt::CaseInsensitive))
        font.setStyleHint(QFont::Monospace);
    return font;
}

static QPen makePen(const QColor &color, qreal widthMm, qreal dotsPerMm)
{
    QPen pen(color);
    // At least one device dot, so a thin pen never vanishes on a coarse device; at 600 dpi a 0.26
    // mm pen is about 6.1 dots.
    pen.setWidthF(qMax<qreal>(widthMm * dotsPerMm, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Drops the characters that would start beyond the box's right edge, so a cut
// line holds only what shows on paper (text extraction from a PDF ignores the
// clip). The clip still trims a character that crosses the edge.
static QString cutToWidth(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    // Each line is cut on its own; a line that fits is kept whole.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (metrics.horizontalAdvance(line) <= width)
            continue;
        qreal x = 0;
        qsizetype keep = 0;
        // A character that starts before width is kept even if it ends past it. With width 10 and
        // advances 4, 4, 4, x runs 4, 8, 12, so all three stay, since the third starts at 8.
        while (keep < line.size() && x < width) {
            x += metrics.horizontalAdvance(line.at(keep));
            ++keep;
        }
        line.truncate(keep);
    }
    return lines.join(u'\n');
}

void paintPage(QPainter &painter, const Page &page, qreal dotsPerMmX, qreal dotsPerMmY)
{
    // Separate x and y scales, for devices whose horizontal and vertical resolutions differ.
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(mm.left() * dotsPerMmX, mm.top() * dotsPerMmY, mm.width() * dotsPerMmX,
                      mm.height() * dotsPerMmY);
    };
    for (const PageItem &item : page.items) {
        // save and restore around each item keep its pen, font and clip from reaching the next
        // item.
        painter.save();
        const QRectF box = toDevice(item.rect);
        switch (item.kind) {
        case PageItem::Kind::Line:
            // Line and outline widths use the horizontal scale only.
            painter.setPen(makePen(item.color, item.penWidth, dotsPerMmX));
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case PageItem::Kind::Rect:
        case PageItem::Kind::Text:
            // Fill goes first so text and outline draw over it.
            if (item.fill.isValid())
                painter.fillRect(box, item.fill);
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty()) {
                // IntersectClip narrows any clip already set on the painter instead of replacing
                // it.
                painter.setClipRect(box, Qt::IntersectClip);
                painter.setFont(makeFont(item.font, painter, dotsPerMmY));
                painter.setPen(item.color);
                QTextOption option(item.alignment);
                option.setWrapMode(item.flow == PageItem::Flow::Wrap
                                       ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
                // Only left-aligned clipped text is cut beforehand; centred, right-aligned and
                // wrapped text rely on the clip alone.
                const QString text =
                    item.flow == PageItem::Flow::Clip && (item.alignment & Qt::AlignLeft)
                        ? cutToWidth(item.text, QFontMetricsF(painter.font(), painter.device()), box.width())
                        : item.text;
                painter.drawText(box, text, option);
                // Clipping is turned off before the outline, so the frame drawn on the box edge is
                // not trimmed by the text clip.
                painter.setClipping(false);
            }
            if (item.outline.isValid()) {
                painter.setPen(makePen(item.outline, item.penWidth, dotsPerMmX));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
            break;
        }
        painter.restore();
    }
}

QList<qsizetype> pageSequence(qsizetype pageCount, const QPageRanges &ranges, int copies, bool collate,
                              bool lastFirst)
{
    // Ranges hold 1-based page numbers; an empty range set means every page.
    QList<qsizetype> set;
    for (qsizetype page = 0; page < pageCount; ++page)
        if (ranges.isEmpty() || ranges.contains(int(page + 1)))
            set.append(page);
    // Reversal comes before the copies are made, so each collated copy also runs last to first.
    if (lastFirst)
        std::reverse(set.begin(), set.end());
    QList<qsizetype> sequence;
    // A copy count below 1 counts as one.
    const int count = qMax(copies, 1);
    // With pages {0, 1} and 2 copies, collated gives 0, 1, 0, 1 and uncollated gives 0, 0, 1, 1.
    if (collate) {
        for (int copy = 0; copy < count; ++copy)
            sequence.append(set);
    } else {
        for (const qsizetype page : set)
            for (int copy = 0; copy < count; ++copy)
                sequence.append(page);
    }
    return sequence;
}

PaintResult paintSequence(const PageModel &model, QPagedPaintDevice &device, QPainter &painter,
                          const QList<qsizetype> &sequence,
                          const std::function<bool(qsizetype, qsizetype)> &beforeSheet)
{
    if (!painter.begin(&device))
        return PaintResult::Failed;
    const qreal dotsPerMmX = device.logicalDpiX() / 25.4;
    const qreal dotsPerMmY = device.logicalDpiY() / 25.4;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // The callback gets the 1-based sheet number and the sheet total; false stops before that
        // sheet is drawn.
        if (beforeSheet && !beforeSheet(i + 1, sequence.size()))
            return PaintResult::Stopped;
        // The device starts on its first page, so newPage is called only between sheets.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return PaintResult::Failed;
        }
        // page() makes a page made on demand only here, one sheet at a time, and the same page is
        // made again for each copy.
        paintPage(painter, model.page(sequence.at(i)), dotsPerMmX, dotsPerMmY);
    }
    // The result of end decides Done, so a device that fails while finishing reports Failed.
    return painter.end() ? PaintResult::Done : PaintResult::Failed;
}

bool paintModel(const PageModel &model, QPagedPaintDevice &device)
{
    QPainter painter;
    // Every page once, in order: empty ranges, one copy, collated and no callback.
    return paintSequence(model, device, painter, pageSequence(model.pageCount(), QPageRanges(), 1, true)) ==
           PaintResult::Done;
}

bool renderPdf(const PageModel &model, const QString &path, const QString &title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Sintarel"));
    // At 600 dpi, paintSequence scales by about 23.6 dots per mm.
    writer.setResolution(600);
    // The writer refusing the layout ends the render before anything is drawn.
    if (!writer.setPageLayout(pageLayout(model)))
        return false;
    return paintModel(model, writer);
}

} // namespace report
