#include "printouts/SheetActions.h"

#include "printouts/AnteprimaPagina.h"
#include "printouts/StampaPagina.h"

#include <memory>

namespace sheet
{

// A fresh window for every click, owned by the editor and destroyed when it closes.
void openPreview(Services &services, const sheetlayout::SheetValues &values, QWidget *editor)
{
    auto window = std::make_unique<TfrmAnteprimaPagina>(services, values, editor);
    window->exec();
}

void openPrint(Services &services, const sheetlayout::SheetValues &values, QWidget *editor)
{
    auto window = std::make_unique<TfrmStampaPagina>(services, values, editor);
    window->exec();
}

} // namespace sheet
