#pragma once

#include "archive/record.h"
#include "common/DataLabel.h"
#include "common/FullScreenWindow.h"
#include "printouts/sheetlayout.h"
#include "session/editorsession.h"

#include <QKeySequence>
#include <QList>
#include <QSet>

class ImageButton;
class QCheckBox;
class QKeyEvent;
class QFrame;
class SvgPicture;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatusLine;

// The session editor: one candidate record of the open session at a time. It
// shows what its EditorSession announces (the record, its number, the session's
// name) and hands the session to the windows it opens.
class TfrmTorneo : public FullScreenWindow
{
    Q_OBJECT
public:
    TfrmTorneo(Services &services, EditorSession &session);

    EditorSession &session() const { return m_session; }

    // Toolbar, left to right.
    ImageButton *cmdNuovo;
    ImageButton *cmdSalva;
    ImageButton *cmdTrova;
    ImageButton *cmdAnteprima;
    ImageButton *cmdStampa;
    ImageButton *cmdPrimo;
    ImageButton *cmdIndietro;
    DataLabel *lblPosizione; // 1-based number of the stored record shown; empty for a new one
    ImageButton *cmdAvanti;
    ImageButton *cmdUltimo;
    ImageButton *cmdExcel;
    ImageButton *cmdIdonei;   // opens the eligible candidates list
    ImageButton *cmdConcorso; // the competition's rules
    ImageButton *cmdVoti;     // the record's marks; only for a session with rules
    ImageButton *cmdGuida;
    ImageButton *cmdEsci;

    DataLabel *lblNome; // session name band

    QLineEdit *txtConcorrente;      // candidate name
    QLineEdit *txtCodiceFiscale;    // fiscal code
    ImageButton *btnVerificaCodice; // fiscal code / VAT number check
    QLineEdit *txtProvenienza;      // provenance
    QLineEdit *txtDataEsame;        // exam date, read-only
    QPlainTextEdit *txtProve;       // exam details
    QLineEdit *txtPunteggio;        // total score
    ImageButton *btnCalcolatrice;
    QLineEdit *txtNote;
    QCheckBox *chkIdoneo; // eligible

    // With a competition's rules: the score and the flag are computed.
    QLabel *lblCalcolato;       // "calcolato dalle prove", under the score
    QLabel *lblCalcolatoIdoneo; // the same, under the flag
    DataLabel *lblVotiMancanti; // the marks the candidate shown still lacks

    DataLabel *panInfo;    // status line
    QPushButton *btnFocus; // never visible: a place to park the focus

    // Decorative surfaces; pointing at them empties the status line.
    QFrame *bkgNome;
    QFrame *panTesto;
    QFrame *bkgTesto;
    QFrame *shpInfo;
    SvgPicture *icoCompletato;

    // Shows `record` as record `number` (1-based; 0 for a new one) through the
    // session, which then fills the fields.
    void showRecord(const TScheda &record, qint64 number) { m_session.show(record, number); }

    // The record the fields hold, as Save stores it.
    TScheda assembleRecord() const;

    // The blank record (New): empty fields, today's date, score "0,00".
    void showBlankRecord();

    // The candidate sheet of the fields as they stand, unsaved edits included.
    sheetlayout::SheetValues sheetValues() const;

    StatusLine *statusLine() const { return m_status; }

    // Whether the fields hold edits made since the record was shown or stored.
    bool hasUnsavedChanges() const { return m_session.hasUnsavedChanges(); }

    // Before the fields are replaced (paging, New, a recall, closing): with
    // unsaved edits asks whether to save them. True when the caller may go on
    // (saved, or the user chose not to), false to stay (Annulla, or Save did
    // not store the record).
    bool mayLeaveRecord() { return m_session.mayLeaveRecord(); }

protected:
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdExcelClick();
    void cmdIdoneiClick();
    void cmdConcorsoClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnVerificaCodiceClick();
    void btnCalcolatriceClick();
    void btnFocusClick();
    void txtCodiceFiscaleTyping();
    void txtPunteggioExit();
    void cmdVotiClick();

private:
    void buildToolbar(QWidget *p);
    void buildFields(QWidget *p);
    void describeCommands();
    void connectCommands();
    void addShortcuts();
    bool isShortcut(const QKeyEvent *key) const;
    bool txtDataEsameKeyDown(int key, const QString &typed);
    bool txtPunteggioKeyDown(int key, const QString &typed);
    void openDatePicker();
    // The competition: controls, the check at opening, the marks of the record shown.
    void buildMarksControls(QWidget *p);
    void checkCompetition();
    void showRules();
    void showMissingMarks(qint64 number);
    void page(int command); // a navigation::Command

    bool save(); // Save; true when the record was stored
    bool askBeforeLeaving();
    void reportAccessFailure(bool plainBox);
    void showPosition(qint64 number);
    // The seven fields get the texts as they are, the check box follows "Sì" /
    // "No" and keeps its state for any other flag text, lblPosizione the number.
    void fillFields(const TScheda &record, qint64 number);

    void mouseOverBackground(const QPointF &globalPos);

    static constexpr int kConcorsoX = 747; // Concorso's place beside Voti in the toolbar
    static constexpr int kFiscalCodeLimit = 16;
    static constexpr int kDateLimit = 10;

    EditorSession &m_session;
    StatusLine *m_status = nullptr;
    QSet<QWidget *> m_backgrounds;
    QList<QKeySequence> m_shortcuts;
};
