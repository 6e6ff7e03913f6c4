/*
 * Turns the export grid into CSV bytes, the header row first and then each filled row, and writes
 * them through the shared replacing writer; progress can stop the document before any file is
 * touched.
 */
#include "export/csvexport.h"

#include "export/exportfiles.h"
#include "export/exportgrid.h"

namespace csvexport
{

// A cell ab"c becomes "ab""c"; text without any of the four characters is returned as is.
QString quoted(const QString &cell)
{
    if (!cell.contains(u';') && !cell.contains(u'"') && !cell.contains(u'\n') && !cell.contains(u'\r'))
        return cell;
    QString q = cell;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QByteArray document(const ExportGridModel &grid, const Progress &progress)
{
    constexpr qsizetype kProgressRows = 1000;
    const QList<int> rows = exportfiles::filledRows(grid);
    // One text for the whole document, the cells added in place.
    QString out;
    // Ninety-six characters per row is only an estimate; the text still grows past it.
    out.reserve((rows.size() + 1) * 96);
    const auto addRow = [&out, &grid](const auto &cellOf) {
        for (int c = 0; c < grid.allColumns(); ++c) {
            if (c > 0)
                out += u';';
            out += quoted(cellOf(c));
        }
        out += QLatin1String("\r\n");
    };
    addRow([&grid](int c) { return grid.header(c); });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Because of i > 0, progress is first asked at row 1000 and never for fewer rows; a false
        // answer returns a null array.
        if (progress && i % kProgressRows == 0 && i > 0 && !progress(i, rows.size()))
            return QByteArray();
        addRow([&](int c) { return exportfiles::cellText(grid, rows[i], c); });
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

bool writeFile(const QString &path, const ExportGridModel &grid, const Progress &progress)
{
    const QByteArray bytes = document(grid, progress);
    if (bytes.isNull())
        return false;
    exportfiles::writeReplacing(path, bytes);
    return true;
}

} // namespace csvexport
