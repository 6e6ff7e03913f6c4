#pragma once

#include "measure.h"

#include <QList>
#include <QString>

namespace bench
{

// The competition's heavy operations on a copy of the session with rules (three
// written-and-oral tests, three commissioners) and every candidate's marks:
// saving one candidate's marks against saving one record, the test's marks grid
// loaded against the merit ranking's list, Ricalcola against the streaming read.
QList<measure::Row> measureMarks(const QString &folder, const QString &path, qint64 records, int runs,
                                 double streamingMs, double meritMs);

// Child-process mode: the test's marks grid loaded, printing "<ms> <peak MB>".
int marksGridPeak(const QString &path);

} // namespace bench
