#include "rankings/rankingpdf.h"

#include "archive/fileaccess.h"
#include "printouts/pagemodel.h"
#include "printouts/pagepainter.h"

#include <QDir>
#include <QPdfWriter>

namespace rankingpdf
{

QString proposedPath(const QString &documentsFolder, const QString &heading)
{
    QString name = heading.trimmed();
    // Characters no file name may hold on the systems the file may travel to.
    for (QChar &c : name) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    return QDir(documentsFolder).filePath(name + QStringLiteral(".pdf"));
}

bool save(const PageModel &pages, const QString &path, const QString &title, QString *error)
{
    // Drawn into a file beside the target, which replaces the old one whole.
    bool painted = false;
    const wholefile::Outcome outcome = wholefile::write(path, [&](QIODevice &out) {
        QPdfWriter writer(&out);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Sintarel"));
        writer.setResolution(600);
        painted = writer.setPageLayout(report::pageLayout(pages)) && report::paintModel(pages, writer);
        return painted;
    });
    if (outcome == wholefile::Outcome::Written)
        return true;
    if (error)
        *error = outcome == wholefile::Outcome::NotCreated ? QStringLiteral("impossibile creare il file")
                 : painted                                 ? QStringLiteral("scrittura non riuscita")
                           : QStringLiteral("impossibile disegnare le pagine");
    return false;
}

} // namespace rankingpdf
