#pragma once

#include "lists/filtermatch.h"
#include "rankings/linetable.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lists of the search and eligible-candidates windows: candidate lines in
// sorted-list order, each remembering the number of the record it came from, so
// that a double-click recalls that very record (EditorSession::recall).
namespace candidatelist
{

struct List {
    LineTable lines;
    QList<qint64> numbers;   // 1-based record number of each line
    bool complete = true;    // false when opening or reading failed part way
    bool rolledBack = false; // opening the session undid an unfinished save
};

// Every record the filters accept. A missing file is created empty. When reading
// fails part way the lines read so far are given (complete = false).
List search(const QString &path, const SearchFilters &filters);

// Every record whose trimmed flag is not exactly "No".
List eligible(const QString &path);

} // namespace candidatelist
