#include "export/ExportActions.h"

#include "export/ExpTorneo.h"

#include <memory>

namespace exporting
{

bool openExport(Services &services, const QString &sessionPath, QWidget *editor)
{
    // A fresh window for every opening, destroyed when it closes.
    auto window = std::make_unique<TfrmExpTorneo>(services, sessionPath, editor);
    window->exec();
    return window->rolledBack();
}

} // namespace exporting
