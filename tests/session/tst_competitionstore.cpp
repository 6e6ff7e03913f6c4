// A session's competition stored and read back: the record's score and flag
// always computed from the marks, rules changed after marks were entered,
// records that disagree with their marks mended, side files of another session
// refused.
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "competition/marksfile.h"
#include "competition/rulesfile.h"
#include "session/competitionstore.h"
#include "support/core/files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace competition;
using F = TScheda::Field;

namespace
{

// One fixed timestamp for every write, so each store in these tests carries the same time and
// results never depend on the clock.
const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);

// The three test names are the keys that CandidateMarks files its marks under, so passing() and
// the tests below must spell them exactly as here.
Rules twoWrittenAndOral()
{
    Rules r;
    r.commissioners = 3;
    r.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Seconda prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100}};
    return r;
}

// One mark per commissioner, matching the three commissioners set in twoWrittenAndOral(), with the
// candidate marked present.
TestMarks three(Hundredths a, Hundredths b, Hundredths c)
{
    return TestMarks{{a, b, c}, Attendance::Presente};
}

// 21,67 + 22,34 → 22,01 written mean; oral 25,00: total 47,01, eligible.
CandidateMarks passing()
{
    CandidateMarks m;
    m.tests.insert(QStringLiteral("Prima prova scritta"), three(2150, 2175, 2175));
    m.tests.insert(QStringLiteral("Seconda prova scritta"), three(2234, 2234, 2234));
    m.tests.insert(QStringLiteral("Prova orale"), three(2500, 2500, 2500));
    return m;
}

// Builds the session through sessionwriter::append with records numbered from 1, each with a 0,00
// score and not eligible, so any later change to score or flag must come from the competition
// store.
QString makeSession(const QTemporaryDir &dir, int candidates)
{
    // The base name Concorso is the session name that the refusal message in
    // sideFilesOfAnotherSessionRefused is checked for.
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    for (int i = 1; i <= candidates; ++i) {
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, QStringLiteral("Candidato %1").arg(i));
        r.setText(F::Punteggio, QStringLiteral("0,00"));
        r.setEligible(false);
        sessionwriter::append(path, r, kWhen);
    }
    return path;
}

// Takes the 1-based candidate number used by competitionstore and converts it to the 0-based index
// that SessionFile::read expects.
TScheda stored(const QString &path, qint64 number)
{
    SessionFile file(path);
    const TScheda r = file.read(number - 1);
    file.close();
    return r;
}

} // namespace

class TestCompetitionStore : public QObject
{
    Q_OBJECT
private slots:
    void candidateStoredWithComputedTotal();
    void manyKeepTheirOtherFields();
    void rulesChangedAfterMarks();
    void recomputeMendsDisagreeingRecord();
    void sideFilesOfAnotherSessionRefused_data();
    void sideFilesOfAnotherSessionRefused();
    void lostUpdateOnMarks();
};

void TestCompetitionStore::candidateStoredWithComputedTotal()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 2);
    const Rules rules = twoWrittenAndOral();
    // Rules go in before any candidate, because storeCandidate computes the total from the rules
    // it is given and the marks file must already match their layout.
    competitionstore::storeRules(path, rules, kWhen);
    QString problem;
    QCOMPARE(competitionstore::loadRules(path, &problem), std::optional<Rules>(rules));

    TScheda edited = stored(path, 2);
    edited.setText(F::Punteggio, QStringLiteral("99,00")); // typed over: the marks decide
    // The record passed in still says 99,00, yet the expected result is 47,01, so storeCandidate
    // must replace the typed score with the one computed from the marks.
    competitionstore::storeCandidate(path, rules, 2, edited, passing(), kWhen);
    QCOMPARE(stored(path, 2).text(F::Punteggio), QStringLiteral("47,01"));
    QCOMPARE(stored(path, 2).flagText(), TScheda::eligibleYes());
    // loadMarks also hands back the raw bytes of the candidate's marks slot, which must be exactly
    // one slot long.
    QByteArray slot;
    QCOMPARE(competitionstore::loadMarks(path, 2, &slot, &problem), passing());
    QVERIFY(problem.isEmpty());
    QCOMPARE(slot.size(), marksfile::kSlotSize);
    // The other candidate, without marks, has no total under the rules.
    QCOMPARE(stored(path, 1).text(F::Punteggio), QString());
    // makeSession wrote 0,00 for record 1, so the empty score shows that storing the rules or
    // candidate 2 rewrote record 1 as well.
    QCOMPARE(stored(path, 1).flagText(), TScheda::eligibleNo());
}

void TestCompetitionStore::manyKeepTheirOtherFields()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 3);
    const Rules rules = twoWrittenAndOral();
    competitionstore::storeRules(path, rules, kWhen);
    CandidateMarks failing = passing();
    failing.tests[QStringLiteral("Prova orale")] = three(2000, 2000, 2050); // 20,17: below the pass mark
    // Keyed by 1-based candidate number; candidate 2 has no entry, so storeMany has nothing to
    // store for it.
    const QHash<qint64, CandidateMarks> marks{{1, passing()}, {3, failing}};
    const sessionwriter::Stored done = competitionstore::storeMany(path, rules, marks, kWhen);
    // Only records 1 and 3, the two with marks, are counted as changed.
    QCOMPARE(done.changed, qint64(2));
    QCOMPARE(stored(path, 1).text(F::Concorrente), QStringLiteral("Candidato 1"));
    QCOMPARE(stored(path, 1).text(F::Punteggio), QStringLiteral("47,01"));
    QCOMPARE(stored(path, 3).text(F::Concorrente), QStringLiteral("Candidato 3"));
    // Same written mean of 22,01 as passing(), plus an oral of (2000+2000+2050)/3 = 20,17, gives
    // 42,18.
    QCOMPARE(stored(path, 3).text(F::Punteggio), QStringLiteral("42,18"));
    QCOMPARE(stored(path, 3).flagText(), TScheda::eligibleNo());
    // Passing nullptr for the problem list still yields exactly the two stored entries, with
    // nothing recorded for candidate 2.
    QCOMPARE(competitionstore::loadAllMarks(path, nullptr), marks);
}

void TestCompetitionStore::rulesChangedAfterMarks()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 1);
    Rules rules = twoWrittenAndOral();
    competitionstore::storeRules(path, rules, kWhen);
    competitionstore::storeCandidate(path, rules, 1, stored(path, 1), passing(), kWhen);

    // A test added in front: the marks keep their tests, the total waits for the new one.
    Rules more = rules;
    more.tests.prepend({QStringLiteral("Preselezione"), TestKind::Pratica, 3000, 1800});
    // The rules file alone, as a crash between the two steps would leave it:
    // marks are not stored under a layout they were not written in.
    sessionwriter::storeRules(path, rulesfile::writeForSession(more, QStringLiteral("Concorso")), kWhen);
    QVERIFY_THROWS_EXCEPTION(
        SessionError, competitionstore::storeCandidate(path, more, 1, stored(path, 1), passing(), kWhen));

    // competitionstore::storeRules brings the marks along to the new layout; marks stored earlier
    // are still read back unchanged afterwards.
    competitionstore::storeRules(path, more, kWhen);
    QCOMPARE(competitionstore::loadAllMarks(path, nullptr).value(1), passing());
    // Preselezione has no marks yet, so under the new rules there is no total.
    QCOMPARE(stored(path, 1).text(F::Punteggio), QString());
    CandidateMarks all = passing();
    all.tests.insert(QStringLiteral("Preselezione"), three(2400, 2400, 2400));
    competitionstore::storeCandidate(path, more, 1, stored(path, 1), all, kWhen);
    // The new test adds 24,00 to the earlier 47,01, giving 71,01.
    QCOMPARE(stored(path, 1).text(F::Punteggio), QStringLiteral("71,01"));
    QCOMPARE(competitionstore::loadAllMarks(path, nullptr).value(1), all);
}

void TestCompetitionStore::recomputeMendsDisagreeingRecord()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 2);
    const Rules rules = twoWrittenAndOral();
    competitionstore::storeRules(path, rules, kWhen);
    competitionstore::storeCandidate(path, rules, 1, stored(path, 1), passing(), kWhen);
    // Another program (or a crash of an older one) wrote the record alone.
    TScheda wrong = stored(path, 1);
    wrong.setText(F::Punteggio, QStringLiteral("12,00"));
    wrong.setText(F::Concorrente, QStringLiteral("Nome corretto"));
    // sessionwriter::overwrite skips the competition store, so the record's score no longer agrees
    // with its stored marks.
    sessionwriter::overwrite(path, 1, wrong, kWhen);

    // recompute rewrites the score from the marks and counts record 1 as the only change.
    const sessionwriter::Stored done = competitionstore::recompute(path, rules, kWhen);
    QCOMPARE(done.changed, qint64(1));
    QCOMPARE(stored(path, 1).text(F::Punteggio), QStringLiteral("47,01"));
    // Only the values derived from marks are mended; the name written by hand stays.
    QCOMPARE(stored(path, 1).text(F::Concorrente), QStringLiteral("Nome corretto"));
    // A second pass finds every record already agreeing with its marks and changes none.
    QCOMPARE(competitionstore::recompute(path, rules, kWhen).changed, qint64(0));
}

void TestCompetitionStore::sideFilesOfAnotherSessionRefused_data()
{
    QTest::addColumn<bool>("rulesFile");
    // One row copies the rules file and the other copies the marks file, so each kind of side file
    // is checked on its own.
    QTest::newRow("rules") << true;
    QTest::newRow("marks") << false;
}

void TestCompetitionStore::sideFilesOfAnotherSessionRefused()
{
    QFETCH(bool, rulesFile);
    QTemporaryDir dir;
    const QString path = makeSession(dir, 1);
    const Rules rules = twoWrittenAndOral();
    competitionstore::storeRules(path, rules, kWhen);
    competitionstore::storeCandidate(path, rules, 1, stored(path, 1), passing(), kWhen);
    // The same files copied beside another session by hand.
    const QString other = dir.filePath(QStringLiteral("Altro.vai"));
    QFile::copy(path, other);
    const QString side = rulesFile ? SessionFile::rulesPath(path) : SessionFile::marksPath(path);
    // Only one side file is copied, so Altro.vai ends up with a side file written for
    // Concorso.vai.
    QVERIFY(QFile::copy(side, rulesFile ? SessionFile::rulesPath(other) : SessionFile::marksPath(other)));

    QString problem;
    QStringList problems;
    if (rulesFile) {
        QCOMPARE(competitionstore::loadRules(other, &problem), std::nullopt);
        // The refusal names the session the rules were written for.
        QVERIFY2(problem.contains(QStringLiteral("Concorso")), qPrintable(problem));
    } else {
        QVERIFY(competitionstore::loadAllMarks(other, &problems).isEmpty());
        QCOMPARE(problems.size(), 1);
        QVERIFY(competitionstore::loadMarks(other, 1, nullptr, &problem).isEmpty());
        QVERIFY(!problem.isEmpty());
        // Storing is refused too, so marks from the wrong session are never written over.
        QVERIFY_THROWS_EXCEPTION(SessionError, competitionstore::storeCandidate(
                                                   other, rules, 1, stored(other, 1), passing(), kWhen));
    }
}

void TestCompetitionStore::lostUpdateOnMarks()
{
    QTemporaryDir dir;
    const QString path = makeSession(dir, 1);
    const Rules rules = twoWrittenAndOral();
    competitionstore::storeRules(path, rules, kWhen);
    // Two examiners show the same candidate; the first stores marks.
    const TScheda seen = stored(path, 1);
    QByteArray seenSlot;
    // The slot bytes and the record are what this examiner saw; passing them to storeCandidate
    // lets it tell whether someone else stored in between.
    competitionstore::loadMarks(path, 1, &seenSlot, nullptr);
    // The stored record and slot still match what was seen, so this store goes through and changes
    // the slot.
    competitionstore::storeCandidate(path, rules, 1, seen, passing(), kWhen, &seen, &seenSlot);
    // The second, with what they saw before, is told and writes nothing.
    CandidateMarks theirs = passing();
    theirs.tests[QStringLiteral("Prova orale")] = three(3000, 3000, 3000);
    // The same old snapshot no longer matches the stored slot, so the result reports a conflict.
    const sessionwriter::Stored second =
        competitionstore::storeCandidate(path, rules, 1, seen, theirs, kWhen, &seen, &seenSlot);
    QVERIFY(second.conflict);
    // The first examiner's marks are still the ones stored.
    QCOMPARE(competitionstore::loadAllMarks(path, nullptr).value(1), passing());
}

QTEST_GUILESS_MAIN(TestCompetitionStore)
#include "tst_competitionstore.moc"
