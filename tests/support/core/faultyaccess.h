#pragma once

#include "archive/fileaccess.h"

#include <QFile>

// Session files on the real disk, with faults on demand: open refused, lock not
// obtainable, reads or writes failing after N bytes (a disk that fills up), sync
// failing. Installed for one scope with ScopedAccess.
class FaultyAccess : public FileAccess
{
public:
    bool refuseOpen = false;
    bool refuseLock = false;
    bool refuseSync = false;
    bool fakeLocks = false; // every lock "granted", none taken: a share without a lock manager
    bool noLocks = false;   // every lock refused as unsupported (ENOLCK)
    qint64 readLimit = -1;  // bytes that can be read in one opening; -1 = no limit
    qint64 writeLimit = -1; // bytes written in one opening before a write fails (wholly); -1 = no limit
    bool diskFull = false;  // with writeLimit: writes that grow the file stop short; rewrites in place go on
    int openings = 0;

    std::unique_ptr<QIODevice> openReadWrite(const QString &path) override;
    bool lockExclusive(QIODevice &device, int timeoutMs) override;
    bool lockUnsupported() const override { return noLocks; }
    bool syncToDisk(QIODevice &device) override;
    bool resize(QIODevice &device, qint64 size) override;
    bool syncFolder(const QString &folder) override { return m_system.syncFolder(folder); }
    bool replace(const QString &from, const QString &to) override { return m_system.replace(from, to); }
    bool remove(const QString &path) override { return m_system.remove(path); }

private:
    SystemFileAccess m_system;
};

// A program that dies between its write and the end of the journal: the
// journal cannot be removed, so it stays on the disk as a crash leaves it.
class JournalStays : public SystemFileAccess
{
public:
    bool remove(const QString &path) override
    {
        return path.endsWith(QStringLiteral("-journal")) ? false : SystemFileAccess::remove(path);
    }
};

class ScopedAccess
{
public:
    explicit ScopedAccess(FileAccess *access) { FileAccess::install(access); }
    ~ScopedAccess() { FileAccess::install(nullptr); }
};
