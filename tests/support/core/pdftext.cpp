/*
 * Runs pdftotext keeping the layout, writing to stdout, and returns the UTF-8 text, or empty on
 * timeout or error.
 */
#include "pdftext.h"

#include <QProcess>

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
