#include "archive/sessionwriter.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/sessionfile.h"

namespace sessionwriter
{

namespace
{

// Takes the run's first copy of the session: the copy is made under the lock,
// so it is never a half-written file.
bool copyBeforeWrite(const QString &sessionPath, const QDateTime &when)
{
    return backup::Keeper::thisRun().beforeWrite(sessionPath, when) == backup::Result::Failed;
}

} // namespace

// Each store logs its lines while it still holds the lock and before its journal
// goes: a crash after the lines leaves a journal, whose rollback marks them void.

Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when)
{
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    const TScheda before = file.read(number - 1);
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
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    done.number = file.append(record);
    file.flush();
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, {record});
    file.close();
    return done;
}

Stored appendAll(const QString &sessionPath, const QList<TScheda> &records, const QDateTime &when,
                 const Progress &progress)
{
    Stored done;
    SessionFile file(sessionPath);
    done.rolledBack = file.rolledBack();
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    done.number = file.appendAll(records, progress, when);
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, records);
    file.close();
    return done;
}

} // namespace sessionwriter
