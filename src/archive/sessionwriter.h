#pragma once

#include "archive/record.h"
#include "archive/recordlist.h"
#include "common/progress.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The one place that stores into a session file. The editor's Save, the import
// and a restore all go the same way, under the session's lock: the run's first
// copy into Backup, the write (journaled when a crash could tear it), the flush
// to disk, the change log, the end of the journal. Any failure of the write
// itself throws SessionError and leaves the file as it was; a failed copy or
// log line never stops a store, it is reported in the result.
namespace sessionwriter
{

struct Stored {
    qint64 number = 0;         // 1-based number of the record stored (the first of several)
    bool backupFailed = false; // the copy into Backup could not be made
    bool logFailed = false;    // the change log could not be written
    bool rolledBack = false;   // opening the session undid an earlier unfinished change
    // Nothing was written: the stored record is no longer the one that was read,
    // another user changed it meanwhile. theirs holds it as it is now.
    bool conflict = false;
    TScheda theirs = TScheda::blank();
};

// Writes over stored record `number` (1-based) and logs the fields that changed.
// With readBefore, the bytes the user saw when the record was read: when the
// stored bytes differ, nothing is written and the result is a conflict. To
// write over the other user's version after all, pass it (Stored::theirs) as
// readBefore: a third change in between is caught again.
Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when,
                 const TScheda *readBefore = nullptr);

// Writes a new record after the last whole one and logs it as new.
Stored append(const QString &sessionPath, const TScheda &record, const QDateTime &when);

// Appends the records all or none and logs them as new. The session as it was
// goes to Backup first, marked as taken before an import. progress hears the
// records written; when it answers false, throws SessionCancelled with the
// session as it was and nothing logged.
Stored appendAll(const QString &sessionPath, const RecordList &records, const QDateTime &when,
                 const Progress &progress = Progress());

// Puts a copy from Backup in the session's place: the session as it is goes to
// Backup first (reason: before a restore), then the copy replaces it whole
// through a temporary file renamed over it, under the session's lock; the change
// log gets a line. Throws SessionError when the session or the copy cannot be
// read or the replacement cannot be written; the session is then as it was.
// number is the count of records restored; backupFailed means there is no
// pre-restore copy (the restore went on: the session was empty or missing).
Stored restore(const QString &sessionPath, const QString &copyPath, const QDateTime &when);

} // namespace sessionwriter
