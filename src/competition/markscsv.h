#pragma once

#include "archive/csvimport.h"
#include "competition/competition.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// Marks from a CSV file, read with the candidate import's reader (same
// encodings, separators and quoting). Columns by header, letter case and
// blanks around ignored:
//   "N." (the record number) or "Codice fiscale": the candidate;
//   a test's name: the commission's one mark (one commissioner);
//   "<test> - commissario <k>": commissioner k's mark;
//   "Stato": Presente (also empty), Assente, Ritirato, Escluso, for the tests
//   whose marks the file carries;
//   a title's text: Sì / No / empty, or a number for a counted title;
//   "Riserva: <category>": Sì / empty;  "Data di nascita": dd/mm/yyyy.
// Marks take the decimal comma or point. Other columns are ignored. An empty
// mark or birth-date cell changes nothing.
namespace markscsv
{

enum class Kind { RecordNumber, FiscalCode, Mark, State, Title, Reserve, BirthDate, Ignored };

struct Column {
    QString header; // trimmed
    Kind kind = Kind::Ignored;
    int index = -1;        // the test, title or reserve in the rules
    int commissioner = -1; // 0-based for Mark
};

// What one row changes in a candidate's marks: only what the file carries.
struct Update {
    QMap<QString, QMap<int, competition::Hundredths>> marks; // test -> commissioner (0-based) -> mark
    QMap<QString, competition::Attendance> states;           // by test
    QMap<QString, int> titles;                               // by text; 0: not held
    QMap<QString, bool> reserves;                            // by name
    QDate birthDate;                                         // valid when the row gives one

    void applyTo(competition::CandidateMarks &marks, int commissioners) const;
};

struct Row {
    int row = 0; // as a spreadsheet numbers it: the header is row 1
    int recordNumber = 0;
    Update update;
};

struct Reading {
    QString refusal; // the file as a whole cannot be imported
    QString encoding;
    QChar separator;
    QList<Column> columns;
    QList<Row> rows;                  // rows without errors, in file order
    QList<csvimport::Problem> errors; // rows refused, with the reason

    bool importable() const { return refusal.isEmpty() && !rows.isEmpty(); }
    // "12 candidati da aggiornare, 1 riga con errori"
    QString countsText() const;
};

// The record numbers whose fiscal code is the given one (upper case).
using CodeLookup = std::function<QList<int>(const QString &fiscalCode)>;

// Whether a header names a column of its own ("N.", "Codice fiscale", "Stato",
// "Data di nascita", "Riserva: ..."): no test or title may be called so.
bool reservedHeader(const QString &header);

// recordCount: the session's records, numbered from 1.
Reading read(const QByteArray &bytes, const competition::Rules &rules, int recordCount,
             const CodeLookup &byCode);

} // namespace markscsv
