// Any bytes as the password store: reading gives a password or the program's
// error, never a crash; a password read is stored back and read again unchanged.
#include "access/passwordstore.h"
#include "common/errors.h"
#include "common/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(programfolder::passwordStoreName()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    try {
        const QString password = passwordstore::read(dir.path());
        if (!passwordstore::storable(password))
            return 0;
        passwordstore::write(dir.path(), password);
        if (passwordstore::read(dir.path()) != password)
            __builtin_trap();
    } catch (const SintarelError &) {
    }
    return 0;
}
