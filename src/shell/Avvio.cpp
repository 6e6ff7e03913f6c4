/*
 * Builds the start screen on a fixed white panel: a title and subtitle, three activities each
 * shown as a picture and a bar button, four corner icons, a web-address bar, and the data-folder
 * command with a label that shows the folder in use. The picture and the bar of one activity share
 * a handler, which asks the navigator for the next window and then hides this one. The exit icon
 * and closing the window both end the program through the navigator. The folder label is refreshed
 * at construction, on every show and after a successful folder choice.
 */
#include "shell/Avvio.h"

#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Navigator.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "help/HelpActions.h"
#include "help/maker.h"
#include "shell/FolderChoice.h"
#include "shell/datafolder.h"

#include <QAccessible>
#include <QLabel>

namespace
{

// Creates an ImageButton parented to the panel, so the panel owns it and deletes it; the
// accessible name carries the meaning, because the picture has no words of its own.
ImageButton *picture(QWidget *parent, const char *name, const char *resource, const QString &accessibleName,
                     const QRect &geometry)
{
    auto *b = new ImageButton(QString::fromLatin1(name), parent);
    b->setPicture(QString::fromLatin1(resource));
    b->setAccessibleName(accessibleName);
    b->setGeometry(geometry);
    return b;
}

// Same as picture(), but with the bar look and visible words instead of a picture; callers adjust
// the colours and sizes afterwards.
ImageButton *bar(QWidget *parent, const char *name, const QString &words, const QRect &geometry)
{
    auto *b = new ImageButton(QString::fromLatin1(name), parent);
    b->setLook(ImageButton::Look::Bar);
    b->setWords(words);
    b->setGeometry(geometry);
    return b;
}

} // namespace

// Every widget is placed at a fixed position in panel coordinates and parented to panel(), so none
// of them needs deleting here.
TfrmAvvio::TfrmAvvio(Services &services)
    : FullScreenWindow(services, QStringLiteral("frmAvvio"), QStringLiteral(" Sintarel"),
                       QColor(0x5D, 0x85, 0xA6), Qt::white)
{
    setPanelColor(Qt::white);
    QWidget *p = panel();

    imgTitolo = new SvgPicture(QStringLiteral("imgTitolo"), QStringLiteral(":/pictures/titolo.svg"), p);
    imgTitolo->setGeometry(60, 8, 875, 112);
    imgTitolo->setAccessibleName(QStringLiteral("Sintarel"));
    imgSottotitolo =
        new SvgPicture(QStringLiteral("imgSottotitolo"), QStringLiteral(":/pictures/sottotitolo.svg"), p);
    imgSottotitolo->setGeometry(60, 124, 875, 48);
    imgSottotitolo->setAccessibleName(
        QStringLiteral("Gestione dei candidati e delle sessioni d'esame, stampa delle graduatorie finali"));

    // Three equal columns, each 261 wide, starting at 50, 367 and 684: the gaps are 367 - 50 - 261
    // = 56 and the last column ends at 684 + 261 = 945.
    const int columnWidth = 261;
    const int xs[3] = {50, 367, 684};
    const QString words[3] = {QStringLiteral("Crea nuova sessione"),
                              QStringLiteral("Apri sessione esistente"),
                              QStringLiteral("Visualizza graduatorie")};
    // The picture and the bar of one column take the same words[i], so the picture's accessible
    // name and the bar's text always agree.
    imgCreazione =
        picture(p, "imgCreazione", ":/pictures/creazione.svg", words[0], QRect(xs[0], 188, columnWidth, 280));
    imgApertura =
        picture(p, "imgApertura", ":/pictures/apertura.svg", words[1], QRect(xs[1], 188, columnWidth, 280));
    imgClassifiche = picture(p, "imgClassifiche", ":/pictures/classifiche.svg", words[2],
                             QRect(xs[2], 188, columnWidth, 280));
    btnCreazione = bar(p, "btnCreazione", words[0], QRect(xs[0], 480, columnWidth, 54));
    btnApertura = bar(p, "btnApertura", words[1], QRect(xs[1], 480, columnWidth, 54));
    btnClassifiche = bar(p, "btnClassifiche", words[2], QRect(xs[2], 480, columnWidth, 54));
    for (ImageButton *b : {btnCreazione, btnApertura, btnClassifiche})
        b->setWordsPointSize(12);

    imgInfo =
        picture(p, "imgInfo", ":/pictures/info.svg", QStringLiteral("Informazioni"), QRect(10, 10, 42, 42));
    imgGuida =
        picture(p, "imgGuida", ":/pictures/guida.svg", QStringLiteral("Guida"), QRect(943, 10, 42, 42));
    imgCopyright = picture(p, "imgCopyright", ":/pictures/copyright.svg",
                           QStringLiteral("Note sul programma"), QRect(10, 640, 42, 42));
    imgEsci = picture(p, "imgEsci", ":/pictures/esci.svg", QStringLiteral("Esci"), QRect(943, 640, 42, 42));

    // The bar's colours are set once here and read back for the folder command, so changing them
    // on the next line changes both bars.
    imgSito = bar(p, "imgSito", maker::webAddressShown(), QRect(297, 586, 400, 40));
    imgSito->setBarColors(QColor(0x4F, 0x74, 0x94), QColor(0x1F, 0x3F, 0x66));
    imgSito->setCapitals(false); // an address keeps its own letter case
    imgSito->setWordsPointSize(11);
    imgSito->setAccessibleDescription(QStringLiteral("Apre il sito web del produttore"));

    // The data folder: its command and the folder in use, on the bottom row.
    btnCartella =
        bar(p, "btnCartella", QStringLiteral("Cartella delle sessioni\u2026"), QRect(70, 645, 250, 32));
    // Reads the web bar's colours rather than repeating them, so the two bottom bars stay alike.
    btnCartella->setBarColors(imgSito->barTop(), imgSito->barBottom());
    btnCartella->setWordsPointSize(9);
    btnCartella->setAccessibleDescription(
        QStringLiteral("Sceglie la cartella in cui sono tenute le sessioni"));
    // A plain label, not a button: its text, tooltip and accessible name are written only by
    // showFolder().
    lblCartella = new QLabel(p);
    lblCartella->setObjectName(QStringLiteral("lblCartella"));
    lblCartella->setGeometry(334, 645, 598, 32);
    lblCartella->setFont(fonts::verdana(9));
    lblCartella->setStyleSheet(QStringLiteral("color: #1F3F66"));
    lblCartella->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Must come after the label's geometry and font are set, because showFolder() elides the path
    // to the label's width with its font metrics.
    showFolder();

    // The Tab chain runs across the three activity bars, then the web bar, then the folder
    // command.
    setTabOrder(btnCreazione, btnApertura);
    setTabOrder(btnApertura, btnClassifiche);
    setTabOrder(btnClassifiche, imgSito);
    setTabOrder(imgSito, btnCartella);

    // Each activity is wired twice, from its picture and from its bar, to the same slot.
    connect(imgCreazione, &ImageButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(btnCreazione, &ImageButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(imgApertura, &ImageButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(btnApertura, &ImageButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(imgClassifiche, &ImageButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(btnClassifiche, &ImageButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(imgGuida, &ImageButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    // F1 presses the help icon as well as a click does.
    imgGuida->addShortcut(Qt::Key_F1);
    connect(imgInfo, &ImageButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &ImageButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &ImageButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &ImageButton::clicked, this, &TfrmAvvio::imgEsciClick);
    connect(btnCartella, &ImageButton::clicked, this, &TfrmAvvio::btnCartellaClick);
}

// The accessible name doubles as the record of what is already shown: when it matches, nothing is
// redone and no NameChanged event is sent, so a screen reader hears of a change only when there is
// one.
void TfrmAvvio::showFolder()
{
    const QString folder = datafolder::shown(services().dataFolder);
    const QString name = QStringLiteral("Cartella delle sessioni in uso: ") + folder;
    if (lblCartella->accessibleName() == name)
        return;
    // A long path loses its middle on screen; its name and tooltip keep it whole.
    lblCartella->setText(
        lblCartella->fontMetrics().elidedText(folder, Qt::ElideMiddle, lblCartella->width()));
    lblCartella->setToolTip(folder);
    lblCartella->setAccessibleName(name);
    // After the name is set, assistive tools are told the label's name changed, so they can pick
    // up the new folder.
    QAccessibleEvent changed(lblCartella, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// choose() returns true only when services().dataFolder really changed; on any refusal the label
// keeps the folder that is still in use.
void TfrmAvvio::btnCartellaClick()
{
    if (folderchoice::choose(services(), this))
        showFolder();
}

// The next window is requested before this one hides; the same order is kept by the other two
// activities.
void TfrmAvvio::imgCreazioneClick()
{
    services().navigator.showSessionCreation();
    hide();
}

void TfrmAvvio::imgAperturaClick()
{
    services().navigator.showSessionList();
    hide();
}

void TfrmAvvio::imgClassificheClick()
{
    services().navigator.showRankingSelection();
    hide();
}

// Opens the help at the topic with this title.
void TfrmAvvio::imgGuidaClick()
{
    help::openTopic(services(), this, QStringLiteral("Uno sguardo a Sintarel"));
}

void TfrmAvvio::imgInfoClick()
{
    help::openInfo(services(), this);
}

void TfrmAvvio::imgCopyrightClick()
{
    help::openSplash(services(), this);
}

void TfrmAvvio::imgSitoClick()
{
    help::openWebSite(services());
}

// Leaves through the navigator, the same path as closing the window.
void TfrmAvvio::imgEsciClick()
{
    services().navigator.quit();
}

// Runs on each show; thanks to the name check in showFolder() it does nothing when the folder is
// unchanged.
void TfrmAvvio::FormShow()
{
    showFolder();
}

// Closing the start screen ends the whole program, exactly as the exit icon does.
void TfrmAvvio::FormClose()
{
    services().navigator.quit();
}
