#pragma once

struct Services;
class QString;
class QWidget;

// Windows the session editor opens, modally over it.
namespace exporting
{

// The spreadsheet export of the editor's session. True when reading the session
// undid an unfinished save: the editor tells the user.
bool openExport(Services &services, const QString &sessionPath, QWidget *editor);

} // namespace exporting
