/*
 * Implements the data-folder rules as free functions over paths. They place the default folder,
 * read and write the remembered choice in an INI file, and choose the folder at start. They also
 * probe a folder by creating and removing a trial file, and compare or copy the password store.
 * Folders carry a trailing separator in memory and are cleaned by shown() for display and for
 * storage in the INI. The refusal messages end with the same closing sentence.
 */
#include "shell/datafolder.h"

#include "access/passwordstore.h"
#include "archive/fileaccess.h"
#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace datafolder
{

namespace
{
// Together these form the INI key "Cartelle/Sessioni" that holds the chosen folder.
const QString kSection = QStringLiteral("Cartelle");
const QString kSessions = QStringLiteral("Sessioni");

QString settingsName()
{
    return QStringLiteral("Sintarel.ini");
}

QString storeOf(const QString &folder)
{
    return programfolder::normalised(folder) + QLatin1String(programfolder::passwordStoreName());
}

QString unchanged()
{
    // Starts with a blank line, so it always reads as a separate paragraph after the message it
    // ends.
    return QStringLiteral("\r\n\r\nLa cartella delle sessioni non \u00e8 cambiata.");
}
} // namespace

Places places(const QString &programFolder, const QString &userDataFolder, const QString &userConfigFolder)
{
    const QString program = programfolder::normalised(programFolder);
    // A portable program keeps both its data and its settings file beside itself; otherwise the
    // two come from the user's own folders.
    if (programfolder::isPortable(program))
        return {true, program, program + settingsName()};
    return {false, programfolder::normalised(userDataFolder),
            programfolder::normalised(userConfigFolder) + settingsName()};
}

// A missing settings file or an empty value both give an empty string; otherwise the stored folder
// gets its trailing separator back.
QString remembered(const QString &userSettings)
{
    if (!QFileInfo(userSettings).isFile())
        return QString();
    const QSettings ini(userSettings, QSettings::IniFormat);
    const QString folder = ini.value(kSection + u'/' + kSessions).toString();
    return folder.isEmpty() ? QString() : programfolder::normalised(folder);
}

bool remember(const QString &userSettings, const QString &folder)
{
    // The settings file's folder is created first; true only when editIni reports the file
    // Written.
    if (!QDir().mkpath(QFileInfo(userSettings).absolutePath()))
        return false;
    return wholefile::editIni(userSettings, [&folder](QSettings &ini) {
               // Stored in shown() form, with native separators and no trailing one; remembered()
               // normalises it back on reading.
               ini.setValue(kSection + u'/' + kSessions, shown(folder));
           }) == wholefile::Outcome::Written;
}

// When a folder is remembered but missing, start.unreachable keeps it and the default folder is
// used for this run. A portable default is used as it is. An installed default is created, and
// gets a copy of initialStore only when it has no store yet, so a changed password there is kept.
// ready turns false only when creating the folder or copying the store fails.
Start atStart(const Places &places, const QString &initialStore)
{
    Start start;
    const QString chosen = remembered(places.userSettings);
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir()) {
        start.folder = chosen;
        return start;
    }
    start.unreachable = chosen;
    start.folder = places.defaultFolder;
    if (places.portable)
        return start;
    const QString store = storeOf(start.folder);
    if (!QDir().mkpath(start.folder)) {
        start.ready = false;
    } else if (!QFileInfo::exists(store)) {
        QByteArray bytes;
        // ready is false also when initialStore itself is not there.
        start.ready = QFileInfo::exists(initialStore) && wholefile::read(initialStore, &bytes) &&
                      wholefile::write(store, bytes) == wholefile::Outcome::Written;
    }
    return start;
}

QString trialPath(const QString &folder)
{
    // The process id in the name keeps two running copies from using the same trial file in a
    // shared folder.
    return programfolder::normalised(folder) +
           QStringLiteral(".Sintarel.%1.tmp").arg(QCoreApplication::applicationPid());
}

Problem problem(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return Problem::Missing;
    const QString trial = trialPath(folder);
    FileAccess &access = FileAccess::current();
    // The folder counts as writable only if the trial file could be opened for reading and
    // writing; the removal runs either way.
    const bool created = access.openReadWrite(trial) != nullptr;
    access.remove(trial);
    return created ? Problem::None : Problem::NotWritable;
}

Store compareStores(const QString &current, const QString &folder)
{
    // A missing store is decided first; if either store cannot be read, the result is Different,
    // so the user is asked rather than stopped.
    if (!QFileInfo::exists(storeOf(folder)))
        return Store::Missing;
    try {
        return passwordstore::read(folder) == passwordstore::read(current) ? Store::Same : Store::Different;
    } catch (const SintarelError &) {
        return Store::Different;
    }
}

bool copyStore(const QString &from, const QString &to)
{
    // Nothing to copy counts as success, and the destination stays without a store.
    if (!QFileInfo::exists(storeOf(from)))
        return true;
    QByteArray bytes;
    return wholefile::read(storeOf(from), &bytes) &&
           wholefile::write(storeOf(to), bytes) == wholefile::Outcome::Written;
}

QString shown(const QString &folder)
{
    // For example, "C:/Dati/Sessioni/" is cleaned to "C:/Dati/Sessioni" and then given the
    // platform's separators.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

QString missingText(const QString &folder)
{
    return QStringLiteral("La cartella scelta non esiste:\r\n%1").arg(shown(folder)) + unchanged();
}

QString notWritableText(const QString &folder)
{
    return QStringLiteral("Impossibile scrivere nella cartella scelta:\r\n%1").arg(shown(folder)) +
           unchanged();
}

QString otherPasswordText()
{
    return QStringLiteral("La cartella scelta ha una propria password, diversa da quella in uso: dal "
                          "prossimo avvio sar\u00e0 chiesta quella.\r\n\r\nUsare questa cartella?");
}

QString notRememberedText(const QString &userSettings)
{
    return QStringLiteral("Impossibile salvare la scelta in %1.").arg(shown(userSettings)) + unchanged();
}

QString unreachableText(const QString &chosen, const QString &used)
{
    return QStringLiteral("La cartella delle sessioni scelta non \u00e8 raggiungibile:\r\n%1\r\n\r\n"
                          "Per ora si usa:\r\n%2")
        .arg(shown(chosen), shown(used));
}

QString notReadyText(const QString &folder)
{
    return QStringLiteral("Impossibile preparare la cartella delle sessioni:\r\n%1").arg(shown(folder));
}

} // namespace datafolder
