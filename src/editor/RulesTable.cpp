/*
 * Helpers that keep a QTableWidget's rows as plain text lists. Cells are written as new items
 * through setRow, which right-aligns a column when its index is in the list that setNumericColumns
 * stores as a table property. Reading, filling, appending, removing and swapping rows all work on
 * these items.
 */
#include "editor/RulesTable.h"

#include <QTableWidget>

namespace rulestable
{

QStringList rowTexts(const QTableWidget *t, int row)
{
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c)
        cells.append(t->item(row, c) ? t->item(row, c)->text() : QString());
    return cells;
}

namespace
{

void setRow(QTableWidget *t, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        // Without setNumericColumns the property is invalid and yields an empty list, so every
        // column aligns left.
        const bool numeric = t->property(kNumeric).value<QList<int>>().contains(c);
        item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        t->setItem(row, c, item);
    }
}

} // namespace

void fill(QTableWidget *t, const QList<QStringList> &rows)
{
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        setRow(t, r, rows[r]);
}

void addRow(QTableWidget *t, const QStringList &cells)
{
    const int row = t->rowCount();
    t->insertRow(row);
    setRow(t, row, cells);
    t->setCurrentCell(row, 0);
    t->setFocus();
    t->editItem(t->item(row, 0));
}

void removeRow(QTableWidget *t)
{
    const int row = t->currentRow();
    if (row < 0)
        return;
    t->removeRow(row);
    // The current cell stays at the same index or moves to the new last row: removing row 4 of 5
    // leaves 4 rows and selects row 3.
    if (t->rowCount() > 0)
        t->setCurrentCell(std::min(row, t->rowCount() - 1), 0);
}

// Swaps the current row with the one above (-1) or below (+1); the cell keeps the focus.
void moveRow(QTableWidget *t, int step)
{
    const int row = t->currentRow(), column = std::max(0, t->currentColumn());
    const int other = row + step;
    if (row < 0 || other < 0 || other >= t->rowCount())
        return;
    for (int c = 0; c < t->columnCount(); ++c) {
        // takeItem detaches each item before setItem places it, so the swap does not destroy items
        // that are still in use.
        QTableWidgetItem *a = t->takeItem(row, c);
        QTableWidgetItem *b = t->takeItem(other, c);
        t->setItem(row, c, b);
        t->setItem(other, c, a);
    }
    t->setCurrentCell(other, column);
}

void setNumericColumns(QTableWidget *t, const QList<int> &columns)
{
    t->setProperty(kNumeric, QVariant::fromValue(columns));
}

} // namespace rulestable
