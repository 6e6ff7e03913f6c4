/*
 * Writes under a hidden temporary name in the target's folder and replaces the target only when
 * commit() succeeds. open reserves the name with QTemporaryFile and reopens it as this QFile.
 * commit syncs, closes and renames over the target. A temporary file still open at destruction was
 * never committed, and is removed.
 */
#include "archive/replacingfile.h"

#include "archive/systemfile.h"

#include <QFileInfo>
#include <QTemporaryFile>

ReplacingFile::ReplacingFile(const QString &target) : m_target(target) {}

ReplacingFile::~ReplacingFile()
{
    // Never committed: the temporary file goes, the target stays.
    if (!fileName().isEmpty() && QFile::isOpen()) {
        QFile::close();
        QFile::remove();
    }
}

bool ReplacingFile::open(OpenMode mode)
{
    const QFileInfo info(m_target);
    // Same folder as the target, so the rename stays on one file system. QTemporaryFile fills
    // "XXXXXX" to make the name unique.
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!reserve.open()) {
        setErrorString(reserve.errorString());
        return false;
    }
    // Keeps the reserved file when reserve closes, so this object can reopen it by name.
    reserve.setAutoRemove(false);
    const QString temporary = reserve.fileName();
    reserve.close();
    setFileName(temporary);
    m_cancelled = false;
    // ReadOnly is masked out: the device is write-only and truncated, whatever mode asks for.
    if (!QFile::open((mode | QIODevice::WriteOnly | QIODevice::Truncate) & ~QIODevice::ReadOnly)) {
        const QString reason = errorString();
        QFile::remove(temporary);
        setErrorString(reason);
        return false;
    }
    // A temporary file is private to its owner; the replacement reads like the
    // file it replaces, or like any new file.
    setPermissions(QFile::exists(m_target)
                       ? QFile::permissions(m_target)
                       : ReadOwner | WriteOwner | ReadUser | WriteUser | ReadGroup | ReadOther);
    return true;
}

bool ReplacingFile::commit()
{
    if (!isOpen())
        return false;
    const bool written = !m_cancelled && error() == QFileDevice::NoError && systemfile::sync(*this);
    // Taken before close, so the reason of a failed write or sync survives it. replace may set its
    // own reason instead.
    QString reason = errorString();
    QFile::close();
    if (written && error() == QFileDevice::NoError && systemfile::replace(fileName(), m_target, &reason))
        return true;
    // A cancelled or failed write skips the sync and the replace and ends here, deleting the
    // temporary file.
    QFile::remove();
    setErrorString(reason);
    return false;
}

void ReplacingFile::cancelWriting()
{
    m_cancelled = true;
}
