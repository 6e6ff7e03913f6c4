#pragma once

#include "archive/backup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The copies of one session as the "Copie di sicurezza" window lists them.
namespace backupcatalogue
{

struct Entry {
    QString path; // full path of the copy
    QDateTime time;
    qint64 size = 0;
    qint64 records = 0; // whole records: the candidates it holds
    backup::Reason reason = backup::Reason::Automatic;
};

// Newest first.
QList<Entry> entries(const QString &sessionPath);

// "automatica", "prima dell'importazione", "prima del ripristino"
QString reasonText(backup::Reason reason);

// "09/12/2026 09:05:07"
QString timeText(const QDateTime &time);

// "512 byte", "70,4 KB", "12,3 MB" (units of 1024, one decimal with a comma)
QString sizeText(qint64 bytes);

// The cells of a line: date and time, candidates, size, reason.
QStringList cells(const Entry &entry);
QStringList headers();

// Copies a copy elsewhere, whole or not at all, with its side files beside it
// under the new name (a side file of that name the copy has not is removed);
// false when it failed.
bool exportCopy(const QString &from, const QString &to);

} // namespace backupcatalogue
