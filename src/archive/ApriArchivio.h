#pragma once

#include "common/FullScreenWindow.h"

class ImageButton;
class InstructionBanner;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lists the sessions of the program folder and opens the selected one in the
// session editor.
class TfrmApriArchivio : public FullScreenWindow
{
    Q_OBJECT
public:
    explicit TfrmApriArchivio(Services &services);

    InstructionBanner *icoIstruzioni;
    QFrame *panFiles; // blanched-almond panel under the list
    QListWidget *lstFiles;
    QLabel *lblCreati;
    ImageButton *btnElimina;
    ImageButton *btnApri;
    ImageButton *btnAnnulla;
    ImageButton *imgGuida;
    QPushButton *cmdImporta; // candidates from a CSV file into the selected session
    QPushButton *cmdCopie;   // the selected session's copies in Backup

    // Where closing leads: back to the start screen, or into the editor on the
    // selected session (after Apri archivio).
    enum class Leads { Start, Editor };
    Leads leads() const { return m_leads; }
    // The session the window handled last (opened or deleted); the program
    // folder while nothing is chosen yet, empty after a deletion.
    const QString &sessionPath() const { return m_path; }

protected:
    void FormShow() override;
    void FormClose() override;

private slots:
    void btnApriClick();
    void btnAnnullaClick();
    void btnEliminaClick();
    void imgGuidaClick();
    void cmdImportaClick();
    void cmdCopieClick();

private:
    void fillList();
    // The selected entry; nullptr, after the matching warning, when the list is
    // empty or nothing is selected.
    QListWidgetItem *chosenEntry(const QString &noSelectionWarning);

    Leads m_leads = Leads::Start;
    QString m_path;
};
