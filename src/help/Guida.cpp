/*
 * Builds the help window that help::openTopic creates on the stack, fills through showTopic and
 * runs modally: a white band with the banner, a crimson topic title, a read-only text area with
 * the topic's paragraphs, a manual link with its icon, and a Close button. Every widget has a
 * fixed place inside the fixed 670 by 572 client area. The icon and the link feed the same three
 * slots, so pressing either tints the link orange, releasing it turns it dark blue again, and
 * clicking opens the manual through the desktop shell. FormShow centres the window on the screen
 * and gives Close the focus.
 */
#include "help/Guida.h"

#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/desktopshell.h"
#include "help/HelpLook.h"
#include "help/TextLink.h"
#include "help/openurl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(Services &services, QWidget *parent)
    : DialogWindow(services, QStringLiteral("frmGuida"), QStringLiteral(" Guida all'utilizzo del software"),
                   QSize(670, 572), Qt::white, QColor(0xBF, 0xD8, 0xEF), parent)
{
    // The banner is a child of the band, so its geometry at 20, 5 is measured from the band's
    // corner and not from the window's.
    bkgLogo = helplook::whiteBand(this, QRect(0, 0, 670, 100));
    imgLogo =
        new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/help_banner.svg"), bkgLogo);
    imgLogo->setGeometry(20, 5, 630, 90);
    imgLogo->setAccessibleName(QStringLiteral("Sintarel"));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(fonts::arial(16, true));
    QPalette crimson = lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(crimson);
    lblTitolo->setGeometry(20, 110, 630, 34);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Long words with no space, such as a path, still break at the edge; with the horizontal
    // scroll bar switched off below, nothing can be hidden off to the side.
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGuida->setFont(fonts::verdana(12, true));
    txtGuida->setGeometry(20, 150, 630, 350);

    imgPDF = new ImageButton(QStringLiteral("imgPDF"), this);
    imgPDF->setPicture(QStringLiteral(":/pictures/help_pdf.svg"));
    imgPDF->setAccessibleName(QStringLiteral("Guida in formato PDF"));
    imgPDF->setFocusPolicy(Qt::NoFocus); // the link next to it takes the keyboard
    imgPDF->setGeometry(20, 514, 36, 40);

    lnkWeb = new TextLink(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), this);
    lnkWeb->setGeometry(64, 518, 400, 32);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(fonts::verdana(10));
    btnChiudi->setGeometry(550, 516, 100, 36);
    // Enter closes the window from anywhere except from a widget that takes Enter for itself.
    btnChiudi->setDefault(true);

    // The keyboard goes from the text to the link to Close. The icon is left out because it takes
    // no focus.
    setTabOrder(txtGuida, lnkWeb);
    setTabOrder(lnkWeb, btnChiudi);

    connect(lnkWeb, &TextLink::mouseDown, this, &TfrmGuida::lnkWebMouseDown);
    connect(lnkWeb, &TextLink::mouseUp, this, &TfrmGuida::lnkWebMouseUp);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmGuida::lnkWebClick);
    // The icon sends its press, release and click to the link's own slots, so the icon and the
    // text act as a single link.
    connect(imgPDF, &ImageButton::pressed, this, &TfrmGuida::lnkWebMouseDown);
    connect(imgPDF, &ImageButton::released, this, &TfrmGuida::lnkWebMouseUp);
    connect(imgPDF, &ImageButton::clicked, this, &TfrmGuida::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

void TfrmGuida::showTopic(const QString &title, const QString &text)
{
    lblTitolo->setText(title);
    txtGuida->setPlainText(text);
}

void TfrmGuida::FormShow()
{
    helplook::centreOnScreen(this);
    // Focus starts on Close rather than on the text, so a single key press dismisses a topic that
    // was only glanced at.
    btnChiudi->setFocus();
}

void TfrmGuida::lnkWebMouseDown()
{
    lnkWeb->setColor(TextLink::kOrange);
}

void TfrmGuida::lnkWebMouseUp()
{
    lnkWeb->setColor(TextLink::kDarkBlue);
}

void TfrmGuida::lnkWebClick()
{
    // The colour is reset here as well as on release, so the link ends up dark blue whatever way
    // it was activated.
    lnkWeb->setColor(TextLink::kDarkBlue);
    // The command is built from the resource folder, so it follows the program folder wherever
    // that is copied.
    TMisc::Open(services().shell, helplinks::manualCommand(services().resourceFolder));
}

void TfrmGuida::btnChiudiClick()
{
    // Closing ends exec in help::openTopic, which then returns and destroys the window.
    close();
}
