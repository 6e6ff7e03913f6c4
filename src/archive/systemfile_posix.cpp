#include "archive/systemfile.h"

#ifndef Q_OS_WIN

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

namespace systemfile
{

LockAttempt tryLockExclusive(QFileDevice &file)
{
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return LockAttempt::Locked;
    return errno == EWOULDBLOCK || errno == EINTR ? LockAttempt::Busy : LockAttempt::Failed;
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
