#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

// The editable tables of the rules window (tests, titles, reserves): rows of
// texts added, removed and moved with the keyboard's focus kept on them.
namespace rulestable
{

inline constexpr char kNumeric[] = "numericColumns";

// Cells of these columns line up on the right, as numbers do.
void setNumericColumns(QTableWidget *t, const QList<int> &columns);

QStringList rowTexts(const QTableWidget *t, int row);
void fill(QTableWidget *t, const QList<QStringList> &rows);
// Appends a row and starts editing its first cell.
void addRow(QTableWidget *t, const QStringList &cells);
void removeRow(QTableWidget *t);
// Swaps the current row with the one above (-1) or below (+1); the cell keeps the focus.
void moveRow(QTableWidget *t, int step);

} // namespace rulestable
