/*
 * Handles a save that meets a record changed by another user: it asks the user what to do and
 * repeats the overwrite until it stores or the user gives up.
 */
#include "editor/ConflictQuestion.h"

#include "common/Messages.h"

namespace conflict
{

Choice ask(Messages &messages, QWidget *parent)
{
    // Cancel, and a No whose confirmation is refused, both end in Stay, so the typing is dropped
    // only after two answers.
    switch (messages.ask(parent, kQuestion)) {
    case Messages::Answer::Yes:
        return Choice::Overwrite;
    case Messages::Answer::No:
        return messages.confirm(parent, kLoseTyping) ? Choice::ShowTheirs : Choice::Stay;
    case Messages::Answer::Cancel:
        break;
    }
    return Choice::Stay;
}

Outcome saveOver(Messages &messages, QWidget *parent, const QString &sessionPath, qint64 number,
                 const TScheda &record, const QDateTime &when, const TScheda &read)
{
    TScheda seen = read;
    // Each pass tries the overwrite taking `seen` as the stored version; if yet another change
    // arrived meanwhile, the user is asked again about that newer one.
    for (;;) {
        Outcome out;
        out.stored = sessionwriter::overwrite(sessionPath, number, record, when, &seen);
        if (!out.stored.conflict) {
            out.choice = Choice::Overwrite;
            return out;
        }
        out.choice = ask(messages, parent);
        if (out.choice != Choice::Overwrite)
            return out;
        // Overwrite the version the user was told about, and only that one.
        seen = out.stored.theirs;
    }
}

} // namespace conflict
