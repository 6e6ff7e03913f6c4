#pragma once

#include "common/DialogWindow.h"

#include <array>

class CandidateListView;
class EditorSession;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SvgPicture;

// The candidate search: up to six filters over the editor's session, the found
// candidates, find, print and recall into the editor.
class TfrmTrovaPagina : public DialogWindow
{
    Q_OBJECT
public:
    TfrmTrovaPagina(Services &services, EditorSession &session, QWidget *parent);

    // Whether a double-click loads the record into the editor (the editor's
    // search) or only closes the list.
    void setRecallsIntoEditor(bool on) { m_recallsIntoEditor = on; }
    bool recallsIntoEditor() const { return m_recallsIntoEditor; }

    // How many filters the last Cerca used.
    int activeFilters() const { return m_activeFilters; }

    // Filter panel
    QWidget *panAvvio;
    SvgPicture *imgSpiega;
    SvgPicture *icoTrova02;
    QLineEdit *txtConcorrente;
    QLineEdit *txtCodiceFiscale;
    QLineEdit *txtProvenienza;
    QLineEdit *txtDataEsame;
    QLineEdit *txtProve;
    QLineEdit *txtNote;
    QFrame *effConcorrente;
    QFrame *effResponsabile;
    QFrame *effTelefono;
    QFrame *effEmail;
    QFrame *effGare;
    QFrame *effNote;
    QLabel *lblAttendere;
    QPushButton *btnAnnulla;
    QPushButton *btnCerca;

    // Results panel
    QWidget *panContainer;
    SvgPicture *imgLogo;
    SvgPicture *icoIstruzioni01;
    SvgPicture *imgLente;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    CandidateListView *lstRecords;
    QLabel *lblRigo03;
    QLabel *lblTrovate;
    QPushButton *btnChiudi;
    QPushButton *btnStampa;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

private:
    void buildFilters();
    void buildResults();
    std::array<QLineEdit *, 6> filters() const;

    QString m_remembered;
    EditorSession &m_session;
    bool m_recallsIntoEditor = false;
    int m_activeFilters = 0;
};
