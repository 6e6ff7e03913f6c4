/*
 * Drives the tournament editor through keyboard and mouse inside a TestApp. It checks where focus
 * goes, the tab order, the Ctrl shortcuts of the toolbar buttons, and what accessibility
 * interfaces report for its labels. Each test builds its own TestApp and editor through
 * openOnRecord2, which opens a three-record session and stops on record 2. Modal windows that a
 * command opens are caught and closed through whenModal. Messages are read back from t.messages()
 * with take().
 */
#include "archive/record.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "editor/editortexts.h"
#include "support/testapp.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using F = TScheda::Field;
using Shown = FakeMessages::Shown;

namespace
{

// Builds raw session bytes for n records by appending one TScheda::kSize block per record, in
// order. Record i carries the name "C" followed by i, so a test can compare txtConcorrente against
// the record number: record 3 is "C3".
QByteArray session(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i) {
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, QStringLiteral("C%1").arg(i));
        r.setText(F::Email, QStringLiteral("01/02/2025"));
        r.setText(F::Punteggio, QStringLiteral("10,00"));
        bytes.append(r.bytes(), TScheda::kSize);
    }
    return bytes;
}

// Writes the session file, opens it under the label "Prova" and shows the editor. The two
// cmdAvanti clicks leave lblPosizione at 2, so every test can step both back and forward within
// three records.
TfrmTorneo *openOnRecord2(TestApp &t)
{
    t.writeFile(QStringLiteral("S.vai"), session(3));
    TfrmTorneo *e = t->frmTorneo();
    t->session().open(t.path(QStringLiteral("S.vai")), QStringLiteral("Prova"));
    e->showWindow();
    // A window that does not become active is only warned about; the test goes on.
    if (!QTest::qWaitForWindowActive(e))
        qWarning("editor window not active");
    e->cmdAvanti->click();
    e->cmdAvanti->click();
    return e;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void toolbarClickLeavesFocusInField();
    void tabReachesEveryCommand();
    void shortcuts_data();
    void shortcuts();
    void fieldKeysStayWithFields();
    void dataLabelsAreHeard();
};

void TestKeyboard::toolbarClickLeavesFocusInField()
{
    TestApp t;
    TfrmTorneo *e = openOnRecord2(t);
    // Focus changes arrive through events, so the test waits for the focus before clicking.
    e->txtProvenienza->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e->txtProvenienza);
    // A mouse click on a toolbar button changes the record but must leave focus in the field being
    // typed in.
    QTest::mouseClick(e->cmdIndietro, Qt::LeftButton);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), e->txtProvenienza);
    QTest::mouseClick(e->cmdAvanti, Qt::LeftButton);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
    // Space and Enter go to the field, not to the button clicked last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
    // Space went into the field, which was empty, not to cmdAvanti, which would have moved to
    // record 3.
    QCOMPARE(e->txtProvenienza->text(), QStringLiteral(" "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), e->txtDataEsame); // the field's own Enter rule
    // The small buttons beside the fields too.
    e->txtPunteggio->setFocus();
    // Closes the calculator window that btnCalcolatrice opens, so the click returns and focus can
    // be checked.
    whenModal([](QWidget *w) { w->close(); });
    QTest::mouseClick(e->btnCalcolatrice, Qt::LeftButton);
    QCOMPARE(e->focusWidget(), e->txtPunteggio);
}

// The record's eight controls in their order, then every command of the window.
void TestKeyboard::tabReachesEveryCommand()
{
    TestApp t;
    TfrmTorneo *e = openOnRecord2(t);
    QStringList chain;
    // Walks the focus chain once round, starting and ending at txtConcorrente. It keeps only
    // widgets a Tab press can land on: tab-focusable, visible within the editor and enabled.
    QWidget *w = e->txtConcorrente;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(e) && w->isEnabled())
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != e->txtConcorrente);
    // btnEmail and btnCalcolatrice come last, after cmdEsci, rather than beside their fields.
    QCOMPARE(chain, QStringList({"txtConcorrente", "txtResponsabile", "txtTelefono",  "txtEmail",
                                 "txtGare",        "txtPunteggio",    "txtNote",      "chkCompletato",
                                 "cmdNuovo",       "cmdSalva",        "cmdTrova",     "cmdAnteprima",
                                 "cmdStampa",      "cmdPrimo",        "cmdIndietro",  "cmdAvanti",
                                 "cmdUltimo",      "cmdExcel",        "cmdNonPagati", "cmdConcorso",
                                 "cmdGuida",       "cmdEsci",         "btnEmail",     "btnCalcolatrice"}));
    // Each ImageButton takes focus by Tab only, never by click. That is what lets
    // toolbarClickLeavesFocusInField keep focus in the field after a click.
    for (ImageButton *b : e->findChildren<ImageButton *>())
        QCOMPARE(b->focusPolicy(), Qt::TabFocus);
}

void TestKeyboard::shortcuts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("position"); // lblPosizione afterwards
    QTest::addColumn<QString>("window");   // the modal window it opens
    QTest::addColumn<QString>("message");  // the message it shows

    // none is a null QString for columns that expect no window or no message. Ctrl+N expects
    // position "" because a new record shows no number.
    const QString none;
    QTest::newRow("Ctrl+N") << "cmdNuovo" << QKeySequence(Qt::CTRL | Qt::Key_N) << "" << none << none;
    // Saving the unchanged record 2 stays on it and shows kSavedChanges as the first message.
    QTest::newRow("Ctrl+S") << "cmdSalva" << QKeySequence(Qt::CTRL | Qt::Key_S) << "2" << none
                            << editortexts::kSavedChanges;
    QTest::newRow("Ctrl+F") << "cmdTrova" << QKeySequence(Qt::CTRL | Qt::Key_F) << "2"
                            << "frmTrovaPagina" << none;
    QTest::newRow("Ctrl+P") << "cmdStampa" << QKeySequence(Qt::CTRL | Qt::Key_P) << "2"
                            << "frmStampaPagina" << none;
    // From record 2 in a three-record session, Home and PgUp both reach 1, while PgDn and End both
    // reach 3.
    QTest::newRow("Ctrl+Home") << "cmdPrimo" << QKeySequence(Qt::CTRL | Qt::Key_Home) << "1" << none << none;
    QTest::newRow("Ctrl+PgUp") << "cmdIndietro" << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << "1" << none
                               << none;
    QTest::newRow("Ctrl+PgDn") << "cmdAvanti" << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << "3" << none
                               << none;
    QTest::newRow("Ctrl+End") << "cmdUltimo" << QKeySequence(Qt::CTRL | Qt::Key_End) << "3" << none << none;
    QTest::newRow("F1") << "cmdGuida" << QKeySequence(Qt::Key_F1) << "2"
                        << "frmGuida" << none;
}

// Each shortcut does what a click on its button does, from a line edit, from
// the memo and from a toolbar button; the button's tooltip names the keys.
void TestKeyboard::shortcuts()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, position);
    QFETCH(QString, window);
    QFETCH(QString, message);
    // Each key is tried from three focus places, each in a fresh TestApp, so a move or a new
    // record from one run does not carry into the next.
    for (const char *focus : {"txtConcorrente", "txtGare", "cmdEsci"}) {
        TestApp t;
        TfrmTorneo *e = openOnRecord2(t);
        QWidget *w = getChild<QWidget>(e, QString::fromLatin1(focus));
        w->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        // opened stays empty when no window is expected, so comparing it with the null window
        // still passes.
        QString opened;
        if (!window.isEmpty())
            whenModal([&](QWidget *modal) {
                opened = modal->objectName();
                modal->close();
            });
        // keys[0] is the sequence's single chord; its key and modifiers are sent to the focused
        // widget.
        QTest::keyClick(w, keys[0].key(), keys[0].keyboardModifiers());
        QCOMPARE(opened, window);
        QCOMPARE(e->lblPosizione->text(), position);
        const QList<Shown> shown = t.messages().take();
        // Only the first message is compared; an empty list stands for no message.
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, message);
        if (button == QLatin1String("cmdNuovo"))
            QCOMPARE(e->txtConcorrente->text(), QString());
        else
            QCOMPARE(e->txtConcorrente->text(),
                     QStringLiteral("C%1").arg(position.isEmpty() ? 0 : position.toInt()));
        QCOMPARE(e->txtProve->toPlainText(), QString()); // no key reached the memo
    }
    // The tooltip checks need no open session, so a fresh TestApp is enough.
    TestApp t;
    auto *b = getChild<ImageButton>(t->frmTorneo(), button);
    // The tooltip ends with the keys in native text inside parentheses, such as " (Ctrl+S)" where
    // the platform spells it that way.
    QVERIFY(b->toolTip().endsWith(QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')'));
    QVERIFY(b->toolTip().startsWith(b->accessibleDescription()));
    QVERIFY(!b->accessibleDescription().isEmpty());
}

// Keys the fields need stay theirs: Home / End in a line edit, PgUp / PgDn in the memo.
void TestKeyboard::fieldKeysStayWithFields()
{
    TestApp t;
    TfrmTorneo *e = openOnRecord2(t);
    e->txtConcorrente->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e->txtConcorrente);
    // Home and End move the cursor within the name "C2", from 0 to its length 2, instead of
    // jumping to the first or last record.
    QTest::keyClick(e->txtConcorrente, Qt::Key_Home);
    QCOMPARE(e->txtConcorrente->cursorPosition(), 0);
    QTest::keyClick(e->txtConcorrente, Qt::Key_End);
    QCOMPARE(e->txtConcorrente->cursorPosition(), 2);
    e->txtProve->setFocus();
    // 200 empty lines give the memo enough content to page. PageDown must move the cursor off
    // block 0, and PageUp must bring it back.
    e->txtProve->setPlainText(QString(200, u'\n'));
    QTest::keyClick(e->txtProve, Qt::Key_PageDown);
    QVERIFY(e->txtProve->textCursor().blockNumber() > 0);
    QTest::keyClick(e->txtProve, Qt::Key_PageUp);
    QCOMPARE(e->txtProve->textCursor().blockNumber(), 0);
    // None of the four keys changed the record.
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
}

// The record number and the status line expose the values they show, and a
// new record number is announced.
void TestKeyboard::dataLabelsAreHeard()
{
    TestApp t;
    TfrmTorneo *e = openOnRecord2(t);
    // The record-number label reports name "Scheda 2", value "2" and a text interface, so the
    // number itself can be read out.
    QAccessibleInterface *record = QAccessible::queryAccessibleInterface(e->lblPosizione);
    QVERIFY(record);
    QCOMPARE(record->text(QAccessible::Name), QStringLiteral("Scheda 2"));
    QCOMPARE(record->text(QAccessible::Value), QStringLiteral("2"));
    QCOMPARE(record->text(QAccessible::Description), QStringLiteral("Numero della scheda"));
    QVERIFY(record->textInterface());
    QCOMPARE(record->textInterface()->text(0, record->textInterface()->characterCount()),
             QStringLiteral("2"));

    // panInfo is reported with the StatusBar role, and its message serves as both name and text.
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(e->panInfo);
    QVERIFY(status);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QVERIFY(status->textInterface());
    QCOMPARE(status->textInterface()->text(0, status->textInterface()->characterCount()),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));

    // lblNome exposes the label the session was opened under in openOnRecord2.
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(e->lblNome);
    QCOMPARE(band->text(QAccessible::Name), QStringLiteral("Prova"));

    // Paging changes what is read; the offscreen platform has no accessibility
    // bridge, so the announcements themselves are checked through AT-SPI
    // (scripts/a11y_check.py).
    QTest::keyClick(e->txtConcorrente, Qt::Key_PageDown, Qt::ControlModifier);
    // Ctrl+PgDn from the name field moves to record 3, and the accessible name follows
    // immediately.
    QCOMPARE(record->text(QAccessible::Name), QStringLiteral("Scheda 3"));
    e->cmdNuovo->click();
    // A new record has no number, so the name drops to "Scheda" and the text is empty.
    QCOMPARE(record->text(QAccessible::Name), QStringLiteral("Scheda"));
    QCOMPARE(record->textInterface()->characterCount(), 0);
}

SINTAREL_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
