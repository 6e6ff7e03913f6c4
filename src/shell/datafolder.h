#pragma once

#include <QString>

// The data folder: where the program keeps what it writes — the sessions, the
// password store, Sintarel.ini, Backup/ and the spreadsheet export. One folder
// for the whole program, decided at start and changed only by "Cartella delle
// sessioni…" on the start screen.
//
// A portable folder (the marker beside the executable) keeps its data beside
// the program and remembers a chosen folder in its own Sintarel.ini. The
// installed program keeps it in the user's data folder and remembers a chosen
// one in the user's settings.
namespace datafolder
{

struct Places {
    bool portable = true;
    QString defaultFolder; // with its trailing separator
    QString userSettings;  // the INI file that remembers a chosen folder
};

// For a program started from programFolder: beside it when it holds the
// portable marker, else userDataFolder and userConfigFolder's Sintarel.ini.
Places places(const QString &programFolder, const QString &userDataFolder, const QString &userConfigFolder);

// The folder remembered in userSettings, with its trailing separator; empty
// when none is.
QString remembered(const QString &userSettings);

// Remembers folder. False when the settings file cannot be written.
bool remember(const QString &userSettings, const QString &folder);

struct Start {
    QString folder;      // the folder of this run, with its trailing separator
    QString unreachable; // the remembered folder, when it is not there now
    bool ready = true;   // false: the default folder could not be made ready
};

// The folder a run starts with: the remembered one when it is there, else the
// default one. The installed program's default folder is created at the first
// start and given a copy of initialStore, the installed password store; a
// store already there (a changed password) is kept. A portable folder is
// used as it is.
Start atStart(const Places &places, const QString &initialStore);

enum class Problem {
    None,
    Missing,     // not there, or not a folder
    NotWritable, // a file cannot be created in it
};

// Whether folder can be the data folder. The trial file it writes is removed.
Problem problem(const QString &folder);

// A file name in folder for trials (writing, locks); remove it afterwards.
QString trialPath(const QString &folder);

enum class Store {
    Missing,   // folder has no password store
    Same,      // it holds the same password as the one in use
    Different, // another password, or one that cannot be read
};

// The password store of folder compared with the one of current.
Store compareStores(const QString &current, const QString &folder);

// Copies the password store of from, if it has one, into to. False when it
// cannot.
bool copyStore(const QString &from, const QString &to);

// The folder as the user reads it: native separators, no trailing one.
QString shown(const QString &folder);

QString missingText(const QString &folder);
QString notWritableText(const QString &folder);
QString otherPasswordText();
QString notRememberedText(const QString &userSettings);
QString unreachableText(const QString &chosen, const QString &used);
QString notReadyText(const QString &folder);

} // namespace datafolder
