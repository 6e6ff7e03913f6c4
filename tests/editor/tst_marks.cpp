/*
 * Checks entering examination marks: per candidate in TfrmVotiCandidato, per test in the
 * TfrmVotiProva grid, and how the tournament editor shows and stores the total computed from them.
 * Each test writes a fresh session of records C1..Cn, optionally stores the competition rules
 * beside it through competitionstore, and then reads back both the TScheda records and the stored
 * marks. Marks are counted in Hundredths: "21,5" is stored as 2150, and the rules' 3000 and 2100
 * stand for the highest mark 30 and the pass mark 21. Warnings and questions go to t.messages(),
 * where answers are queued before the click that asks.
 */
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "editor/MarksActions.h"
#include "editor/Torneo.h"
#include "editor/VotiCandidato.h"
#include "editor/VotiProva.h"
#include "session/competitionstore.h"
#include "session/testmarksmodel.h"
#include "support/testapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace competition;
using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;
using F = TScheda::Field;

namespace
{

const QString kWritten1 = QStringLiteral("Prima prova scritta");
const QString kWritten2 = QStringLiteral("Seconda prova scritta");
const QString kOral = QStringLiteral("Prova orale");
// This warning is given for every refused mark: at a field, in a grid cell and, prefixed by the
// record, in a paste.
const QString kRange = QStringLiteral("Il voto deve essere un numero da 0 a 30 con al massimo due decimali.");
const QString kSaved = QStringLiteral("I voti del candidato sono stati salvati in archivio.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// One timestamp is used for every store, so the stored data does not depend on the clock.
const QDateTime kWhen(QDate(2026, 12, 1), QTime(9, 0));

// Two written tests and an oral, out of 30 with pass mark 21, three commissioners.
Rules competitionRules()
{
    Rules r;
    r.tests = {{kWritten1, TestKind::Scritta, 3000, 2100},
               {kWritten2, TestKind::Scritta, 3000, 2100},
               {kOral, TestKind::Orale, 3000, 2100}};
    // Three commissioners means three mark fields per test, named txtVoto_<test>_1 to _3.
    r.commissioners = 3;
    return r;
}

// Every record starts with score "10,00" and not eligible. With rules stored, the tests expect
// that score to read empty for a candidate without marks, and "Sì" can only come from computed
// marks.
QByteArray candidates(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i) {
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, QStringLiteral("C%1").arg(i));
        r.setText(F::Email, QStringLiteral("01/02/2026"));
        r.setText(F::Punteggio, QStringLiteral("10,00"));
        r.setEligible(false);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    return bytes;
}

// A session of n candidates, with the rules stored when asked.
QString makeSession(TestApp &t, int n, bool withRules = true)
{
    // storeRules writes the rules beside the session. Without them the editor treats the score as
    // typed by hand, as editorFields checks.
    t.writeFile(QStringLiteral("S.vai"), candidates(n));
    const QString path = t.path(QStringLiteral("S.vai"));
    if (withRules)
        competitionstore::storeRules(path, competitionRules(), kWhen);
    return path;
}

// Takes a 1-based record number and reads index number - 1.
TScheda recordAt(const QString &path, qint64 number)
{
    SessionFile file(path);
    const TScheda r = file.read(number - 1);
    file.close();
    return r;
}

// Opens the session under the label "S" and shows the editor. No record is recalled, so callers
// call recall() themselves.
TfrmTorneo *openEditor(TestApp &t, const QString &path)
{
    TfrmTorneo *e = t->frmTorneo();
    t->session().open(path, QStringLiteral("S"));
    e->showWindow();
    return e;
}

// selectAll first, so the typing replaces what the field held. Enter then commits the mark, which
// validates it and moves focus on.
void typeAndEnter(QLineEdit *field, const QString &text)
{
    field->selectAll();
    typeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Test and commissioner both count from 1: markField(w, 2, 3) finds txtVoto_2_3.
QLineEdit *markField(QWidget *w, int test, int commissioner)
{
    return getChild<QLineEdit>(w, QStringLiteral("txtVoto_%1_%2").arg(test).arg(commissioner));
}

QString labelText(QWidget *w, const QString &name)
{
    return getChild<QLabel>(w, name)->text();
}

// Types a cell of the grid as the keyboard does: the first key opens the cell.
void typeCell(QTableView *grid, const QString &text)
{
    // The first character goes to the grid as a key, which opens the cell editor txtCella already
    // holding it, so only the rest is typed there. Delivering the posted DeferredDelete removes
    // the closed editor, so the next typeCell's findChild cannot find a stale one.
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto *cell = grid->findChild<QLineEdit *>(QStringLiteral("txtCella"));
    QVERIFY(cell);
    typeText(cell, text.mid(1));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestMarksEntry : public QObject
{
    Q_OBJECT

private slots:
    void candidateMarksTypedAndStored();
    void badMarkRefusedAtField_data();
    void badMarkRefusedAtField();
    void badMarkRefusedInGrid_data() { badMarkRefusedAtField_data(); }
    void badMarkRefusedInGrid();
    void notAdmittedTakesNoLaterMarks();
    void anotherUsersMarksAsked_data();
    void anotherUsersMarksAsked();
    void gridEnterMovesDown();
    void gridPastesColumn();
    void editorFields_data();
    void editorFields();
    void editorSavesComputedTotal();
    void openingMendsDisagreeingRecords();
};

void TestMarksEntry::candidateMarksTypedAndStored()
{
    TestApp t;
    const QString path = makeSession(t, 2);
    TfrmTorneo *e = openEditor(t, path);
    // recall(2) puts record 2 in the editor, and cmdVoti is visible only because rules are stored.
    QVERIFY(t->session().recall(2));
    QVERIFY(e->cmdVoti->isVisible());
    bool driven = false;
    // The candidate window is modal, so its checks run inside whenModal while the click on cmdVoti
    // is blocked. driven proves they ran.
    whenModal([&](QWidget *w) {
        const auto closing = qScopeGuard([w] { w->close(); }); // a failed check must not leave it open
        QCOMPARE(w->objectName(), QStringLiteral("frmVotiCandidato"));
        QCOMPARE(labelText(w, QStringLiteral("lblCandidato")), QStringLiteral("Scheda 2 - C2"));
        const QStringList typed[3] = {
            {"21,5", "21,75", "21,75"}, {"22,34", "22.34", "22,34"}, {"23", "23", "23"}};
        // Focus starts at test 1, commissioner 1. Each Enter must move to the next field, crossing
        // from one test to the next, and the last Enter lands on btnSalva.
        markField(w, 1, 1)->setFocus();
        for (int test = 1; test <= 3; ++test) {
            for (int k = 1; k <= 3; ++k) {
                QLineEdit *field = markField(w, test, k);
                QCOMPARE(w->focusWidget(), field); // Enter moved here
                typeAndEnter(field, typed[test - 1][k - 1]);
            }
        }
        QCOMPARE(w->focusWidget(), getChild<QWidget>(w, QStringLiteral("btnSalva")));
        // Each test's mark is the commissioners' mean, rounded half away from zero.
        QCOMPARE(labelText(w, QStringLiteral("lblVotoProva_1")), QStringLiteral("21,67"));
        QCOMPARE(labelText(w, QStringLiteral("lblVotoProva_2")), QStringLiteral("22,34"));
        QCOMPARE(labelText(w, QStringLiteral("lblVotoProva_3")), QStringLiteral("23,00"));
        // No Non ammesso on the oral, since both written tests reach 21.
        QCOMPARE(labelText(w, QStringLiteral("lblNonAmmesso_3")), QString());
        QTest::mouseClick(getChild<QPushButton>(w, QStringLiteral("btnSalva")), Qt::LeftButton);
        QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Information, kSaved}}));
        // Enter on btnEsci closes the window without a question, since everything was stored.
        QTest::keyClick(getChild<QPushButton>(w, QStringLiteral("btnEsci")), Qt::Key_Return);
        driven = true;
    });
    QTest::mouseClick(e->cmdVoti, Qt::LeftButton);
    QVERIFY(driven);
    QVERIFY(t.messages().take().isEmpty());

    // (21,67 + 22,34) / 2 = 22,005 -> 22,01, plus the oral's 23.
    const TScheda stored = recordAt(path, 2);
    // "Sì" because every mark is present and each test's mark reaches 21.
    QCOMPARE(stored.text(F::Punteggio), QStringLiteral("45,01"));
    QCOMPARE(stored.flagText(), QStringLiteral("Sì"));
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("45,01"));
    QVERIFY(e->chkIdoneo->isChecked());
    QCOMPARE(e->lblVotiMancanti->text(), QString());
    QByteArray slot;
    QString problem;
    const CandidateMarks marks = competitionstore::loadMarks(path, 2, &slot, &problem);
    // The marks are stored as typed, not as means; "22.34" and "22,34" are both stored as 2234.
    QCOMPARE(marks.tests.value(kWritten1).marks, (QList<std::optional<Hundredths>>{2150, 2175, 2175}));
    QCOMPARE(marks.tests.value(kWritten2).marks, (QList<std::optional<Hundredths>>{2234, 2234, 2234}));
    // Candidate 1 has no stored marks, and its score reads empty.
    QVERIFY(competitionstore::loadMarks(path, 1, &slot, &problem).isEmpty());
    QCOMPARE(recordAt(path, 1).text(F::Punteggio), QString());
}

void TestMarksEntry::badMarkRefusedAtField_data()
{
    QTest::addColumn<QString>("typed");
    // Each row is refused with kRange: above 30, three decimals, not a number, negative, two
    // commas.
    QTest::newRow("above the highest mark") << "30,01";
    QTest::newRow("three decimals") << "21,555";
    QTest::newRow("words") << "ventuno";
    QTest::newRow("negative") << "-1";
    QTest::newRow("two commas") << "21,5,5";
}

void TestMarksEntry::badMarkRefusedAtField()
{
    QFETCH(QString, typed);
    TestApp t;
    const QString path = makeSession(t, 1);
    // The window is built directly on record 1 with no editor and no parent.
    TfrmVotiCandidato w(t->services(), path, competitionRules(), 1, nullptr);
    w.show();
    QLineEdit *field = markField(&w, 1, 2);
    typeAndEnter(field, typed);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Warning, kRange}}));
    QCOMPARE(field->text(), typed); // kept, to be put right
    // A refused mark counts for nothing, so no mean appears.
    QCOMPARE(labelText(&w, QStringLiteral("lblVotoProva_1")), QString());
    // Salva refuses it again and stores nothing.
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Warning, kRange}}));
    // stored() stays false, and the record's score stays empty.
    QVERIFY(!w.stored());
    QCOMPARE(recordAt(path, 1).text(F::Punteggio), QString());
    // Put right, it is taken.
    typeAndEnter(field, QStringLiteral("30"));
    // "30" is accepted while "30,01" is not, so the highest mark itself is within range.
    QVERIFY(t.messages().take().isEmpty());
    w.close();
}

void TestMarksEntry::badMarkRefusedInGrid()
{
    QFETCH(QString, typed);
    TestApp t;
    const QString path = makeSession(t, 2);
    TfrmVotiProva w(t->services(), path, competitionRules(), nullptr);
    w.show();
    TestMarksModel *model = w.model();
    // Row 0 is candidate 1, and markColumn(0) is the first commissioner's column.
    w.grdVoti->setCurrentIndex(model->index(0, model->markColumn(0)));
    typeCell(w.grdVoti, typed);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Warning, kRange}}));
    // The refused cell leaves the model unchanged and without pending changes.
    QCOMPARE(model->index(0, model->markColumn(0)).data().toString(), QString());
    QVERIFY(!model->hasChanges());
    QCOMPARE(w.grdVoti->currentIndex().row(), 0); // Enter did not move on
}

void TestMarksEntry::notAdmittedTakesNoLaterMarks()
{
    TestApp t;
    const QString path = makeSession(t, 1);
    TfrmVotiCandidato w(t->services(), path, competitionRules(), 1, nullptr);
    w.show();
    // A mark of 20 from each commissioner gives a mean of 20,00, below 21.
    for (int k = 1; k <= 3; ++k)
        typeAndEnter(markField(&w, 1, k), QStringLiteral("20"));
    // Below the pass mark of a written test: no later test.
    QCOMPARE(labelText(&w, QStringLiteral("lblNonAmmesso_1")), QString());
    // Both later tests, written and oral, read Non ammesso, and their fields and attendance box
    // are disabled. The failed test itself stays editable.
    QCOMPARE(labelText(&w, QStringLiteral("lblNonAmmesso_2")), QStringLiteral("Non ammesso"));
    QCOMPARE(labelText(&w, QStringLiteral("lblNonAmmesso_3")), QStringLiteral("Non ammesso"));
    QVERIFY(markField(&w, 1, 1)->isEnabled());
    QVERIFY(!markField(&w, 2, 1)->isEnabled());
    QVERIFY(!markField(&w, 3, 3)->isEnabled());
    QVERIFY(!getChild<QWidget>(&w, QStringLiteral("cmbStato_3"))->isEnabled());
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Information, kSaved}}));
    const TScheda stored = recordAt(path, 1);
    // A candidate who is not admitted is stored with no score and "No".
    QCOMPARE(stored.text(F::Punteggio), QString());
    QCOMPARE(stored.flagText(), QStringLiteral("No"));
    // A mark put right admits the candidate again.
    typeAndEnter(markField(&w, 1, 1), QStringLiteral("23"));
    QVERIFY(markField(&w, 2, 1)->isEnabled());
    QCOMPARE(labelText(&w, QStringLiteral("lblNonAmmesso_2")), QString());
    w.close();

    // The grid of the second test shows the candidate as not admitted, not editable.
    TfrmVotiProva grid(t->services(), path, competitionRules(), nullptr);
    grid.show();
    grid.cmbProva->setCurrentIndex(1);
    TestMarksModel *model = grid.model();
    QCOMPARE(model->index(0, model->meanColumn()).data().toString(), QStringLiteral("Non ammesso"));
    // The cell is not editable, and setData refuses a value as well.
    QVERIFY(!(model->flags(model->index(0, model->markColumn(0))) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(model->index(0, model->markColumn(0)), QStringLiteral("25")));
}

void TestMarksEntry::anotherUsersMarksAsked_data()
{
    QTest::addColumn<int>("answer"); // Messages::Answer
    QTest::addColumn<Hundredths>("stored");
    // Sì stores our 28s (2800), while Annulla leaves their 25s (2500).
    QTest::newRow("Sì: ours over theirs") << int(Messages::Answer::Yes) << Hundredths(2800);
    QTest::newRow("Annulla: theirs kept") << int(Messages::Answer::Cancel) << Hundredths(2500);
}

void TestMarksEntry::anotherUsersMarksAsked()
{
    QFETCH(int, answer);
    QFETCH(Hundredths, stored);
    TestApp t;
    const QString path = makeSession(t, 2);
    TfrmVotiCandidato w(t->services(), path, competitionRules(), 2, nullptr);
    w.show();
    // Another examiner stores the candidate's marks after they were shown here.
    CandidateMarks theirs;
    theirs.tests.insert(kWritten1, {{2500, 2500, 2500}, Attendance::Presente});
    competitionstore::storeCandidate(path, competitionRules(), 2, recordAt(path, 2), theirs, kWhen);

    for (int k = 1; k <= 3; ++k)
        typeAndEnter(markField(&w, 1, k), QStringLiteral("28"));
    // The answer is queued before Salva, which finds that the stored marks differ from those shown
    // and asks the question compared below.
    t.messages().answerQuestion(Messages::Answer(answer));
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QList<Shown> shown = t.messages().take();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(),
             (Shown{Kind::Question,
                    QStringLiteral("La scheda è stata modificata da un altro utente dopo che è stata "
                                   "aperta. Sovrascrivere le sue modifiche?")}));
    QCOMPARE(w.stored(), answer == int(Messages::Answer::Yes));
    QByteArray slot;
    QString problem;
    // The first commissioner's mark for the first written test shows which version is on disk.
    QCOMPARE(competitionstore::loadMarks(path, 2, &slot, &problem).tests.value(kWritten1).marks.value(0),
             std::optional<Hundredths>(stored));
    // Esci: only typing not stored is asked about.
    if (!w.stored())
        t.messages().answerQuestion(Messages::Answer::No);
    w.btnEsci->click();
    QVERIFY(!w.isVisible());
}

void TestMarksEntry::gridEnterMovesDown()
{
    TestApp t;
    const QString path = makeSession(t, 4);
    TfrmVotiProva w(t->services(), path, competitionRules(), nullptr);
    w.show();
    TestMarksModel *model = w.model();
    // One row per candidate, with column 1 holding the name.
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("C3"));
    // markColumn(1) is the second commissioner's column.
    const int column = model->markColumn(1);
    w.grdVoti->setCurrentIndex(model->index(0, column));
    typeCell(w.grdVoti, QStringLiteral("21,5"));
    // Each committed cell moves the current index one row down in the same column.
    QCOMPARE(w.grdVoti->currentIndex(), model->index(1, column));
    typeCell(w.grdVoti, QStringLiteral("22"));
    QCOMPARE(w.grdVoti->currentIndex(), model->index(2, column));
    // Enter on a cell not being typed moves down too.
    QTest::keyClick(w.grdVoti, Qt::Key_Return);
    QCOMPARE(w.grdVoti->currentIndex(), model->index(3, column));
    // Typed cells show the text as typed, "21,5" and "22".
    QCOMPARE(model->index(0, column).data().toString(), QStringLiteral("21,5"));
    QCOMPARE(model->index(1, column).data().toString(), QStringLiteral("22"));
    QCOMPARE(model->index(2, column).data().toString(), QString());
    QVERIFY(t.messages().take().isEmpty());

    // Esci asks before dropping them; Annulla stays.
    t.messages().answerQuestion(Messages::Answer::Cancel);
    QTest::mouseClick(w.btnEsci, Qt::LeftButton);
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Question,
                  QStringLiteral("I voti inseriti non sono stati salvati. Salvarli prima di uscire?")}}));
    QVERIFY(w.isVisible());
    // Salva stores the two changed candidates only, as the count in the message shows.
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information,
                            QStringLiteral("I voti di 2 candidati sono stati salvati in archivio.")}}));
    QByteArray slot;
    QString problem;
    // The second commissioner's marks: "21,5" is stored as 2150 and "22" as 2200.
    QCOMPARE(competitionstore::loadMarks(path, 1, &slot, &problem).tests.value(kWritten1).marks.value(1),
             std::optional<Hundredths>(2150));
    QCOMPARE(competitionstore::loadMarks(path, 2, &slot, &problem).tests.value(kWritten1).marks.value(1),
             std::optional<Hundredths>(2200));
    // Nothing is left unsaved, so Esci closes without asking.
    QTest::mouseClick(w.btnEsci, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestMarksEntry::gridPastesColumn()
{
    TestApp t;
    const QString path = makeSession(t, 4);
    TfrmVotiProva w(t->services(), path, competitionRules(), nullptr);
    w.show();
    TestMarksModel *model = w.model();
    // From the second candidate down, two columns of a spreadsheet (Windows line ends).
    w.grdVoti->setCurrentIndex(model->index(1, model->markColumn(0)));
    // Three rows of three marks, pasted at candidate 2, commissioner 1, so candidates 2, 3 and 4
    // each get three marks. \r\n ends a row, and "24.25" is taken like "24,25".
    QApplication::clipboard()->setText(QStringLiteral("21\t22\t23\r\n25,5\t26\t26,5\r\n24.25\t24\t24\r\n"));
    QTest::keySequence(w.grdVoti, QKeySequence::Paste);
    QVERIFY(t.messages().take().isEmpty());
    // Means: (21 + 22 + 23) / 3 = 22,00 and (25,5 + 26 + 26,5) / 3 = 26,00. The third row gives
    // (24,25 + 24 + 24) / 3 = 24,083…, shown as 24,08.
    QCOMPARE(model->index(1, model->meanColumn()).data().toString(), QStringLiteral("22,00"));
    QCOMPARE(model->index(2, model->meanColumn()).data().toString(), QStringLiteral("26,00"));
    QCOMPARE(model->index(3, model->markColumn(0)).data().toString(), QStringLiteral("24,25"));
    QCOMPARE(model->index(3, model->meanColumn()).data().toString(), QStringLiteral("24,08"));
    QCOMPARE(model->index(0, model->markColumn(0)).data().toString(), QString());

    // One bad cell refuses the whole paste, naming its candidate.
    w.grdVoti->setCurrentIndex(model->index(0, model->markColumn(2)));
    // Pasted at candidate 1, commissioner 3, "31" falls on candidate 2 and is above 30. So the
    // warning names Scheda 2 and neither cell changes: candidate 2 keeps the 23 from the first
    // paste.
    QApplication::clipboard()->setText(QStringLiteral("27\n31\n"));
    QTest::keySequence(w.grdVoti, QKeySequence::Paste);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Warning, QStringLiteral("Scheda 2: ") + kRange}}));
    QCOMPARE(model->index(0, model->markColumn(2)).data().toString(), QString());
    QCOMPARE(model->index(1, model->markColumn(2)).data().toString(), QStringLiteral("23"));

    // Stored as one change: the records hold no total yet (the other tests are missing).
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information,
                            QStringLiteral("I voti di 3 candidati sono stati salvati in archivio.")}}));
    QStringList problems;
    const QHash<qint64, CandidateMarks> all = competitionstore::loadAllMarks(path, &problems);
    // Only candidates 2 to 4 received marks, so three are stored.
    QCOMPARE(all.keys().size(), 3);
    QCOMPARE(all.value(4).tests.value(kWritten1).marks, (QList<std::optional<Hundredths>>{2425, 2400, 2400}));
    // No total, since the other two tests are still missing.
    QCOMPARE(recordAt(path, 2).text(F::Punteggio), QString());
    QVERIFY(!model->hasChanges());
}

void TestMarksEntry::editorFields_data()
{
    QTest::addColumn<bool>("withRules");
    QTest::newRow("with rules") << true;
    QTest::newRow("without rules") << false;
}

void TestMarksEntry::editorFields()
{
    QFETCH(bool, withRules);
    TestApp t;
    const QString path = makeSession(t, 2, withRules);
    TfrmTorneo *e = openEditor(t, path);
    QVERIFY(t->session().recall(1));
    // With rules the score is read-only and eligibility is disabled, since both are computed. The
    // two labels and cmdVoti appear only in that case.
    QCOMPARE(e->txtPunteggio->isReadOnly(), withRules);
    QCOMPARE(e->chkIdoneo->isEnabled(), !withRules);
    QCOMPARE(e->lblCalcolato->isVisible(), withRules);
    QCOMPARE(e->lblCalcolatoIdoneo->isVisible(), withRules);
    QCOMPARE(e->cmdVoti->isVisible(), withRules);
    if (withRules) {
        QCOMPARE(e->lblCalcolato->text(), QStringLiteral("calcolato dalle prove"));
        // A candidate with no marks lists every test as missing and shows no total.
        QCOMPARE(e->lblVotiMancanti->text(),
                 QStringLiteral("Voti mancanti: Prima prova scritta, Seconda prova scritta, Prova orale."));
        QCOMPARE(e->txtPunteggio->text(), QString());
    } else {
        QCOMPARE(e->txtPunteggio->text(), QStringLiteral("10,00"));
    }
    // Typing in the score changes it only without rules.
    e->txtPunteggio->setFocus();
    e->txtPunteggio->selectAll();
    // Typing into the read-only field changes nothing and leaves the editor clean.
    typeText(e->txtPunteggio, QStringLiteral("7"));
    QCOMPARE(e->txtPunteggio->text(), withRules ? QString() : QStringLiteral("7"));
    QCOMPARE(e->hasUnsavedChanges(), !withRules);
    // Without rules the typed "7" is unsaved, so closing asks, and No discards it.
    if (!withRules)
        t.messages().answerQuestion(Messages::Answer::No);
    e->close();
    t.messages().take();
}

void TestMarksEntry::editorSavesComputedTotal()
{
    TestApp t;
    const QString path = makeSession(t, 1);
    // Candidate 1's marks complete, stored beside the session.
    CandidateMarks marks;
    marks.tests.insert(kWritten1, {{2150, 2175, 2175}, Attendance::Presente});
    marks.tests.insert(kWritten2, {{2234, 2234, 2234}, Attendance::Presente});
    marks.tests.insert(kOral, {{2000, 2000, 2000}, Attendance::Presente});
    // Stores candidate 1's marks together with its record.
    competitionstore::storeCandidate(path, competitionRules(), 1, recordAt(path, 1), marks, kWhen);

    TfrmTorneo *e = openEditor(t, path);
    QVERIFY(t->session().recall(1));
    // Every mark in, below the oral's pass mark: the total, not eligible.
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("42,01"));
    QVERIFY(!e->chkIdoneo->isChecked());
    // Only the note is edited; the saved score must still be the computed one.
    e->txtNote->setText(QStringLiteral("orale insufficiente"));
    QTest::mouseClick(e->cmdSalva, Qt::LeftButton);
    QCOMPARE(
        t.messages().take(),
        (QList<Shown>{{Kind::Information,
                       QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in "
                                      "archivio.")}}));
    TScheda stored = recordAt(path, 1);
    QCOMPARE(stored.text(F::Note), QStringLiteral("orale insufficiente"));
    QCOMPARE(stored.text(F::Punteggio), QStringLiteral("42,01"));
    QCOMPARE(stored.flagText(), QStringLiteral("No"));

    // A new record needs the name and the date only; it has no marks, so no total.
    QTest::mouseClick(e->cmdNuovo, Qt::LeftButton);
    e->txtConcorrente->setText(QStringLiteral("Nuovo"));
    QTest::mouseClick(e->cmdSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(), (QList<Shown>{{Kind::Information, kInserted}}));
    stored = recordAt(path, 2);
    QCOMPARE(stored.text(F::Concorrente), QStringLiteral("Nuovo"));
    QCOMPARE(stored.text(F::Punteggio), QString());
    QCOMPARE(stored.flagText(), QStringLiteral("No"));
    // The inserted record becomes record 2 and stays shown, with nothing left unsaved.
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(!e->hasUnsavedChanges());

    // Voti on a new record asks for it to be saved first.
    QTest::mouseClick(e->cmdNuovo, Qt::LeftButton);
    QTest::mouseClick(e->cmdVoti, Qt::LeftButton);
    QCOMPARE(
        t.messages().take(),
        (QList<Shown>{{Kind::Information, QStringLiteral("Per inserire i voti del candidato occorre prima "
                                                         "salvare la scheda in archivio.")}}));
    e->close();
}

void TestMarksEntry::openingMendsDisagreeingRecords()
{
    TestApp t;
    const QString path = makeSession(t, 3);
    CandidateMarks marks;
    marks.tests.insert(kWritten1, {{2400, 2400, 2400}, Attendance::Presente});
    marks.tests.insert(kWritten2, {{2600, 2600, 2600}, Attendance::Presente});
    marks.tests.insert(kOral, {{2500, 2500, 2500}, Attendance::Presente});
    // Written means 24 and 26 give (24 + 26) / 2 = 25, plus the oral's 25 = 50,00. Every test
    // reaches 21, so the candidate is eligible.
    competitionstore::storeCandidate(path, competitionRules(), 2, recordAt(path, 2), marks, kWhen);
    // An older program (or a crash between the files) left another total in the record.
    {
        TScheda r = recordAt(path, 2);
        r.setText(F::Punteggio, QStringLiteral("12,00"));
        r.setEligible(false);
        SessionFile file(path);
        // overwrite takes a 0-based index, so 1 is record 2.
        file.overwrite(1, r);
        file.close();
    }
    TfrmTorneo *e = openEditor(t, path);
    // Opening the editor finds record 2 disagreeing with its marks, rewrites 50,00 and Sì, and
    // reports one mended record.
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information,
                            QStringLiteral("È stata corretta 1 scheda il cui punteggio o la cui idoneità non "
                                           "corrispondeva ai voti salvati. Il registro delle modifiche la "
                                           "riporta.")}}));
    QCOMPARE(recordAt(path, 2).text(F::Punteggio), QStringLiteral("50,00"));
    QCOMPARE(recordAt(path, 2).flagText(), QStringLiteral("Sì"));
    e->close();
    // Nothing left to mend: told once.
    openEditor(t, path);
    QVERIFY(t.messages().take().isEmpty());
    e->close();
}

SINTAREL_TEST_MAIN(TestMarksEntry)
#include "tst_marks.moc"
