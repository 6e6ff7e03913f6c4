/*
 * Drives the rules form's conversions in both directions. readTests turns typed rows into Test
 * values in hundredths, or refuses them and fills an Italian message. testRows, titleRows and
 * reserveRows turn stored rules back into cells. newTest proposes a default row. Each _data slot
 * fills the table that QTest runs its same-named slot against, once per row. The round-trip slot
 * reads back what the row writers produce, so a change to one direction must be matched in the
 * other.
 */
#include "editor/rulesform.h"

#include <QTest>

using namespace competition;
using rulesform::TestRow;

// Lets QList<TestRow> be held in a QVariant, which QTest columns and QFETCH need for any column
// type.
Q_DECLARE_METATYPE(QList<TestRow>)

// The rules window's cells as boards type them, and what no cell can hold.
class TestRulesForm : public QObject
{
    Q_OBJECT
private slots:
    void readTests_data();
    void readTests();
    void rowsRoundTrip();
    void reservePostsAreWholeNumbers_data();
    void reservePostsAreWholeNumbers();
    void newTestTakesAFreeName();
};

void TestRulesForm::readTests_data()
{
    QTest::addColumn<TestRow>("row");
    QTest::addColumn<bool>("read");
    // Marks are compared in hundredths: a typed 30 reads as 3000 and 27,5 as 2750.
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("pass"); // -1: none
    QTest::addColumn<QString>("problem");
    // An empty problem string means readTests reported nothing.
    QTest::newRow("whole") << TestRow{"Orale", "orale", "30", "21"} << true << 3000LL << 2100LL << "";
    // Both comma and point are taken as the decimal separator: 27,5 gives 2750 and 18.25 gives
    // 1825.
    QTest::newRow("comma and point") << TestRow{"Orale", "orale", "27,5", "18.25"} << true << 2750LL << 1825LL
                                     << "";
    // Blanks are trimmed before reading, and a pass cell holding only blanks counts as empty, so
    // there is no pass mark.
    QTest::newRow("blanks around") << TestRow{"Orale", "orale", " 30 ", "  "} << true << 3000LL << -1LL << "";
    QTest::newRow("no pass mark") << TestRow{"Orale", "orale", "30", ""} << true << 3000LL << -1LL << "";
    // A test of titles never keeps a pass mark, whatever its cell still holds.
    QTest::newRow("titles") << TestRow{"Titoli", "titoli", "10", "6"} << true << 1000LL << -1LL << "";
    // On refusal the slot returns before looking at the list, so the maximum and pass columns of
    // these rows are never compared; the message quotes the test's name between guillemets.
    QTest::newRow("maximum not a number")
        << TestRow{"Orale", "orale", "trenta", "21"} << false << 0LL << -1LL
        << "il voto massimo della prova \u00abOrale\u00bb non \u00e8 un numero con al massimo due decimali";
    // An empty maximum is refused like text, unlike an empty pass cell, so the maximum cell may
    // not be left blank.
    QTest::newRow("empty maximum")
        << TestRow{"Orale", "orale", "", "21"} << false << 0LL << -1LL
        << "il voto massimo della prova \u00abOrale\u00bb non \u00e8 un numero con al massimo due decimali";
    // Three decimals are refused, not rounded; the name's surrounding blanks do not reach the
    // message, which quotes the trimmed name.
    QTest::newRow("three decimals")
        << TestRow{" Orale ", "orale", "30", "21,125"} << false << 0LL << -1LL
        << "il voto minimo della prova \u00abOrale\u00bb non \u00e8 un numero con al massimo due decimali";
    // The kind cell must name one of the known kinds; an unknown one is refused even though both
    // marks are valid.
    QTest::newRow("unknown kind") << TestRow{"Orale", "colloquio", "30", "21"} << false << 0LL << -1LL
                                  << "il tipo della prova \u00abOrale\u00bb non \u00e8 tra quelli previsti";
}

void TestRulesForm::readTests()
{
    QFETCH(TestRow, row);
    QFETCH(bool, read);
    QFETCH(qint64, maximum);
    QFETCH(qint64, pass);
    QFETCH(QString, problem);
    QList<Test> tests;
    QString said;
    // The result and the message are checked first; on refusal the list is not inspected, so its
    // content after a failed read is left open.
    QCOMPARE(rulesform::readTests({row}, &tests, &said), read);
    QCOMPARE(said, problem);
    if (!read)
        return;
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests[0].name, row.name);
    QCOMPARE(tests[0].maximum, maximum);
    // A negative pass in the table stands for no pass mark, so it is compared with an empty
    // optional instead of a Hundredths value.
    QCOMPARE(tests[0].pass, pass < 0 ? std::nullopt : std::optional<Hundredths>(pass));
}

// What the window shows of stored rules reads back as the same rules.
void TestRulesForm::rowsRoundTrip()
{
    // Pass marks are in hundredths too: 2150 shows as 21,5 and 600 as 6, so trailing zero decimals
    // are dropped when shown.
    const QList<Test> tests = {{"Scritto", TestKind::Scritta, 3000, 2150},
                               {"Pratica", TestKind::Pratica, 1075, 600},
                               {"Orale", TestKind::Orale, 10000, std::nullopt},
                               {"Titoli", TestKind::Titoli, 1000, std::nullopt}};
    const QList<TestRow> rows = rulesform::testRows(tests);
    // Only the first two rows are checked cell by cell; all four are covered by the read-back
    // comparison below.
    QCOMPARE(rows[0], (TestRow{"Scritto", "scritta", "30", "21,5"}));
    QCOMPARE(rows[1], (TestRow{"Pratica", "pratica", "10,75", "6"}));
    QList<Test> back;
    QString problem;
    QVERIFY(rulesform::readTests(rows, &back, &problem));
    // Reading the written rows back must give all four tests unchanged, including the empty pass
    // marks of the oral and titles tests.
    QCOMPARE(back, tests);
    const QList<Title> titles = {{"Numero dei figli a carico", true}, {"Invalidi civili", false}};
    // readTitles takes only the rows and returns the list, so titles have no refusal path to
    // check.
    QCOMPARE(rulesform::readTitles(rulesform::titleRows(titles)), titles);
    const QList<Reserve> reserves = {{"Volontari delle Forze armate", 2}};
    QList<Reserve> readReserves;
    QVERIFY(rulesform::readReserves(rulesform::reserveRows(reserves), &readReserves, &problem));
    QCOMPARE(readReserves, reserves);
}

void TestRulesForm::reservePostsAreWholeNumbers_data()
{
    QTest::addColumn<QString>("posts");
    QTest::addColumn<int>("read"); // -1: refused
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("blanks") << " 3 " << 3;
    // A decimal count of posts is refused, not truncated, and an empty cell is refused, not read
    // as zero.
    QTest::newRow("decimal") << "1,5" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestRulesForm::reservePostsAreWholeNumbers()
{
    QFETCH(QString, posts);
    QFETCH(int, read);
    QList<Reserve> reserves;
    QString problem;
    // Success is expected exactly when the table gives a non-negative count; the refusal message
    // quotes the reserve's name from the row.
    QCOMPARE(rulesform::readReserves({{"Legge 68/1999", posts}}, &reserves, &problem), read >= 0);
    if (read >= 0)
        QCOMPARE(reserves.value(0).posts, read);
    else
        QCOMPARE(problem,
                 QStringLiteral("i posti della riserva \u00abLegge 68/1999\u00bb non sono un numero intero"));
}

void TestRulesForm::newTestTakesAFreeName()
{
    // With no rows the proposal is a written test named Prova 1, out of 30 with a pass mark of 21.
    QCOMPARE(rulesform::newTest({}), (TestRow{"Prova 1", "scritta", "30", "21"}));
    // "prova 2" is taken whatever its letter case.
    QCOMPARE(rulesform::newTest({{"prova 2", "orale", "30", ""}}).name, QStringLiteral("Prova 3"));
}

// Runs the tests without a GUI application, since these form functions need no widgets.
QTEST_GUILESS_MAIN(TestRulesForm)
#include "tst_rulesform.moc"
