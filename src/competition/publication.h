#pragma once

#include "competition/competition.h"
#include "competition/finalorder.h"
#include "competition/marks.h"
#include "competition/winners.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The final ranking as the window, the printout and the published files show it.
namespace competition
{

// One line of the final ranking.
struct RankingLine {
    QString position; // "2": candidates sharing a position show the same number
    QString name;
    QString score;
    QString outcome; // as outcomeText
    QString reason;  // why the candidate precedes the next of equal total, or ""
    Outcome kind = Outcome::Eligible;
};

// The lines in the final order; candidates left out by the cap are not listed.
QList<RankingLine> rankingLines(const QList<Entry> &entries, const FinalOrder &order, const Winners &winners);

// The whole final ranking of a session: order, winners, lines, and every
// warning the board must see.
struct FinalRanking {
    QList<RankingLine> lines;
    QStringList warnings;
};
FinalRanking finalRanking(const QList<Entry> &entries, const Rules &rules, const QDate &today);

// Whether a line goes into the published files: the winners always, the
// others (eligible, ties to settle) only with includeEligible.
bool isPublished(const RankingLine &line, bool includeEligible);

// The published data file: UTF-8, ";" between fields, CRLF after every line,
// the header "Posizione;Candidato;Punteggio;Esito", one line per candidate (the
// winners only unless includeEligible). A field holding ";", '"' or a line break
// is quoted, with its quotes doubled (RFC 4180). Nothing but these four columns:
// no fiscal code, birth date or titles leaves the program this way.
QByteArray openDataCsv(const QList<RankingLine> &lines, bool includeEligible);

} // namespace competition
