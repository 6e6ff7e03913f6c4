/*
 * Keeps a plain-text memo within a stored length by trimming, after each change, the text just
 * before the caret.
 */
#include "editor/MemoLimit.h"

#include "archive/memotext.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace memolimit
{

void install(QPlainTextEdit *memo, int maxStored)
{
    // busy is shared by the lambda's copies, so the textChanged that removeSelectedText() itself
    // emits is ignored instead of trimming again.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxStored, busy] {
        if (*busy)
            return;
        const QString shown = memo->toPlainText();
        qsizetype excess = memotext::storedLength(shown) - maxStored;
        if (excess <= 0)
            return;
        // Take back the characters just before the caret, where the new text went in.
        QTextCursor cursor = memo->textCursor();
        int from = cursor.position();
        // Each newline counts as two toward the excess, and the walk stops at the start of the
        // text, so the removed span can fall short of it. With an excess of 2 and the caret after
        // "xyz", "yz" is removed.
        while (excess > 0 && from > 0) {
            --from;
            excess -= shown.at(from) == u'\n' ? 2 : 1;
        }
        cursor.setPosition(from);
        cursor.setPosition(memo->textCursor().position(), QTextCursor::KeepAnchor);
        *busy = true;
        cursor.removeSelectedText();
        *busy = false;
        // Setting the cursor back leaves the caret where the removed text began.
        memo->setTextCursor(cursor);
    });
}

} // namespace memolimit
