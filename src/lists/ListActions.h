#pragma once

struct Services;
class EditorSession;
class QWidget;

// Windows the session editor opens, modally over it.
namespace lists
{

// The candidate search over the editor's session.
void openSearch(Services &services, EditorSession &session, QWidget *editor);

// The list of eligible candidates of the editor's session.
void openEligible(Services &services, EditorSession &session, QWidget *editor);

} // namespace lists
