/*
 * Keeps the login password encrypted in a small ini-style file inside the program folder. read
 * parses the file's text itself, decrypts the value and trims it; write encrypts and stores the
 * value through wholefile::editIni. normalise and storable are the rules both password windows
 * apply to what the user types.
 */
#include "access/passwordstore.h"

#include "access/crypt.h"
#include "archive/fileaccess.h"
#include "common/programfolder.h"
#include "common/text.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace passwordstore
{

namespace
{
// A QSettings group/key path, meaning the Valore entry in the [Accesso] section, which is where
// rawValue looks.
const QString kKey = QStringLiteral("Accesso/Valore");

QString storePath(const QString &folder)
{
    return programfolder::normalised(folder) + QLatin1String(programfolder::passwordStoreName());
}

// The value of key in section, exactly as the file holds it but for the blanks
// around it. QSettings would read "74,D4" as a list and cut "74D4;x" at the ";",
// turning a damaged store into a plausible password.
QString rawValue(const QByteArray &contents, QLatin1StringView section, QLatin1StringView key)
{
    // Only lines after a matching header count; every header line, matching or not, resets the
    // flag.
    bool inSection = false;
    for (const QByteArray &line : contents.split('\n')) {
        const QString text = text::trimmed(QString::fromLatin1(line));
        if (text.startsWith(u'[')) {
            // Blanks inside the brackets are ignored, so "[ Accesso ]" matches too.
            inSection = text.endsWith(u']') && QStringView(text).mid(1, text.size() - 2).trimmed() == section;
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        // equals > 0 skips lines with no '=' and lines that begin with it; the first matching key
        // in the section wins, so "Valore = 74D4" gives "74D4".
        if (inSection && equals > 0 && text::trimmed(text.left(equals)) == key)
            return text::trimmed(text.mid(equals + 1));
    }
    return QString();
}
} // namespace

QString read(const QString &programFolder)
{
    const QString path = storePath(programFolder);
    const QFileInfo info(path);
    // A missing file is not an error and reads as an empty password, whereas an unreadable or
    // oversized file throws.
    if (!info.exists())
        return QString();
    if (!info.isFile() || !info.isReadable())
        throw SintarelError(QStringLiteral("Impossibile leggere %1").arg(path));
    if (wholefile::tooLarge(path))
        throw SintarelError(wholefile::tooLargeText(path));
    QByteArray contents;
    if (!wholefile::read(path, &contents))
        throw SintarelError(QStringLiteral("Impossibile leggere %1").arg(path));
    const QString value = rawValue(contents, QLatin1StringView("Accesso"), QLatin1StringView("Valore"));
    return text::trimmed(Crypt::Decrypt(value));
}

void write(const QString &programFolder, const QString &password)
{
    const QString path = storePath(programFolder);
    const QString value = Crypt::Encrypt(password);
    // Any outcome other than Written throws, so callers never see a silent failure.
    if (wholefile::editIni(path, [&value](QSettings &store) { store.setValue(kKey, value); }) !=
        wholefile::Outcome::Written)
        throw SintarelError(QStringLiteral("Impossibile scrivere %1").arg(path));
}

QString normalise(const QString &typed)
{
    return text::trimmed(text::upperAZ(typed));
}

// Every character must be at most 255; an empty password passes.
bool storable(const QString &password)
{
    for (QChar c : password) {
        if (c.unicode() > 255)
            return false;
    }
    return true;
}

} // namespace passwordstore
