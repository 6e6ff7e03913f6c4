#pragma once

#include "archive/record.h"
#include "archive/recordlist.h"
#include "common/progress.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The one place that stores into a session file. The editor's Save, the import
// and a restore all go the same way, under the session's lock: the run's first
// copy into Backup, the write, the flush to disk, the change log. Any failure
// of the write itself throws SessionError and leaves the file as it was; a
// failed copy or log line never stops a store, it is reported in the result.
namespace sessionwriter
{

struct Stored {
    qint64 number = 0;         // 1-based number of the record stored (the first of several)
    bool backupFailed = false; // the copy into Backup could not be made
    bool logFailed = false;    // the change log could not be written
};

// Writes over stored record `number` (1-based) and logs the fields that changed.
Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when);

// Writes a new record after the last whole one and logs it as new.
Stored append(const QString &sessionPath, const TScheda &record, const QDateTime &when);

// Appends the records all or none and logs them as new. progress hears the
// records written; when it answers false the file is left as it was, nothing is
// logged and number is 0.
Stored appendAll(const QString &sessionPath, const RecordList &records, const QDateTime &when,
                 const Progress &progress = {});

} // namespace sessionwriter
