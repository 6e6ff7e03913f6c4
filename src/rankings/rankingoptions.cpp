/*
 * Reads and writes the three ranking switches kept in one group of an INI file in the program
 * folder. load starts from a RankingOptions with every switch false and returns it unchanged when
 * the file is absent, unreadable, too large or unparsable, so a missing file reads as all switches
 * off. save hands the whole group to wholefile::editIni and reports success only when that returns
 * Written.
 */
#include "rankings/rankingoptions.h"

#include "archive/fileaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
const QString kSection = QStringLiteral("Graduatorie");
const QString kYoungerFirst = QStringLiteral("PrecedenzaPiuGiovane");
const QString kExAequo = QStringLiteral("ExAequo");
const QString kPublication = QStringLiteral("StampaPubblicazione");

QString iniPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(RankingOptions::fileName());
}
} // namespace

RankingOptions RankingOptions::load(const QString &programFolder)
{
    RankingOptions options;
    const QString path = iniPath(programFolder);
    const QFileInfo info(path);
    // QSettings reads the file whole: a damaged one of any size would cost as much.
    if (!info.isFile() || !info.isReadable() || wholefile::tooLarge(path))
        return options;
    QSettings ini(path, QSettings::IniFormat);
    // A file that fails to parse gives the defaults rather than a partial read.
    if (ini.status() != QSettings::NoError)
        return options;
    ini.beginGroup(kSection);
    // A key missing from the group reads as false, the same as a missing file.
    options.youngerFirst = ini.value(kYoungerFirst, false).toBool();
    options.exAequo = ini.value(kExAequo, false).toBool();
    options.publication = ini.value(kPublication, false).toBool();
    return options;
}

bool RankingOptions::save(const QString &programFolder) const
{
    return wholefile::editIni(iniPath(programFolder), [this](QSettings &ini) {
               ini.beginGroup(kSection);
               ini.setValue(kYoungerFirst, youngerFirst);
               ini.setValue(kExAequo, exAequo);
               ini.setValue(kPublication, publication);
               ini.endGroup();
           }) == wholefile::Outcome::Written;
}
