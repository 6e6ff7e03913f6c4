/*
 * Checks winners(), which takes candidates already in final ranking order, each with a position
 * and its reserve categories, together with the rules for posts, reserves, the reservist rule and
 * the cap on eligible candidates. It returns one outcome per candidate and a list of warnings.
 * Short text plans keep the rows readable: rulesOf and rankedOf parse them, and shortText turns
 * the outcomes back into letters. Each row compares those letters and one expected word in each
 * warning, in order. The rows cover reserves under both reservist rules, the rounded-down cap,
 * ties at posts, reserves and the cap, and reserves that exceed the posts.
 */
#include "competition/winners.h"

#include <QTest>

using namespace competition;

namespace
{
// "posts", then "Name:posts" per reserve category: "3 V:1 D:1".
Rules rulesOf(const QString &plan, ReservistRule rule, int capPercent)
{
    Rules rules;
    const QStringList parts = plan.split(u' ', Qt::SkipEmptyParts);
    // For "3 V:1 D:1" this gives 3 posts and the reserves V and D with one post each, kept in the
    // order written.
    rules.posts = parts.at(0).toInt();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList r = parts[i].split(u':');
        rules.reserves.append({r.at(0), r.at(1).toInt()});
    }
    rules.reservistRule = rule;
    rules.eligibleCapPercent = capPercent;
    return rules;
}

// "position" or "position:V,D" per candidate, in the final order.
QList<Ranked> rankedOf(const QString &plan)
{
    QList<Ranked> ranked;
    for (const QString &c : plan.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = c.split(u':');
        // Where there are no categories, value(1) gives an empty string, and SkipEmptyParts turns
        // that into an empty list. Equal positions mark a tie, as in "1 2 2 4".
        ranked.append({f.at(0).toInt(), f.value(1).split(u',', Qt::SkipEmptyParts)});
    }
    return ranked;
}

// The outcomes, short: W winner, W(V) winner of a post reserved to V, I eligible,
// T tie to settle, - left out.
QString shortText(const QList<Award> &results)
{
    QStringList out;
    for (const Award &r : results) {
        // The switch maps each outcome to one short token, with "-" for a candidate left out by
        // the cap.
        switch (r.outcome) {
        case Outcome::Winner:
            out.append(QStringLiteral("W"));
            break;
        case Outcome::ReservedWinner:
            out.append(QStringLiteral("W(%1)").arg(r.reserve));
            break;
        case Outcome::Eligible:
            out.append(QStringLiteral("I"));
            break;
        case Outcome::Unresolved:
            out.append(QStringLiteral("T"));
            break;
        case Outcome::LeftOut:
            out.append(QStringLiteral("-"));
            break;
        }
    }
    return out.join(u' ');
}

constexpr auto kTakes = ReservistRule::TakesReservedPost;
constexpr auto kDoesNot = ReservistRule::DoesNotTakeReservedPost;
} // namespace

class TestWinners : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("ranked");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("warnings"); // a word of each warning, in order

        // The reservist rule travels through the data table as an int and is cast back in
        // outcomes().
        const int takes = int(kTakes), doesNot = int(kDoesNot);
        QTest::newRow("posts by position") << "2" << takes << 0 << "1 2 3"
                                           << "W W I" << QStringList();
        QTest::newRow("first rule: a reservist placed first fills the reserved post")
            << "3 V:1" << takes << 0 << "1:V 2 3 4:V"
            << "W(V) W W I" << QStringList();
        QTest::newRow("second rule: he wins by merit, the reserved post goes to the next reservist")
            << "3 V:1" << doesNot << 0 << "1:V 2 3 4:V 5"
            << "W W I W(V) I" << QStringList();
        QTest::newRow("first rule: a reservist far down takes the reserved post")
            << "2 V:1" << takes << 0 << "1 2 3 4:V"
            << "W I I W(V)" << QStringList();
        QTest::newRow("first rule: a reserve no one fills goes back to merit")
            << "2 V:1" << takes << 0 << "1 2 3"
            << "W W I" << QStringList();
        QTest::newRow("second rule: a reserve no one fills goes back to merit")
            << "2 V:1" << doesNot << 0 << "1 2 3"
            << "W W I" << QStringList();
        QTest::newRow("second rule: a reservist who won by merit leaves the reserve unfilled")
            << "2 V:1" << doesNot << 0 << "1:V 2 3"
            << "W W I" << QStringList();
        QTest::newRow("first rule: two categories in order, then merit")
            << "3 V:1 D:1" << takes << 0 << "1:V 2:D 3 4:V 5:D"
            << "W(V) W(D) W I I" << QStringList{"metà"};
        QTest::newRow("second rule: two categories after merit")
            << "3 V:1 D:1" << doesNot << 0 << "1:V 2:D 3 4:V 5:D"
            << "W W(D) I W(V) I" << QStringList{"metà"};
        QTest::newRow("a candidate in two categories counts once, for the first")
            << "3 V:1 D:1" << takes << 0 << "1:V,D 2 3:D 4"
            << "W(V) W W(D) I" << QStringList{"metà"};
        // Cap 0 in other rows leaves every eligible candidate in place. Here 50% of 3 posts is
        // 1.5, rounded down to 1 eligible candidate, so the last two are left out.
        QTest::newRow("the cap, rounded down: 50% of 3 posts keeps 1") << "3" << takes << 50 << "1 2 3 4 5 6"
                                                                       << "W W W I - -" << QStringList();
        // 20% of 3 is 0.6, which rounds down to 0, so no one is kept as eligible.
        QTest::newRow("the cap, rounded down to none: 20% of 3 posts") << "3" << takes << 20 << "1 2 3 4"
                                                                       << "W W W -" << QStringList();
        QTest::newRow("the cap counts the eligible after an unresolved tie")
            << "1" << takes << 100 << "1 1 3 4"
            << "T T I -" << QStringList{"posizione 1"};
        QTest::newRow("a tie across the cap is to settle")
            << "2" << takes << 50 << "1 2 3 3 5"
            << "W W T T -" << QStringList{"limite degli idonei"};
        QTest::newRow("a tie across the last post: none is picked")
            << "2" << takes << 0 << "1 2 2 4"
            << "W T T I" << QStringList{"posizione 2"};
        QTest::newRow("a tie within the posts is no matter") << "3" << takes << 0 << "1 2 2 4"
                                                             << "W W W I" << QStringList();
        QTest::newRow("a tie between reservists for the reserved post")
            << "2 V:1" << takes << 0 << "1 2:V 2:V 4"
            << "W T T I" << QStringList{"posizione 2"};
        QTest::newRow("both tied reservists win, but which fills the reserve is to settle")
            << "3 V:1" << takes << 0 << "1 2:V 2:V 4"
            << "W T T I" << QStringList{"posizione 2"};
        QTest::newRow("second rule: the tie for the last merit post decides the reserve too")
            << "3 V:1" << doesNot << 0 << "1 2:V 2:V 4:V"
            << "W T T I" << QStringList{"posizione 2"};
        QTest::newRow("a tie that decides who comes after it")
            << "2 V:1 D:1" << takes << 0 << "1:V,D 1:V 3:D 4"
            << "T T T I" << QStringList{"metà", "posizione 1, 3"};
        QTest::newRow("reserved posts above half of the posts") << "3 V:2" << takes << 0 << "1 2 3:V 4:V"
                                                                << "W I W(V) W(V)" << QStringList{"metà"};
        QTest::newRow("reserved posts above the posts: the first categories keep them")
            << "1 V:1 D:1" << takes << 0 << "1:D 2:V"
            << "I W(V)" << QStringList{"superano i posti"};
        QTest::newRow("fewer eligible than posts") << "3 V:1" << takes << 0 << "1 2"
                                                   << "W W" << QStringList{"non assegnati: 1"};
        QTest::newRow("a large tie across the posts: alike candidates are settled once")
            << "6" << takes << 0 << "1 2 2 2 2 2 2 2 2 2 2 2 2 14"
            << "W T T T T T T T T T T T T I" << QStringList{"posizione 2"};
        QTest::newRow("too many ways to settle: everything from the tie on is to settle")
            << "8 A:1 B:1 C:1" << takes << 0
            << "1 1 1:A 1:A 1:B 1:B 1:C 1:C 1:A,B 1:A,B 1:A,C 1:A,C 1:B,C 1:B,C 1:A,B,C 1:A,B,C 17"
            << "T T T T T T T T T T T T T T T T T" << QStringList{"Troppe parità"};
    }
    void outcomes()
    {
        QFETCH(QString, rules);
        QFETCH(int, rule);
        QFETCH(int, cap);
        QFETCH(QString, ranked);
        QFETCH(QString, expected);
        QFETCH(QStringList, warnings);
        const Winners w = winners(rankedOf(ranked), rulesOf(rules, ReservistRule(rule), cap));
        QCOMPARE(shortText(w.results), expected);
        QCOMPARE(w.warnings.size(), warnings.size());
        // The counts must match, and each expected word must appear in the warning at the same
        // index.
        for (qsizetype i = 0; i < warnings.size(); ++i)
            QVERIFY2(w.warnings[i].contains(warnings[i]), qPrintable(w.warnings[i]));
    }

    void outcomeTexts()
    {
        QCOMPARE(outcomeText({Outcome::Winner, {}}), QStringLiteral("Vincitore"));
        // A reserved winner's label ends with the reserve's name.
        QCOMPARE(outcomeText({Outcome::ReservedWinner, QStringLiteral("Volontari delle Forze armate")}),
                 QStringLiteral("Vincitore (riserva: Volontari delle Forze armate)"));
        QCOMPARE(outcomeText({Outcome::Eligible, {}}), QStringLiteral("Idoneo"));
        QCOMPARE(outcomeText({Outcome::Unresolved, {}}), QStringLiteral("Parità da risolvere"));
    }
};

QTEST_GUILESS_MAIN(TestWinners)
#include "tst_winners.moc"
