#pragma once

#include <QString>

#include <optional>

// Whether the locks that keep two computers from overwriting each other's
// records work in a session's folder. A share mounted without a lock manager
// grants every lock (or refuses them all with ENOLCK); two appends can then land
// at the same offset. Found out before the first write, so the user can decide.
namespace sharedlocks
{

// One line of /proc/self/mountinfo, the fields that matter here.
struct Mount {
    QString mountPoint; // unescaped (\040 is a blank)
    QString fsType;     // "nfs", "nfs4", "cifs", "smb3", "ext4", ...
    QString mountOptions;
    QString superOptions; // the file system's own: "vers=3,...,local_lock=all"
};

std::optional<Mount> parseMountLine(const QString &line);

// The mount that holds an absolute, canonical path: the longest mount point that
// contains it, the later line where one is mounted over another.
std::optional<Mount> mountOf(const QString &mountInfo, const QString &path);

struct Finding {
    bool works = true;
    QString why; // what gave the locks away, for the curious (empty when they work)
};

// NFS mounted "nolock" or with "local_lock=flock|all" keeps flock() on the one
// computer; CIFS mounted "nobrl" sends no locks to the server.
Finding judgeMount(const Mount &mount);

// The whole check of a session's folder: on Linux the file system type and its
// mount options, then a trial through the program's file access: a lock the
// system refuses as unsupported, or a second lock on the same file granted
// while the first is held, means the locks do nothing.
Finding check(const QString &sessionPath);

// The question asked before any write to such a session.
QString warningText();

// The failure of a write refused for want of locks (SessionError::Cause::NoLocks),
// where the question was not asked first.
QString refusedText();

// The user answered that they work alone on this folder: from now on, in this
// run, the sessions in it are written without a lock where none can be had.
void goOnAlone(const QString &sessionPath);
bool goingOnAlone(const QString &sessionPath);

} // namespace sharedlocks
