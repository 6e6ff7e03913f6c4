#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ExportGridModel;

// What the XLSX and CSV writers share: the grid rows to write and the way a file
// replaces an earlier one.
namespace exportfiles
{

// The rows that hold any text: the empty rows the grid shows for an empty
// session are left out.
QList<int> filledRows(const ExportGridModel &grid);

// A grid cell as written: trimmed.
QString cellText(const ExportGridModel &grid, int row, int column);

// Writes bytes to a temporary file beside path, syncs it, renames it over path
// and syncs the folder. Throws SintarelError on any failure; path is then
// untouched.
void writeReplacing(const QString &path, const QByteArray &bytes);

} // namespace exportfiles
