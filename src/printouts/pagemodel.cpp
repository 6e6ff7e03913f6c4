/*
 * Builds page items through three factories that set only the fields their kind uses, and gives
 * PageModel its helpers: paper size, turning a model that makes pages on demand into one that
 * keeps them, adding pages and finding items by name. The name look-ups read only the kept pages,
 * so a model with makePage must go through whole() first.
 */
#include "printouts/pagemodel.h"

PageItem PageItem::textBox(const QString &name, const QRectF &rect, const QString &text, const PageFont &font,
                           Qt::Alignment alignment, Flow flow, const QColor &color, const QColor &fill)
{
    PageItem item;
    item.kind = Kind::Text;
    item.name = name;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    item.flow = flow;
    item.color = color;
    item.fill = fill;
    return item;
}

PageItem PageItem::rectangle(const QString &name, const QRectF &rect, const QColor &fill,
                             const QColor &outline, qreal penWidth)
{
    PageItem item;
    item.kind = Kind::Rect;
    item.name = name;
    item.rect = rect;
    item.fill = fill;
    item.outline = outline;
    item.penWidth = penWidth;
    return item;
}

PageItem PageItem::line(const QString &name, const QPointF &from, const QPointF &to, const QColor &color,
                        qreal penWidth)
{
    PageItem item;
    item.kind = Kind::Line;
    item.name = name;
    // The line's endpoints become the rect's corners; the rect is not normalised, so its width or
    // height is negative when to lies left of or above from, and the painter still draws from
    // topLeft to bottomRight.
    item.rect = QRectF(from, to);
    item.color = color;
    item.penWidth = penWidth;
    return item;
}

QSizeF PageModel::paperSizeMm() const
{
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    // QPageSize gives the portrait size, so A4 is 210 × 297 mm and landscape returns 297 × 210.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

PageModel PageModel::whole() const
{
    PageModel kept;
    kept.paper = paper;
    kept.orientation = orientation;
    // pageCount and page dispatch on makePage, so this works for both kinds of model; the copy has
    // no makePage, so its own pageCount is its kept pages.
    kept.pages.reserve(pageCount());
    for (qsizetype k = 0; k < pageCount(); ++k)
        kept.pages.append(page(k));
    return kept;
}

Page &PageModel::addPage()
{
    pages.append(Page());
    // The returned reference holds only until the list next grows.
    return pages.last();
}

QList<PageItem> PageModel::itemsNamed(const QString &name) const
{
    QList<PageItem> found;
    for (const Page &page : pages)
        for (const PageItem &item : page.items)
            if (item.name == name)
                found.append(item);
    return found;
}

QStringList PageModel::textsOf(const QString &name) const
{
    QStringList texts;
    for (const PageItem &item : itemsNamed(name))
        texts.append(item.text);
    return texts;
}

QList<PageItem> PageModel::itemsNamed(qsizetype page, const QString &name) const
{
    QList<PageItem> found;
    // A page number out of range gives an empty list rather than failing.
    if (page < 0 || page >= pages.size())
        return found;
    for (const PageItem &item : pages.at(page).items)
        if (item.name == name)
            found.append(item);
    return found;
}
