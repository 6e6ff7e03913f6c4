/*
 * Test helpers for files: the source tree path fixed at build time, a whole-file read that gives
 * empty bytes when the file cannot be opened, and a whole-file write.
 */
#include "files.h"

#include <QFile>

QString sourceDir()
{
    return QStringLiteral(SINTAREL_SOURCE_DIR);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
