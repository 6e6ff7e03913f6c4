#pragma once

#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "common/progress.h"
#include "competition/competition.h"
#include "competition/marksfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// A session's competition as the windows use it: its rules and each
// candidate's marks, read from and stored to the side files beside the session
// through the one writer. Every store computes the candidate's total and flag
// from the marks into the record, so the record never disagrees with them.
// The session's name (which the side files must name) is the file's own.
namespace competitionstore
{

// Where the slots of the marks file begin: one size for every layout, so the
// rules can change without moving a slot.
qint64 headerSize();
SlotLayout slotLayout();

// The session's rules; nullopt when it has none, or when its file is refused
// (*problem says why: another session's, damaged). Throws SessionError when it
// cannot be read.
std::optional<competition::Rules> loadRules(const QString &sessionPath, QString *problem);

// Whether a record holds a total or flag that rules would replace: a score
// other than none or zero, or Idoneo. Throws SessionError when it cannot be read.
bool hasTypedTotals(const QString &sessionPath);

// Stores the rules, then recomputes every candidate under them (marks written
// again in the new layout, score and flag of every record).
sessionwriter::Stored storeRules(const QString &sessionPath, const competition::Rules &rules,
                                 const QDateTime &when, const Progress &progress = Progress());

// One candidate's marks; *slotRead (when given) gets the stored bytes for the
// lost-update check, *problem a damaged slot's or file's message.
competition::CandidateMarks loadMarks(const QString &sessionPath, qint64 number, QByteArray *slotRead,
                                      QString *problem);

// Every candidate's marks by record number, in one streaming read; problems
// collects the messages of damaged slots (their marks are left out). Readers
// that order by titles alone leave the tests' marks out (parts), and then a
// candidate with nothing else has no entry.
QHash<qint64, competition::CandidateMarks>
loadAllMarks(const QString &sessionPath, QStringList *problems,
             marksfile::SlotParts parts = marksfile::SlotParts::Everything);

// Stores record `number` with its marks, the total and the flag computed into
// the record. readBefore / slotReadBefore: what was read when shown; when the
// stored bytes differ nothing is written and the result is a conflict.
// Throws SessionError when the marks file was written under other rules and
// not yet recomputed.
sessionwriter::Stored storeCandidate(const QString &sessionPath, const competition::Rules &rules,
                                     qint64 number, TScheda record, const competition::CandidateMarks &marks,
                                     const QDateTime &when, const TScheda *readBefore = nullptr,
                                     const QByteArray *slotReadBefore = nullptr);

// Several candidates' marks as one change; each record keeps its stored
// fields but the score and the flag, computed from its marks.
sessionwriter::Stored storeMany(const QString &sessionPath, const competition::Rules &rules,
                                const QHash<qint64, competition::CandidateMarks> &marks,
                                const QDateTime &when, const Progress &progress = Progress());

// Every candidate recomputed under the rules, as one change: only what differs
// is written, so it also mends records that disagree with their marks.
sessionwriter::Stored recompute(const QString &sessionPath, const competition::Rules &rules,
                                const QDateTime &when, const Progress &progress = Progress());

} // namespace competitionstore
