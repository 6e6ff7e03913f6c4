#pragma once

#include "competition/competition.h"
#include "competition/finalorder.h"

#include <QList>
#include <QString>
#include <QStringList>

// Who wins a post, given the final order, the posts and the reserved posts.
//
// TakesReservedPost: each reserve category in order takes its best-placed
// reservists not yet chosen, up to its posts; then the other posts go by
// position. DoesNotTakeReservedPost: the posts not reserved go by position first
// (to reservists too); then each category in order takes its best-placed
// reservists not yet winners. Under both, reserved posts that no reservist
// fills go back to the order of position. A candidate in two categories is
// taken once, by the first category that reaches them.
//
// Candidates sharing a position are never split silently. Where a step has
// fewer posts left than tied candidates it could take, every way of settling
// that tie is tried (tied candidates claiming the same categories are alike:
// only how many of each kind win matters); a candidate whose outcome is the same
// in all of them keeps it, any other (the tied ones, and those whose outcome
// turns on the tie, such as the reservist after them or the reserve a winner
// fills) is "Parità da risolvere": no one is picked, and the board settles the
// tie by the call's rules (a draw, a further title) and computes again. Past
// kMaxSettlements ways, every candidate from the first such tie on is "Parità
// da risolvere".
//
// The cap on the eligible who do not win (Rules::eligibleCapPercent of the posts,
// rounded down) keeps the first "Idoneo" in order and leaves out the others;
// candidates with a tie to settle are kept and not counted, and a tie across
// the cap is itself to settle.
namespace competition
{

inline constexpr int kMaxSettlements = 256;

// One candidate of the final order as the allocation needs them.
struct Ranked {
    int position = 0;
    QStringList reserves;
};

QList<Ranked> rankedOf(const FinalOrder &order, const QList<Entry> &entries);

enum class Outcome {
    Winner,         // "Vincitore"
    ReservedWinner, // "Vincitore (riserva: <category>)"
    Eligible,       // "Idoneo"
    Unresolved,     // "Parità da risolvere"
    LeftOut,        // beyond the cap on the eligible who do not win: not listed
};

struct Award {
    Outcome outcome = Outcome::Eligible;
    QString reserve; // the category of a ReservedWinner
    bool operator==(const Award &) const = default;
};

// The outcome as the ranking shows it ("" for LeftOut).
QString outcomeText(const Award &result);

struct Winners {
    QList<Award> results; // one per ranked candidate, same order
    QStringList warnings;
};

Winners winners(const QList<Ranked> &ranked, const Rules &rules);

} // namespace competition
