/*
 * The login window: the start screen opens only after the typed password matches the one in
 * passwordstore. OK stays disabled while the field is blank, and Enter in the field submits only
 * non-blank text. A match clears the field, asks the navigator for the start screen and hides this
 * window; a mismatch warns and clears the field for another try. The change-password button hides
 * this window, while closing it quits the program.
 */
#include "access/Password.h"

#include "access/passwordstore.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/text.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QColor kSteelBlue(0x46, 0x82, 0xB4);
}

TfrmPassword::TfrmPassword(Services &services)
    : DialogWindow(services, QStringLiteral("frmPassword"), QStringLiteral(" Sintarel - Accesso"),
                   QSize(388, 405), kSteelBlue, Qt::white)
{
    imgLogo = new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/logo.svg"), this);
    imgLogo->setGeometry(24, 16, 340, 140);
    imgLogo->setAccessibleName(QStringLiteral("Logo di Sintarel"));

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(fonts::verdana(10));
    lblRigo05->setAlignment(Qt::AlignCenter);
    lblRigo05->setGeometry(24, 172, 340, 24);

    // The yellow frame sits 6 pixels around the field and is shown only while the field has focus.
    effPassword = new QFrame(this);
    effPassword->setObjectName(QStringLiteral("effPassword"));
    effPassword->setStyleSheet(QStringLiteral("background-color: yellow; border-radius: 4px;"));
    effPassword->setGeometry(38, 204, 312, 48);
    effPassword->hide();

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(fonts::verdana(14, true));
    txtPassword->setGeometry(44, 210, 300, 36);
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    lblRigo05->setBuddy(txtPassword);

    cmdOK = makePushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(44, 282, 140, 34));
    // Stays disabled until txtPasswordChange sees non-blank text.
    cmdOK->setEnabled(false);
    cmdEsci =
        makePushButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(204, 282, 140, 34));
    btnCambiaPassword = makePushButton(this, QStringLiteral("btnCambiaPassword"),
                                       QStringLiteral("Cambia password"), QRect(44, 336, 300, 34));

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    txtPassword->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::FormShow()
{
    txtPassword->setFocus();
}

void TfrmPassword::FormClose()
{
    // The main window: closing it ends the program.
    services().navigator.quit();
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtPasswordEnter();
            break;
        case QEvent::FocusOut:
            txtPasswordExit();
            break;
        case QEvent::KeyRelease:
            txtPasswordKeyUp();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter on blank text is still consumed but does nothing, in line with the
                // disabled OK.
                if (!text::trimmed(txtPassword->text()).isEmpty())
                    cmdOKClick();
                // Returning true keeps Enter from also reaching a default button, which would
                // submit a second time.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!text::trimmed(txtPassword->text()).isEmpty());
}

void TfrmPassword::txtPasswordKeyUp()
{
    txtPasswordChange();
}

void TfrmPassword::txtPasswordEnter()
{
    effPassword->show();
}

void TfrmPassword::txtPasswordExit()
{
    effPassword->hide();
}

void TfrmPassword::cmdOKClick()
{
    QString stored;
    try {
        stored = passwordstore::read(services().dataFolder);
    } catch (const SintarelError &) {
        services().messages.plain(
            this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                 "lettura della password. Si consiglia di reinstallare il software."));
        return;
    }
    // The stored password is only needed for the comparison.
    const bool match = passwordstore::normalise(txtPassword->text()) == stored;
    if (match) {
        // Cleared before hiding, so the password isn't in the field when the window is shown
        // again.
        txtPassword->clear();
        services().navigator.showStart();
        hide();
        return;
    }
    services().messages.plain(this, QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    services().navigator.showChangePassword();
    // hide, not close: closing would run FormClose and quit the program while the change-password
    // window is being shown.
    hide();
}
