/*
 * Widget tests for the two list windows opened from the editor: the search window TfrmTrovaPagina
 * and the eligible list TfrmSegnalati. Each test writes a session file with writeSession and
 * points the editor at it with openSession. drive then runs the window modally through
 * lists::openSearch or lists::openEligible and acts on it from a whenModal callback. The checks
 * cover filtering and sorting, recalling a line into the editor by double-click or Enter, the find
 * field, printing as recorded by the test app, and messages taken from FakeMessages. The last two
 * tests build the windows directly to check the find field's width and the search captions.
 */
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "lists/CandidateListView.h"
#include "lists/ListActions.h"
#include "lists/Segnalati.h"
#include "lists/TrovaPagina.h"
#include "support/core/faultyaccess.h"
#include "support/testapp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using F = TScheda::Field;
using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

// Text of the message shown when Find is used on a list with no lines.
const QString kEmpty = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// One record to write; place goes into the provenance field and score into the score field.
struct Row {
    QString name, place, notes, score;
    int flag; // 1 = "Sì", 0 = "No", -1 = empty
};

// Every record shares the same fiscal code, date and exam details, so rows differ only by name,
// provenance, notes, score and flag. A flag of -1 skips setEligible and leaves whatever the blank
// record holds.
void writeSession(TestApp &t, const QString &name, const QList<Row> &rows)
{
    SessionFile file(t.path(name + QStringLiteral(".vai")));
    for (const Row &r : rows) {
        TScheda s = TScheda::blank();
        s.setText(F::Concorrente, r.name);
        s.setText(F::Responsabile, QStringLiteral("RSSMRA80A01H501U"));
        s.setText(F::Telefono, r.place);
        s.setText(F::Email, QStringLiteral("12/06/2024"));
        s.setText(F::Gare, QStringLiteral("Prova scritta"));
        s.setText(F::Note, r.notes);
        s.setText(F::Punteggio, r.score);
        if (r.flag >= 0)
            s.setEligible(r.flag == 1);
        file.append(s);
    }
    file.close();
}

// The editor takes the session path from lblFile and its name from lblNome, so both are set before
// showWindow; the eligible list's printed title later ends in this name.
void openSession(TestApp &t, const QString &name)
{
    t->frmTorneo()->lblFile->setText(t.path(name + QStringLiteral(".vai")));
    t->frmTorneo()->lblNome->setText(name);
    t->frmTorneo()->showWindow();
}

// Runs a window modally as the editor does, acting on it from inside.
template <typename Window> void drive(TestApp &t, std::function<void(Window *)> act)
{
    bool acted = false;
    // The callback is registered before the window opens, because the open call runs the window
    // modally and returns only after it closes.
    whenModal([&](QWidget *w) {
        auto *window = qobject_cast<Window *>(w);
        QVERIFY(window);
        act(window);
        acted = true;
        // A recall already closes the window; any other test would leave it open and block the
        // modal loop, so it is closed here.
        if (window->isVisible())
            window->close();
    });
    // The window type chooses the opening call: the search window for TfrmTrovaPagina, the
    // eligible list for any other type.
    if constexpr (std::is_same_v<Window, TfrmTrovaPagina>)
        lists::openSearch(t.app(), t->frmTorneo());
    else
        lists::openEligible(t.app(), t->frmTorneo());
    // Fails when no modal window appeared, so a window that never opened cannot pass silently.
    QVERIFY(acted);
}

void doubleClickRow(CandidateListView *view, int row)
{
    view->selectRow(row);
    const QRect r = view->visualRect(view->model()->index(row, 0));
    // A real double click: press and release, then the double-click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestListWindows : public QObject
{
    Q_OBJECT
private slots:
    void searchRecallAndSaveOverwrites();
    void identicalLinesRecallTheOneClicked();
    void searchFailureKeepsFilters();
    void findOnEmptyListAndEmptyPrint();
    void eligibleListRules();
    void recallFromBlankAreaAndEnter();
    void findFieldShowsThirtyCharacters();
    void searchFieldCaptions();
};

void TestListWindows::searchRecallAndSaveOverwrites()
{
    TestApp t;
    writeSession(t, QStringLiteral("Giugno"),
                 {{"VERDI ANNA", "Roma", "", "20,00", 1},
                  {"ROSSI MARIO", "Milano", "riserva", "18,00", 0},
                  {"Di Rossi Anna", "Milano", "", "25,00", 0},
                  {"RÒSSI LUCA", "Milano", "riserva", "19,00", 0}});
    openSession(t, QStringLiteral("Giugno"));
    drive<TfrmTrovaPagina>(t, [&](TfrmTrovaPagina *w) {
        QCOMPARE(w->lblMemory->text(), QStringLiteral("torneo"));
        QVERIFY(w->panAvvio->isVisible());
        // Provenance "milano" and notes "RISERVA" together leave records 2 and 4: record 3 has no
        // notes and record 1 is from Roma. ROSSI MARIO sorts first.
        typeText(w->txtTelefono, QStringLiteral("milano"));
        typeText(w->txtNote, QStringLiteral("RISERVA"));
        QTest::mouseClick(w->btnCerca, Qt::LeftButton);
        // The count label, the results panel taking the start panel's place and the summary
        // sentence all reflect the two matches.
        QCOMPARE(w->lblConta->text(), QStringLiteral("2"));
        QVERIFY(w->panContainer->isVisible());
        QVERIFY(!w->panAvvio->isVisible());
        QCOMPARE(w->lstRecords->count(), 2);
        QCOMPARE(w->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        QVERIFY(w->lstRecords->lines()[0].startsWith(QStringLiteral("ROSSI MARIO ")));
        doubleClickRow(w->lstRecords, 0);
        // Recalling a line closes the search window.
        QVERIFY(!w->isVisible());
    });
    TfrmTorneo *editor = t->frmTorneo();
    // The editor now shows record 2, with its flag unchecked because it was written with flag 0.
    QCOMPARE(editor->txtConcorrente->text(), QStringLiteral("ROSSI MARIO"));
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(!editor->chkCompletato->isChecked());
    // A correction saved from here overwrites record 2.
    editor->txtPunteggio->setText(QStringLiteral("27,00"));
    editor->cmdSalva->click();
    // Takes the message the save may have shown, so it does not stay queued after the check.
    t.messages().take();
    SessionFile file(t.path(QStringLiteral("Giugno.vai")));
    // The file still holds four records, because the save replaced record 2 (read here at 0-based
    // index 1) instead of appending.
    QCOMPARE(file.count(), 4);
    QCOMPARE(file.read(1).text(F::Punteggio), QStringLiteral("27,00"));
    QCOMPARE(file.read(1).text(F::Concorrente), QStringLiteral("ROSSI MARIO"));
}

void TestListWindows::identicalLinesRecallTheOneClicked()
{
    TestApp t;
    // Same line, different exam details: the line does not show them.
    writeSession(t, QStringLiteral("Doppi"),
                 {{"BIANCHI", "Roma", "", "10,00", 0}, {"BIANCHI", "Bari", "", "10,00", 0}});
    {
        SessionFile file(t.path(QStringLiteral("Doppi.vai")));
        // read and overwrite use 0-based indexes, so this edits record 2. Roma makes its line
        // equal to record 1's, while "seconda" tells the two records apart in a field the line
        // does not show.
        TScheda second = file.read(1);
        second.setText(F::Gare, QStringLiteral("seconda"));
        second.setText(F::Telefono, QStringLiteral("Roma"));
        file.overwrite(1, second);
        file.close();
    }
    openSession(t, QStringLiteral("Doppi"));
    drive<TfrmTrovaPagina>(t, [&](TfrmTrovaPagina *w) {
        QTest::mouseClick(w->btnCerca, Qt::LeftButton); // no filter: everything
        QCOMPARE(w->lstRecords->count(), 2);
        QCOMPARE(w->lstRecords->lines()[0], w->lstRecords->lines()[1]);
        doubleClickRow(w->lstRecords, 0);
    });
    // Row 0 of two equal lines was clicked; position 1 with the original exam details shows the
    // first record was recalled, not the last.
    QCOMPARE(t->frmTorneo()->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(t->frmTorneo()->txtGare->toPlainText(), QStringLiteral("Prova scritta"));
}

void TestListWindows::searchFailureKeepsFilters()
{
    TestApp t;
    writeSession(t, QStringLiteral("Guasto"), {{"A", "", "", "1,00", 1}});
    openSession(t, QStringLiteral("Guasto"));
    FaultyAccess access;
    // The faulty access refuses the archive lock, so the search cannot read the session.
    access.refuseLock = true;
    ScopedAccess scoped(&access);
    drive<TfrmTrovaPagina>(t, [&](TfrmTrovaPagina *w) {
        QTest::mouseClick(w->btnCerca, Qt::LeftButton);
        // After the failure the start panel with the filters stays up and no results panel
        // appears; the only message is the access warning below.
        QVERIFY(w->panAvvio->isVisible());
        QVERIFY(!w->panContainer->isVisible());
    });
    QCOMPARE(t.messages().take(),
             QList<Shown>(
                 {{Kind::Plain, QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio."
                                               "\n\r\n\rAccertarsi di possedere i privilegi di scrittura "
                                               "nella cartella di installazione del programma.")}}));
}

void TestListWindows::findOnEmptyListAndEmptyPrint()
{
    TestApp t;
    writeSession(t, QStringLiteral("Vuota"), {});
    openSession(t, QStringLiteral("Vuota"));
    drive<TfrmTrovaPagina>(t, [&](TfrmTrovaPagina *w) {
        // Searching an empty session still shows the results, with a count of 0.
        QTest::mouseClick(w->btnCerca, Qt::LeftButton);
        QCOMPARE(w->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
        // Find on the empty list shows kEmpty, while Print still produces a single job carrying
        // the title and page stamp.
        QTest::mouseClick(w->btnTrova, Qt::LeftButton);
        QTest::mouseClick(w->btnStampa, Qt::LeftButton);
    });
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kEmpty}}));
    QCOMPARE(t.print().printed().size(), 1);
    const PageModel pages = t.print().printed().first().pages;
    QCOMPARE(pages.textsOf(QStringLiteral("txtTitolo")), QStringList({"Riepilogo candidati esaminati"}));
    QCOMPARE(pages.textsOf(QStringLiteral("txtPagina")), QStringList({"Stampa eseguita in data 09/12/2026"}));
}

void TestListWindows::eligibleListRules()
{
    TestApp t;
    // Flags 1, 0, -1 and 1: ALFA is left out, and beta, with an empty flag, counts as eligible.
    writeSession(t, QStringLiteral("Idonei"),
                 {{"ZETA", "", "", "1,00", 1},
                  {"ALFA", "", "", "2,00", 0},
                  {"beta", "", "", "3,00", -1},
                  {"Gamma", "", "", "4,00", 1}});
    openSession(t, QStringLiteral("Idonei"));
    // An unsaved change in the editor does not show in the list; the recall
    // drops it (answered No to the question on unsaved edits).
    t->frmTorneo()->chkCompletato->setChecked(true);
    t.messages().answerQuestion(Messages::Answer::No);
    drive<TfrmSegnalati>(t, [&](TfrmSegnalati *w) {
        QStringList names;
        for (const QString &l : w->lstRecords->lines())
            names << l.left(34).trimmed();
        // Names sort without regard to case: beta, Gamma, ZETA.
        QCOMPARE(names, QStringList({"beta", "Gamma", "ZETA"}));
        // Find is given "zeta" in lower case and selects row 2, the ZETA line.
        typeText(w->txtTrova, QStringLiteral("zeta"));
        QTest::mouseClick(w->btnTrova, Qt::LeftButton);
        QCOMPARE(w->lstRecords->selectedRow(), 2);
        QTest::mouseClick(w->btnStampa, Qt::LeftButton);
        // Row 1 is Gamma, written as record 4, which the editor then shows.
        doubleClickRow(w->lstRecords, 1);
    });
    QCOMPARE(t->frmTorneo()->txtConcorrente->text(), QStringLiteral("Gamma"));
    QCOMPARE(t->frmTorneo()->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(t.print().printed().size(), 1);
    // The printed title is the list's caption followed by the session name set in openSession.
    QCOMPARE(t.print().printed().first().pages.textsOf(QStringLiteral("txtTitolo")),
             QStringList({"Elenco candidati idonei Idonei"}));
}

// A double-click below the lines recalls the selected line, or closes the
// window when none is selected; Enter on the list does the same.
void TestListWindows::recallFromBlankAreaAndEnter()
{
    TestApp t;
    writeSession(t, QStringLiteral("Giugno"),
                 {{"VERDI ANNA", "Roma", "", "20,00", 1}, {"ROSSI MARIO", "Milano", "", "18,00", 1}});
    openSession(t, QStringLiteral("Giugno"));
    TfrmTorneo *editor = t->frmTorneo();
    // A point 5 pixels above the bottom of the viewport, below the two lines, as the first check
    // inside asserts.
    const auto blank = [](CandidateListView *view) {
        return QPoint(view->viewport()->width() / 2, view->viewport()->height() - 5);
    };
    drive<TfrmSegnalati>(t, [&](TfrmSegnalati *w) {
        QCOMPARE(w->lstRecords->count(), 2);
        QVERIFY(!w->lstRecords->indexAt(blank(w->lstRecords)).isValid());
        // Row 1 of the sorted list is VERDI ANNA, record 1.
        w->lstRecords->selectRow(1);
        QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, blank(w->lstRecords));
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1")); // the eligible list is sorted by name
    QCOMPARE(editor->txtConcorrente->text(), QStringLiteral("VERDI ANNA"));
    // With a blank record in the editor the list opens with no line selected, so a double click
    // below the lines only closes the window.
    editor->showBlankRecord();
    drive<TfrmSegnalati>(t, [&](TfrmSegnalati *w) {
        QCOMPARE(w->lstRecords->selectedRow(), -1);
        QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, blank(w->lstRecords));
        QVERIFY(!w->isVisible());
    });
    // Nothing was recalled: the blank record has no position.
    QCOMPARE(editor->lblPosizione->text(), QString());
    drive<TfrmTrovaPagina>(t, [&](TfrmTrovaPagina *w) {
        w->btnCerca->click();
        w->lstRecords->selectRow(0); // ROSSI MARIO, record 2
        // Focus puts the Return key on the list itself rather than on another field of the window.
        w->lstRecords->setFocus();
        QTest::keyClick(w->lstRecords, Qt::Key_Return);
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(editor->txtConcorrente->text(), QStringLiteral("ROSSI MARIO"));
}

// The find field shows at least thirty characters.
void TestListWindows::findFieldShowsThirtyCharacters()
{
    TestApp t;
    // Built directly, without drive, since only geometry is checked and no modal run is needed.
    TfrmTrovaPagina search(t.app(), t->frmTorneo());
    TfrmSegnalati eligible(t.app(), t->frmTorneo());
    // Both windows have a txtTrova field and must meet the same width.
    for (QLineEdit *field : {search.txtTrova, eligible.txtTrova}) {
        const QString thirty(30, u'W');
        // The widest capital, with room for the frame.
        QVERIFY2(field->width() >= QFontMetrics(field->font()).horizontalAdvance(thirty) + 8,
                 qPrintable(QString::number(field->width())));
    }
}

// The search window's captions come from the shared field table; each field is
// named by its caption without the colon.
void TestListWindows::searchFieldCaptions()
{
    TestApp t;
    TfrmTrovaPagina search(t.app(), t->frmTorneo());
    // Pairs of a field suffix and its expected caption; the suffix names both the label (lbl) and
    // the field (txt).
    const QList<QPair<QString, QString>> expected = {
        {"Concorrente", "Candidato:"}, {"Responsabile", "Codice fiscale:"},
        {"Telefono", "Provenienza:"},  {"Email", "Data esame (gg/mm/aaaa):"},
        {"Gare", "Dettagli esame:"},   {"Note", "Note:"}};
    for (const auto &[name, caption] : expected) {
        QLabel *label = getChild<QLabel>(&search, QStringLiteral("lbl") + name);
        QLineEdit *field = getChild<QLineEdit>(&search, QStringLiteral("txt") + name);
        QVERIFY(label && field);
        QCOMPARE(label->text(), caption);
        // The accessible name is the caption less its last character, the colon.
        QCOMPARE(field->accessibleName(), caption.chopped(1));
    }
}

SINTAREL_TEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
