/*
 * Checks the marks layer: parseMark reads a typed mark against a test's highest mark, scoreText
 * and markText format hundredths, and roundedQuotient divides with rounding. evaluate turns
 * per-commissioner marks into per-test marks, a written mean, a total, eligibility and a list of
 * missing marks. rulesOf and marksOf build Rules and CandidateMarks from short strings, and
 * results renders the Result back into the same compact notation. recordFollowsResult checks that
 * applyResult copies score and eligibility into a TScheda record and that disagrees notices when
 * either one drifts from the result.
 */
#include "competition/marks.h"

#include <QTest>

using namespace competition;

namespace
{

// "S30/21;S30/21;O30/21;T10": a kind letter (Scritta, Pratica, Orale, Titoli), the
// highest mark and the pass mark; tests are named by their position ("P1", "P2"...).
Rules rulesOf(const QString &tests, int commissioners, TotalRule total = TotalRule::MeanOfWrittenPlusOthers)
{
    Rules rules;
    rules.commissioners = commissioners;
    rules.total = total;
    const QStringList parts = tests.split(u';');
    for (int i = 0; i < parts.size(); ++i) {
        Test t;
        // Tests are named P1, P2... by position. marksOf keys its entries the same way, so the two
        // strings line up test by test.
        t.name = QStringLiteral("P%1").arg(i + 1);
        const QChar kind = parts[i][0];
        // Any letter other than S, P or O means Titoli.
        t.kind = kind == u'S'   ? TestKind::Scritta
                 : kind == u'P' ? TestKind::Pratica
                 : kind == u'O' ? TestKind::Orale
                                : TestKind::Titoli;
        // mid(1) drops the kind letter: "S30/21" gives "30" and "21".
        const QStringList range = parts[i].mid(1).split(u'/');
        // Dereferenced without a check, so every range in the data must parse. A range without a
        // slash leaves pass at Test's default.
        t.maximum = *parseHundredths(range[0]);
        if (range.size() > 1)
            t.pass = *parseHundredths(range[1]);
        rules.tests.append(t);
    }
    return rules;
}

// "21,5 21,75 21,75;A;;- 22": one entry per test; blanks between the
// commissioners' marks, "-" a missing one; a leading A, R or E is the state
// (Assente, Ritirato, Escluso); an empty entry is a test with nothing typed.
CandidateMarks marksOf(const QString &plan)
{
    CandidateMarks m;
    const QStringList parts = plan.split(u';');
    for (int i = 0; i < parts.size(); ++i) {
        QStringList words = parts[i].split(u' ', Qt::SkipEmptyParts);
        // An empty entry adds nothing to the map, so that test has no TestMarks at all rather than
        // an empty one.
        if (words.isEmpty())
            continue;
        TestMarks t;
        const QString first = words.first();
        // The state letter is removed before the marks are read, so "R 25" keeps 25 as the typed
        // mark.
        if (first == QLatin1String("A") || first == QLatin1String("R") || first == QLatin1String("E")) {
            t.state = first == QLatin1String("A")   ? Attendance::Assente
                      : first == QLatin1String("R") ? Attendance::Ritirato
                                                    : Attendance::Escluso;
            words.removeFirst();
        }
        for (const QString &w : words)
            t.marks.append(w == QLatin1String("-") ? std::nullopt : parseHundredths(w));
        m.tests.insert(QStringLiteral("P%1").arg(i + 1), t);
    }
    return m;
}

} // namespace

class TestMarks_ : public QObject
{
    Q_OBJECT
private slots:
    void parseMark_data();
    void parseMark();
    void texts_data();
    void texts();
    void rounding_data();
    void rounding();
    void results_data();
    void results();
    void recordFollowsResult_data();
    void recordFollowsResult();
};

void TestMarks_::parseMark_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("maximum");
    // Expected values are in hundredths.
    QTest::addColumn<qint64>("expected"); // -1: refused

    QTest::newRow("comma") << "21,5"
                           << "30" << qint64(2150);
    QTest::newRow("point, two decimals") << "21.50"
                                         << "30" << qint64(2150);
    QTest::newRow("whole") << "30"
                           << "30" << qint64(3000);
    QTest::newRow("blanks around") << "  7,05\t"
                                   << "30" << qint64(705);
    QTest::newRow("zero") << "0"
                          << "30" << qint64(0);
    QTest::newRow("leading zeros") << "007,5"
                                   << "10" << qint64(750);
    // The highest mark may itself carry decimals and is accepted at exactly that value.
    QTest::newRow("highest with decimals") << "27,5"
                                           << "27,5" << qint64(2750);
    QTest::newRow("a hundredth above") << "30,01"
                                       << "30" << qint64(-1);
    QTest::newRow("three decimals") << "21,555"
                                    << "30" << qint64(-1);
    QTest::newRow("negative") << "-1"
                              << "30" << qint64(-1);
    QTest::newRow("plus sign") << "+1"
                               << "30" << qint64(-1);
    QTest::newRow("comma without decimals") << "21,"
                                            << "30" << qint64(-1);
    QTest::newRow("decimals only") << ",5"
                                   << "30" << qint64(-1);
    QTest::newRow("two separators") << "2,1,5"
                                    << "30" << qint64(-1);
    QTest::newRow("inner blank") << "21 5"
                                 << "30" << qint64(-1);
    QTest::newRow("letters") << "ventuno"
                             << "30" << qint64(-1);
    QTest::newRow("exponent") << "2e1"
                              << "30" << qint64(-1);
    QTest::newRow("empty") << ""
                           << "30" << qint64(-1);
    // Refused even though every character is a digit.
    QTest::newRow("too many digits") << "9999999999"
                                     << "30" << qint64(-1);
}

void TestMarks_::parseMark()
{
    QFETCH(QString, typed);
    QFETCH(QString, maximum);
    QFETCH(qint64, expected);
    // Preset so the test shows that parseMark leaves error alone on success and overwrites it on
    // refusal.
    QString error = QStringLiteral("untouched");
    const auto value = competition::parseMark(typed, *parseHundredths(maximum), &error);
    if (expected < 0) {
        QVERIFY(!value);
        // The message repeats the maximum as the row typed it.
        QCOMPARE(error, QStringLiteral("Il voto deve essere un numero da 0 a %1 con al massimo due decimali.")
                            .arg(maximum));
    } else {
        QCOMPARE(value, std::optional<Hundredths>(expected));
        QCOMPARE(error, QStringLiteral("untouched"));
    }
}

void TestMarks_::texts_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("mark");

    // Score text always has two decimals. Mark text drops trailing zeros and the comma when
    // nothing is left: 750 gives "7,50" and "7,5".
    QTest::newRow("zero") << qint64(0) << "0,00"
                          << "0";
    QTest::newRow("one hundredth") << qint64(1) << "0,01"
                                   << "0,01";
    QTest::newRow("half") << qint64(750) << "7,50"
                          << "7,5";
    QTest::newRow("total") << qint64(4501) << "45,01"
                           << "45,01";
    QTest::newRow("whole") << qint64(3000) << "30,00"
                           << "30";
    QTest::newRow("large") << qint64(10000000) << "100000,00"
                           << "100000";
    QTest::newRow("negative") << qint64(-705) << "-7,05"
                              << "-7,05";
}

void TestMarks_::texts()
{
    QFETCH(qint64, value);
    QFETCH(QString, score);
    QFETCH(QString, mark);
    QCOMPARE(scoreText(value), score);
    QCOMPARE(markText(value), mark);
}

void TestMarks_::rounding_data()
{
    QTest::addColumn<qint64>("dividend");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("expected");

    // 2150+2175+2175 = 6500, and 6500/3 = 2166.67 rounds to 2167.
    QTest::newRow("three commissioners") << qint64(2150 + 2175 + 2175) << qint64(3) << qint64(2167);
    // 4401/2 = 2200.5, and the half rounds up to 2201.
    QTest::newRow("written mean, half up") << qint64(2167 + 2234) << qint64(2) << qint64(2201);
    QTest::newRow("a third down") << qint64(6400) << qint64(3) << qint64(2133);
    QTest::newRow("two thirds up") << qint64(6401) << qint64(3) << qint64(2134);
    QTest::newRow("exact") << qint64(6300) << qint64(3) << qint64(2100);
    // -4401/2 = -2200.5 rounds to -2201, so halves go away from zero.
    QTest::newRow("negative half away from zero") << qint64(-4401) << qint64(2) << qint64(-2201);
    QTest::newRow("negative third") << qint64(-6400) << qint64(3) << qint64(-2133);
}

void TestMarks_::rounding()
{
    QFETCH(qint64, dividend);
    QFETCH(qint64, divisor);
    QFETCH(qint64, expected);
    QCOMPARE(roundedQuotient(dividend, divisor), expected);
}

void TestMarks_::results_data()
{
    QTest::addColumn<QString>("tests");
    QTest::addColumn<int>("commissioners");
    QTest::addColumn<bool>("sum");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>(
        "testMarks"); // per test: the mark, "<" below pass, "-" none; "!" not admitted, "x" out
    QTest::addColumn<QString>("writtenMean");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("eligible");
    QTest::addColumn<QString>("missing");

    // Two written tests and an oral, each out of 30 with pass mark 21.
    const QString two1 = QStringLiteral("S30/21;S30/21;O30/21");
    // The commissioners' means round to 21,67 (6500/3) and 22,34 (6702/3). The written mean 4401/2
    // rounds to 22,01, and adding the oral's 24,00 gives 46,01.
    QTest::newRow("three commissioners, means rounded")
        << two1 << 3 << false << "21,5 21,75 21,75;22 22,5 22,52;24 24 24"
        << "21,67;22,34;24,00"
        << "22,01"
        << "46,01" << true << "";
    // Under the sum rule the total is 21,67 + 22,34 + 24,00 = 68,01. The written mean is still
    // reported.
    QTest::newRow("same marks summed") << two1 << 3 << true << "21,5 21,75 21,75;22 22,5 22,52;24 24 24"
                                       << "21,67;22,34;24,00"
                                       << "22,01"
                                       << "68,01" << true << "";
    QTest::newRow("exactly at every pass mark") << two1 << 1 << false << "21;21;21"
                                                << "21,00;21,00;21,00"
                                                << "21,00"
                                                << "42,00" << true << "";
    // 2099+2100+2100 = 6299, and 6299/3 = 2099.67 rounds to 2100, which meets the pass mark.
    QTest::newRow("mean of commissioners rounds up to the pass mark")
        << two1 << 3 << false << "20,99 21 21;21 21 21;21 21 21"
        << "21,00;21,00;21,00"
        << "21,00"
        << "42,00" << true << "";
    // 6298/3 = 2099.33 rounds down to 20,99, below pass. Every later test is not admitted, and
    // there is no written mean or total.
    QTest::newRow("mean of commissioners a hundredth below")
        << two1 << 3 << false << "20,98 21 21;21 21 21;21 21 21"
        << "20,99<;!;!"
        << ""
        << "" << false << "";
    // The written mean (2500+2099)/2 = 2299.5 still rounds to 23,00. The oral's 30 is not shown
    // and no total is given.
    QTest::newRow("written below pass: not admitted to the oral, its marks ignored")
        << two1 << 1 << false << "25;20,99;30"
        << "25,00;20,99<;!"
        << "23,00"
        << "" << false << "";
    // Failing the oral keeps the total 24,50 + 20,00 = 44,50 but makes the candidate not eligible.
    QTest::newRow("oral below pass: total kept, not eligible") << two1 << 1 << false << "25;24;20"
                                                               << "25,00;24,00;20,00<"
                                                               << "24,50"
                                                               << "44,50" << false << "";
    // Absence at the first test puts every later test out, whatever marks were typed for them.
    QTest::newRow("absent at the first written test") << two1 << 1 << false << "A;25;25"
                                                      << "-;x;x"
                                                      << ""
                                                      << "" << false << "";
    // Withdrawal, like exclusion below, drops that test's typed mark. Earlier marks and the
    // written mean stay, but there is no total.
    QTest::newRow("withdrawn at the oral") << two1 << 1 << false << "25;25;R 25"
                                           << "25,00;25,00;-"
                                           << "25,00"
                                           << "" << false << "";
    QTest::newRow("excluded after full marks") << two1 << 1 << false << "25;25;E 25"
                                               << "25,00;25,00;-"
                                               << "25,00"
                                               << "" << false << "";
    // Both '-' and an empty entry count as missing. The list names the commissioner when one slot
    // is empty, and only the test when nothing was typed.
    QTest::newRow("a commissioner's mark missing") << two1 << 3 << false << "25 25 25;25 - 25;"
                                                   << "25,00;-;-"
                                                   << ""
                                                   << "" << false << "P2 (commissario 2), P3";
    // A second commissioner with no mark at all is reported like a '-'.
    QTest::newRow("fewer marks than commissioners") << QStringLiteral("O30/21") << 2 << false << "25"
                                                    << "-"
                                                    << ""
                                                    << "" << false << "P1 (commissario 2)";
    QTest::newRow("nothing typed") << two1 << 1 << false << ""
                                   << "-;-;-"
                                   << ""
                                   << "" << false << "P1, P2, P3";
    // A stored 25 above the highest mark of 10 gives no mark, and the test is listed as missing.
    QTest::newRow("mark above the highest, rules lowered later")
        << QStringLiteral("O10/6") << 1 << false << "25"
        << "-"
        << ""
        << "" << false << "P1";
    // A practical test below pass blocks the oral as a written test does.
    QTest::newRow("practical test below pass stops the oral")
        << QStringLiteral("P30/21;O30/21") << 1 << false << "20;25"
        << "20,00<;!"
        << ""
        << "" << false << "";
    // An oral below pass leaves the next test admitted. The total 20,00 + 25,00 = 45,00 is still
    // given, though not eligible.
    QTest::newRow("oral below pass does not stop later tests")
        << QStringLiteral("O30/21;O30/21") << 1 << false << "20;25"
        << "20,00<;25,00"
        << ""
        << "45,00" << false << "";
    // Titles have no pass mark. The total is the written mean 22,50 plus the oral 21,00 plus
    // titles 0,50, which is 44,00.
    QTest::newRow("titles: no pass mark, added to the mean")
        << QStringLiteral("S30/21;S30/21;O30/21;T10") << 1 << false << "22;23;21;0,5"
        << "22,00;23,00;21,00;0,50"
        << "22,50"
        << "44,00" << true << "";
    // With no written test the mean rule sums every mark: 20,00 + 20,50 = 40,50, and no written
    // mean is shown.
    QTest::newRow("no written test: the mean rule is the sum")
        << QStringLiteral("P30/18;O30/18") << 1 << false << "20;20,5"
        << "20,00;20,50"
        << ""
        << "40,50" << true << "";
    // A titles mark of 0 still completes the result at 0,00, and the candidate is eligible.
    QTest::newRow("only titles") << QStringLiteral("T10") << 1 << false << "0"
                                 << "0,00"
                                 << ""
                                 << "0,00" << true << "";
}

void TestMarks_::results()
{
    QFETCH(QString, tests);
    QFETCH(int, commissioners);
    QFETCH(bool, sum);
    QFETCH(QString, marks);
    QFETCH(QString, testMarks);
    QFETCH(QString, writtenMean);
    QFETCH(QString, score);
    QFETCH(bool, eligible);
    QFETCH(QString, missing);

    const Rules rules =
        rulesOf(tests, commissioners, sum ? TotalRule::Sum : TotalRule::MeanOfWrittenPlusOthers);
    const Result r = competition::evaluate(rules, marksOf(marks));
    QStringList shown;
    for (const TestResult &t : r.tests) {
        // Encodes each test in the testMarks legend: the mark's score text, then one marker. Not
        // admitted and out take precedence over below pass, and an empty result becomes '-'.
        QString s = t.mark ? scoreText(*t.mark) : QString();
        if (t.standing == Standing::NotAdmitted)
            s += u'!';
        else if (t.standing == Standing::Out)
            s += u'x';
        else if (t.belowPass)
            s += u'<';
        shown.append(s.isEmpty() ? QStringLiteral("-") : s);
    }
    QCOMPARE(shown.join(u';'), testMarks);
    QCOMPARE(r.writtenMean ? scoreText(*r.writtenMean) : QString(), writtenMean);
    QCOMPARE(r.scoreField(), score);
    // Every row expects a complete result exactly when the score field is non-empty.
    QCOMPARE(r.complete, !score.isEmpty());
    QCOMPARE(r.eligible, eligible);
    QCOMPARE(r.missing(rules).join(QStringLiteral(", ")), missing);
    // missingText wraps the same list in a sentence and is empty when nothing is missing.
    QCOMPARE(missingText(rules, r),
             missing.isEmpty() ? QString() : QStringLiteral("Voti mancanti: %1.").arg(missing));
}

void TestMarks_::recordFollowsResult_data()
{
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("flag");

    // Written mean (22+23)/2 = 22,50, plus the oral's 24 gives 46,50.
    QTest::newRow("eligible") << "22;23;24"
                              << "46,50"
                              << "S\u00ec";
    // 22,50 + 20,00 = 42,50 is kept, but the oral below pass makes it "No".
    QTest::newRow("below the oral's pass mark") << "22;23;20"
                                                << "42,50"
                                                << "No";
    QTest::newRow("not admitted") << "22;20;24"
                                  << ""
                                  << "No";
    QTest::newRow("absent") << "A;;"
                            << ""
                            << "No";
}

void TestMarks_::recordFollowsResult()
{
    QFETCH(QString, marks);
    QFETCH(QString, score);
    QFETCH(QString, flag);

    const Rules rules = rulesOf(QStringLiteral("S30/21;S30/21;O30/21"), 1);
    const Result r = evaluate(rules, marksOf(marks));
    // Two written tests and an oral with one commissioner, all with pass mark 21.
    TScheda record = TScheda::blank();
    record.setText(TScheda::Field::Concorrente, QStringLiteral("Rossi Mario"));
    // Score and flag are set against every row's result, so disagrees must report the record
    // before applyResult runs.
    record.setText(TScheda::Field::Punteggio, QStringLiteral("99,99"));
    const bool yes = flag == TScheda::eligibleYes();
    record.setEligible(!yes);
    QVERIFY(disagrees(record, r));

    // applyResult writes the score and flag only, and the candidate's name is expected unchanged.
    applyResult(r, record);
    QCOMPARE(record.text(TScheda::Field::Punteggio), score);
    QCOMPARE(record.flagText(), flag);
    QCOMPARE(record.text(TScheda::Field::Concorrente), QStringLiteral("Rossi Mario"));
    QVERIFY(!disagrees(record, r));

    // Either field alone out of step is found.
    TScheda flagOnly = record;
    flagOnly.setEligible(!yes);
    QVERIFY(disagrees(flagOnly, r));
    TScheda scoreOnly = record;
    // A value that differs from the expected score: "0,00" when that score is empty, blank
    // otherwise.
    scoreOnly.setText(TScheda::Field::Punteggio, score.isEmpty() ? QStringLiteral("0,00") : QString());
    QVERIFY(disagrees(scoreOnly, r));
}

QTEST_GUILESS_MAIN(TestMarks_)
#include "tst_marks.moc"
