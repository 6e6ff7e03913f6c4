/*
 * Tests the calculator logic without any window. Keys go straight to calc::Calculator, which works
 * on a separate calc::State that the tests inspect after each sequence. pressAll turns the labels
 * on the keys into Key values, collects the warnings the keys return, and stops at the first
 * SintarelError, keeping its text. Table rows check display formatting, number reading, what
 * failing keys leave in the state, trigonometry digits, and the new-number flag that decides
 * whether the next digit starts a fresh number.
 */
#include "common/errors.h"
#include "tools/calculator.h"

#include <QTest>
#include <cfloat>
#include <cmath>

using calc::Key;

namespace
{
// Keys by what is written on them, as in the window.
Key keyOf(const QString &token)
{
    // Built once. The labels are the same as the accessible names of the window's keys checked in
    // tst_calcolatrice.
    static const QHash<QString, Key> keys = {
        {QStringLiteral("0"), Key::Digit0},       {QStringLiteral("1"), Key::Digit1},
        {QStringLiteral("2"), Key::Digit2},       {QStringLiteral("3"), Key::Digit3},
        {QStringLiteral("4"), Key::Digit4},       {QStringLiteral("5"), Key::Digit5},
        {QStringLiteral("6"), Key::Digit6},       {QStringLiteral("7"), Key::Digit7},
        {QStringLiteral("8"), Key::Digit8},       {QStringLiteral("9"), Key::Digit9},
        {QStringLiteral(","), Key::Point},        {QStringLiteral("C"), Key::Clear},
        {QStringLiteral("⌫"), Key::BackSpace},    {QStringLiteral("+"), Key::Add},
        {QStringLiteral("−"), Key::Subtract},     {QStringLiteral("×"), Key::Multiply},
        {QStringLiteral("÷"), Key::Divide},       {QStringLiteral("xʸ"), Key::Power},
        {QStringLiteral("="), Key::Result},       {QStringLiteral("±"), Key::Sign},
        {QStringLiteral("x²"), Key::Square},      {QStringLiteral("√"), Key::SquareRoot},
        {QStringLiteral("1/x"), Key::Reciprocal}, {QStringLiteral("eˣ"), Key::Exp},
        {QStringLiteral("ln"), Key::Ln},          {QStringLiteral("log"), Key::Log},
        {QStringLiteral("sin"), Key::Sin},        {QStringLiteral("cos"), Key::Cos},
        {QStringLiteral("tan"), Key::Tan},        {QStringLiteral("sin⁻¹"), Key::ArcSin},
        {QStringLiteral("cos⁻¹"), Key::ArcCos},   {QStringLiteral("tan⁻¹"), Key::ArcTan},
        {QStringLiteral("π"), Key::Pi},
    };
    // An unknown label ends the whole run with qFatal, so a mistyped label cannot end up pressing
    // some other key.
    if (!keys.contains(token))
        qFatal("no key %s", qPrintable(token));
    return keys.value(token);
}

// Presses the keys of a blank-separated sequence; a key that throws stops there.
QString pressAll(calc::Calculator &c, const QString &sequence, QString *failure = nullptr)
{
    QStringList messages;
    // Non-empty warnings from press are joined with |; for example "C 2 tan⁻¹" yields just the one
    // warning.
    for (const QString &token : sequence.split(u' ', Qt::SkipEmptyParts)) {
        try {
            const QString m = c.press(keyOf(token));
            if (!m.isEmpty())
                messages.append(m);
        } catch (const SintarelError &e) {
            if (failure)
                *failure = e.text();
            break;
        }
    }
    return messages.join(u'|');
}
} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void read_data();
    void read();
    void failures_data();
    void failures();
    void trigonometry_data();
    void trigonometry();
    void stateOfFunctionKeys();
    void newNumberFlag();
};

void TestCalculator::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // 15 significant digits, a decimal comma, no thousands grouping; negative zero shows as 0.
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 19.0 << "19";
    QTest::newRow("negative") << -6.0 << "-6";
    QTest::newRow("decimals, no trailing zeros") << 57.5 << "57,5";
    QTest::newRow("one third") << 1.0 / 3 << "0,333333333333333";
    QTest::newRow("two thirds rounds") << 2.0 / 3 << "0,666666666666667";
    // 0.1 + 0.2 is 0.30000000000000004 as a double, which rounds to 0,3 at 15 digits.
    QTest::newRow("0.1 + 0.2 shows 0,3") << 0.1 + 0.2 << "0,3";
    QTest::newRow("pi") << M_PI << "3,14159265358979";
    // Fixed form holds down to 1E-5; 1,5E-6 already goes scientific.
    QTest::newRow("1E-5 still fixed") << 1e-5 << "0,00001";
    QTest::newRow("1.5E-6 scientific") << 1.5e-6 << "1,5E-6";
    QTest::newRow("negative small") << -2.5e-7 << "-2,5E-7";
    QTest::newRow("cos 90") << 6.123233995736766e-17 << "6,12323399573677E-17";
    // Fixed form holds up to 15 integer digits. Sixteen digits, reached in the next row by
    // rounding 999999999999999,9, switch to 1E15.
    QTest::newRow("15 integer digits fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("rounds up to 16 digits") << 999999999999999.9 << "1E15";
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("1E16") << 1e16 << "1E16";
    QTest::newRow("large with mantissa") << 1.2345e20 << "1,2345E20";
    // The extremes of a double still format without failing.
    QTest::newRow("largest double") << DBL_MAX << "1,79769313486232E308";
    QTest::newRow("smallest denormal") << 4.9406564584124654e-324 << "4,94065645841247E-324";
    QTest::newRow("no grouping") << 1234567.25 << "1234567,25";
}

void TestCalculator::format()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(calc::format(value), shown);
}

void TestCalculator::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // read accepts the display's own form: a decimal comma, an optional E exponent and blanks
    // around the number; a point is rejected.
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("comma") << "0,5" << true << 0.5;
    QTest::newRow("trailing comma") << "0," << true << 0.0;
    QTest::newRow("leading comma") << ",25" << true << 0.25;
    QTest::newRow("negative") << "-6" << true << -6.0;
    QTest::newRow("exponent") << "1,5E-6" << true << 1.5e-6;
    QTest::newRow("exponent, no sign") << "1E16" << true << 1e16;
    QTest::newRow("blanks around") << " 7 " << true << 7.0;
    // A value too small to hold still reads successfully, as 0.
    QTest::newRow("underflow is zero") << "1E-99999" << true << 0.0;
    QTest::newRow("two commas") << "1,,5" << false << 0.0;
    QTest::newRow("comma after exponent") << "6,1E-17," << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    QTest::newRow("exponent sign only") << "1,5E-" << false << 0.0;
    QTest::newRow("point") << "1.5" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
}

void TestCalculator::read()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // v starts at -1 so that an untouched output differs from the expected values; it is compared
    // only when read succeeds.
    long double v = -1;
    QCOMPARE(calc::read(text, &v), ok);
    if (ok)
        QCOMPARE(double(v), value);
}

// What a failing key leaves behind: the display keeps its text, the error goes to
// the general report, and the state holds what was stored before the failing step.
void TestCalculator::failures_data()
{
    // Each row gives the keys, the error text, the display, the state's first, second and last
    // values, and its new-number flag after the failure.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("newNumber");

    const QString unreadable =
        QStringLiteral("Impossibile eseguire il calcolo: \"1,,5\" non è un numero valido.");
    const QString tooLarge = QStringLiteral("Impossibile eseguire il calcolo: il numero è troppo grande.");
    const QString root = QStringLiteral(
        "Impossibile eseguire il calcolo: non esiste la radice quadrata di un numero negativo.");
    const QString logarithm = QStringLiteral(
        "Impossibile eseguire il calcolo: il logaritmo esiste solo per i numeri maggiori di zero.");

    // 7 + stores 7 in first, then 1,,5 is typed; + cannot read it, so first stays 7 and second
    // stays 0.
    QTest::newRow("two commas, operator")
        << "7 + 1 , , 5 +" << unreadable << "1,,5" << 7.0 << 0.0 << 0.0 << false;
    QTest::newRow("two commas, function")
        << "1 , , 5 √" << unreadable << "1,,5" << 0.0 << 0.0 << 0.0 << false;
    // = sets the flag even though reading the number fails.
    QTest::newRow("two commas, equals sets the flag")
        << "7 + 1 , , 5 =" << unreadable << "1,,5" << 7.0 << 0.0 << 0.0 << true;
    QTest::newRow("root of a negative") << "4 ± √" << root << "-4" << -4.0 << 0.0 << 0.0 << false;
    QTest::newRow("ln 0") << "0 ln" << logarithm << "0" << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("log of a negative") << "2 ± log" << logarithm << "-2" << -2.0 << 0.0 << 0.0 << false;
    // 2 + 3 = leaves 5 as last. 10 xʸ 400 = stores 10 and 400, and when the power overflows, last
    // keeps the 5.
    QTest::newRow("power overflow keeps the last result")
        << "2 + 3 = 1 0 xʸ 4 0 0 =" << tooLarge << "400" << 10.0 << 400.0 << 5.0 << true;
    // 10 xʸ 200 = puts 1E200 in first and last; squaring it overflows and leaves both in place.
    QTest::newRow("product overflow")
        << "1 0 xʸ 2 0 0 = x² " << tooLarge << "1E200" << 1e200 << 200.0 << 1e200 << true;
    QTest::newRow("exponential overflow")
        << "1 0 0 0 eˣ" << tooLarge << "1000" << 1000.0 << 0.0 << 0.0 << false;
    // x² of 100000000 shows 1E16. The two zeros are appended as text, making 1E1600, which +
    // cannot fit in a double.
    QTest::newRow("display beyond a double")
        << "1 0 0 0 0 0 0 0 0 x² 0 0 +" << tooLarge << "1E1600" << 1e16 << 0.0 << 0.0 << false;
    QTest::newRow("display beyond any number")
        << "1 0 0 0 0 0 0 0 0 x² 0 0 0 0 ±" << tooLarge << "1E160000" << 1e16 << 0.0 << 0.0 << false;
    // -8 to the power 0,5 has no real result; the operands stay stored and = still sets the flag.
    QTest::newRow("negative to a fractional power")
        << "8 ± xʸ 0 , 5 ="
        << "Impossibile eseguire il calcolo: un numero negativo non si può elevare a una potenza non intera."
        << "0,5" << -8.0 << 0.5 << 0.0 << true;
}

void TestCalculator::failures()
{
    QFETCH(QString, keys);
    QFETCH(QString, failure);
    QFETCH(QString, display);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, last);
    QFETCH(bool, newNumber);
    // Every row starts from a default State. The Calculator works on it, so the fields read
    // afterwards show what the keys left behind.
    calc::State state;
    calc::Calculator c(state);
    QString failed;
    pressAll(c, keys, &failed);
    QCOMPARE(failed, failure);
    QCOMPARE(c.display(), display);
    QCOMPARE(state.first, first);
    QCOMPARE(state.second, second);
    QCOMPARE(state.last, last);
    QCOMPARE(state.newNumber, newNumber);
}

// Angles on and beyond the multiples of 90°, where the result is all rounding
// error: the same digits on every system the program runs on.
void TestCalculator::trigonometry_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("30 sin") << "3 0 sin" << "0,5";
    QTest::newRow("90 cos") << "9 0 cos" << "6,12323399573677E-17";
    // cos is even, so -90 gives the same digits as 90.
    QTest::newRow("-90 cos") << "9 0 ± cos" << "6,12323399573677E-17";
    QTest::newRow("180 sin") << "1 8 0 sin" << "1,22464679914735E-16";
    QTest::newRow("270 cos") << "2 7 0 cos" << "-1,83697019872103E-16";
    QTest::newRow("360 sin") << "3 6 0 sin" << "-2,44929359829471E-16";
    QTest::newRow("135 cos") << "1 3 5 cos" << "-0,707106781186547";
    // tan 90 gives a huge finite number, not an error.
    QTest::newRow("90 tan") << "9 0 tan" << "1,63312393531954E16";
    QTest::newRow("270 tan") << "2 7 0 tan" << "5,44374645106512E15";
}

void TestCalculator::trigonometry()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    calc::State state;
    calc::Calculator c(state);
    QString failed;
    pressAll(c, keys, &failed);
    // No key in these rows may fail.
    QCOMPARE(failed, QString());
    QCOMPARE(c.display(), shown);
}

void TestCalculator::stateOfFunctionKeys()
{
    calc::State state;
    calc::Calculator c(state);
    // A function key replaces what an operator key stored; the pending operation stays.
    pressAll(c, QStringLiteral("5 + 9 √"));
    // √9 = 3 replaced the 5 that the + key had stored.
    QCOMPARE(state.first, 3.0);
    QCOMPARE(state.pending, calc::Operation::Add);
    QCOMPARE(c.display(), QStringLiteral("3"));
    // Arc keys out of range keep v in the first operand.
    QCOMPARE(pressAll(c, QStringLiteral("C 2 tan⁻¹")), QStringLiteral("Attenzione! Valori non validi."));
    QCOMPARE(state.first, 2.0);
    QCOMPARE(c.display(), QStringLiteral("2"));
    // The flag is still clear, so a digit extends a function key's result.
    pressAll(c, QStringLiteral("C 9 √ 1"));
    QCOMPARE(c.display(), QStringLiteral("31"));
    // The reciprocal of 0 leaves 0 in the first operand.
    QCOMPARE(pressAll(c, QStringLiteral("C 1/x")), QStringLiteral("Attenzione! Valore non valido."));
    QCOMPARE(state.first, 0.0);
    // π changes neither the operands nor the flag.
    pressAll(c, QStringLiteral("π"));
    QCOMPARE(state.first, 0.0);
    QVERIFY(!state.newNumber);
}

void TestCalculator::newNumberFlag()
{
    calc::State state;
    calc::Calculator c(state);
    pressAll(c, QStringLiteral("2 + 3 ="));
    QVERIFY(state.newNumber);
    // The comma does not start a new number...
    pressAll(c, QStringLiteral(","));
    // The result's digits stay, with the comma appended.
    QCOMPARE(c.display(), QStringLiteral("5,"));
    QVERIFY(state.newNumber);
    // ...but the next digit does.
    pressAll(c, QStringLiteral("4"));
    // The 4 replaces "5," instead of making 5,4.
    QCOMPARE(c.display(), QStringLiteral("4"));
    // Backspace leaves the flag alone.
    pressAll(c, QStringLiteral("+ ⌫"));
    QVERIFY(state.newNumber);
    // + set the flag again; ⌫ removed the 4, leaving 0.
    QCOMPARE(c.display(), QStringLiteral("0"));
    // With no operation pending, equals only sets the flag.
    calc::State fresh;
    calc::Calculator d(fresh);
    pressAll(d, QStringLiteral("4 ="));
    QCOMPARE(d.display(), QStringLiteral("4"));
    QVERIFY(fresh.newNumber);
    pressAll(d, QStringLiteral("7"));
    QCOMPARE(d.display(), QStringLiteral("7"));
}

// No window is involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
