#pragma once

#include <QString>

// The way from one long-lived window to another. The application object, which
// owns the windows, implements it; a window that leads elsewhere asks it rather
// than knowing the other window's class.
class Navigator
{
public:
    virtual ~Navigator() = default;

    virtual void showLogin() = 0;
    virtual void showStart() = 0;
    virtual void showChangePassword() = 0;
    virtual void showSessionCreation() = 0;
    virtual void showSessionList() = 0;
    virtual void showRankingSelection() = 0;
    // Opens `sessionPath`, called `sessionName`, in the session editor and shows it.
    virtual void openEditor(const QString &sessionPath, const QString &sessionName) = 0;
    // Ends the program.
    virtual void quit() = 0;
};
