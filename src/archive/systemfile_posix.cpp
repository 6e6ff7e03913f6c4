/*
 * POSIX versions of the systemfile calls, built only when the target is not Windows: each works
 * straight on the descriptor behind the Qt file or on the encoded path, and reports the outcome as
 * a bool or a LockAttempt.
 */
#include "archive/systemfile.h"

#ifndef Q_OS_WIN

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace systemfile
{

LockAttempt tryLockExclusive(QFileDevice &file)
{
    // LOCK_NB makes flock return at once; a lock held through another open file fails with
    // EWOULDBLOCK.
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return LockAttempt::Locked;
    // A share mounted without a lock manager: no lock can ever be had.
    if (errno == ENOLCK)
        return LockAttempt::Unsupported;
    // An interrupted call counts as Busy too, so the caller simply tries again.
    return errno == EWOULDBLOCK || errno == EINTR ? LockAttempt::Busy : LockAttempt::Failed;
}

bool removesOpenFiles()
{
    return true;
}

bool stillNamed(QFileDevice &file, const QString &path)
{
    struct stat open {
    };
    struct stat named {
    };
    if (::fstat(file.handle(), &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    // Same device and inode means the path still names the open file; a failed stat, as after
    // deletion, gives false.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

bool sync(QFileDevice &file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool replace(const QString &from, const QString &to, QString *error)
{
    // rename() replaces the target in one step; QFile::rename refuses an existing one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace systemfile

#endif
