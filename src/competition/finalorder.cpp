/*
 * Builds the final ranking of eligible candidates. The order is highest total first, then the
 * call's preference titles in order, then the younger candidate when the rules ask for it, and
 * last the candidate number. TieBreak turns each candidate into a key once, holding the title
 * values and the birth day, and compares those keys. finalOrder sorts on the keys, gives equal
 * candidates one shared position, and records for each group why it precedes an equal-total group
 * after it.
 */
#include "competition/finalorder.h"

#include "common/text.h"
#include "tools/fiscalcode.h"

#include <algorithm>
#include <numeric>

namespace competition
{

Entry entryOf(qint64 number, const QString &name, Hundredths total, bool eligible, const QString &fiscalCode,
              const CandidateMarks &marks)
{
    return {number,          name,       total,       eligible, marks.titles, marks.reserves,
            marks.birthDate, fiscalCode, marks.gender};
}

Gender genderOfCode(const QString &fiscalCode)
{
    const QString code = text::upperAZ(text::trimmed(fiscalCode));
    // A code whose date cannot be read says nothing of the gender either.
    if (!fiscalcode::birthDate(code, QDate(9999, 12, 31)))
        return Gender::FromFiscalCode;
    // The tens digit of the day (or its omocodia letter): 4 to 7 for women.
    const QChar c = code.at(9);
    // A character outside the list gives -1, and so Male.
    const int tens = c.isDigit() ? c.unicode() - u'0' : int(QStringLiteral("LMNPQRSTUV").indexOf(c));
    return tens >= 4 ? Gender::Female : Gender::Male;
}

namespace
{
bool isLessRepresentedTitle(const Title &title)
{
    return text::trimmed(title.text).compare(kLessRepresentedTitle, Qt::CaseInsensitive) == 0;
}
} // namespace

TieBreak::TieBreak(const Rules &rules, const QDate &today) : m_rules(rules), m_today(today)
{
    for (const Title &title : rules.titles)
        m_byGender.push_back(isLessRepresentedTitle(title));
    // The fiscal code is read for gender only when the rules name a gender and at least one title
    // depends on it.
    m_readsGender = rules.lessRepresented != LessRepresented::NotStated &&
                    std::find(m_byGender.begin(), m_byGender.end(), true) != m_byGender.end();
}

TieBreak::Key TieBreak::key(const Entry &entry) const
{
    Key k;
    k.titles.reserve(m_rules.titles.size());
    // The fiscal code is read only when a title asks for the gender: a key is
    // made for every eligible candidate.
    Gender gender = entry.gender;
    if (gender == Gender::FromFiscalCode && m_readsGender)
        gender = genderOfCode(entry.fiscalCode);
    for (qsizetype i = 0; i < m_rules.titles.size(); ++i) {
        const Title &title = m_rules.titles[i];
        int value = 0;
        if (m_byGender[size_t(i)]) {
            // Worked out, never ticked: the call names the gender, the candidate has one.
            const LessRepresented less = m_rules.lessRepresented;
            // Example: rules saying Female and a candidate whose code has day 45 give 1. A gender
            // that was never worked out, or rules that name none, give 0.
            value = (less == LessRepresented::Female && gender == Gender::Female) ||
                    (less == LessRepresented::Male && gender == Gender::Male);
        } else {
            const int held = entry.titles.value(title.text, 0);
            // A yes/no title counts 1 whatever number was stored; a counted title counts its
            // number, with negatives taken as 0.
            value = title.counted ? std::max(held, 0) : (held > 0 ? 1 : 0);
        }
        k.titles.push_back(value);
    }
    QDate born = entry.birthDate;
    if (!born.isValid())
        born = fiscalcode::birthDate(entry.fiscalCode, m_today).value_or(QDate());
    // This is a Julian day number, larger for a later birth, so younger means larger; 0 stands for
    // no date.
    k.birthDay = born.isValid() ? born.toJulianDay() : 0;
    return k;
}

int TieBreak::compare(const Key &a, const Key &b, Decision *decision) const
{
    Decision d;
    int result = 0;
    const qsizetype n = std::min(a.titles.size(), b.titles.size());
    for (qsizetype i = 0; i < n && result == 0; ++i) {
        if (a.titles[i] != b.titles[i]) {
            // The larger title value comes first; the first title that differs decides, and the
            // loop stops there.
            result = a.titles[i] > b.titles[i] ? -1 : 1;
            d = {Decision::Title, int(i)};
        }
    }
    if (result == 0 && m_rules.youngerFirst && a.birthDay != b.birthDay) {
        // Without a date, after those with one.
        if (a.birthDay == 0 || b.birthDay == 0)
            result = a.birthDay == 0 ? 1 : -1;
        else
            result = a.birthDay > b.birthDay ? -1 : 1;
        d = {Decision::Age, -1};
    }
    if (decision)
        *decision = d;
    return result;
}

QString TieBreak::reason(const Decision &decision) const
{
    switch (decision.kind) {
    case Decision::Title:
        return QStringLiteral("precede per titolo di preferenza: ") + m_rules.titles.at(decision.title).text;
    case Decision::Age:
        return QStringLiteral("precede per minore età");
    case Decision::Tied:
        break;
    }
    return QString();
}

FinalOrder finalOrder(const QList<Entry> &entries, const Rules &rules, const QDate &today)
{
    FinalOrder out;
    const TieBreak tieBreak(rules, today);
    std::vector<qsizetype> order;
    std::vector<TieBreak::Key> keys(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries[i].eligible)
            continue;
        // keys is indexed by entry, so ineligible entries leave default keys that are never read.
        order.push_back(i);
        keys[size_t(i)] = tieBreak.key(entries[i]);
    }
    const auto compare = [&](qsizetype a, qsizetype b, Decision *d = nullptr) {
        if (entries[a].total != entries[b].total)
            return entries[a].total > entries[b].total ? -1 : 1;
        return tieBreak.compare(keys[size_t(a)], keys[size_t(b)], d);
    };
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = compare(a, b);
        // Candidates that are still equal are ordered by number, so std::sort's unstable order
        // never shows.
        return c != 0 ? c < 0 : entries[a].number < entries[b].number;
    });

    out.placed.reserve(qsizetype(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        Placed p;
        p.entry = order[i];
        // A candidate equal on both total and tie-break shares the position of the one before, and
        // the next position is skipped. Totals 2150, 2150 (tied) and 2000 give 1, 1, 3.
        p.position =
            (i > 0 && compare(order[i - 1], order[i]) == 0) ? out.placed.back().position : int(i) + 1;
        out.placed.append(p);
    }
    // The reason of a group sharing a position: what sets it before the next group
    // when that group has the same total.
    for (size_t i = order.size(); i-- > 0;) {
        // Walking from the end reaches the last member of each group first, so the other members
        // copy the reason it gets.
        const bool lastOfGroup = i + 1 == order.size() ||
                                 out.placed[qsizetype(i + 1)].position != out.placed[qsizetype(i)].position;
        if (!lastOfGroup) {
            out.placed[qsizetype(i)].reason = out.placed[qsizetype(i + 1)].reason;
            continue;
        }
        // A following group with a lower total needs no reason, since the total already separates
        // the two groups.
        if (i + 1 < order.size() && entries[order[i]].total == entries[order[i + 1]].total) {
            Decision d;
            compare(order[i], order[i + 1], &d);
            out.placed[qsizetype(i)].reason = tieBreak.reason(d);
        }
    }

    for (const Title &title : rules.titles) {
        // With no gender stated, that title gives every candidate 0, so it is reported here as not
        // applied.
        if (isLessRepresentedTitle(title) && rules.lessRepresented == LessRepresented::NotStated)
            out.warnings.append(QStringLiteral("Il genere meno rappresentato non è indicato nelle regole: "
                                               "il titolo «%1» non è stato applicato.")
                                    .arg(title.text));
    }
    return out;
}

} // namespace competition
