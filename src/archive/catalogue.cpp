#include "archive/catalogue.h"

#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "archive/systemfile.h"
#include "common/errors.h"
#include "common/programfolder.h"
#include "common/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace catalogue
{

QStringList sessionFiles(const QString &programFolder)
{
    QStringList names;
    QDirIterator it(programFolder, {QStringLiteral("*.vai")}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    text::sortLines(names);
    return names;
}

QString sessionName(const QString &entry)
{
    return entry.left(std::max<qsizetype>(0, entry.size() - 4));
}

QString sessionPath(const QString &programFolder, const QString &entry)
{
    // The entry is the file's very name: " Prova.vai" and "Prova.vai" are two sessions.
    return programfolder::normalised(programFolder) + entry;
}

QString countText(qsizetype count)
{
    return QStringLiteral("Sono state create %1 sessioni.").arg(count);
}

bool keyRefused(QChar c)
{
    static const QString refused = QStringLiteral("\"*/:<>?\\\u00b0\u00c7\u00d1\u00e7\u00f1");
    return refused.contains(c);
}

namespace
{

bool isReservedDevice(const QString &name)
{
    // The systems the program is made for reserve these names whatever follows
    // the first dot, in any letter case.
    QString base = name.section(u'.', 0, 0);
    while (base.endsWith(u' '))
        base.chop(1);
    base = base.toUpper();
    static const QStringList fixed = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                      QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                      QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(base))
        return true;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base.at(3) >= u'1' && base.at(3) <= u'9';
    return false;
}

qint64 systemLimit(const QString &folder, bool wholePath)
{
#ifdef Q_OS_UNIX
    const QByteArray f = QFile::encodeName(folder);
    const long v = ::pathconf(f.constData(), wholePath ? _PC_PATH_MAX : _PC_NAME_MAX);
    if (v > 0)
        return wholePath ? v - 1 : v; // PATH_MAX counts the terminating NUL
#else
    Q_UNUSED(folder);
#endif
    return wholePath ? 259 : 255;
}

} // namespace

NameProblem checkName(const QString &programFolder, const QString &name)
{
    if (name.isEmpty())
        return NameProblem::Empty;
    for (QChar c : name) {
        // The bar may be typed (the field lets it through) but no Windows file
        // name holds it, and a session folder may be shared with Windows.
        if (c.unicode() < 32 || c.unicode() == 127 || keyRefused(c) || c == u'|' || c == QDir::separator())
            return NameProblem::Characters;
    }
    // Windows drops a final dot or blank from a file name: "Prova." would open "Prova".
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return NameProblem::TrailingDot;
    if (isReservedDevice(name))
        return NameProblem::Reserved;
    const QString fileName = name + extension();
    const QString path = sessionPath(programFolder, fileName);
    const qint64 nameBytes = QFile::encodeName(fileName).size();
    if (fileName.size() > 255 || nameBytes > systemLimit(programFolder, false) ||
        QFile::encodeName(path).size() > systemLimit(programFolder, true))
        return NameProblem::TooLong;
    return NameProblem::None;
}

QString problemText(NameProblem problem)
{
    switch (problem) {
    case NameProblem::Characters:
        return QStringLiteral("Attenzione: il nome della sessione non può contenere i caratteri "
                              "\" * / : < > ? \\ | \u00b0 \u00c7 \u00d1 \u00e7 \u00f1 n\u00e9 caratteri di "
                              "controllo.\r\n\r\nInserire un nome diverso.");
    case NameProblem::Reserved:
        return QStringLiteral("Attenzione: il nome della sessione indicato \u00e8 riservato al sistema "
                              "operativo (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9).\r\n\r\n"
                              "Inserire un nome diverso.");
    case NameProblem::TrailingDot:
        return QStringLiteral("Attenzione: il nome della sessione non pu\u00f2 terminare con un punto o uno "
                              "spazio.\r\n\r\nInserire un nome diverso.");
    case NameProblem::TooLong:
        return QStringLiteral("Attenzione: il nome della sessione indicato \u00e8 troppo lungo per il "
                              "sistema operativo.\r\n\r\nInserire un nome pi\u00f9 breve.");
    case NameProblem::None:
    case NameProblem::Empty:
        break;
    }
    return QString();
}

bool sessionExists(const QString &programFolder, const QString &name)
{
    const QString fileName = name + extension();
    if (QFileInfo::exists(sessionPath(programFolder, fileName)))
        return true;
    const QStringList entries =
        QDir(programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void createSession(const QString &path)
{
    FileAccess &access = FileAccess::current();
    // A journal or side files left by a session deleted by hand must not undo
    // anything in the new one, nor lend it another session's rules and marks.
    access.remove(SessionFile::journalPath(path));
    for (const QString &suffix : SessionFile::sideSuffixes())
        access.remove(path + suffix);
    QFile file(path);
    // NewOnly: an existing file is never truncated, even one that appeared a
    // moment ago.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw SintarelError(
            QStringLiteral("Impossibile creare il file \"%1\". %2").arg(path, file.errorString()));
    file.close();
    // The new name survives a power cut.
    access.syncFolder(QFileInfo(path).absolutePath());
}

Deletion deleteSession(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Deletion::Failed;
    FileAccess &access = FileAccess::current();
    const std::unique_ptr<QIODevice> file = access.openReadWrite(path);
    if (!file)
        return Deletion::Failed;
    // Deleted while locked: a writer waiting for the lock then finds the name
    // gone and starts a new, empty session rather than writing into a ghost.
    // Where the system has no locks at all there is nothing to wait for.
    if (!access.lockExclusive(*file, SessionFile::lockTimeoutMs()) && !access.lockUnsupported())
        return Deletion::InUse;
    // Windows deletes no file a handle holds open, this one's included. The lock
    // has shown that no other copy is writing; should one open the session after
    // the close, the delete fails and the session stays whole.
    if (!systemfile::removesOpenFiles())
        file->close();
    if (!access.remove(path))
        return Deletion::Failed;
    // A journal left by a crash and the side files belong to the deleted
    // session only.
    access.remove(SessionFile::journalPath(path));
    for (const QString &suffix : SessionFile::sideSuffixes())
        access.remove(path + suffix);
    access.syncFolder(QFileInfo(path).absolutePath());
    return Deletion::Deleted;
}

QString inUseText()
{
    return QStringLiteral(
        "Attenzione: la sessione selezionata \u00e8 in uso su un'altra postazione e non pu\u00f2 "
        "essere eliminata in questo momento.\r\n\r\nRiprovare quando l'altra postazione avr\u00e0 "
        "terminato di salvare.");
}

} // namespace catalogue
