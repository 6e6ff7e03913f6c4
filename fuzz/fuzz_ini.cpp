// Any bytes as Sintarel.ini: the ranking options load (a damaged file gives the
// defaults), save over it, and load back as saved.
#include "rankings/rankingoptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir root;
    // QSettings keeps what it read of a path for the whole run: a fresh folder each time.
    static qint64 run = 0;
    const QString folder = root.filePath(QString::number(run++));
    QDir().mkpath(folder);
    {
        QFile f(QDir(folder).filePath(RankingOptions::fileName()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    RankingOptions options = RankingOptions::load(folder);
    options.exAequo = !options.exAequo;
    options.publication = size % 2;
    if (options.save(folder)) {
        const RankingOptions back = RankingOptions::load(folder);
        if (back.exAequo != options.exAequo || back.publication != options.publication ||
            back.youngerFirst != options.youngerFirst)
            __builtin_trap();
    }
    QDir(folder).removeRecursively();
    return 0;
}
