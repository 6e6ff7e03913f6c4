/*
 * Runs a job off the window's thread and shows this modal window only when the job outlasts
 * kQuietMs. The window rereads the job's counters on a timer and closes on the job's finished
 * signal. Annulla only raises the job's cancel flag. Once the window is gone, run() waits for the
 * job's thread, throws again what the work threw, and otherwise reports whether the work heard the
 * cancel.
 */
#include "common/ProgressWindow.h"

#include "common/PushButton.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace
{
// A job that ends within this long shows no window.
constexpr int kQuietMs = 400;
// How often the open window rereads the job's counters.
constexpr int kRefreshMs = 100;
} // namespace

bool ProgressWindow::run(QWidget *parent, const QString &title, const QString &what,
                         const BackgroundJob::Work &work)
{
    BackgroundJob job(work);
    job.start();
    if (!job.wait(kQuietMs)) {
        ProgressWindow window(job, title, what, parent);
        connect(&job, &BackgroundJob::finished, &window, &QDialog::accept);
        // The job may have ended before the connection was made.
        if (!job.isFinished())
            window.exec();
        // finished is posted before the job's thread lets go of the job, so this wait covers the
        // rest before the error is read and the job is destroyed.
        job.wait();
    }
    job.rethrow();
    // A cancel that the work never heard through its progress calls still counts as a finished
    // job.
    return !job.cancelled();
}

ProgressWindow::ProgressWindow(BackgroundJob &job, const QString &title, const QString &what, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_job(job), m_what(what)
{
    setObjectName(QStringLiteral("frmAvanzamento"));
    setWindowTitle(title);
    setModal(true);
    setFixedSize(420, 130);
    lblAvanzamento = new QLabel(this);
    lblAvanzamento->setObjectName(QStringLiteral("lblAvanzamento"));
    lblAvanzamento->setGeometry(16, 14, 388, 24);
    barAvanzamento = new QProgressBar(this);
    barAvanzamento->setObjectName(QStringLiteral("barAvanzamento"));
    barAvanzamento->setGeometry(16, 44, 388, 22);
    barAvanzamento->setTextVisible(false);
    cmdAnnulla = makePushButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"),
                                QRect(160, 84, 100, 30));
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        m_job.cancel();
        cmdAnnulla->setEnabled(false);
    });
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ProgressWindow::refresh);
    timer->start(kRefreshMs);
    refresh();
    cmdAnnulla->setFocus();
}

void ProgressWindow::reject() {}

void ProgressWindow::refresh()
{
    const qint64 total = m_job.total();
    const qint64 done = m_job.done();
    const QString text = m_what + progressCountText(done, total);
    if (lblAvanzamento->text() != text) {
        lblAvanzamento->setText(text);
        lblAvanzamento->setAccessibleName(text);
        barAvanzamento->setAccessibleName(text);
    }
    // The bar counts in thousandths, so totals beyond an int fit.
    barAvanzamento->setRange(0, 1000);
    // Example: 250 done of 1000 gives 250; a zero total, before the first report, gives an empty
    // bar.
    barAvanzamento->setValue(total > 0 ? int(done * 1000 / total) : 0);
}
