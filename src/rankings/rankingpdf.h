#pragma once

#include <QPagedPaintDevice>
#include <QString>

#include <functional>

struct PageModel;

// "Salva PDF" of the ranking windows: the page model of the printout written to
// a PDF file with its text selectable.
namespace rankingpdf
{

// "<heading>.pdf" in documentsFolder: the name the save dialog proposes.
QString proposedPath(const QString &documentsFolder, const QString &heading);

// Writes the pages to path through a temporary file in the same folder, renamed
// only once complete, so a failure leaves nothing half written under that name.
// On failure returns false and sets error to the reason. beforeSheet(k, n), when
// given, runs before page k of n and may stop the saving: then false with an
// empty error, and nothing is left behind. version: PdfVersion_A1b for a file
// kept for years (fonts embedded, metadata as the standard wants).
bool save(const PageModel &pages, const QString &path, const QString &title, QString *error,
          const std::function<bool(qsizetype, qsizetype)> &beforeSheet = {},
          QPagedPaintDevice::PdfVersion version = QPagedPaintDevice::PdfVersion_1_4);

} // namespace rankingpdf
