#pragma once

#include "competition/competition.h"
#include "printouts/pagemodel.h"

#include <QList>
#include <utility>

#include <QString>

// The candidate sheet: one A4 portrait page of the record shown in the session
// editor, with a fixed place for every value.
namespace sheetlayout
{

// The print window and the preview window lay the sheet out the same way but for
// the provenance heading and value, which sit 1 mm apart differently.
enum class Variant { Print, Preview };

// The values as the editor's controls hold them, untrimmed.
struct SheetValues {
    QString sessionName;  // lblNome
    QString recordNumber; // lblPosizione, empty for a record not yet stored
    QString candidate;    // txtConcorrente
    QString fiscalCode;   // txtCodiceFiscale
    QString provenance;   // txtProvenienza
    QString examDate;     // txtDataEsame
    QString examDetails;  // txtProve, all its lines
    QString score;        // txtPunteggio
    QString notes;        // txtNote
    // With competition rules: each test and its mark (or the state), then the
    // total. Empty for a session without rules.
    QList<std::pair<QString, QString>> marks;
};

// The marks part of the sheet from a candidate's marks.
QList<std::pair<QString, QString>> markRows(const competition::Rules &rules,
                                            const competition::CandidateMarks &marks);
// The same for stored record `number` (1-based) of a session; empty when the
// session has no rules, the record is not stored yet, or nothing can be read.
QList<std::pair<QString, QString>> storedMarkRows(const QString &sessionPath, qint64 number);

// The report's name: the preview's caption and the print job's title.
QString reportName();

// The page with all its objects in drawing order, values trimmed and printed
// literally. Always exactly one page: overlong texts are cut at their boxes.
// Marks take the foot of the details box, one line each.
PageModel layout(const SheetValues &values, Variant variant);

} // namespace sheetlayout
