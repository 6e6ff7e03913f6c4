// Any names in a Backup folder, one a line (a person or another program may put
// anything there): a name taken for a copy reads back the same from its own
// canonical form, and the retention rule only ever deletes automatic copies
// other than the one just made.
#include "archive/backup.h"

#include <QSet>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString session = QStringLiteral("Esami");
    const QStringList names =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(u'\n');
    QList<backup::Copy> copies;
    for (const QString &name : names) {
        backup::Copy copy;
        if (!backup::parse(session, name, &copy))
            continue;
        if (!copy.time.isValid() || copy.counter < 1)
            __builtin_trap();
        backup::Copy again;
        if (!backup::parse(session, backup::fileName(session, copy.time, copy.reason, copy.counter),
                           &again) ||
            again.time != copy.time || again.counter != copy.counter || again.reason != copy.reason)
            __builtin_trap();
        copy.justMade = copies.isEmpty() && (size % 2);
        copies.append(copy);
    }
    QSet<QString> deletable;
    for (const backup::Copy &c : copies)
        if (c.reason == backup::Reason::Automatic && !c.justMade)
            deletable.insert(c.name);
    for (const QString &gone : backup::toDelete(copies))
        if (!deletable.contains(gone))
            __builtin_trap();
    return 0;
}
