#include "help/HelpActions.h"

#include "common/Services.h"
#include "common/desktopshell.h"
#include "help/Guida.h"
#include "help/Info.h"
#include "help/Splash.h"
#include "help/helptopics.h"
#include "help/maker.h"
#include "help/openurl.h"

namespace help
{

void openTopic(Services &services, QWidget *parent, const QString &topicTitle)
{
    // A title no topic has is a slip in the caller: the window still opens, with
    // the title and no text, rather than leaving the help button dead.
    const helptopics::Topic *topic = helptopics::find(topicTitle);
    if (!topic)
        qWarning("help::openTopic: no topic titled \"%s\"", qPrintable(topicTitle));
    TfrmGuida frmGuida(services, parent);
    frmGuida.showTopic(topicTitle, topic ? helptopics::text(*topic) : QString());
    frmGuida.exec();
}

void openInfo(Services &services, QWidget *parent)
{
    TfrmInfo frmInfo(services, parent);
    frmInfo.exec();
}

void openSplash(Services &services, QWidget *parent)
{
    TfrmSplash frmSplash(services, parent);
    frmSplash.exec();
}

void openWebSite(Services &services)
{
    TMisc::Open(services.shell, maker::webAddress());
}

} // namespace help
