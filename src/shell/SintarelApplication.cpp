/*
 * Sets the application's name, icon and Italian setup at construction, and turns every exception
 * that escapes an event handler into a report through notify(). The report goes to one
 * process-wide function set by setErrorReport(); until one is set, reports go to qWarning.
 */
#include "shell/SintarelApplication.h"

#include "common/Fonts.h"
#include "common/errors.h"
#include "common/formats.h"
#include "common/programfolder.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace
{
// Empty until setErrorReport() is called; there is one for the whole process, not one per
// application object.
std::function<void(const QString &)> g_report;

void report(const QString &text)
{
    if (g_report)
        g_report(text);
    else
        qWarning("%s", qPrintable(text));
}
} // namespace

SintarelApplication::SintarelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Sintarel"));
    // Closing the last window does not end the program; ending goes through the navigator's
    // quit().
    setQuitOnLastWindowClosed(false);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/sintarel.svg")));
    setDesktopFileName(QStringLiteral("org.example.sintarel")); // the desktop entry of the installed program
    installItalian(*this);
}

void SintarelApplication::installItalian(QCoreApplication &app)
{
    formats::keepCNumbers();
    formats::installProgramLocale();
    fonts::installSubstitutions();
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_it");
    // The system's copy first; the program's own copy serves a moved folder.
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, programfolder::resourceFolder(programfolder::ofExecutable()))) {
        // Ownership passes to the application through Qt parenting, which is why the pointer is
        // released and not deleted.
        translator->setParent(&app);
        app.installTranslator(translator.release());
    }
}

void SintarelApplication::setErrorReport(std::function<void(const QString &)> reportFn)
{
    g_report = std::move(reportFn);
}

// Returns false after a report, so the event counts as not handled while the event loop keeps
// running. A SintarelError reports its text(); any other std::exception reports its what(), read
// in the local 8-bit encoding.
bool SintarelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SintarelError &e) {
        report(e.text());
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Errore imprevisto."));
    }
    return false;
}
