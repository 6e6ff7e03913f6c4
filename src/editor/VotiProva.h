#pragma once

#include "common/DialogWindow.h"
#include "competition/competition.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TestMarksModel;

// " Voti della prova": one test, every candidate in a grid, typed down a column
// with the keyboard or pasted from a spreadsheet; Salva stores every changed
// candidate as one change.
class TfrmVotiProva : public DialogWindow
{
    Q_OBJECT
public:
    TfrmVotiProva(Services &services, const QString &sessionPath, const competition::Rules &rules,
                  QWidget *owner);

    QLabel *lblTitolo;
    QLabel *lblProva;
    QComboBox *cmbProva;
    QLabel *lblIstruzioni;
    QTableView *grdVoti;
    QLabel *lblInfo;
    QPushButton *btnEsci;
    QPushButton *btnSalva;

    TestMarksModel *model() const { return m_model; }
    // Whether Salva stored anything (the editor then shows its record again).
    bool stored() const { return m_stored; }

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnSalvaClick();
    void btnEsciClick();
    void cmbProvaChange(int index);

private:
    bool save();
    void moveDown();
    void pasteClipboard();
    void refused(const QString &message);
    void showCounts();
    void fitColumns();

    QString m_sessionPath;
    competition::Rules m_rules;
    TestMarksModel *m_model;
    bool m_stored = false;
    int m_refusals = 0; // cells refused so far
};
