#pragma once

#include "archive/record.h"
#include "archive/recordlist.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The change log of a session: "<session>.log" beside the session file, one
// UTF-8 line per changed field of a stored record: time (ISO 8601), record
// number, field caption (fieldcaptions::caption, never the editor's on-screen
// words), old value, new value, separated by tabs. Only ever appended to;
// deleting the session leaves it. A change undone after a crash is
// marked by a line with rollbackMark() as the field, the time of the undone
// change as the old value and nothing as the new value: the lines of that time
// for that record (and, for an import, the records after it) are void.
namespace changelog
{

// The old value written for the fields of a record that was not stored before.
QString newRecordMark();

// The field written on the line that marks an undone change.
QString rollbackMark();

QString logPath(const QString &sessionPath);

// A value on one line: backslash, tab and line breaks (CR LF, CR or LF) written
// as \\, \t and \n.
QString escaped(const QString &value);

// The time as ISO 8601 with its offset from UTC: 2026-12-09T10:30:00+01:00.
QString timestamp(const QDateTime &when);

// One line per field that differs between the stored record and its new version.
QStringList changeLines(const QDateTime &when, qint64 number, const TScheda &before, const TScheda &after);

// One line per field that holds a value, with newRecordMark() as the old value.
QStringList newRecordLines(const QDateTime &when, qint64 number, const TScheda &record);

// Appends the lines, each ended by a line feed, in one write, and pushes them to
// the disk. A last line left without its line feed by a crash is cut off
// first, so it never runs into the next. Nothing to write touches nothing.
// False when the log could not be written.
bool append(const QString &sessionPath, const QStringList &lines);

// A stored record saved over (number is 1-based).
bool logChange(const QString &sessionPath, const QDateTime &when, qint64 number, const TScheda &before,
               const TScheda &after);

// Records appended to the session, the first with the 1-based number firstNumber.
bool logNewRecords(const QString &sessionPath, const QDateTime &when, qint64 firstNumber,
                   const RecordList &records);

// The session replaced by a copy from Backup: one line whose record number is 0
// (the whole session), field "Ripristino", old value "<n> schede", new value
// "<copy> (<m> schede)".
QString restoreLine(const QDateTime &when, const QString &copyName, qint64 recordsBefore,
                    qint64 recordsAfter);
bool logRestore(const QString &sessionPath, const QDateTime &when, const QString &copyName,
                qint64 recordsBefore, qint64 recordsAfter);

// A journal that no longer fits the session, put aside unapplied under keptName:
// one line whose record number is 0, field setAsideMark(), old value the time of
// the change it would have undone, new value keptName.
QString setAsideMark();
bool logJournalSetAside(const QString &sessionPath, const QDateTime &when, const QDateTime &undoneWhen,
                        const QString &keptName);

// The competition's rules replaced: one line whose record number is 0, field
// "Regole del concorso", old and new value the file's size ("(nessuna)" when
// there was none, "1234 byte").
QString rulesLine(const QDateTime &when, qint64 sizeBefore, qint64 sizeAfter);

// A record's slot of the marks file changed: field "Voti", old and new value
// the slot's bytes in hexadecimal (empty for no marks), so the log keeps them
// exactly whatever their format.
QString marksField();
QString slotLine(const QDateTime &when, qint64 number, const QByteArray &before, const QByteArray &after);

// Marks the change logged at undoneWhen from record firstNumber on as undone.
bool logRollback(const QString &sessionPath, const QDateTime &when, qint64 firstNumber,
                 const QDateTime &undoneWhen);

} // namespace changelog
