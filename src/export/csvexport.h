#pragma once

#include "common/progress.h"

#include <QByteArray>
#include <QString>

class ExportGridModel;

// The grid as CSV for Italian spreadsheet programs: UTF-8 with BOM, ";" between
// cells, CR LF after every row, RFC 4180 quoting; the eight grid columns with
// their captions, the cells trimmed as the grid shows them (edits included),
// then each test's mark when the session has competition rules ("25,50").
namespace csvexport
{

// progress hears the rows made; when it answers false the document is null.
QByteArray document(const ExportGridModel &grid, const Progress &progress = {});

// One cell, quoted when it holds the separator, a quote or a line break.
QString quoted(const QString &cell);

// Writes the document to path through a temporary file. Throws SintarelError
// with the reason. False when progress stopped it: path is then untouched.
bool writeFile(const QString &path, const ExportGridModel &grid, const Progress &progress = {});

} // namespace csvexport
