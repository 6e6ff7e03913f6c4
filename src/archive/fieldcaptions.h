#pragma once

#include "archive/record.h"

#include <QString>

// The words a record's fields go by, one table for every place that names them:
// the editor, the search window, the export grid and spreadsheet, the import
// preview and the change log. The change log's lines depend on these words, so
// they change only with the log's readers in mind.
namespace fieldcaptions
{

// "Candidato", "Codice fiscale", "Provenienza", "Data esame", "Prove sostenute"
// (the exam details), "Punteggio totale", "Note", "Idoneo".
QString caption(TScheda::Field field);

// The caption over a field's box: the caption and a colon. The flag is a check
// box whose words are the caption alone.
QString label(TScheda::Field field);

// The exam details in the import preview's narrow column.
QString detailsShort();
// The exam details in the search window.
QString detailsSearch();

} // namespace fieldcaptions
