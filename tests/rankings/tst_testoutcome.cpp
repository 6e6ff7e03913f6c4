/*
 * Checks testoutcome::lines, which lists the outcome of one test for each candidate of a session.
 * Each line holds the name fitted to 34, then "  Voto: " and the mark right-justified in 6, then
 * the outcome. Marks are in hundredths: with several commissioners, the candidate's mark is their
 * mean, rounded before it is compared with the passing mark. The helpers build the rules and each
 * candidate's marks from short plan strings, and the rows show which candidates each test lists
 * and in what order.
 */
#include "competition/competition.h"
#include "rankings/rankinglines.h"
#include "rankings/testoutcome.h"

#include <QTest>

using namespace competition;

namespace
{

// Two written tests and an oral, each out of 30 with 21 to pass.
Rules threeTests(int commissioners)
{
    // Maximum 3000 and passing 2100 are hundredths, meaning 30,00 and 21,00.
    Rules r;
    r.commissioners = commissioners;
    r.tests = {{QStringLiteral("Scritto A"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Scritto B"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Orale"), TestKind::Orale, 3000, 2100}};
    return r;
}

// "Scritto A=2500,2600;Orale=A" : a test's marks (empty for missing) or its
// state letter (A assente, R ritirato, E escluso).
CandidateMarks marksOf(const QString &plan)
{
    CandidateMarks m;
    for (const QString &part : plan.split(u';', Qt::SkipEmptyParts)) {
        // section(u'=', 1) keeps everything after the first '='.
        const QString test = part.section(u'=', 0, 0), value = part.section(u'=', 1);
        TestMarks t;
        if (value == QStringLiteral("A"))
            t.state = Attendance::Assente;
        else if (value == QStringLiteral("R"))
            t.state = Attendance::Ritirato;
        else if (value == QStringLiteral("E"))
            t.state = Attendance::Escluso;
        else
            for (const QString &mark : value.split(u','))
                t.marks.append(mark.isEmpty() ? std::nullopt : std::optional<Hundredths>(mark.toLongLong()));
        m.tests.insert(test, t);
    }
    return m;
}

QString line(const QString &name, const QString &mark, const QString &outcome)
{
    // Builds the expected line: an empty mark becomes six blanks.
    return lines::fitted(name, 34) + QStringLiteral("  Voto: ") + mark.rightJustified(6) +
           QStringLiteral("  ") + outcome;
}

} // namespace

class TestTestOutcome : public QObject
{
    Q_OBJECT
private slots:
    void outcomeLines_data();
    void outcomeLines();
};

void TestTestOutcome::outcomeLines_data()
{
    QTest::addColumn<int>("commissioners");
    QTest::addColumn<QStringList>("candidates"); // "name|marks"
    QTest::addColumn<int>("test");
    QTest::addColumn<QStringList>("expected");

    // Verdi is absent from the first test and is never listed. Galli's only mark is missing,
    // Bianchi's 2099 is one hundredth below the pass, and Conti is excluded at the second test.
    const QStringList session = {
        QStringLiteral("Rossi Mario|Scritto A=2500;Scritto B=2200;Orale=2400"),
        QStringLiteral("Bianchi Anna|Scritto A=2099;Scritto B=2800"),
        QStringLiteral("Verdi Luca|Scritto A=A"),
        QStringLiteral("Neri Eva|Scritto A=2100;Scritto B=2300;Orale=2000"),
        QStringLiteral("abate Zeno|Scritto A=3000;Scritto B=2100;Orale=2100"),
        QStringLiteral("Galli Ugo|Scritto A="),
        QStringLiteral("Conti Ada|Scritto A=2700;Scritto B=E"),
    };
    // Sorted-list order folds only a to z: "abate" comes before "Bianchi".
    QTest::newRow("first written test")
        << 1 << session << 0
        << QStringList{line("abate Zeno", "30,00", "Ammesso"), line("Bianchi Anna", "20,99", "Non ammesso"),
                       line("Conti Ada", "27,00", "Ammesso"),  line("Galli Ugo", "", "Voto mancante"),
                       line("Neri Eva", "21,00", "Ammesso"),   line("Rossi Mario", "25,00", "Ammesso")};
    // Bianchi was not admitted to it, Conti was excluded at it.
    QTest::newRow("second written test")
        << 1 << session << 1
        << QStringList{line("abate Zeno", "21,00", "Ammesso"), line("Neri Eva", "23,00", "Ammesso"),
                       line("Rossi Mario", "22,00", "Ammesso")};
    // At the last test the outcomes are "Idoneo" and "Non idoneo" instead of "Ammesso" and "Non
    // ammesso"; Neri's 2000 fails.
    QTest::newRow("last test says eligible")
        << 1 << session << 2
        << QStringList{line("abate Zeno", "21,00", "Idoneo"), line("Neri Eva", "20,00", "Non idoneo"),
                       line("Rossi Mario", "24,00", "Idoneo")};
    // With three commissioners, Sala averages 6500 / 3 = 2166.67, shown as 21,67. Moro averages
    // 6299 / 3 = 2099.67, which rounds to 2100 and passes, so rounding happens before the pass
    // check. Pace has one missing mark, and that alone makes his mark missing.
    QTest::newRow("commissioners' mean, rounded")
        << 3
        << QStringList{QStringLiteral("Sala Pia|Scritto A=2150,2175,2175"),
                       QStringLiteral("Moro Leo|Scritto A=2100,2100,2099"),
                       QStringLiteral("Pace Ivo|Scritto A=2500,,2500")}
        << 0
        << QStringList{line("Moro Leo", "21,00", "Ammesso"), line("Pace Ivo", "", "Voto mancante"),
                       line("Sala Pia", "21,67", "Ammesso")};
    // A test index past the three tests gives no lines.
    QTest::newRow("no such test") << 1 << session << 3 << QStringList();
}

void TestTestOutcome::outcomeLines()
{
    QFETCH(int, commissioners);
    QFETCH(QStringList, candidates);
    QFETCH(int, test);
    QList<testoutcome::Candidate> list;
    for (const QString &c : candidates)
        list.append({c.section(u'|', 0, 0), marksOf(c.section(u'|', 1))});
    // QTEST compares the result with the "expected" column of the current row.
    QTEST(testoutcome::lines(threeTests(commissioners), test, list), "expected");
}

QTEST_GUILESS_MAIN(TestTestOutcome)
#include "tst_testoutcome.moc"
