#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The rollback journal's contents ("<session>.vai-journal"): what puts the
// session and its marks file back as they were before one change, and what
// they look like as that change leaves them, so that a journal is applied only
// to the files it was written for.
namespace journalfile
{

// Bytes at offset: before the change (within the old length) and as it writes them.
struct Range {
    qint64 offset = 0;
    QByteArray before;
    QByteArray after;
};

struct FileUndo {
    bool touched = false;
    qint64 size = 0;    // the old length; -1: the change creates the file
    qint64 newSize = 0; // the length the whole change leaves
    QList<Range> ranges;
    // The bytes just before the change, which it leaves alone, by their hash.
    qint64 anchorFrom = 0, anchorTo = 0;
    QByteArray anchorHash;
    // Whole records appended from digestsFrom on (after the first range): a
    // digest of each, so an import's journal stays small.
    qint64 digestsFrom = 0;
    QList<quint64> digests;
};

struct Undo {
    FileUndo session;
    FileUndo marks;
    // False for the journals of earlier versions, which hold the session's
    // undo only: they are applied unchecked, as those versions did.
    bool identified = true;
    qint64 firstNumber = 0; // the first record the change touches, for the log
    QDateTime when;
};

QByteArray encode(const Undo &undo);

enum class Decoded {
    Whole,
    NotWhole, // cut short by a crash before the change began: nothing to undo
    Unknown,  // whole, but not a journal this version reads (a later version's, or damaged)
};
Decoded decode(const QByteArray &bytes, Undo *undo);

// A record's digest. Not a secure hash: it only tells a record the change wrote
// from one another program wrote, the same on every system.
quint64 digest(const char *bytes, qsizetype size);

} // namespace journalfile
