#include "rankings/finalload.h"

#include "archive/sessionfile.h"
#include "common/cp1252.h"
#include "common/errors.h"
#include "common/text.h"
#include "competition/finalorder.h"
#include "competition/marks.h"
#include "rankings/rankinglines.h"

#include <algorithm>
#include <functional>

namespace ranking
{

namespace
{
// About what a final line takes, so the block of lines grows rarely.
constexpr qsizetype kLineBytes = 110;
constexpr int kNameWidth = 30;
constexpr int kScoreWidth = 8;
// As wide as the usual outcomes ("Parità da risolvere"): the reasons then align,
// and a reserve's longer outcome pushes only its own reason.
constexpr int kOutcomeWidth = 20;

// A text into a line of bytes (Windows-1252, as the list keeps its lines), cut to
// width or filled with blanks up to it (width < 0: whole). A control character
// (a tab stored by another program) would break the columns: it shows as a blank.
// Written in place: 100,000 lines are made when the window opens.
void put(QByteArray &out, const QString &text, qsizetype width = -1)
{
    const qsizetype n = width < 0 ? text.size() : std::min(text.size(), width);
    const qsizetype start = out.size();
    out.resize(start + std::max(n, width));
    char *d = out.data() + start;
    const QChar *s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        d[i] = u < 32 || u == 127 ? ' ' : u < 127 ? char(u) : cp1252::encodeChar(s[i]);
    }
    std::fill(d + n, d + std::max(n, width), ' ');
}

// 100,000 lines are built when the window opens: straight into the list's
// block of bytes, with no text made on the way.
void appendLine(QByteArray &out, const competition::RankingLine &line, bool withReason)
{
    put(out, line.name, kNameWidth);
    out.append("  Punti: ");
    put(out, line.score, kScoreWidth);
    out.append("  ");
    if (!withReason || line.reason.isEmpty()) {
        put(out, line.outcome);
        return;
    }
    put(out, line.outcome, std::max(line.outcome.size(), qsizetype(kOutcomeWidth)));
    out.append("  ");
    put(out, line.reason);
}

QString lineText(const competition::RankingLine &line, bool withReason)
{
    QByteArray bytes;
    appendLine(bytes, line, withReason);
    return cp1252::decode(bytes);
}

// Lines of bytes with the positions in front.
LineTable tableOf(const QList<competition::RankingLine> &ranking, bool withReason,
                  const std::function<bool(const competition::RankingLine &)> &listed)
{
    LineTable table;
    table.reserve(ranking.size(), kLineBytes);
    std::vector<qint64> positions;
    positions.reserve(size_t(ranking.size()));
    for (const competition::RankingLine &line : ranking) {
        if (!listed(line))
            continue;
        appendLine(table.bytes(), line, withReason);
        table.endLine();
        positions.push_back(line.position.toLongLong());
    }
    table.setRanked(std::move(positions));
    return table;
}
} // namespace

QString publishedLineWithoutRank(const competition::RankingLine &line)
{
    return lineText(line, false);
}

QString finalLineWithoutRank(const competition::RankingLine &line)
{
    return lineText(line, true);
}

FinalLoaded loadFinal(const QString &path, const competition::Rules &rules,
                      const QHash<qint64, competition::CandidateMarks> &marks, const QDate &today)
{
    using F = TScheda::Field;
    FinalLoaded result;
    QList<competition::Entry> entries;
    const QByteArray eligible = cp1252::encode(TScheda::eligibleYes());
    try {
        SessionFile file(path);
        result.rolledBack = file.rolledBack();
        entries.reserve(file.count());
        file.readAll([&](qint64 index, const TScheda &r) {
            // Only the eligible are ranked; the others cost nothing more than the read.
            if (text::trimmed(r.stored(F::Completato)) != eligible)
                return;
            const QByteArrayView score = text::trimmed(r.stored(F::Punteggio));
            const auto total = competition::parseHundredths(QString::fromLatin1(score.data(), score.size()));
            if (!total)
                return;
            const qint64 number = index + 1;
            const auto field = [&r](F f) {
                const QByteArrayView bytes = text::trimmed(r.stored(f));
                return cp1252::decode(bytes.data(), bytes.size());
            };
            const auto found = marks.constFind(number);
            entries.append(
                competition::entryOf(number, field(F::Concorrente), *total, true, field(F::Responsabile),
                                     found == marks.cend() ? competition::CandidateMarks() : *found));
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
    result.lines = tableOf(result.ranking, true, [](const competition::RankingLine &) { return true; });
    return result;
}

LineTable publishedLines(const QList<competition::RankingLine> &ranking, bool includeEligible)
{
    return tableOf(ranking, false, [includeEligible](const competition::RankingLine &line) {
        return competition::isPublished(line, includeEligible);
    });
}

} // namespace ranking
