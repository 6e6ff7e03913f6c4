/*
 * A full-screen window where the user types a name and an empty session file is created under it
 * in the data folder. eventFilter drops typed keys whose single character catalogue::keyRefused
 * rejects. btnApplicaClick trims the name, validates it with catalogue::checkName, builds the
 * session path, refuses a name already in use, creates the file and closes the window. FormShow
 * clears the field each time the window appears, and FormClose returns to the start screen through
 * the navigator before hiding.
 */
#include "archive/CreaArchivio.h"

#include "archive/InstructionBanner.h"
#include "archive/catalogue.h"
#include "common/FieldHighlight.h"
#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/Services.h"
#include "common/TextPlate.h"
#include "common/text.h"
#include "help/HelpActions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TfrmCreaArchivio::TfrmCreaArchivio(Services &services)
    : FullScreenWindow(services, QStringLiteral("frmCreaArchivio"),
                       QStringLiteral(" Sintarel - Creazione nuova sessione"), QColor(0x42, 0x7A, 0xA8),
                       Qt::white)
{
    QWidget *p = panel();
    icoIstruzioni = new InstructionBanner(
        QStringLiteral("Creazione nuova sessione"),
        {QStringLiteral(
             "Indicare il nome della nuova sessione nella casella sottostante e fare clic su Applica "
             "e chiudi."),
         QStringLiteral(
             "Il nome attribuito apparirà nell'elenco visualizzato tramite il pulsante Apri sessione "
             "esistente."),
         QStringLiteral("Premere Annulla per uscire da questa schermata senza creare una nuova sessione.")},
        p);
    // Every widget is placed at fixed coordinates on the panel.
    icoIstruzioni->setGeometry(60, 70, 875, 136);

    auto *caption = new QLabel(QStringLiteral("Nome della nuova sessione:"), p);
    caption->setFont(fonts::verdana(11, true));
    caption->setObjectName(QStringLiteral("lblNome"));
    textplate::put(caption, QColor(0x12, 0x35, 0x5B));
    caption->setGeometry(150, 300, 695, 24);

    txtFile = new QLineEdit(p);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setFont(fonts::verdana(16, true));
    // Typing stops at 250 characters; the name is trimmed and checked only when Applica is
    // pressed.
    txtFile->setMaxLength(250);
    txtFile->setGeometry(150, 328, 695, 46);
    txtFile->setAccessibleName(QStringLiteral("Nome della nuova sessione"));
    caption->setBuddy(txtFile);
    fieldhighlight::install(txtFile);
    // With this filter installed, key presses in txtFile reach this window's eventFilter before
    // the field handles them.
    txtFile->installEventFilter(this);

    btnAnnulla = new ImageButton(QStringLiteral("btnAnnulla"), p);
    btnAnnulla->setLook(ImageButton::Look::Bar);
    btnAnnulla->setWords(QStringLiteral("Annulla"));
    btnAnnulla->setGeometry(218, 560, 260, 54);

    btnApplica = new ImageButton(QStringLiteral("btnApplica"), p);
    btnApplica->setLook(ImageButton::Look::Bar);
    btnApplica->setWords(QStringLiteral("Applica e chiudi"));
    btnApplica->setGeometry(517, 560, 260, 54);

    imgGuida = new ImageButton(QStringLiteral("imgGuida"), p);
    imgGuida->setPicture(QStringLiteral(":/pictures/guida.svg"));
    imgGuida->setAccessibleName(QStringLiteral("Guida"));
    imgGuida->setGeometry(943, 10, 42, 42);

    setTabOrder(txtFile, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    connect(btnApplica, &ImageButton::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(btnAnnulla, &ImageButton::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(imgGuida, &ImageButton::clicked, this, &TfrmCreaArchivio::imgGuidaClick);
    // F1 acts like a click on the help picture.
    imgGuida->addShortcut(Qt::Key_F1);
}

void TfrmCreaArchivio::FormShow()
{
    // Clearing the field on every show keeps a name from an earlier visit from being reused by
    // accident.
    txtFile->clear();
    txtFile->setFocus();
}

bool TfrmCreaArchivio::eventFilter(QObject *watched, QEvent *event)
{
    // txtFileKeyDown: characters a file name cannot hold are not typed. Pasted
    // text is checked when the session is created.
    if (watched == txtFile && event->type() == QEvent::KeyPress) {
        // text() is the character the key produces. Keys with no text, such as arrows or
        // Backspace, give an empty string and pass through. When one refused character is typed,
        // returning true consumes the event, so it never reaches the field.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.size() == 1 && catalogue::keyRefused(typed.at(0)))
            return true;
    }
    // Every other event, and every other watched object, goes to the base class filter.
    return FullScreenWindow::eventFilter(watched, event);
}

void TfrmCreaArchivio::btnApplicaClick()
{
    Messages &messages = services().messages;
    // Cleared at each attempt, so when checkName refuses the name, createdPath stays empty.
    m_path.clear();
    // Trimming comes first, so a name of only spaces becomes empty and gets the Empty warning
    // rather than another problem.
    const QString name = text::trimmed(txtFile->text());
    const catalogue::NameProblem problem = catalogue::checkName(services().dataFolder, name);
    if (problem == catalogue::NameProblem::Empty) {
        messages.warning(
            this, QStringLiteral("Attenzione: per creare la nuova sessione è necessario indicarne il nome."));
        txtFile->setFocus();
        return;
    }
    if (problem != catalogue::NameProblem::None) {
        // A pasted name that is no plain file name: nothing is created anywhere.
        messages.warning(this, catalogue::problemText(problem));
        txtFile->setFocus();
        return;
    }
    // The path is built from the trimmed name plus the catalogue extension, before the existence
    // check.
    m_path = catalogue::sessionPath(services().dataFolder, name + catalogue::extension());
    // A name already in use is refused here; the window stays open with the typed name kept, so
    // the user can change it.
    if (catalogue::sessionExists(services().dataFolder, name)) {
        messages.warning(
            this, QStringLiteral("Attenzione: il nome della sessione indicato è già stato utilizzato in "
                                 "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera "
                                 "aprire una sessione già creata, premere il pulsante Apri sessione "
                                 "esistente."));
        return;
    }
    // A failure here reaches the general error report; the window stays open.
    catalogue::createSession(m_path);
    messages.information(this,
                         QStringLiteral("Il file di archivio relativo alla nuova sessione è stato creato con "
                                        "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco delle "
                                        "sessioni esistenti."));
    // The window closes only after the success message has been acknowledged.
    close();
}

void TfrmCreaArchivio::btnAnnullaClick()
{
    close();
}

void TfrmCreaArchivio::imgGuidaClick()
{
    // The help topic is chosen by its title.
    help::openTopic(services(), this, QStringLiteral("Gestione sessioni d'esame"));
}

void TfrmCreaArchivio::FormClose()
{
    // The start screen is asked for before this window hides.
    services().navigator.showStart();
    hide();
}
