/*
 * Records print and preview requests, in order, as Job entries that tests can inspect. print
 * counts every dialog it is asked for, but records the job only when acceptDialog is set. preview
 * always records its job, marked as a preview. printed and previewed filter the shared list. The
 * static helpers render a job to PDF and read the PDF's text back.
 */
#include "fakeprint.h"

#include "printouts/pagepainter.h"
#include "support/core/pdftext.h"

bool FakePrintService::print(const PageModel &pages, const QString &jobTitle, QObject *)
{
    ++dialogsShown;
    if (!acceptDialog)
        return false;
    jobs.append(Job{jobTitle, pages.whole(), false});
    return true;
}

void FakePrintService::preview(const PageModel &pages, const QString &jobTitle, QObject *)
{
    jobs.append(Job{jobTitle, pages.whole(), true});
}

QList<FakePrintService::Job> FakePrintService::printed() const
{
    QList<Job> found;
    for (const Job &job : jobs)
        if (!job.preview)
            found.append(job);
    return found;
}

QList<FakePrintService::Job> FakePrintService::previewed() const
{
    QList<Job> found;
    for (const Job &job : jobs)
        if (job.preview)
            found.append(job);
    return found;
}

bool FakePrintService::renderPdf(const Job &job, const QString &path)
{
    return report::renderPdf(job.pages, path, job.title);
}

QString FakePrintService::pdfText(const QString &path)
{
    return ::pdfText(path);
}
