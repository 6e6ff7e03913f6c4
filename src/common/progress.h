#pragma once

#include <QtGlobal>

#include <functional>

// Progress of a long job (import, spreadsheet files, whole-ranking printouts):
// called with the work done so far and the whole, from the thread that does the
// work. Returning false asks the job to stop; a job that stops leaves nothing
// behind (no half file, no half import).
using Progress = std::function<bool(qint64 done, qint64 total)>;
