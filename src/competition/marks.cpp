/*
 * Turns commissioners' marks into test marks, a total and eligibility, and formats and parses
 * marks, all as integer hundredths. evaluate walks the rules' tests in order, carrying a standing
 * that an absence or a failed written or practical test changes for every later test, and sums the
 * rounded test marks. Result::missing and missingText name the commissioners whose marks are still
 * wanted; applyResult writes score and flag into a record and disagrees compares them with what
 * the marks give.
 */
#include "competition/marks.h"

#include "common/text.h"

namespace competition
{

Hundredths roundedQuotient(Hundredths dividend, qint64 divisor)
{
    // Division truncates toward zero and the remainder takes the dividend's sign, so the rounding
    // moves away from zero: 6401/3 gives 2133 remainder 2 and rounds to 2134; -5/2 gives -2
    // remainder -1 and rounds to -3.
    const Hundredths q = dividend / divisor;
    const Hundredths r = dividend % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        return dividend < 0 ? q - 1 : q + 1;
    return q;
}

QString scoreText(Hundredths value)
{
    const bool negative = value < 0;
    // The magnitude is taken in unsigned arithmetic, where negating cannot overflow; -5 gives
    // "-0,05".
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString cents = QString::number(magnitude % 100).rightJustified(2, u'0');
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u',' + cents;
}

QString markText(Hundredths value)
{
    QString s = scoreText(value);
    // "30,00" becomes "30" and "21,50" becomes "21,5"; "21,75" stays.
    if (s.endsWith(QLatin1String(",00")))
        s.chop(3);
    else if (s.endsWith(u'0'))
        s.chop(1);
    return s;
}

QString markRangeMessage(Hundredths maximum)
{
    return QStringLiteral("Il voto deve essere un numero da 0 a %1 con al massimo due decimali.")
        .arg(markText(maximum));
}

std::optional<Hundredths> parseHundredths(const QString &typed)
{
    const QString t = text::trimmed(typed);
    Hundredths whole = 0;
    qsizetype i = 0;
    // At most nine digits before the separator, a tenth is refused; no sign is read, so a negative
    // mark never parses.
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        if (i == 9)
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - u'0');
    }
    if (i == 0)
        return std::nullopt;
    Hundredths cents = 0;
    if (i < t.size()) {
        if (t[i] != u',' && t[i] != u'.')
            return std::nullopt;
        const qsizetype decimals = t.size() - i - 1;
        // "21," and "21,505" are refused; "21.5" gives 2150, since a single decimal counts tenths.
        if (decimals < 1 || decimals > 2)
            return std::nullopt;
        for (qsizetype k = i + 1; k < t.size(); ++k) {
            if (t[k] < u'0' || t[k] > u'9')
                return std::nullopt;
            cents = cents * 10 + (t[k].unicode() - u'0');
        }
        if (decimals == 1)
            cents *= 10;
    }
    return whole * 100 + cents;
}

std::optional<Hundredths> parseMark(const QString &typed, Hundredths maximum, QString *error)
{
    const std::optional<Hundredths> value = parseHundredths(typed);
    // An unreadable text and an out-of-range value get the same message; error is written only on
    // failure.
    if (value && *value <= maximum)
        return value;
    if (error)
        *error = markRangeMessage(maximum);
    return std::nullopt;
}

std::optional<Hundredths> testMark(const Test &test, const TestMarks &marks, int commissioners)
{
    // Marks beyond the first commissioners are ignored; fewer than that gives no mark.
    if (commissioners < 1 || marks.marks.size() < commissioners)
        return std::nullopt;
    Hundredths sum = 0;
    for (int c = 0; c < commissioners; ++c) {
        const std::optional<Hundredths> &m = marks.marks[c];
        if (!m || *m < 0 || *m > test.maximum)
            return std::nullopt;
        sum += *m;
    }
    // With three commissioners, 2150 + 2200 + 2175 = 6525, and the mean is 2175.
    return roundedQuotient(sum, commissioners);
}

namespace
{

bool usable(const std::optional<Hundredths> &m, const Test &test)
{
    return m && *m >= 0 && *m <= test.maximum;
}

// Only a failed written or practical test keeps a candidate from the later ones.
bool gatesLaterTests(TestKind kind)
{
    return kind == TestKind::Scritta || kind == TestKind::Pratica;
}

} // namespace

Result evaluate(const Rules &rules, const CandidateMarks &marks)
{
    Result r;
    Standing standing = Standing::Taking;
    // With no tests allMarked starts false, so the result is never complete or eligible.
    bool allMarked = !rules.tests.isEmpty();
    bool allPassed = true;
    bool writtenMarked = true;
    int writtenCount = 0;
    Hundredths writtenSum = 0, otherSum = 0, allSum = 0;
    for (const Test &test : rules.tests) {
        TestResult t;
        // A candidate no longer Taking gets no state copied and no mark here, which leaves the
        // result incomplete.
        t.standing = standing;
        const TestMarks entry = marks.tests.value(test.name);
        if (standing == Standing::Taking) {
            t.state = entry.state;
            if (t.state == Attendance::Presente) {
                t.mark = testMark(test, entry, rules.commissioners);
                if (!t.mark) {
                    // Each commissioner whose mark is absent or outside 0..maximum is listed,
                    // 1-based, for missing to name.
                    for (int c = 0; c < rules.commissioners; ++c)
                        if (c >= entry.marks.size() || !usable(entry.marks[c], test))
                            t.missingCommissioners.append(c + 1);
                }
            }
        }
        if (t.mark) {
            // The rounded mark is what is compared; a test with no pass mark is never below it.
            t.belowPass = test.pass && *t.mark < *test.pass;
            allSum += *t.mark;
            if (test.kind == TestKind::Scritta)
                writtenSum += *t.mark;
            else
                otherSum += *t.mark;
        } else {
            allMarked = false;
        }
        if (test.kind == TestKind::Scritta) {
            ++writtenCount;
            writtenMarked = writtenMarked && t.mark.has_value();
        }
        allPassed = allPassed && !t.belowPass;
        // Updated after this test is judged, so only later tests feel it: an absence makes them
        // Out, a failed written or practical test NotAdmitted; a failed oral leaves later tests
        // open but still clears allPassed.
        if (standing == Standing::Taking && t.state != Attendance::Presente)
            standing = Standing::Out;
        else if (standing == Standing::Taking && t.belowPass && gatesLaterTests(test.kind))
            standing = Standing::NotAdmitted;
        r.tests.append(t);
    }
    // The written mean needs every written test marked, even when other tests are not.
    if (writtenCount > 0 && writtenMarked)
        r.writtenMean = roundedQuotient(writtenSum, writtenCount);
    r.complete = allMarked;
    if (r.complete) {
        // Written marks 2400 and 2650 average 2525; with an oral of 2800 the total is 5325.
        // Without written tests the sum of all marks is used.
        if (rules.total == TotalRule::MeanOfWrittenPlusOthers && r.writtenMean)
            r.total = *r.writtenMean + otherSum;
        else
            r.total = allSum;
    }
    // A mark for every test means present at every test and admitted to each.
    r.eligible = r.complete && allPassed;
    return r;
}

QStringList Result::missing(const Rules &rules) const
{
    QStringList out;
    for (int i = 0; i < tests.size() && i < rules.tests.size(); ++i) {
        const QList<int> &who = tests[i].missingCommissioners;
        const QString &name = rules.tests[i].name;
        if (who.isEmpty())
            continue;
        // When every commissioner's mark is wanted the test is named alone, otherwise one item per
        // commissioner.
        if (who.size() == rules.commissioners) {
            out.append(name);
            continue;
        }
        for (int c : who)
            out.append(QStringLiteral("%1 (commissario %2)").arg(name).arg(c));
    }
    return out;
}

QString missingText(const Rules &rules, const Result &result)
{
    const QStringList items = result.missing(rules);
    if (items.isEmpty())
        return QString();
    return QStringLiteral("Voti mancanti: %1.").arg(items.join(QStringLiteral(", ")));
}

void applyResult(const Result &result, TScheda &record)
{
    record.setText(TScheda::Field::Punteggio, result.scoreField());
    record.setEligible(result.eligible);
}

bool disagrees(const TScheda &record, const Result &result)
{
    // The score field is compared after trimming, the flag by its exact text.
    const QString expectedFlag = result.eligible ? TScheda::eligibleYes() : TScheda::eligibleNo();
    return text::trimmed(record.text(TScheda::Field::Punteggio)) != result.scoreField() ||
           record.flagText() != expectedFlag;
}

} // namespace competition
