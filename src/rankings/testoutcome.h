#pragma once

#include "competition/competition.h"

#include <QList>
#include <QString>
#include <QStringList>

// "Esito della prova": the candidates who sat one test, in sorted-list order,
// each with the test's mark and what it means for them.
namespace testoutcome
{

struct Candidate {
    QString name;
    competition::CandidateMarks marks;
};

// name(34, as the candidate line, so the selected line reads back) "  Voto: " mark(6, right-aligned, "21,67")
// "  " outcome: the candidates present at test (index in the rules) who were admitted to it, in sorted-list
// order of their lines. The outcome: "Ammesso" / "Non ammesso"; for the last test "Idoneo" / "Non idoneo"
// (eligibility for the whole competition); "Voto mancante" while a commissioner's mark is still wanted. A
// candidate the test's marks do not name yet is not listed: the test may not have been held for them.
QStringList lines(const competition::Rules &rules, int test, const QList<Candidate> &candidates);

// The lines of a session: its records' names with their marks, read in one
// pass each. problems collects the messages of damaged marks (left out).
// Throws SessionError when the session cannot be read.
QStringList load(const QString &sessionPath, const competition::Rules &rules, int test,
                 QStringList *problems);

// The window's and printout's heading: "Esito della prova <test> <session>".
QString heading(const competition::Rules &rules, int test, const QString &session);

} // namespace testoutcome
