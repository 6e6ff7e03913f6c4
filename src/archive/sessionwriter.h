#pragma once

#include "archive/record.h"
#include "archive/recordlist.h"
#include "archive/sessionfile.h"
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
    qint64 number = 0;            // 1-based number of the record stored (the first of several)
    bool backupFailed = false;    // the copy into Backup could not be made
    bool logFailed = false;       // the change log could not be written
    bool rolledBack = false;      // opening the session undid an earlier unfinished change
    bool journalSetAside = false; // opening the session put aside a journal of another state of it
    // Nothing was written: the stored record (or its slot of marks) is no longer
    // the one that was read, another user changed it meanwhile. theirs holds
    // the record as it is now, theirsSlot its slot (empty: no marks).
    bool conflict = false;
    TScheda theirs = TScheda::blank();
    QByteArray theirsSlot;
    qint64 changed = 0; // records whose record or slot a store of several changed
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
// The side files of the copy come back with it; a side file the copy has not
// is removed.
Stored restore(const QString &sessionPath, const QString &copyPath, const QDateTime &when);

// Replaces the competition's rules file whole, after the run's first copy into
// Backup, and logs it.
Stored storeRules(const QString &sessionPath, const QByteArray &rules, const QDateTime &when);

// Writes over stored record `number` (1-based) and its slot of the marks file
// as one change (see SessionFile::overwriteWithSlots: a missing marks file is
// made with header, a slot past its end extends it) and logs the fields and the
// slot that changed. With readBefore and slotReadBefore (the record and slot as
// shown; an empty slot for no marks): when either stored one differs, nothing
// is written and the result is a conflict with theirs and theirsSlot.
Stored overwriteWithSlot(const QString &sessionPath, qint64 number, const TScheda &record,
                         const SlotLayout &layout, const QByteArray &slot, const QByteArray &header,
                         const QDateTime &when, const TScheda *readBefore = nullptr,
                         const QByteArray *slotReadBefore = nullptr);

// Writes over many stored records and their slots as one change (marks typed
// for a whole test, imported, or every total computed again): one lock, one
// copy into Backup, journaled. item(k) gives the k-th of count; progress hears
// the records written, and when it answers false, throws SessionCancelled with
// both files as they were and nothing logged. changed counts the records that
// changed.
Stored overwriteAllWithSlots(const QString &sessionPath, qint64 count,
                             const std::function<RecordAndSlot(qint64 k)> &item, const SlotLayout &layout,
                             const QByteArray &header, const QDateTime &when,
                             const Progress &progress = Progress());

} // namespace sessionwriter
