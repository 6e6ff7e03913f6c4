// The editor's open session as a core object: opening, paging with and without
// unsaved edits, recalls and the results of Save. No window takes part: the
// fields are a record the test holds, the question about unsaved edits a lambda.

#include "archive/changelog.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "rankings/rankinglines.h"
#include "session/editorsession.h"
#include "support/core/faultyaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using F = TScheda::Field;
using PageResult = EditorSession::PageResult;
using Outcome = EditorSession::SaveResult::Outcome;

// F::Email holds a date here, in the dd/MM/yyyy form that startNew also writes; the score defaults
// to 10,00 and the candidate is eligible.
TScheda candidate(const QString &name, const QString &score = QStringLiteral("10,00"))
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setText(F::Email, QStringLiteral("01/06/2026"));
    r.setText(F::Punteggio, score);
    r.setEligible(true);
    return r;
}

// A session of `count` records named R1, R2, …
QString sessionOf(const QTemporaryDir &dir, int count, const QString &name = QStringLiteral("S"))
{
    // Records are appended straight through SessionFile, with no backup or log; a count of zero
    // leaves an empty file.
    const QString path = dir.filePath(name + QStringLiteral(".vai"));
    SessionFile file(path);
    for (int i = 1; i <= count; ++i)
        file.append(candidate(QStringLiteral("R%1").arg(i)));
    file.close();
    return path;
}

// Takes the 1-based record number that the session shows and converts it to the 0-based index for
// SessionFile::read.
TScheda storedRecord(const QString &path, qint64 number)
{
    SessionFile file(path);
    const TScheda r = file.read(number - 1);
    file.close();
    return r;
}

// Stands for the editor: its fields follow what the session shows, and the
// test edits them; the question about unsaved edits answers from `leaves`.
struct Editor {
    EditorSession session;
    // Starts blank so hasUnsavedChanges has something to compare before any record is shown.
    TScheda fields = TScheda::blank();
    // -1 means no record shown so far; 0 is the new record that startNew shows.
    qint64 shownNumber = -1;
    // Counts the calls to the leave guard, so tests can check whether the session asked at all.
    int asked = 0;
    bool leaves = true;

    Editor()
    {
        // The session takes a fresh copy of the test's fields each time it asks, so edits made
        // directly on fields count as unsaved edits.
        session.setFieldsSource([this] { return fields; });
        session.setLeaveGuard([this] {
            ++asked;
            return leaves;
        });
        // Showing a record overwrites fields, so right after any record is shown the fields equal
        // it and nothing is unsaved.
        QObject::connect(&session, &EditorSession::recordShown, [this](const TScheda &r, qint64 n) {
            fields = r;
            shownNumber = n;
        });
    }
};

} // namespace

class TestEditorSession : public QObject
{
    Q_OBJECT

private slots:
    void openTrimsThePathAndAnnounces();
    void startNewShowsTheBlankRecord();
    void page_data();
    void page();
    void pageOverUnsavedEdits_data();
    void pageOverUnsavedEdits();
    void pageOnAMissingFolderFails();
    void scoreInNormalFormIsNoEdit();
    void recall();
    void undoneSaveIsToldOnce_data();
    void undoneSaveIsToldOnce();
    void saveNeedsTheRequiredTexts_data();
    void saveNeedsTheRequiredTexts();
    void saveAppendsThenOverwrites();
    void saveReportsBackupAndLogFailures();
    void saveThatFailsKeepsTheEdits();
    void saveOverAnotherUsersChange_data();
    void saveOverAnotherUsersChange();
    void thirdChangeWhileAsking();
};

void TestEditorSession::openTrimsThePathAndAnnounces()
{
    EditorSession s;
    QSignalSpy changed(&s, &EditorSession::sessionChanged);
    // The surrounding blanks go from the path, while the name is kept as given.
    s.open(QStringLiteral("  /x/Esami giugno.vai "), QStringLiteral("Esami giugno"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.path(), QStringLiteral("/x/Esami giugno.vai"));
    QCOMPARE(s.name(), QStringLiteral("Esami giugno"));
    QCOMPARE(s.position(), qint64(0));
    // Position 0 with nothing shown gives an empty position text.
    QCOMPARE(s.positionText(), QString());
    QVERIFY(!s.hasUnsavedChanges()); // no fields to ask about yet
}

void TestEditorSession::startNewShowsTheBlankRecord()
{
    Editor e;
    e.session.startNew(QDate(2026, 12, 9));
    // Number 0 marks the new, unsaved record.
    QCOMPARE(e.shownNumber, qint64(0));
    QCOMPARE(e.fields.text(F::Concorrente), QString());
    // QDate(2026, 12, 9) is written as 09/12/2026, day first, with two-digit day and month.
    QCOMPARE(e.fields.text(F::Email), QStringLiteral("09/12/2026"));
    QCOMPARE(e.fields.text(F::Punteggio), QStringLiteral("0,00"));
    QCOMPARE(e.fields.flagText(), TScheda::eligibleNo());
    QVERIFY(!e.session.hasUnsavedChanges());
    e.fields.setText(F::Note, QStringLiteral("x"));
    // The blank record counts as the baseline, so a single field edited is enough to make it
    // unsaved.
    QVERIFY(e.session.hasUnsavedChanges());
}

void TestEditorSession::page_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("from"); // record shown first (0: a new record)
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("after"); // position afterwards
    using C = navigation::Command;
    QTest::newRow("first") << 3 << 2 << int(C::First) << int(PageResult::Shown) << 1;
    QTest::newRow("last") << 3 << 0 << int(C::Last) << int(PageResult::Shown) << 3;
    QTest::newRow("next") << 3 << 1 << int(C::Next) << int(PageResult::Shown) << 2;
    // From the new record, Next and Previous both lead to record 1.
    QTest::newRow("next from new") << 3 << 0 << int(C::Next) << int(PageResult::Shown) << 1;
    // At an edge the result is Stayed, the position stays where it was, and no record is shown.
    QTest::newRow("next at last") << 3 << 3 << int(C::Next) << int(PageResult::Stayed) << 3;
    QTest::newRow("previous") << 3 << 3 << int(C::Previous) << int(PageResult::Shown) << 2;
    QTest::newRow("previous at first") << 3 << 1 << int(C::Previous) << int(PageResult::Stayed) << 1;
    QTest::newRow("previous from new") << 3 << 0 << int(C::Previous) << int(PageResult::Shown) << 1;
    // An empty session answers Empty for any command and stays at position 0.
    QTest::newRow("first, empty") << 0 << 0 << int(C::First) << int(PageResult::Empty) << 0;
    QTest::newRow("next, empty") << 0 << 0 << int(C::Next) << int(PageResult::Empty) << 0;
}

void TestEditorSession::page()
{
    QFETCH(int, records);
    QFETCH(int, from);
    QFETCH(int, command);
    QFETCH(int, result);
    QFETCH(int, after);
    QTemporaryDir dir;
    Editor e;
    e.session.open(sessionOf(dir, records), QStringLiteral("S"));
    // Positive values recall that record; 0 starts a new one, so every row begins with fields that
    // match what is shown.
    if (from > 0)
        e.session.recall(from);
    else
        e.session.startNew(QDate(2026, 1, 1));
    // Reset after setup, so a change here can only come from the page call under test.
    e.shownNumber = -1;
    QCOMPARE(int(e.session.page(navigation::Command(command))), result);
    QCOMPARE(e.session.position(), qint64(after));
    QCOMPARE(e.asked, 0); // nothing to lose, nothing asked
    if (result == int(PageResult::Shown)) {
        QCOMPARE(e.shownNumber, qint64(after));
        QCOMPARE(e.fields.text(F::Concorrente), QStringLiteral("R%1").arg(after));
    } else {
        QCOMPARE(e.shownNumber, qint64(-1));
    }
}

void TestEditorSession::pageOverUnsavedEdits_data()
{
    QTest::addColumn<bool>("leaves");
    QTest::newRow("the user drops the edits") << true;
    QTest::newRow("the user stays") << false;
}

void TestEditorSession::pageOverUnsavedEdits()
{
    QFETCH(bool, leaves);
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 3);
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.recall(2);
    e.fields.setText(F::Concorrente, QStringLiteral("Edited"));
    e.leaves = leaves;
    // With edits pending, Next consults the leave guard once; if the user stays, the result is
    // Kept and the edits remain.
    QCOMPARE(e.session.page(navigation::Command::Next), leaves ? PageResult::Shown : PageResult::Kept);
    QCOMPARE(e.asked, 1);
    QCOMPARE(e.session.position(), qint64(leaves ? 3 : 2));
    QCOMPARE(e.fields.text(F::Concorrente), leaves ? QStringLiteral("R3") : QStringLiteral("Edited"));
    QCOMPARE(e.session.hasUnsavedChanges(), !leaves);
    // Paging that shows nothing new asks nothing.
    e.asked = 0;
    if (!leaves) {
        e.session.recall(3);
        e.fields.setText(F::Note, QStringLiteral("x"));
        // Record 3 is the last, so Next has nothing new to show and returns Stayed without
        // consulting the guard, despite the unsaved note.
        QCOMPARE(e.session.page(navigation::Command::Next), PageResult::Stayed);
        QCOMPARE(e.asked, 0);
    }
    // Paging never saves, whatever the guard answers.
    QCOMPARE(storedRecord(path, 2).text(F::Concorrente), QStringLiteral("R2")); // nothing written
}

void TestEditorSession::pageOnAMissingFolderFails()
{
    QTemporaryDir dir;
    Editor e;
    // Opening does not touch the file, so a path in a folder that does not exist is accepted here.
    e.session.open(dir.filePath(QStringLiteral("missing/S.vai")), QStringLiteral("S"));
    e.session.startNew(QDate(2026, 1, 1));
    // Paging reports Failed instead of throwing, and the position stays on the new record.
    QCOMPARE(e.session.page(navigation::Command::First), PageResult::Failed);
    QCOMPARE(e.session.position(), qint64(0));
}

void TestEditorSession::scoreInNormalFormIsNoEdit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    {
        SessionFile file(path);
        // The score is stored as plain 7, not in the 7,00 form that the editor shows.
        file.append(candidate(QStringLiteral("A"), QStringLiteral("7")));
        file.close();
    }
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.recall(1);
    e.fields.setText(F::Punteggio, QStringLiteral("7,00")); // the field was left
    // Comparison uses the normal form of the score, so 7 and 7,00 count as the same.
    QVERIFY(!e.session.hasUnsavedChanges());
    e.fields.setText(F::Punteggio, QStringLiteral("8,00"));
    QVERIFY(e.session.hasUnsavedChanges());
}

void TestEditorSession::recall()
{
    QTemporaryDir dir;
    Editor e;
    e.session.open(sessionOf(dir, 2), QStringLiteral("S"));
    QVERIFY(e.session.recall(2));
    QCOMPARE(e.shownNumber, qint64(2));
    QCOMPARE(e.session.position(), qint64(2));
    QCOMPARE(e.fields.text(F::Concorrente), QStringLiteral("R2"));
    // Numbers beyond the last record and 0 both make recall return false.
    QVERIFY(!e.session.recall(3));
    QVERIFY(!e.session.recall(0));
    QCOMPARE(e.session.position(), qint64(2)); // a failed recall shows nothing
    e.session.open(dir.filePath(QStringLiteral("missing/S.vai")), QStringLiteral("S"));
    // Unlike page, which returns Failed, recall throws SessionError when the file cannot be
    // opened.
    QVERIFY_THROWS_EXCEPTION(SessionError, e.session.recall(1));
}

void TestEditorSession::undoneSaveIsToldOnce_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("paging") << "page";
    QTest::newRow("a recall") << "recall";
    QTest::newRow("a recall from a list line") << "line";
    QTest::newRow("a list read elsewhere, told at the next record shown") << "list";
}

void TestEditorSession::undoneSaveIsToldOnce()
{
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 3);
    {
        // For this block only, the access installed by ScopedAccess makes the overwrite of record
        // 2 throw, leaving the change to be undone when the file is next opened.
        JournalStays access;
        ScopedAccess scoped(&access);
        QVERIFY_THROWS_EXCEPTION(SessionError,
                                 sessionwriter::overwrite(path, 2, candidate(QStringLiteral("X")),
                                                          QDateTime(QDate(2026, 6, 1), QTime(9, 0))));
    }
    Editor e;
    // rolledBack is expected just once, at the first record shown after the undo, however the file
    // was read.
    QSignalSpy told(&e.session, &EditorSession::rolledBack);
    e.session.open(path, QStringLiteral("S"));
    e.session.startNew(QDate(2026, 1, 1));
    QCOMPARE(told.count(), 0);
    if (read == QLatin1String("page")) {
        QCOMPARE(e.session.page(navigation::Command::First), PageResult::Shown);
    } else if (read == QLatin1String("recall")) {
        QVERIFY(e.session.recall(2));
    } else if (read == QLatin1String("line")) {
        QVERIFY(e.session.recall(2, lines::candidateLine(candidate(QStringLiteral("R2")))));
    } else {
        {
            SessionFile file(path);
            // The rollback is found by a SessionFile opened outside the session and handed over;
            // the notice waits until a record is shown.
            e.session.noteRolledBack(file.rolledBack());
            file.close();
        }
        QCOMPARE(told.count(), 0); // nothing shown yet
        QVERIFY(e.session.recall(1));
    }
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toString(), SessionFile::rollbackNotice());
    QCOMPARE(storedRecord(path, 2).text(F::Concorrente), QStringLiteral("R2")); // undone
    // Reads that come later, by recall or by paging, do not repeat the notice.
    QVERIFY(e.session.recall(3));
    QCOMPARE(e.session.page(navigation::Command::First), PageResult::Shown);
    QCOMPARE(told.count(), 1);
}

void TestEditorSession::saveNeedsTheRequiredTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("name empty") << int(F::Concorrente) << "";
    QTest::newRow("name blanks") << int(F::Concorrente) << " \t ";
    QTest::newRow("date empty") << int(F::Email) << "";
    QTest::newRow("score empty") << int(F::Punteggio) << "";
    // Blank-only text counts as missing for name and score; for the date only the empty text is
    // tried.
    QTest::newRow("score blanks") << int(F::Punteggio) << "  ";
}

void TestEditorSession::saveNeedsTheRequiredTexts()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 0);
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.startNew(QDate(2026, 1, 1));
    TScheda r = candidate(QStringLiteral("A"));
    // Blanks out one required field, taken from the row, in an otherwise complete candidate.
    r.setText(F(field), text);
    const auto result = e.session.save(r, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    QCOMPARE(result.outcome, Outcome::Missing);
    // The result names the field that is missing.
    QCOMPARE(int(result.missing), field);
    // Nothing reaches the file, and the session stays on the new record.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    QCOMPARE(e.session.position(), qint64(0));
}

void TestEditorSession::saveAppendsThenOverwrites()
{
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 2);
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.startNew(QDate(2026, 1, 1));
    // Connected after startNew, so only moves caused by the saves are counted.
    QSignalSpy moved(&e.session, &EditorSession::positionChanged);
    const QDateTime now(QDate(2026, 1, 1), QTime(9, 0));

    e.fields = candidate(QStringLiteral("Nuovo"));
    QVERIFY(e.session.hasUnsavedChanges());
    auto result = e.session.save(e.fields, now);
    QCOMPARE(result.outcome, Outcome::Stored);
    QVERIFY(result.appended);
    // Two records already exist, so the appended record gets number 3.
    QCOMPARE(result.number, qint64(3));
    QCOMPARE(e.session.position(), qint64(3));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toLongLong(), qint64(3));
    QVERIFY(!e.session.hasUnsavedChanges());
    // The file holds fixed-size records of TScheda::kSize bytes each, so three records mean
    // exactly three times that size.
    QCOMPARE(QFileInfo(path).size(), qint64(3 * TScheda::kSize));

    // The record shown is written over, not appended again.
    e.fields.setText(F::Note, QStringLiteral("corretto"));
    result = e.session.save(e.fields, now);
    QCOMPARE(result.outcome, Outcome::Stored);
    QVERIFY(!result.appended);
    QCOMPARE(result.number, qint64(3));
    QCOMPARE(QFileInfo(path).size(), qint64(3 * TScheda::kSize));
    QCOMPARE(storedRecord(path, 3).text(F::Note), QStringLiteral("corretto"));
    // The stored record equals the fields byte for byte.
    QCOMPARE(QByteArray(storedRecord(path, 3).bytes(), TScheda::kSize),
             QByteArray(e.fields.bytes(), TScheda::kSize));
    QCOMPARE(storedRecord(path, 2).text(F::Concorrente), QStringLiteral("R2"));
    // Writing over the record already shown does not move the position, so no second
    // positionChanged is sent.
    QCOMPARE(moved.count(), 1);
    QVERIFY(!result.backupFailed);
    QVERIFY(!result.logFailed);
}

void TestEditorSession::saveReportsBackupAndLogFailures()
{
    QTemporaryDir dir;
    // A name of its own: the run's copies are remembered per session file.
    const QString path = sessionOf(dir, 1, QStringLiteral("Avvisi"));
    // A plain file named Backup takes the place where the folder for copies would go, so the copy
    // cannot be made.
    QFile blocker(dir.filePath(QStringLiteral("Backup")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder of copies goes
    blocker.close();
    // A folder with the log file's name stands where the log goes, so the log cannot be opened for
    // writing.
    QVERIFY(QDir(dir.path()).mkdir(QFileInfo(changelog::logPath(path)).fileName())); // the log cannot open
    Editor e;
    e.session.open(path, QStringLiteral("Avvisi"));
    e.session.recall(1);
    e.fields.setText(F::Note, QStringLiteral("x"));
    const auto result = e.session.save(e.fields, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    // The record is stored even though both the copy and the log fail; the result flags each
    // failure.
    QCOMPARE(result.outcome, Outcome::Stored); // stored all the same
    QVERIFY(result.backupFailed);
    QVERIFY(result.logFailed);
    QCOMPARE(storedRecord(path, 1).text(F::Note), QStringLiteral("x"));
    QVERIFY(!e.session.hasUnsavedChanges());
}

void TestEditorSession::saveThatFailsKeepsTheEdits()
{
    QTemporaryDir dir;
    Editor e;
    e.session.open(dir.filePath(QStringLiteral("missing/S.vai")), QStringLiteral("S"));
    e.session.startNew(QDate(2026, 1, 1));
    e.fields = candidate(QStringLiteral("A"));
    const auto result = e.session.save(e.fields, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    // A session file that cannot be opened makes save return Failed, with the position unchanged
    // and the edits still pending.
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(e.session.position(), qint64(0));
    QVERIFY(e.session.hasUnsavedChanges());
}

// Two users read record 2; the other one saves first. Save then stores only
// what the conflict guard allows, and never over a version nobody was shown.
void TestEditorSession::saveOverAnotherUsersChange_data()
{
    using A = EditorSession::ConflictAnswer;
    // answer is -1 when no question is expected; stored is the name on disk afterwards, shown the
    // name left in the fields.
    QTest::addColumn<bool>("changedMeanwhile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("outcome");
    QTest::newRow("nobody else: no question") << false << -1 << "Mia"
                                              << "Mia" << int(Outcome::Stored);
    QTest::newRow("Sì stores over theirs") << true << int(A::Overwrite) << "Mia"
                                           << "Mia" << int(Outcome::Stored);
    QTest::newRow("No shows theirs") << true << int(A::ShowTheirs) << "Sua"
                                     << "Sua" << int(Outcome::Kept);
    // Stay leaves the other user's version on disk and the user's own typing in the fields.
    QTest::newRow("Annulla keeps the typing") << true << int(A::Stay) << "Sua"
                                              << "Mia" << int(Outcome::Kept);
}

void TestEditorSession::saveOverAnotherUsersChange()
{
    QFETCH(bool, changedMeanwhile);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 2);
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.recall(2);
    if (changedMeanwhile)
        sessionwriter::overwrite(path, 2, candidate(QStringLiteral("Sua")), QDateTime::currentDateTime());
    int asked = 0;
    e.session.setConflictGuard([&] {
        ++asked;
        // The row's answer is converted to ConflictAnswer on each call, and each call is counted.
        return EditorSession::ConflictAnswer(answer);
    });
    e.fields.setText(F::Concorrente, QStringLiteral("Mia"));
    const EditorSession::SaveResult r = e.session.save(e.fields, QDateTime::currentDateTime());
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(asked, changedMeanwhile ? 1 : 0);
    QCOMPARE(storedRecord(path, 2).text(F::Concorrente), stored);
    QCOMPARE(storedRecord(path, 1).text(F::Concorrente), QStringLiteral("R1"));
    QCOMPARE(e.fields.text(F::Concorrente), shown);
    QCOMPARE(e.session.position(), qint64(2));
    // After either way out, a later Save of this user's is no conflict any more.
    if (r.outcome == Outcome::Stored || answer == int(EditorSession::ConflictAnswer::ShowTheirs)) {
        e.fields.setText(F::Note, QStringLiteral("poi"));
        QCOMPARE(e.session.save(e.fields, QDateTime::currentDateTime()).outcome, Outcome::Stored);
        QCOMPARE(asked, changedMeanwhile ? 1 : 0);
    }
}

// While the question is open a third user saves: Sì does not store over that
// unseen version, it asks again.
void TestEditorSession::thirdChangeWhileAsking()
{
    QTemporaryDir dir;
    const QString path = sessionOf(dir, 1);
    Editor e;
    e.session.open(path, QStringLiteral("S"));
    e.session.recall(1);
    const QDateTime now = QDateTime::currentDateTime();
    // A second version arrives before the user saves, so save will ask.
    sessionwriter::overwrite(path, 1, candidate(QStringLiteral("Seconda")), now);
    int asked = 0;
    e.session.setConflictGuard([&] {
        if (++asked == 1) {
            // During the first question a third version is written, then the answer is Overwrite.
            sessionwriter::overwrite(path, 1, candidate(QStringLiteral("Terza")), now);
            return EditorSession::ConflictAnswer::Overwrite;
        }
        return EditorSession::ConflictAnswer::Stay;
    });
    e.fields.setText(F::Concorrente, QStringLiteral("Mia"));
    // The session checks the file again after Overwrite, finds a version the user was not asked
    // about, and asks once more; the answer Stay ends the save as Kept.
    QCOMPARE(e.session.save(e.fields, now).outcome, Outcome::Kept);
    QCOMPARE(asked, 2);
    // The third user's version stays on disk, never written over unseen.
    QCOMPARE(storedRecord(path, 1).text(F::Concorrente), QStringLiteral("Terza"));
}

QTEST_GUILESS_MAIN(TestEditorSession)
#include "tst_editorsession.moc"
