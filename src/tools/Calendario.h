#pragma once

#include "common/DialogWindow.h"

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The date picker: a month calendar whose date goes into the field its caller
// gives (none: Importa does nothing). Each opening starts at today.
class TfrmCalendario : public DialogWindow
{
    Q_OBJECT
public:
    TfrmCalendario(Services &services, QWidget *owner, QLineEdit *target = nullptr);

    QLabel *lblCampo001;
    QFrame *bkgCalendario;
    QCalendarWidget *calAppuntamenti;
    QPushButton *btnAnnulla;
    QPushButton *btnImportaData;

    // The field Importa writes the date into.
    QLineEdit *target() const { return m_target; }

private slots:
    void btnImportaDataClick();
    void btnAnnullaClick();

private:
    QLineEdit *m_target;
};
