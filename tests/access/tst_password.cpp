/*
 * Drives the login window and the change-password window through a TestApp and checks what the
 * user sees and what ends up in the password store. Each test calls start to show the login
 * window, types with simulated keys and clicks, then compares the queued messages, which windows
 * are visible and the field contents. The login compares the trimmed entry with the stored
 * password without regard to letter case. A change leaves the store untouched unless it succeeds,
 * and it stores the new password in capitals. After a failure, only the fields the user has to
 * retype are emptied.
 */
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "access/crypt.h"
#include "access/passwordstore.h"
#include "shell/Avvio.h"
#include "support/testapp.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{
// The exact texts the windows must show, compared with the messages TestApp records.
const QString kErrata = QStringLiteral("Attenzione: password errata.");
const QString kLettura =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                   "della password. Si consiglia di reinstallare il software.");
const QString kVecchia = QStringLiteral("Attenzione: vecchia password errata.");
const QString kConferma =
    QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                   "E' necessario reinserire entrambi i valori.");
const QString kSuccesso = QStringLiteral("Modifica della password completata con successo.");

// Clears the field first because typeText adds to whatever is already there.
void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    typeText(field, text);
}
} // namespace

class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    void loginAccepts_data();
    void loginAccepts();
    void loginRefuses_data();
    void loginRefuses();
    void unreadableStore();
    void okButtonAndEnterNeedText();
    void focusFrame();
    void change_data();
    void change();
    void changeEnterCyclesFields();
    void changedPasswordWorksAtLogin();
};

void TestPassword::loginAccepts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("useEnter");
    QTest::newRow("lower case") << "pomodorigialli" << false;
    QTest::newRow("capitals") << "POMODORIGIALLI" << true;
    // Blanks around the entry are trimmed, and letter case is ignored, before the comparison with
    // the stored password.
    QTest::newRow("mixed, blanks around") << "  PomodoriGialli " << true;
}

void TestPassword::loginAccepts()
{
    QFETCH(QString, typed);
    QFETCH(bool, useEnter);
    TestApp t;
    t->start();
    TfrmPassword *login = t->frmPassword();
    typeText(login->txtPassword, typed);
    if (useEnter)
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    else
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>());
    QVERIFY(t->frmAvvio()->isVisible());
    QVERIFY(!login->isVisible());
    QCOMPARE(t.visibleWindow(), t->frmAvvio());
}

void TestPassword::loginRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withStore");
    QTest::newRow("wrong") << "pomodorirossi" << true;
    // Only the plain letters match case-insensitively here: the accented ending must not match the
    // stored capital I.
    QTest::newRow("accented letter case is not folded") << "pomodorigiallì" << true;
    // Without a store file the user gets the same wrong-password message, not the read-error one.
    QTest::newRow("store missing") << "pomodorigialli" << false;
}

void TestPassword::loginRefuses()
{
    QFETCH(QString, typed);
    QFETCH(bool, withStore);
    TestApp t(withStore);
    t->start();
    TfrmPassword *login = t->frmPassword();
    typeText(login->txtPassword, typed);
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kErrata}}));
    QVERIFY(login->isVisible());
    QVERIFY(!t->frmAvvio()->isVisible());
    // A refused entry is cleared so the user starts again.
    QCOMPARE(login->txtPassword->text(), QString());
}

void TestPassword::unreadableStore()
{
    TestApp t;
    // A non-hex pair makes the store unreadable, so read throws and the window reports a read
    // error instead of a wrong password.
    t.writeFile(QStringLiteral("unins000.dll"), "[Accesso]\nValore=74D4XX\n");
    t->start();
    TfrmPassword *login = t->frmPassword();
    typeText(login->txtPassword, QStringLiteral("pomodorigialli"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kLettura}}));
    // The window stays as it was, entry included.
    QCOMPARE(login->txtPassword->text(), QStringLiteral("pomodorigialli"));
    QVERIFY(login->isVisible());
}

void TestPassword::okButtonAndEnterNeedText()
{
    TestApp t;
    t->start();
    TfrmPassword *login = t->frmPassword();
    QVERIFY(!login->cmdOK->isEnabled());
    // An entry of blanks only counts as empty, so it neither enables OK nor lets Enter try a
    // login.
    typeText(login->txtPassword, QStringLiteral("   "));
    QVERIFY(!login->cmdOK->isEnabled());
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QCOMPARE(t.messages().take(), QList<Shown>());
    QVERIFY(login->isVisible());
    typeText(login->txtPassword, QStringLiteral("x"));
    QVERIFY(login->cmdOK->isEnabled());
    // Deleting the only non-blank character disables OK again.
    QTest::keyClick(login->txtPassword, Qt::Key_Backspace);
    QVERIFY(!login->cmdOK->isEnabled());
}

void TestPassword::focusFrame()
{
    TestApp t;
    t->start();
    TfrmPassword *login = t->frmPassword();
    // The window must be active before setFocus takes effect, and the frame follows focus through
    // events, hence the waiting checks.
    QVERIFY(QTest::qWaitForWindowActive(login));
    login->txtPassword->setFocus();
    // The effPassword frame is shown only while the password field has focus.
    QTRY_VERIFY(login->effPassword->isVisible());
    login->cmdEsci->setFocus();
    QTRY_VERIFY(!login->effPassword->isVisible());
}

void TestPassword::change_data()
{
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("newTyped");
    QTest::addColumn<QString>("confirmTyped");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("success, stored in capitals") << " PomodoriGialli"
                                                 << "nuova chiave"
                                                 << "nuova chiave " << kSuccesso << "NUOVA CHIAVE";
    QTest::newRow("old wrong") << "pomodori"
                               << "x"
                               << "x" << kVecchia << "POMODORIGIALLI";
    // The new password and its confirmation are compared with letter case, unlike the login.
    QTest::newRow("confirmation differs in case") << "pomodorigialli"
                                                  << "abc"
                                                  << "ABC" << kConferma << "POMODORIGIALLI";
    // Characters above 255 must be refused because Encrypt keeps only the low 8 bits of each
    // character.
    QTest::newRow("character above 255 refused")
        << "pomodorigialli" << QStringLiteral("Ωmega") << QStringLiteral("Ωmega")
        << "Attenzione: la nuova password contiene caratteri non ammessi. Usare soltanto lettere, cifre e "
           "simboli "
           "dell'alfabeto latino."
        << "POMODORIGIALLI";
}

void TestPassword::change()
{
    QFETCH(QString, oldTyped);
    QFETCH(QString, newTyped);
    QFETCH(QString, confirmTyped);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TestApp t;
    t->start();
    TfrmPassword *login = t->frmPassword();
    // Whatever is typed at login has no effect on opening the change window.
    typeText(login->txtPassword, QStringLiteral("abc"));
    QTest::mouseClick(login->btnCambiaPassword, Qt::LeftButton);
    TfrmCambiaPassword *change = t->frmCambiaPassword();
    QVERIFY(change->isVisible());
    QVERIFY(!login->isVisible());
    QVERIFY(!change->cmdOK->isEnabled());
    typeInto(change->txtPasswordOld, oldTyped);
    typeInto(change->txtPasswordNew, newTyped);
    // OK stays disabled until all three fields hold text.
    QVERIFY(!change->cmdOK->isEnabled());
    typeInto(change->txtConferma, confirmTyped);
    QVERIFY(change->cmdOK->isEnabled());
    QTest::mouseClick(change->cmdOK, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, message}}));
    // On every failure the store still holds the initial password.
    QCOMPARE(passwordstore::read(t.folder()), stored);
    if (message == kSuccesso) {
        // Back to the login window, emptied.
        QVERIFY(!change->isVisible());
        QVERIFY(login->isVisible());
        QCOMPARE(login->txtPassword->text(), QString());
    } else if (message == kVecchia) {
        // A wrong old password empties only the old field; the new password is kept.
        QCOMPARE(change->txtPasswordOld->text(), QString());
        QCOMPARE(change->txtPasswordNew->text(), newTyped);
    } else {
        // A bad confirmation or a refused character keeps the old password and empties both new
        // fields.
        QCOMPARE(change->txtPasswordOld->text(), oldTyped);
        QCOMPARE(change->txtPasswordNew->text(), QString());
        QCOMPARE(change->txtConferma->text(), QString());
    }
    // Every failure leaves the change window open.
    QVERIFY(message == kSuccesso || change->isVisible());
}

void TestPassword::changeEnterCyclesFields()
{
    TestApp t;
    t->start();
    QTest::mouseClick(t->frmPassword()->btnCambiaPassword, Qt::LeftButton);
    TfrmCambiaPassword *change = t->frmCambiaPassword();
    QVERIFY(QTest::qWaitForWindowActive(change));
    change->txtPasswordOld->setFocus();
    // All three fields hold valid values, so a confirming Enter would succeed, and the empty
    // message list proves it does not.
    for (QLineEdit *f : {change->txtPasswordOld, change->txtPasswordNew, change->txtConferma})
        typeInto(f, QStringLiteral("pomodorigialli"));
    QTest::keyClick(change->txtPasswordOld, Qt::Key_Return);
    // Enter moves focus from the old field to the new one, then to the confirmation, then back to
    // the old field.
    QTRY_COMPARE(QApplication::focusWidget(), change->txtPasswordNew);
    QTest::keyClick(change->txtPasswordNew, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), change->txtConferma);
    QTest::keyClick(change->txtConferma, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), change->txtPasswordOld);
    QCOMPARE(t.messages().take(), QList<Shown>()); // Enter never confirms
    // Esci closes the change window and brings back the login window.
    QTest::mouseClick(change->cmdEsci, Qt::LeftButton);
    QVERIFY(t->frmPassword()->isVisible());
}

void TestPassword::changedPasswordWorksAtLogin()
{
    TestApp t;
    // The store is written before start, so the login reads the new password.
    passwordstore::write(t.folder(), QStringLiteral("CIAO"));
    t->start();
    TfrmPassword *login = t->frmPassword();
    typeText(login->txtPassword, QStringLiteral("pomodorigialli"));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kErrata}}));
    // The new password matches in any letter case, like the initial one.
    typeText(login->txtPassword, QStringLiteral("cIaO"));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QVERIFY(t->frmAvvio()->isVisible());
}

SINTAREL_TEST_MAIN(TestPassword)
#include "tst_password.moc"
