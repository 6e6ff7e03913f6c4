#pragma once

#include "competition/competition.h"
#include "competition/publication.h"
#include "rankings/linetable.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The final ranking of a session with competition rules: the records read in one
// pass (name, fiscal code, score, eligibility), joined with the candidates' marks
// (titles, reserves, birth date), and handed to the competition's own order and
// allocation. Nothing is decided here: the lines show what the core gives.
namespace ranking
{

// The screen line: name(30) "  Punti: " score(8) "  " outcome(20), then "  "
// and the reason when there is one; the list writes the position in front.
QString finalLineWithoutRank(const competition::RankingLine &line);
// The published line: name(30) "  Punti: " score(8) "  " outcome; no
// reason, which could tell a title (personal data) the publication must not.
QString publishedLineWithoutRank(const competition::RankingLine &line);

struct FinalLoaded {
    LineTable lines;                         // shown, printed and saved
    QList<competition::RankingLine> ranking; // the same lines as values, for publishing
    QStringList warnings;                    // what the board must see
    bool complete = true;                    // false when opening or reading failed
    bool rolledBack = false;                 // opening undid an unfinished save
};

// marks by record number (1-based), as the competition store gives them.
// today bounds the century of the fiscal codes' dates.
FinalLoaded loadFinal(const QString &path, const competition::Rules &rules,
                      const QHash<qint64, competition::CandidateMarks> &marks, const QDate &today);

// The lines of the published files: every line, or the winners only when the
// eligible who do not win are left out (the same choice as the data file).
LineTable publishedLines(const QList<competition::RankingLine> &ranking, bool includeEligible);

} // namespace ranking
