#pragma once

#include <functional>

class EditorSession;
class Messages;
class QWidget;
struct Services;

// The marks windows, opened from the editor and from the rules window.
namespace marksentry
{

// " Voti della prova" for the open session, under its rules as stored now.
// Afterwards the editor's record, when stored and not being edited, is shown
// again with the totals the marks gave.
void openTestMarks(Services &services, EditorSession &session, QWidget *owner);

// Esci from a marks window holding marks not saved: asks whether to save them
// first. True when the window may close (saved, or the user dropped them).
bool mayClose(Messages &messages, QWidget *window, const std::function<bool()> &save);

} // namespace marksentry
