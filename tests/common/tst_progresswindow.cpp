/*
 * Tests ProgressWindow::run and BackgroundJob, which run a job away from the window's thread. The
 * job reports with progress(done, total), whose false answer tells it to stop; run returns whether
 * the job completed, shows a modal window with a count label, bar and Annulla button, and sends a
 * job's exception back to its caller. BackgroundJob can also be started and waited on directly,
 * and its rethrow() raises a job's exception. progressCountText formats the count with dots
 * between thousands.
 */
#include "common/ProgressWindow.h"
#include "common/errors.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

class TestProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void quickJobShowsNoWindow();
    void annullaStopsTheJob();
    void failureComesBackToTheWindow();
    void jobsRunSideBySide();
    void countText();
};

// A job that ends at once with progress(1, 1) must complete, see true from progress, and leave no
// modal window open.
void TestProgressWindow::quickJobShowsNoWindow()
{
    bool ran = false;
    QVERIFY(ProgressWindow::run(nullptr, QStringLiteral("Prova"), QStringLiteral("riga "),
                                [&](const Progress &progress) { ran = progress(1, 1); }));
    QVERIFY(ran);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgressWindow::annullaStopsTheJob()
{
    // The job goes on until told to stop; the window shows where it is and
    // Annulla stops it.
    std::atomic<bool> stopped{false};
    QString shown;
    QString barName;
    QString buttonName;
    QTimer poll;
    // Every 20 ms, looks for a modal progress window whose label reached the job's capped count;
    // it then records the label, the bar's accessible name and the button text, and presses
    // Annulla with Space.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *window = qobject_cast<ProgressWindow *>(QApplication::activeModalWidget());
        if (!window || !window->lblAvanzamento->text().endsWith(QStringLiteral(" 250 di 100.000")))
            return;
        poll.stop();
        shown = window->lblAvanzamento->text();
        barName = window->barAvanzamento->accessibleName();
        buttonName = window->cmdAnnulla->text();
        QTest::keyClick(window->cmdAnnulla, Qt::Key_Space);
    });
    poll.start(20);
    const bool completed =
        ProgressWindow::run(nullptr, QStringLiteral("Prova"), QStringLiteral("Importazione in corso: riga "),
                            [&](const Progress &progress) {
                                // The loop never ends by itself: the count stays at 250 of 100000,
                                // and the only way out is progress answering false.
                                for (qint64 k = 1;; ++k) {
                                    if (!progress(std::min<qint64>(k, 250), 100000)) {
                                        stopped = true;
                                        return;
                                    }
                                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                }
                            });
    // A stopped job makes run return false, and the window is gone once run returns.
    QVERIFY(!completed);
    QVERIFY(stopped);
    QCOMPARE(shown, QStringLiteral("Importazione in corso: riga 250 di 100.000"));
    // The bar's accessible name must match the label's text.
    QCOMPARE(barName, shown);
    QCOMPARE(buttonName, QStringLiteral("Annulla"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgressWindow::failureComesBackToTheWindow()
{
    // The job throws after 600 ms, and run must raise the same SintarelError in the caller.
    QVERIFY_THROWS_EXCEPTION(
        SintarelError, ProgressWindow::run(nullptr, QStringLiteral("Prova"), QString(), [](const Progress &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            throw SintarelError(QStringLiteral("disco pieno"));
        }));
}

// The threads are kept from job to job: one that threw serves the next, and a
// job never waits for another to end.
void TestProgressWindow::jobsRunSideBySide()
{
    // The job throws on its thread; wait reports that it ended and rethrow raises its exception
    // here.
    BackgroundJob failing([](const Progress &) { throw SintarelError(QStringLiteral("disco pieno")); });
    failing.start();
    QVERIFY(failing.wait(10000));
    QVERIFY_THROWS_EXCEPTION(SintarelError, failing.rethrow());
    QTest::qWait(100); // its thread is idle again: the next two jobs find one thread waiting

    std::atomic<bool> secondRan{false};
    // first waits up to 10 s for second to run; if second only started once first had ended,
    // second.wait below would time out.
    BackgroundJob first([&](const Progress &) {
        QDeadlineTimer deadline(10000);
        while (!secondRan && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    BackgroundJob second([&](const Progress &) { secondRan = true; });
    QSignalSpy ended(&second, &BackgroundJob::finished);
    first.start();
    second.start();
    QVERIFY(second.wait(5000)); // not after the first has given up waiting for it
    QVERIFY(first.wait(10000));
    QVERIFY(secondRan);
    // first ended because second ran, not because it was told to stop.
    QVERIFY(!first.cancelled());
    QTRY_COMPARE(ended.count(), 1); // told in the window's thread
}

void TestProgressWindow::countText()
{
    // A total of zero still gives "0 di 0"; dots separate thousands in both numbers.
    QCOMPARE(progressCountText(0, 0), QStringLiteral("0 di 0"));
    QCOMPARE(progressCountText(999, 1000), QStringLiteral("999 di 1.000"));
    QCOMPARE(progressCountText(1234567, 1000000000), QStringLiteral("1.234.567 di 1.000.000.000"));
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
