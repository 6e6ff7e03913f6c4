#pragma once

#include <QString>

class Clock;
class DesktopShell;
class Messages;
class Navigator;
class PrintService;
class QObject;

// What a window needs from outside itself: the data folder, the seams and
// the way to the other windows. The application object fills it with the real
// ones, tests with fakes; windows get it in their constructors.
struct Services {
    // Where everything the program writes lives (sessions, password store,
    // Sintarel.ini, Backup/, the export); read it at each use, it may change
    // while the program runs. With its trailing separator.
    QString dataFolder;
    QString resourceFolder; // the program's own files (the manual), with its trailing separator
    QString userSettings;   // the INI file that remembers a chosen data folder
    Messages &messages;
    DesktopShell &shell;
    Clock &clock;
    Navigator &navigator;
    PrintService *print = nullptr; // none in some tests
    // Lives as long as the run: what a window keeps between its openings hangs on it.
    QObject *runScope = nullptr;

    // dataFolder + name
    QString pathInFolder(const QString &name) const { return dataFolder + name; }
    // The print service; throws SintarelError when there is none.
    PrintService &printer() const;
};
