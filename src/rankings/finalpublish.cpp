/*
 * Publishes a final ranking as two files side by side. The ranking is turned into its published
 * lines, laid out into pages with the heading and date, and saved as a PDF/A-1b. Only when that
 * succeeds is the open-data CSV written, at the path csvPathFor gives. The Result names the first
 * file that failed, and marks success only when both were written.
 */
#include "rankings/finalpublish.h"

#include "archive/fileaccess.h"
#include "printouts/listprintout.h"
#include "printouts/pagemodel.h"
#include "rankings/finalload.h"
#include "rankings/rankingpdf.h"

#include <QDir>
#include <QFileInfo>

namespace finalpublish
{

QString csvPathFor(const QString &pdfPath)
{
    const QFileInfo info(pdfPath);
    // A ".pdf" suffix in any case is replaced: "Graduatoria.PDF" gives "Graduatoria.csv". Any
    // other name keeps its whole file name: "elenco.txt" gives "elenco.txt.csv".
    const QString base = info.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
                             ? info.completeBaseName()
                             : info.fileName();
    return info.dir().filePath(base + QStringLiteral(".csv"));
}

Result publish(const QString &pdfPath, const QString &heading, const QList<competition::RankingLine> &ranking,
               bool includeEligible, const QDate &date,
               const std::function<bool(qsizetype, qsizetype)> &beforeSheet)
{
    Result result;
    const LineTable lines = ranking::publishedLines(ranking, includeEligible);
    const listprint::PrintLines printed(lines.size(), [&lines](qsizetype i) { return lines.at(i); });
    const PageModel pages = listprint::layoutListPaged(
        heading, listprint::rankingLines(printed, QString::number(lines.size())), date);
    if (!rankingpdf::save(pages, pdfPath, heading, &result.reason, beforeSheet,
                          QPagedPaintDevice::PdfVersion_A1b)) {
        result.failedPath = pdfPath;
        return result;
    }
    const QString csvPath = csvPathFor(pdfPath);
    const wholefile::Outcome outcome =
        wholefile::write(csvPath, competition::openDataCsv(ranking, includeEligible));
    if (outcome != wholefile::Outcome::Written) {
        result.failedPath = csvPath;
        // NotCreated gives the message for a file that could not be created; every other outcome
        // that is not Written gives the message for a failed write.
        result.reason = outcome == wholefile::Outcome::NotCreated
                            ? QStringLiteral("impossibile creare il file")
                            : QStringLiteral("scrittura non riuscita");
        return result;
    }
    result.written = true;
    return result;
}

} // namespace finalpublish
