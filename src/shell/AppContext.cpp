/*
 * Builds the program's shared services and long-lived windows, and routes between them.
 * AppServices::system finds the program, resource and data folders, and creates the dialog
 * messages, desktop shell, clock and print services. AppContext passes these to every window
 * through one Services value, which also carries itself. It also owns the single EditorSession
 * that the tournament editor works on. The show methods only bring windows forward. openEditor
 * opens the session before showing the editor.
 */
#include "shell/AppContext.h"

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "archive/ApriArchivio.h"
#include "archive/CreaArchivio.h"
#include "common/Messages.h"
#include "common/clock.h"
#include "common/desktopshell.h"
#include "common/errors.h"
#include "common/formats.h"
#include "common/programfolder.h"
#include "editor/Torneo.h"
#include "printouts/SystemPrintService.h"
#include "printouts/printservice.h"
#include "rankings/ApriClassifica.h"
#include "session/editorsession.h"
#include "shell/Avvio.h"
#include "shell/datafolder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardPaths>

AppServices AppServices::system()
{
    AppServices s;
    const QString program = programfolder::ofExecutable();
    s.resourceFolder = programfolder::resourceFolder(program);
    const datafolder::Places places =
        datafolder::places(program, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                           QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    const datafolder::Start start =
        datafolder::atStart(places, s.resourceFolder + QLatin1String(programfolder::passwordStoreName()));
    s.dataFolder = start.folder;
    s.userSettings = places.userSettings;
    if (!start.unreachable.isEmpty())
        s.startWarning = datafolder::unreachableText(start.unreachable, start.folder);
    // When the data folder is not ready, its warning replaces the one about unreachable places,
    // because only one start warning is kept.
    if (!start.ready)
        s.startWarning = datafolder::notReadyText(start.folder);
    s.messages = std::make_unique<DialogMessages>();
    s.shell = std::make_unique<SystemDesktopShell>();
    s.clock = std::make_unique<SystemClock>();
    s.print = makeSystemPrintService(*s.messages);
    return s;
}

// When no resource folder was found, the data folder stands in for it. Both folders are normalised
// before the windows get them.
AppContext::AppContext(AppServices services)
    : m_services(std::move(services)), m_windowServices{programfolder::normalised(m_services.dataFolder),
                                                        programfolder::normalised(
                                                            m_services.resourceFolder.isEmpty()
                                                                ? m_services.dataFolder
                                                                : m_services.resourceFolder),
                                                        m_services.userSettings,
                                                        *m_services.messages,
                                                        *m_services.shell,
                                                        *m_services.clock,
                                                        *this,
                                                        m_services.print.get(),
                                                        this},
      m_session(std::make_unique<EditorSession>())
{
    // The program locale is installed before any window is built.
    formats::installProgramLocale();
    // Creation order of the long-lived windows; the on-demand ones are created by
    // their openers each time.
    Services &s = m_windowServices;
    m_frmPassword = std::make_unique<TfrmPassword>(s);
    m_frmApriArchivio = std::make_unique<TfrmApriArchivio>(s);
    m_frmApriClassifica = std::make_unique<TfrmApriClassifica>(s);
    m_frmAvvio = std::make_unique<TfrmAvvio>(s);
    m_frmCambiaPassword = std::make_unique<TfrmCambiaPassword>(s);
    m_frmCreaArchivio = std::make_unique<TfrmCreaArchivio>(s);
    // The editor window holds the session by reference, and AppContext owns both.
    m_frmTorneo = std::make_unique<TfrmTorneo>(s, *m_session);
}

// Out of line: the window classes are complete here.
AppContext::~AppContext() = default;

QString AppContext::pathInFolder(const QString &name) const
{
    return m_windowServices.pathInFolder(name);
}

void AppContext::start()
{
    // The start warning is shown once, with no parent window, before the login window appears.
    if (!m_services.startWarning.isEmpty())
        messages().warning(nullptr, m_services.startWarning);
    m_frmPassword->show();
}

void AppContext::showLogin()
{
    // The password field is emptied each time the login window returns, and it takes the focus
    // after the window is shown.
    m_frmPassword->txtPassword->clear();
    m_frmPassword->show();
    m_frmPassword->txtPassword->setFocus();
}

void AppContext::showStart()
{
    m_frmAvvio->showWindow();
}

void AppContext::showChangePassword()
{
    m_frmCambiaPassword->show();
}

void AppContext::showSessionCreation()
{
    m_frmCreaArchivio->showWindow();
}

void AppContext::showSessionList()
{
    m_frmApriArchivio->showWindow();
}

void AppContext::showRankingSelection()
{
    m_frmApriClassifica->showWindow();
}

void AppContext::openEditor(const QString &sessionPath, const QString &sessionName)
{
    // The session is opened before the editor window is shown, so the window starts on the new
    // path and name.
    m_session->open(sessionPath, sessionName);
    m_frmTorneo->showWindow();
}

void AppContext::quit()
{
    // Only records the request and signals it; the receivers of quitting do the closing.
    m_quitRequested = true;
    emit quitting();
}
