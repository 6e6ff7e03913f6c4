/*
 * Carries out a change of data folder as a chain of checks, each of which can refuse and leave
 * services.dataFolder as it was. The picked folder must differ from the current one, exist and
 * accept a new file, pass the lock question, and agree on the password store. Only then is the
 * choice written to the user settings. The folder in memory changes last, after the choice has
 * been remembered.
 */
#include "shell/FolderChoice.h"

#include "archive/LockWarning.h"
#include "archive/fileaccess.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/Services.h"
#include "common/programfolder.h"
#include "shell/datafolder.h"

namespace folderchoice
{

namespace
{
// The same question a first write asks where locks do nothing, asked over a
// trial file, so the sessions of the folder are not touched.
bool locksAccepted(Services &services, QWidget *parent, const QString &folder)
{
    // The trial file is removed whatever the answer, so the question leaves nothing behind in the
    // chosen folder.
    const QString trial = datafolder::trialPath(folder);
    const bool accepted = lockwarning::mayWrite(services.messages, parent, trial);
    FileAccess::current().remove(trial);
    return accepted;
}
} // namespace

bool choose(Services &services, QWidget *parent)
{
    const QString picked = filedialogs::existingFolder(parent, QStringLiteral("Cartella delle sessioni"),
                                                       datafolder::shown(services.dataFolder));
    if (picked.isEmpty())
        return false;
    // Normalised to the same trailing-separator form as dataFolder, so picking the folder already
    // in use compares equal and returns false without any message.
    const QString folder = programfolder::normalised(picked);
    if (folder == services.dataFolder)
        return false;
    switch (datafolder::problem(folder)) {
    case datafolder::Problem::Missing:
        services.messages.warning(parent, datafolder::missingText(folder));
        return false;
    case datafolder::Problem::NotWritable:
        services.messages.warning(parent, datafolder::notWritableText(folder));
        return false;
    case datafolder::Problem::None:
        break;
    }
    if (!locksAccepted(services, parent, folder))
        return false;
    // True only when this call created the store, so that a failed remember removes just that copy
    // and never a store that was already in the folder.
    bool storeCopied = false;
    switch (datafolder::compareStores(services.dataFolder, folder)) {
    case datafolder::Store::Different:
        if (!services.messages.confirm(parent, datafolder::otherPasswordText()))
            return false;
        break;
    // With no store in the chosen folder, the current one is copied; copyStore also succeeds when
    // the current folder has no store either.
    case datafolder::Store::Missing:
        if (!datafolder::copyStore(services.dataFolder, folder)) {
            services.messages.warning(parent, datafolder::notWritableText(folder));
            return false;
        }
        storeCopied = true;
        break;
    case datafolder::Store::Same:
        break;
    }
    if (!datafolder::remember(services.userSettings, folder)) {
        // A refused folder is left as it was found.
        if (storeCopied)
            FileAccess::current().remove(folder + QLatin1String(programfolder::passwordStoreName()));
        services.messages.warning(parent, datafolder::notRememberedText(services.userSettings));
        return false;
    }
    // Assigned only after every check and the remember have passed.
    services.dataFolder = folder;
    return true;
}

} // namespace folderchoice
