/*
 * Builds the displayed lines of the final ranking, and the published CSV from those lines.
 * finalRanking runs finalOrder, then winners on its ranked entries, then rankingLines. It joins
 * both stages' warnings, the order's warnings first. openDataCsv takes lines already built and
 * keeps only those isPublished allows.
 */
#include "competition/publication.h"

#include <QStringList>

namespace competition
{

QList<RankingLine> rankingLines(const QList<Entry> &entries, const FinalOrder &order, const Winners &winners)
{
    QList<RankingLine> lines;
    lines.reserve(order.placed.size());
    // Candidates in a row share totals and positions: their texts are made once.
    QString position, score;
    // These start as impossible values, but it is lines.isEmpty() that forces the texts for the
    // first listed line. After that a text is rebuilt only when the position or total differs from
    // the last listed line, so totals of 7550, 7550 and 7000 hundredths format the score twice.
    Hundredths scored = -1;
    int positioned = -1;
    for (qsizetype i = 0; i < order.placed.size(); ++i) {
        // winners.results is read at the same index as order.placed, so both must list the
        // candidates in the same order and be at least as long.
        const Award &result = winners.results.at(i);
        // Left-out candidates are skipped before the cached texts are touched, so they never take
        // part in the comparison with the next listed line.
        if (result.outcome == Outcome::LeftOut)
            continue;
        const Placed &p = order.placed[i];
        const Entry &e = entries.at(p.entry);
        if (lines.isEmpty() || p.position != positioned) {
            positioned = p.position;
            position = QString::number(p.position);
        }
        if (lines.isEmpty() || e.total != scored) {
            scored = e.total;
            score = scoreText(e.total);
        }
        lines.append({position, e.name, score, outcomeText(result), p.reason, result.outcome});
    }
    return lines;
}

FinalRanking finalRanking(const QList<Entry> &entries, const Rules &rules, const QDate &today)
{
    const FinalOrder order = finalOrder(entries, rules, today);
    const Winners won = winners(rankedOf(order, entries), rules);
    return {rankingLines(entries, order, won), order.warnings + won.warnings};
}

namespace
{
QString field(const QString &text)
{
    // A field is quoted only when it holds ";", a quote or a line break: Rossi "Mario" becomes
    // "Rossi ""Mario""", while a plain name goes out unchanged.
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

bool isPublished(const RankingLine &line, bool includeEligible)
{
    return includeEligible || line.kind == Outcome::Winner || line.kind == Outcome::ReservedWinner;
}

QByteArray openDataCsv(const QList<RankingLine> &lines, bool includeEligible)
{
    QString out = QStringLiteral("Posizione;Candidato;Punteggio;Esito\r\n");
    for (const RankingLine &line : lines) {
        if (!isPublished(line, includeEligible))
            continue;
        out +=
            QStringList{field(line.position), field(line.name), field(line.score), field(line.outcome)}.join(
                u';') +
            QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace competition
