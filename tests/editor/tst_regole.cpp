/*
 * Checks the window that edits a session's competition rules by driving it with Qt Test clicks,
 * keys and table edits. Each test writes a session file of two records, opens the window on it,
 * and then checks three things: the message boxes recorded by the fake message service, the rules
 * the window reads back from its widgets, and the rules file stored beside the session. Answers to
 * questions must be queued with answer or answerQuestion before the click that asks them. take()
 * returns the boxes shown since the last take, so each test sees only its own new boxes. Files
 * written through TestApp stay inside its own directory.
 */
#include "archive/assembling.h"
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "common/ImageButton.h"
#include "competition/preferencetitles.h"
#include "competition/rulesfile.h"
#include "editor/RegoleConcorso.h"
#include "editor/Torneo.h"
#include "help/helptopics.h"
#include "session/competitionstore.h"
#include "support/testapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

using namespace competition;
using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;
using Answer = Messages::Answer;

namespace
{

// Session name used as the stem of the session file and as the name that readForSession checks the
// stored rules against.
const QString kSession = QStringLiteral("Concorso giugno");
// Exact confirmation text expected when a session's first rules are saved over totals typed by
// hand; the lines are separated by \r\n, so comparisons must keep that separator.
const QString kFirstRules = QStringLiteral(
    "Con le regole del concorso il punteggio totale e l'idoneit\u00e0 di ogni candidato della sessione sono "
    "calcolati dai voti delle prove: i punteggi scritti a mano saranno sostituiti (restano nel registro "
    "delle "
    "modifiche e nelle copie di sicurezza).\r\n\r\nSalvare le regole?");

// Two candidates with these totals typed by hand (and Idoneo when eligible).
QString makeSession(TestApp &t, const QStringList &scores = {QStringLiteral("27,50"), QStringLiteral("0,00")},
                    const QList<bool> &eligible = {false, false})
{
    // Records are laid end to end, each exactly TScheda::kSize bytes, so record i starts at i
    // times kSize.
    QByteArray bytes;
    const QStringList names = {QStringLiteral("ROSSI MARIA"), QStringLiteral("BIANCHI LUCA")};
    for (int i = 0; i < names.size(); ++i) {
        assembling::Fields f;
        f.name = names[i];
        f.examDate = QStringLiteral("13/06/2026");
        // value(i) yields an empty string or false when a list is shorter than the two names, so
        // callers may pass fewer scores or flags.
        f.score = scores.value(i);
        f.eligible = eligible.value(i);
        const TScheda r = assembling::record(f);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    t.writeFile(kSession + QStringLiteral(".vai"), bytes);
    return t.path(kSession + QStringLiteral(".vai"));
}

// Two written tests and an oral, 30 and pass mark 21, three commissioners.
Rules threeTests()
{
    Rules r;
    // Marks are in hundredths: 3000 is 30 and 2100 is 21.
    r.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Seconda prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100}};
    r.commissioners = 3;
    return r;
}

// Every key of the file away from its default.
Rules everyKey()
{
    Rules r = threeTests();
    // A titles entry carries no pass mark, and the window blanks that cell for this kind, as
    // titlesHaveNoPassMark checks.
    r.tests.append({QStringLiteral("Valutazione dei titoli"), TestKind::Titoli, 1000, std::nullopt});
    r.tests[1].kind = TestKind::Pratica;
    // 1850 is 18,50, so this test's pass mark differs from the others.
    r.tests[1].pass = 1850;
    r.total = TotalRule::Sum;
    r.commissioners = 5;
    r.titles = {{QStringLiteral("Numero dei figli a carico"), true},
                {QStringLiteral("Invalidi e mutilati civili"), false}};
    r.youngerFirst = false;
    r.posts = 4;
    r.reserves = {{QStringLiteral("Volontari delle Forze armate"), 1}, {QStringLiteral("Legge 68/1999"), 2}};
    r.reservistRule = ReservistRule::DoesNotTakeReservedPost;
    r.eligibleCapPercent = 35;
    r.includeEligible = false;
    r.lessRepresented = LessRepresented::Male;
    return r;
}

// Takes a 1-based record number and converts it to the 0-based index that SessionFile::read
// expects.
TScheda recordAt(const QString &session, qint64 number)
{
    SessionFile f(session);
    return f.read(number - 1);
}

// Returns nullopt when no rules file exists, which tests use to prove nothing was stored. A file
// that cannot be parsed also gives nullopt, and its error is logged so that a failing comparison
// can be explained.
std::optional<Rules> storedRules(const QString &session)
{
    QFile f(SessionFile::rulesPath(session));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString error;
    // Reading is tied to kSession, so a file written for another session name is refused here as
    // well.
    std::optional<Rules> r = rulesfile::readForSession(f.readAll(), kSession, &error);
    if (!r)
        qWarning("%s", qPrintable(error));
    return r;
}

// A window that never becomes active only logs a warning. The test then goes on, and a key click
// may fail later.
std::unique_ptr<TfrmRegoleConcorso> openWindow(TestApp &t, const QString &session)
{
    auto w = std::make_unique<TfrmRegoleConcorso>(t->services(), session, kSession, nullptr);
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the rules window is not active");
    return w;
}

// If the widgets cannot be read as rules, the default Rules is returned. The logged problem
// explains why the comparison that follows fails.
Rules shown(const TfrmRegoleConcorso &w)
{
    Rules r;
    QString problem;
    if (!w.shownRules(&r, &problem))
        qWarning("not readable: %s", qPrintable(problem));
    return r;
}

// Types into the table's open cell editor and commits with Enter.
void typeInCell(QTableWidget *table, const QString &text)
{
    // The last visible line edit in the viewport is taken as the open editor. The check fails the
    // calling test if no cell is open.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    // After selectAll, Backspace empties the cell, so typing an empty string leaves it blank, as
    // the nameless test row needs.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes at the next turn of the event loop.
    QCoreApplication::processEvents();
    // Proves that Enter committed and closed the editor, so the next step reads the committed
    // text.
    QVERIFY(!editor->isVisible());
}

// Moves to a cell, opens it with F2 as the keyboard does and types over it.
void typeAt(QTableWidget *table, int row, int column, const QString &text)
{
    // Focus must be on the table so that F2 reaches it and opens the current cell.
    table->setFocus();
    table->setCurrentCell(row, column);
    QTest::keyClick(table, Qt::Key_F2);
    typeInCell(table, text);
}

} // namespace

// Each private slot is one Qt Test case. Slots ending in _data supply rows to the slot of the same
// name.
class TestRegole : public QObject
{
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths return test-only locations, so the tests do not touch the
    // user's real settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void opensEmptyWithoutRules();
    void fillWithKeyboardAndSave();
    void titlesHaveNoPassMark();
    void cellBeingEditedIsSaved();
    void firstRulesAskBeforeTakingTheTotals();
    void firstRulesAskOnlyWithTypedTotals_data();
    void firstRulesAskOnlyWithTypedTotals();
    void saveRefusesWhatCannotBeKept_data();
    void saveRefusesWhatCannotBeKept();
    void importFillsTheWindowSalvaStores();
    void importRefusals_data();
    void importRefusals();
    void exportRoundTrip();
    void lawTitlesReplaceTheList();
    void esciWithUnsavedChangesAsks_data();
    void esciWithUnsavedChangesAsks();
    void refusedRulesFileIsSaidOnce();
    void ricalcolaMendsTheRecords();
    void wordsAreAccessibleNames();
    void enterPressesOnlyTheFocusedButton();
    void editorButtonOpensTheWindow();
};

void TestRegole::opensEmptyWithoutRules()
{
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Regole del concorso"));
    // Opening a session without a rules file shows no message at all.
    QCOMPARE(t.messages().take(), QList<Shown>());
    QCOMPARE(w->grdProve->rowCount(), 0);
    // A first list of titles is the law's, for the board to check against its call.
    Rules expected;
    expected.titles = shippedTitles().titles;
    QVERIFY(!expected.titles.isEmpty());
    QCOMPARE(shown(*w), expected);
    QVERIFY(w->optMedia->isChecked());
    QVERIFY(w->chkPiuGiovane->isChecked());
    QVERIFY(w->chkIncludiIdonei->isChecked());
    QVERIFY(!w->chkLimiteIdonei->isChecked());
    // The cap spin box stays disabled while its checkbox is unticked.
    QVERIFY(!w->spnLimiteIdonei->isEnabled());
    QVERIFY(!w->hasUnsavedChanges());

    // Marks go under stored rules: with a test on screen only, neither marks
    // window opens and the board is told to save first.
    QSignalSpy grid(w.get(), &TfrmRegoleConcorso::votiProvaRequested);
    QSignalSpy import(w.get(), &TfrmRegoleConcorso::importaVotiRequested);
    w->cmdAggiungiProva->click();
    QVERIFY(w->hasUnsavedChanges());
    w->cmdVotiProva->click();
    w->cmdImportaVoti->click();
    const QString saveFirst = QStringLiteral(
        "Attenzione: le regole mostrate non sono ancora salvate. Premere Salva prima di inserire i voti.");
    // One warning per button is expected, both with the same text.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, saveFirst}, {Kind::Warning, saveFirst}}));
    QCOMPARE(grid.count(), 0);
    QCOMPARE(import.count(), 0);
}

void TestRegole::fillWithKeyboardAndSave()
{
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    // Three tests: Enter on "Aggiungi prova" adds a row and edits its name.
    const QStringList names = {"Prima prova scritta", "Seconda prova scritta", "Prova orale"};
    for (const QString &name : names) {
        w->cmdAggiungiProva->setFocus();
        // Enter on the focused button both adds a row and opens its name cell; typeInCell depends
        // on that open editor.
        QTest::keyClick(w->cmdAggiungiProva, Qt::Key_Return);
        typeInCell(w->grdProve, name);
    }
    QCOMPARE(w->grdProve->rowCount(), 3);
    // Setting the kind column's text to "orale" makes the third test oral. Rows not typed in must
    // still match threeTests, so new rows come out as written tests with maximum 30 and pass mark
    // 21.
    w->grdProve->item(2, 1)->setText(QStringLiteral("orale"));
    typeAt(w->grdProve, 0, 2, QStringLiteral("30"));
    w->spnCommissari->setFocus();
    w->spnCommissari->selectAll();
    // selectAll first, so typing "3" replaces the spin box value instead of appending to it.
    QTest::keyClicks(w->spnCommissari, QStringLiteral("3"));
    QVERIFY(w->hasUnsavedChanges());

    // The final ranking's page.
    w->tabRegole->setCurrentIndex(1);
    w->spnPosti->setValue(3);
    w->cmdAggiungiRiserva->click();
    typeInCell(w->grdRiserve, QStringLiteral("Volontari delle Forze armate"));
    w->optNonOccupa->click();
    w->chkLimiteIdonei->click();
    QVERIFY(w->spnLimiteIdonei->isEnabled());
    // Ticking the cap enables its spin box with a starting value of 20 percent.
    QCOMPARE(w->spnLimiteIdonei->value(), 20);
    w->chkIncludiIdonei->click();
    // Index 1 of the gender box is expected to store LessRepresented::Female.
    w->cboGenere->setCurrentIndex(1);
    // This call lists one title only: the law's list goes, row by row.
    while (w->grdTitoli->rowCount() > 0) {
        w->grdTitoli->setCurrentCell(0, 0);
        w->cmdRimuoviTitolo->click();
    }
    w->cmdAggiungiTitolo->click();
    typeInCell(w->grdTitoli, QStringLiteral("Numero dei figli a carico"));
    // The text "numero" in the second column is expected to become the true flag of the title.
    w->grdTitoli->item(0, 1)->setText(QStringLiteral("numero"));

    w->cmdSalva->setFocus();
    // The yes answer is queued for the first-rules confirmation, which appears because record 1
    // has 27,50 typed.
    t.messages().answer(true);
    QTest::keyClick(w->cmdSalva, Qt::Key_Return);
    QCOMPARE(t.messages().take(),
             QList<Shown>({{Kind::Confirmation, kFirstRules},
                           {Kind::Information, QStringLiteral("Le regole del concorso sono state salvate e i "
                                                              "punteggi dei candidati ricalcolati.")}}));
    Rules expected = threeTests();
    expected.posts = 3;
    expected.reserves = {{QStringLiteral("Volontari delle Forze armate"), 1}};
    expected.reservistRule = ReservistRule::DoesNotTakeReservedPost;
    expected.eligibleCapPercent = 20;
    expected.includeEligible = false;
    expected.lessRepresented = LessRepresented::Female;
    expected.titles = {{QStringLiteral("Numero dei figli a carico"), true}};
    const std::optional<Rules> stored = storedRules(session);
    QVERIFY(stored);
    QCOMPARE(*stored, expected);
    // storedChanges reports that a save happened during this window's life, while
    // hasUnsavedChanges goes back to false.
    QVERIFY(w->storedChanges());
    QVERIFY(!w->hasUnsavedChanges());

    // Opened again, the window shows what was stored; Esci asks nothing.
    auto again = openWindow(t, session);
    QCOMPARE(shown(*again), expected);
    again->cmdEsci->click();
    QVERIFY(!again->isVisible());
    QCOMPARE(t.messages().take(), QList<Shown>());
}

void TestRegole::titlesHaveNoPassMark()
{
    TestApp t;
    auto w = openWindow(t, makeSession(t));
    // Row 2 is the oral test, column 1 its kind and column 3 its pass mark.
    w->showRules(threeTests());
    QTableWidgetItem *pass = w->grdProve->item(2, 3);
    QVERIFY(pass->flags() & Qt::ItemIsEditable);
    w->grdProve->item(2, 1)->setText(QStringLiteral("titoli"));
    // Turning a test into titles clears its pass mark and disables the cell, so the window reads
    // it as nullopt.
    QCOMPARE(pass->text(), QString());
    QVERIFY(!(pass->flags() & Qt::ItemIsEnabled));
    QCOMPARE(shown(*w).tests[2].pass, std::nullopt);
    w->grdProve->item(2, 1)->setText(QStringLiteral("orale"));
    QVERIFY(pass->flags() & Qt::ItemIsEditable);
    // Comma decimals are accepted: "18,5" reads as 1850 hundredths.
    typeAt(w->grdProve, 2, 3, QStringLiteral("18,5"));
    QCOMPARE(shown(*w).tests[2].pass, std::optional<Hundredths>(1850));
}

// Salva pressed while a cell is still open takes what it holds.
void TestRegole::cellBeingEditedIsSaved()
{
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    w->grdProve->setFocus();
    // The pass mark cell of the oral test is opened, and the typed text is deliberately left
    // uncommitted.
    w->grdProve->setCurrentCell(2, 3);
    QTest::keyClick(w->grdProve, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : w->grdProve->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("18"));
    t.messages().answer(true);
    // Salva must commit the open editor before reading, so the stored pass mark is 18, that is
    // 1800, not 21.
    w->cmdSalva->click();
    t.messages().take();
    Rules expected = threeTests();
    expected.tests[2].pass = 1800;
    QCOMPARE(storedRules(session), std::optional<Rules>(expected));
}

// The first rules of a session replace its typed totals: asked first; No stores nothing.
void TestRegole::firstRulesAskBeforeTakingTheTotals()
{
    TestApp t;
    const QString session = makeSession(t);
    // The raw bytes are kept so the test can show that refusing the question leaves the session
    // file untouched.
    const QByteArray before = fileBytes(session);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    t.messages().answer(false);
    w->cmdSalva->click();
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Confirmation, kFirstRules}}));
    QVERIFY(!QFile::exists(SessionFile::rulesPath(session)));
    QCOMPARE(fileBytes(session), before);
    // A refused confirmation keeps the shown rules marked as unsaved.
    QVERIFY(w->hasUnsavedChanges());
    // Once the session has rules, a change of them is stored without the question.
    t.messages().answer(true);
    w->cmdSalva->click();
    // Record 1 had 27,50 typed. Once rules exist and no marks are stored, its computed total is
    // empty.
    QCOMPARE(recordAt(session, 1).text(TScheda::Field::Punteggio), QString());
    w->spnCommissari->setValue(2);
    w->cmdSalva->click();
    QList<Kind> kinds;
    for (const Shown &box : t.messages().take())
        kinds.append(box.kind);
    // Expected boxes: the confirmation and information of the first save, then only information
    // for the second save, because rules already exist.
    QCOMPARE(kinds, QList<Kind>({Kind::Confirmation, Kind::Information, Kind::Information}));
    QCOMPARE(storedRules(session)->commissioners, 2);
}

// The question is asked only when there is something typed to lose.
void TestRegole::firstRulesAskOnlyWithTypedTotals_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QList<bool>>("eligible");
    QTest::addColumn<bool>("asked");
    // A zero total and an empty one count as nothing typed, so no question is asked. A ticked
    // Idoneo or a total that is not a number each count as typed.
    QTest::newRow("zero and none") << QStringList{"0,00", ""} << QList<bool>{false, false} << false;
    QTest::newRow("one total") << QStringList{"0,00", "18,25"} << QList<bool>{false, false} << true;
    QTest::newRow("Idoneo ticked") << QStringList{"0,00", "0,00"} << QList<bool>{false, true} << true;
    QTest::newRow("a total that is no number")
        << QStringList{"trenta", ""} << QList<bool>{false, false} << true;
}

void TestRegole::firstRulesAskOnlyWithTypedTotals()
{
    QFETCH(QStringList, scores);
    QFETCH(QList<bool>, eligible);
    QFETCH(bool, asked);
    TestApp t;
    const QString session = makeSession(t, scores, eligible);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    t.messages().answer(true);
    w->cmdSalva->click();
    QList<Kind> kinds;
    for (const Shown &box : t.messages().take())
        kinds.append(box.kind);
    QCOMPARE(kinds,
             asked ? QList<Kind>({Kind::Confirmation, Kind::Information}) : QList<Kind>({Kind::Information}));
    // Whatever was asked, the yes answer leaves exactly threeTests stored.
    QCOMPARE(storedRules(session), std::optional<Rules>(threeTests()));
}

void TestRegole::saveRefusesWhatCannotBeKept_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString head = QStringLiteral("Attenzione: le regole non possono essere salvate: ");
    // Each row types into one cell of threeTests and names the single warning that Salva must give
    // instead of storing.
    QTest::newRow("pass mark not a number")
        << 2 << 3 << "ventuno"
        << head + QStringLiteral("il voto minimo della prova \u00abProva orale\u00bb non \u00e8 un numero "
                                 "con al massimo due decimali.");
    QTest::newRow("pass above highest")
        << 0 << 3 << "31"
        << head + QStringLiteral("il voto minimo della prova \u00abPrima prova scritta\u00bb (31) supera il "
                                 "voto massimo (30).");
    // Typing "prova orale" in row 1 clashes with row 2's "Prova orale", so names are compared
    // without regard to case. The message quotes the name as written in row 2.
    QTest::newRow("two tests of one name")
        << 1 << 0 << "prova orale" << head + QStringLiteral("due prove si chiamano \u00abProva orale\u00bb.");
    QTest::newRow("no name") << 0 << 0 << "" << head + QStringLiteral("una prova non ha nome.");
}

void TestRegole::saveRefusesWhatCannotBeKept()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    typeAt(w->grdProve, row, column, typed);
    w->cmdSalva->click();
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, message}}));
    // A refused save writes no rules file and does not count as a stored change.
    QVERIFY(!QFile::exists(SessionFile::rulesPath(session)));
    QVERIFY(!w->storedChanges());
}

void TestRegole::importFillsTheWindowSalvaStores()
{
    TestApp t;
    const QString session = makeSession(t);
    const QString file = t.path(QStringLiteral("regole.json"));
    t.writeFile(QStringLiteral("regole.json"), rulesfile::write(everyKey()));
    auto w = openWindow(t, session);
    // ChooseFile answers the next file dialog with this path and records each request. Here one
    // open request is expected, with save false.
    ChooseFile choose(file);
    w->cmdImportaRegole->click();
    QCOMPARE(choose.requests.size(), 1);
    QVERIFY(!choose.requests[0].save);
    // Import only fills the window with every key of the file.
    QCOMPARE(shown(*w), everyKey());
    QCOMPARE(
        t.messages().take(),
        QList<Shown>({{Kind::Information, QStringLiteral("Le regole del file %1 sono nella finestra: premere "
                                                         "Salva per conservarle nella sessione.")
                                              .arg(QDir::toNativeSeparators(file))}}));
    // Nothing is stored until Salva.
    QVERIFY(!QFile::exists(SessionFile::rulesPath(session)));
    QVERIFY(w->hasUnsavedChanges());
    t.messages().answer(true);
    w->cmdSalva->click();
    t.messages().take();
    QCOMPARE(storedRules(session), std::optional<Rules>(everyKey()));
}

void TestRegole::importRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QString head = QStringLiteral("Il file delle regole non \u00e8 valido: ");
    // Shared fragment holding one valid oral test, used to build the version-2 file.
    const QByteArray test = R"("prove": [{"nome": "Orale", "tipo": "orale", "massimo": 30, "minimo": 21})";
    // The text stops after a comma, so it is not valid JSON. The expected message gives the
    // parser's error position as the parser reports it.
    QTest::newRow("malformed") << QByteArray(R"({"formato": "sintarel-regole-concorso", "versione": 1,)")
                               << head + QStringLiteral("il testo non \u00e8 JSON (errore al carattere 55).");
    QTest::newRow("unknown version")
        << QByteArray(R"({"formato": "sintarel-regole-concorso", "versione": 2, )" + test + "]}")
        << head + QStringLiteral("versione 2 non riconosciuta.");
    QTest::newRow("pass above highest")
        << QByteArray(R"({"formato": "sintarel-regole-concorso", "versione": 1,
            "prove": [{"nome": "Orale", "tipo": "orale", "massimo": 30, "minimo": 31}]})")
        << head + QStringLiteral(
                      "il voto minimo della prova \u00abOrale\u00bb (31) supera il voto massimo (30).");
    QTest::newRow("duplicate name") << QByteArray(R"({"formato": "sintarel-regole-concorso", "versione": 1,
            "prove": [{"nome": "Orale", "tipo": "orale", "massimo": 30},
                      {"nome": "Orale", "tipo": "scritta", "massimo": 30}]})")
                                    << head + QStringLiteral("due prove si chiamano \u00abOrale\u00bb.");
}

void TestRegole::importRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    t.writeFile(QStringLiteral("regole.json"), file);
    ChooseFile choose(t.path(QStringLiteral("regole.json")));
    w->cmdImportaRegole->click();
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, message}}));
    // A refused import leaves the rules already on screen in place and stores nothing.
    QCOMPARE(shown(*w), threeTests());
    QVERIFY(!QFile::exists(SessionFile::rulesPath(session)));
}

void TestRegole::exportRoundTrip()
{
    TestApp t;
    const QString session = makeSession(t);
    const QString file = t.path(QStringLiteral("esportate.json"));
    {
        // The inner scope destroys the first window before the file is read and imported again.
        auto w = openWindow(t, session);
        w->showRules(everyKey());
        ChooseFile choose(file);
        w->cmdEsportaRegole->click();
        QCOMPARE(choose.requests.size(), 1);
        QVERIFY(choose.requests[0].save);
        // The save dialog proposes "Regole" followed by the session name, while ChooseFile returns
        // `file` whatever the proposal is.
        QVERIFY(choose.requests[0].path.endsWith(QStringLiteral("/Regole Concorso giugno.json")));
        QCOMPARE(
            t.messages().take(),
            QList<Shown>({{Kind::Information, QStringLiteral("Le regole del concorso sono state esportate "
                                                             "nel file %1.")
                                                  .arg(QDir::toNativeSeparators(file))}}));
    }
    QString error;
    // The exported file is read with rulesfile::read, which is not tied to a session name, and
    // must give back every key unchanged.
    QCOMPARE(rulesfile::read(fileBytes(file), &error), std::optional<Rules>(everyKey()));
    // Another session's board takes them back in.
    auto w = openWindow(t, session);
    ChooseFile choose(file);
    w->cmdImportaRegole->click();
    t.messages().take();
    QCOMPARE(shown(*w), everyKey());
}

void TestRegole::lawTitlesReplaceTheList()
{
    TestApp t;
    auto w = openWindow(t, makeSession(t));
    Rules r = threeTests();
    r.titles = {{QStringLiteral("Titolo del bando"), false}};
    w->showRules(r);
    // No: the board's list stays.
    t.messages().answer(false);
    w->cmdTitoliLegge->click();
    QCOMPARE(shown(*w).titles, r.titles);
    t.messages().answer(true);
    w->cmdTitoliLegge->click();
    QCOMPARE(shown(*w).titles, shippedTitles().titles);
    const QList<Shown> boxes = t.messages().take();
    // Three boxes: the confirmation answered No, the confirmation answered Yes, and an information
    // box that names where the shipped titles come from.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[0].kind, Kind::Confirmation);
    QCOMPARE(boxes[2].kind, Kind::Information);
    QVERIFY(boxes[2].text.contains(shippedTitles().source));
    QVERIFY(boxes[2].text.contains(QStringLiteral("bando di concorso, che prevale")));
}

void TestRegole::esciWithUnsavedChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("stored");
    // Answer values go through int so that the enum can be a test column.
    QTest::newRow("S\u00ec saves") << int(Answer::Yes) << true << true;
    QTest::newRow("No drops") << int(Answer::No) << true << false;
    QTest::newRow("Annulla stays") << int(Answer::Cancel) << false << false;
}

void TestRegole::esciWithUnsavedChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, stored);
    TestApp t;
    const QString session = makeSession(t);
    auto w = openWindow(t, session);
    w->showRules(threeTests());
    t.messages().answerQuestion(Answer(answer));
    // Saving on Sì raises the first-rules confirmation, because record 1 has a typed total, so yes
    // is queued for it as well.
    if (stored)
        t.messages().answer(true);
    w->cmdEsci->setFocus();
    QTest::keyClick(w->cmdEsci, Qt::Key_Return);
    QList<Shown> boxes = t.messages().take();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes[0],
             Shown({Kind::Question, QStringLiteral("Le regole del concorso contengono modifiche non "
                                                   "salvate. Salvarle prima di uscire?")}));
    // Sì gives the question, the confirmation and the save's information. No and Annulla give the
    // question only.
    QCOMPARE(boxes.size(), stored ? 3 : 1);
    QCOMPARE(w->isVisible(), !closed);
    QCOMPARE(storedRules(session), stored ? std::optional<Rules>(threeTests()) : std::nullopt);
}

void TestRegole::refusedRulesFileIsSaidOnce()
{
    TestApp t;
    const QString session = makeSession(t);
    // Rules kept beside another session, copied here by hand.
    t.writeFile(kSession + QStringLiteral(".vai-concorso"),
                rulesfile::writeForSession(threeTests(), QStringLiteral("Altra sessione")));
    QString problem;
    QVERIFY(!competitionstore::loadRules(session, &problem));
    QVERIFY(!problem.isEmpty());
    auto w = openWindow(t, session);
    // The load problem is shown once, with the same text loadRules reports. The window then shows
    // an empty Rules, without the law titles a session with no file gets.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, problem}}));
    QCOMPARE(shown(*w), Rules());
    // Salva puts the session's own rules in its place.
    w->showRules(threeTests());
    t.messages().answer(true);
    w->cmdSalva->click();
    t.messages().take();
    // Saving replaces the foreign file with rules that read back for this session.
    QCOMPARE(storedRules(session), std::optional<Rules>(threeTests()));
}

void TestRegole::ricalcolaMendsTheRecords()
{
    TestApp t;
    const QString session = makeSession(t);
    const QDateTime when(QDate(2026, 6, 13), QTime(10, 0));
    Rules rules = threeTests();
    rules.commissioners = 1;
    // Rules and marks are stored directly, with one commissioner, and without the window.
    competitionstore::storeRules(session, rules, when);
    CandidateMarks marks;
    for (const Test &test : rules.tests)
        marks.tests.insert(test.name, TestMarks{{2450}, Attendance::Presente});
    TScheda record = recordAt(session, 1);
    competitionstore::storeCandidate(session, rules, 1, record, marks, when);
    QCOMPARE(recordAt(session, 1).text(TScheda::Field::Punteggio), QStringLiteral("49,00"));
    // A program that knows nothing of marks writes over the total.
    TScheda edited = recordAt(session, 1);
    edited.setText(TScheda::Field::Punteggio, QStringLiteral("12,00"));
    // Writes a typed total over the computed one, as another program would, so Ricalcola has a
    // record to mend.
    sessionwriter::overwrite(session, 1, edited, when);

    auto w = openWindow(t, session);
    t.messages().answer(true);
    w->cmdRicalcola->click();
    QCOMPARE(
        t.messages().take(),
        QList<Shown>({{Kind::Confirmation,
                       QStringLiteral("Il punteggio e l'idoneit\u00e0 di ogni candidato saranno ricalcolati "
                                      "dai voti con le regole salvate.\r\n\r\nProseguire?")},
                      {Kind::Information, QStringLiteral("Ricalcolo completato: 1 scheda aggiornata.")}}));
    // Ricalcola brings back the total computed from the stored marks and counts one record
    // updated.
    QCOMPARE(recordAt(session, 1).text(TScheda::Field::Punteggio), QStringLiteral("49,00"));
    QVERIFY(w->storedChanges());

    // With unsaved changes in the window, Ricalcola says to save first and writes nothing.
    w->spnCommissari->setValue(2);
    w->cmdRicalcola->click();
    // Only the kind of the first box is checked, which is the warning to save first.
    QCOMPARE(t.messages().take().value(0).kind, Kind::Warning);
}

void TestRegole::wordsAreAccessibleNames()
{
    TestApp t;
    auto w = openWindow(t, makeSession(t));
    // Buttons with text must either leave the accessible name empty or repeat their text exactly.
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (b->text().isEmpty())
            continue;
        QVERIFY2(b->accessibleName() == b->text() || b->accessibleName().isEmpty(),
                 qPrintable(b->objectName()));
    }
    // Every push button must be autoDefault, so that Enter presses the focused one.
    for (QPushButton *b : w->findChildren<QPushButton *>())
        QVERIFY2(b->autoDefault(), qPrintable(b->objectName()));
    QCOMPARE(w->spnCommissari->accessibleName(), QStringLiteral("Commissari"));
    QCOMPARE(w->spnPosti->accessibleName(), QStringLiteral("Posti"));
    // Tab from the first table reaches every command of both pages once, in reading order.
    QStringList chain;
    QWidget *first = w->tabRegole;
    QWidget *at = first;
    // Walks the focus chain from the tab widget. The limit of 100 stops the loop if the chain
    // never comes back to its start.
    do {
        if (at->focusPolicy() & Qt::TabFocus && !at->objectName().isEmpty())
            chain << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first && chain.size() < 100);
    const QStringList commands = {"cmdImportaRegole", "cmdEsportaRegole", "cmdImportaVoti", "cmdVotiProva",
                                  "cmdRicalcola",     "cmdGuida",         "cmdSalva",       "cmdEsci"};
    QVERIFY2(chain.indexOf("grdProve") < chain.indexOf("grdTitoli"), qPrintable(chain.join(u' ')));
    QVERIFY2(chain.indexOf("chkIncludiIdonei") < chain.indexOf("cmdImportaRegole"),
             qPrintable(chain.join(u' ')));
    // Each command must come directly after the previous one in the chain, with nothing in
    // between.
    for (int i = 0; i + 1 < commands.size(); ++i)
        QCOMPARE(chain.indexOf(commands[i]) + 1, chain.indexOf(commands[i + 1]));
    QCOMPARE(helptopics::find(TfrmRegoleConcorso::helpTopic())->first, 32);
}

// A button pressed with Enter does not stay the window's default: Enter in a
// field presses nothing, and in a table opens the current cell.
void TestRegole::enterPressesOnlyTheFocusedButton()
{
    TestApp t;
    auto w = openWindow(t, makeSession(t));
    w->cmdAggiungiProva->setFocus();
    QTest::keyClick(w->cmdAggiungiProva, Qt::Key_Return);
    typeInCell(w->grdProve, QStringLiteral("Prova orale"));
    // Enter on the button added exactly one row.
    QCOMPARE(w->grdProve->rowCount(), 1);
    QVERIFY(!w->cmdAggiungiProva->isDefault());
    w->spnCommissari->setFocus();
    QTest::keyClick(w->spnCommissari, Qt::Key_Return);
    // Enter in the spin box must not press cmdAggiungiProva again, which would add a second row.
    QCOMPARE(w->grdProve->rowCount(), 1);
    w->grdProve->setFocus();
    w->grdProve->setCurrentCell(0, 2);
    // Enter on a table cell opens its editor instead of pressing a button, which typeInCell then
    // depends on.
    QTest::keyClick(w->grdProve, Qt::Key_Return);
    QCOMPARE(w->grdProve->rowCount(), 1);
    typeInCell(w->grdProve, QStringLiteral("20"));
    // "20" in column 2 is the maximum, read as 2000 hundredths.
    QCOMPARE(shown(*w).tests.value(0).maximum, Hundredths(2000));
    QCOMPARE(t.messages().take(), QList<Shown>());
}

// Concorso opens the window over the editor; rules saved there turn the editor
// to computed totals at once.
void TestRegole::editorButtonOpensTheWindow()
{
    TestApp t;
    const QString session = makeSession(t);
    t->openEditor(session, kSession);
    TfrmTorneo *e = t->frmTorneo();
    QCOMPARE(e->cmdConcorso->accessibleName(), QStringLiteral("Concorso"));
    QCOMPARE(e->cmdVoti->accessibleName(), QStringLiteral("Voti"));
    // Before any rules exist, the editor hides Voti and lets the total be typed.
    QVERIFY(!e->cmdVoti->isVisible());
    QVERIFY(!e->txtPunteggio->isReadOnly());
    QString title, heading;
    // The callback runs while the modal window is open during the click, and it saves and closes
    // that window.
    whenModal([&](QWidget *modal) {
        title = modal->windowTitle();
        heading = getChild<QLabel>(modal, QStringLiteral("lblSessione"))->text();
        auto *rules = qobject_cast<TfrmRegoleConcorso *>(modal);
        rules->showRules(threeTests());
        rules->cmdSalva->click();
        rules->cmdEsci->click();
    });
    // Queued for the first-rules confirmation raised by the Salva inside the modal window.
    t.messages().answer(true);
    e->cmdConcorso->click();
    QCOMPARE(title, QStringLiteral(" Regole del concorso"));
    QCOMPARE(heading, QStringLiteral("Sessione: Concorso giugno"));
    // After the rules are saved, the editor shows Voti and makes the total read-only, since totals
    // are now computed.
    QVERIFY(e->cmdVoti->isVisible());
    QVERIFY(e->txtPunteggio->isReadOnly());
}

SINTAREL_TEST_MAIN(TestRegole)
#include "tst_regole.moc"
