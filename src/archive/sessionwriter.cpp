#include "archive/sessionwriter.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/sessionfile.h"

namespace sessionwriter
{

namespace
{

// Opens and locks the session, then takes the run's first copy of it: the copy
// is made under the lock, so it is never a half-written file.
bool copyBeforeWrite(const QString &sessionPath, const QDateTime &when)
{
    return backup::Keeper::thisRun().beforeWrite(sessionPath, when) == backup::Result::Failed;
}

} // namespace

Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when)
{
    Stored done;
    SessionFile file(sessionPath);
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    const TScheda before = file.read(number - 1);
    file.overwrite(number - 1, record);
    file.close();
    done.number = number;
    done.logFailed = !changelog::logChange(sessionPath, when, number, before, record);
    return done;
}

Stored append(const QString &sessionPath, const TScheda &record, const QDateTime &when)
{
    Stored done;
    SessionFile file(sessionPath);
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    done.number = file.append(record);
    file.close();
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, {record});
    return done;
}

Stored appendAll(const QString &sessionPath, const RecordList &records, const QDateTime &when,
                 const Progress &progress)
{
    Stored done;
    SessionFile file(sessionPath);
    done.backupFailed = copyBeforeWrite(sessionPath, when);
    done.number = file.appendAll(records, progress);
    file.close();
    if (done.number == 0)
        return done; // cancelled: nothing was stored
    done.logFailed = !changelog::logNewRecords(sessionPath, when, done.number, records);
    return done;
}

} // namespace sessionwriter
