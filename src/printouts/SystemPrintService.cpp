/*
 * Implements PrintService with Qt's print dialog and a modal report preview, behind a factory so
 * callers see only the interface. Both methods narrow the parent QObject with qobject_cast, which
 * gives null for a non-widget, so the dialogs then have no parent. The service keeps a reference
 * to Messages, which must outlive it.
 */
#include "printouts/SystemPrintService.h"

#include "printouts/ReportPreview.h"
#include "printouts/pagemodel.h"

#include <QWidget>

namespace
{

// Qt's print dialog and printer, and the report preview window.
class SystemPrintService : public PrintService
{
public:
    explicit SystemPrintService(Messages &messages) : m_messages(messages) {}

    bool print(const PageModel &pages, const QString &jobTitle, QObject *parent) override
    {
        return printWithDialog(pages, jobTitle, m_messages, qobject_cast<QWidget *>(parent));
    }

    void preview(const PageModel &pages, const QString &jobTitle, QObject *parent) override
    {
        ReportPreview window(pages, jobTitle, m_messages, qobject_cast<QWidget *>(parent));
        // exec blocks until the preview closes, so the stack-held window lives exactly as long as
        // it is shown.
        window.exec();
    }

private:
    Messages &m_messages;
};

} // namespace

std::unique_ptr<PrintService> makeSystemPrintService(Messages &messages)
{
    return std::make_unique<SystemPrintService>(messages);
}
