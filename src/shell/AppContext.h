#pragma once

#include <QObject>
#include <QString>

#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/Services.h"
#include "common/clock.h"
#include "common/desktopshell.h"
#include "printouts/printservice.h"
#include "session/editorsession.h"

#include <memory>

class TfrmPassword;
class TfrmCambiaPassword;
class TfrmAvvio;
class TfrmCreaArchivio;
class TfrmApriArchivio;
class TfrmApriClassifica;
class TfrmTorneo;

// Everything a window may need from outside itself: the data folder and the
// seams. The program passes the real ones; tests pass fakes and a temporary folder.
struct AppServices {
    QString dataFolder;
    QString resourceFolder; // the data folder when empty
    QString userSettings;   // where a chosen data folder is remembered (none when empty)
    QString startWarning;   // shown before the login (a chosen folder not there)
    std::unique_ptr<Messages> messages;
    std::unique_ptr<PrintService> print;
    std::unique_ptr<DesktopShell> shell;
    std::unique_ptr<Clock> clock;

    // The program's own: the data folder of this user or of the portable folder
    // (created at the first start), message boxes, printer, desktop.
    static AppServices system();
};

// The application object: owns the services, the editor's open session and the
// seven long-lived windows. Windows get the services (with this object as their
// navigator), never the object itself.
class AppContext : public QObject, public Navigator
{
    Q_OBJECT
public:
    explicit AppContext(AppServices services);
    ~AppContext() override;

    // The data folder in use (a temporary one in tests), with its trailing separator.
    const QString &dataFolder() const { return m_windowServices.dataFolder; }
    // dataFolder() + name
    QString pathInFolder(const QString &name) const;

    Messages &messages() const { return *m_services.messages; }
    PrintService &print() const { return m_windowServices.printer(); }
    DesktopShell &shell() const { return *m_services.shell; }
    Clock &clock() const { return *m_services.clock; }

    // What the windows get.
    Services &services() { return m_windowServices; }
    operator Services &() { return m_windowServices; }

    // The session the editor has open.
    EditorSession &session() const { return *m_session; }

    TfrmPassword *frmPassword() const { return m_frmPassword.get(); }
    TfrmCambiaPassword *frmCambiaPassword() const { return m_frmCambiaPassword.get(); }
    TfrmAvvio *frmAvvio() const { return m_frmAvvio.get(); }
    TfrmCreaArchivio *frmCreaArchivio() const { return m_frmCreaArchivio.get(); }
    TfrmApriArchivio *frmApriArchivio() const { return m_frmApriArchivio.get(); }
    TfrmApriClassifica *frmApriClassifica() const { return m_frmApriClassifica.get(); }
    TfrmTorneo *frmTorneo() const { return m_frmTorneo.get(); }

    // Shows the first window, the login (after the start warning, if any).
    void start();

    void showLogin() override;
    void showStart() override;
    void showChangePassword() override;
    void showSessionCreation() override;
    void showSessionList() override;
    void showRankingSelection() override;
    void openEditor(const QString &sessionPath, const QString &sessionName) override;
    // Ends the program (login "Esci", the start screen's exit icon or close).
    void quit() override;
    bool quitRequested() const { return m_quitRequested; }

signals:
    void quitting();

private:
    AppServices m_services;
    Services m_windowServices;
    bool m_quitRequested = false;
    std::unique_ptr<EditorSession> m_session;
    std::unique_ptr<TfrmPassword> m_frmPassword;
    std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    std::unique_ptr<TfrmAvvio> m_frmAvvio;
    std::unique_ptr<TfrmCreaArchivio> m_frmCreaArchivio;
    std::unique_ptr<TfrmApriArchivio> m_frmApriArchivio;
    std::unique_ptr<TfrmApriClassifica> m_frmApriClassifica;
    std::unique_ptr<TfrmTorneo> m_frmTorneo;
};
