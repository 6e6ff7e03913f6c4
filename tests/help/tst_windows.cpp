/*
 * Drives the help, information and splash windows through the running application and records what
 * each one showed. A ModalWatch checks every 10 ms for the active modal widget and hands the first
 * one it finds to a callback; onNextModal fills a Seen with the window's name, caption, size,
 * centre, title, text and link colour, runs optional steps, then closes the window so the call
 * that opened it can return. A watch has to exist before the call that opens its window, and its
 * Seen must outlive it. TestApp supplies the application, a fake desktop shell whose opened list
 * records every URL handed over, and a message sink the tests expect to stay empty.
 */
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "help/Guida.h"
#include "help/HelpActions.h"
#include "help/Info.h"
#include "help/Splash.h"
#include "help/TextLink.h"
#include "help/helptopics.h"
#include "help/maker.h"
#include "help/openurl.h"
#include "shell/Avvio.h"
#include "support/testapp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace
{

// What a modal help, information or splash window looked like while it was up.
struct Seen {
    // A guarded pointer: it turns null once the window is deleted, which is how the tests check
    // that closing destroyed the window.
    QPointer<QWidget> window;
    QString objectName;
    QString caption;
    QSize size;
    // Centre of the frame geometry, decorations included; placement compares it with a screen or
    // owner centre.
    QPoint centre;
    QString title;
    QString text;
    // The link's colour when the window was first caught, before any step ran.
    QColor linkColor;
    QList<QColor> colours; // the link's colour after each step a test took
};

// Runs fn on the next modal window to come up while this object lives. Unlike
// a watch that outlives its test, a window that never opens leaves nothing
// behind to act on a later test's windows.
class ModalWatch
{
public:
    // The timer needs a running event loop, so fn only runs once the modal window's own loop is
    // turning; only one window is acted on per watch.
    explicit ModalWatch(std::function<void(QWidget *)> fn)
    {
        m_timer.setInterval(10);
        // The lambda uses this; the connection belongs to m_timer, which is destroyed with the
        // watch, so no timeout can arrive afterwards.
        QObject::connect(&m_timer, &QTimer::timeout, [this, fn]() {
            if (QWidget *w = QApplication::activeModalWidget()) {
                // The timer stops before fn runs because fn may open further modal windows, as in
                // helpButtonsOfOpenedWindows, and this watch must not fire on those too.
                m_timer.stop();
                fn(w);
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Runs steps on the next modal window, notes what it showed, then closes it
// with its "Chiudi" button, so a failed check never leaves the test hanging.
std::unique_ptr<ModalWatch> onNextModal(Seen &seen, std::function<void(QWidget *, Seen &)> steps = {})
{
    // seen is captured by reference, so each test declares its Seen before the watch and keeps
    // both until its checks end.
    return std::make_unique<ModalWatch>([&seen, steps](QWidget *w) {
        seen.window = w;
        seen.objectName = w->objectName();
        seen.caption = w->windowTitle();
        seen.size = w->size();
        seen.centre = w->frameGeometry().center();
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTitolo")))
            seen.title = l->text();
        if (auto *m = w->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida")))
            seen.text = m->toPlainText();
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb")))
            seen.linkColor = link->color();
        // Steps run while the window is still up and before it is closed, so they can press on its
        // controls and read them.
        if (steps)
            steps(w, seen);
        // Closing through btnChiudi goes through the window's own button; a window without one is
        // closed directly.
        if (auto *close = w->findChild<QPushButton *>(QStringLiteral("btnChiudi")))
            close->click();
        else
            w->close();
    });
}

// How the memo shows a topic: each CR LF is one line break.
QString shownText(const QString &title)
{
    // find's result is dereferenced without a check, so the title has to name a known topic.
    QString text = helptopics::text(*helptopics::find(title));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Finds a top-level window by object name; the first match wins, and no match gives null.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Press and release on the link and on its icon, noting the link's colour
// after each, then press on the link and let go away from it.
void pressLinkAndIcon(QWidget *w, Seen &seen, const QString &iconName)
{
    auto *link = getChild<TextLink>(w, QStringLiteral("lnkWeb"));
    auto *icon = getChild<ImageButton>(w, iconName);
    // With either widget missing nothing is pressed and colours stays short, which the caller's
    // comparison then reports.
    if (!link || !icon)
        return;
    QTest::mousePress(link, Qt::LeftButton);
    seen.colours << link->color();
    QTest::mouseRelease(link, Qt::LeftButton);
    seen.colours << link->color();
    QTest::mousePress(icon, Qt::LeftButton);
    seen.colours << link->color();
    QTest::mouseRelease(icon, Qt::LeftButton);
    seen.colours << link->color();
    QTest::mousePress(link, Qt::LeftButton);
    // The release point lies 20 pixels to the right of the link and 20 above it, outside the link,
    // so this press does not open anything; the colour still goes back to dark blue.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, -20));
    seen.colours << link->color();
}

// The colour after each of pressLinkAndIcon's five steps: orange while held, dark blue once
// released, the same for the icon, and dark blue after letting go away from the link. Only the two
// completed presses open a target, which is why the tests expect two opened URLs.
const QList<QColor> kPressReleaseTwiceThenDragOff = {
    TextLink::kOrange, TextLink::kDarkBlue, TextLink::kOrange, TextLink::kDarkBlue, TextLink::kDarkBlue};

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    void helpButtons_data();
    void helpButtons();
    void helpButtonsOfOpenedWindows_data();
    void helpButtonsOfOpenedWindows();
    void startScreenIcons_data();
    void startScreenIcons();
    void helpWindow();
    void manualLinkWithBlanksInFolder();
    void infoWindowMailLink();
    void splashWindowWebLink();
    void placement();
    void helpWindowsInTurnAreIndependent();
    void unknownTitleStillOpens();
};

void TestWindows::helpButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("start screen") << "frmAvvio"
                                  << "imgGuida" << helptopics::startTitle();
    QTest::newRow("create session") << "frmCreaArchivio"
                                    << "imgGuida" << helptopics::sessionTitle();
    QTest::newRow("session list") << "frmApriArchivio"
                                  << "imgGuida" << helptopics::sessionTitle();
    // The session editor's help button is cmdGuida rather than imgGuida.
    QTest::newRow("session editor") << "frmTorneo"
                                    << "cmdGuida" << helptopics::sessionTitle();
    QTest::newRow("ranking selection") << "frmApriClassifica"
                                       << "imgGuida" << helptopics::rankingTitle();
}

// The help buttons of the long-lived windows each open a fresh help window on
// their topic, and leave nothing behind.
void TestWindows::helpButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, title);
    TestApp t;
    QWidget *w = topLevel(window);
    // The named window has to exist once TestApp is built; topLevel finds it by name.
    QVERIFY2(w, qPrintable(window));
    auto *b = getChild<QAbstractButton>(w, button);
    QVERIFY2(b, qPrintable(window + QStringLiteral(" has no ") + button));

    Seen seen;
    // The watch is made before the click because the click only returns after the modal help
    // window has been closed.
    auto watch = onNextModal(seen);
    b->click();
    QCOMPARE(seen.objectName, QStringLiteral("frmGuida"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, shownText(title));
    QVERIFY(seen.window.isNull()); // destroyed on closing
    // Opening help alone hands nothing to the desktop and shows no message.
    QVERIFY(t.shell().opened.isEmpty());
    QVERIFY(t.messages().take().isEmpty());
}

void TestWindows::helpButtonsOfOpenedWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("alphabetical ranking") << "frmApriClassifica"
                                          << "btnApri"
                                          << "imgGuida" << helptopics::rankingTitle();
    QTest::newRow("merit ranking") << "frmApriClassifica"
                                   << "btnExcel"
                                   << "imgGuida" << helptopics::rankingTitle();
    QTest::newRow("spreadsheet export") << "frmTorneo"
                                        << "cmdExcel"
                                        << "cmdGuida" << helptopics::exportTitle();
}

// The windows opened on demand over a session: their help buttons too open
// their topic, on top of them.
void TestWindows::helpButtonsOfOpenedWindows()
{
    QFETCH(QString, window);
    QFETCH(QString, opener);
    QFETCH(QString, button);
    QFETCH(QString, title);
    TestApp t;
    // A session file with one record, so the windows opened from it have a row to show and act on.
    const QString session = t.path(QStringLiteral("Prova.vai"));
    {
        SessionFile file(session);
        TScheda r = TScheda::blank();
        r.setText(TScheda::Field::Concorrente, QStringLiteral("Rossi Anna"));
        r.setText(TScheda::Field::Email, QStringLiteral("15/06/2026"));
        r.setText(TScheda::Field::Punteggio, QStringLiteral("80,00"));
        r.setEligible(true);
        file.append(r);
        file.close();
    }
    QWidget *w = topLevel(window);
    QVERIFY2(w, qPrintable(window));
    // When present, these labels point the window at the new file and name; lstFiles must then
    // list that single file, and its first row is selected so the opener has something to open.
    if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblFile")))
        l->setText(session);
    if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblNome")))
        l->setText(QStringLiteral("Prova"));
    w->show();
    if (auto *list = w->findChild<QAbstractItemView *>(QStringLiteral("lstFiles"))) {
        QVERIFY(list->model() && list->model()->rowCount() == 1);
        list->setCurrentIndex(list->model()->index(0, 0));
    }
    auto *open = getChild<QAbstractButton>(w, opener);
    QVERIFY2(open, qPrintable(window + QStringLiteral(" has no ") + opener));

    QString openedName;
    bool hadButton = false;
    Seen seen;
    std::unique_ptr<ModalWatch> helpWatch;
    // openedWatch catches the window that opener shows, arms helpWatch and then clicks help, so
    // the help window is caught on top of it. helpWatch lives outside the lambda so it outlives
    // the click that triggers it.
    ModalWatch openedWatch([&](QWidget *opened) {
        openedName = opened->objectName();
        if (auto *help = opened->findChild<QAbstractButton *>(button)) {
            hadButton = true;
            helpWatch = onNextModal(seen);
            help->click();
        }
        // Closing the opened window lets open->click() return.
        opened->close();
    });
    open->click();
    QVERIFY2(hadButton, qPrintable(openedName + QStringLiteral(" has no ") + button));
    QCOMPARE(seen.objectName, QStringLiteral("frmGuida"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, shownText(title));
    QVERIFY(seen.window.isNull());
}

void TestWindows::startScreenIcons_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("help") << "imgGuida"
                          << "frmGuida"
                          << " Guida all'utilizzo del software" << QSize(670, 572);
    QTest::newRow("information") << "imgInfo"
                                 << "frmInfo"
                                 << " Informazioni su Sintarel" << QSize(473, 579);
    QTest::newRow("splash") << "imgCopyright"
                            << "frmSplash" << QStringLiteral(" Sintarel - ") + maker::notice()
                            << QSize(661, 467);
}

void TestWindows::startScreenIcons()
{
    QFETCH(QString, icon);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    TestApp t;
    // The start screen has to be shown for the mouse click to reach its icons.
    t->frmAvvio()->showWindow();
    Seen seen;
    auto watch = onNextModal(seen);
    QTest::mouseClick(getChild<ImageButton>(t->frmAvvio(), icon), Qt::LeftButton);
    QCOMPARE(seen.objectName, window);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.size, size);
    QVERIFY(seen.window.isNull());
    // The start screen stays visible after the modal window has closed.
    QVERIFY(t->frmAvvio()->isVisible());
    QVERIFY(t.shell().opened.isEmpty());

    // The web banner goes straight to the desktop.
    QTest::mouseClick(t->frmAvvio()->imgSito, Qt::LeftButton);
    QCOMPARE(t.shell().opened, QList<QUrl>{QUrl(maker::webAddress())});
}

void TestWindows::helpWindow()
{
    TestApp t;
    Seen seen;
    auto watch = onNextModal(seen, [](QWidget *w, Seen &s) {
        auto *memo = getChild<QPlainTextEdit>(w, QStringLiteral("txtGuida"));
        // Green is a marker rather than a link colour: it records that the memo was read-only and
        // wrapped at the widget's width, and it is the first entry expected in colours.
        if (memo && memo->isReadOnly() && memo->lineWrapMode() == QPlainTextEdit::WidgetWidth)
            s.colours << Qt::green; // read-only, word-wrapped memo
        pressLinkAndIcon(w, s, QStringLiteral("imgPDF"));
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb")))
            s.text = link->text();
    });
    help::openTopic(t.app(), t->frmAvvio(), helptopics::rankingTitle());
    QCOMPARE(seen.title, helptopics::rankingTitle());
    QCOMPARE(seen.linkColor, TextLink::kDarkBlue);
    QCOMPARE(seen.text, QStringLiteral("Visualizza guida in formato PDF"));
    // The green marker followed by the five colours from pressLinkAndIcon.
    QCOMPARE(seen.colours, QList<QColor>{QColor(Qt::green)} + kPressReleaseTwiceThenDragOff);
    const QUrl manual = QUrl::fromLocalFile(t.folder() + QStringLiteral("Guida.pdf"));
    // The two completed presses, on the link and on the PDF icon, each hand the manual over;
    // letting go away from the link does not.
    QCOMPARE(t.shell().opened, (QList<QUrl>{manual, manual}));
    QVERIFY(t.messages().take().isEmpty()); // a missing manual is the desktop's business
}

// The program's folder may hold blanks: the manual still reaches the desktop
// whole, as one file URL. It is the program's own file, not the data folder's.
void TestWindows::manualLinkWithBlanksInFolder()
{
    QTemporaryDir dir;
    // The resource folder holds blanks and differs from dataFolder, so the expected URL shows
    // which of the two the manual is taken from.
    const QString folder = dir.path() + QStringLiteral("/Programmi di prova/Sintarel 2/");
    QVERIFY(QDir().mkpath(folder));
    AppServices s;
    s.dataFolder = dir.path();
    s.resourceFolder = folder;
    s.messages = std::make_unique<FakeMessages>();
    // The raw pointer is kept so the test can read opened after ownership has passed to s.shell
    // and then to app.
    auto *shell = new FakeDesktopShell;
    s.shell.reset(shell);
    s.clock = std::make_unique<FixedClock>();
    AppContext app(std::move(s));

    Seen seen;
    auto watch = onNextModal(seen, [](QWidget *w, Seen &) {
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb")))
            QTest::mouseClick(link, Qt::LeftButton);
    });
    // A null owner is accepted.
    help::openTopic(app, nullptr, helptopics::startTitle());
    QCOMPARE(shell->opened.size(), 1);
    QVERIFY(shell->opened.first().isLocalFile());
    QCOMPARE(shell->opened.first().toLocalFile(), folder + QStringLiteral("Guida.pdf"));
    // The desktop receives exactly what urlFor makes of manualCommand for the resource folder.
    QCOMPARE(TMisc::urlFor(helplinks::manualCommand(app.services().resourceFolder)), shell->opened.first());
}

void TestWindows::infoWindowMailLink()
{
    TestApp t;
    Seen seen;
    auto watch = onNextModal(seen, [](QWidget *w, Seen &s) {
        pressLinkAndIcon(w, s, QStringLiteral("imgEmail"));
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb")))
            s.text = link->text();
    });
    help::openInfo(t.app(), t->frmAvvio());
    QCOMPARE(seen.objectName, QStringLiteral("frmInfo"));
    QCOMPARE(seen.text, maker::emailAddress());
    QCOMPARE(seen.linkColor, TextLink::kDarkBlue);
    QCOMPARE(seen.colours, kPressReleaseTwiceThenDragOff);
    // Two opens, one from the link and one from the mail icon, each with the same mailto URL whose
    // subject and body keep literal blanks.
    QCOMPARE(t.shell().opened.size(), 2);
    for (const QUrl &url : t.shell().opened)
        QCOMPARE(url.toString(),
                 QStringLiteral("mailto:") + maker::emailAddress() +
                     QStringLiteral("?subject=Software Sintarel&body=Salve, desidererei avere "
                                    "le seguenti informazioni sul software in oggetto:"));
    QVERIFY(seen.window.isNull());
}

void TestWindows::splashWindowWebLink()
{
    TestApp t;
    Seen seen;
    auto watch = onNextModal(seen, [](QWidget *w, Seen &s) {
        pressLinkAndIcon(w, s, QStringLiteral("imgWeb"));
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb")))
            s.text = link->text();
        // seen.size is overwritten with the logo's size, so the 625 by 380 checked below belongs
        // to the logo, not to the window.
        if (auto *logo = w->findChild<QWidget *>(QStringLiteral("imgLogo")))
            s.size = logo->size();
    });
    help::openSplash(t.app(), t->frmAvvio());
    QCOMPARE(seen.objectName, QStringLiteral("frmSplash"));
    QVERIFY(seen.caption.startsWith(QStringLiteral(" Sintarel - ")));
    QVERIFY(seen.caption.contains(maker::name()));
    QCOMPARE(seen.size, QSize(625, 380));
    // The link shows webAddressShown, while the desktop is given webAddress.
    QCOMPARE(seen.text, maker::webAddressShown());
    QCOMPARE(seen.colours, kPressReleaseTwiceThenDragOff);
    QCOMPARE(t.shell().opened, (QList<QUrl>{QUrl(maker::webAddress()), QUrl(maker::webAddress())}));
}

// Help and information windows sit in the middle of the screen; the splash
// sits in the middle of the window that opened it.
void TestWindows::placement()
{
    TestApp t;
    QWidget owner;
    // The owner sits near the top-left corner so its centre is over 100 pixels from the screen's;
    // otherwise the two kinds of placement could not be told apart.
    owner.setGeometry(10, 10, 300, 200);
    owner.show();
    const QPoint screenCentre = owner.screen()->availableGeometry().center();
    const QPoint ownerCentre = owner.frameGeometry().center();
    QVERIFY((screenCentre - ownerCentre).manhattanLength() > 100);

    Seen guida, info, splash;
    // Each watch is made just before its own open call; each call returns only after its window
    // closes, so the three windows are never up together.
    auto watchGuida = onNextModal(guida);
    help::openTopic(t.app(), &owner, helptopics::exportTitle());
    auto watchInfo = onNextModal(info);
    help::openInfo(t.app(), &owner);
    auto watchSplash = onNextModal(splash);
    help::openSplash(t.app(), &owner);
    // A Manhattan distance of at most 4 pixels counts as centred.
    QVERIFY2((guida.centre - screenCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(guida.centre.x()).arg(guida.centre.y())));
    QVERIFY2((info.centre - screenCentre).manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2 %3,%4")
                                                                                 .arg(info.centre.x())
                                                                                 .arg(info.centre.y())
                                                                                 .arg(screenCentre.x())
                                                                                 .arg(screenCentre.y())));
    QVERIFY2((splash.centre - ownerCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(splash.centre.x()).arg(splash.centre.y())));
}

// Each help button makes its own window: what one window went through (a
// press never released, its topic) is gone when the next one opens.
void TestWindows::helpWindowsInTurnAreIndependent()
{
    TestApp t;
    Seen first, second;
    auto watchFirst = onNextModal(first, [](QWidget *w, Seen &s) {
        if (auto *link = w->findChild<TextLink *>(QStringLiteral("lnkWeb"))) {
            // The press is never released before the window closes; the second window must still
            // start with a dark-blue link.
            QTest::mousePress(link, Qt::LeftButton);
            s.colours << link->color();
        }
    });
    help::openTopic(t.app(), t->frmAvvio(), helptopics::exportTitle());
    auto watchSecond = onNextModal(second);
    help::openTopic(t.app(), t->frmAvvio(), helptopics::sessionTitle());

    QCOMPARE(first.colours, QList<QColor>{TextLink::kOrange});
    QCOMPARE(first.title, helptopics::exportTitle());
    QCOMPARE(first.text, shownText(helptopics::exportTitle()));
    QVERIFY(first.window.isNull());
    QCOMPARE(second.title, helptopics::sessionTitle());
    QCOMPARE(second.text, shownText(helptopics::sessionTitle()));
    QCOMPARE(second.linkColor, TextLink::kDarkBlue);
    QVERIFY(second.window.isNull());
    QVERIFY(t.shell().opened.isEmpty());
    // No TfrmGuida is left as a child of the start screen once both windows have closed.
    QCOMPARE(t->frmAvvio()->findChildren<TfrmGuida *>().size(), 0);
}

void TestWindows::unknownTitleStillOpens()
{
    TestApp t;
    Seen seen;
    // ignoreMessage has to come before the call; if this exact warning is not emitted, the test
    // fails.
    QTest::ignoreMessage(QtWarningMsg, "help::openTopic: no topic titled \"Argomento inesistente\"");
    auto watch = onNextModal(seen);
    help::openTopic(t.app(), t->frmAvvio(), QStringLiteral("Argomento inesistente"));
    QCOMPARE(seen.objectName, QStringLiteral("frmGuida"));
    QCOMPARE(seen.title, QStringLiteral("Argomento inesistente"));
    // An unknown title still opens the help window, showing that title and an empty memo.
    QCOMPARE(seen.text, QString());
}

SINTAREL_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
