/*
 * Asks which test of the competition to show, in a fixed-size dialog listing the tests with the
 * first one current. Apri, Enter or a double click accept; Annulla or Escape close without
 * accepting. The caller then reads the row through chosen().
 */
#include "rankings/SceltaProva.h"

#include "common/Fonts.h"
#include "common/PushButton.h"
#include "common/TextPlate.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfrmSceltaProva::TfrmSceltaProva(Services &services, QWidget *owner, const QStringList &tests)
    : DialogWindow(services, QStringLiteral("frmSceltaProva"), QStringLiteral(" Esito della prova"),
                   QSize(420, 300), QColor(0x42, 0x7A, 0xA8), Qt::white, owner)
{
    setEscapeCloses(true);
    const QString words = QStringLiteral("Scegliere la prova di cui visualizzare l'esito:");
    lblIstruzioni = new QLabel(words, this);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setAccessibleName(words);
    lblIstruzioni->setFont(fonts::verdana(10, true));
    textplate::put(lblIstruzioni, Qt::darkGreen);
    lblIstruzioni->setGeometry(16, 14, 388, 28);

    lstProve = new QListWidget(this);
    lstProve->setObjectName(QStringLiteral("lstProve"));
    lstProve->setAccessibleName(QStringLiteral("Prove del concorso"));
    lstProve->setFont(fonts::verdana(11));
    lstProve->setGeometry(16, 50, 388, 186);
    lstProve->addItems(tests);
    // With an empty tests list there is no row 0: the current row stays -1 and chosen() returns
    // -1.
    lstProve->setCurrentRow(0);

    cmdAnnulla = makePushButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"),
                                QRect(112, 250, 140, 34));
    cmdApri =
        makePushButton(this, QStringLiteral("cmdApri"), QStringLiteral("Apri"), QRect(264, 250, 140, 34));
    connect(cmdApri, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::close);
    // A double click or Enter on a test opens it, as the button does.
    connect(lstProve, &QListWidget::itemActivated, this, &QDialog::accept);
    // Tab goes from the list to Annulla and then to Apri, their order from left to right.
    setTabOrder(lstProve, cmdAnnulla);
    setTabOrder(cmdAnnulla, cmdApri);
}

void TfrmSceltaProva::FormShow()
{
    lstProve->setFocus();
}

int TfrmSceltaProva::chosen() const
{
    // The row is the index into the tests passed to the constructor, so the caller maps it back
    // onto its own list.
    return lstProve->currentRow();
}
