/*
 * Converts memo text between the editor's "\n" breaks and the stored CR LF ones.
 * fromStored(toStored(s)) gives s with every CR LF and lone CR turned into "\n".
 */
#include "archive/memotext.h"

namespace memotext
{

QString toStored(const QString &shown)
{
    QString s = shown;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "a\rb\r\nc" is "a\nb\nc" by now, so the next step doubles no CR.
    s.replace(u'\r', u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

QString fromDocument(const QString &rawText)
{
    QString s = rawText;
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar::LineSeparator, u'\n');
    return s;
}

QString fromStored(const QString &stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

qsizetype storedLength(const QString &shown)
{
    // "a\nb" is 3 characters shown, 4 stored.
    return shown.size() + shown.count(u'\n');
}

} // namespace memotext
