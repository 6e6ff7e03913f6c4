#pragma once

#include "common/DialogWindow.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The copies of one session in Backup, newest first: restore one in the
// session's place, or save one elsewhere.
class TfrmCopieSicurezza : public DialogWindow
{
    Q_OBJECT
public:
    TfrmCopieSicurezza(AppContext &app, QWidget *owner, const QString &sessionPath, const QString &session);

    QLabel *lblTitolo;
    QTableWidget *grdCopie;
    QLabel *lblNessuna; // shown when the session has no copies
    QPushButton *cmdRipristina;
    QPushButton *cmdEsporta;
    QPushButton *cmdGuida;
    QPushButton *cmdEsci;

private slots:
    void cmdRipristinaClick();
    void cmdEsportaClick();

private:
    void fillList();
    // The line of the selected copy; -1, after a warning, when none is.
    int chosenRow();

    QString m_sessionPath;
    QString m_session;
    QStringList m_paths; // the copies in the order of the lines
};
