/*
 * Checks the program's keys across its windows: Enter and Return on a focused push button run that
 * button's command, Return in a ranking window's find field or list only finds, and F1 opens the
 * window's help topic. cases() maps a window name to a function that opens a fresh instance and to
 * its buttons, each with a check that the command ran and an optional step taken before the key.
 * enterPressesFocusedButton builds a new TestApp for each button and each key, so nothing one
 * press does reaches the next. Windows the test creates itself are kept in a unique_ptr holder,
 * while windows handed out by TestApp are returned without it.
 */
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "archive/ApriArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/FullScreenWindow.h"
#include "editor/Torneo.h"
#include "export/ExpTorneo.h"
#include "lists/CandidateListView.h"
#include "lists/Segnalati.h"
#include "lists/TrovaPagina.h"
#include "printouts/AnteprimaPagina.h"
#include "printouts/StampaPagina.h"
#include "rankings/ApriClassifica.h"
#include "rankings/ExpClassifica.h"
#include "rankings/LineList.h"
#include "shell/Avvio.h"
#include "support/testapp.h"
#include "tools/Calcolatrice_Scientifica.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using F = TScheda::Field;

namespace
{

// Writes two eligible records, ROSSI MARIO first and VERDI ANNA second, so a search for VERDI is
// expected to select row 1. The file is closed before the program's session opens the same path.
void writeSession(TestApp &t)
{
    SessionFile file(t.path(QStringLiteral("Prova.vai")));
    for (const char *name : {"ROSSI MARIO", "VERDI ANNA"}) {
        TScheda s = TScheda::blank();
        s.setText(F::Concorrente, QString::fromLatin1(name));
        s.setText(F::Email, QStringLiteral("12/06/2024"));
        s.setText(F::Punteggio, QStringLiteral("20,00"));
        s.setEligible(true);
        file.append(s);
    }
    file.close();
    t->session().open(t.path(QStringLiteral("Prova.vai")), QStringLiteral("Prova"));
}

// One window of the program: how to open it fresh, and for each of its push
// buttons how to tell that the button's command ran.
struct Press {
    // Object name of the button, looked up with getChild in the opened window.
    QString button;
    // Called after the key is sent; true when the effect of the button's command can be seen, from
    // the TestApp or the window.
    std::function<bool(TestApp &, QWidget *)> ran;
    // Runs after the window is open and before the button gets focus; by default it does nothing.
    std::function<void(TestApp &)> before = [](TestApp &) {};
};
// open receives the holder so that a window it creates is deleted when the press ends; windows
// that TestApp gives out are returned without it.
struct WindowCase {
    std::function<QWidget *(TestApp &, std::unique_ptr<QWidget> &)> open;
    QList<Press> presses;
};

// The command counts as run when it hid its window.
bool closed(TestApp &, QWidget *w)
{
    return !w->isVisible();
}
// Exactly one print job, so a command that printed twice on one key fails as well.
bool printed(TestApp &t, QWidget *)
{
    return t.print().jobs.size() == 1;
}
// True when TestApp has recorded a message; take() is also used further down to discard messages
// after a press.
bool messageShown(TestApp &t, QWidget *)
{
    return !t.messages().take().isEmpty();
}

// Resetting the holder deletes any widget it held before; w keeps its own type and is returned as
// a QWidget so the open functions can end in one expression.
template <typename W> QWidget *own(std::unique_ptr<QWidget> &holder, W *w)
{
    holder.reset(w);
    w->show();
    return w;
}

QMap<QString, WindowCase> cases()
{
    QMap<QString, WindowCase> c;
    // A wrong password is typed first, so cmdOK is judged by the message it shows; cmdEsci must
    // hide the login window and ask the program to quit.
    c[QStringLiteral("login")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &) -> QWidget * {
            t->start();
            typeText(t->frmPassword()->txtPassword, QStringLiteral("sbagliata"));
            return t->frmPassword();
        },
        {{QStringLiteral("cmdOK"), messageShown},
         {QStringLiteral("cmdEsci"),
          [](TestApp &t, QWidget *w) { return !w->isVisible() && t->quitRequested(); }},
         {QStringLiteral("btnCambiaPassword"),
          [](TestApp &t, QWidget *) { return t->frmCambiaPassword()->isVisible(); }}}};
    // Reached through the login window's button; all three fields hold the same wrong password, so
    // cmdOK is again judged by its message, and cmdEsci must bring the login window back.
    c[QStringLiteral("change password")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &) -> QWidget * {
            t->start();
            t->frmPassword()->btnCambiaPassword->click();
            TfrmCambiaPassword *w = t->frmCambiaPassword();
            for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
                typeText(getChild<QLineEdit>(w, QString::fromLatin1(name)), QStringLiteral("sbagliata"));
            return w;
        },
        {{QStringLiteral("cmdOK"), messageShown}, {QStringLiteral("cmdEsci"), [](TestApp &t, QWidget *w) {
                                                       return !w->isVisible() &&
                                                              t->frmPassword()->isVisible();
                                                   }}}};
    // btnCerca is expected to list both records that writeSession wrote.
    c[QStringLiteral("search filters")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            writeSession(t);
            return own(holder, new TfrmTrovaPagina(t.app(), t->session(), t->frmTorneo()));
        },
        {{QStringLiteral("btnAnnulla"), closed},
         {QStringLiteral("btnCerca"), [](TestApp &, QWidget *w) {
              return static_cast<TfrmTrovaPagina *>(w)->lstRecords->count() == 2;
          }}}};
    // btnCerca is clicked first so both records are listed; with VERDI in the find field, btnTrova
    // must then select the second row.
    c[QStringLiteral("search results")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            writeSession(t);
            auto *w = new TfrmTrovaPagina(t.app(), t->session(), t->frmTorneo());
            own(holder, w);
            w->btnCerca->click();
            w->txtTrova->setText(QStringLiteral("VERDI"));
            return w;
        },
        {{QStringLiteral("btnTrova"),
          [](TestApp &, QWidget *w) {
              return static_cast<TfrmTrovaPagina *>(w)->lstRecords->selectedRow() == 1;
          }},
         {QStringLiteral("btnChiudi"), closed},
         {QStringLiteral("btnStampa"), printed}}};
    // Both records are eligible, so VERDI is expected at row 1 here too.
    c[QStringLiteral("eligible")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            writeSession(t);
            auto *w = new TfrmSegnalati(t.app(), t->session(), t->frmTorneo());
            own(holder, w);
            w->txtTrova->setText(QStringLiteral("VERDI"));
            return w;
        },
        {{QStringLiteral("btnTrova"),
          [](TestApp &, QWidget *w) {
              return static_cast<TfrmSegnalati *>(w)->lstRecords->selectedRow() == 1;
          }},
         {QStringLiteral("btnChiudi"), closed},
         {QStringLiteral("btnStampa"), printed}}};
    // Built from the tournament editor's current sheet values; btnAnnulla must close the window
    // without leaving a print job.
    c[QStringLiteral("sheet print")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            return own(holder, new TfrmStampaPagina(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo()));
        },
        {{QStringLiteral("btnStampa"), printed}, {QStringLiteral("btnAnnulla"), [](TestApp &t, QWidget *w) {
                                                      return !w->isVisible() && t.print().jobs.isEmpty();
                                                  }}}};
    c[QStringLiteral("sheet preview")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            return own(holder,
                       new TfrmAnteprimaPagina(t.app(), t->frmTorneo()->sheetValues(), t->frmTorneo()));
        },
        {{QStringLiteral("btnStampa"), printed}, {QStringLiteral("btnAnnulla"), [](TestApp &t, QWidget *w) {
                                                      return !w->isVisible() && t.print().jobs.isEmpty();
                                                  }}}};
    // btnStampa asks a question before printing; the before step answers yes ahead of the key, so
    // the press can end in one print job.
    c[QStringLiteral("merit ranking")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            writeSession(t);
            auto *w = new TfrmExpClassifica(t.app(), t->frmApriClassifica());
            w->setSessionPath(t.path(QStringLiteral("Prova.vai")));
            own(holder, w);
            w->txtTrova->setText(QStringLiteral("VERDI"));
            return w;
        },
        {{QStringLiteral("btnTrova"),
          [](TestApp &, QWidget *w) {
              return static_cast<TfrmExpClassifica *>(w)->lstRecords->selectedRow() == 1;
          }},
         {QStringLiteral("btnStampa"), printed,
          [](TestApp &t) { t.messages().answer(true); }}, // "Si vuole stampare la presente graduatoria?"
         {QStringLiteral("btnEsci"), closed}}};
    // The calculator sends its result to the editor's score field: btnImporta must leave "0"
    // there, while btnChiudi must leave the field at "0,00".
    c[QStringLiteral("calculator")] = {
        [](TestApp &t, std::unique_ptr<QWidget> &holder) {
            return own(holder, new TfrmCalcolatrice_Scientifica(t.app(), t->frmTorneo()->txtPunteggio,
                                                                t->frmTorneo()));
        },
        {{QStringLiteral("btnImporta"),
          [](TestApp &t, QWidget *w) {
              return !w->isVisible() && t->frmTorneo()->txtPunteggio->text() == u"0";
          }},
         {QStringLiteral("btnChiudi"), [](TestApp &t, QWidget *w) {
              return !w->isVisible() && t->frmTorneo()->txtPunteggio->text() == u"0,00";
          }}}};
    return c;
}

} // namespace

class TestEnterKey : public QObject
{
    Q_OBJECT
private slots:
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterInRankingFieldAndList();
    void f1OpensHelp_data();
    void f1OpensHelp();
};

// One row per window name of cases(); the map is built again in the test, and each call makes new
// functions.
void TestEnterKey::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : cases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// Each push button of a window, focused, runs its command on Enter and on Return.
void TestEnterKey::enterPressesFocusedButton()
{
    QFETCH(QString, window);
    const WindowCase wc = cases().value(window);
    for (const Press &p : wc.presses) {
        for (Qt::Key key : {Qt::Key_Enter, Qt::Key_Return}) {
            // A fresh program for each key, so a window that the previous press closed or a print
            // it made does not carry over.
            TestApp t;
            std::unique_ptr<QWidget> holder;
            QWidget *w = wc.open(t, holder);
            // The window must be active before one of its buttons can take the keyboard focus.
            QVERIFY(QTest::qWaitForWindowActive(w));
            auto *button = getChild<QPushButton>(w, p.button);
            QVERIFY(button);
            // A disabled button would ignore the key, and the check would fail without naming the
            // cause.
            QVERIFY2(button->isEnabled(), qPrintable(p.button));
            p.before(t);
            button->setFocus(Qt::TabFocusReason);
            // Focus moves through the event loop, so the comparison is retried until it holds.
            QTRY_COMPARE(QApplication::focusWidget(), button);
            // Sent where the keyboard sends it: to the focused widget.
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY2(p.ran(t, w),
                     qPrintable(p.button + QString::fromLatin1(key == Qt::Key_Enter ? " Enter" : " Return")));
            // The program's own look: Verdana on every push button.
            QCOMPARE(button->font().family(), QStringLiteral("Verdana"));
            // Messages the command showed are discarded before closing, so only problems are
            // checked below.
            t.messages().take();
            // A window the command left open is closed while its TestApp still exists.
            if (w->isVisible())
                w->close();
            QVERIFY2(t.messages().problems().isEmpty(), qPrintable(t.messages().problems().join(u'\n')));
        }
    }
}

// In a ranking window Enter in the find field or the list finds, never prints.
void TestEnterKey::enterInRankingFieldAndList()
{
    // Ranking window opened directly on the session that writeSession wrote, as in the "merit
    // ranking" case.
    TestApp t;
    writeSession(t);
    TfrmExpClassifica w(t.app(), t->frmApriClassifica());
    w.setSessionPath(t.path(QStringLiteral("Prova.vai")));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.txtTrova->setText(QStringLiteral("VERDI"));
    w.txtTrova->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.txtTrova);
    // Return in the find field must select VERDI ANNA, row 1.
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    QCOMPARE(w.lstRecords->selectedRow(), 1);
    w.lstRecords->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.lstRecords);
    // Return in the list must neither print nor ask the print question, and must leave the window
    // open.
    QTest::keyClick(w.lstRecords, Qt::Key_Return);
    QVERIFY(t.messages().take().isEmpty()); // no "Si vuole stampare...?"
    QVERIFY(t.print().jobs.isEmpty());
    QVERIFY(w.isVisible());
}

void TestEnterKey::f1OpensHelp_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("topic");
    // Each row pairs the window's object name with the title its help page must show.
    QTest::newRow("start screen") << "frmAvvio"
                                  << "Uno sguardo a Sintarel";
    QTest::newRow("new session") << "frmCreaArchivio"
                                 << "Gestione sessioni d'esame";
    QTest::newRow("session list") << "frmApriArchivio"
                                  << "Gestione sessioni d'esame";
    QTest::newRow("ranking selection") << "frmApriClassifica"
                                       << "Visualizzazione graduatorie";
    QTest::newRow("merit ranking") << "frmExpClassifica"
                                   << "Visualizzazione graduatorie";
    QTest::newRow("export") << "frmExpTorneo"
                            << "Esportazione archivio candidati esaminati in Microsoft Excel";
}

// F1 in a window with a help icon opens its help page, wherever the focus is.
void TestEnterKey::f1OpensHelp()
{
    QFETCH(QString, window);
    QFETCH(QString, topic);
    TestApp t;
    writeSession(t);
    // Owns the two windows this test creates; the full-screen windows belong to TestApp.
    std::unique_ptr<QWidget> ranking;
    QWidget *w = nullptr;
    if (window == QLatin1String("frmExpClassifica")) {
        auto *merit = new TfrmExpClassifica(t.app(), t->frmApriClassifica());
        merit->setSessionPath(t.path(QStringLiteral("Prova.vai")));
        w = own(ranking, merit);
    } else if (window == QLatin1String("frmExpTorneo")) {
        t->session().open(t.path(QStringLiteral("Prova.vai")), QStringLiteral("Prova"));
        w = own(ranking, new TfrmExpTorneo(t.app(), t->session().path(), t->frmTorneo()));
    } else {
        // Full-screen windows are taken from TestApp and shown through showWindow.
        const QMap<QString, FullScreenWindow *> screens{
            {QStringLiteral("frmAvvio"), t->frmAvvio()},
            {QStringLiteral("frmCreaArchivio"), t->frmCreaArchivio()},
            {QStringLiteral("frmApriArchivio"), t->frmApriArchivio()},
            {QStringLiteral("frmApriClassifica"), t->frmApriClassifica()}};
        FullScreenWindow *screen = screens.value(window);
        // Fails when the data names a window that is neither created above nor listed here.
        QVERIFY(screen);
        screen->showWindow();
        w = screen;
    }
    QVERIFY(QTest::qWaitForWindowActive(w));
    QString shown;
    // Every modal window that appears is closed, so the key press returns; only the help window,
    // frmGuida, gives its title.
    whenModal([&](QWidget *modal) {
        if (modal->objectName() == QLatin1String("frmGuida"))
            shown = getChild<QLabel>(modal, QStringLiteral("lblTitolo"))->text();
        modal->close();
    });
    // F1 goes to the focused widget, as the keyboard would send it, or to the window itself when
    // nothing has focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(target, Qt::Key_F1);
    // shown stays empty when no help window appeared, so the comparison fails then as well.
    QCOMPARE(shown, topic);
}

SINTAREL_TEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
