#include "editor/ConflictQuestion.h"

#include "common/Messages.h"

namespace conflict
{

Choice ask(Messages &messages, QWidget *parent)
{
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

EditorSession::ConflictGuard guard(Messages &messages, QWidget *parent)
{
    return [&messages, parent] {
        using Answer = EditorSession::ConflictAnswer;
        switch (ask(messages, parent)) {
        case Choice::Overwrite:
            return Answer::Overwrite;
        case Choice::ShowTheirs:
            return Answer::ShowTheirs;
        case Choice::Stay:
            break;
        }
        return Answer::Stay;
    };
}

} // namespace conflict
