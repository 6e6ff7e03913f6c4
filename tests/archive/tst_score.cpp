/*
 * Pins how score::normalised turns a typed score into its stored form: two decimals after a comma,
 * with anything it cannot read giving 0,00. One table drives three checks: the plain conversion,
 * the same conversion with the x87 unit cut to double precision, and that every expected result is
 * returned unchanged when normalised again. The second check runs only with glibc on x86, where
 * the precision control word can be set.
 */
#include "archive/score.h"

#include <QTest>

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
#include <fpu_control.h>
#endif

class TestScore : public QObject
{
    Q_OBJECT
private slots:
    void normalised_data();
    void normalised();
    void sameWithDoublePrecisionOnly_data();
    void sameWithDoublePrecisionOnly();
    void normalFormIsStable_data();
    void normalFormIsStable();
};

void TestScore::normalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Empty or blank input is stored as zero rather than left empty.
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks only") << "   "
                                 << "0,00";
    QTest::newRow("already normal") << "0,00"
                                    << "0,00";
    QTest::newRow("whole") << "7"
                           << "7,00";
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    QTest::newRow("leading zeros, three decimals") << "007,456"
                                                   << "7,46";
    QTest::newRow("comma first") << ",5"
                                 << "0,50";
    QTest::newRow("comma last") << "5,"
                                << "5,00";
    QTest::newRow("two decimals kept") << "28,00"
                                       << "28,00";
    // More than one comma is not a number, so the whole text counts as zero.
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("two commas alone") << ",,"
                                      << "0,00";
    QTest::newRow("lone comma") << ","
                                << "0,00";
    // Only the comma is a decimal separator; a period makes the text unreadable.
    QTest::newRow("period") << "7.5"
                            << "0,00";
    QTest::newRow("letters") << "abc"
                             << "0,00";
    QTest::newRow("blanks around") << "  12,5 "
                                   << "12,50";
    // Rounding half up in extended precision from the double value.
    QTest::newRow("7,455") << "7,455"
                           << "7,46";
    QTest::newRow("0,015 rounds down") << "0,015"
                                       << "0,01";
    QTest::newRow("2,345 rounds up") << "2,345"
                                     << "2,35";
    QTest::newRow("1,005") << "1,005"
                           << "1,00";
    QTest::newRow("below a cent") << "0,004"
                                  << "0,00";
    // Fifteen digits with nothing after them, the longest whole number in the table.
    QTest::newRow("largest typed") << "999999999999999"
                                   << "999999999999999,00";
    // A leading plus sign is accepted and dropped.
    QTest::newRow("sign") << "+3"
                          << "3,00";
    QTest::newRow("negative two decimals") << "-7,25"
                                           << "-7,25";
    QTest::newRow("negative rounded") << "-7,456"
                                      << "-7,46";
    // A negative value that rounds to zero gives "0,00", with no minus sign.
    QTest::newRow("negative to zero") << "-0,001"
                                      << "0,00";
    // An exponent is read with a comma mantissa: 1,5 times 10 squared is 150.
    QTest::newRow("exponent") << "1,5e2"
                              << "150,00";
    QTest::newRow("bad exponent") << "1e"
                                  << "0,00";
    // 0,125 is exact in binary, so it lies exactly halfway and rounds up to 0,13.
    QTest::newRow("half a cent exactly") << "0,125"
                                         << "0,13";
    // A value too large for a double counts as unreadable and gives zero.
    QTest::newRow("overflow") << "1e400"
                              << "0,00";
}

void TestScore::normalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(score::normalised(typed), expected);
}

void TestScore::sameWithDoublePrecisionOnly_data()
{
    // The same rows as normalised, so the results must not depend on the precision of long double.
    normalised_data();
}

void TestScore::sameWithDoublePrecisionOnly()
{
    // Where long double is double (MSVC, ARM64) the table must not change: here
    // the x87 unit, which holds long double, is cut to double precision.
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    fpu_control_t saved;
    _FPU_GETCW(saved);
    // Clears the extended-precision bits and sets double precision, keeping the rest of the
    // control word.
    fpu_control_t doubleOnly = (saved & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(doubleOnly);
    const QString result = score::normalised(typed);
    // The saved word is restored before QCOMPARE, which returns from the test on failure and would
    // otherwise leave the unit at double precision.
    _FPU_SETCW(saved);
    QCOMPARE(result, expected);
#else
    // On other machines the row is skipped rather than passed, so the report shows it did not run.
    QSKIP("the precision of long double cannot be changed on this machine");
#endif
}

void TestScore::normalFormIsStable_data()
{
    normalised_data();
}

void TestScore::normalFormIsStable()
{
    // Leaving the field twice never changes a score again.
    QFETCH(QString, expected);
    // Only the expected column is used: feeding a stored form back must return it unchanged.
    QCOMPARE(score::normalised(expected), expected);
}

QTEST_GUILESS_MAIN(TestScore)
#include "tst_score.moc"
