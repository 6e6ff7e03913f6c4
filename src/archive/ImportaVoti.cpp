/*
 * Builds the preview of a marks import from a markscsv::Reading, the competition's rules and the
 * session's candidates by record number. It passes the result to ImportPreview and writes nothing.
 */
#include "archive/ImportaVoti.h"

#include "competition/marksimport.h"

#include <QDir>

namespace
{

// The number of rows the marks preview shows, at most.
constexpr qsizetype kPreviewRows = 20;

ImportPreviewContent contentOf(const markscsv::Reading &reading, const competition::Rules &rules,
                               const QHash<qint64, QString> &names, const QString &csvPath,
                               const QString &session)
{
    ImportPreviewContent c;
    c.heading = QStringLiteral("Voti da importare nella sessione %1").arg(session);
    c.source = QStringLiteral("%1 \u2014 %2")
                   .arg(QDir::toNativeSeparators(csvPath),
                        csvimport::dialectText(reading.encoding, reading.separator));
    c.mapping = marksimport::mappingTable(reading, rules);
    c.mappingHeader = QStringLiteral("Dato del candidato");
    // The note appears only when some row was refused, and otherwise stays empty.
    if (!reading.errors.isEmpty())
        c.note = QStringLiteral("Le righe con errori non saranno importate.");
    c.headers = marksimport::previewHeaders(reading);
    // For example, with 35 rows read, the first 20 are shown.
    for (qsizetype r = 0; r < std::min(reading.rows.size(), kPreviewRows); ++r)
        c.rows.append(marksimport::previewRow(reading, reading.rows[r],
                                              names.value(reading.rows[r].recordNumber), rules));
    c.counts = reading.countsText();
    c.problems = marksimport::problemLines(reading);
    c.errorLines = reading.errors.size();
    // Whether Importa is enabled is the reading's own verdict, whatever the preview shows.
    c.importable = reading.importable();
    return c;
}

} // namespace

TfrmImportaVoti::TfrmImportaVoti(Services &services, QWidget *owner, const markscsv::Reading &reading,
                                 const competition::Rules &rules, const QHash<qint64, QString> &names,
                                 const QString &csvPath, const QString &session)
    : ImportPreview(services, owner, QStringLiteral("frmImportaVoti"), QStringLiteral(" Importa voti"),
                    contentOf(reading, rules, names, csvPath, session))
{
}
