#pragma once

#include "printouts/sheetlayout.h"

struct Services;
class QWidget;

// Windows the session editor opens, modally over it.
namespace sheet
{

// The preview window of the candidate sheet shown in the editor.
void openPreview(Services &services, const sheetlayout::SheetValues &values, QWidget *editor);

// The print window of the candidate sheet shown in the editor.
void openPrint(Services &services, const sheetlayout::SheetValues &values, QWidget *editor);

} // namespace sheet
