#pragma once

#include <QString>

class Clock;
class DesktopShell;
class Messages;
class Navigator;
class PrintService;
class QObject;

// What a window needs from outside itself: the program folder, the seams and
// the way to the other windows. The application object fills it with the real
// ones, tests with fakes; windows get it in their constructors.
struct Services {
    QString programFolder; // with its trailing separator
    Messages &messages;
    DesktopShell &shell;
    Clock &clock;
    Navigator &navigator;
    PrintService *print = nullptr; // none in some tests
    // Lives as long as the run: what a window keeps between its openings hangs on it.
    QObject *runScope = nullptr;

    // programFolder + name
    QString pathInFolder(const QString &name) const { return programFolder + name; }
    // The print service; throws SintarelError when there is none.
    PrintService &printer() const;
};
