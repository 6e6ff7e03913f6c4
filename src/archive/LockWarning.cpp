/*
 * Decides, before a write, whether a session whose folder's locks do nothing may still be written
 * to.
 */
#include "archive/LockWarning.h"

#include "archive/sharedlocks.h"
#include "common/BusyCursor.h"
#include "common/Messages.h"

namespace lockwarning
{

bool mayWrite(Messages &messages, QWidget *parent, const QString &sessionPath)
{
    // Once the user has said they work alone, the folder is not checked again.
    if (sharedlocks::goingOnAlone(sessionPath))
        return true;
    sharedlocks::Finding found;
    {
        // The busy cursor lasts only while the check runs, and its scope ends before any question
        // is asked.
        const BusyCursor busy;
        found = sharedlocks::check(sessionPath);
    }
    if (found.works)
        return true;
    // On No nothing is remembered, so the next write checks and asks again.
    if (!messages.confirm(parent, sharedlocks::warningText()))
        return false;
    // Remembered so that later writes go ahead without asking.
    sharedlocks::goOnAlone(sessionPath);
    return true;
}

} // namespace lockwarning
