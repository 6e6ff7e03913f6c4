#include "common/backgroundjob.h"

#include <QLocale>
#include <QThread>

BackgroundJob::BackgroundJob(Work work, QObject *parent) : QObject(parent), m_work(std::move(work)) {}

BackgroundJob::~BackgroundJob()
{
    if (m_thread) {
        m_cancel.store(true);
        m_thread->wait();
        delete m_thread;
    }
}

void BackgroundJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] {
        const Progress progress = [this](qint64 done, qint64 total) {
            m_total.store(total);
            m_done.store(done);
            if (m_cancel.load()) {
                m_heardCancel.store(true);
                return false;
            }
            return true;
        };
        try {
            m_work(progress);
        } catch (...) {
            m_error = std::current_exception();
        }
        m_finished.store(true);
    });
    connect(m_thread, &QThread::finished, this, &BackgroundJob::finished);
    m_thread->start();
}

bool BackgroundJob::wait(int ms)
{
    if (!m_thread)
        return true;
    return ms < 0 ? m_thread->wait() : m_thread->wait(QDeadlineTimer(ms));
}

void BackgroundJob::rethrow() const
{
    if (m_finished.load() && m_error)
        std::rethrow_exception(m_error);
}

QString progressCountText(qint64 done, qint64 total)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    return QStringLiteral("%1 di %2").arg(italian.toString(done), italian.toString(total));
}
