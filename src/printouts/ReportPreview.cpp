/*
 * Prints and previews a PageModel. preparePrinter sets the page layout and names the job.
 * printPageModel works out which pages to paint and how many times, paints them, and turns the
 * result into an outcome. printWithProgress wraps printPageModel with a progress window and warns
 * on failure. printWithDialog first lets the user choose printer, range and copies. ReportPreview
 * is a modal dialog that shows the pages in a print preview widget, with zoom actions and a print
 * action that goes through printWithDialog.
 */
#include "printouts/ReportPreview.h"

#include "common/Messages.h"
#include "printouts/SheetProgress.h"
#include "printouts/cupsstatus.h"
#include "printouts/pagemodel.h"
#include "printouts/pagepainter.h"

#include <QAction>
#include <QCoreApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

static void preparePrinter(QPrinter &printer, const PageModel &pages, const QString &jobTitle)
{
    // Positions in the model are measured from the paper's corner.
    printer.setFullPage(true);
    // The page layout comes from the model rather than from the printer's default, so the dialog,
    // the preview and the printout all use the model's page.
    printer.setPageLayout(report::pageLayout(pages));
    printer.setDocName(jobTitle);
    printer.setCreator(QStringLiteral("Sintarel"));
}

QString printFailedMessage()
{
    return QStringLiteral(
        "Attenzione: la stampa non è stata eseguita. Verificare la stampante selezionata e riprovare.");
}

// A job handed to the print server rather than written to a file.
static bool goesToServer(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

PrintOutcome printPageModel(const PageModel &pages, const QString &jobTitle, QPrinter &printer,
                            const std::function<bool(qsizetype, qsizetype)> &beforeSheet)
{
    preparePrinter(printer, pages, jobTitle);
    // A range is used only when the user chose a page range; otherwise an empty QPageRanges is
    // passed to pageSequence.
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    // A print server makes the copies itself; a file gets them painted. The page
    // order ("Reverse" in the dialog) is left to the program.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const QList<qsizetype> sequence =
        report::pageSequence(pages.pageCount(), ranges, copies, printer.collateCopies(),
                             printer.pageOrder() == QPrinter::LastPageFirst);
    // When pageSequence gives nothing to paint, the result is Cancelled, not Failed, so
    // printWithProgress shows no warning.
    if (sequence.isEmpty())
        return PrintOutcome::Cancelled;
    QPainter painter;
    switch (report::paintSequence(pages, printer, painter, sequence, beforeSheet)) {
    case report::PaintResult::Stopped:
        // Printers that cannot drop a job get the sheets painted so far.
        printer.abort();
        painter.end();
        return PrintOutcome::Cancelled;
    case report::PaintResult::Failed:
        // A painting failure returns at once without checking the printer state; printWithProgress
        // turns it into the warning.
        return PrintOutcome::Failed;
    case report::PaintResult::Done:
        break;
    }
    // A fully painted sequence still counts as failed if the printer reports an error state
    // afterwards.
    if (printer.printerState() == QPrinter::Error)
        return PrintOutcome::Failed;
    // Only jobs sent to the print server also check the server's status of the last request;
    // output to a file skips this check.
    if (goesToServer(printer) && cupsstatus::lastRequestFailed())
        return PrintOutcome::Failed;
    return PrintOutcome::Printed;
}

PrintOutcome printWithProgress(const PageModel &pages, const QString &jobTitle, QPrinter &printer,
                               Messages &messages, QWidget *parent)
{
    PrintOutcome outcome;
    {
        SheetProgress progress(parent, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
        outcome = printPageModel(pages, jobTitle, printer, progress.callback());
    }
    if (outcome == PrintOutcome::Failed)
        messages.warning(parent, printFailedMessage());
    return outcome;
}

bool printWithDialog(const PageModel &pages, const QString &jobTitle, Messages &messages, QWidget *parent)
{
    // A default-constructed printer is the system's default printer.
    QPrinter printer(QPrinter::HighResolution);
    // Prepared before the dialog so that it opens with the model's page layout and job name;
    // printPageModel prepares it again after the user's choices.
    preparePrinter(printer, pages, jobTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    // Only what the print honours: all pages or a range of them, and copies.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    // Pages in the dialog are numbered from 1 to the page count; for example, a 4-page model
    // allows ranges within 1 to 4.
    dialog.setMinMax(1, int(pages.pageCount()));
    // Cancelling the dialog returns false with no printing and no message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only Printed gives true; Cancelled and Failed both give false.
    return printWithProgress(pages, jobTitle, printer, messages, parent) == PrintOutcome::Printed;
}

// The dialog owns m_printer, which the preview widget paints on; both are freed in the destructor.
ReportPreview::ReportPreview(const PageModel &pages, const QString &jobTitle, Messages &messages,
                             QWidget *parent)
    : QDialog(parent), m_pages(pages), m_jobTitle(jobTitle), m_messages(messages),
      m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(jobTitle);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Prepared so that the preview pages take the model's layout.
    preparePrinter(*m_printer, pages, jobTitle);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barAnteprima"));
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // The whole model is painted again each time the widget asks for a paint.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { report::paintModel(m_pages, *printer); });

    // Creates a named toolbar action, and sets a shortcut only when the key sequence is not empty.
    const auto add = [&](const char *name, const QString &text, const QKeySequence &key) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        return a;
    };
    // Printing uses printWithDialog, which makes its own QPrinter, so choices made in the print
    // dialog never change m_printer or the preview.
    connect(add("actStampa", QStringLiteral("Stampa"), QKeySequence::Print), &QAction::triggered, this,
            &ReportPreview::printClick);
    bar->addSeparator();
    connect(add("actZoomPiu", QStringLiteral("Zoom +"), QKeySequence::ZoomIn), &QAction::triggered, m_preview,
            [this]() { m_preview->zoomIn(); });
    connect(add("actZoomMeno", QStringLiteral("Zoom -"), QKeySequence::ZoomOut), &QAction::triggered,
            m_preview, [this]() { m_preview->zoomOut(); });
    // Custom zoom at factor 1.0, the same view the dialog opens with.
    connect(add("actZoom100", QStringLiteral("100%"), QKeySequence()), &QAction::triggered, m_preview,
            [this]() {
                m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
                m_preview->setZoomFactor(1.0);
            });
    connect(add("actPagina", QStringLiteral("Pagina intera"), QKeySequence()), &QAction::triggered, m_preview,
            [this]() { m_preview->fitInView(); });
    connect(add("actLarghezza", QStringLiteral("Larghezza pagina"), QKeySequence()), &QAction::triggered,
            m_preview, [this]() { m_preview->fitToWidth(); });
    bar->addSeparator();
    connect(add("actSchermoIntero", QStringLiteral("Schermo intero"), QKeySequence(Qt::Key_F11)),
            &QAction::triggered, this, &ReportPreview::fullScreenClick);
    // Closing rejects the dialog.
    connect(add("actChiudi", QStringLiteral("Chiudi"), QKeySequence()), &QAction::triggered, this,
            &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    // Opens at 100 %.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);
    // Opens maximized; fullScreenClick also returns to this state when leaving full screen.
    setWindowState(Qt::WindowMaximized);
}

ReportPreview::~ReportPreview()
{
    delete m_preview; // before the printer it paints on
    m_preview = nullptr;
    delete m_printer;
}

void ReportPreview::printClick()
{
    // The result is ignored because any failure has already been warned about in
    // printWithProgress.
    printWithDialog(m_pages, m_jobTitle, m_messages, this);
}

void ReportPreview::fullScreenClick()
{
    // F11 toggles full screen; leaving it always returns to maximized, whatever state the window
    // was in before.
    if (isFullScreen())
        setWindowState(Qt::WindowMaximized);
    else
        setWindowState(Qt::WindowFullScreen);
}
