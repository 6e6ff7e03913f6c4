/*
 * Tests the candidate-list queries: filtered search, the eligible list, and recalling a list line
 * into an editor session. Each test writes a fresh session file with writeSession, building each
 * record from a Candidate row with make. It then runs candidatelist::search or
 * candidatelist::eligible on that path and checks the sorted lines and the 1-based record numbers
 * kept beside them. names reduces lines to their name column for comparison. recalled opens an
 * EditorSession to check which record a number and a line bring back, and one test installs a
 * FaultyAccess to cut reads short.
 */
#include "archive/sessionfile.h"
#include "lists/candidatelist.h"
#include "rankings/rankinglines.h"
#include "session/editorsession.h"
#include "support/core/faultyaccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;

namespace
{

// One record to write: the candidate name, the raw completion flag and optional notes.
struct Candidate {
    const char *name;
    const char *flag; // raw flag text; nullptr = eligible "Sì" bytes
    const char *notes = "";
};

// Every record gets the same code, date and score, so lines differ only by name, flag and notes.
// "No+blank" is a marker for this helper and is never stored as text.
TScheda make(const Candidate &c)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, QString::fromUtf8(c.name));
    r.setText(F::Responsabile, QStringLiteral("RSSMRA80A01H501U"));
    r.setText(F::Email, QStringLiteral("12/06/2024"));
    r.setText(F::Note, QString::fromUtf8(c.notes));
    r.setText(F::Punteggio, QStringLiteral("28,50"));
    if (c.flag && qstrcmp(c.flag, "No+blank") == 0)
        std::memcpy(r.Completato, "No ", 3); // no NUL: the flag reads "No " and trims to "No"
    else if (c.flag)
        r.setText(F::Completato, QString::fromUtf8(c.flag));
    else
        r.setEligible(true);
    return r;
}

// The file is removed first so records from an earlier run never remain; appended in order, the
// n-th Candidate becomes record number n.
void writeSession(const QString &path, const QList<Candidate> &candidates)
{
    QFile::remove(path);
    SessionFile file(path);
    for (const Candidate &c : candidates)
        file.append(make(c));
    file.close();
}

// Keeps the first 34 characters of each line, trimmed, which is where the tests expect the
// candidate's name; a shorter line is taken whole.
QStringList names(const candidatelist::List &list)
{
    QStringList out;
    for (const QString &l : list.lines)
        out << l.left(34).trimmed();
    return out;
}

// A list line recalled into a session, as a double-click does: the number of
// the record shown, 0 when none gives the line.
qint64 recalled(const QString &path, qint64 number, const QString &line, TScheda *shown = nullptr)
{
    EditorSession session;
    session.open(path, QStringLiteral("S"));
    // The handler copies the record only when the caller passed shown, so a test can check which
    // record's contents were displayed and not just its position.
    QObject::connect(&session, &EditorSession::recordShown, [&](const TScheda &r, qint64) {
        if (shown)
            *shown = r;
    });
    // position() is read only after a successful recall, and record numbers start at 1, so the 0
    // for a failed recall never looks like a real record.
    return session.recall(number, line) ? session.position() : 0;
}

} // namespace

class TestCandidateList : public QObject
{
    Q_OBJECT
private slots:
    void searchSortsAndKeepsNumbers();
    void eligibleRule();
    void recallTakesTheLineItsOwnRecord();
    void recallFallsBackWhenFileChanged();
    void readFailureKeepsWhatWasRead();

private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

void TestCandidateList::searchSortsAndKeepsNumbers()
{
    writeSession(path("s.vai"),
                 {{"verdi anna", "No"}, {"ROSSI MARIO", "No"}, {"Bianchi", "No"}, {"Rossi Ada", "No"}});
    const SearchFilters all({QString(), QString(), QString(), QString(), QString(), QString()});
    // The sort ignores case, giving "Bianchi", "Rossi Ada", "ROSSI MARIO", "verdi anna", while the
    // numbers keep the written positions 3, 4, 2, 1.
    const auto list = candidatelist::search(path("s.vai"), all);
    QVERIFY(list.complete);
    QCOMPARE(names(list), QStringList({"Bianchi", "Rossi Ada", "ROSSI MARIO", "verdi anna"}));
    QCOMPARE(list.numbers, QList<qint64>({3, 4, 2, 1}));
    // Each line is exactly what lines::candidateLine renders for its record, which is the text a
    // recall later compares against.
    QCOMPARE(list.lines[0], lines::candidateLine(make({"Bianchi", "No"})));

    const SearchFilters rossi(
        {QStringLiteral("rossi"), QString(), QString(), QString(), QString(), QString()});
    // The name filter "rossi" matches both Rossi records whatever their case and drops the others.
    const auto found = candidatelist::search(path("s.vai"), rossi);
    QCOMPARE(names(found), QStringList({"Rossi Ada", "ROSSI MARIO"}));
    QCOMPARE(found.numbers, QList<qint64>({4, 2}));
}

void TestCandidateList::eligibleRule()
{
    // The five flags (eligible bytes, "No", empty, "No" with a trailing blank, lower-case "no")
    // become records 1 to 5.
    writeSession(path("e.vai"),
                 {{"Uno", nullptr}, {"Due", "No"}, {"Tre", ""}, {"Quattro", "No+blank"}, {"Cinque", "no"}});
    const auto list = candidatelist::eligible(path("e.vai"));
    // Everything but an exact (trimmed) "No": the empty flag and "no" are listed.
    QCOMPARE(names(list), QStringList({"Cinque", "Tre", "Uno"}));
    QCOMPARE(list.numbers, QList<qint64>({5, 3, 1}));

    // A missing session file is not an error: the list is complete and empty.
    const auto none = candidatelist::eligible(path("nessuno.vai"));
    QVERIFY(none.complete);
    QVERIFY(none.lines.isEmpty());
    QVERIFY(QFile::exists(path("nessuno.vai"))); // created empty
}

void TestCandidateList::recallTakesTheLineItsOwnRecord()
{
    // Two records giving the same line: each line recalls its own record.
    writeSession(path("d.vai"), {{"Gemello", "No", "x"}, {"Altro", "No"}, {"Gemello", "No", "x"}});
    const auto list = candidatelist::eligible(path("d.vai")); // none: all "No"
    QVERIFY(list.lines.isEmpty());
    const SearchFilters all({QString(), QString(), QString(), QString(), QString(), QString()});
    const auto found = candidatelist::search(path("d.vai"), all);
    // Sorted, "Altro" (record 2) comes first, and the two identical "Gemello" records keep their
    // order, 1 then 3, with equal lines.
    QCOMPARE(found.numbers, QList<qint64>({2, 1, 3}));
    QCOMPARE(found.lines[1], found.lines[2]);
    for (int i : {1, 2}) {
        // Recalling with each number returns that same number, so the number, not only the text,
        // chooses between identical lines.
        QCOMPARE(recalled(path("d.vai"), found.numbers[i], found.lines[i]), found.numbers[i]);
    }
}

void TestCandidateList::recallFallsBackWhenFileChanged()
{
    writeSession(path("c.vai"), {{"Primo", "No"}, {"Secondo", "No"}, {"Primo", "No"}, {"Terzo", "No"}});
    const QString line = lines::candidateLine(make({"Primo", "No"}));
    // Record 1 changed behind the list's back: the last record with the line wins.
    {
        SessionFile file(path("c.vai"));
        // overwrite takes a 0-based index, so index 0 replaces record 1, whose line no longer
        // matches the one saved from the list.
        file.overwrite(0, make({"Cambiato", "No"}));
        file.close();
    }
    TScheda shown = TScheda::blank();
    // Records 1 and 3 both gave the line; after the change only record 3 does, so the recall lands
    // there and the shown record holds "Primo".
    QCOMPARE(recalled(path("c.vai"), 1, line, &shown), 3);
    QCOMPARE(shown.text(F::Concorrente), QStringLiteral("Primo"));
    // A number past the end (the file was replaced) falls back too; no match at all gives nothing.
    QCOMPARE(recalled(path("c.vai"), 99, line), 3);
    QCOMPARE(recalled(path("c.vai"), 2, lines::candidateLine(make({"Nessuno", "No"}))), 0);
}

void TestCandidateList::readFailureKeepsWhatWasRead()
{
    QList<Candidate> many;
    for (int i = 0; i < 300; ++i)
        many.append(Candidate{"Candidato", "No"});
    writeSession(path("f.vai"), many);
    FaultyAccess access;
    // 256 whole records fit in the limit, and the ten extra bytes cover only part of the 257th, so
    // the search stops with 256 of the 300 lines and reports itself incomplete.
    access.readLimit = 256 * TScheda::kSize + 10;
    ScopedAccess scoped(&access);
    const SearchFilters all({QString(), QString(), QString(), QString(), QString(), QString()});
    const auto list = candidatelist::search(path("f.vai"), all);
    QVERIFY(!list.complete);
    QCOMPARE(list.lines.size(), 256);
}

QTEST_GUILESS_MAIN(TestCandidateList)
#include "tst_candidatelist.moc"
