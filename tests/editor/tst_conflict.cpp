// Save over a record another user changed since it was shown: the question and
// the second question before the typing is dropped. What ends up stored is the
// editor session's (tst_editorsession).
#include "editor/ConflictQuestion.h"
#include "support/testapp.h"

#include <QTest>

using Shown = FakeMessages::Shown;
using Answer = Messages::Answer;
using Kind = Messages::Kind;

class TestConflict : public QObject
{
    Q_OBJECT
private slots:
    void ask_data();
    void ask();
};

void TestConflict::ask_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("confirm"); // -1 not asked, 0 No, 1 Sì
    QTest::addColumn<int>("choice");
    QTest::newRow("Sì overwrites") << int(Answer::Yes) << -1 << int(conflict::Choice::Overwrite);
    QTest::newRow("Annulla stays") << int(Answer::Cancel) << -1 << int(conflict::Choice::Stay);
    QTest::newRow("No, confirmed, shows theirs") << int(Answer::No) << 1 << int(conflict::Choice::ShowTheirs);
    QTest::newRow("No, withdrawn, stays") << int(Answer::No) << 0 << int(conflict::Choice::Stay);
}

void TestConflict::ask()
{
    QFETCH(int, answer);
    QFETCH(int, confirm);
    QFETCH(int, choice);
    FakeMessages messages;
    messages.answerQuestion(Answer(answer));
    if (confirm >= 0)
        messages.answer(confirm == 1);
    QCOMPARE(int(conflict::ask(messages, nullptr)), choice);
    QList<Shown> expected = {{Kind::Question, conflict::kQuestion}};
    if (confirm >= 0)
        expected.append({Kind::Confirmation, conflict::kLoseTyping});
    QCOMPARE(messages.take(), expected);
    QCOMPARE(messages.problems(), QStringList());
}

SINTAREL_TEST_MAIN(TestConflict)
#include "tst_conflict.moc"
