#pragma once

#include <QByteArray>
#include <QString>

// The source tree, for files the tests read (the installed password store).
QString sourceDir();

// The bytes of a file (empty when it cannot be read), and a file written whole
// (a failure ends the test program).
QByteArray fileBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
