/*
 * Builds a program instance over a temporary folder, with fakes the test can reach and steer
 * standing in for messages, desktop shell, clock and printing. The constructor hands the fakes to
 * AppContext but keeps raw pointers to them. It also routes the application's error report into
 * the fake message boxes. The destructor removes that route and warns about unanswered
 * confirmations or unused answers. The free helpers wait for a modal window and type text key by
 * key.
 */
#include "testapp.h"

#include "printouts/printservice.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

TestApp::TestApp(bool withPasswordStore)
{
    AppServices s;
    s.dataFolder = m_dir.path();
    s.userSettings = m_dir.filePath(QStringLiteral("Sintarel.ini"));
    auto messages = std::make_unique<FakeMessages>();
    auto shell = std::make_unique<FakeDesktopShell>();
    auto clock = std::make_unique<FixedClock>();
    auto print = std::make_unique<FakePrintService>();
    // The raw pointers are taken before the moves, because after them AppContext owns the fakes
    // and they live as long as m_app.
    m_messages = messages.get();
    m_shell = shell.get();
    m_clock = clock.get();
    m_print = print.get();
    s.messages = std::move(messages);
    s.shell = std::move(shell);
    s.clock = std::move(clock);
    s.print = std::move(print);
    m_app = std::make_unique<AppContext>(std::move(s));
    // Reported errors become GeneralError boxes, so tests check them with take() like any other
    // box.
    SintarelApplication::setErrorReport(
        [this](const QString &text) { m_messages->show(Messages::Kind::GeneralError, text, nullptr); });
    if (withPasswordStore)
        installPasswordStore();
}

TestApp::~TestApp()
{
    // The report lambda captures this, so it is cleared before the TestApp goes away.
    SintarelApplication::setErrorReport({});
    const QStringList problems = m_messages->problems();
    if (!problems.isEmpty())
        qWarning("TestApp: %s", qPrintable(problems.join(QStringLiteral("; "))));
}

QString TestApp::folder() const
{
    return m_app->dataFolder();
}

void TestApp::installPasswordStore()
{
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(path(QStringLiteral("unins000.dll")));
    QFile::copy(sourceDir() + QStringLiteral("/assets/unins000.dll"), path(QStringLiteral("unins000.dll")));
    QFile::setPermissions(path(QStringLiteral("unins000.dll")), QFile::ReadOwner | QFile::WriteOwner);
}

void TestApp::writeFile(const QString &name, const QByteArray &bytes)
{
    writeBytes(path(name), bytes);
}

QByteArray TestApp::readFile(const QString &name) const
{
    return fileBytes(path(name));
}

QWidget *TestApp::visibleWindow() const
{
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Popups and tooltips are ignored; a second visible window makes the answer nullptr.
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (found)
            return nullptr;
        found = w;
    }
    return found;
}

void whenModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    // Polls every 10 ms, which happens only while an event loop runs, such as the modal window's
    // own. On the first hit it stops and deletes itself, so fn runs once.
    QObject::connect(timer, &QTimer::timeout, [timer, fn]() {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Printable ASCII is sent as a real key; any other character arrives as Key_unknown
        // carrying the character as its text.
        if (c.unicode() < 128 && c.isPrint())
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
