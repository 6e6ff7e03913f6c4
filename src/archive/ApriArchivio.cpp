/*
 * The full-screen window that lists the session files in the data folder and acts on the selected
 * one: open, delete, import candidates, backup copies, or help. m_leads and m_path record where
 * closing the window should lead: FormShow resets them to the start screen, and btnApriClick sets
 * them to the editor before closing. FormClose then reads m_leads and asks the navigator for the
 * editor on the still-selected session, or for the start screen. The list and its count label are
 * refilled from the data folder on each show and after a deletion.
 */
#include "archive/ApriArchivio.h"

#include "archive/CopieSicurezza.h"
#include "archive/ImportActions.h"
#include "archive/InstructionBanner.h"
#include "archive/LockWarning.h"
#include "archive/SessionList.h"
#include "archive/catalogue.h"
#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/TextPlate.h"
#include "common/text.h"
#include "help/HelpActions.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfrmApriArchivio::TfrmApriArchivio(Services &services)
    : FullScreenWindow(services, QStringLiteral("frmApriArchivio"),
                       QStringLiteral(" Sintarel - Apertura sessione"), QColor(0x42, 0x7A, 0xA8), Qt::white)
{
    QWidget *p = panel();
    icoIstruzioni = new InstructionBanner(
        QStringLiteral("Apertura sessione"),
        {QStringLiteral(
             "Selezionare la sessione nell'elenco sottostante e premere il pulsante Apri archivio."),
         QStringLiteral("Fare clic sull'icona del cestino per eliminare la sessione selezionata."),
         QStringLiteral("Premere Annulla per uscire da questa schermata senza aprire una sessione.")},
        p);
    icoIstruzioni->setGeometry(60, 20, 875, 136);

    panFiles = new QFrame(p);
    panFiles->setObjectName(QStringLiteral("panFiles"));
    panFiles->setStyleSheet(
        QStringLiteral("QFrame#panFiles { background-color: #FFEBCD; border: 1px solid #C8A878; "
                       "border-radius: 8px; }"));
    // The frame is 10 pixels larger than the list on every side, so it shows as a border around
    // it.
    panFiles->setGeometry(140, 210, 715, 310);
    lstFiles = makeSessionListBox(p);
    lstFiles->setGeometry(150, 220, 695, 290);

    btnElimina = new ImageButton(QStringLiteral("btnElimina"), p);
    btnElimina->setPicture(QStringLiteral(":/pictures/archivio_cestino.svg"));
    btnElimina->setAccessibleName(QStringLiteral("Elimina sessione"));
    btnElimina->setAccessibleDescription(QStringLiteral("Elimina la sessione selezionata"));
    btnElimina->setGeometry(805, 166, 40, 40);

    imgGuida = new ImageButton(QStringLiteral("imgGuida"), p);
    imgGuida->setPicture(QStringLiteral(":/pictures/guida.svg"));
    imgGuida->setAccessibleName(QStringLiteral("Guida"));
    imgGuida->setGeometry(943, 640, 42, 42);

    // Placeholder text; fillList replaces it with the real count.
    lblCreati = new QLabel(QStringLiteral("Sono state create 0 sessioni."), p);
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(fonts::verdana(12));
    textplate::put(lblCreati, Qt::darkGreen);
    lblCreati->setGeometry(150, 526, 695, 26);

    btnAnnulla = new ImageButton(QStringLiteral("btnAnnulla"), p);
    btnAnnulla->setLook(ImageButton::Look::Bar);
    btnAnnulla->setWords(QStringLiteral("Annulla"));
    btnAnnulla->setGeometry(218, 570, 260, 54);

    btnApri = new ImageButton(QStringLiteral("btnApri"), p);
    btnApri->setLook(ImageButton::Look::Bar);
    btnApri->setWords(QStringLiteral("Apri archivio"));
    btnApri->setGeometry(517, 570, 260, 54);

    cmdImporta = makePushButton(p, QStringLiteral("cmdImporta"), QStringLiteral("Importa candidati"),
                                QRect(150, 170, 200, 32));
    cmdCopie = makePushButton(p, QStringLiteral("cmdCopie"), QStringLiteral("Copie di sicurezza"),
                              QRect(366, 170, 200, 32));

    connect(btnApri, &ImageButton::clicked, this, &TfrmApriArchivio::btnApriClick);
    connect(btnAnnulla, &ImageButton::clicked, this, &TfrmApriArchivio::btnAnnullaClick);
    connect(btnElimina, &ImageButton::clicked, this, &TfrmApriArchivio::btnEliminaClick);
    connect(imgGuida, &ImageButton::clicked, this, &TfrmApriArchivio::imgGuidaClick);
    // F1 acts like a click on the help icon.
    imgGuida->addShortcut(Qt::Key_F1);
    connect(cmdImporta, &QPushButton::clicked, this, &TfrmApriArchivio::cmdImportaClick);
    connect(cmdCopie, &QPushButton::clicked, this, &TfrmApriArchivio::cmdCopieClick);
}

void TfrmApriArchivio::fillList()
{
    // Fills the list and sets the count label in one call, from the data folder.
    fillSessionList(lstFiles, lblCreati, services().dataFolder);
}

void TfrmApriArchivio::FormShow()
{
    // Reset on every show, so closing without choosing a session leads back to the start screen.
    m_leads = Leads::Start;
    m_path = services().dataFolder;
    fillList();
}

// Shared by every action on the selected entry: an empty list gets its own warning, a missing
// selection gets the caller's text, and nullptr means the action must stop.
QListWidgetItem *TfrmApriArchivio::chosenEntry(const QString &noSelectionWarning)
{
    if (lstFiles->count() == 0) {
        services().messages.warning(this,
                                    QStringLiteral("Attenzione: l'elenco non contiene nessuna sessione."));
        return nullptr;
    }
    QListWidgetItem *item = selectedEntry(lstFiles);
    if (!item)
        services().messages.warning(this, noSelectionWarning);
    return item;
}

void TfrmApriArchivio::btnApriClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare la sessione dall'elenco prima di premere il pulsante "
                       "Apri archivio."));
    if (!item)
        return;
    // Before any write: a shared folder without working locks is said so first.
    if (!lockwarning::mayWrite(services().messages, this,
                               catalogue::sessionPath(services().dataFolder, item->text())))
        return;
    // The editor itself is opened by FormClose, after close.
    m_path = catalogue::sessionPath(services().dataFolder, item->text());
    m_leads = Leads::Editor;
    close();
}

void TfrmApriArchivio::btnEliminaClick()
{
    Messages &messages = services().messages;
    QListWidgetItem *item =
        chosenEntry(QStringLiteral("Attenzione: selezionare dall'elenco la sessione da "
                                   "eliminare prima di premere il pulsante del cestino."));
    if (!item)
        return;
    // Cancelling the confirmation leaves the list and m_leads as they were.
    if (!messages.confirm(
            this, QStringLiteral("Si sta per eliminare la sessione selezionata. Si ricorda che il file "
                                 "eliminato non potrà essere recuperato.\r\n\r\nSi conferma "
                                 "l'eliminazione dell'archivio?")))
        return;
    m_path = catalogue::sessionPath(services().dataFolder, item->text());
    // Three outcomes: Deleted, InUse with its own text, and any other failure with the general
    // warning.
    const catalogue::Deletion deletion = catalogue::deleteSession(m_path);
    if (deletion == catalogue::Deletion::Deleted)
        messages.information(this, QStringLiteral("La sessione è stata eliminata con successo."));
    else if (deletion == catalogue::Deletion::InUse)
        messages.warning(this, catalogue::inUseText());
    else
        messages.warning(this,
                         QStringLiteral("Attenzione: non è stato possibile eliminare la sessione "
                                        "selezionata.\r\n\r\nAccertarsi che il file non sia in uso e di "
                                        "possedere i privilegi di scrittura nella cartella di installazione "
                                        "del programma."));
    // Refilled whatever the outcome, so a deleted session disappears from the list and the count
    // label follows.
    m_leads = Leads::Start;
    m_path.clear();
    fillList();
}

void TfrmApriArchivio::imgGuidaClick()
{
    help::openTopic(services(), this, QStringLiteral("Gestione sessioni d'esame"));
}

void TfrmApriArchivio::cmdImportaClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare la sessione dall'elenco prima di premere il pulsante "
                       "Importa candidati."));
    // Importing writes to the session, so the lock check applies here as it does before opening.
    if (!item || !lockwarning::mayWrite(services().messages, this,
                                        catalogue::sessionPath(services().dataFolder, item->text())))
        return;
    importing::importCandidates(services(), this, catalogue::sessionPath(services().dataFolder, item->text()),
                                catalogue::sessionName(item->text()));
}

void TfrmApriArchivio::cmdCopieClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare la sessione dall'elenco prima di premere il pulsante "
                       "Copie di sicurezza."));
    if (!item)
        return;
    // Runs modally on the stack and returns to this window, with no lock check of its own.
    TfrmCopieSicurezza copies(services(), this, catalogue::sessionPath(services().dataFolder, item->text()),
                              catalogue::sessionName(item->text()));
    copies.exec();
}

void TfrmApriArchivio::btnAnnullaClick()
{
    // m_leads is still Start here, unless an earlier Apri was interrupted, so Annulla leads back
    // to the start screen.
    close();
}

void TfrmApriArchivio::FormClose()
{
    if (m_leads == Leads::Editor) {
        // The selection is read again at close time; if it is gone, the window falls back to the
        // start screen.
        QListWidgetItem *item = selectedEntry(lstFiles);
        if (item) {
            m_path = catalogue::sessionPath(services().dataFolder, item->text());
            services().navigator.openEditor(m_path, catalogue::sessionName(item->text()));
            // Hidden rather than destroyed, so the window can be shown again later.
            hide();
            return;
        }
    }
    services().navigator.showStart();
    hide();
}
