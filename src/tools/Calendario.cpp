/*
 * Builds a modal date picker whose calendar opens on the program clock's today. Importa writes the
 * selected date, formatted by formats::date, into the target line edit and accepts the dialog.
 * Annulla rejects the dialog and leaves the field as it was. With no target, Importa returns at
 * once and the window stays open.
 */
#include "tools/Calendario.h"

#include "common/Fonts.h"
#include "common/Services.h"
#include "common/clock.h"
#include "common/formats.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCalendario::TfrmCalendario(Services &services, QWidget *owner, QLineEdit *target)
    : DialogWindow(services, QStringLiteral("frmCalendario"), QStringLiteral(" Importazione data"),
                   QSize(253, 294), Qt::white, QColor(0x46, 0x82, 0xB4), owner),
      m_target(target)
{
    lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), this);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    lblCampo001->setFont(fonts::verdana(10, true));
    lblCampo001->setGeometry(10, 8, 233, 22);

    bkgCalendario = new QFrame(this);
    bkgCalendario->setObjectName(QStringLiteral("bkgCalendario"));
    bkgCalendario->setStyleSheet(
        QStringLiteral("QFrame#bkgCalendario { background-color: #D6DCE1; border: 1px solid #9AA7B3; }"));
    bkgCalendario->setGeometry(6, 34, 241, 212);

    // The calendar is a child of the frame, so its (4, 4) position is relative to the frame and
    // leaves a 4-pixel margin inside the 241×212 background.
    calAppuntamenti = new QCalendarWidget(bkgCalendario);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(4, 4, 233, 204);
    calAppuntamenti->setGridVisible(false);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setFont(fonts::verdana(8));
    // Today from the program's clock, so a fixed date in tests gives a fixed picker.
    calAppuntamenti->setSelectedDate(services.clock.today());

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(46, 254, 96, 30);
    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setGeometry(150, 254, 96, 30);
    // This is the dialog's default button, while Annulla is not, so a default press goes to the
    // import.
    btnImportaData->setDefault(true);

    // Tab runs calendar, Importa, Annulla, and focus starts on the calendar.
    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);
    calAppuntamenti->setFocus();

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

void TfrmCalendario::btnImportaDataClick()
{
    // Without a target the method returns before done(), so the dialog neither closes nor reports
    // a result.
    if (!m_target)
        return;
    m_target->setText(formats::date(calAppuntamenti->selectedDate()));
    // Accepted is reached only after the field has been written, so a caller can take Accepted to
    // mean the field changed.
    done(QDialog::Accepted);
}

void TfrmCalendario::btnAnnullaClick()
{
    done(QDialog::Rejected);
}
