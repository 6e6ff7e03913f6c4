/*
 * Finds the executable's folder and the place of the program's own files, always as paths with '/'
 * separators and a trailing '/'.
 */
#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programfolder
{

QString normalised(const QString &folder)
{
    // Backslashes become '/' first, so the end check sees only one kind of separator.
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(u'/'))
        f.append(u'/');
    return f;
}

QString ofExecutable()
{
    return normalised(QCoreApplication::applicationDirPath());
}

bool isPortable(const QString &programFolder)
{
    return QFileInfo::exists(normalised(programFolder) + QLatin1String(portableMarkerName()));
}

QString resourceFolder(const QString &programFolder)
{
    const QString folder = normalised(programFolder);
    if (isPortable(folder))
        return folder;
    // The package's layout (GNUInstallDirs): bin/ and share/ side by side.
    const QString shared = QDir::cleanPath(folder + QStringLiteral("../share/sintarel"));
    // For /usr/bin/ this is /usr/share/sintarel/ when that folder exists, otherwise /usr/bin/
    // itself.
    return QFileInfo(shared).isDir() ? normalised(shared) : folder;
}

} // namespace programfolder
