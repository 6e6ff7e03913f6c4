#pragma once

struct Services;
class QString;
class QWidget;

// Windows the session editor opens, modally over it.
namespace exporting
{

// The spreadsheet export of the editor's session.
void openExport(Services &services, const QString &sessionPath, QWidget *editor);

} // namespace exporting
