#include "rankings/finalload.h"

#include "archive/sessionfile.h"
#include "common/cp1252.h"
#include "common/errors.h"
#include "common/text.h"
#include "competition/finalorder.h"
#include "competition/marks.h"
#include "rankings/rankinglines.h"

namespace ranking
{

namespace
{
// About what a final line takes, so the block of lines grows rarely.
constexpr qsizetype kLineBytes = 110;
constexpr int kNameWidth = 35;
constexpr int kScoreWidth = 8;

QString published(const competition::RankingLine &line)
{
    return lines::fitted(line.name, kNameWidth) + QStringLiteral("  Punti: ") +
           lines::fitted(line.score, kScoreWidth) + QStringLiteral("  Esito: ") + line.outcome;
}

void append(LineTable &table, const QString &line)
{
    table.bytes().append(cp1252::encode(line));
    table.endLine();
}
} // namespace

QString publishedLineWithoutRank(const competition::RankingLine &line)
{
    return published(line);
}

QString finalLineWithoutRank(const competition::RankingLine &line)
{
    if (line.reason.isEmpty())
        return published(line);
    // The outcome column is as wide as the longest usual outcome, so reasons align.
    return published(line).leftJustified(kNameWidth + 9 + kScoreWidth + 9 + 40) + QStringLiteral("  ") +
           line.reason;
}

FinalLoaded loadFinal(const QString &path, const competition::Rules &rules,
                      const QHash<qint64, competition::CandidateMarks> &marks, const QDate &today)
{
    using F = TScheda::Field;
    FinalLoaded result;
    QList<competition::Entry> entries;
    try {
        SessionFile file(path);
        result.rolledBack = file.rolledBack();
        file.readAll([&](qint64 index, const TScheda &r) {
            // Only the eligible are ranked; the others cost nothing more than the read.
            if (r.flagText() != TScheda::eligibleYes())
                return;
            const auto total = competition::parseHundredths(text::trimmed(r.text(F::Punteggio)));
            if (!total)
                return;
            const qint64 number = index + 1;
            entries.append(competition::entryOf(number, text::trimmed(r.text(F::Concorrente)), *total, true,
                                                text::trimmed(r.text(F::Responsabile)), marks.value(number)));
        });
        file.close();
    } catch (const SintarelError &) {
        result.complete = false;
        return result;
    }
    competition::FinalRanking ranked = competition::finalRanking(entries, rules, today);
    entries.clear();
    result.warnings = std::move(ranked.warnings);
    result.ranking = std::move(ranked.lines);
    std::vector<qint64> positions;
    positions.reserve(size_t(result.ranking.size()));
    result.lines.reserve(result.ranking.size(), kLineBytes);
    for (const competition::RankingLine &line : std::as_const(result.ranking)) {
        append(result.lines, finalLineWithoutRank(line));
        positions.push_back(line.position.toLongLong());
    }
    result.lines.setRanked(std::move(positions));
    return result;
}

LineTable publishedLines(const QList<competition::RankingLine> &ranking, bool includeEligible)
{
    LineTable table;
    std::vector<qint64> positions;
    for (const competition::RankingLine &line : ranking) {
        if (!competition::isPublished(line, includeEligible))
            continue;
        append(table, publishedLineWithoutRank(line));
        positions.push_back(line.position.toLongLong());
    }
    table.setRanked(std::move(positions));
    return table;
}

} // namespace ranking
