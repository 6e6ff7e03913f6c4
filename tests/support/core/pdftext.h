#pragma once

#include <QString>

// The text of a PDF file read back with pdftotext -layout (empty on failure).
QString pdfText(const QString &path);
