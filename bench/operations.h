#pragma once

#include "measure.h"

#include <QList>
#include <QString>

namespace bench
{

// Every whole-session operation on one generated session, each against the
// streaming read of the same file measured in the same run. huge: only the
// merit ranking and its window (a session of a million records).
QList<measure::Row> measureSession(const QString &folder, const QString &path, qint64 records, int runs,
                                   bool huge = false);

// The floor: the file read from start to end in 1 MiB blocks into one reused
// buffer, as cat does.
void streamingRead(const QString &path);

// Child-process modes of the bench (see main.cpp), each printing "<ms> <peak MB>".
// One operation on the session, run once.
int peakOf(const QString &operation, const QString &path);
// The real ranking windows: the selection window shown over the session's
// folder, a ranking's button pressed, timed until the count shows. Then, in the
// memory only: FindPrint finds a name and prints page 1 to a PDF, WholePdf saves
// the whole ranking as a PDF as Salva PDF does.
// Final: the final ranking's button, on a session with rules and marks.
enum class WindowRun { Merit, Alphabetical, FindPrint, WholePdf, Final };
int rankingWindow(const QString &folder, const QString &sessionFile, WindowRun run);

} // namespace bench
