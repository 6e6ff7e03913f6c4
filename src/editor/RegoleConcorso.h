#pragma once

#include "common/DialogWindow.h"
#include "common/progress.h"
#include "competition/competition.h"

#include <functional>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class SvgPicture;

// The rules of the open session's competition: its tests, how the total is
// made, the commissioners, and what the final ranking needs (preference
// titles, posts, reserves). Salva stores them and recomputes every candidate.
class TfrmRegoleConcorso : public DialogWindow
{
    Q_OBJECT
public:
    TfrmRegoleConcorso(Services &services, const QString &sessionPath, const QString &sessionName,
                       QWidget *owner);

    SvgPicture *imgLogo;
    QLabel *lblSessione;
    QTabWidget *tabRegole;

    // "Prove"
    QTableWidget *grdProve; // name, kind, highest mark, pass mark
    QPushButton *cmdAggiungiProva;
    QPushButton *cmdRimuoviProva;
    QPushButton *cmdProvaSu;
    QPushButton *cmdProvaGiu;
    QRadioButton *optMedia; // mean of the written tests plus the others
    QRadioButton *optSomma;
    QSpinBox *spnCommissari;

    // "Graduatoria finale"
    QTableWidget *grdTitoli; // text, kind
    QPushButton *cmdAggiungiTitolo;
    QPushButton *cmdRimuoviTitolo;
    QPushButton *cmdTitoloSu;
    QPushButton *cmdTitoloGiu;
    QPushButton *cmdTitoliLegge;
    QCheckBox *chkPiuGiovane;
    QComboBox *cboGenere;
    QSpinBox *spnPosti;
    QTableWidget *grdRiserve; // name, posts
    QPushButton *cmdAggiungiRiserva;
    QPushButton *cmdRimuoviRiserva;
    QPushButton *cmdRiservaSu;
    QPushButton *cmdRiservaGiu;
    QRadioButton *optOccupa;
    QRadioButton *optNonOccupa;
    QCheckBox *chkLimiteIdonei;
    QSpinBox *spnLimiteIdonei;
    QCheckBox *chkIncludiIdonei;

    QPushButton *cmdImportaRegole;
    QPushButton *cmdEsportaRegole;
    QPushButton *cmdImportaVoti;
    QPushButton *cmdVotiProva;
    QPushButton *cmdRicalcola;
    QPushButton *cmdGuida;
    QPushButton *cmdSalva;
    QPushButton *cmdEsci;

    // The rules the window shows; false, with the cell that is not a number in
    // problem, when they cannot be read.
    bool shownRules(competition::Rules *rules, QString *problem) const;
    void showRules(const competition::Rules &rules);
    bool hasUnsavedChanges() const;
    // Salva or Ricalcola wrote to the session: the editor shows its record again.
    bool storedChanges() const { return m_storedChanges; }

    static QString helpTopic();

signals:
    // The marks windows, over this one, with the rules as saved.
    void importaVotiRequested();
    void votiProvaRequested();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void cmdImportaRegoleClick();
    void cmdEsportaRegoleClick();
    void cmdRicalcolaClick();
    void cmdSalvaClick();
    void cmdEsciClick();
    void cmdTitoliLeggeClick();

private:
    void buildTests(QWidget *page);
    void buildRanking(QWidget *page);
    void buildCommands();
    void connectTables();
    bool save();
    // Whether the rules on screen are stored, else says to save them first.
    bool savedBeforeMarks();
    // Whether a record holds a total typed by hand (or cannot be read).
    bool typedTotals();
    enum class Run { Done, Cancelled, Failed };
    // Runs a store with the progress window; a failure is reported here.
    Run runStore(const QString &title, const std::function<void(const Progress &)> &work);
    void reportStored(const QString &done, bool rolledBack, bool setAside, bool backupFailed, bool logFailed);
    void testKindChanged(int row);

    QString m_sessionPath;
    QString m_sessionName;
    competition::Rules m_shown; // as last loaded or saved
    bool m_storedChanges = false;
};
