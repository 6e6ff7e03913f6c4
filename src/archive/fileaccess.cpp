#include "archive/fileaccess.h"

#include "archive/systemfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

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
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        // New files get the usual rw-r--r-- less the umask.
        constexpr auto kNewFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther;
        if (file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered, kNewFile))
            return file;
    }
    // Another program created it in the meantime, after our first opening or
    // after our look: open theirs.
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file;
    return nullptr;
}

bool SystemFileAccess::lockExclusive(QIODevice &device, int timeoutMs)
{
    m_lockUnsupported = false;
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        switch (systemfile::tryLockExclusive(*file)) {
        case systemfile::LockAttempt::Locked:
            return true;
        case systemfile::LockAttempt::Unsupported:
            m_lockUnsupported = true;
            return false;
        case systemfile::LockAttempt::Failed:
            return false;
        case systemfile::LockAttempt::Busy:
            break;
        }
        if (timer.elapsed() >= timeoutMs)
            return false;
        // A program saving again and again frees the lock only for moments
        // between its openings: look often enough to catch one.
        QThread::msleep(1);
    }
}

bool SystemFileAccess::stillNamed(QIODevice &device, const QString &path)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    return !file || systemfile::stillNamed(*file, path);
}

bool SystemFileAccess::syncToDisk(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    return file && systemfile::sync(*file);
}

bool SystemFileAccess::resize(QIODevice &device, qint64 size)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    return file && file->flush() && file->resize(size);
}

bool SystemFileAccess::syncFolder(const QString &folder)
{
    return systemfile::syncFolder(folder);
}

bool SystemFileAccess::replace(const QString &from, const QString &to)
{
    return systemfile::replace(from, to, nullptr);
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

bool read(const QString &path, QByteArray *bytes, qint64 limit)
{
    bytes->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Never more than the limit, even from a file that grows while it is read.
    *bytes = file.read(limit + 1);
    if (bytes->size() > limit) {
        bytes->clear();
        return false;
    }
    return file.error() == QFileDevice::NoError;
}

bool tooLarge(const QString &path)
{
    return QFileInfo(path).size() > kReadLimit;
}

QString tooLargeText(const QString &path)
{
    return QStringLiteral("Il file %1 è troppo grande (%2 byte, al massimo %3): è danneggiato oppure non è "
                          "un file del programma, e non è stato letto.")
        .arg(QDir::toNativeSeparators(path))
        .arg(QFileInfo(path).size())
        .arg(kReadLimit);
}

} // namespace wholefile
