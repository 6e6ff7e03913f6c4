/*
 * Drives the scientific calculator window with mouse clicks on its keys, which are found by their
 * accessible names. It checks the display text and the boxes recorded by the fake messages. Table
 * rows cover arithmetic, functions, editing keys and failures. Other tests check the key grid and
 * labels, and the import of the display into a score field, which is refused past twelve
 * characters. Tests that go through tools::openCalculator register their clicks with whenModal
 * before opening, because the window is modal and the call returns only once it closes. The last
 * test follows an imported score through the editor's save into the archive file.
 */
#include "archive/record.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "support/testapp.h"
#include "tools/Calcolatrice_Scientifica.h"
#include "tools/ToolActions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

// Lets QList<Shown> serve as a test data column; QCOMPARE prints it through the toString declared
// beside FakeMessages.
Q_DECLARE_METATYPE(QList<FakeMessages::Shown>)

namespace
{
// The plain warning expected for out-of-range arc keys and for division by zero.
const QString kValoriNonValidi = QStringLiteral("Attenzione! Valori non validi.");
// The warning expected when Importa is pressed with a display too long for the score field.
const QString kTroppeCifre = QStringLiteral("Attenzione: numero con troppe cifre.");

// A key by what a person reads on it, which is also its accessible name.
ImageButton *key(QWidget *window, const QString &name)
{
    // Linear search: the first key whose accessible name matches wins, and nullptr means no key
    // reads that.
    for (ImageButton *b : window->findChildren<ImageButton *>()) {
        if (b->accessibleName() == name)
            return b;
    }
    return nullptr;
}

// Clicks the keys of a blank-separated sequence with the mouse.
bool click(QWidget *window, const QString &sequence)
{
    // Blanks separate the key names, so multi-character labels such as 1/x or sin⁻¹ are single
    // tokens. An empty sequence clicks nothing and succeeds.
    for (const QString &name : sequence.split(u' ', Qt::SkipEmptyParts)) {
        ImageButton *b = key(window, name);
        // Stops at the first unknown name; keys clicked before it have already acted on the
        // calculator.
        if (!b) {
            qWarning("no key reads \"%s\"", qPrintable(name));
            return false;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    return true;
}

QString shown(TfrmCalcolatrice_Scientifica &frm)
{
    return frm.Edit1->text();
}
} // namespace

// The calculator window driven with mouse clicks on its keys.
class TestCalcolatrice : public QObject
{
    Q_OBJECT
private slots:
    void keySequences_data();
    void keySequences();
    void keypadLayout();
    void import_data();
    void import();
    void stateAcrossOpenings();
    void importIntoEditor();
    void importedScoreIsSaved();
};

void TestCalcolatrice::keySequences_data()
{
    // Each row gives the keys to click, the display expected afterwards, and the boxes expected in
    // order; an empty list means no box at all.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QList<Shown>>("messages");
    const QList<Shown> none;
    // An empty sequence checks the display the window opens with.
    QTest::newRow("opens on 0") << ""
                                << "0" << none;
    QTest::newRow("12 + 7 =") << "1 2 + 7 ="
                              << "19" << none;
    QTest::newRow("2 xʸ 10 =") << "2 xʸ 1 0 ="
                               << "1024" << none;
    // Results show at most 15 significant digits with a decimal comma.
    QTest::newRow("1 ÷ 3 =") << "1 ÷ 3 ="
                             << "0,333333333333333" << none;
    QTest::newRow("2 + 3 + 4 =") << "2 + 3 + 4 ="
                                 << "7" << none;
    // = with no second number takes the displayed 5 as the second operand: 5 + 5 = 10.
    QTest::newRow("5 + =") << "5 + ="
                           << "10" << none;
    QTest::newRow("2 + 3 =") << "2 + 3 ="
                             << "5" << none;
    // The second = keeps the first operand 2 and takes the shown 5 as the second: 2 + 5 = 7.
    QTest::newRow("2 + 3 = =") << "2 + 3 = ="
                               << "7" << none;
    // The first operand stays: 9 − 4, then 9 − 5.
    QTest::newRow("9 − 4 = =") << "9 − 4 = ="
                               << "4" << none;
    QTest::newRow("6 × 7 =") << "6 × 7 ="
                             << "42" << none;
    QTest::newRow("27,5 + 30 =") << "2 7 , 5 + 3 0 ="
                                 << "57,5" << none;
    QTest::newRow("5 + 3 ± =") << "5 + 3 ± ="
                               << "-6" << none;
    // √9 = 3 leaves the new-number flag clear, so the 1 is appended, giving 31.
    QTest::newRow("9 √ 1") << "9 √ 1"
                           << "31" << none;
    QTest::newRow("12 x²") << "1 2 x²"
                           << "144" << none;
    QTest::newRow("4 1/x") << "4 1/x"
                           << "0,25" << none;
    QTest::newRow("1 eˣ") << "1 eˣ"
                          << "2,71828182845905" << none;
    QTest::newRow("1 eˣ ln") << "1 eˣ ln"
                             << "1" << none;
    QTest::newRow("1000 log") << "1 0 0 0 log"
                              << "3" << none;
    QTest::newRow("30 sin") << "3 0 sin"
                            << "0,5" << none;
    // sin and cos take degrees; cos 90 shows the double rounding error of cos(π/2), not 0.
    QTest::newRow("90 cos") << "9 0 cos"
                            << "6,12323399573677E-17" << none;
    QTest::newRow("45 tan") << "4 5 tan"
                            << "1" << none;
    // The inverse functions answer in radians: 0,5236 is π/6.
    QTest::newRow("0,5 sin⁻¹") << "0 , 5 sin⁻¹"
                               << "0,523598775598299" << none;
    QTest::newRow("1 cos⁻¹") << "1 cos⁻¹"
                             << "0" << none;
    QTest::newRow("1 tan⁻¹") << "1 tan⁻¹"
                             << "0,785398163397448" << none;
    // The arc keys refuse 2, tan⁻¹ included; the display keeps the 2 and a plain warning appears.
    QTest::newRow("2 tan⁻¹") << "2 tan⁻¹"
                             << "2" << QList<Shown>{{Kind::Plain, kValoriNonValidi}};
    QTest::newRow("2 sin⁻¹") << "2 sin⁻¹"
                             << "2" << QList<Shown>{{Kind::Plain, kValoriNonValidi}};
    QTest::newRow("2 ± cos⁻¹") << "2 ± cos⁻¹"
                               << "-2"
                               << QList<Shown>{
                                      {Kind::Plain, QStringLiteral("Attenzione! Valori non validi")}};
    // The failed division brings back the last result, 19; with no result yet, the next row shows
    // 0.
    QTest::newRow("5 ÷ 0 = after 12 + 7 =") << "1 2 + 7 = 5 ÷ 0 ="
                                            << "19" << QList<Shown>{{Kind::Plain, kValoriNonValidi}};
    QTest::newRow("5 ÷ 0 = first thing") << "5 ÷ 0 ="
                                         << "0" << QList<Shown>{{Kind::Plain, kValoriNonValidi}};
    // The reciprocal of 0 has its own, singular wording.
    QTest::newRow("0 1/x") << "0 1/x"
                           << "0"
                           << QList<Shown>{{Kind::Plain, QStringLiteral("Attenzione! Valore non valido.")}};
    QTest::newRow("π") << "π"
                       << "3,14159265358979" << none;
    // π replaces a finished result rather than extending it.
    QTest::newRow("π after a result") << "2 + 3 = π"
                                      << "3,14159265358979" << none;
    // Below 1E-5 the display goes scientific, so 0,0000015 shows as 1,5E-6.
    QTest::newRow("1,5 ÷ 1000000 =") << "1 , 5 ÷ 1 0 0 0 0 0 0 ="
                                     << "1,5E-6" << none;
    // Sixteen integer digits also switch to scientific form.
    QTest::newRow("10 xʸ 16 =") << "1 0 xʸ 1 6 ="
                                << "1E16" << none;
    // Removing the 5 leaves 0, not a bare minus sign.
    QTest::newRow("backspace on -5") << "5 ± ⌫"
                                     << "0" << none;
    QTest::newRow("backspace on 7") << "7 ⌫"
                                    << "0" << none;
    // Backspace keeps the comma that is left at the end.
    QTest::newRow("backspace on 0,5") << "0 , 5 ⌫"
                                      << "0," << none;
    QTest::newRow("backspace on 12") << "1 2 ⌫"
                                     << "1" << none;
    QTest::newRow("backspace on 0") << "⌫"
                                    << "0" << none;
    QTest::newRow("zeros do not pile up") << "0 0 0"
                                          << "0" << none;
    QTest::newRow("100") << "1 0 0"
                         << "100" << none;
    // = shows 5 and sets the new-number flag. The comma appends to give "5," without clearing the
    // flag, so the next 5 starts over.
    QTest::newRow("comma after a result") << "2 + 3 = , 5"
                                          << "5" << none;
    // C drops only the 3; the 5 and the pending + stay, so 4 = gives 9.
    QTest::newRow("C clears the display only") << "5 + 3 C 4 ="
                                               << "9" << none;
    QTest::newRow("operation left pending after C") << "1 2 C"
                                                    << "0" << none;
    // The second comma is accepted as text. The + key then cannot read 1,,5, so it reports an
    // error box and the display keeps the text.
    QTest::newRow("two commas stop the next key")
        << "1 , , 5 +"
        << "1,,5"
        << QList<Shown>{
               {Kind::GeneralError,
                QStringLiteral("Impossibile eseguire il calcolo: \"1,,5\" non è un numero valido.")}};
    // Failed calculations arrive as GeneralError boxes, unlike the Plain warnings above.
    QTest::newRow("root of a negative")
        << "4 ± √"
        << "-4"
        << QList<Shown>{{Kind::GeneralError, QStringLiteral("Impossibile eseguire il calcolo: non esiste la "
                                                            "radice quadrata di un numero negativo.")}};
    QTest::newRow("log 0") << "0 log"
                           << "0"
                           << QList<Shown>{
                                  {Kind::GeneralError,
                                   QStringLiteral("Impossibile eseguire il calcolo: il logaritmo esiste "
                                                  "solo per i numeri maggiori di zero.")}};
    // 10 to the power 400 is beyond a double; the error leaves the second operand, 400, on show.
    QTest::newRow("overflow")
        << "1 0 xʸ 4 0 0 ="
        << "400"
        << QList<Shown>{{Kind::GeneralError,
                         QStringLiteral("Impossibile eseguire il calcolo: il numero è troppo grande.")}};
}

void TestCalcolatrice::keySequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QList<Shown>, messages);
    // Each row gets a fresh TestApp, so no calculator state carries over from another row. The
    // loose QLineEdit is the import target the window requires.
    TestApp t;
    QLineEdit score;
    TfrmCalcolatrice_Scientifica frm(t.app(), &score);
    frm.show();
    QVERIFY(click(&frm, keys));
    QCOMPARE(shown(frm), display);
    QCOMPARE(t.messages().take(), messages);
    // No sequence closes the window, failing ones included.
    QVERIFY(frm.isVisible());
}

void TestCalcolatrice::keypadLayout()
{
    TestApp t;
    QLineEdit score;
    TfrmCalcolatrice_Scientifica frm(t.app(), &score);
    frm.show();
    // Nine rows of four cells; a key named twice spans two cells.
    const QStringList grid = {
        "ButtonExp", "ButtonLn",     "ButtonStep",      "ButtonLog",       //
        "ButtonSqr", "Button1DivX",  "ButtonSqrt",      "ButtonPi",        //
        "ButtonCos", "ButtonSin",    "ButtonArcCos",    "ButtonArcSin",    //
        "ButtonTan", "ButtonArcTan", "ButtonBackSpace", "ButtonBackSpace", //
        "ButtonC",   "ButtonSign",   "ButtonDiv",       "ButtonMul",       //
        "Button7",   "Button8",      "Button9",         "ButtonSub",       //
        "Button4",   "Button5",      "Button6",         "ButtonAdd",       //
        "Button1",   "Button2",      "Button3",         "ButtonResult",    //
        "Button0",   "Button0",      "ButtonPoint",     "ButtonResult",
    };
    // 36 cells minus the three spanned ones (⌫, 0 and =) leave 33 keys.
    const QList<ImageButton *> keys = frm.findChildren<ImageButton *>();
    QCOMPARE(keys.size(), 33);
    // pad is the bounding box of every key, cut into equal cells, four across and nine down.
    QRect pad;
    for (ImageButton *b : keys)
        pad = pad.united(b->geometry());
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Cell centres come from integer arithmetic. For example, column 2 of a 200-pixel-wide
            // pad lies at left + 5 × 200 / 8 = left + 125.
            const QPoint centre(pad.left() + (2 * column + 1) * pad.width() / 8,
                                pad.top() + (2 * row + 1) * pad.height() / 18);
            // A key spanning two cells is found at both centres, which is why its name appears
            // twice in grid.
            QWidget *at = frm.panContainer->childAt(centre);
            QVERIFY2(at,
                     qPrintable(QStringLiteral("nothing at row %1 column %2").arg(row + 1).arg(column + 1)));
            QCOMPARE(at->objectName(), grid[row * 4 + column]);
        }
    }
    // What a screen reader says is what the key shows.
    const QList<std::pair<QString, QString>> names = {
        {"Button0", "0"},          {"Button5", "5"},          {"Button9", "9"},
        {"ButtonPoint", ","},      {"ButtonAdd", "+"},        {"ButtonSub", "−"},
        {"ButtonMul", "×"},        {"ButtonDiv", "÷"},        {"ButtonResult", "="},
        {"ButtonC", "C"},          {"ButtonPi", "π"},         {"ButtonSign", "±"},
        {"ButtonSqrt", "√"},       {"ButtonSqr", "x²"},       {"Button1DivX", "1/x"},
        {"ButtonStep", "xʸ"},      {"ButtonExp", "eˣ"},       {"ButtonLn", "ln"},
        {"ButtonLog", "log"},      {"ButtonSin", "sin"},      {"ButtonCos", "cos"},
        {"ButtonTan", "tan"},      {"ButtonArcSin", "sin⁻¹"}, {"ButtonArcCos", "cos⁻¹"},
        {"ButtonArcTan", "tan⁻¹"}, {"ButtonBackSpace", "⌫"},
    };
    // Both the accessible name and the drawn words are compared, so a screen reader says exactly
    // what the key shows.
    for (const auto &[object, name] : names) {
        auto *b = getChild<ImageButton>(&frm, object);
        QVERIFY(b);
        QCOMPARE(b->accessibleName(), name);
        QCOMPARE(b->words(), name);
    }
    // The expected title starts with a blank.
    QCOMPARE(frm.windowTitle(), QStringLiteral(" Calcolatrice"));
    // The pixel size holds under the 96-DPI attribute that SINTAREL_TEST_MAIN sets.
    QCOMPARE(frm.size(), QSize(275, 422));
    QCOMPARE(frm.btnChiudi->text(), QStringLiteral("Annulla"));
    QCOMPARE(frm.btnImporta->text(), QStringLiteral("Importa"));
}

void TestCalcolatrice::import_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("imported"); // empty: refused
    QTest::newRow("12,5") << "1 2 , 5"
                          << "12,5";
    // Twelve characters is the most an import accepts.
    QTest::newRow("12 characters") << "1 2 3 4 5 6 7 8 9 0 1 2"
                                   << "123456789012";
    // The sign and the comma count: -123456789,5 is exactly 12 characters.
    QTest::newRow("12 with sign and comma") << "1 2 3 4 5 6 7 8 9 , 5 ±"
                                            << "-123456789,5";
    QTest::newRow("a trailing comma goes as it is") << "7 ,"
                                                    << "7,";
    QTest::newRow("13 characters") << "1 2 3 4 5 6 7 8 9 0 1 2 3"
                                   << "";
    // π shows 3,14159265358979, which is 16 characters.
    QTest::newRow("π, 16 characters") << "π"
                                      << "";
    // 0,333333333333333 is 17 characters.
    QTest::newRow("1 ÷ 3") << "1 ÷ 3 ="
                           << "";
}

void TestCalcolatrice::import()
{
    QFETCH(QString, keys);
    QFETCH(QString, imported);
    TestApp t;
    QWidget editor;
    // The score starts at 0,00 and another field takes the focus. This lets the test tell that a
    // refused import leaves the text alone and that an accepted one moves the focus.
    auto *score = new QLineEdit(QStringLiteral("0,00"), &editor);
    auto *other = new QLineEdit(&editor);
    other->setFocus();
    TfrmCalcolatrice_Scientifica frm(t.app(), score, &editor);
    frm.show();
    QVERIFY(click(&frm, keys));
    QTest::mouseClick(frm.btnImporta, Qt::LeftButton);
    if (imported.isEmpty()) {
        // A refused import warns, keeps the window open and leaves the score unchanged.
        QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, kTroppeCifre}}));
        QVERIFY(frm.isVisible());
        QCOMPARE(score->text(), QStringLiteral("0,00"));
    } else {
        QCOMPARE(t.messages().take(), QList<Shown>());
        QVERIFY(!frm.isVisible());
        QCOMPARE(score->text(), imported);
        QCOMPARE(editor.focusWidget(), score);
    }
}

// The state lives for the whole run: a pending addition is finished next time.
void TestCalcolatrice::stateAcrossOpenings()
{
    TestApp t;
    TfrmTorneo *editor = t->frmTorneo();
    editor->txtPunteggio->setText(QStringLiteral("0,00"));
    QString reopened, finished;
    // Registered before openCalculator, which does not return while the modal window is open. This
    // first opening leaves 5 + pending and closes with Annulla.
    whenModal([&](QWidget *w) {
        click(w, QStringLiteral("5 +"));
        QTest::mouseClick(getChild<QPushButton>(w, QStringLiteral("btnChiudi")), Qt::LeftButton);
    });
    tools::openCalculator(t.app(), editor->txtPunteggio, editor);
    // On the second opening the display shows 0, yet 3 = completes the kept 5 +, giving 8.
    whenModal([&](QWidget *w) {
        reopened = getChild<QLabel>(w, QStringLiteral("Edit1"))->text();
        click(w, QStringLiteral("3 ="));
        finished = getChild<QLabel>(w, QStringLiteral("Edit1"))->text();
        QTest::mouseClick(getChild<QPushButton>(w, QStringLiteral("btnChiudi")), Qt::LeftButton);
    });
    tools::openCalculator(t.app(), editor->txtPunteggio, editor);
    QCOMPARE(reopened, QStringLiteral("0"));
    QCOMPARE(finished, QStringLiteral("8"));
    // "Annulla" imports nothing.
    QCOMPARE(editor->txtPunteggio->text(), QStringLiteral("0,00"));
    QCOMPARE(t.messages().take(), QList<Shown>());

    // Another run starts from zero.
    TestApp other;
    QLineEdit score;
    // The second TestApp has its own state, so 3 = shows just 3 instead of completing an earlier
    // addition.
    TfrmCalcolatrice_Scientifica frm(other.app(), &score);
    frm.show();
    QVERIFY(click(&frm, QStringLiteral("3 =")));
    QCOMPARE(shown(frm), QStringLiteral("3"));
}

// From the editor: 27,5 + 30 imported into the score field, which gets the focus.
void TestCalcolatrice::importIntoEditor()
{
    TestApp t;
    TfrmTorneo *editor = t->frmTorneo();
    editor->txtPunteggio->setText(QStringLiteral("0,00"));
    QString opened;
    QWidget *owner = nullptr;
    // The name and parent are read inside the callback, while the window still exists.
    whenModal([&](QWidget *w) {
        opened = w->objectName();
        owner = w->parentWidget();
        click(w, QStringLiteral("2 7 , 5 + 3 0 ="));
        QTest::mouseClick(getChild<QPushButton>(w, QStringLiteral("btnImporta")), Qt::LeftButton);
    });
    tools::openCalculator(t.app(), editor->txtPunteggio, editor);
    QCOMPARE(opened, QStringLiteral("frmCalcolatrice_Scientifica"));
    QCOMPARE(owner, static_cast<QWidget *>(editor));
    QCOMPARE(t.messages().take(), QList<Shown>());
    QCOMPARE(editor->txtPunteggio->text(), QStringLiteral("57,5"));
    QCOMPARE(editor->focusWidget(), editor->txtPunteggio);
    QVERIFY(!editor->findChild<QWidget *>(QStringLiteral("frmCalcolatrice_Scientifica")));
}

// The road a user takes: the editor's calculator button, 27,5 + 30, Importa, Save;
// the editor's own rules turn the imported 57,5 into the stored 57,50.
void TestCalcolatrice::importedScoreIsSaved()
{
    TestApp t;
    // An empty archive file, so after one save the file holds exactly one record.
    t.writeFile(QStringLiteral("S.vai"), {});
    TfrmTorneo *editor = t->frmTorneo();
    t->session().open(t.path(QStringLiteral("S.vai")), QStringLiteral("S"));
    editor->showWindow();
    // Waits until the editor is the active window before typing into it and clicking on it.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    editor->txtConcorrente->setText(QStringLiteral("Anna Bianchi"));
    whenModal([&](QWidget *w) {
        click(w, QStringLiteral("2 7 , 5 + 3 0 ="));
        QTest::mouseClick(getChild<QPushButton>(w, QStringLiteral("btnImporta")), Qt::LeftButton);
    });
    // The editor's own calculator button opens the window; the whenModal callback above does the
    // clicks and the import.
    QTest::mouseClick(editor->btnCalcolatrice, Qt::LeftButton);
    QCOMPARE(editor->txtPunteggio->text(), QStringLiteral("57,5"));
    QCOMPARE(editor->focusWidget(), editor->txtPunteggio);
    // The editor is active again, even without a window manager to see to it.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(QApplication::focusWidget(), editor->txtPunteggio);
    QTest::mouseClick(editor->cmdSalva, Qt::LeftButton);
    QCOMPARE(t.messages().take(),
             QList<Shown>(
                 {{Kind::Information, QStringLiteral("La scheda corrente è stata inserita in archivio.")}}));
    const QByteArray file = t.readFile(QStringLiteral("S.vai"));
    // One record long; its bytes are copied into a TScheda to read back the stored score field.
    QCOMPARE(file.size(), TScheda::kSize);
    TScheda stored;
    memcpy(stored.bytes(), file.constData(), TScheda::kSize);
    QCOMPARE(stored.text(TScheda::Field::Punteggio), QStringLiteral("57,50"));
    // After saving, the editor field shows the same two-decimal form as the archive.
    QCOMPARE(editor->txtPunteggio->text(), QStringLiteral("57,50"));
}

SINTAREL_TEST_MAIN(TestCalcolatrice)
#include "tst_calcolatrice.moc"
