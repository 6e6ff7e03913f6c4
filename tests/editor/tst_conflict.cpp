// Save over a record another user changed since it was shown: the question, the
// second question before the typing is dropped, and what ends up stored.
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "editor/ConflictQuestion.h"
#include "support/testapp.h"

#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;
using Shown = FakeMessages::Shown;
using Answer = Messages::Answer;
using Kind = Messages::Kind;

namespace
{

// One timestamp is passed to every sessionwriter call and to saveOver, so no write in these tests
// depends on the clock.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));

// Builds a blank record that carries only a competitor name, with eligibility cleared. The tests
// tell versions of the same record apart by that name alone.
TScheda named(const QString &name)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setEligible(false);
    return r;
}

// Takes a 1-based record number, but SessionFile::read takes a 0-based index, hence number - 1:
// record 2 is read at index 1. The file is closed before the name is returned.
QString nameAt(const QString &path, qint64 number)
{
    SessionFile file(path);
    const QString name = file.read(number - 1).text(F::Concorrente);
    file.close();
    return name;
}

} // namespace

class TestConflict : public QObject
{
    Q_OBJECT
private slots:
    void ask_data();
    void ask();
    void saveOver_data();
    void saveOver();
    void thirdChangeWhileAsking();
};

void TestConflict::ask_data()
{
    // The Answer and Choice enums travel through the table as ints and are compared as ints.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("confirm"); // -1 not asked, 0 No, 1 Sì
    QTest::addColumn<int>("choice");
    // Yes and Cancel are final answers. Only No leads to the second question about losing the
    // typing.
    QTest::newRow("Sì overwrites") << int(Answer::Yes) << -1 << int(conflict::Choice::Overwrite);
    QTest::newRow("Annulla stays") << int(Answer::Cancel) << -1 << int(conflict::Choice::Stay);
    QTest::newRow("No, confirmed, shows theirs") << int(Answer::No) << 1 << int(conflict::Choice::ShowTheirs);
    // Answering No and then declining the confirmation ends on Stay, the same result as Cancel.
    QTest::newRow("No, withdrawn, stays") << int(Answer::No) << 0 << int(conflict::Choice::Stay);
}

void TestConflict::ask()
{
    QFETCH(int, answer);
    QFETCH(int, confirm);
    QFETCH(int, choice);
    // Answers are queued on the fake before conflict::ask runs, because no real dialog appears.
    // answerQuestion replies to the three-way question and answer(bool) replies to the yes/no
    // confirmation.
    FakeMessages messages;
    messages.answerQuestion(Answer(answer));
    if (confirm >= 0)
        messages.answer(confirm == 1);
    QCOMPARE(int(conflict::ask(messages, nullptr)), choice);
    // What was shown must be the question alone, followed by the lose-typing confirmation only
    // when No was given; take() drains the list.
    QList<Shown> expected = {{Kind::Question, conflict::kQuestion}};
    if (confirm >= 0)
        expected.append({Kind::Confirmation, conflict::kLoseTyping});
    QCOMPARE(messages.take(), expected);
    QCOMPARE(messages.problems(), QStringList());
}

void TestConflict::saveOver_data()
{
    QTest::addColumn<bool>("changedMeanwhile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("choice");
    // Nobody else wrote, so saveOver must write without asking, and no answer is queued (-1).
    QTest::newRow("nobody else: no question") << false << -1 << "Mia" << int(conflict::Choice::Overwrite);
    QTest::newRow("Sì") << true << int(Answer::Yes) << "Mia" << int(conflict::Choice::Overwrite);
    QTest::newRow("No") << true << int(Answer::No) << "Sua" << int(conflict::Choice::ShowTheirs);
    QTest::newRow("Annulla") << true << int(Answer::Cancel) << "Sua" << int(conflict::Choice::Stay);
}

void TestConflict::saveOver()
{
    QFETCH(bool, changedMeanwhile);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(int, choice);
    // Record 1 ("Uno") is a neighbour that must survive untouched. Record 2 holds "Letta", the
    // version the user was shown.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    sessionwriter::append(path, named("Uno"), kNow);
    sessionwriter::append(path, named("Letta"), kNow);
    // This is the copy of record 2 as it was shown. saveOver compares it against what is on disk
    // now.
    const TScheda read = named("Letta");
    // Another user saves record 2 between the read and our save. Without this write the disk still
    // matches read, and no question is asked.
    if (changedMeanwhile)
        sessionwriter::overwrite(path, 2, named("Sua"), kNow);
    FakeMessages messages;
    if (answer >= 0)
        messages.answerQuestion(Answer(answer));
    // Only No brings the lose-typing confirmation; answering it Sì gives ShowTheirs.
    if (answer == int(Answer::No))
        messages.answer(true);
    // Trace for the No row: disk holds Sua and read holds Letta, so they differ and the question
    // is asked. It is answered No, confirmation Sì, so Mia is not written, record 2 stays Sua, and
    // out.stored.theirs carries Sua for display.
    const conflict::Outcome out = conflict::saveOver(messages, nullptr, path, 2, named("Mia"), kNow, read);
    QCOMPARE(int(out.choice), choice);
    QCOMPARE(nameAt(path, 2), stored);
    // Checks that only record 2 was touched.
    QCOMPARE(nameAt(path, 1), QStringLiteral("Uno"));
    if (out.choice == conflict::Choice::ShowTheirs)
        QCOMPARE(out.stored.theirs.text(F::Concorrente), QStringLiteral("Sua"));
    QCOMPARE(messages.problems(), QStringList());
}

// While the question is open a third user saves: Sì does not overwrite that
// unseen version, it asks again.
void TestConflict::thirdChangeWhileAsking()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    sessionwriter::append(path, named("Letta"), kNow);
    // Record 1 already differs from the shown "Letta", so the first question is certain to be
    // asked.
    sessionwriter::overwrite(path, 1, named("Seconda"), kNow);
    FakeMessages messages;
    messages.answerQuestion(Answer::Yes);
    messages.answerQuestion(Answer::Cancel);
    // onShow runs as each message is shown. On the first one only, a third save writes "Terza", so
    // the queued Yes meets a version the user never saw.
    int asked = 0;
    messages.onShow = [&](const Shown &) {
        if (++asked == 1)
            sessionwriter::overwrite(path, 1, named("Terza"), kNow);
    };
    const conflict::Outcome out =
        conflict::saveOver(messages, nullptr, path, 1, named("Mia"), kNow, named("Letta"));
    // The second question is answered Cancel, so Mia is never written and Terza stays. theirs
    // reports the newest version, Terza, not Seconda.
    QCOMPARE(out.choice, conflict::Choice::Stay);
    QCOMPARE(asked, 2);
    QCOMPARE(nameAt(path, 1), QStringLiteral("Terza"));
    QCOMPARE(out.stored.theirs.text(F::Concorrente), QStringLiteral("Terza"));
}

SINTAREL_TEST_MAIN(TestConflict)
#include "tst_conflict.moc"
