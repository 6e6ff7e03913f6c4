/*
 * Builds candidate lists by reading every record of a session file through a predicate, adding a
 * line and the record's 1-based number for each accepted record. The numbers are then put in the
 * same order as the sorted lines. search and eligible differ only in the predicate they pass to
 * collect.
 */
#include "lists/candidatelist.h"

#include "archive/sessionfile.h"
#include "rankings/rankinglines.h"

namespace candidatelist
{

namespace
{

void sortList(List &list)
{
    // Numbers are rebuilt in the order sortLines gives, so that numbers[k] still belongs to line
    // k.
    const std::vector<qsizetype> &order = list.lines.sortLines();
    QList<qint64> numbers;
    numbers.reserve(list.numbers.size());
    for (const qsizetype e : order)
        numbers.append(list.numbers[e]);
    list.numbers = std::move(numbers);
}

template <typename Accept> List collect(const QString &path, Accept accept)
{
    List list;
    try {
        SessionFile file(path);
        list.rolledBack = file.rolledBack();
        // Address space only: pages no line reaches are never touched.
        list.lines.reserve(file.count(), 100);
        file.readAll([&](qint64 index, const TScheda &r) {
            if (accept(r)) {
                lines::appendCandidateLine(list.lines.bytes(), r);
                list.lines.endLine();
                // readAll counts from 0 and the list stores from 1, so the first record is stored
                // as 1.
                list.numbers.append(index + 1);
            }
        });
        file.close();
    } catch (const SessionError &) {
        // The lines gathered before the error are kept and sorted below, just like a full list.
        list.complete = false;
    }
    sortList(list);
    return list;
}

} // namespace

List search(const QString &path, const SearchFilters &filters)
{
    return collect(path, [&](const TScheda &r) { return filters.accepts(r); });
}

List eligible(const QString &path)
{
    return collect(path, [](const TScheda &r) { return r.flagText() != TScheda::eligibleNo(); });
}

} // namespace candidatelist
