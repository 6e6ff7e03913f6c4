#include "archive/sessionwriter.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "archive/systemfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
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

void noteOpening(Stored &done, const SessionFile &file)
{
    done.rolledBack = file.rolledBack();
    done.journalSetAside = file.journalSetAside();
}

} // namespace

// Each store logs its lines while it still holds the lock and before its journal
// goes: a crash after the lines leaves a journal, whose rollback marks them void.

Stored overwrite(const QString &sessionPath, qint64 number, const TScheda &record, const QDateTime &when,
                 const TScheda *readBefore)
{
    Stored done;
    SessionFile file(sessionPath);
    noteOpening(done, file);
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
    noteOpening(done, file);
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
    noteOpening(done, file);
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
    // The copy's side files, read before anything changes.
    const auto readSides = [](const QString &base) {
        QList<std::optional<QByteArray>> sides;
        for (const QString &suffix : SessionFile::sideSuffixes()) {
            const QString side = base + suffix;
            QByteArray bytes;
            if (!QFileInfo::exists(side))
                sides.append(std::nullopt);
            else if (wholefile::read(side, &bytes))
                sides.append(bytes);
            else
                throw SessionError(QStringLiteral("Impossibile leggere il file %1").arg(side));
        }
        return sides;
    };
    const auto putSides = [&sessionPath](const QList<std::optional<QByteArray>> &sides) {
        FileAccess &access = FileAccess::current();
        bool put = true;
        for (qsizetype i = 0; i < sides.size(); ++i) {
            const QString side = sessionPath + SessionFile::sideSuffixes().at(i);
            put = (sides[i] ? wholefile::write(side, *sides[i]) == wholefile::Outcome::Written
                            : access.remove(side)) &&
                  put;
        }
        access.syncFolder(QFileInfo(sessionPath).absolutePath());
        return put;
    };
    const QList<std::optional<QByteArray>> sides = readSides(copyPath);
    Stored done;
    SessionFile file(sessionPath);
    noteOpening(done, file);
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
    const QList<std::optional<QByteArray>> current = readSides(sessionPath);
    const bool keepsLock = systemfile::removesOpenFiles();
    if (!keepsLock)
        file.close();
    // The side files first, each whole: the session, replaced last, says
    // whether the restore happened; when it fails they go back as they were.
    if (!putSides(sides)) {
        putSides(current);
        throw SessionError(QStringLiteral("Impossibile scrivere i file accanto a %1").arg(sessionPath));
    }
    // Written beside the session, synced and renamed over it, the folder synced:
    // the session is the old file or the copy, never a mixture.
    const auto outcome =
        wholefile::write(sessionPath, [&copy](QIODevice &out) { return backup::stream(copy, out); });
    if (outcome != wholefile::Outcome::Written) {
        putSides(current);
        throw SessionError(QStringLiteral("Impossibile scrivere il file %1").arg(sessionPath));
    }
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

Stored storeRules(const QString &sessionPath, const QByteArray &rules, const QDateTime &when)
{
    Stored done;
    SessionFile file(sessionPath);
    noteOpening(done, file);
    const QString path = SessionFile::rulesPath(sessionPath);
    const qint64 sizeBefore = QFileInfo::exists(path) ? QFileInfo(path).size() : -1;
    done.backupFailed = copyBeforeWrite(file, sessionPath, when);
    file.writeRules(rules);
    done.logFailed = !changelog::append(sessionPath, {changelog::rulesLine(when, sizeBefore, rules.size())});
    file.close();
    return done;
}

namespace
{

// The lines of the records and slots a store of several changed.
struct ChangeLines {
    QDateTime when;
    QStringList lines;
    void operator()(const RecordAndSlot &before, const RecordAndSlot &after)
    {
        lines += changelog::changeLines(when, after.index + 1, before.record, after.record);
        const QByteArray slot =
            std::all_of(after.slot.cbegin(), after.slot.cend(), [](char c) { return c == 0; }) ? QByteArray()
                                                                                               : after.slot;
        if (slot != before.slot)
            lines.append(changelog::slotLine(when, after.index + 1, before.slot, slot));
    }
};

// Copy, write, log, journal gone: the rest of every store of records with slots.
void storeWithSlots(SessionFile &file, const QString &sessionPath, qint64 count,
                    const std::function<RecordAndSlot(qint64 k)> &item, const SlotLayout &layout,
                    const QByteArray &header, const QDateTime &when, const Progress &progress, Stored &done)
{
    done.backupFailed = copyBeforeWrite(file, sessionPath, when);
    ChangeLines log{when, {}};
    done.changed = file.overwriteWithSlots(count, item, layout, header, progress, when, std::ref(log));
    file.flush();
    done.logFailed = !changelog::append(sessionPath, log.lines);
    file.close();
}

} // namespace

Stored overwriteWithSlot(const QString &sessionPath, qint64 number, const TScheda &record,
                         const SlotLayout &layout, const QByteArray &slot, const QByteArray &header,
                         const QDateTime &when, const TScheda *readBefore, const QByteArray *slotReadBefore)
{
    Stored done;
    done.number = number;
    SessionFile file(sessionPath);
    noteOpening(done, file);
    // Compared under the lock, so no other save can slip in between.
    const TScheda stored = file.read(number - 1);
    const QByteArray storedSlot = file.readSlot(layout, number);
    const bool recordMoved =
        readBefore && std::memcmp(stored.bytes(), readBefore->bytes(), TScheda::kSize) != 0;
    const bool slotMoved = slotReadBefore && storedSlot != *slotReadBefore;
    if (recordMoved || slotMoved) {
        file.close();
        done.conflict = true;
        done.theirs = stored;
        done.theirsSlot = storedSlot;
        return done;
    }
    storeWithSlots(
        file, sessionPath, 1,
        [&](qint64) {
            return RecordAndSlot{number - 1, record, slot};
        },
        layout, header, when, Progress(), done);
    return done;
}

Stored overwriteAllWithSlots(const QString &sessionPath, qint64 count,
                             const std::function<RecordAndSlot(qint64 k)> &item, const SlotLayout &layout,
                             const QByteArray &header, const QDateTime &when, const Progress &progress)
{
    Stored done;
    SessionFile file(sessionPath);
    noteOpening(done, file);
    storeWithSlots(file, sessionPath, count, item, layout, header, when, progress, done);
    return done;
}

} // namespace sessionwriter
