/*
 * Checks a Rules value against fixed limits and consistency rules. It returns the first problem as
 * an Italian phrase, or a null string when there is none. The checks run in a fixed order: tests,
 * commissioners, titles, names reserved by the marks CSV, names shared by tests and titles, posts,
 * reserves and their post total, and the eligible cap. When several things are wrong, only the
 * earliest in that order is reported.
 */
#include "competition/rulescheck.h"

#include "common/text.h"
#include "competition/marks.h"
#include "competition/markscsv.h"

#include <QSet>

namespace competition
{

namespace
{

QString quoted(const QString &s)
{
    return QStringLiteral("\u00ab%1\u00bb").arg(s);
}

// The first name given twice. Names are told apart as the marks CSV's headers
// are: without regard to case.
QString duplicateIn(const QStringList &names)
{
    QSet<QString> seen;
    for (const QString &n : names) {
        // Case folding makes "Prova orale" and "PROVA ORALE" collide; the name returned is the
        // later one, as written.
        if (seen.contains(n.toCaseFolded()))
            return n;
        seen.insert(n.toCaseFolded());
    }
    // A null string, not merely an empty one, means no duplicate; callers test isNull.
    return QString();
}

} // namespace

QString rulesProblem(const Rules &rules)
{
    if (rules.tests.isEmpty())
        return QStringLiteral("nessuna prova");
    if (rules.tests.size() > kMaxTests)
        return QStringLiteral("troppe prove (%1, al massimo %2)").arg(rules.tests.size()).arg(kMaxTests);
    QStringList names;
    for (const Test &t : rules.tests) {
        if (text::trimmed(t.name).isEmpty())
            return QStringLiteral("una prova non ha nome");
        // Only the message cuts a long name to 40 characters; the check itself uses the whole
        // name.
        if (t.name.size() > kMaxTextLength)
            return QStringLiteral("il nome della prova %1 \u00e8 troppo lungo").arg(quoted(t.name.left(40)));
        // Marks are in hundredths, so the smallest maximum accepted is 1, shown as 0,01; a maximum
        // of 0 or less is refused.
        if (t.maximum <= 0 || t.maximum > kMaxMark)
            return QStringLiteral("il voto massimo della prova %1 deve essere da 0,01 a %2")
                .arg(quoted(t.name), markText(kMaxMark));
        // A test of kind Titoli may carry no minimum at all. For the other kinds, a minimum, when
        // present, must lie between 0 and the test's maximum, both included.
        if (t.pass && t.kind == TestKind::Titoli)
            return QStringLiteral("la prova %1 \u00e8 di titoli e non ha un voto minimo").arg(quoted(t.name));
        if (t.pass && *t.pass < 0)
            return QStringLiteral("il voto minimo della prova %1 \u00e8 negativo").arg(quoted(t.name));
        if (t.pass && *t.pass > t.maximum)
            return QStringLiteral("il voto minimo della prova %1 (%2) supera il voto massimo (%3)")
                .arg(quoted(t.name), markText(*t.pass), markText(t.maximum));
        names.append(t.name);
    }
    if (const QString twice = duplicateIn(names); !twice.isNull())
        return QStringLiteral("due prove si chiamano %1").arg(quoted(twice));
    if (rules.commissioners < 1 || rules.commissioners > kMaxCommissioners)
        return QStringLiteral("i commissari devono essere da 1 a %1, non %2")
            .arg(kMaxCommissioners)
            .arg(rules.commissioners);
    if (rules.titles.size() > kMaxTitles)
        return QStringLiteral("troppi titoli (%1, al massimo %2)").arg(rules.titles.size()).arg(kMaxTitles);
    QStringList titles;
    for (const Title &t : rules.titles) {
        if (text::trimmed(t.text).isEmpty())
            return QStringLiteral("un titolo non ha testo");
        if (t.text.size() > kMaxTextLength)
            return QStringLiteral("il titolo %1 \u00e8 troppo lungo").arg(quoted(t.text.left(40)));
        titles.append(t.text);
    }
    if (const QString twice = duplicateIn(titles); !twice.isNull())
        return QStringLiteral("due titoli si chiamano %1").arg(quoted(twice));
    // Every test and title name is tried against the marks CSV's own headers before the cross-list
    // duplicate check. A title named like such a header is therefore reported as that, not as a
    // clash with a test.
    for (const QString &name : names + titles)
        if (markscsv::reservedHeader(name))
            return QStringLiteral("%1 \u00e8 il nome di una colonna del file dei voti").arg(quoted(name));
    // A title named as a test would make the marks CSV's column ambiguous.
    if (const QString twice = duplicateIn(names + titles); !twice.isNull())
        return QStringLiteral("%1 \u00e8 sia una prova sia un titolo").arg(quoted(twice));
    if (rules.posts < 0 || rules.posts > kMaxPosts)
        return QStringLiteral("i posti devono essere da 0 a %1").arg(kMaxPosts);
    if (rules.reserves.size() > kMaxReserves)
        return QStringLiteral("troppe riserve (%1, al massimo %2)")
            .arg(rules.reserves.size())
            .arg(kMaxReserves);
    QStringList reserves;
    // Summed in 64 bits across all reserves, each already held to kMaxPosts.
    qint64 reserved = 0;
    for (const Reserve &r : rules.reserves) {
        if (text::trimmed(r.name).isEmpty())
            return QStringLiteral("una riserva non ha nome");
        if (r.name.size() > kMaxTextLength)
            return QStringLiteral("il nome della riserva %1 \u00e8 troppo lungo")
                .arg(quoted(r.name.left(40)));
        if (r.posts < 1 || r.posts > kMaxPosts)
            return QStringLiteral("la riserva %1 deve avere almeno un posto").arg(quoted(r.name));
        reserved += r.posts;
        reserves.append(r.name);
    }
    if (const QString twice = duplicateIn(reserves); !twice.isNull())
        return QStringLiteral("due riserve si chiamano %1").arg(quoted(twice));
    // Reserved posts may fill all the posts but not exceed them: 10 posts with reserves of 4 and 7
    // total 11, and are refused.
    if (reserved > rules.posts)
        return QStringLiteral("i posti riservati (%1) superano i posti (%2)").arg(reserved).arg(rules.posts);
    // The cap is a percentage; both 0 and 100 are accepted.
    if (rules.eligibleCapPercent < 0 || rules.eligibleCapPercent > 100)
        return QStringLiteral("il limite degli idonei deve essere da 0 a 100 per cento");
    return QString();
}

} // namespace competition
