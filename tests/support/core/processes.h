#pragma once

#include <QProcess>

// Whether a child process has ended, waiting up to ms for it. A child that ended
// while another call was waiting on it (its output read, say) is already not
// running, and waitForFinished() then answers false.
inline bool ended(QProcess &p, int ms)
{
    return p.state() == QProcess::NotRunning || p.waitForFinished(ms);
}
