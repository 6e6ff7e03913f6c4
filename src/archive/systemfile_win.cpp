#include "archive/systemfile.h"

#ifdef Q_OS_WIN

#include <QDir>

#include <io.h>
#include <windows.h>

namespace systemfile
{

namespace
{

HANDLE nativeHandle(QFileDevice &file)
{
    // QFile's handle() on Windows is a C runtime descriptor over the file's HANDLE.
    const int fd = file.handle();
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

QString systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = n ? QString::fromWCharArray(text, int(n)).trimmed()
                        : QStringLiteral("errore di sistema %1").arg(code);
    LocalFree(text);
    return message;
}

} // namespace

LockAttempt tryLockExclusive(QFileDevice &file)
{
    const HANDLE h = nativeHandle(file);
    if (h == INVALID_HANDLE_VALUE)
        return LockAttempt::Failed;
    // Windows locks are mandatory: a locked range cannot be read through any
    // other handle, not even one of the same process (the backup copy taken
    // under the lock). So every copy of the program locks one byte far beyond
    // any session's end, which excludes the others as flock does on Linux and
    // is honoured by every client of a network share, while the records stay
    // readable. 2^62 lies beyond any file the program may hold.
    OVERLAPPED lockByte = {};
    lockByte.Offset = 0;
    lockByte.OffsetHigh = 0x40000000;
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &lockByte))
        return LockAttempt::Locked;
    const DWORD code = GetLastError();
    return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? LockAttempt::Busy : LockAttempt::Failed;
}

bool removesOpenFiles()
{
    return false;
}

bool stillNamed(QFileDevice &file, const QString &path)
{
    // Windows refuses to replace or delete a file another handle has open.
    Q_UNUSED(file);
    Q_UNUSED(path);
    return true;
}

bool syncFolder(const QString &folder)
{
    // No folder handle to flush: MoveFileEx's WRITE_THROUGH puts renames on disk.
    Q_UNUSED(folder);
    return true;
}

bool sync(QFileDevice &file)
{
    if (!file.flush())
        return false;
    const HANDLE h = nativeHandle(file);
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
}

bool replace(const QString &from, const QString &to, QString *error)
{
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
                    reinterpret_cast<const wchar_t *>(target.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error)
        *error = systemMessage(GetLastError());
    return false;
}

} // namespace systemfile

#endif
