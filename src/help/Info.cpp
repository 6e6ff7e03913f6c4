/*
 * Builds the modal information window: a white band with the banner, a rounded translucent panel
 * that describes the program with the version and the maker's name filled in, an e-mail link with
 * its icon, and a Close button, all at fixed places in a 473 by 579 client area. The icon and the
 * link share the same three slots: pressing tints the link orange, releasing turns it dark blue
 * again, and clicking hands a mail command for the maker's address to the desktop shell. FormShow
 * centres the window on the screen and puts the focus on Close.
 */
#include "help/Info.h"

#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/desktopshell.h"
#include "help/HelpLook.h"
#include "help/TextLink.h"
#include "help/maker.h"
#include "help/openurl.h"

#include <QLabel>
#include <QPushButton>

TfrmInfo::TfrmInfo(Services &services, QWidget *parent)
    : DialogWindow(services, QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Sintarel"),
                   QSize(473, 579), QColor(0x46, 0x82, 0xB4), Qt::white, parent)
{
    // The banner is a child of this band, so its position at 10, 8 is measured from the band and
    // not from the window.
    bkgLogo = helplook::whiteBand(this, QRect(0, 0, 473, 96));
    imgLogo =
        new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/help_banner.svg"), bkgLogo);
    imgLogo->setGeometry(10, 8, 453, 80);
    imgLogo->setAccessibleName(QStringLiteral("Sintarel"));

    lblInformazioni = new QLabel(this);
    // The style sheet below selects by this object name, so the name must be set for the panel
    // look to apply, and the look then reaches this label alone.
    lblInformazioni->setObjectName(QStringLiteral("lblInformazioni"));
    // Rich text is forced so the paragraph tags and the inline font size are rendered and not
    // shown as literal text.
    lblInformazioni->setTextFormat(Qt::RichText);
    lblInformazioni->setWordWrap(true);
    lblInformazioni->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInformazioni->setFont(fonts::verdana(10));
    lblInformazioni->setStyleSheet(
        QStringLiteral("QLabel#lblInformazioni { background: rgba(255, 255, 255, 215);"
                       " border: 1px solid #87A8C8; border-radius: 10px;"
                       " padding: 14px; color: #12304F; }"));
    // The two-argument arg fills %1 with the version and %2 with the maker's name in a single
    // pass.
    lblInformazioni->setText(
        QStringLiteral(
            "<p style='font-size:20pt; font-weight:bold;'>Sintarel</p>"
            "<p>Versione %1</p>"
            "<p>Gestione dei candidati e delle sessioni d'esame, registrazione delle prove sostenute "
            "e dei punteggi conseguiti, stampa delle graduatorie di merito e alfabetiche.</p>"
            "<p>Il programma conserva ogni dato nella propria cartella: per farne una copia di "
            "sicurezza basta copiare la cartella su un altro disco o su una chiavetta USB.</p>"
            "<p>Realizzato dal %2.</p>"
            "<p>Per informazioni, suggerimenti e assistenza scrivete all'indirizzo qui sotto.</p>")
            .arg(maker::version(), maker::name()));
    lblInformazioni->setGeometry(24, 112, 425, 390);

    imgEmail = new ImageButton(QStringLiteral("imgEmail"), this);
    imgEmail->setPicture(QStringLiteral(":/pictures/help_email.svg"));
    imgEmail->setAccessibleName(QStringLiteral("Scrivi al produttore"));
    imgEmail->setFocusPolicy(Qt::NoFocus); // the link next to it takes the keyboard
    imgEmail->setGeometry(16, 528, 40, 30);

    // The link shows the maker's own address, and the same address is passed to the mail command
    // on click, so the text shown and the target agree.
    lnkWeb = new TextLink(QStringLiteral("lnkWeb"), maker::emailAddress(), this);
    lnkWeb->setGeometry(62, 526, 290, 32);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(fonts::verdana(12));
    btnChiudi->setGeometry(363, 522, 96, 38);
    btnChiudi->setDefault(true);

    // Only the link and Close take the keyboard; the icon sets NoFocus and is skipped.
    setTabOrder(lnkWeb, btnChiudi);

    connect(lnkWeb, &TextLink::mouseDown, this, &TfrmInfo::lnkWebMouseDown);
    connect(lnkWeb, &TextLink::mouseUp, this, &TfrmInfo::lnkWebMouseUp);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmInfo::lnkWebClick);
    // The icon reuses the link's slots, so pressing it colours the link text and not the icon.
    connect(imgEmail, &ImageButton::pressed, this, &TfrmInfo::lnkWebMouseDown);
    connect(imgEmail, &ImageButton::released, this, &TfrmInfo::lnkWebMouseUp);
    connect(imgEmail, &ImageButton::clicked, this, &TfrmInfo::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

void TfrmInfo::FormShow()
{
    // Centres on the screen, unlike the splash window, which centres on its owner.
    helplook::centreOnScreen(this);
    btnChiudi->setFocus();
}

void TfrmInfo::lnkWebMouseDown()
{
    lnkWeb->setColor(TextLink::kOrange);
}

void TfrmInfo::lnkWebMouseUp()
{
    lnkWeb->setColor(TextLink::kDarkBlue);
}

void TfrmInfo::lnkWebClick()
{
    // The colour is reset on click too, so the link always ends dark blue, also when no release
    // came before the click.
    lnkWeb->setColor(TextLink::kDarkBlue);
    TMisc::Open(services().shell, helplinks::mailCommand(maker::emailAddress()));
}

void TfrmInfo::btnChiudiClick()
{
    // Closing ends exec in help::openInfo, which then destroys the window.
    close();
}
