#include "archive/sessionwriter.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "archive/systemfile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>

namespace sessionwriter
{

namespace
{

// The run's first copy of the open, locked session, read through the locking
// descriptor: the copy is never a half-written file, and shares that make the
// lock mandatory let no other descriptor read it.
bool copyBeforeWrite(SessionFile &file, const QString &sessionPath, const QDateTime &when)
{
    return backup::Keeper::thisRun().beforeWrite(file.lockedDevice(), sessionPath, when) ==
           backup::Result::Failed;
}

} // namespace

// Each store logs its lines while it still holds the lock and before its journal
// goes: a crash after the lines leaves a journal, whose rollback marks them void.

Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when,
                 const TScheda *readBefore)
{
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    const TScheda before = file.read(number - 1);
    // Compared under the lock, so no other save can slip in between.
    if (readBefore && std::memcmp(before.bytes(), readBefore->bytes(), TScheda::kSize) != 0) {
        file.close();
        done.number = number;
        done.conflict = true;
        done.theirs = before;
        return done;
    }
    done.backupFailed = copyBeforeWrite(file, sessionPath, when);
    file.overwrite(number - 1, record, when);
    file.flush();
    done.logFailed = !changelog::logChange(sessionPath, when, number, before, record);
    file.close();
    done.number = number;
    return done;
}

Stored append(const QString &sessionPath, const TScheda &record, const QDateTime &when)
{
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    done.backupFailed = copyBeforeWrite(file, sessionPath, when);
    done.number = file.append(record);
    file.flush();
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, {record});
    file.close();
    return done;
}

Stored appendAll(const QString &sessionPath, const RecordList &records, const QDateTime &when,
                 const Progress &progress)
{
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    // An import always leaves the session as it was before it in Backup, kept
    // whatever the copies of ordinary saves become.
    done.backupFailed = backup::copyFrom(file.lockedDevice(), sessionPath, when, backup::Reason::Import) ==
                        backup::Result::Failed;
    done.number = file.appendAll(records, progress, when);
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, records);
    file.close();
    return done;
}

Stored restore(const QString &sessionPath, const QString &copyPath, const QDateTime &when)
{
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly))
        throw SessionError(QStringLiteral("Impossibile leggere la copia %1").arg(copyPath));
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    const qint64 before = file.count();
    // Without the copy of what is replaced the restore does not happen.
    if (backup::copyFrom(file.lockedDevice(), sessionPath, when, backup::Reason::Restore) ==
        backup::Result::Failed)
        throw SessionError(
            QStringLiteral("Impossibile copiare il file %1 prima del ripristino").arg(sessionPath));
    // Windows renames nothing over a file a handle holds open, this one's
    // included: the lock is given up for the rename, which fails and changes
    // nothing should another copy open the session meanwhile; the log line is
    // then written under the lock taken again.
    const bool keepsLock = systemfile::removesOpenFiles();
    if (!keepsLock)
        file.close();
    // Written beside the session, synced and renamed over it, the folder synced:
    // the session is the old file or the copy, never a mixture.
    const auto outcome =
        wholefile::write(sessionPath, [&copy](QIODevice &out) { return backup::stream(copy, out); });
    if (outcome != wholefile::Outcome::Written)
        throw SessionError(QStringLiteral("Impossibile scrivere il file %1").arg(sessionPath));
    done.number = copy.size() / TScheda::kSize;
    std::optional<SessionFile> relocked;
    if (!keepsLock)
        relocked.emplace(sessionPath);
    // Logged under the lock, like every other store.
    done.logFailed =
        !changelog::logRestore(sessionPath, when, QFileInfo(copyPath).fileName(), before, done.number);
    (relocked ? *relocked : file).close();
    return done;
}

} // namespace sessionwriter
