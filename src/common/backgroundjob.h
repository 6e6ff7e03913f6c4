#pragma once

#include "common/progress.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// A long job (an import, a spreadsheet file, a whole printout) run on another thread
// (one kept for jobs), so the window that started it keeps drawing and can offer
// Annulla. The job hears Progress; what it reports is read here from the
// window's thread, and cancel() makes its next progress call answer false.
// What the job throws is kept and thrown again by rethrow() on the window's side.
class BackgroundJob : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<void(const Progress &progress)>;

    explicit BackgroundJob(Work work, QObject *parent = nullptr);
    ~BackgroundJob() override; // waits for the job

    void start();
    bool isFinished() const { return m_finished.load(); }
    // Blocks until the job has ended, or for at most ms milliseconds; true once
    // it has ended.
    bool wait(int ms = -1);

    qint64 done() const { return m_done.load(); }
    qint64 total() const { return m_total.load(); }

    void cancel() { m_cancel.store(true); }
    // Annulla was asked for and the job heard it (its progress answered false).
    bool cancelled() const { return m_heardCancel.load(); }

    // Throws what the job threw, if anything.
    void rethrow() const;

signals:
    // In the thread that owns the job, once the work has returned or thrown.
    void finished();

private:
    struct End; // the moment the job's thread is done with this object

    Work m_work;
    std::shared_ptr<End> m_end;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_heardCancel{false};
    std::atomic<bool> m_finished{false};
    std::exception_ptr m_error;
};

// "12.345 di 100.000"
QString progressCountText(qint64 done, qint64 total);
