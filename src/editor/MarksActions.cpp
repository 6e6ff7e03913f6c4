/*
 * Opens the test-marks window for a session under its stored rules, and answers the Esci question
 * of a marks window.
 */
#include "editor/MarksActions.h"

#include "common/Messages.h"
#include "common/Services.h"
#include "editor/VotiProva.h"
#include "editor/markstexts.h"
#include "session/competitionstore.h"
#include "session/editorsession.h"

#include <memory>

namespace marksentry
{

void openTestMarks(Services &services, EditorSession &session, QWidget *owner)
{
    std::optional<competition::Rules> rules;
    QString problem;
    // A session that cannot be read, rules refused with a problem, and rules with no tests each
    // end the call with their own message before any window opens.
    try {
        rules = competitionstore::loadRules(session.path(), &problem);
    } catch (const SessionError &e) {
        services.messages.error(owner, e.text());
        return;
    }
    if (!problem.isEmpty()) {
        services.messages.warning(owner, problem);
        return;
    }
    if (!rules || rules->tests.isEmpty()) {
        services.messages.information(owner, markstexts::kNoRules);
        return;
    }
    bool stored = false;
    {
        // The window is destroyed when this block ends, before the editor's record is read again.
        auto window = std::make_unique<TfrmVotiProva>(services, session.path(), *rules, owner);
        window->exec();
        stored = window->stored();
    }
    // Only a positive position is recalled, and a record holding unsaved typing is left alone so
    // that the typing is kept.
    if (stored && session.position() > 0 && !session.hasUnsavedChanges()) {
        try {
            session.recall(session.position());
        } catch (const SessionError &) {
            // The editor reports it when the user next reaches for the record.
        }
    }
}

bool mayClose(Messages &messages, QWidget *window, const std::function<bool()> &save)
{
    // Yes closes only if save() succeeds, No closes and drops the marks, and Cancel keeps the
    // window.
    switch (messages.ask(window, markstexts::kUnsaved)) {
    case Messages::Answer::Yes:
        return save();
    case Messages::Answer::No:
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

} // namespace marksentry
