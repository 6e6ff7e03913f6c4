/*
 * Keeps a session file of fixed-size TScheda records open under an exclusive lock, along with two
 * side files named from its path by suffix (rules bytes, and per-record slots) and a journal used
 * for crash recovery. Opening retries if the locked file was replaced, then runs recover(), which
 * rolls back, sets aside or just deletes a journal left by an interrupted change. Overwrites, bulk
 * appends and slot rewrites first store an Undo in the journal with beginChange() and only then
 * write. The journal goes only through endChange(), called from close() or, via takeOverJournal(),
 * from the next change. Single appends skip the journal: m_appendedAt and m_appendTail let flush()
 * cut them off again.
 */
#include "archive/sessionfile.h"

#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/journalfile.h"
#include "archive/recordlist.h"
#include "archive/sharedlocks.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace
{
// Records per read() call in readAll(); the last block holds whatever is left.
constexpr qint64 kBlockRecords = 256;        // about 1.5 MB per read
// Records per write() in appendRecords(); the block buffer is sized min(this, count) records once
// and reused.
constexpr qint64 kAppendBlockRecords = 2048; // about 12 MB per write
// appendRecords() syncs after at least this many unsynced records, but not after the last block,
// since a final sync always follows.
constexpr qint64 kSyncRecords = 8192;        // about 48 MB between syncs
// Shared by every opening in the process and read only in the constructor, so a new value applies
// to later openings.
int g_lockTimeoutMs = 5000;

// Hash used for the anchor bytes of each FileUndo, both when the journal is made and when recovery
// checks it.
constexpr auto kJournalHash = QCryptographicHash::Md5;
// An anchor covers at most this many bytes just before a change's lowest offset, clipped to the
// file's old size.
constexpr qint64 kAnchorBytes = 4096;
// readSlots() reads about this many bytes at a time, but never fewer than one slot.
constexpr qint64 kSlotBlock = 1 << 20;

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}
} // namespace

int SessionFile::lockTimeoutMs()
{
    return g_lockTimeoutMs;
}

void SessionFile::setLockTimeoutMs(int ms)
{
    g_lockTimeoutMs = ms;
}

// The three side files are named by suffix on the full path; sideSuffixes() lists the rules and
// marks suffixes but not the journal's.
QString SessionFile::journalPath(const QString &path)
{
    return path + QStringLiteral("-journal");
}

QString SessionFile::rulesPath(const QString &path)
{
    return path + QStringLiteral("-concorso");
}

QString SessionFile::marksPath(const QString &path)
{
    return path + QStringLiteral("-voti");
}

QStringList SessionFile::sideSuffixes()
{
    return {QStringLiteral("-concorso"), QStringLiteral("-voti")};
}

QString SessionFile::setAsideNotice()
{
    return QStringLiteral("Un giornale di recupero non corrisponde più alla sessione ed è stato messo da "
                          "parte: nessuna scheda è stata toccata.");
}

QString SessionFile::rollbackNotice()
{
    return QStringLiteral("Un salvataggio interrotto è stato annullato: la sessione è tornata allo stato "
                          "precedente.");
}

SessionFile::SessionFile(const QString &path) : m_path(path)
{
    // Each attempt opens a fresh device and locks it; after a failed lock the device is either
    // kept (the user chose to go on alone where locks are unsupported) or dropped before throwing.
    FileAccess &access = FileAccess::current();
    // A restore replaces the file while others may wait for its lock: whoever
    // gets the lock of the replaced file opens again.
    for (int attempt = 0;; ++attempt) {
        m_device = access.openReadWrite(path);
        if (!m_device)
            throw SessionError(QStringLiteral("Impossibile aprire il file %1").arg(path));
        if (!access.lockExclusive(*m_device, g_lockTimeoutMs)) {
            const bool noLocks = access.lockUnsupported();
            // The user chose to work alone on a folder without locks.
            if (!noLocks || !sharedlocks::goingOnAlone(path)) {
                m_device.reset();
                if (noLocks)
                    throw SessionError(
                        QStringLiteral("La cartella del file %1 non permette di bloccare i file").arg(path),
                        SessionError::Cause::NoLocks);
                throw SessionError(QStringLiteral("Il file %1 è in uso da un altro programma").arg(path));
            }
        }
        // At most four openings: after the fourth, the last device is kept even if the path no
        // longer names it.
        if (attempt >= 3 || access.stillNamed(*m_device, path))
            break;
        m_device.reset();
    }
    try {
        // Recovery runs before the size is read, so a rollback that shortens or restores the file
        // is reflected in m_count.
        recover();
    } catch (const SessionError &) {
        m_device.reset();
        throw;
    }
    const qint64 size = m_device->size();
    if (size < 0) {
        m_device.reset();
        throw SessionError(QStringLiteral("Impossibile leggere la dimensione del file %1").arg(path));
    }
    // Trailing bytes short of a whole record are not counted: a size of two and a half records
    // gives a count of 2.
    m_count = size / TScheda::kSize;
}

SessionFile::~SessionFile()
{
    // Only a file written in this opening is synced; the journal is never removed here, as that is
    // endChange()'s job.
    if (m_device) {
        // Closing on an error path: the data written so far still reaches the disk;
        // a journal still there is applied by the next opening.
        if (m_written)
            FileAccess::current().syncToDisk(*m_device);
        m_device->close();
    }
}

void SessionFile::seekIndex(qint64 index)
{
    if (!m_device)
        throw SessionError(QStringLiteral("Il file %1 è chiuso").arg(m_path));
    // Record indexes map to byte offsets at index * TScheda::kSize; there is no header before the
    // first record.
    if (!m_device->seek(index * TScheda::kSize))
        throw SessionError(QStringLiteral("Posizionamento non riuscito nel file %1").arg(m_path));
}

TScheda SessionFile::read(qint64 index)
{
    if (index < 0 || index >= m_count)
        throw SessionError(QStringLiteral("La scheda %1 non esiste").arg(index + 1));
    seekIndex(index);
    TScheda record;
    if (m_device->read(record.bytes(), TScheda::kSize) != TScheda::kSize)
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(m_path));
    // m_position always points just past the last record read or written.
    m_position = index + 1;
    return record;
}

void SessionFile::readAll(const std::function<void(qint64, const TScheda &)> &visit)
{
    // The device position is assumed to stay where the previous block ended, so visit must not
    // read or write this file itself.
    seekIndex(0);
    m_position = 0;
    QByteArray block;
    while (m_position < m_count) {
        const qint64 n = std::min(kBlockRecords, m_count - m_position);
        const qint64 bytes = n * TScheda::kSize;
        block.resize(bytes);
        if (m_device->read(block.data(), bytes) != bytes)
            throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(m_path));
        // The record is an array of chars: any address is suitably aligned.
        const auto *records = reinterpret_cast<const TScheda *>(block.constData());
        for (qint64 i = 0; i < n; ++i) {
            // The record reference points into block and is valid only during the call; m_position
            // is the 0-based index passed.
            visit(m_position, records[i]);
            ++m_position;
        }
    }
}

void SessionFile::writeAt(qint64 index, const TScheda &record)
{
    seekIndex(index);
    // Set before the write, so even a failed partial write is synced by the destructor and
    // considered by flush().
    m_written = true;
    if (m_device->write(record.bytes(), TScheda::kSize) != TScheda::kSize)
        throw SessionError(QStringLiteral("Scrittura non riuscita nel file %1").arg(m_path));
    m_position = index + 1;
}

namespace
{

QByteArray readAt(QIODevice &file, qint64 offset, qint64 size)
{
    // A failed seek or a non-positive size gives an empty array; a read past the end gives fewer
    // bytes than asked, which callers compare against.
    if (size <= 0 || !file.seek(offset))
        return QByteArray();
    return file.read(size);
}

} // namespace

void SessionFile::recover()
{
    FileAccess &access = FileAccess::current();
    const QString journal = journalPath(m_path);
    // A dangling symbolic link also counts as a journal being there, so it is dealt with rather
    // than left behind.
    if (!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink())
        return;
    QByteArray bytes;
    if (!wholefile::read(journal, &bytes, wholefile::kJournalReadLimit))
        throw SessionError(QStringLiteral("Impossibile leggere il file %1").arg(journal));
    Undo undo;
    // Decoding fills undo; only Unknown and Whole are handled specially, and any other result is
    // treated as a journal cut short.
    const journalfile::Decoded decoded = journalfile::decode(bytes, &undo);
    // Whole but unreadable here (a later version's): kept, never guessed at.
    if (decoded == journalfile::Decoded::Unknown) {
        setAside(journal, undo);
        return;
    }
    // A journal that is not whole was cut short before the session was touched:
    // the session needs nothing, the journal just goes.
    if (decoded == journalfile::Decoded::Whole) {
        // Another state of the session than the one the change left (written
        // since by a program that knows nothing of journals, or replaced): undoing
        // would cut what was written since. Kept for whoever wants to look.
        if (undo.identified && !stillAsLeft(undo)) {
            setAside(journal, undo);
            return;
        }
        if (!putBack(undo))
            throw SessionError(QStringLiteral("Impossibile ripristinare il file %1").arg(m_path));
        // Rollbacks are logged with the journal's first record number and the time of the change.
        changelog::logRollback(m_path, QDateTime::currentDateTime(), undo.firstNumber, undo.when);
        m_rolledBack = true;
    }
    if (!access.remove(journal))
        throw SessionError(QStringLiteral("Impossibile eliminare il file %1").arg(journal));
    // The folder is synced so the journal's removal is durable before the session is used.
    access.syncFolder(folderOf(m_path));
}

bool SessionFile::stillAsLeft(const Undo &undo)
{
    // A file the change never touched is not checked at all.
    if (undo.session.touched && !fileAsLeft(m_device.get(), undo.session))
        return false;
    if (!undo.marks.touched)
        return true;
    QFile marks(marksPath(m_path));
    // A marks file that is gone now matches only if the change created it, i.e. its old size was
    // recorded as -1.
    if (!marks.exists())
        return fileAsLeft(nullptr, undo.marks);
    return marks.open(QIODevice::ReadOnly) && fileAsLeft(&marks, undo.marks);
}

bool SessionFile::fileAsLeft(QIODevice *file, const FileUndo &undo)
{
    if (!file)
        return undo.size < 0;
    const qint64 size = file->size();
    // The change only ever lengthens a file, and no further than its end.
    if (size < std::max<qint64>(0, undo.size) || size > std::max(undo.size, undo.newSize))
        return false;
    if (undo.anchorTo > undo.anchorFrom &&
        QCryptographicHash::hash(readAt(*file, undo.anchorFrom, undo.anchorTo - undo.anchorFrom),
                                 kJournalHash) != undo.anchorHash)
        return false;
    // Each byte the change covers holds its old or its new value: a crash may
    // have torn the write anywhere, but nobody else wrote there.
    for (const Range &r : undo.ranges) {
        // Bytes beyond the current end are not compared; past the old bytes' length only the new
        // value can match.
        const qint64 length = std::min(std::max(r.before.size(), r.after.size()), size - r.offset);
        if (length <= 0)
            continue;
        const QByteArray now = readAt(*file, r.offset, length);
        if (now.size() != length)
            return false;
        for (qsizetype i = 0; i < now.size(); ++i) {
            const bool isNew = i < r.after.size() && now[i] == r.after[i];
            const bool isOld = i < r.before.size() && now[i] == r.before[i];
            if (!isNew && !isOld)
                return false;
        }
    }
    // Whole appended records are the change's own; a last partial one is the
    // remains of a write cut short.
    qsizetype k = 0;
    // Every whole record from digestsFrom on must match the next digest in order; more whole
    // records than digests means someone else appended.
    for (qint64 at = undo.digestsFrom; !undo.digests.isEmpty() && at + TScheda::kSize <= size;
         at += TScheda::kSize, ++k) {
        const QByteArray record = readAt(*file, at, TScheda::kSize);
        if (k >= undo.digests.size() || record.size() != TScheda::kSize ||
            journalfile::digest(record.constData(), record.size()) != undo.digests[k])
            return false;
    }
    return true;
}

void SessionFile::anchor(FileUndo &undo, QIODevice &file, qint64 offset)
{
    // For offset 10000 and an old size of 20000 this hashes bytes 5904 to 10000; for offset 1000
    // it hashes from 0 to min(1000, old size).
    undo.anchorFrom = std::max<qint64>(0, offset - kAnchorBytes);
    undo.anchorTo = std::min(offset, std::max<qint64>(0, undo.size));
    undo.anchorHash = undo.anchorTo > undo.anchorFrom
                          ? QCryptographicHash::hash(
                                readAt(file, undo.anchorFrom, undo.anchorTo - undo.anchorFrom), kJournalHash)
                          : QByteArray();
}

void SessionFile::setAside(const QString &journal, const Undo &undo)
{
    FileAccess &access = FileAccess::current();
    const QDateTime now = QDateTime::currentDateTime();
    // The journal is renamed with a timestamp and, when that name is taken (even by a dangling
    // link), a counter starting at 2.
    const QString stamp = journal + u'-' + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString kept = stamp;
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = stamp + u'-' + QString::number(n);
    if (!access.replace(journal, kept))
        throw SessionError(QStringLiteral("Impossibile mettere da parte il file %1").arg(journal));
    access.syncFolder(folderOf(m_path));
    // Only the new file name, not the full path, is logged.
    changelog::logJournalSetAside(m_path, now, undo.when, QFileInfo(kept).fileName());
    m_setAside = true;
}

void SessionFile::beginChange(const Undo &undo)
{
    FileAccess &access = FileAccess::current();
    const QString journal = journalPath(m_path);
    Undo dated = undo;
    // An undo without a time gets the current one, and that dated copy is both written and kept in
    // m_undo.
    if (!dated.when.isValid())
        dated.when = QDateTime::currentDateTime();
    const QByteArray bytes = journalfile::encode(dated);
    auto file = access.openReadWrite(journal);
    // The journal is truncated, written and synced; any step failing leaves written false.
    const bool written =
        file && access.resize(*file, 0) && file->write(bytes) == bytes.size() && access.syncToDisk(*file);
    if (file)
        file->close();
    // The journal's name must be on the disk before the session changes.
    if (!written || !access.syncFolder(folderOf(m_path))) {
        // Nothing of the session has been written yet, so removing the journal and throwing leaves
        // everything as it was.
        access.remove(journal);
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
    }
    m_undo = dated;
    m_journaled = true;
}

bool SessionFile::endChange()
{
    FileAccess &access = FileAccess::current();
    // Cleared even if removal fails: a journal left on the disk is then handled by the next
    // opening, not by this one.
    m_journaled = false;
    if (!access.remove(journalPath(m_path)))
        return false;
    access.syncFolder(folderOf(m_path));
    return true;
}

void SessionFile::takeOverJournal()
{
    // One journal covers one change: an earlier one in this opening is made final.
    if (!m_journaled)
        return;
    // The earlier change is synced first, since its journal may only go once its data is on the
    // disk.
    flush();
    if (!endChange())
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
}

bool SessionFile::putBackFile(QIODevice &file, const FileUndo &undo)
{
    FileAccess &access = FileAccess::current();
    // Back to the old length first, so putting bytes back only rewrites bytes
    // the file has (which works even on a full disk).
    if (!access.resize(file, undo.size))
        return false;
    // Ranges with no old bytes (pure appends) are dropped by the resize alone and need no write.
    for (const Range &r : undo.ranges) {
        if (!r.before.isEmpty() && (!file.seek(r.offset) || file.write(r.before) != r.before.size()))
            return false;
    }
    return access.syncToDisk(file);
}

bool SessionFile::putBack(const Undo &undo)
{
    FileAccess &access = FileAccess::current();
    if (undo.marks.touched) {
        const QString marks = marksPath(m_path);
        // An old size of -1 means the marks file did not exist, so undoing removes it.
        if (undo.marks.size < 0) {
            if (!access.remove(marks))
                return false;
            access.syncFolder(folderOf(m_path));
        } else {
            const auto file = access.openReadWrite(marks);
            if (!file || !putBackFile(*file, undo.marks))
                return false;
            file->close();
        }
    }
    // The marks are restored before the session; a failure in either returns false and leaves the
    // journal to the caller.
    return !undo.session.touched || putBackFile(*m_device, undo.session);
}

void SessionFile::undoChange()
{
    FileAccess &access = FileAccess::current();
    // When putting back fails the journal stays, and the next opening tries again.
    if (putBack(m_undo) && access.remove(journalPath(m_path)))
        access.syncFolder(folderOf(m_path));
    m_journaled = false;
    // The count is recomputed from the actual size, since a failed put-back may leave the file
    // longer or shorter than before.
    m_count = std::max<qint64>(0, m_device->size()) / TScheda::kSize;
}

void SessionFile::undoAppends()
{
    FileUndo undo;
    // With appends starting at record 10 and 100 tail bytes, the file is cut to 10 records plus
    // 100 bytes and those bytes are written back; the result is not checked.
    undo.size = m_appendedAt + m_appendTail.size();
    undo.ranges = {{m_appendedAt, m_appendTail, QByteArray()}};
    putBackFile(*m_device, undo);
    // Every unjournaled append since m_appendedAt was set is discarded.
    m_count = m_appendedAt / TScheda::kSize;
    m_appendedAt = -1;
    m_appendTail.clear();
}

QByteArray SessionFile::tailAfterRecords()
{
    // What lies past the last whole record (normally nothing: the remains of an
    // append cut short).
    const qint64 end = m_count * TScheda::kSize;
    if (m_device->size() <= end)
        return QByteArray();
    seekIndex(m_count);
    const QByteArray tail = m_device->read(m_device->size() - end);
    if (tail.size() != m_device->size() - end)
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(m_path));
    return tail;
}

void SessionFile::overwrite(qint64 index, const TScheda &record, const QDateTime &when)
{
    if (index < 0 || index >= m_count)
        throw SessionError(QStringLiteral("La scheda %1 non esiste").arg(index + 1));
    // read() checks the index again and moves m_position, which writeAt() then sets past the
    // written record.
    const TScheda before = read(index);
    Undo undo;
    FileUndo &file = undo.session;
    file.touched = true;
    // An overwrite never changes the size, so old and new sizes are equal.
    file.size = file.newSize = m_device->size();
    file.ranges = {{index * TScheda::kSize, QByteArray(before.bytes(), TScheda::kSize),
                    QByteArray(record.bytes(), TScheda::kSize)}};
    anchor(file, *m_device, index * TScheda::kSize);
    // Journal record numbers are 1-based.
    undo.firstNumber = index + 1;
    undo.when = when;
    // Any earlier journaled change is made final before this one's journal replaces it.
    takeOverJournal();
    beginChange(undo);
    try {
        writeAt(index, record);
    } catch (const SessionError &) {
        // Put the stored record back rather than leave it half written.
        undoChange();
        throw;
    }
}

qint64 SessionFile::append(const TScheda &record)
{
    // No journal: a record cut short is past the last whole record, where it is
    // ignored and the next append writes over it. The partial bytes are kept so
    // that a failed append leaves the file exactly as it was.
    const qint64 end = m_count * TScheda::kSize;
    const QByteArray tail = tailAfterRecords();
    try {
        writeAt(m_count, record);
    } catch (const SessionError &) {
        FileAccess::current().resize(*m_device, end);
        if (!tail.isEmpty() && m_device->seek(end))
            m_device->write(tail);
        throw;
    }
    // Only the first append since the last close or undo sets the point flush() cuts back to.
    if (m_appendedAt < 0) {
        m_appendedAt = end;
        m_appendTail = tail;
    }
    ++m_count;
    // The returned value is the 1-based number of the new record.
    return m_count;
}

qint64 SessionFile::appendAll(const QList<TScheda> &records, const Progress &progress, const QDateTime &when)
{
    return appendRecords(
        records.size(),
        [&](qint64 i, char *bytes) { std::memcpy(bytes, records[i].bytes(), TScheda::kSize); }, progress,
        when);
}

qint64 SessionFile::appendAll(const RecordList &records, const Progress &progress, const QDateTime &when)
{
    return appendRecords(
        records.size(), [&](qint64 i, char *bytes) { records.expand(i, bytes); }, progress, when);
}

qint64 SessionFile::appendRecords(qint64 count, const std::function<void(qint64 index, char *bytes)> &fill,
                                  const Progress &progress, const QDateTime &when)
{
    const qint64 first = m_count + 1;
    // With nothing to append no journal is written, and the number the next record would get is
    // returned.
    if (count == 0)
        return first;
    const qint64 end = m_count * TScheda::kSize;
    Undo undo;
    FileUndo &file = undo.session;
    file.touched = true;
    const QByteArray tail = tailAfterRecords();
    file.size = end + tail.size();
    // Example: 10 records, a 100-byte tail and count 3 give size 10 records plus 100 and newSize
    // 13 records.
    file.newSize = std::max(file.size, end + count * TScheda::kSize);
    QByteArray record(TScheda::kSize, Qt::Uninitialized);
    // fill is called twice per record, once for the journal and once for writing, so it must give
    // the same bytes both times.
    fill(0, record.data());
    // One range covers the tail being overwritten by the first new record, so recovery can restore
    // the tail bytes.
    file.ranges = {{end, tail, record}};
    anchor(file, *m_device, end);
    // The records after the first are known by their digests: the journal of an
    // import stays small.
    file.digestsFrom = end + TScheda::kSize;
    file.digests.reserve(count - 1);
    for (qint64 i = 1; i < count; ++i) {
        fill(i, record.data());
        file.digests.append(journalfile::digest(record.constData(), record.size()));
    }
    undo.firstNumber = first;
    undo.when = when;
    takeOverJournal();
    beginChange(undo);
    FileAccess &access = FileAccess::current();
    try {
        seekIndex(m_count);
        m_written = true;
        // Buffer for one write call, sized for at most kAppendBlockRecords records.
        QByteArray block(qsizetype(std::min(kAppendBlockRecords, count)) * TScheda::kSize, Qt::Uninitialized);
        qint64 unsynced = 0;
        for (qint64 done = 0; done < count;) {
            const qint64 n = std::min(kAppendBlockRecords, count - done);
            for (qint64 i = 0; i < n; ++i)
                fill(done + i, block.data() + i * TScheda::kSize);
            const qsizetype size = qsizetype(n) * TScheda::kSize;
            if (m_device->write(block.constData(), size) != size)
                throw SessionError(QStringLiteral("Scrittura non riuscita nel file %1").arg(m_path));
            done += n;
            // Synced every few blocks, so the disk works while the records are
            // made and the progress shown follows it.
            unsynced += n;
            if (unsynced >= kSyncRecords && done < count) {
                if (!access.syncToDisk(*m_device))
                    throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
                unsynced = 0;
            }
            // progress receives records done and the total; false stops the import by throwing.
            if (progress && !progress(done, count))
                throw SessionCancelled(QStringLiteral("Importazione annullata nel file %1").arg(m_path));
        }
        // The records count as stored only once they are on the disk.
        if (!access.syncToDisk(*m_device))
            throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
    } catch (const SessionError &) {
        // Stopped or failed part way: back as before, the way a crash is undone.
        undoChange();
        throw;
    }
    // A journaled append still records its start so a later flush failure after the journal is
    // gone can cut the records off.
    if (m_appendedAt < 0) {
        m_appendedAt = end;
        m_appendTail = tail;
    }
    m_count += count;
    // After success the journal stays until close() or the next change removes it.
    m_position = m_count;
    return first;
}

QByteArray SessionFile::readRules()
{
    QByteArray bytes;
    // Rules are read whole from their side file with no journal; a failed read throws.
    if (!wholefile::read(rulesPath(m_path), &bytes))
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(rulesPath(m_path)));
    return bytes;
}

namespace
{
bool allZero(const QByteArray &bytes)
{
    // An all-zero slot is treated as holding no marks; an empty array also counts as all zero.
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == 0; });
}

void checkLayout(const SlotLayout &layout)
{
    // A positive slot size is required, as readSlots() divides by it.
    if (layout.headerSize < 0 || layout.slotSize <= 0)
        throw SessionError(QStringLiteral("Disposizione dei voti non valida"));
}
} // namespace

QByteArray SessionFile::readSlot(const SlotLayout &layout, qint64 number)
{
    checkLayout(layout);
    QFile marks(marksPath(m_path));
    // Slot numbers are 1-based: numbers below 1, a missing file or a slot past the end give an
    // empty array.
    if (!marks.exists() || number < 1)
        return QByteArray();
    if (!marks.open(QIODevice::ReadOnly))
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marks.fileName()));
    const qint64 at = layout.offset(number);
    if (at + layout.slotSize > marks.size())
        return QByteArray();
    const QByteArray slot = readAt(marks, at, layout.slotSize);
    if (slot.size() != layout.slotSize)
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marks.fileName()));
    return allZero(slot) ? QByteArray() : slot;
}

void SessionFile::readSlots(const SlotLayout &layout,
                            const std::function<void(qint64 number, const QByteArray &slot)> &visit)
{
    checkLayout(layout);
    QFile marks(marksPath(m_path));
    if (!marks.exists())
        return;
    if (!marks.open(QIODevice::ReadOnly) || !marks.seek(layout.headerSize))
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marks.fileName()));
    const qint64 perBlock = std::max<qint64>(1, kSlotBlock / layout.slotSize);
    // Only whole slots after the header are counted; a partial slot at the end is ignored.
    const qint64 slotCount = std::max<qint64>(0, marks.size() - layout.headerSize) / layout.slotSize;
    QByteArray block;
    for (qint64 number = 1; number <= slotCount;) {
        // For a 4096-byte slot, 256 slots are read per block.
        const qint64 n = std::min(perBlock, slotCount - number + 1);
        block.resize(n * layout.slotSize);
        if (marks.read(block.data(), block.size()) != block.size())
            throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marks.fileName()));
        for (qint64 i = 0; i < n; ++i, ++number) {
            const QByteArray slot = block.mid(i * layout.slotSize, layout.slotSize);
            // Only non-empty slots are visited, with their 1-based numbers.
            if (!allZero(slot))
                visit(number, slot);
        }
    }
}

void SessionFile::writeRules(const QByteArray &bytes)
{
    if (!m_device)
        throw SessionError(QStringLiteral("Il file %1 è chiuso").arg(m_path));
    // The rules file is written whole, outside the journal, and needs the session to be open.
    if (wholefile::write(rulesPath(m_path), bytes) != wholefile::Outcome::Written)
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(rulesPath(m_path)));
}

qint64 SessionFile::overwriteWithSlots(qint64 count, const std::function<RecordAndSlot(qint64 k)> &item,
                                       const SlotLayout &layout, const QByteArray &header,
                                       const Progress &progress, const QDateTime &when,
                                       const ChangeSeen &changed)
{
    checkLayout(layout);
    // A header longer than its reserved space would overlap the first slot.
    if (header.size() > layout.headerSize)
        throw SessionError(QStringLiteral("Intestazione dei voti troppo lunga"));
    FileAccess &access = FileAccess::current();
    const QString marksName = marksPath(m_path);
    QFile old(marksName);
    const bool marksExisted = old.exists();
    if (marksExisted && !old.open(QIODevice::ReadOnly))
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marksName));
    Undo undo;
    FileUndo &session = undo.session;
    session.touched = true;
    session.size = session.newSize = m_device->size();
    FileUndo &marks = undo.marks;
    marks.touched = true;
    // -1 marks a marks file that does not exist yet; its new size starts from 0.
    marks.size = marksExisted ? old.size() : -1;
    marks.newSize = std::max<qint64>(0, marks.size);
    // The header is written when the file is new or names another layout (the
    // rules changed: the caller then gives every slot anew).
    const QByteArray padded = header + QByteArray(layout.headerSize - header.size(), '\0');
    // At most headerSize bytes are read, fewer if the stored file is shorter, so a missing file
    // gives an empty header that compares unequal to a padded one of positive size.
    const QByteArray storedHeader = readAt(old, 0, std::clamp<qint64>(marks.size, 0, layout.headerSize));
    const bool headerChanges = storedHeader != padded;
    if (headerChanges) {
        // When present, the header range is always the first marks range, which the writing loop
        // relies on.
        marks.ranges.append({0, storedHeader, padded});
        marks.newSize = std::max(marks.newSize, layout.headerSize);
    }
    // Which ranges each item writes, in the order given: -1 for none.
    struct Step {
        // Indexes into session.ranges and marks.ranges, so each item's record and slot are written
        // together and in order.
        qsizetype record = -1, slot = -1;
    };
    QList<Step> steps;
    qint64 first = 0;
    for (qint64 k = 0; k < count; ++k) {
        RecordAndSlot next = item(k);
        if (next.slot.size() != layout.slotSize)
            throw SessionError(QStringLiteral("Voti della scheda %1 non validi").arg(next.index + 1));
        Step step;
        // read() throws for an index outside the session, before anything is journaled.
        const TScheda stored = read(next.index);
        if (next.computedOnly) {
            const TScheda computed = next.record;
            next.record = stored;
            // Only these two fields are taken from the computed record; all other bytes stay as
            // stored.
            for (const TScheda::Field f : {TScheda::Field::Punteggio, TScheda::Field::Completato})
                std::memcpy(next.record.bytes() + TScheda::offset(f), computed.bytes() + TScheda::offset(f),
                            TScheda::capacity(f));
        }
        // Only the bytes that differ: a recompute changes a few fields of each record.
        qsizetype from = 0, to = TScheda::kSize;
        // Trimming equal bytes from both ends: a record differing only at bytes 40 to 47 gives one
        // 8-byte range at index * kSize + 40.
        while (from < to && stored.bytes()[from] == next.record.bytes()[from])
            ++from;
        while (to > from && stored.bytes()[to - 1] == next.record.bytes()[to - 1])
            --to;
        if (from < to) {
            step.record = session.ranges.size();
            session.ranges.append({next.index * TScheda::kSize + from,
                                   QByteArray(stored.bytes() + from, to - from),
                                   QByteArray(next.record.bytes() + from, to - from)});
        }
        const qint64 at = layout.offset(next.index + 1);
        // The old slot is read as far as the file reaches; a slot partly or wholly past the end is
        // compared as zero-padded.
        const QByteArray before = readAt(old, at, std::min(layout.slotSize, marks.size - at));
        if (before + QByteArray(layout.slotSize - before.size(), '\0') != next.slot) {
            step.slot = marks.ranges.size();
            marks.ranges.append({at, before, next.slot});
            marks.newSize = std::max(marks.newSize, at + layout.slotSize);
        }
        // Items that change neither record nor slot get no step and are not reported to changed.
        if (step.record < 0 && step.slot < 0)
            continue;
        if (changed)
            changed({next.index, stored, allZero(before) ? QByteArray() : before}, next);
        // first ends up the lowest 1-based record number changed.
        first = first ? std::min(first, next.index + 1) : next.index + 1;
        steps.append(step);
    }
    old.close();
    // Nothing differs: no journal is written and 0 is returned.
    if (steps.isEmpty() && !headerChanges)
        return 0;
    const auto lowest = [](const QList<Range> &ranges) {
        qint64 low = -1;
        for (const Range &r : ranges)
            low = low < 0 ? r.offset : std::min(low, r.offset);
        // With no ranges the anchor is taken at offset 0.
        return std::max<qint64>(0, low);
    };
    anchor(session, *m_device, lowest(session.ranges));
    if (marksExisted) {
        // old was closed above, so the marks file is opened again to hash its anchor; a new marks
        // file gets no anchor.
        QFile again(marksName);
        if (!again.open(QIODevice::ReadOnly))
            throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(marksName));
        anchor(marks, again, lowest(marks.ranges));
    }
    undo.firstNumber = first;
    undo.when = when;
    takeOverJournal();
    beginChange(undo);
    std::unique_ptr<QIODevice> out;
    try {
        out = access.openReadWrite(marksName);
        if (!out)
            throw SessionError(QStringLiteral("Impossibile aprire il file %1").arg(marksName));
        const auto put = [&](QIODevice &file, const Range &r, const QString &name) {
            // A slot past the end: the file grows with zeros up to it.
            if (file.size() < r.offset && !access.resize(file, r.offset))
                throw SessionError(QStringLiteral("Scrittura non riuscita nel file %1").arg(name));
            if (!file.seek(r.offset) || file.write(r.after) != r.after.size())
                throw SessionError(QStringLiteral("Scrittura non riuscita nel file %1").arg(name));
        };
        if (headerChanges)
            put(*out, marks.ranges.first(), marksName);
        m_written = true;
        for (qsizetype k = 0; k < steps.size(); ++k) {
            if (steps[k].record >= 0)
                put(*m_device, session.ranges[steps[k].record], m_path);
            if (steps[k].slot >= 0)
                put(*out, marks.ranges[steps[k].slot], marksName);
            // progress counts changed items, not the count given.
            if (progress && !progress(k + 1, steps.size()))
                throw SessionCancelled(QStringLiteral("Salvataggio annullato nel file %1").arg(m_path));
        }
        // The marks reach the disk before the journal can go; the session with close().
        if (!access.syncToDisk(*out))
            throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(marksName));
        out->close();
        if (!marksExisted)
            access.syncFolder(folderOf(m_path));
    } catch (const SessionError &) {
        if (out)
            out->close();
        // The marks device is closed first so putBack() can reopen and restore the file.
        undoChange();
        throw;
    }
    // The number of items whose record or slot changed.
    return steps.size();
}

void SessionFile::flush()
{
    // Nothing written in this opening means nothing to sync.
    if (!m_device || !m_written)
        return;
    if (FileAccess::current().syncToDisk(*m_device))
        return;
    // A failed sync undoes the journaled change if there is one, otherwise the unjournaled
    // appends, and always throws.
    if (m_journaled)
        undoChange();
    else if (m_appendedAt >= 0)
        undoAppends();
    throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
}

void SessionFile::close()
{
    if (!m_device)
        return;
    // The device is closed and the state cleared even when syncing or removing the journal fails;
    // the error is thrown afterwards.
    bool done = true;
    try {
        flush();
    } catch (const SessionError &) {
        done = false;
    }
    // The change is final once its journal is gone from the disk; a journal
    // that cannot go is applied by the next opening, so the change counts as
    // failed.
    if (done && m_journaled)
        done = endChange();
    m_journaled = false;
    m_appendedAt = -1;
    m_appendTail.clear();
    m_written = false;
    m_device->close();
    m_device.reset();
    if (!done)
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
}

void SessionFile::forEach(const QString &path, const std::function<void(qint64, const TScheda &)> &visit)
{
    // If readAll() throws, the destructor closes the file instead of close().
    SessionFile file(path);
    file.readAll(visit);
    file.close();
}
