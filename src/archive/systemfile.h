#pragma once

#include <QFileDevice>
#include <QString>

// The file operations whose system calls differ between Windows and the POSIX
// systems: one implementation file each (systemfile_win.cpp, systemfile_posix.cpp).
namespace systemfile
{

enum class LockAttempt {
    Locked,
    Busy,        // another process holds a lock: worth retrying
    Failed,      // the system refuses to lock this file at all
    Unsupported, // the file's system has no locks at all (a share without a lock manager)
};

// One attempt, without waiting, at the exclusive lock of the open file that
// every copy of the program takes before using it (flock on POSIX; LockFileEx
// on a fixed byte on Windows, the lock every client of a network share
// honours). Like flock it excludes the program's other copies, not readers.
// Closing the file releases it.
LockAttempt tryLockExclusive(QFileDevice &file);

// Pushes what was written to the file down to the disk (fsync, FlushFileBuffers).
bool sync(QFileDevice &file);

// Whether a file may be deleted, or replaced by a rename, while a handle holds it
// open: yes on POSIX; no on Windows, where Qt opens files without
// FILE_SHARE_DELETE, so the program's own handle must be closed first.
bool removesOpenFiles();

// Whether the open file is still the one the path names (not replaced or
// deleted meanwhile). Systems that refuse to replace an open file say yes.
bool stillNamed(QFileDevice &file, const QString &path);

// Pushes the folder's entries (files created, renamed or deleted) to the disk;
// where the system has no such call, its renames are written through already.
bool syncFolder(const QString &folder);

// Puts the file from in the place of to, replacing it in one step, and only
// returns once the replacement is on the disk where the system can tell.
// On failure *error gets the system's reason.
bool replace(const QString &from, const QString &to, QString *error);

} // namespace systemfile
