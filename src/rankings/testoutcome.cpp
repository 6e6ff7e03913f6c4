/*
 * Builds the sorted lines of one test's outcome. load pairs each session record with its marks by
 * record number. lines evaluates every candidate under the rules and keeps only those who were
 * present and taking that test. outcome turns the test's result into the word shown after the
 * mark.
 */
#include "rankings/testoutcome.h"

#include "archive/sessionfile.h"
#include "common/text.h"
#include "competition/marks.h"
#include "rankings/rankinglines.h"
#include "session/competitionstore.h"

namespace testoutcome
{

using namespace competition;

namespace
{

bool sat(const Rules &rules, int test, const CandidateMarks &marks, const Result &result)
{
    // A candidate whose marks do not name the test, or who was not present at it, is left out.
    const auto found = marks.tests.constFind(rules.tests[test].name);
    if (found == marks.tests.cend() || found->state != Attendance::Presente)
        return false;
    return result.tests[test].standing == Standing::Taking;
}

QString outcome(const Rules &rules, int test, const Result &result)
{
    const TestResult &at = result.tests[test];
    if (!at.mark)
        return QStringLiteral("Voto mancante");
    // The last test decides eligibility for the whole competition, so it shows the overall verdict
    // instead of admission.
    if (test == rules.tests.size() - 1)
        return result.eligible ? QStringLiteral("Idoneo") : QStringLiteral("Non idoneo");
    return at.belowPass ? QStringLiteral("Non ammesso") : QStringLiteral("Ammesso");
}

} // namespace

QStringList lines(const Rules &rules, int test, const QList<Candidate> &candidates)
{
    QStringList out;
    // An index outside the rules gives no lines rather than reading past the list of tests.
    if (test < 0 || test >= rules.tests.size())
        return out;
    for (const Candidate &c : candidates) {
        const Result result = evaluate(rules, c.marks);
        if (!sat(rules, test, c.marks, result))
            continue;
        const std::optional<Hundredths> mark = result.tests[test].mark;
        const QString shown = mark ? scoreText(*mark) : QString();
        out.append(
            QStringLiteral("%1  Voto: %2  %3")
                .arg(lines::fitted(c.name, 34), shown.rightJustified(6), outcome(rules, test, result)));
    }
    text::sortLines(out);
    return out;
}

QStringList load(const QString &sessionPath, const Rules &rules, int test, QStringList *problems)
{
    const QHash<qint64, CandidateMarks> marks = competitionstore::loadAllMarks(sessionPath, problems);
    QList<Candidate> candidates;
    SessionFile::forEach(sessionPath, [&](qint64 index, const TScheda &record) {
        // Marks are keyed by record number, which is one more than the zero-based index forEach
        // gives. Records without marks are skipped.
        const auto found = marks.constFind(index + 1);
        if (found != marks.cend())
            candidates.append({record.text(TScheda::Field::Concorrente), *found});
    });
    return lines(rules, test, candidates);
}

QString heading(const Rules &rules, int test, const QString &session)
{
    return QStringLiteral("Esito della prova %1 %2")
        .arg(rules.tests.value(test).name, text::trimmed(session));
}

} // namespace testoutcome
