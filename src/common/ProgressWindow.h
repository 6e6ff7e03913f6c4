#pragma once

#include "common/backgroundjob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a long job: "<what> k di n", a bar, and Annulla. run() does the
// job off the window's thread; a job done within a moment shows no window.
class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    // Runs work, showing the window over parent while it lasts. False when
    // Annulla stopped it (the work has then cleaned up after itself); what the
    // work threw is thrown again here.
    static bool run(QWidget *parent, const QString &title, const QString &what,
                    const BackgroundJob::Work &work);

    ProgressWindow(BackgroundJob &job, const QString &title, const QString &what, QWidget *parent);

    QLabel *lblAvanzamento;
    QProgressBar *barAvanzamento;
    QPushButton *cmdAnnulla;

    void reject() override; // Escape does nothing: the job is left through Annulla

private:
    void refresh();

    BackgroundJob &m_job;
    QString m_what;
};
