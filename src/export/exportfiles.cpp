#include "export/exportfiles.h"

#include "archive/fileaccess.h"
#include "common/errors.h"
#include "common/text.h"
#include "export/exportgrid.h"

#include <QDir>

namespace exportfiles
{

QList<int> filledRows(const ExportGridModel &grid)
{
    QList<int> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < ExportGridModel::kColumns; ++c) {
            if (!cellText(grid, r, c).isEmpty()) {
                rows.append(r);
                break;
            }
        }
    }
    return rows;
}

QString cellText(const ExportGridModel &grid, int row, int column)
{
    return text::trimmed(grid.cell(row, column));
}

void writeReplacing(const QString &path, const QByteArray &bytes)
{
    switch (wholefile::write(path, bytes)) {
    case wholefile::Outcome::Written:
        return;
    case wholefile::Outcome::NotCreated:
        throw SintarelError(
            QStringLiteral("Impossibile creare il file %1").arg(QDir::toNativeSeparators(path)));
    case wholefile::Outcome::NotWritten:
        break;
    }
    throw SintarelError(
        QStringLiteral("Scrittura non riuscita nel file %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace exportfiles
