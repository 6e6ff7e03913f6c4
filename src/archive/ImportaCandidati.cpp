/*
 * Builds the preview of a candidate import by turning a csvimport::Reading into
 * ImportPreviewContent for ImportPreview. The reading is only read here, and nothing is stored.
 */
#include "archive/ImportaCandidati.h"

#include <QDir>

namespace
{

// The heading names the session, and the source shows the native path with how the file was read.
// The mapping, the date note, the counts and the problem lines come from csvimport.
ImportPreviewContent contentOf(const csvimport::Reading &reading, const QString &csvPath,
                               const QString &session)
{
    ImportPreviewContent c;
    c.heading = QStringLiteral("Importazione nella sessione %1").arg(session);
    c.source = QStringLiteral("%1 \u2014 %2")
                   .arg(QDir::toNativeSeparators(csvPath), csvimport::dialectText(reading));
    c.mapping = csvimport::mappingTable(reading);
    c.mappingHeader = QStringLiteral("Campo della scheda");
    c.note = csvimport::dateNote(reading);
    // The preview's columns are these eight targets in this fixed order.
    for (csvimport::Target t :
         {csvimport::Target::Name, csvimport::Target::FiscalCode, csvimport::Target::Provenance,
          csvimport::Target::ExamDate, csvimport::Target::Details, csvimport::Target::Score,
          csvimport::Target::Notes, csvimport::Target::Eligible})
        c.headers.append(csvimport::targetCaption(t));
    // Each preview row takes one text per field of previewFields, in that list's order.
    const QList<TScheda::Field> fields = csvimport::previewFields();
    // At most kPreviewRecords records are shown. A file with fewer records shows them all, and an
    // empty reading gives an empty table.
    const qsizetype shown = std::min<qsizetype>(reading.records.size(), csvimport::kPreviewRecords);
    for (qsizetype r = 0; r < shown; ++r) {
        QStringList row;
        for (TScheda::Field f : fields)
            row.append(csvimport::previewText(reading.records[r], f));
        c.rows.append(row);
    }
    c.counts = reading.countsText();
    c.problems = csvimport::problemLines(reading);
    // The refusals lead problemLines, so their count tells the window how many lines to paint red.
    c.errorLines = reading.errors.size();
    // The reading alone decides whether Importa is enabled.
    c.importable = reading.importable();
    return c;
}

} // namespace

TfrmImportaCandidati::TfrmImportaCandidati(Services &services, QWidget *owner,
                                           const csvimport::Reading &reading, const QString &csvPath,
                                           const QString &session)
    : ImportPreview(services, owner, QStringLiteral("frmImportaCandidati"),
                    QStringLiteral(" Importa candidati"), contentOf(reading, csvPath, session))
{
}
