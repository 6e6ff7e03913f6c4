/*
 * Decides each candidate's outcome from the final order and the rules, and settles ties by trying
 * every way they can go. winners() calls allocate(), which drives Allocation::take() through the
 * reserve categories and the merit posts in the order the reservist rule gives. Each tie that
 * take() cannot fit is split into Kinds, and the list `settle` picks the way each tie met so far
 * goes. winners() explores those lists depth first and compares every complete run with the first.
 * Whoever does not end the same way in all runs is marked unresolved, and then the cap on the
 * eligible who do not win is applied.
 */
#include "competition/winners.h"

#include <algorithm>
#include <vector>

namespace competition
{

// Looks up each placed candidate's entry by index, so every p.entry must be a valid index into
// entries; the result keeps the final order's sequence and positions.
QList<Ranked> rankedOf(const FinalOrder &order, const QList<Entry> &entries)
{
    QList<Ranked> out;
    out.reserve(order.placed.size());
    for (const Placed &p : order.placed)
        out.append({p.position, entries.at(p.entry).reserves});
    return out;
}

// LeftOut falls out of the switch to the empty string, so the ranking shows no outcome for it.
QString outcomeText(const Award &result)
{
    switch (result.outcome) {
    case Outcome::Winner:
        return QStringLiteral("Vincitore");
    case Outcome::ReservedWinner:
        return QStringLiteral("Vincitore (riserva: %1)").arg(result.reserve);
    case Outcome::Eligible:
        return QStringLiteral("Idoneo");
    case Outcome::Unresolved:
        return QStringLiteral("Parità da risolvere");
    case Outcome::LeftOut:
        break;
    }
    return QString();
}

namespace
{
// These are the values of Allocation::label; kNone is also what an unchosen candidate keeps at the
// end, and winners() turns it into Eligible.
constexpr int kNone = -2;  // not chosen
constexpr int kMerit = -1; // chosen by position; k >= 0: by reserve category k

// Tied candidates claiming the same reserve categories are interchangeable: what
// a settlement decides is how many of each such kind win, never which ones.
struct Kinds {
    // Kinds are numbered in the order of their first tied member, and each member list keeps the
    // tied candidates' order, so "the first c of a kind" are its earliest in ranked.
    std::vector<std::vector<qsizetype>> members; // per kind, in order
    // count[k][r]: the ways r posts can be shared among the kinds from k on,
    // saturated just above the cap (only "more than the cap" matters).
    std::vector<std::vector<qint64>> count;

    // A kind is keyed by the categories of `categories` a candidate claims, listed in that order,
    // so claims outside `categories` are ignored and the order of a candidate's own reserves does
    // not matter.
    Kinds(const QList<Ranked> &ranked, const QStringList &categories, const std::vector<qsizetype> &tied,
          int posts)
    {
        std::vector<QStringList> keys;
        for (qsizetype i : tied) {
            QStringList key;
            for (const QString &c : categories)
                if (ranked[i].reserves.contains(c))
                    key.append(c);
            const auto at = std::find(keys.begin(), keys.end(), key);
            if (at == keys.end()) {
                keys.push_back(key);
                members.push_back({i});
            } else {
                members[size_t(at - keys.begin())].push_back(i);
            }
        }
        // There is one row per kind plus an empty row past the last, each with a column for
        // 0..posts posts; with posts 0, as winners() passes when it only groups, the table has a
        // single column.
        count.assign(members.size() + 1, std::vector<qint64>(size_t(posts) + 1, 0));
        // With no kinds left, only giving out zero posts is possible, in exactly one way; every
        // other count is built from this base.
        count.back()[0] = 1;
        // Filled from the last kind back: count[k][r] sums, over the c members kind k takes (0 up
        // to its size and r), the ways the later kinds share the other r − c. Example: kinds of
        // sizes 2 and 1 with 2 posts give count[1] = {1, 1, 0} and count[0][2] = 2, meaning both
        // of the first kind, or one of each.
        for (size_t k = members.size(); k-- > 0;) {
            for (int r = 0; r <= posts; ++r) {
                // Capping each sum at kMaxSettlements + 1 keeps the counts bounded while still
                // telling a count above the limit from one at it.
                for (int c = 0; c <= std::min(r, int(members[k].size())); ++c)
                    count[k][size_t(r)] = std::min<qint64>(count[k][size_t(r)] + count[k + 1][size_t(r - c)],
                                                           kMaxSettlements + 1);
            }
        }
    }

    // Gives the number of distinct ways to give exactly `posts` posts among all kinds, capped as
    // above.
    qint64 ways(int posts) const { return count[0][size_t(posts)]; }

    // The index-th way: the first c of each kind take the posts.
    std::vector<qsizetype> way(int r, qint64 index) const
    {
        std::vector<qsizetype> chosen;
        // Decodes index kind by kind: for each kind it skips the blocks of ways that give it fewer
        // members, each block as large as the ways the later kinds can share what remains. With
        // sizes 2 and 1 and 2 posts, index 0 takes one of the first kind plus the second kind's
        // member, and index 1 takes both of the first kind.
        for (size_t k = 0; k < members.size(); ++k) {
            for (int c = 0; c <= std::min(r, int(members[k].size())); ++c) {
                const qint64 w = count[k + 1][size_t(r - c)];
                if (index < w) {
                    chosen.insert(chosen.end(), members[k].begin(), members[k].begin() + c);
                    r -= c;
                    break;
                }
                index -= w;
            }
        }
        return chosen;
    }
};

// One run of the allocation with the ties met so far settled as `settle` says.
class Allocation
{
public:
    // label starts at kNone for every candidate; the Allocation keeps references to ranked,
    // categories and settle, which must outlive it.
    Allocation(const QList<Ranked> &ranked, const QStringList &categories, const std::vector<qint64> &settle)
        : label(size_t(ranked.size()), kNone), m_ranked(ranked), m_names(categories), m_settle(settle)
    {
    }

    // Gives up to `posts` posts to the candidates `category` admits (-1: all).
    // Returns how many were given; a tie met with no settlement stops the run.
    int take(int category, int posts, int as)
    {
        // Works through ranked one position group at a time; only candidates not yet labelled and
        // admitted by the category count, so a candidate taken by an earlier call is never taken
        // again. Zero or negative `posts` gives nothing and returns 0.
        int left = posts;
        for (qsizetype start = 0; start < m_ranked.size() && left > 0 && !stopped;) {
            qsizetype end = start;
            std::vector<qsizetype> members;
            // A group is a run of consecutive entries with the same position, so ranked must list
            // equal positions together.
            while (end < m_ranked.size() && m_ranked[end].position == m_ranked[start].position) {
                if (label[size_t(end)] == kNone && admits(category, end))
                    members.push_back(end);
                ++end;
            }
            // The whole group fits: everyone counted in it is taken and no tie arises, even when
            // this uses up exactly the last post.
            if (qsizetype(members.size()) <= left) {
                for (qsizetype m : members)
                    label[size_t(m)] = as;
                left -= int(members.size());
            } else {
                // More candidates than posts left makes a tie; firstTie keeps the earliest group
                // start met in this run.
                firstTie = firstTie < 0 ? start : std::min(firstTie, start);
                const Kinds kinds(m_ranked, m_names, members, left);
                // Every entry of `settle` has been used, so the run stops here and records how
                // many ways this tie has, for winners() to try each; the posts given before the
                // tie are still returned.
                if (m_used == m_settle.size()) {
                    stopped = true;
                    branches = kinds.ways(left);
                    return posts - left;
                }
                // Otherwise the next entry of settle picks the way, and winners() only pushes
                // values from 0 up to branches − 1 for it.
                for (qsizetype m : kinds.way(left, m_settle[m_used++]))
                    label[size_t(m)] = as;
                // A tie uses up all that was left, so the loop ends after this group.
                left = 0;
            }
            start = end;
        }
        return posts - left;
    }

    // Holds, per candidate, kNone, kMerit or the index of the reserve category that took them.
    std::vector<int> label;
    bool stopped = false;
    // branches is the number of ways of the tie that stopped the run; firstTie is the index in
    // ranked of the first tied group, or -1 when there is none.
    qint64 branches = 0;
    qsizetype firstTie = -1;

private:
    bool admits(int category, qsizetype i) const
    {
        // A negative category admits everyone; otherwise the candidate must claim that category's
        // name.
        return category < 0 || m_ranked[i].reserves.contains(m_names.at(category));
    }
    const QList<Ranked> &m_ranked;
    const QStringList &m_names;
    const std::vector<qint64> &m_settle;
    size_t m_used = 0;
};

// Each take() is skipped once an earlier one met an unsettled tie. Reserved posts a category
// leaves unfilled return to merit through the final take(): not taking reserved posts, with 5
// posts and 2 reserved, merit takes 3, and if the categories fill only 1, merit takes 1 more.
void allocate(Allocation &a, const Rules &rules, const std::vector<int> &reservePosts, int reserved)
{
    const int categories = int(reservePosts.size());
    // Here categories go first, so a reservist high in the order still fills a reserved post, and
    // merit then takes rules.posts minus what the categories filled.
    if (rules.reservistRule == ReservistRule::TakesReservedPost) {
        int filled = 0;
        for (int c = 0; c < categories && !a.stopped; ++c)
            filled += a.take(c, reservePosts[size_t(c)], c);
        if (!a.stopped)
            a.take(-1, rules.posts - filled, kMerit);
    } else {
        // Here merit goes first, over everyone, so reservists among the first posts − reserved win
        // by position and do not use up their category's posts.
        a.take(-1, rules.posts - reserved, kMerit);
        int filled = 0;
        for (int c = 0; c < categories && !a.stopped; ++c)
            filled += a.take(c, reservePosts[size_t(c)], c);
        if (!a.stopped)
            a.take(-1, reserved - filled, kMerit);
    }
}

// Lists each position that has at least one candidate with `outcome`, once each and in ranked
// order; results must be as long as ranked.
QString positionsText(const QList<Ranked> &ranked, const QList<Award> &results, Outcome outcome)
{
    QStringList positions;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const QString p = QString::number(ranked[i].position);
        if (results[i].outcome == outcome && !positions.contains(p))
            positions.append(p);
    }
    return positions.join(QStringLiteral(", "));
}
} // namespace

Winners winners(const QList<Ranked> &ranked, const Rules &rules)
{
    Winners out;
    // Negative posts count as none.
    const int posts = std::max(rules.posts, 0);
    QStringList names;
    std::vector<int> reservePosts;
    int reserved = 0;
    // Each category's posts are clamped to what earlier categories left, so reserved never exceeds
    // posts; for example, 3 posts and categories asking 2 and 2 get 2 and 1.
    for (const Reserve &r : rules.reserves) {
        const int n = std::clamp(r.posts, 0, posts - reserved);
        names.append(r.name);
        reservePosts.push_back(n);
        reserved += n;
    }
    // asked sums the posts as requested, with negatives as 0, so the warnings compare the request
    // and not the clamped figures.
    int asked = 0;
    for (const Reserve &r : rules.reserves)
        asked += std::max(r.posts, 0);
    if (asked > posts)
        out.warnings.append(QStringLiteral("I posti riservati (%1) superano i posti messi a concorso (%2): "
                                           "valgono i primi %2 nell'ordine delle categorie.")
                                .arg(asked)
                                .arg(posts));
    else if (2 * asked > posts)
        out.warnings.append(
            QStringLiteral("I posti riservati (%1) superano la metà dei posti messi a concorso (%2).")
                .arg(asked)
                .arg(posts));

    // Every way of settling the ties that matter, depth first.
    std::vector<bool> varies(size_t(ranked.size()), false);
    // first holds the labels of the first complete run; pending is a stack of settle lists still
    // to try, starting with the empty list, which settles no tie.
    std::vector<int> first;
    std::vector<std::vector<qint64>> pending{{}};
    int settlements = 0;
    qsizetype firstTie = -1;
    bool tooMany = false;
    // A run stops at the first tie its list does not cover, and its continuations go on the stack,
    // one per way, with way 0 on top; so lists are tried depth first, and each complete run
    // settles every tie it met.
    while (!pending.empty()) {
        const std::vector<qint64> settle = pending.back();
        pending.pop_back();
        Allocation a(ranked, names, settle);
        allocate(a, rules, reservePosts, reserved);
        if (a.firstTie >= 0)
            firstTie = firstTie < 0 ? a.firstTie : std::min(firstTie, a.firstTie);
        if (a.stopped) {
            // Counting every waiting list as at least one more settlement, the search gives up as
            // soon as completed runs, waiting lists and this tie's ways together pass
            // kMaxSettlements.
            if (settlements + qint64(pending.size()) + a.branches > kMaxSettlements) {
                tooMany = true;
                break;
            }
            for (qint64 w = a.branches; w-- > 0;) {
                pending.push_back(settle);
                pending.back().push_back(w);
            }
            continue;
        }
        // On a complete run, a candidate varies as soon as any run labels them differently from
        // the first.
        ++settlements;
        // first is taken from the first complete run; with ranked empty it stays empty.
        if (first.empty() && !a.label.empty())
            first = a.label;
        for (size_t i = 0; i < a.label.size(); ++i)
            varies[i] = varies[i] || a.label[i] != first[i];
    }

    // Interchangeable candidates share their outcomes: the settlements tried
    // gave the posts to the first of each kind only.
    if (!first.empty()) {
        // A run gives a kind's posts only to its first members, so the others would look settled
        // as losers. For example, three tied candidates of one kind and one post give a single run
        // in which the first wins, and this pass makes all three unresolved because their labels
        // differ.
        for (qsizetype start = 0; start < ranked.size();) {
            qsizetype end = start;
            while (end < ranked.size() && ranked[end].position == ranked[start].position)
                ++end;
            std::vector<qsizetype> group;
            for (qsizetype i = start; i < end; ++i)
                group.push_back(i);
            // Kinds with 0 posts is used here only to group the whole position by claimed
            // categories.
            for (const std::vector<qsizetype> &kind : Kinds(ranked, names, group, 0).members) {
                bool differ = false;
                for (qsizetype i : kind)
                    differ = differ || varies[size_t(i)] || first[size_t(i)] != first[size_t(kind.front())];
                for (qsizetype i : kind)
                    varies[size_t(i)] = varies[size_t(i)] || differ;
            }
            start = end;
        }
    }

    // After giving up, first and varies cover only part of the search; a run with every tie
    // settled its first way supplies the labels before firstTie, and everyone from firstTie on is
    // unresolved below.
    if (tooMany) {
        // The places before the first tie, from one way of settling every tie.
        const std::vector<qint64> anyWay(size_t(ranked.size()), 0);
        Allocation a(ranked, names, anyWay);
        allocate(a, rules, reservePosts, reserved);
        first = a.label;
    }
    out.results.reserve(ranked.size());
    // Unresolved takes precedence over any label; kMerit gives a winner, a category index a
    // reserved winner, and kNone stays Eligible.
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        Award r;
        if (varies[size_t(i)] || (tooMany && i >= firstTie))
            r.outcome = Outcome::Unresolved;
        else if (first[size_t(i)] == kMerit)
            r.outcome = Outcome::Winner;
        else if (first[size_t(i)] >= 0)
            r = {Outcome::ReservedWinner, names.at(first[size_t(i)])};
        out.results.append(r);
    }
    if (tooMany)
        out.warnings.append(QStringLiteral("Troppe parità da esaminare: gli esiti dalla posizione %1 in poi "
                                           "dipendono dalle parità da risolvere.")
                                .arg(ranked[firstTie].position));
    else if (const QString p = positionsText(ranked, out.results, Outcome::Unresolved); !p.isEmpty())
        out.warnings.append(QStringLiteral("Parità da risolvere per i posti messi a concorso (posizione %1): "
                                           "nessuno dei candidati interessati è stato scelto.")
                                .arg(p));
    // When there are fewer ranked candidates than posts, the difference is reported as unfilled.
    if (ranked.size() < posts)
        out.warnings.append(
            QStringLiteral("Posti non assegnati: %1 (idonei insufficienti).").arg(posts - ranked.size()));

    // The cap on the eligible who do not win: the first ones in order are kept.
    if (rules.eligibleCapPercent > 0) {
        // Integer division rounds down: 20 % of 7 posts gives a cap of 1, and 10 % of 5 posts
        // gives a cap of 0, which leaves out every Eligible.
        const qint64 cap = qint64(rules.eligibleCapPercent) * posts / 100;
        qint64 kept = 0;
        for (qsizetype start = 0; start < ranked.size();) {
            qsizetype end = start;
            qint64 eligible = 0;
            while (end < ranked.size() && ranked[end].position == ranked[start].position)
                eligible += out.results[end++].outcome == Outcome::Eligible;
            // Only Eligible candidates count toward kept, and a group straddles the cap when it
            // starts below it and would end above it. With cap 1 and two tied Eligible at kept 0,
            // both become unresolved, kept becomes 2, and every later Eligible is left out.
            const bool straddles = kept < cap && kept + eligible > cap;
            for (qsizetype i = start; i < end; ++i) {
                if (out.results[i].outcome != Outcome::Eligible)
                    continue;
                out.results[i].outcome = straddles    ? Outcome::Unresolved
                                         : kept < cap ? Outcome::Eligible
                                                      : Outcome::LeftOut;
            }
            if (straddles)
                out.warnings.append(
                    QStringLiteral("Parità da risolvere al limite degli idonei (posizione %1).")
                        .arg(ranked[start].position));
            kept += eligible;
            start = end;
        }
    }
    return out;
}

} // namespace competition
