/*
 * Helpers the export writers share: filledRows and cellText decide which rows and texts go out,
 * and the file helpers put bytes in place of an earlier file, throwing SintarelError with an
 * Italian message naming the file or folder on failure.
 */
#include "export/exportfiles.h"

#include "archive/replacingfile.h"
#include "archive/systemfile.h"
#include "common/errors.h"
#include "common/text.h"
#include "export/exportgrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace exportfiles
{

QList<int> filledRows(const ExportGridModel &grid)
{
    QList<int> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Only the fixed columns count; column 0 holds the record number of every row read from
        // the file, so each read row is kept even when its fields are empty, and only the rows
        // past the read records are dropped.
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

QString temporaryPathBeside(const QString &path)
{
    const QFileInfo info(path);
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!reserve.open())
        throw SintarelError(QStringLiteral("Impossibile creare un file nella cartella %1: %2")
                                .arg(QDir::toNativeSeparators(info.absolutePath()), reserve.errorString()));
    // Without this the file would vanish with reserve; the caller then owns it and must move or
    // remove it.
    reserve.setAutoRemove(false);
    return reserve.fileName();
}

void moveOver(const QString &temporary, const QString &path)
{
    QString reason;
    if (!systemfile::replace(temporary, path, &reason)) {
        // The temporary file is removed before throwing, so a failed replace leaves nothing beside
        // path.
        QFile::remove(temporary);
        throw SintarelError(QStringLiteral("Impossibile sostituire il file %1: %2")
                                .arg(QDir::toNativeSeparators(path), reason));
    }
}

void writeReplacing(const QString &path, const QByteArray &bytes)
{
    ReplacingFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SintarelError(QStringLiteral("Impossibile creare il file %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw SintarelError(QStringLiteral("Scrittura non riuscita nel file %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace exportfiles
