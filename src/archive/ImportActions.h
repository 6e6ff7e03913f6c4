#pragma once

#include <QString>

struct Services;
class QWidget;

namespace importing
{

// Candidates from a CSV file the user picks, previewed, then appended to the
// session all together or not at all.
void importCandidates(Services &services, QWidget *parent, const QString &sessionPath,
                      const QString &session);

// Marks of a competition from a CSV file the user picks: previewed with the
// rows refused and why, then the candidates' marks, totals and flags stored as
// one change. Nothing is written before "Importa".
void importMarks(Services &services, const QString &sessionPath, QWidget *owner);

} // namespace importing
