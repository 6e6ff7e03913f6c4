/*
 * Tests for changing the sessions folder from the start screen's folder button. ChooseFile decides
 * the folder the chooser answers, FaultyAccess held by ScopedAccess makes opens fail or locks do
 * nothing, and t.messages().answer() sets the reply to the one confirmation. prepare() shapes the
 * chosen folder for each row. refused() checks that nothing changes, while taken() checks that the
 * program switches to the new folder and remembers it. The chooser, the fault setting and the
 * answer are all set up before the click, because the question and the file checks happen while
 * the click is handled.
 */
#include "access/Password.h"
#include "access/passwordstore.h"
#include "archive/ApriArchivio.h"
#include "archive/sharedlocks.h"
#include "common/FileDialogs.h"
#include "common/ImageButton.h"
#include "common/programfolder.h"
#include "shell/Avvio.h"
#include "shell/datafolder.h"
#include "support/core/faultyaccess.h"
#include "support/testapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{
const QString kStore = QString::fromLatin1(programfolder::passwordStoreName());

// refuseOpen and fakeLocks are copied into a FaultyAccess by the tests; password is empty when the
// folder has no store of its own.
struct Setup {
    QString chosen; // the folder the chooser answers
    bool refuseOpen = false;
    bool fakeLocks = false;
    QString password; // the chosen folder's own password store, if any
};

// The folder the test chooses, prepared as the row says; "missing" is not made,
// "file" is a file.
Setup prepare(const QTemporaryDir &dir, const QString &kind)
{
    // The kinds include "missing", "file", "unwritable", "no locks", "other password", "same
    // password", "plain" and "settings". Every kind except "missing" and "file" gets a real folder
    // holding an empty Giugno.vai.
    Setup s;
    s.chosen = dir.filePath(QStringLiteral("server/esami 2026"));
    if (kind == u"missing")
        return s;
    // The parent is made first so that "file" can write a regular file at the chosen path.
    QDir().mkpath(QFileInfo(s.chosen).absolutePath());
    if (kind == u"file") {
        writeBytes(s.chosen, "x");
        return s;
    }
    QDir().mkpath(s.chosen);
    writeBytes(s.chosen + QStringLiteral("/Giugno.vai"), QByteArray());
    s.refuseOpen = kind == u"unwritable";
    s.fakeLocks = kind == u"no locks";
    if (kind == u"other password")
        s.password = QStringLiteral("MELEVERDI");
    if (kind == u"same password")
        s.password = QStringLiteral("POMODORIGIALLI");
    if (!s.password.isEmpty())
        passwordstore::write(s.chosen, s.password);
    return s;
}

QString folderName(TestApp &t)
{
    // The label's accessible name holds the "in use" prefix followed by the path, so it shows the
    // folder and the wording together.
    return t->frmAvvio()->lblCartella->accessibleName();
}

QStringList sessionList(TestApp &t)
{
    // Pressing the open button fills the list from the folder in use, so the names show which
    // folder the program reads.
    t->frmAvvio()->btnApertura->click();
    QStringList names;
    QListWidget *list = t->frmApriArchivio()->lstFiles;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}
} // namespace

class TestFolderChoice : public QObject
{
    Q_OBJECT
private slots:
    void showsFolderInUse();
    void refused_data();
    void refused();
    void taken_data();
    void taken();
    void cancelled();
    void reachedByKeyboard();
    void warningBeforeLogin();
#ifdef Q_OS_UNIX
    void dialogsStartAtHomeWithoutDocuments();
#endif
};

void TestFolderChoice::showsFolderInUse()
{
    TestApp t;
    TfrmAvvio *w = t->frmAvvio();
    w->showWindow();
    // cleanPath drops the trailing '/' of the folder in use, and the label shows the result with
    // native separators.
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(t.folder()));
    QCOMPARE(w->lblCartella->text(), shown);
    QCOMPARE(folderName(t), QStringLiteral("Cartella delle sessioni in uso: ") + shown);
    QCOMPARE(w->btnCartella->accessibleName(), QStringLiteral("Cartella delle sessioni\u2026"));
    QVERIFY(w->btnCartella->isVisible());
}

void TestFolderChoice::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("answer"); // to the one question, where one is asked
    QTest::addColumn<int>("kindShown");
    QTest::addColumn<QString>("text"); // %1: the chosen folder as shown

    // The suffix is added to every warning about a refused folder, with CRLF line breaks.
    const QString unchanged = QStringLiteral("\r\n\r\nLa cartella delle sessioni non \u00e8 cambiata.");
    QTest::newRow("not there") << "missing" << false << int(Kind::Warning)
                               << QStringLiteral("La cartella scelta non esiste:\r\n%1") + unchanged;
    QTest::newRow("a file") << "file" << false << int(Kind::Warning)
                            << QStringLiteral("La cartella scelta non esiste:\r\n%1") + unchanged;
    QTest::newRow("cannot be written")
        << "unwritable" << false << int(Kind::Warning)
        << QStringLiteral("Impossibile scrivere nella cartella scelta:\r\n%1") + unchanged;
    // The confirmation rows are answered No, which must count as a refusal.
    QTest::newRow("locks do nothing, No")
        << "no locks" << false << int(Kind::Confirmation) << sharedlocks::warningText();
    QTest::newRow("another password, No")
        << "other password" << false << int(Kind::Confirmation)
        << QStringLiteral("La cartella scelta ha una propria password, diversa da quella in uso: dal "
                          "prossimo avvio sar\u00e0 chiesta quella.\r\n\r\nUsare questa cartella?");
    // "settings" prepares a good folder; the choice fails only because the settings path is made
    // into a directory below.
    QTest::newRow("the choice cannot be kept")
        << "settings" << false << int(Kind::Warning)
        << QStringLiteral("Impossibile salvare la scelta in %2.") + unchanged;
}

// Every refusal keeps the folder in use, shows why, remembers nothing and
// leaves nothing in the folder refused.
void TestFolderChoice::refused()
{
    QFETCH(QString, kind);
    QFETCH(bool, answer);
    QFETCH(int, kindShown);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const Setup s = prepare(dir, kind);
    TestApp t;
    const QString settings = t->services().userSettings;
    if (kind == u"settings")
        QDir().mkpath(settings); // a folder where the settings file should be
    const QString before = t.folder();
    const QString nameBefore = folderName(t);
    // The chosen folder's entries are listed beforehand so the test can prove the refusal adds
    // nothing, such as a store or a probe file.
    const QStringList chosenBefore =
        QDir(s.chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    FaultyAccess fake;
    fake.refuseOpen = s.refuseOpen;
    fake.fakeLocks = s.fakeLocks;
    ScopedAccess scope(&fake);
    ChooseFile chooser(s.chosen);
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled.
    if (Kind(kindShown) == Kind::Confirmation)
        t.messages().answer(answer);
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnCartella, Qt::LeftButton);

    QCOMPARE(t.messages().take(),
             QList<Shown>({{Kind(kindShown),
                            text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(s.chosen))
                                .replace(QStringLiteral("%2"), QDir::toNativeSeparators(settings))}}));
    QCOMPARE(t->dataFolder(), before);
    QCOMPARE(folderName(t), nameBefore);
    QCOMPARE(datafolder::remembered(settings), QString());
    QCOMPARE(QDir(s.chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), chosenBefore);
    // The folder in use holds no sessions, so an empty list also shows that Giugno.vai in the
    // refused folder was not picked up.
    QCOMPARE(sessionList(t), QStringList());
}

void TestFolderChoice::taken_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("question"); // asked and answered Sì; empty when none
    // A plain folder and one holding the same password are taken without any question.
    QTest::newRow("a folder without a password") << "plain" << QString();
    QTest::newRow("the same password") << "same password" << QString();
    QTest::newRow("another password, Sì") << "other password" << datafolder::otherPasswordText();
    QTest::newRow("locks do nothing, Sì") << "no locks" << sharedlocks::warningText();
}

// The folder chosen is the one every window uses from now on, shown on the
// start screen and remembered; its password is its own, or the one in use.
void TestFolderChoice::taken()
{
    QFETCH(QString, kind);
    QFETCH(QString, question);
    QTemporaryDir dir;
    const Setup s = prepare(dir, kind);
    TestApp t;
    // Prove.vai sits in the old folder, so a list holding only Giugno.vai shows the switch took
    // place.
    t.writeFile(QStringLiteral("Prove.vai"), QByteArray());
    FaultyAccess fake;
    fake.fakeLocks = s.fakeLocks;
    ScopedAccess scope(&fake);
    ChooseFile chooser(s.chosen);
    if (!question.isEmpty())
        t.messages().answer(true);
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnCartella, Qt::LeftButton);

    QCOMPARE(t.messages().take(),
             question.isEmpty() ? QList<Shown>() : QList<Shown>({{Kind::Confirmation, question}}));
    // dataFolder() reports the chosen path with a trailing '/', in the same form the settings
    // keep.
    const QString chosen = s.chosen + u'/';
    QCOMPARE(t->dataFolder(), chosen);
    QCOMPARE(folderName(t),
             QStringLiteral("Cartella delle sessioni in uso: ") + QDir::toNativeSeparators(s.chosen));
    QCOMPARE(datafolder::remembered(t->services().userSettings), chosen);
    // The test folder's store holds the initial password.
    QCOMPARE(passwordstore::read(chosen),
             s.password.isEmpty() ? QStringLiteral("POMODORIGIALLI") : s.password);
    QCOMPARE(sessionList(t), QStringList({QStringLiteral("Giugno.vai")}));
    if (s.fakeLocks)
        QVERIFY(sharedlocks::goingOnAlone(chosen + QStringLiteral("Giugno.vai")));
}

void TestFolderChoice::cancelled()
{
    TestApp t;
    // An empty answer makes the chooser behave as if cancelled.
    ChooseFile chooser{QString()};
    t->frmAvvio()->showWindow();
    const QString nameBefore = folderName(t);
    QTest::mouseClick(t->frmAvvio()->btnCartella, Qt::LeftButton);
    QCOMPARE(chooser.requests.size(), 1);
    const filedialogs::Request &r = chooser.requests.first();
    // The one request asks for a folder, with the caption shown and a starting point at the folder
    // in use in native, cleaned form.
    QVERIFY(r.folder);
    QCOMPARE(r.caption, QStringLiteral("Cartella delle sessioni"));
    QCOMPARE(r.path, QDir::toNativeSeparators(QDir::cleanPath(t.folder())));
    QCOMPARE(folderName(t), nameBefore);
    // Cancelling writes no settings file at all.
    QVERIFY(!QFileInfo::exists(t->services().userSettings));
}

// After the web address, Tab reaches the command and Enter presses it.
void TestFolderChoice::reachedByKeyboard()
{
    TestApp t;
    ChooseFile chooser{QString()};
    TfrmAvvio *w = t->frmAvvio();
    w->showWindow();
    // Key presses reach the buttons only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->imgSito->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->imgSito, Qt::Key_Tab);
    // QTRY_COMPARE waits for the focus change to be processed.
    QTRY_COMPARE(QApplication::focusWidget(), w->btnCartella);
    QTest::keyClick(w->btnCartella, Qt::Key_Return);
    QTRY_COMPARE(chooser.requests.size(), 1);
}

// A remembered folder that is not there now is said before the login.
void TestFolderChoice::warningBeforeLogin()
{
    QTemporaryDir dir;
    // An AppContext is built by hand here so that startWarning can be set before start().
    AppServices s;
    s.dataFolder = dir.path();
    s.startWarning = datafolder::unreachableText(QStringLiteral("/mnt/esami"), dir.path());
    // The raw pointer is kept after unique ownership passes to s.messages, so the test can still
    // read the messages through it.
    auto *messages = new FakeMessages;
    s.messages.reset(messages);
    s.shell = std::make_unique<FakeDesktopShell>();
    s.clock = std::make_unique<FixedClock>();
    AppContext app(std::move(s));
    // start() shows the warning first; the login window is still shown afterwards.
    app.start();
    QCOMPARE(
        messages->take(),
        QList<Shown>(
            {{Kind::Warning,
              QStringLiteral("La cartella delle sessioni scelta non \u00e8 raggiungibile:\r\n") +
                  QDir::toNativeSeparators(QStringLiteral("/mnt/esami")) +
                  QStringLiteral("\r\n\r\nPer ora si usa:\r\n") + QDir::toNativeSeparators(dir.path())}}));
    QVERIFY(app.frmPassword()->isVisible());
}

#ifdef Q_OS_UNIX
// Where the file dialogs start: the documents folder, or the home when that
// folder is missing (a dialog on a missing folder offers its name as a file's).
void TestFolderChoice::dialogsStartAtHomeWithoutDocuments()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // HOME points at an empty temporary folder and XDG_CONFIG_HOME is removed, so
    // documentsFolder() resolves against that folder alone.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString without = filedialogs::documentsFolder();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString with = filedialogs::documentsFolder();
    // The environment is restored before the QCOMPAREs, since a failing comparison returns from
    // the function at once. A config variable that was unset is left unset.
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(without, home.path());
    QCOMPARE(with, home.path() + QStringLiteral("/Documents"));
}
#endif

SINTAREL_TEST_MAIN(TestFolderChoice)
#include "tst_folderchoice.moc"
