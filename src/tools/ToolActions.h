#pragma once

#include <QString>

struct Services;
class QLineEdit;
class QWidget;

// Windows the session editor opens, modally over it.
namespace tools
{

// The editor's check button beside the fiscal code: the fiscal code check or the VAT
// number check, as the code typed in the field asks.
void openTaxCodeCheck(Services &services, const QString &typed, QWidget *editor);

// The scientific calculator, whose result goes into the editor's score field.
void openCalculator(Services &services, QLineEdit *scoreField, QWidget *editor);

} // namespace tools
