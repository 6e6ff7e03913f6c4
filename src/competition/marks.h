#pragma once

#include "archive/record.h"
#include "competition/competition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// From a candidate's marks to test marks, the written mean, the total and
// eligibility: pure functions in exact hundredths. Every mean is rounded to
// two decimals half away from zero, and what is compared with a pass mark is
// the rounded mark.
namespace competition
{

// The quotient rounded to the nearest integer, halves away from zero.
// divisor must be positive.
Hundredths roundedQuotient(Hundredths dividend, qint64 divisor);

// "45,01", "7,50", "0,00": the score field's form.
QString scoreText(Hundredths value);

// A mark as a person writes it, without needless zeros: "30", "21,5", "21,75".
QString markText(Hundredths value);

// "Il voto deve essere un numero da 0 a 30 con al massimo due decimali."
QString markRangeMessage(Hundredths maximum);

// A typed mark: digits, optionally "," or "." and one or two decimals, blanks
// around allowed; from 0 to maximum. Anything else gives no value and, in
// error, markRangeMessage(maximum).
std::optional<Hundredths> parseMark(const QString &typed, Hundredths maximum, QString *error = nullptr);

// The same number without a range check (at most nine digits before the comma).
std::optional<Hundredths> parseHundredths(const QString &typed);

// Where a candidate stands at one test.
enum class Standing {
    Taking,      // in the competition at this test
    NotAdmitted, // below the pass mark of an earlier written or practical test
    Out,         // absent, withdrawn or excluded at an earlier test
};

struct TestResult {
    Standing standing = Standing::Taking;
    Attendance state = Attendance::Presente;
    std::optional<Hundredths> mark;  // the commissioners' mean, rounded; only when Taking and present
    bool belowPass = false;          // a mark below the test's pass mark
    QList<int> missingCommissioners; // 1-based, when Taking and present
};

struct Result {
    QList<TestResult> tests;               // in the rules' order
    std::optional<Hundredths> writtenMean; // when every written test has a mark
    std::optional<Hundredths> total;       // only when complete
    bool complete = false;                 // a mark for every test
    bool eligible = false;

    // What the record's score field holds: the total, or empty.
    QString scoreField() const { return total ? scoreText(*total) : QString(); }
    // "Prima prova scritta (commissario 2)", "Prova orale": the marks still
    // wanted from a candidate in the competition, in the rules' order.
    QStringList missing(const Rules &rules) const;
};

// One test's mark: the mean of the first `commissioners` marks, rounded; none
// when one of them is missing or a mark lies outside 0..maximum.
std::optional<Hundredths> testMark(const Test &test, const TestMarks &marks, int commissioners);

Result evaluate(const Rules &rules, const CandidateMarks &marks);

// "Voti mancanti: Prova orale (commissario 2), Prova orale (commissario 3)."
// Empty when nothing is missing.
QString missingText(const Rules &rules, const Result &result);

// Writes the result into the record: the score field and the eligible flag.
void applyResult(const Result &result, TScheda &record);

// Whether the record's score field or flag differs from what its marks give
// (a crash between the two files, or a record edited by an older program).
bool disagrees(const TScheda &record, const Result &result);

} // namespace competition
