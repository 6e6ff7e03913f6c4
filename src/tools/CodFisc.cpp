/*
 * Fiscal code check on TaxCheckWindow's shared frame, with the field limited to
 * fiscalcode::kLength. Each edit is normalised in place through text::trimmed and text::upperAZ.
 * Controlla first checks the length, then fiscalcode::isValid, reports the outcome and closes.
 */
#include "tools/CodFisc.h"

#include "common/Messages.h"
#include "common/Services.h"
#include "common/text.h"
#include "tools/fiscalcode.h"

#include <QLineEdit>

TfrmCodFisc::TfrmCodFisc(Services &services, QWidget *parent)
    : TaxCheckWindow(services,
                     Look{QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"),
                          QSize(478, 254), QColor(0xF3, 0xF1, 0xF1), QColor(0xF5, 0xDE, 0xB3),
                          QStringLiteral(":/pictures/tools_codfisc.svg"),
                          QStringLiteral("Controllo codice fiscale"),
                          QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                          QStringLiteral("txtCodFisc"), fiscalcode::kLength},
                     parent)
{
    txtCodFisc = field();
    connect(txtCodFisc, &QLineEdit::textEdited, this, &TfrmCodFisc::txtCodFiscTyping);
}

// This runs alongside the base class's own textEdited handler.
void TfrmCodFisc::txtCodFiscTyping()
{
    const QString typed = txtCodFisc->text();
    const QString shown = text::upperAZ(text::trimmed(typed));
    // When the text is already in normal form it returns early, so setText, which moves the caret,
    // runs only when the text changes.
    if (shown == typed)
        return;
    // Counts leading characters with code 32 or lower, assumed gone after trimming, and moves the
    // caret left by that many. For example, typed "  ab" with the caret at 4 gives 4 − 2 = 2,
    // clamped into the shown text's length.
    int leading = 0;
    while (leading < typed.size() && typed.at(leading).unicode() <= 32)
        ++leading;
    const int caret = std::clamp<int>(txtCodFisc->cursorPosition() - leading, 0, shown.size());
    txtCodFisc->setText(shown);
    txtCodFisc->setCursorPosition(caret);
    // setText changed the length, so the typing limit is recomputed afterwards.
    limitTyping();
}

void TfrmCodFisc::btnControllaClick()
{
    Messages &messages = services().messages;
    const QString code = text::upperAZ(txtCodFisc->text());
    // A wrong length keeps the window open with focus back in the field. Only a full-length code
    // reaches the check and the close.
    if (code.size() != fiscalcode::kLength) {
        messages.warning(
            this, QStringLiteral(
                      "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        txtCodFisc->setFocus();
        return;
    }
    if (fiscalcode::isValid(code))
        messages.information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
    else
        messages.warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
    close();
}
