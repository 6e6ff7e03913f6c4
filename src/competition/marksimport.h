#pragma once

#include "competition/competition.h"
#include "competition/markscsv.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What "Importa voti" previews and then stores, from a marks CSV already read.
namespace marksimport
{

// "Presente", "Assente", "Ritirato", "Escluso".
QString stateText(competition::Attendance state);

// Every header of the file beside what it gives ("Voto: Prova orale",
// "Prova orale, commissario 2", "Stato", "(ignorata)").
QList<std::pair<QString, QString>> mappingTable(const markscsv::Reading &reading,
                                                const competition::Rules &rules);

// The preview table: "N.", "Candidato", then each column of the file that
// gives a value, as the file heads it.
QStringList previewHeaders(const markscsv::Reading &reading);
// One row of it: the record number, the candidate's name, the values as read
// (marks as a person writes them, "21,5"; empty where the row gives none).
QStringList previewRow(const markscsv::Reading &reading, const markscsv::Row &row, const QString &name,
                       const competition::Rules &rules);

// "Riga 7: ..." for each row refused.
QStringList problemLines(const markscsv::Reading &reading);

// Each candidate the file names, with the marks they had and what the file
// changes applied in file order (a later row for the same candidate wins).
QHash<qint64, competition::CandidateMarks> merged(const markscsv::Reading &reading,
                                                  const competition::Rules &rules,
                                                  const QHash<qint64, competition::CandidateMarks> &stored);

} // namespace marksimport
