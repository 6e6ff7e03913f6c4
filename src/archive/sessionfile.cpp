#include "archive/sessionfile.h"

#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/recordlist.h"
#include "archive/sharedlocks.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>

#include <cstring>

namespace
{
constexpr qint64 kBlockRecords = 256;        // about 1.5 MB per read
constexpr qint64 kAppendBlockRecords = 2048; // about 12 MB per write
constexpr qint64 kSyncRecords = 8192;        // about 48 MB between syncs
int g_lockTimeoutMs = 5000;

constexpr quint32 kJournalMagic = 0x56414A31; // "VAJ1"
constexpr auto kJournalHash = QCryptographicHash::Md5;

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

QString SessionFile::journalPath(const QString &path)
{
    return path + QStringLiteral("-journal");
}

QString SessionFile::rollbackNotice()
{
    return QStringLiteral("Un salvataggio interrotto è stato annullato: la sessione è tornata allo stato "
                          "precedente.");
}

SessionFile::SessionFile(const QString &path) : m_path(path)
{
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
        if (attempt >= 3 || access.stillNamed(*m_device, path))
            break;
        m_device.reset();
    }
    try {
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
    m_count = size / TScheda::kSize;
}

SessionFile::~SessionFile()
{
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
    m_position = index + 1;
    return record;
}

void SessionFile::readAll(const std::function<void(qint64, const TScheda &)> &visit)
{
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
            visit(m_position, records[i]);
            ++m_position;
        }
    }
}

void SessionFile::writeAt(qint64 index, const TScheda &record)
{
    seekIndex(index);
    m_written = true;
    if (m_device->write(record.bytes(), TScheda::kSize) != TScheda::kSize)
        throw SessionError(QStringLiteral("Scrittura non riuscita nel file %1").arg(m_path));
    m_position = index + 1;
}

namespace
{

QByteArray journalBytes(qint64 size, qint64 offset, const QByteArray &bytes, qint64 firstNumber,
                        const QDateTime &when)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kJournalMagic << size << offset << bytes << firstNumber << when.toString(Qt::ISODate);
    // A journal cut short by a crash fails its hash and is known not to be whole.
    return out + QCryptographicHash::hash(out, kJournalHash);
}

} // namespace

void SessionFile::recover()
{
    FileAccess &access = FileAccess::current();
    const QString journal = journalPath(m_path);
    if (!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink())
        return;
    QByteArray bytes;
    if (!wholefile::read(journal, &bytes))
        throw SessionError(QStringLiteral("Impossibile leggere il file %1").arg(journal));
    const qsizetype hashSize = QCryptographicHash::hashLength(kJournalHash);
    const QByteArray body = bytes.left(std::max<qsizetype>(0, bytes.size() - hashSize));
    Undo undo;
    bool whole =
        bytes.size() > hashSize && QCryptographicHash::hash(body, kJournalHash) == bytes.right(hashSize);
    if (whole) {
        QDataStream stream(body);
        stream.setVersion(QDataStream::Qt_6_0);
        quint32 magic = 0;
        QString when;
        stream >> magic >> undo.size >> undo.offset >> undo.bytes >> undo.firstNumber >> when;
        undo.when = QDateTime::fromString(when, Qt::ISODate);
        whole = stream.status() == QDataStream::Ok && magic == kJournalMagic && undo.size >= 0 &&
                undo.offset >= 0 && undo.offset + undo.bytes.size() <= undo.size;
    }
    // A journal that is not whole was cut short before the session was touched:
    // the session needs nothing, the journal just goes.
    if (whole) {
        if (!putBack(undo))
            throw SessionError(QStringLiteral("Impossibile ripristinare il file %1").arg(m_path));
        changelog::logRollback(m_path, QDateTime::currentDateTime(), undo.firstNumber, undo.when);
        m_rolledBack = true;
    }
    if (!access.remove(journal))
        throw SessionError(QStringLiteral("Impossibile eliminare il file %1").arg(journal));
    access.syncFolder(folderOf(m_path));
}

void SessionFile::beginChange(const Undo &undo)
{
    FileAccess &access = FileAccess::current();
    const QString journal = journalPath(m_path);
    const QByteArray bytes = journalBytes(undo.size, undo.offset, undo.bytes, undo.firstNumber,
                                          undo.when.isValid() ? undo.when : QDateTime::currentDateTime());
    auto file = access.openReadWrite(journal);
    const bool written =
        file && access.resize(*file, 0) && file->write(bytes) == bytes.size() && access.syncToDisk(*file);
    if (file)
        file->close();
    // The journal's name must be on the disk before the session changes.
    if (!written || !access.syncFolder(folderOf(m_path))) {
        access.remove(journal);
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
    }
    m_undo = undo;
    m_journaled = true;
}

bool SessionFile::endChange()
{
    FileAccess &access = FileAccess::current();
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
    flush();
    if (!endChange())
        throw SessionError(QStringLiteral("Salvataggio non riuscito nel file %1").arg(m_path));
}

bool SessionFile::putBack(const Undo &undo)
{
    FileAccess &access = FileAccess::current();
    // Back to the old length first, so putting bytes back only rewrites bytes
    // the file has (which works even on a full disk).
    if (!access.resize(*m_device, undo.size))
        return false;
    if (!undo.bytes.isEmpty() &&
        (!m_device->seek(undo.offset) || m_device->write(undo.bytes) != undo.bytes.size()))
        return false;
    return access.syncToDisk(*m_device);
}

void SessionFile::undoChange()
{
    FileAccess &access = FileAccess::current();
    // When putting back fails the journal stays, and the next opening tries again.
    if (putBack(m_undo) && access.remove(journalPath(m_path)))
        access.syncFolder(folderOf(m_path));
    m_journaled = false;
    m_count = std::max<qint64>(0, m_device->size()) / TScheda::kSize;
}

void SessionFile::undoAppends()
{
    Undo undo;
    undo.size = m_appendedAt + m_appendTail.size();
    undo.offset = m_appendedAt;
    undo.bytes = m_appendTail;
    putBack(undo);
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
    const TScheda before = read(index);
    Undo undo;
    undo.size = m_device->size();
    undo.offset = index * TScheda::kSize;
    undo.bytes = QByteArray(before.bytes(), TScheda::kSize);
    undo.firstNumber = index + 1;
    undo.when = when;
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
    if (m_appendedAt < 0) {
        m_appendedAt = end;
        m_appendTail = tail;
    }
    ++m_count;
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
    if (count == 0)
        return first;
    const qint64 end = m_count * TScheda::kSize;
    Undo undo;
    undo.bytes = tailAfterRecords();
    undo.size = end + undo.bytes.size();
    undo.offset = end;
    undo.firstNumber = first;
    undo.when = when;
    takeOverJournal();
    beginChange(undo);
    FileAccess &access = FileAccess::current();
    try {
        seekIndex(m_count);
        m_written = true;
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
    if (m_appendedAt < 0) {
        m_appendedAt = end;
        m_appendTail = undo.bytes;
    }
    m_count += count;
    m_position = m_count;
    return first;
}

void SessionFile::flush()
{
    if (!m_device || !m_written)
        return;
    if (FileAccess::current().syncToDisk(*m_device))
        return;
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
    SessionFile file(path);
    file.readAll(visit);
    file.close();
}
