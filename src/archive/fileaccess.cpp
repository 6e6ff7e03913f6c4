#include "archive/fileaccess.h"

#include "archive/systemfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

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
    if (file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
        return file;
    // Another program created it in the meantime.
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file;
    return nullptr;
}

bool SystemFileAccess::lockExclusive(QIODevice &device, int timeoutMs)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        switch (systemfile::tryLockExclusive(*file)) {
        case systemfile::LockAttempt::Locked:
            return true;
        case systemfile::LockAttempt::Failed:
            return false;
        case systemfile::LockAttempt::Busy:
            break;
        }
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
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
