#include "common/backgroundjob.h"

#include <QLocale>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{

// The threads that run the jobs. They are kept for the next job and never end:
// on Windows, MinGW's thread library faults while cleaning up after a thread
// that threw a C++ exception (a failed import, say), and leaves its own lock
// held, so that the program then could not end. A thread that never ends is
// never cleaned up; the system stops it with the program.
class JobThreads
{
public:
    static JobThreads &instance()
    {
        // Never destroyed: its threads may still be waiting on it at exit.
        static JobThreads *threads = new JobThreads;
        return *threads;
    }

    void run(std::function<void()> task)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // Jobs never wait for each other: each pending one has an idle thread.
        if (m_idle >= qsizetype(m_tasks.size())) {
            lock.unlock();
            m_wake.notify_one();
            return;
        }
        ++m_idle; // the new thread counts as idle until it takes the task
        lock.unlock();
        std::thread([this] { serve(); }).detach();
    }

private:
    void serve()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_tasks.empty(); });
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
                --m_idle;
            }
            task();
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_idle;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    qsizetype m_idle = 0; // threads waiting for a task, or about to take one
};

} // namespace

struct BackgroundJob::End {
    std::mutex mutex;
    std::condition_variable signal;
    bool done = false;
};

BackgroundJob::BackgroundJob(Work work, QObject *parent) : QObject(parent), m_work(std::move(work)) {}

BackgroundJob::~BackgroundJob()
{
    if (m_end) {
        m_cancel.store(true);
        wait();
    }
}

void BackgroundJob::start()
{
    if (m_end)
        return;
    m_end = std::make_shared<End>();
    JobThreads::instance().run([this, end = m_end] {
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
        // Emitted in the thread the job belongs to; dropped if the job is gone by then.
        QMetaObject::invokeMethod(this, &BackgroundJob::finished, Qt::QueuedConnection);
        m_finished.store(true);
        // The last use of this object: once done is seen, it may be destroyed.
        const std::lock_guard<std::mutex> lock(end->mutex);
        end->done = true;
        end->signal.notify_all();
    });
}

bool BackgroundJob::wait(int ms)
{
    if (!m_end)
        return true;
    std::unique_lock<std::mutex> lock(m_end->mutex);
    const auto done = [this] { return m_end->done; };
    if (ms < 0) {
        m_end->signal.wait(lock, done);
        return true;
    }
    return m_end->signal.wait_for(lock, std::chrono::milliseconds(ms), done);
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
