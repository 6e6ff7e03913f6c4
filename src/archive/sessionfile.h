#pragma once

#include "archive/journalfile.h"
#include "archive/record.h"
#include "common/errors.h"
#include "common/progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Any failure of a session file operation.
class SessionError : public SintarelError
{
public:
    enum class Cause {
        Access,  // the file could not be opened, read or written, or another program held it too long
        NoLocks, // the folder's file system grants no locks at all
    };
    explicit SessionError(const QString &text, Cause cause = Cause::Access)
        : SintarelError(text), m_cause(cause)
    {
    }
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// An append stopped by its progress callback; the file is as it was before.
class SessionCancelled : public SessionError
{
public:
    using SessionError::SessionError;
};

// A session file: a headerless sequence of 5865-byte records. Every user action
// opens it, works and closes it; nothing stays open between actions. While open
// the file is locked exclusively, so two programs sharing a folder never
// interleave their writes. Every failure throws SessionError.
//
// A change that can be torn by a power cut or a killed program (the overwrite
// of a record, an append of several) first writes what undoes it to a rollback
// journal beside the file ("<session>.vai-journal") and syncs it; the journal goes
// when the change is on the disk. Whoever next takes the lock and finds a
// journal puts the file back as it was before the change and logs that. A
// journal also describes the files as its change left them; when they no longer
// look so (a program that knows nothing of journals wrote meanwhile), it is put
// aside unapplied and nothing is cut.
//
// A competition keeps two side files beside the session, never inside its
// records, under the session's lock: the rules ("<session>.vai-concorso",
// written whole) and the marks ("<session>.vai-voti": a header, then one
// fixed-size slot per record number). One journal covers a change of a record
// and its slot together.
class RecordList;

// Where the slots of the marks file lie: slot k (1-based, the record's number)
// starts at headerSize + (k - 1) * slotSize.
struct SlotLayout {
    qint64 headerSize = 0;
    qint64 slotSize = 0;
    qint64 offset(qint64 number) const { return headerSize + (number - 1) * slotSize; }
};

// A record and its slot to store together (index is 0-based).
struct RecordAndSlot {
    qint64 index = 0;
    TScheda record = TScheda::blank();
    QByteArray slot;
    // Only the score and the flag come from record; every other field is the
    // stored one, read under the lock (a recompute must not undo another
    // user's edit of a name made since the records were read).
    bool computedOnly = false;
};

class SessionFile
{
public:
    // How long to wait for a lock held by another program (5 s unless changed).
    static int lockTimeoutMs();
    static void setLockTimeoutMs(int ms);

    // The rollback journal of a session file.
    static QString journalPath(const QString &path);

    // The side files of a session: its competition rules and its marks.
    static QString rulesPath(const QString &path);
    static QString marksPath(const QString &path);
    // The endings of the side files' names, added to the session's own name
    // (a copy in Backup carries its side files under its own name so).
    static QStringList sideSuffixes();

    // What the user is told once after an unfinished change was undone (the
    // opening that undid it says so: rolledBack()).
    static QString rollbackNotice();
    // What the user is told once after a journal was put aside unapplied.
    static QString setAsideNotice();

    // Opens for reading and writing; a missing file is created empty.
    explicit SessionFile(const QString &path);
    ~SessionFile();

    SessionFile(const SessionFile &) = delete;
    SessionFile &operator=(const SessionFile &) = delete;

    // Whole records in the file; trailing partial bytes are ignored.
    qint64 count() const { return m_count; }

    // 0-based index of the next record, which after a read or write is the
    // 1-based number of the record just handled.
    qint64 position() const { return m_position; }

    TScheda read(qint64 index);

    // The open, locked file, for copying it whole: on shares where the lock is
    // mandatory no other descriptor may read it. Positions are restored by the
    // next operation, which always seeks first.
    QIODevice &lockedDevice() { return *m_device; }

    // Reads every record in order, in large blocks. The reference is valid only
    // during the call. A failure part way throws after the records already
    // visited.
    void readAll(const std::function<void(qint64 index, const TScheda &record)> &visit);

    // True when opening this file undid an unfinished change.
    bool rolledBack() const { return m_rolledBack; }
    // True when opening this file found a journal of another state of the
    // session and put it aside (renamed "<journal>-<time>") without applying it.
    bool journalSetAside() const { return m_setAside; }

    // The rules file's bytes; empty when there is none.
    QByteArray readRules();
    // The slot of record number (1-based); empty when the marks file has none
    // (beyond its end, or all zero bytes).
    QByteArray readSlot(const SlotLayout &layout, qint64 number);
    // Every slot the marks file holds, in order, read in large blocks; empty
    // slots are passed over.
    void readSlots(const SlotLayout &layout,
                   const std::function<void(qint64 number, const QByteArray &slot)> &visit);

    // Replaces the rules file whole (temporary file, rename, folder synced).
    void writeRules(const QByteArray &bytes);

    // Writes over the stored records and their slots as one change: journaled
    // with the old bytes of both files, so a crash leaves the old or the new of
    // both. A slot past the marks file's end extends it with zeros; a missing
    // marks file is made with header first. Only the bytes that differ are
    // written. progress hears the items written; when it answers false, throws
    // SessionCancelled with both files as they were. changed hears each item
    // that changes anything, as stored before (an empty slot: no marks) and as
    // given, before anything is written. Returns how many items changed
    // anything. Final at close().
    using ChangeSeen = std::function<void(const RecordAndSlot &before, const RecordAndSlot &after)>;
    qint64 overwriteWithSlots(qint64 count, const std::function<RecordAndSlot(qint64 k)> &item,
                              const SlotLayout &layout, const QByteArray &header,
                              const Progress &progress = Progress(), const QDateTime &when = QDateTime(),
                              const ChangeSeen &changed = ChangeSeen());

    // Writes over the record at index; index must be below count(). Journaled:
    // the change is final at close(). when dates the change for the log.
    void overwrite(qint64 index, const TScheda &record, const QDateTime &when = QDateTime());

    // Writes the record after the last whole record; returns its 1-based number.
    qint64 append(const TScheda &record);

    // Writes the records after the last whole record, all or none: when a write
    // or the flush to disk fails, or progress asks to stop (SessionCancelled),
    // the file is put back as it was. Journaled: the change is final at close().
    // Returns the 1-based number of the first record written.
    qint64 appendAll(const QList<TScheda> &records, const Progress &progress = Progress(),
                     const QDateTime &when = QDateTime());
    // The same for a compact list, written in blocks of several megabytes and
    // synced to the disk as it goes; progress hears the records written after
    // each block.
    qint64 appendAll(const RecordList &records, const Progress &progress = Progress(),
                     const QDateTime &when = QDateTime());

    // Pushes what was written to the disk. When that fails the file is put back
    // as it was when opened and SessionError is thrown.
    void flush();

    // Flushes what was written to the disk, ends the journal, unlocks and
    // closes. When the flush fails, the change is undone first, so a Save that
    // reports failure leaves nothing of it behind.
    void close();

    // Opens, reads every record and closes in one go.
    static void forEach(const QString &path,
                        const std::function<void(qint64 index, const TScheda &record)> &visit);

private:
    using Range = journalfile::Range;
    using FileUndo = journalfile::FileUndo;
    using Undo = journalfile::Undo;

    void seekIndex(qint64 index);
    void writeAt(qint64 index, const TScheda &record);
    QByteArray tailAfterRecords();
    void recover();
    bool stillAsLeft(const Undo &undo);
    bool fileAsLeft(QIODevice *file, const FileUndo &undo);
    void anchor(FileUndo &undo, QIODevice &file, qint64 offset);
    void setAside(const QString &journal, const Undo &undo);
    void beginChange(const Undo &undo);
    bool endChange();
    void takeOverJournal();
    bool putBack(const Undo &undo);
    bool putBackFile(QIODevice &file, const FileUndo &undo);
    void undoChange();
    void undoAppends();
    qint64 appendRecords(qint64 count, const std::function<void(qint64 index, char *bytes)> &fill,
                         const Progress &progress, const QDateTime &when);

    QString m_path;
    std::unique_ptr<QIODevice> m_device;
    qint64 m_count = 0;
    qint64 m_position = 0;
    bool m_written = false;
    bool m_rolledBack = false;
    bool m_setAside = false;
    bool m_journaled = false; // a journal covers the change in progress
    Undo m_undo;
    qint64 m_appendedAt = -1; // file size before the first append, -1 = none
    QByteArray m_appendTail;  // the partial bytes that followed the records then
};
