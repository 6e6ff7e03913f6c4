#pragma once

#include "common/DialogWindow.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// Chooses one test of the competition, for the list of its outcome.
class TfrmSceltaProva : public DialogWindow
{
    Q_OBJECT
public:
    TfrmSceltaProva(Services &services, QWidget *owner, const QStringList &tests);

    QLabel *lblIstruzioni;
    QListWidget *lstProve;
    QPushButton *cmdAnnulla;
    QPushButton *cmdApri;

    // The test chosen, in the rules' order; -1 when none.
    int chosen() const;

protected:
    // The list has the focus: arrows choose, Enter opens.
    void FormShow() override;
};
