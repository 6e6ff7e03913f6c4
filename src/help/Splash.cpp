/*
 * Builds the modal splash window: the product artwork over almost the whole 661 by 467 client
 * area, and along its dark bottom edge a pale rounded plate carrying a globe icon and the maker's
 * web link, plus a Close button. The window title adds the maker's notice after the program name.
 * The icon and the link share the same three slots, which colour the link on press and release and
 * open the web address on click. FormShow centres the window on its owner rather than on the
 * screen.
 */
#include "help/Splash.h"

#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/desktopshell.h"
#include "help/HelpLook.h"
#include "help/TextLink.h"
#include "help/maker.h"
#include "help/openurl.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(Services &services, QWidget *parent)
    : DialogWindow(services, QStringLiteral("frmSplash"), QStringLiteral(" Sintarel - ") + maker::notice(),
                   QSize(661, 467), Qt::white, QColor(0x35, 0x25, 0x25), parent)
{
    imgLogo = new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/help_splash.svg"), this);
    imgLogo->setGeometry(18, 12, 625, 380);
    imgLogo->setAccessibleName(QStringLiteral("Sintarel"));

    // The dark foot of the background would swallow a dark-blue link: it sits
    // on a pale plate of its own.
    shpWeb = new QWidget(this);
    // The style sheet below selects this widget by its name, so the name must be set first.
    shpWeb->setObjectName(QStringLiteral("shpWeb"));
    // A bare QWidget paints no style-sheet background without this attribute, and the plate would
    // stay invisible.
    shpWeb->setAttribute(Qt::WA_StyledBackground);
    shpWeb->setStyleSheet(QStringLiteral("QWidget#shpWeb { background: rgba(255, 255, 255, 225);"
                                         " border-radius: 8px; }"));
    // Spans x 14 to 354 and y 408 to 454, which encloses the icon (22 to 58) and the link (66 to
    // 350); both are created after it, so they stack above it.
    shpWeb->setGeometry(14, 408, 340, 46);

    imgWeb = new ImageButton(QStringLiteral("imgWeb"), this);
    imgWeb->setPicture(QStringLiteral(":/pictures/help_globe.svg"));
    imgWeb->setAccessibleName(QStringLiteral("Sito web del produttore"));
    imgWeb->setFocusPolicy(Qt::NoFocus); // the link next to it takes the keyboard
    imgWeb->setGeometry(22, 413, 36, 36);

    // The link shows the shorter address form, while a click opens the full address from
    // maker::webAddress.
    lnkWeb = new TextLink(QStringLiteral("lnkWeb"), maker::webAddressShown(), this);
    lnkWeb->setGeometry(66, 415, 284, 32);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(fonts::verdana(10));
    btnChiudi->setGeometry(543, 412, 100, 38);
    btnChiudi->setDefault(true);

    setTabOrder(lnkWeb, btnChiudi);

    connect(lnkWeb, &TextLink::mouseDown, this, &TfrmSplash::lnkWebMouseDown);
    connect(lnkWeb, &TextLink::mouseUp, this, &TfrmSplash::lnkWebMouseUp);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmSplash::lnkWebClick);
    connect(imgWeb, &ImageButton::pressed, this, &TfrmSplash::lnkWebMouseDown);
    connect(imgWeb, &ImageButton::released, this, &TfrmSplash::lnkWebMouseUp);
    connect(imgWeb, &ImageButton::clicked, this, &TfrmSplash::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::FormShow()
{
    // Centres on the owner so the splash sits over the window that opened it.
    helplook::centreOnOwner(this);
    btnChiudi->setFocus();
}

void TfrmSplash::lnkWebMouseDown()
{
    lnkWeb->setColor(TextLink::kOrange);
}

void TfrmSplash::lnkWebMouseUp()
{
    lnkWeb->setColor(TextLink::kDarkBlue);
}

void TfrmSplash::lnkWebClick()
{
    // The colour is reset on click as well, so the link is left dark blue after any activation.
    lnkWeb->setColor(TextLink::kDarkBlue);
    TMisc::Open(services().shell, maker::webAddress());
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
