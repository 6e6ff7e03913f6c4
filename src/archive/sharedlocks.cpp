/*
 * Decides whether the folder holding a session lets its exclusive locks really exclude, and
 * remembers which folders the user chose to work in alone. check() first reads the mount on Linux:
 * statfs picks out the network file systems, then /proc/self/mountinfo gives the mount's type and
 * options for judgeMount(). Only when those pass does it try real locks on the session itself. The
 * chosen folders live in a process-wide set keyed by absolute folder path.
 */
#include "archive/sharedlocks.h"

#include "archive/fileaccess.h"
#include "archive/sessionfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace sharedlocks
{

namespace
{

// mountinfo writes blank, tab, line feed and backslash as three octal digits.
QString unescaped(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The test needs the three digits i+1..i+3 to exist; a shorter or non-octal tail is copied
        // as it stands. Example: "my\040share" becomes "my share", since octal 040 is 32, a blank.
        if (field.at(i) == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(QChar(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return out;
}

bool hasOption(const QString &options, const QString &option)
{
    // Whole entries only, so "nolock" does not match "nolockd".
    return options.split(u',').contains(option);
}

QSet<QString> &aloneFolders()
{
    static QSet<QString> folders;
    return folders;
}

QString folderKey(const QString &sessionPath)
{
    return QFileInfo(sessionPath).absolutePath();
}

#ifdef Q_OS_LINUX
bool networkFileSystem(const QString &folder, bool *known)
{
    struct statfs fs {
    };
    *known = ::statfs(QFile::encodeName(folder).constData(), &fs) == 0;
    if (!*known)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2 and later
        return true;
    default:
        return false;
    }
}

Finding mountCheck(const QString &sessionPath)
{
    const QString folder = QFileInfo(sessionPath).absolutePath();
    bool known = false;
    // A local file system skips the mount table; when statfs fails the table is read anyway.
    if (!networkFileSystem(folder, &known) && known)
        return {};
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return {};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const std::optional<Mount> mount =
        mountOf(QString::fromUtf8(info.readAll()), canonical.isEmpty() ? folder : canonical);
    return mount ? judgeMount(*mount) : Finding{};
}
#else
// Windows locks with LockFileEx, which SMB servers honour; there is no mount
// table to read.
Finding mountCheck(const QString &)
{
    return {};
}
#endif

// Holding the first lock, a second descriptor of the same file asks with no wait; if that is
// granted the locks do not exclude across descriptors.
Finding trialLocks(const QString &sessionPath)
{
    FileAccess &access = FileAccess::current();
    const std::unique_ptr<QIODevice> first = access.openReadWrite(sessionPath);
    if (!first)
        return {}; // opening fails for every action alike and is reported there
    if (!access.lockExclusive(*first, SessionFile::lockTimeoutMs())) {
        if (access.lockUnsupported())
            return {false, QStringLiteral("the file system refuses locks (ENOLCK)")};
        // A timeout without ENOLCK means locks do work and someone holds one, so the result is the
        // same empty Finding as when both trials pass.
        return {}; // another program holds it: locks are kept
    }
    const std::unique_ptr<QIODevice> second = access.openReadWrite(sessionPath);
    if (second && access.lockExclusive(*second, 0))
        return {false, QStringLiteral("a second lock on the same file was granted")};
    return {};
}

} // namespace

std::optional<Mount> parseMountLine(const QString &line)
{
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const qsizetype dash = fields.indexOf(QStringLiteral("-"), 6);
    if (dash < 6 || dash + 2 >= fields.size())
        return std::nullopt;
    Mount m;
    m.mountPoint = unescaped(fields.at(4));
    m.mountOptions = fields.at(5);
    m.fsType = unescaped(fields.at(dash + 1));
    m.superOptions = dash + 3 < fields.size() ? fields.at(dash + 3) : QString();
    return m;
}

std::optional<Mount> mountOf(const QString &mountInfo, const QString &path)
{
    std::optional<Mount> best;
    const QStringList lines = mountInfo.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const std::optional<Mount> m = parseMountLine(line);
        if (!m)
            continue;
        const QString &point = m->mountPoint;
        // The slash keeps "/mnt/a" from holding "/mnt/ab/x".
        const bool holds = point == QLatin1String("/") || path == point ||
                           path.startsWith(point.endsWith(u'/') ? point : point + u'/');
        // The longest mount point that holds the path wins; with ">=" a later line for the same
        // point replaces an earlier one. Example: for "/mnt/share/x", "/mnt/share" (10 characters)
        // beats "/" (1).
        if (holds && (!best || point.size() >= best->mountPoint.size()))
            best = m;
    }
    return best;
}

Finding judgeMount(const Mount &mount)
{
    // Mount options and super-options are searched together, so an option counts wherever it
    // appears.
    const QString all = mount.mountOptions + u',' + mount.superOptions;
    if (mount.fsType == QLatin1String("nfs") || mount.fsType == QLatin1String("nfs4")) {
        if (hasOption(all, QStringLiteral("nolock")))
            return {false, QStringLiteral("NFS mounted with nolock")};
        for (const char *local : {"local_lock=flock", "local_lock=all"}) {
            if (hasOption(all, QString::fromLatin1(local)))
                return {false, QStringLiteral("NFS mounted with ") + QString::fromLatin1(local)};
        }
    } else if (mount.fsType == QLatin1String("cifs") || mount.fsType == QLatin1String("smb3")) {
        if (hasOption(all, QStringLiteral("nobrl")))
            return {false, QStringLiteral("CIFS mounted with nobrl")};
    }
    return {};
}

Finding check(const QString &sessionPath)
{
    const Finding mount = mountCheck(sessionPath);
    // The trial on the file itself runs only when the mount raised no objection.
    if (!mount.works)
        return mount;
    return trialLocks(sessionPath);
}

QString warningText()
{
    return QStringLiteral("La cartella condivisa non permette di bloccare i file: due postazioni potrebbero "
                          "sovrascriversi a vicenda.\r\n\r\nSi conferma di lavorare su questa sessione da "
                          "una sola postazione?");
}

QString refusedText()
{
    return QStringLiteral(
        "Attenzione: la cartella condivisa non permette di bloccare i file e l'archivio non "
        "\u00e8 stato modificato.\r\n\r\nRiaprire la sessione dall'elenco delle sessioni per "
        "confermare di lavorare da una sola postazione.");
}

void goOnAlone(const QString &sessionPath)
{
    // Applies to every session in the same folder until the program ends, since the set is never
    // cleared.
    aloneFolders().insert(folderKey(sessionPath));
}

bool goingOnAlone(const QString &sessionPath)
{
    return aloneFolders().contains(folderKey(sessionPath));
}

} // namespace sharedlocks
