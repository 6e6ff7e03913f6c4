#pragma once

#include "competition/competition.h"
#include "rankings/linetable.h"
#include "rankings/rankingoptions.h"

#include <QDate>
#include <QHash>
#include <QString>

// Reading a session into the lines of the two rankings: one sequential pass over
// the file, keeping of each record only its line's bytes and its sort key.
namespace ranking
{

struct Loaded {
    LineTable lines;
    // The lines of the publication printout, same order and positions (only
    // with the publication option).
    LineTable published;
    bool complete = true;    // false when opening or reading failed part way
    bool rolledBack = false; // opening the session undid an unfinished save
    // With the precedence of the younger: candidates at equal score whose
    // fiscal code gives no birth date.
    qsizetype tiedWithoutBirthDate = 0;
};

// The merit ranking: every record, from the highest score down, each line with
// its position (1, 2, 3 ...). A missing file is created empty. When opening or
// reading fails no line is given. options change the order of equal scores and
// the positions; today stands for an exam date that is empty or unreadable.
Loaded loadMerit(const QString &path);
Loaded loadMerit(const QString &path, const RankingOptions &options, const QDate &today);

// A session's competition, for the merit ranking's equal scores: its rules and
// the candidates' marks by record number (1-based).
struct MeritCompetition {
    competition::Rules rules;
    QHash<qint64, competition::CandidateMarks> marks;
};

// With a competition, equal scores follow the law as the final ranking does:
// the preference titles in the rules' order, then the younger when the rules say
// so (competition::TieBreak), whatever options.youngerFirst says; every record is
// still listed, and ex aequo means equal on all of these. Without one, as above.
Loaded loadMerit(const QString &path, const RankingOptions &options, const QDate &today,
                 const MeritCompetition *competition);

// The information line of the merit window of a session with rules.
QString rulesTieBreakText(const competition::Rules &rules);

// The alphabetical ranking: one candidate line per record with a score (trimmed,
// not empty), in sorted-list order. A missing file is created empty. When
// reading fails part way the lines read so far are given, sorted.
Loaded loadAlphabetical(const QString &path, const RankingOptions &options = {});

// The information line of the merit window for Loaded::tiedWithoutBirthDate (not 0).
QString missingBirthDatesText(qsizetype count);

} // namespace ranking
