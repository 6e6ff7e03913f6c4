/*
 * Reads a session file in one sequential pass into the LineTables of the merit and alphabetical
 * rankings. For merit, each record adds a score key, its merit line without a rank, a tie key or
 * birth day when ties are broken, and optionally its publication line. The entries are then
 * ordered by score, each run of equal scores is reordered by the tie-break, and ranks are set. The
 * same order and ranks go to both tables. For alphabetical, records with a blank score are
 * skipped, and the publication lines follow the order sortLines gives.
 */
#include "rankings/rankingload.h"

#include "archive/sessionfile.h"
#include "common/cp1252.h"
#include "common/text.h"
#include "competition/finalorder.h"
#include "rankings/meritsort.h"
#include "rankings/rankinglines.h"
#include "tools/fiscalcode.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ranking
{

namespace
{
// About what a stored line takes, so the block of lines grows rarely.
constexpr qsizetype kLineBytes = 100;

QString decoded(QByteArrayView bytes)
{
    return cp1252::decode(bytes.data(), bytes.size());
}

// The birth date of a record as a day number, 0 when the fiscal code gives none.
qint64 birthDay(const TScheda &r, const QDate &today)
{
    using F = TScheda::Field;
    // The exam date is read from the F::Email field as dd/MM/yyyy and passed to
    // fiscalcode::birthDate as its reference date; an unreadable or empty one falls back to today.
    QDate exam = QDate::fromString(text::trimmed(decoded(lines::fieldBytes(r, F::Email))),
                                   QStringLiteral("dd/MM/yyyy"));
    if (!exam.isValid())
        exam = today;
    const auto born = fiscalcode::birthDate(decoded(lines::fieldBytes(r, F::Responsabile)), exam);
    // 0 marks an unknown birth date; the tie sort and the tiedWithoutBirthDate count rely on it.
    return born ? born->toJulianDay() : 0;
}
} // namespace

QString missingBirthDatesText(qsizetype count)
{
    return QStringLiteral("Attenzione: %1 candidati a pari punteggio non hanno un codice fiscale valido da "
                          "cui ricavare la data di nascita.")
        .arg(count);
}

Loaded loadMerit(const QString &path)
{
    return loadMerit(path, RankingOptions(), QDate());
}

QString rulesTieBreakText(const competition::Rules &rules)
{
    return rules.youngerFirst
               ? QStringLiteral("Regole del concorso: a parità di punteggio precedono i titoli di "
                                "preferenza, poi il candidato più giovane.")
               : QStringLiteral("Regole del concorso: a parità di punteggio precedono i titoli di "
                                "preferenza.");
}

Loaded loadMerit(const QString &path, const RankingOptions &options, const QDate &today)
{
    return loadMerit(path, options, today, nullptr);
}

Loaded loadMerit(const QString &path, const RankingOptions &options, const QDate &today,
                 const MeritCompetition *competition)
{
    using F = TScheda::Field;
    Loaded result;
    meritsort::KeyList keys;
    std::vector<qint64> born;
    // With rules the tie-break is the law's (titles, then age as the rules say);
    // the option of the younger is then the rules' own last criterion.
    std::optional<competition::TieBreak> tieBreak;
    std::vector<competition::TieBreak::Key> tieKeys;
    if (competition)
        tieBreak.emplace(competition->rules, today);
    // With rules, the rules' youngerFirst decides and options.youngerFirst is ignored. breaksTies
    // is true when any tie-break applies at all.
    const bool byAge = tieBreak ? competition->rules.youngerFirst : options.youngerFirst;
    const bool breaksTies = tieBreak || options.youngerFirst;
    try {
        SessionFile file(path);
        result.rolledBack = file.rolledBack();
        keys.reserve(file.count());
        result.lines.reserve(file.count(), kLineBytes);
        file.readAll([&](qint64 index, const TScheda &r) {
            keys.add(lines::fieldBytes(r, F::Punteggio));
            lines::appendMeritLineWithoutRank(result.lines.bytes(), r);
            result.lines.endLine();
            if (tieBreak) {
                // index is 0-based, and marks are keyed by the 1-based record number.
                const qint64 number = index + 1;
                tieKeys.push_back(tieBreak->key(
                    competition::entryOf(number, QString(), 0, false,
                                         text::trimmed(decoded(lines::fieldBytes(r, F::Responsabile))),
                                         competition->marks.value(number))));
                // born is filled from the tie key as well, so that tiedWithoutBirthDate is counted
                // the same way with rules.
                born.push_back(tieKeys.back().birthDay);
            } else if (options.youngerFirst) {
                born.push_back(birthDay(r, today));
            }
            if (options.publication) {
                lines::appendPublicationLine(result.published.bytes(), r);
                result.published.endLine();
            }
        });
        file.close();
    } catch (const SintarelError &) {
        // Unlike loadAlphabetical, a failure drops every line read so far: both tables are empty
        // and complete is false.
        return Loaded{LineTable(), LineTable(), false, 0};
    }
    // Runs of equal keys stay together in ranked: the positions compare by it.
    const std::vector<meritsort::KeyList::Item> ranked = keys.ranked();
    const qsizetype n = qsizetype(ranked.size());
    std::vector<qsizetype> order(ranked.size());
    for (qsizetype i = 0; i < n; ++i)
        order[size_t(i)] = ranked[size_t(i)].entry;
    // i and j are positions in ranked, not entry numbers.
    const auto sameScore = [&](qsizetype i, qsizetype j) {
        return keys.compare(ranked[size_t(i)], ranked[size_t(j)]) == 0;
    };

    // Whether two entries stay tied once the scores are equal.
    const auto tiedBeyondScore = [&](qsizetype a, qsizetype b) {
        if (tieBreak)
            return tieBreak->compare(tieKeys[size_t(a)], tieKeys[size_t(b)]) == 0;
        return !options.youngerFirst || born[size_t(a)] == born[size_t(b)];
    };
    if (breaksTies) {
        // Within each run of equal scores: with rules, the tie-break of the
        // competition; else known birth dates first, youngest first, the others
        // after. Candidates still tied keep the order they had.
        for (qsizetype start = 0; start < n;) {
            // This finds the end of the run of equal scores. For example, scores 30, 28, 28, 28,
            // 25 give the runs [0,1), [1,4) and [4,5), and only [1,4) is sorted.
            qsizetype end = start + 1;
            while (end < n && sameScore(start, end))
                ++end;
            if (end - start > 1) {
                std::stable_sort(order.begin() + start, order.begin() + end, [&](qsizetype a, qsizetype b) {
                    if (tieBreak)
                        return tieBreak->compare(tieKeys[size_t(a)], tieKeys[size_t(b)]) < 0;
                    const qint64 x = born[size_t(a)];
                    const qint64 y = born[size_t(b)];
                    // Without rules, a known birth date goes before an unknown one (0). Among
                    // known dates the larger day number, the younger candidate, comes first.
                    // stable_sort keeps equal dates in score order.
                    if ((x == 0) != (y == 0))
                        return x != 0;
                    return x > y;
                });
                // Only runs of two or more tied candidates are counted, so a lone candidate
                // without a birth date adds nothing.
                if (byAge)
                    result.tiedWithoutBirthDate +=
                        std::count_if(order.begin() + start, order.begin() + end,
                                      [&](qsizetype e) { return born[size_t(e)] == 0; });
            }
            start = end;
        }
    }
    std::vector<qint64> ranks;
    if (options.exAequo) {
        // Candidates still tied share the position of the first of them.
        ranks.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype a = order[size_t(i)];
            // A shared position makes the next untied one skip. For example, scores 30, 28, 28, 25
            // with the two 28s still tied give positions 1, 2, 2, 4, since an untied line gets i +
            // 1.
            const bool tied = i > 0 && sameScore(i - 1, i) && tiedBeyondScore(order[size_t(i - 1)], a);
            ranks[size_t(i)] = tied ? ranks[size_t(i - 1)] : i + 1;
        }
    }
    if (options.publication) {
        // published takes a copy of order here, because order is moved into lines just after.
        result.published.setOrder(order);
        result.published.setRanked(ranks);
    }
    result.lines.setOrder(std::move(order));
    // Without ex aequo ranks is empty, and LineTable then shows i + 1.
    result.lines.setRanked(std::move(ranks));
    return result;
}

Loaded loadAlphabetical(const QString &path, const RankingOptions &options)
{
    using F = TScheda::Field;
    Loaded result;
    try {
        SessionFile file(path);
        result.rolledBack = file.rolledBack();
        result.lines.reserve(file.count(), kLineBytes);
        file.readAll([&](qint64, const TScheda &r) {
            // A record whose score is blank after trimming gets no line in either table.
            if (text::trimmed(lines::fieldBytes(r, F::Punteggio)).isEmpty())
                return;
            lines::appendCandidateLine(result.lines.bytes(), r);
            result.lines.endLine();
            if (options.publication) {
                lines::appendPublicationLine(result.published.bytes(), r);
                result.published.endLine();
            }
        });
        file.close();
    } catch (const SintarelError &) {
        // The lines read before the failure are kept and still sorted below.
        result.complete = false;
    }
    const std::vector<qsizetype> &order = result.lines.sortLines();
    // published had a line appended for every entry of lines, so the same entry order applies to
    // it.
    if (options.publication)
        result.published.setOrder(order);
    return result;
}

} // namespace ranking
