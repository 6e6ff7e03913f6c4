/*
 * Opens each list window modally over the session editor; the window lives on the stack and is
 * destroyed when exec returns. Only the search window is set to recall into the editor, while the
 * eligible window always passes load true itself.
 */
#include "lists/ListActions.h"

#include "lists/Segnalati.h"
#include "lists/TrovaPagina.h"

namespace lists
{

void openSearch(Services &services, EditorSession &session, QWidget *editor)
{
    TfrmTrovaPagina window(services, session, editor);
    window.setRecallsIntoEditor(true);
    window.exec();
}

void openEligible(Services &services, EditorSession &session, QWidget *editor)
{
    TfrmSegnalati window(services, session, editor);
    window.exec();
}

} // namespace lists
