/*
 * Lets the user replace the stored password after proving they know the current one. Each of the
 * three password fields is built by addField, with a yellow frame that the event filter shows only
 * while that field has focus. OK is enabled only while all three fields hold non-blank text.
 * Clicking it checks, in order, the old password against passwordstore, the confirmation, and
 * whether the new password can be stored, and writes only if all three pass. Every way out of the
 * window leads back to the login window through FormClose.
 */
#include "access/CambiaPassword.h"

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
const QString kModificaErrore =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                   "modifica della password. Si consiglia di reinstallare il software.");
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(Services &services)
    : DialogWindow(services, QStringLiteral("frmCambiaPassword"), QStringLiteral(" Cambia password"),
                   QSize(411, 418), kSteelBlue, Qt::white)
{
    imgLogo = new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/chiave.svg"), this);
    imgLogo->setGeometry(40, 12, 331, 84);
    imgLogo->setAccessibleName(QStringLiteral("Cambia password"));

    // Each caption sits at y; its highlight frame starts 22 pixels lower and its field 28 pixels
    // lower, so the fields are 80 pixels apart.
    txtPasswordOld =
        addField(QStringLiteral("txtPasswordOld"), QStringLiteral("Vecchia password:"), 106, &effPasswordOld);
    txtPasswordNew =
        addField(QStringLiteral("txtPasswordNew"), QStringLiteral("Nuova password:"), 186, &effPasswordNew);
    txtConferma = addField(QStringLiteral("txtConferma"), QStringLiteral("Conferma nuova password:"), 266,
                           &effConferma);

    cmdEsci =
        makePushButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(46, 360, 150, 34));
    cmdOK = makePushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(216, 360, 150, 34));
    // Disabled until txtPasswordOldChange finds all three fields filled.
    cmdOK->setEnabled(false);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Builds the caption, the highlight frame and the field for one password, and writes the frame
// into *eff, which must point to the matching member. With name "txtPasswordOld", mid(3) gives
// "PasswordOld", so the label becomes "lblPasswordOld" and the frame "effPasswordOld".
QLineEdit *TfrmCambiaPassword::addField(const QString &name, const QString &caption, int y, QFrame **eff)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setFont(fonts::verdana(10, true));
    label->setGeometry(46, y, 320, 22);

    *eff = new QFrame(this);
    (*eff)->setObjectName(QStringLiteral("eff") + name.mid(3));
    (*eff)->setStyleSheet(QStringLiteral("background-color: yellow; border-radius: 4px;"));
    (*eff)->setGeometry(40, y + 22, 332, 46);
    (*eff)->hide();

    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setFont(fonts::verdana(14, true));
    field->setGeometry(46, y + 28, 320, 34);
    // chopped(1) drops the caption's trailing colon: "Nuova password:" becomes "Nuova password".
    field->setAccessibleName(caption.chopped(1));
    label->setBuddy(field);
    // The filter lets eventFilter show and hide this field's frame and handle Enter.
    field->installEventFilter(this);
    // All three fields share one slot, which recomputes OK from all of them.
    connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordOldChange);
    return field;
}

// Maps a field to its highlight frame; any other object gives nullptr, so eventFilter passes its
// events straight to the base class.
QFrame *TfrmCambiaPassword::effFor(QObject *field) const
{
    if (field == txtPasswordOld)
        return effPasswordOld;
    if (field == txtPasswordNew)
        return effPasswordNew;
    if (field == txtConferma)
        return effConferma;
    return nullptr;
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (QFrame *eff = effFor(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn:
            eff->show();
            break;
        case QEvent::FocusOut:
            eff->hide();
            break;
        case QEvent::KeyRelease:
            // Repeats the textChanged check on every key release, so OK follows the fields even on
            // keys that don't change the text.
            txtPasswordOldChange();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter walks the three fields in a ring; it never confirms.
                if (watched == txtPasswordOld)
                    txtPasswordNew->setFocus();
                else if (watched == txtPasswordNew)
                    txtConferma->setFocus();
                else
                    txtPasswordOld->setFocus();
                // Returning true consumes the key, so Enter never reaches OK or any default button
                // of the dialog.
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

void TfrmCambiaPassword::FormShow()
{
    // Cleared each time the window is shown, so no password is left in the fields from an earlier
    // visit; the textChanged signals this sends disable OK again.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::FormClose()
{
    // Runs on every close, after a successful change as well, so the login window is shown again.
    services().navigator.showLogin();
}

void TfrmCambiaPassword::txtPasswordOldChange()
{
    // Text made only of blanks counts as empty.
    cmdOK->setEnabled(!text::trimmed(txtPasswordOld->text()).isEmpty() &&
                      !text::trimmed(txtPasswordNew->text()).isEmpty() &&
                      !text::trimmed(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    Messages &messages = services().messages;
    try {
        // The stored password is only needed for the comparison.
        if (passwordstore::normalise(txtPasswordOld->text()) != passwordstore::read(services().dataFolder)) {
            messages.plain(this, QStringLiteral("Attenzione: vecchia password errata."));
            txtPasswordOld->clear();
            txtPasswordOld->setFocus();
            return;
        }
        // The confirmation is compared after trimming only, so "abc" and "ABC" are rejected as
        // different here even though normalise would make them equal.
        if (text::trimmed(txtPasswordNew->text()) != text::trimmed(txtConferma->text())) {
            messages.plain(
                this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                     "E' necessario reinserire entrambi i valori."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        const QString newPassword = passwordstore::normalise(txtPasswordNew->text());
        if (!passwordstore::storable(newPassword)) {
            // Only 8 bits per character are stored: such a password could never be typed again.
            messages.plain(this,
                           QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                                          "Usare soltanto lettere, cifre e simboli dell'alfabeto latino."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        // Only reached when the old password matched, the confirmation agreed and every character
        // fits in 8 bits.
        passwordstore::write(services().dataFolder, newPassword);
    } catch (const SintarelError &) {
        // A read or write failure keeps the window open and leaves the stored password as it was,
        // unless the write itself failed part way.
        messages.plain(this, kModificaErrore);
        return;
    }
    messages.plain(this, QStringLiteral("Modifica della password completata con successo."));
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}
