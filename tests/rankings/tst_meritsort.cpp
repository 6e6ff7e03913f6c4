/*
 * Tests the merit ranking's sort: the fixed-width text key made from a score, reading a score as a
 * number, the order equal scores take, ranking by value, and the quicksort with an explicit stack.
 * The helper ranked turns scores into Keys and writes each index returned by rankingOrder as a
 * letter, so an expected ranking reads like "BCA". referenceSort is a plain recursive form of the
 * same quicksort. Sorting one input both ways and comparing where each row ends up checks that
 * equal keys move identically, and that movement is what fixes the order of ties.
 */
#include "rankings/meritsort.h"

#include <QRandomGenerator>
#include <QTest>

using meritsort::Key;

namespace
{
// A key with the row it belongs to; compared by the key only.
struct Tracked {
    // The key being sorted; few distinct values are used so that many elements tie.
    int key;
    // The element's index in the unsorted input, used to see where each equal key ended up.
    int row;
    // Both operators look at key alone, so two elements with the same key but different rows count
    // as equal.
    bool operator<(const Tracked &o) const { return key < o.key; }
    bool operator>(const Tracked &o) const { return key > o.key; }
};

// The ranking's quicksort as a plain recursive procedure, to check the one with
// an explicit stack against.
void referenceSort(std::vector<Tracked> &a, qsizetype L, qsizetype R)
{
    // Declared outside the loop because the outer while condition tests it after each pass.
    qsizetype I;
    do {
        I = L;
        qsizetype J = R;
        // The pivot is held as an index and not as a value, so it must be moved whenever its
        // element is swapped.
        qsizetype P = (L + R) / 2;
        do {
            // Both scans use strict comparisons, so they stop on elements equal to the pivot and
            // swap them. With two equal keys, L=0 and R=1: P=0, neither scan moves, I=0 and J=1
            // are swapped, and the pair comes out reversed.
            while (a[I] < a[P])
                ++I;
            while (a[J] > a[P])
                --J;
            if (I <= J) {
                if (I != J)
                    std::swap(a[I], a[J]);
                // When the pivot's element has just been swapped away, P follows it to its new
                // index so the rest of the pass compares against the same element.
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        // Recurses only into the left part; the right part is handled by the next pass of the
        // outer loop, with L moved up to I.
        if (L < J)
            referenceSort(a, L, J);
        L = I;
    } while (I < R);
}

// The names of candidates in ranking order, for scores given in file order.
QString ranked(const QStringList &scores)
{
    // Key::of is given each score's text exactly as written, including empty or unreadable text.
    std::vector<Key> keys;
    for (const QString &s : scores)
        keys.push_back(Key::of(s));
    QString names;
    // Each index is the score's 0-based place in the input, so adding it to 'A' names it: index 2
    // becomes 'C'. This only yields letters for up to 26 scores.
    for (qsizetype i : meritsort::rankingOrder(keys))
        names += QChar(char16_t(u'A' + i));
    return names;
}
} // namespace

class TestMeritSort : public QObject
{
    Q_OBJECT
private slots:
    void textKey_data();
    void textKey();
    void readScore_data();
    void readScore();
    void tiesFollowTheQuicksort_data();
    void tiesFollowTheQuicksort();
    void ranksByValue_data();
    void ranksByValue();
    void explicitStackMatchesRecursion();
    void largeRankingIsOrdered();
};

void TestMeritSort::textKey_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("key");
    // Keys are 15 characters wide, padded on the left with '0': "87,50" has 5 characters and gets
    // 10 zeros.
    QTest::newRow("87,50") << "87,50"
                           << "000000000087,50";
    QTest::newRow("100,00") << "100,00"
                            << "000000000100,00";
    QTest::newRow("87,5") << "87,5"
                          << "0000000000087,5";
    QTest::newRow("90") << "90"
                        << "000000000000090";
    // An empty score becomes 15 zeros.
    QTest::newRow("empty") << ""
                           << "000000000000000";
    // A score of exactly 15 characters gets no padding.
    QTest::newRow("15 characters") << "123456789012345"
                                   << "123456789012345";
    // Not trimmed before padding: the trailing blank goes, leaving 14 characters.
    QTest::newRow("trailing blank") << "87,50 "
                                    << "00000000087,50";
}

void TestMeritSort::textKey()
{
    QFETCH(QString, score);
    QFETCH(QString, key);
    QCOMPARE(meritsort::textKey(score), key);
}

void TestMeritSort::readScore_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // A comma and a point are both accepted as the decimal separator.
    QTest::newRow("comma") << "87,50" << true << 87.5;
    QTest::newRow("point") << "87.50" << true << 87.5;
    QTest::newRow("integer") << "90" << true << 90.0;
    QTest::newRow("blanks and sign") << "  -3,25\t" << true << -3.25;
    QTest::newRow("plus") << "+4" << true << 4.0;
    QTest::newRow("exponent") << "1,5e2" << true << 150.0;
    QTest::newRow("exponent sign") << "25E-1" << true << 2.5;
    // A separator with no digits before it or after it still reads, but a separator on its own
    // does not.
    QTest::newRow("leading separator") << ",5" << true << 0.5;
    QTest::newRow("trailing separator") << "7," << true << 7.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("separator alone") << "," << false << 0.0;
    QTest::newRow("two separators") << "1,2,3" << false << 0.0;
    QTest::newRow("letters") << "n.v." << false << 0.0;
    QTest::newRow("inner blank") << "8 7" << false << 0.0;
    QTest::newRow("bad exponent") << "1e" << false << 0.0;
    // A value too large for a double counts as unreadable, not as infinity.
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    // Grouping marks are not understood: "1.000,00" has two separators and is rejected.
    QTest::newRow("grouping") << "1.000,00" << false << 0.0;
}

void TestMeritSort::readScore()
{
    QFETCH(QString, score);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // v is compared only when reading succeeds; nothing is checked about what it holds after a
    // failure.
    double v = -1;
    QCOMPARE(meritsort::readScore(score, &v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TestMeritSort::tiesFollowTheQuicksort_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("order");
    // Each expected order is what the ranking gives for that many equal scores.
    QTest::newRow("two") << 2 << "AB";
    QTest::newRow("three") << 3 << "ABC";
    QTest::newRow("four") << 4 << "BADC";
    QTest::newRow("five") << 5 << "BACED";
    QTest::newRow("six") << 6 << "CBAFED";
}

void TestMeritSort::tiesFollowTheQuicksort()
{
    QFETCH(int, count);
    QFETCH(QString, order);
    // count copies of the same score, so every pair is tied and only the quicksort's moves decide
    // the order.
    QCOMPARE(ranked(QStringList(count, QStringLiteral("28,00"))), order);
    // Equal values written differently are equal keys too.
    QStringList mixed;
    // Alternates "28" and "28.00", which are different text but the same value.
    for (int i = 0; i < count; ++i)
        mixed.append(i % 2 ? QStringLiteral("28.00") : QStringLiteral("28"));
    QCOMPARE(ranked(mixed), order);
}

void TestMeritSort::ranksByValue_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QString>("order");
    // Higher values rank first, so "100,00" (B) comes before "99,50" (C), which comes before
    // "9,75" (A).
    QTest::newRow("two decimals") << QStringList{"9,75", "100,00", "99,50"} << "BCA";
    QTest::newRow("90 above 87,5") << QStringList{"87,5", "90"} << "BA";
    QTest::newRow("100 above 99,50") << QStringList{"99,50", "100"} << "BA";
    QTest::newRow("point and comma") << QStringList{"87.50", "90,00", "87,25"} << "BAC";
    // An empty score ranks below the negative "-2": 1,00 (C), 0,50 (B), -2 (D), then the empty one
    // (A).
    QTest::newRow("empty below every number") << QStringList{"", "0,50", "1,00", "-2"} << "CBDA";
    QTest::newRow("unreadable below every number") << QStringList{"assente", "0,00", "n.v."} << "BAC";
    QTest::newRow("blank is empty") << QStringList{"  ", "0"} << "BA";
    // "9e1" reads as 90, so it ranks above 89.
    QTest::newRow("exponent") << QStringList{"9e1", "89"} << "AB";
    // Unreadable scores among themselves: by their right-aligned text keys, case ignored.
    QTest::newRow("text keys") << QStringList{"aa", "AB", "1,2,3"} << "CBA";
}

void TestMeritSort::ranksByValue()
{
    QFETCH(QStringList, scores);
    QFETCH(QString, order);
    QCOMPARE(ranked(scores), order);
}

void TestMeritSort::explicitStackMatchesRecursion()
{
    // A fixed seed makes every run draw the same inputs.
    QRandomGenerator rng(20261209);
    for (int round = 0; round < 200; ++round) {
        // Between 2 and 301 elements, each key from 0 to spread-1.
        const int n = 2 + rng.bounded(300);
        const int spread = 1 + rng.bounded(8); // few distinct keys: many ties
        std::vector<Tracked> input;
        for (int i = 0; i < n; ++i)
            input.push_back({int(rng.bounded(spread)), i});
        std::vector<Tracked> viaStack = input;
        // The comparator returns the difference of the keys; with keys below 8 it cannot overflow.
        meritsort::quicksort(viaStack, [](const Tracked &a, const Tracked &b) { return a.key - b.key; });
        std::vector<Tracked> viaRecursion = input;
        // referenceSort takes inclusive bounds, hence n - 1 as the last index.
        referenceSort(viaRecursion, 0, n - 1);
        for (int i = 0; i < n; ++i) {
            // Rows are compared rather than keys, so this checks where each tied element went and
            // not only that the keys are sorted.
            QCOMPARE(viaStack[i].row, viaRecursion[i].row);
            if (i > 0)
                QVERIFY(viaStack[i - 1].key <= viaStack[i].key);
        }
    }
}

void TestMeritSort::largeRankingIsOrdered()
{
    QRandomGenerator rng(7);
    std::vector<Key> keys;
    QList<double> values;
    for (int i = 0; i < 20000; ++i) {
        // bounded(10000) gives 0 to 9999; dividing by 100 gives 0.00 to 99.99.
        const double v = rng.bounded(10000) / 100.0;
        values.append(v);
        // Written with two decimals and a comma, "87,50" style, as scores appear in a session.
        keys.push_back(Key::of(QString::number(v, 'f', 2).replace(u'.', u',')));
    }
    const std::vector<qsizetype> order = meritsort::rankingOrder(keys);
    // Every key must get exactly one place in the order.
    QCOMPARE(qsizetype(order.size()), qsizetype(keys.size()));
    // Values must not increase along the order, so the highest score comes first.
    for (size_t i = 1; i < order.size(); ++i)
        QVERIFY(values[order[i - 1]] >= values[order[i]]);
}

QTEST_GUILESS_MAIN(TestMeritSort)
#include "tst_meritsort.moc"
