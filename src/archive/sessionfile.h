#pragma once

#include "archive/record.h"
#include "common/errors.h"
#include "common/progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>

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
// journal puts the file back as it was before the change and logs that.
class RecordList;

class SessionFile
{
public:
    // How long to wait for a lock held by another program (5 s unless changed).
    static int lockTimeoutMs();
    static void setLockTimeoutMs(int ms);

    // The rollback journal of a session file.
    static QString journalPath(const QString &path);

    // What the user is told once after an unfinished change was undone (the
    // opening that undid it says so: rolledBack()).
    static QString rollbackNotice();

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
    // What puts the file back: its old length and the bytes at offset.
    struct Undo {
        qint64 size = 0;
        qint64 offset = 0;
        QByteArray bytes;
        qint64 firstNumber = 0; // the first record the change touches, for the log
        QDateTime when;
    };

    void seekIndex(qint64 index);
    void writeAt(qint64 index, const TScheda &record);
    QByteArray tailAfterRecords();
    void recover();
    void beginChange(const Undo &undo);
    bool endChange();
    void takeOverJournal();
    bool putBack(const Undo &undo);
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
    bool m_journaled = false; // a journal covers the change in progress
    Undo m_undo;
    qint64 m_appendedAt = -1; // file size before the first append, -1 = none
    QByteArray m_appendTail;  // the partial bytes that followed the records then
};
