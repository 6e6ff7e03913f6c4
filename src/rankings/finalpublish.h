#pragma once

#include "competition/publication.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// "Pubblica…" of the final ranking: what an administration posts on its site and
// notice board, with no personal data beyond position, name, score and outcome.
// Two files side by side: the list printout as PDF/A-1b (text, fonts embedded,
// nothing transparent: a notice kept for years), and the same lines as open
// data (competition::openDataCsv) under the PDF's name with ".csv".
namespace finalpublish
{

// The data file beside a PDF: "Graduatoria.pdf" -> "Graduatoria.csv".
QString csvPathFor(const QString &pdfPath);

struct Result {
    bool written = false;
    QString failedPath; // the file that could not be written
    QString reason;     // why; empty when beforeSheet stopped the job
};

// Writes both files, each through a temporary file renamed when complete: the
// PDF first (beforeSheet(k, n) may stop it, leaving nothing), then the data
// file. A failure leaves the file it names as it was.
Result publish(const QString &pdfPath, const QString &heading, const QList<competition::RankingLine> &ranking,
               bool includeEligible, const QDate &date,
               const std::function<bool(qsizetype, qsizetype)> &beforeSheet = {});

} // namespace finalpublish
