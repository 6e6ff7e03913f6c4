/*
 * Builds the proposed PDF name from a heading and writes a page model to PDF through
 * wholefile::write. save sets up a QPdfWriter over the device that wholefile::write hands in,
 * paints every page in order through report::paintSequence, and turns the outcome and two flags
 * set inside the callback into an error text.
 */
#include "rankings/rankingpdf.h"

#include "archive/fileaccess.h"
#include "printouts/pagemodel.h"
#include "printouts/pagepainter.h"

#include <QDir>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>

namespace rankingpdf
{

QString proposedPath(const QString &documentsFolder, const QString &heading)
{
    QString name = heading.trimmed();
    // Characters no file name may hold on the systems the file may travel to.
    for (QChar &c : name) {
        // Example: the heading "Graduatorie 1/2" gives "Graduatorie 1_2.pdf". Control characters
        // below 32 are replaced too.
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    return QDir(documentsFolder).filePath(name + QStringLiteral(".pdf"));
}

bool save(const PageModel &pages, const QString &path, const QString &title, QString *error,
          const std::function<bool(qsizetype, qsizetype)> &beforeSheet, QPagedPaintDevice::PdfVersion version)
{
    // Drawn into a file beside the target, which replaces the old one whole.
    bool painted = false;
    // These flags are set only inside the callback. Afterwards they let the error tell a user's
    // stop, a drawing failure and a write failure apart.
    bool stopped = false;
    const wholefile::Outcome outcome = wholefile::write(path, [&](QIODevice &out) {
        QPdfWriter writer(&out);
        writer.setPdfVersion(version);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Sintarel"));
        writer.setResolution(600);
        if (!writer.setPageLayout(report::pageLayout(pages)))
            return false;
        QPainter painter;
        const report::PaintResult result = report::paintSequence(
            pages, writer, painter, report::pageSequence(pages.pageCount(), QPageRanges(), 1, true),
            beforeSheet);
        if (result == report::PaintResult::Stopped) {
            stopped = true;
            painter.end();
            return false;
        }
        painted = result == report::PaintResult::Done;
        return painted;
    });
    if (outcome == wholefile::Outcome::Written)
        return true;
    // The order matters. A stop wins with an empty text. A file that could not be created comes
    // next. Pages that were painted but not kept mean the writing failed after drawing.
    if (error)
        *error = stopped                                     ? QString()
                 : outcome == wholefile::Outcome::NotCreated ? QStringLiteral("impossibile creare il file")
                 : painted                                   ? QStringLiteral("scrittura non riuscita")
                           : QStringLiteral("impossibile disegnare le pagine");
    return false;
}

} // namespace rankingpdf
