/*
 * Builds the tab-separated lines of a session's change log and appends them to the .log file
 * beside it. Every line builder starts with timestamp and then a record number, which is 0 for
 * lines about the whole session. Both append and logNewRecords pass their bytes to appendBytes.
 * appendBytes first cuts off a last line left unfinished by a crash, then writes in chunks, syncs
 * the file, and syncs the folder when the log is new. logNewRecords produces one record's lines at
 * a time, so an import's lines are never all held at once.
 */
#include "archive/changelog.h"

#include "archive/fieldcaptions.h"
#include "archive/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <functional>

namespace changelog
{

namespace
{

// The Completato flag is logged as its flagText, and every other field as its text.
QString valueOf(const TScheda &record, TScheda::Field field)
{
    return field == TScheda::Field::Completato ? record.flagText() : record.text(field);
}

// Only the two values are escaped; the time, number and caption go in as they are.
QString line(const QString &time, qint64 number, TScheda::Field field, const QString &before,
             const QString &after)
{
    return time + u'\t' + QString::number(number) + u'\t' + fieldcaptions::caption(field) + u'\t' +
           escaped(before) + u'\t' + escaped(after);
}

} // namespace

QString newRecordMark()
{
    return QStringLiteral("(nuova scheda)");
}

QString rollbackMark()
{
    return QStringLiteral("(salvataggio annullato)");
}

QString logPath(const QString &sessionPath)
{
    const QFileInfo info(sessionPath);
    const QString name = info.fileName();
    // Only a final .vai, in any letter case, is replaced: Prova.VAI gives Prova.log, while
    // Prova.bak gives Prova.bak.log.
    const QString base = name.endsWith(QStringLiteral(".vai"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    return info.dir().filePath(base + QStringLiteral(".log"));
}

QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
            // A CR LF pair becomes a single \n, so "a\r\nb" and "a\nb" are logged alike; a lone CR
            // also gives \n.
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString timestamp(const QDateTime &when)
{
    // The same instant, expressed at a fixed offset from UTC equal to its own, so the written time
    // states that offset.
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate);
}

QStringList changeLines(const QDateTime &when, qint64 number, const TScheda &before, const TScheda &after)
{
    const QString time = timestamp(when);
    QStringList lines;
    for (TScheda::Field f : differingFields(before, after))
        lines.append(line(time, number, f, valueOf(before, f), valueOf(after, f)));
    return lines;
}

QStringList newRecordLines(const QDateTime &when, qint64 number, const TScheda &record)
{
    const QString time = timestamp(when);
    QStringList lines;
    for (TScheda::Field f : kAllFields) {
        const QString value = valueOf(record, f);
        // Empty fields are left out, so a blank new record logs no line.
        if (!value.isEmpty())
            lines.append(line(time, number, f, newRecordMark(), value));
    }
    return lines;
}

namespace
{
// Appends to the log in one or more writes, then pushes it to the disk. write
// fills the buffer it is given and answers whether more is to come; the buffer is
// written out whenever it holds a few megabytes.
bool appendBytes(const QString &sessionPath, const std::function<bool(QByteArray &bytes)> &write)
{
    // 4 << 20 is 4 MiB; the buffer is written out once it reaches this size, which keeps memory
    // bounded.
    constexpr qsizetype kChunk = 4 << 20;
    QByteArray bytes;
    bool more = write(bytes);
    // When there is nothing to write, this returns true before the log is opened, so no empty log
    // file appears.
    if (bytes.isEmpty() && !more)
        return true;
    FileAccess &access = FileAccess::current();
    const QString path = logPath(sessionPath);
    // Taken before the open; for a log that did not exist, the folder is also synced at the end so
    // the new name is kept.
    const bool isNew = !QFileInfo::exists(path);
    auto log = access.openReadWrite(path);
    if (!log)
        return false;
    qint64 end = log->size();
    if (end < 0)
        return false;
    if (end > 0) {
        // A line is at most a few kilobytes: its start lies within the last 64 KiB.
        const qint64 from = std::max<qint64>(0, end - (qint64(1) << 16));
        if (!log->seek(from))
            return false;
        const QByteArray last = log->read(end - from);
        if (last.size() != end - from)
            return false;
        // The file ends mid-line after a crash, so it is cut back to just after the last line
        // feed. If there is none and the read reached the start of the file (from == 0), feed is
        // -1, end becomes 0 and the log is emptied.
        if (!last.endsWith('\n')) {
            const qsizetype feed = last.lastIndexOf('\n');
            if (feed >= 0 || from == 0) {
                end = from + feed + 1;
                if (!access.resize(*log, end))
                    return false;
            } else {
                bytes.prepend('\n'); // not a line of ours: ended rather than cut
            }
        }
    }
    if (!log->seek(end))
        return false;
    for (;;) {
        // write is called until the chunk is full or it reports nothing more; each round writes
        // what was added.
        while (more && bytes.size() < kChunk)
            more = write(bytes);
        if (log->write(bytes) != bytes.size())
            return false;
        bytes.clear();
        if (!more)
            break;
    }
    // The result reflects the sync, and the folder is synced only when it succeeded.
    const bool written = access.syncToDisk(*log);
    log->close();
    if (written && isNew)
        access.syncFolder(QFileInfo(path).absolutePath());
    return written;
}
} // namespace

QString setAsideMark()
{
    return QStringLiteral("(giornale messo da parte)");
}

bool logJournalSetAside(const QString &sessionPath, const QDateTime &when, const QDateTime &undoneWhen,
                        const QString &keptName)
{
    // Record number 0 marks a line about the whole session rather than one record.
    return append(sessionPath, {QStringList({timestamp(when), QStringLiteral("0"), setAsideMark(),
                                             timestamp(undoneWhen), escaped(keptName)})
                                    .join(u'\t')});
}

QString rulesLine(const QDateTime &when, qint64 sizeBefore, qint64 sizeAfter)
{
    const auto size = [](qint64 bytes) {
        // A negative size means there was no rules file: -1 gives "(nessuna)", and 1234 gives
        // "1234 byte".
        return bytes < 0 ? QStringLiteral("(nessuna)") : QStringLiteral("%1 byte").arg(bytes);
    };
    return QStringList({timestamp(when), QStringLiteral("0"), QStringLiteral("Regole del concorso"),
                        size(sizeBefore), size(sizeAfter)})
        .join(u'\t');
}

QString marksField()
{
    return QStringLiteral("Voti");
}

QString slotLine(const QDateTime &when, qint64 number, const QByteArray &before, const QByteArray &after)
{
    // Hexadecimal keeps any bytes, tabs and line feeds included, on one line, so these values need
    // no escaping.
    return QStringList({timestamp(when), QString::number(number), marksField(),
                        QString::fromLatin1(before.toHex()), QString::fromLatin1(after.toHex())})
        .join(u'\t');
}

bool logRollback(const QString &sessionPath, const QDateTime &when, qint64 firstNumber,
                 const QDateTime &undoneWhen)
{
    // The trailing tab leaves the new value empty, keeping five fields as on the other lines.
    return append(sessionPath, {timestamp(when) + u'\t' + QString::number(firstNumber) + u'\t' +
                                rollbackMark() + u'\t' + timestamp(undoneWhen) + u'\t'});
}

bool append(const QString &sessionPath, const QStringList &lines)
{
    return appendBytes(sessionPath, [&](QByteArray &bytes) {
        for (const QString &l : lines)
            bytes += l.toUtf8() + '\n';
        return false;
    });
}

bool logChange(const QString &sessionPath, const QDateTime &when, qint64 number, const TScheda &before,
               const TScheda &after)
{
    return append(sessionPath, changeLines(when, number, before, after));
}

bool logNewRecords(const QString &sessionPath, const QDateTime &when, qint64 firstNumber,
                   const RecordList &records)
{
    // The lines of newRecordLines, made as bytes: the parts every line shares
    // are encoded once (an import logs hundreds of thousands of lines).
    const QByteArray time = timestamp(when).toUtf8() + '\t';
    // One prebuilt middle per field (tab, caption, escaped new-record mark, tab) goes between the
    // number and the value.
    std::array<QByteArray, kAllFields.size()> middles;
    for (size_t k = 0; k < kAllFields.size(); ++k)
        middles[k] = '\t' + fieldcaptions::caption(kAllFields[k]).toUtf8() + '\t' +
                     escaped(newRecordMark()).toUtf8() + '\t';
    TScheda record;
    qsizetype i = 0;
    // Each call adds the lines of one record and answers whether another follows. With no records
    // it returns false at once, so appendBytes touches nothing.
    return appendBytes(sessionPath, [&](QByteArray &bytes) {
        if (i == records.size())
            return false;
        // One TScheda is reused; expand fills its bytes with record i.
        records.expand(i, record.bytes());
        const QByteArray number = QByteArray::number(firstNumber + i);
        for (size_t k = 0; k < kAllFields.size(); ++k) {
            const QString value = valueOf(record, kAllFields[k]);
            if (value.isEmpty())
                continue;
            bytes += time;
            bytes += number;
            bytes += middles[k];
            bytes += escaped(value).toUtf8();
            bytes += '\n';
        }
        return ++i < records.size();
    });
}

QString restoreLine(const QDateTime &when, const QString &copyName, qint64 recordsBefore, qint64 recordsAfter)
{
    // Only the new value is escaped, since the copy name may hold a tab or a line break.
    return QStringList({timestamp(when), QStringLiteral("0"), QStringLiteral("Ripristino"),
                        QStringLiteral("%1 schede").arg(recordsBefore),
                        escaped(QStringLiteral("%1 (%2 schede)").arg(copyName).arg(recordsAfter))})
        .join(u'\t');
}

bool logRestore(const QString &sessionPath, const QDateTime &when, const QString &copyName,
                qint64 recordsBefore, qint64 recordsAfter)
{
    return append(sessionPath, {restoreLine(when, copyName, recordsBefore, recordsAfter)});
}

} // namespace changelog
