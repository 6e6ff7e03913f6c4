#include "archive/fileaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
FileAccess *g_installed = nullptr;
}

FileAccess &FileAccess::current()
{
    static SystemFileAccess system;
    return g_installed ? *g_installed : system;
}

void FileAccess::install(FileAccess *access)
{
    g_installed = access;
}

std::unique_ptr<QIODevice> SystemFileAccess::openReadWrite(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    // Unbuffered, so that a failing write (a full disk) is seen by the write itself.
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file;
    // An existing file we may not open takes the failure path: it is never
    // replaced by an empty one.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return nullptr;
    // New files get the usual rw-r--r-- less the umask.
    constexpr auto kNewFile =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered, kNewFile))
        return file;
    // Another program created it in the meantime.
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file;
    return nullptr;
}

bool SystemFileAccess::lockExclusive(QIODevice &device, int timeoutMs)
{
#ifdef Q_OS_UNIX
    m_lockUnsupported = false;
    auto *file = qobject_cast<QFile *>(&device);
    if (!file)
        return false;
    const int fd = file->handle();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // A share mounted without a lock manager: no lock can ever be had.
        if (errno == ENOLCK) {
            m_lockUnsupported = true;
            return false;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (timer.elapsed() >= timeoutMs)
            return false;
        // A program saving again and again frees the lock only for moments
        // between its openings: look often enough to catch one.
        QThread::msleep(1);
    }
#else
    Q_UNUSED(device);
    Q_UNUSED(timeoutMs);
    return true;
#endif
}

bool SystemFileAccess::stillNamed(QIODevice &device, const QString &path)
{
#ifdef Q_OS_UNIX
    auto *file = qobject_cast<QFile *>(&device);
    if (!file)
        return true;
    struct stat open {
    };
    struct stat named {
    };
    if (::fstat(file->handle(), &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#else
    // The systems without inodes refuse to replace a file that is open.
    Q_UNUSED(device);
    Q_UNUSED(path);
    return true;
#endif
}

bool SystemFileAccess::syncToDisk(QIODevice &device)
{
    auto *file = qobject_cast<QFile *>(&device);
    if (!file)
        return false;
    if (!file->flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file->handle()) == 0;
#else
    return true;
#endif
}

bool SystemFileAccess::resize(QIODevice &device, qint64 size)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    return file && file->flush() && file->resize(size);
}

bool SystemFileAccess::syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

bool SystemFileAccess::replace(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    // rename() replaces the target in one step; QFile::rename refuses an existing one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#elif defined(Q_OS_WIN)
    return ::MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                         reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return false;
#endif
}

bool SystemFileAccess::remove(const QString &path)
{
    return QFile::remove(path) || (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
}

namespace wholefile
{

Outcome write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

Outcome write(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    FileAccess &access = FileAccess::current();
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // A temporary name of this program and this write: two copies of the
    // program, or two threads, never share one.
    static std::atomic<int> writes{0};
    const QString temporary = QStringLiteral("%1/.%2.%3-%4.tmp")
                                  .arg(folder, info.fileName())
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(++writes);
    auto file = access.openReadWrite(temporary);
    if (!file)
        return Outcome::NotCreated;
    const bool written = access.resize(*file, 0) && fill(*file) && access.syncToDisk(*file);
    file->close();
    if (!written || !access.replace(temporary, path)) {
        access.remove(temporary);
        return Outcome::NotWritten;
    }
    // The file is whole under its name either way; without the folder sync the
    // old one may come back after a power cut, which is still whole.
    access.syncFolder(folder);
    return Outcome::Written;
}

Outcome editIni(const QString &path, const std::function<void(QSettings &)> &edit)
{
    QByteArray bytes;
    if (!read(path, &bytes))
        return Outcome::NotWritten;
    // A scratch copy of a fresh name each time: QSettings keeps what it read of a
    // path for the whole run.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return Outcome::NotCreated;
    const QString copy = scratch.filePath(QStringLiteral("edit.ini"));
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return Outcome::NotCreated;
    file.close();
    {
        QSettings ini(copy, QSettings::IniFormat);
        edit(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return Outcome::NotWritten;
    }
    if (!read(copy, &bytes))
        return Outcome::NotWritten;
    return write(path, bytes);
}

bool read(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace wholefile
