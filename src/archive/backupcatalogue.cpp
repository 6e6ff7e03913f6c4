/*
 * Turns the backup copies of one session into the rows of a table, and exports one copy elsewhere.
 * entries asks backup::listCopies for the copies in the session's backup folder and measures each
 * file. cells formats an Entry in the column order of headers. exportCopy handles each side file
 * first and the copy itself last, each through copyWhole.
 */
#include "archive/backupcatalogue.h"

#include "archive/catalogue.h"
#include "archive/record.h"
#include "archive/sessionfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace backupcatalogue
{

QList<Entry> entries(const QString &sessionPath)
{
    const QString folder = backup::folderFor(sessionPath);
    const QString session = catalogue::sessionName(QFileInfo(sessionPath).fileName());
    QList<Entry> list;
    for (const backup::Copy &c : backup::listCopies(folder, session)) {
        Entry e;
        e.path = QDir(folder).filePath(c.name);
        e.time = c.time;
        e.size = QFileInfo(e.path).size();
        // Whole records only: integer division drops any bytes that do not fill a complete
        // TScheda::kSize record.
        e.records = e.size / TScheda::kSize;
        e.reason = c.reason;
        list.append(e);
    }
    return list;
}

QString reasonText(backup::Reason reason)
{
    switch (reason) {
    case backup::Reason::Import:
        return QStringLiteral("prima dell'importazione");
    case backup::Reason::Restore:
        return QStringLiteral("prima del ripristino");
    case backup::Reason::Automatic:
        break;
    }
    // Automatic breaks out of the switch to here, as does any value outside the enum.
    return QStringLiteral("automatica");
}

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 byte").arg(bytes);
    // Units switch at 1024 * 1024, so 1048575 bytes gives 1023.999…, which prints as "1024,0 KB".
    const bool mega = bytes >= 1024 * 1024;
    const double value = double(bytes) / (mega ? 1024.0 * 1024.0 : 1024.0);
    return QString::number(value, 'f', 1).replace(u'.', u',') +
           (mega ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

QStringList cells(const Entry &entry)
{
    return {timeText(entry.time), QString::number(entry.records), sizeText(entry.size),
            reasonText(entry.reason)};
}

QStringList headers()
{
    return {QStringLiteral("Data e ora"), QStringLiteral("Candidati"), QStringLiteral("Dimensione"),
            QStringLiteral("Motivo")};
}

namespace
{
bool copyWhole(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed stream
    // leaves any earlier file at to as it was.
    return out.open(QIODevice::WriteOnly) && backup::stream(in, out) && out.commit();
}
} // namespace

bool exportCopy(const QString &from, const QString &to)
{
    // The side files go with the copy, under the chosen name: without them the
    // copy of a competition lacks its rules and marks.
    for (const QString &suffix : SessionFile::sideSuffixes()) {
        // Because side files are handled first, a failure returns before the copy itself is
        // written.
        if (QFileInfo::exists(from + suffix)
                ? !copyWhole(from + suffix, to + suffix)
                : (QFileInfo::exists(to + suffix) && !QFile::remove(to + suffix)))
            return false;
    }
    return copyWhole(from, to);
}
} // namespace backupcatalogue
