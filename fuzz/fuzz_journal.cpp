// Any bytes as a session's rollback journal, beside a session of three records
// and a part one: opening the session either fails with the program's error or
// leaves no journal and a file of whole records as count() says.
#include "archive/record.h"
#include "archive/sessionfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Esami.vai"));
    static const QByteArray session = QByteArray(TScheda::kSize, 'a') + QByteArray(TScheda::kSize, 'b') +
                                      QByteArray(TScheda::kSize, 'c') + QByteArray(100, 'd');
    const auto put = [](const QString &p, const char *bytes, qint64 n) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes, n) == n;
    };
    if (!put(path, session.constData(), session.size()) ||
        !put(SessionFile::journalPath(path), reinterpret_cast<const char *>(data), qint64(size)))
        return 0;
    try {
        SessionFile file(path);
        const qint64 count = file.count();
        file.close();
        if (QFileInfo::exists(SessionFile::journalPath(path)))
            __builtin_trap();
        if (count != QFileInfo(path).size() / TScheda::kSize)
            __builtin_trap();
    } catch (const SessionError &) {
    }
    QFile::remove(SessionFile::journalPath(path));
    return 0;
}
