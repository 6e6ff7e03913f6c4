#pragma once

#include "common/FullScreenWindow.h"

class ImageButton;
class InstructionBanner;
class QLabel;
class QLineEdit;

// Creates a new, empty session under a name the user types.
class TfrmCreaArchivio : public FullScreenWindow
{
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(Services &services);

    InstructionBanner *icoIstruzioni;
    QLineEdit *txtFile; // the new session's name
    ImageButton *btnApplica;
    ImageButton *btnAnnulla;
    ImageButton *imgGuida;
    // The session file the last Crea named (empty before, or when the name was refused).
    const QString &createdPath() const { return m_path; }

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

private:
    QString m_path;
};
