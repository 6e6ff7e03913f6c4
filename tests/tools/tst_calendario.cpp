/*
 * Drives the date picker that copies a chosen calendar date into an editor field. The window test
 * checks its fixed title, size, missing title-bar buttons, texts, default date and focus order.
 * The import test clicks Importa with a target field and without one. Each test builds its own
 * TestApp and passes that app's editor as the picker's owner.
 */
#include "editor/Torneo.h"
#include "support/testapp.h"
#include "tools/Calendario.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void importNeedsATargetField_data();
    void importNeedsATargetField();
};

void TestCalendario::window()
{
    TestApp t;
    TfrmCalendario picker(t.app(), t->frmTorneo());
    QCOMPARE(picker.windowTitle(), QStringLiteral(" Importazione data"));
    QCOMPARE(picker.size(), QSize(253, 294));
    QVERIFY(!(picker.windowFlags() &
              (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(picker.lblCampo001->text(), QStringLiteral("Importare una data:"));
    QCOMPARE(picker.btnImportaData->text(), QStringLiteral("Importa"));
    QCOMPARE(picker.btnAnnulla->text(), QStringLiteral("Annulla"));
    QVERIFY(picker.btnAnnulla->x() < picker.btnImportaData->x());
    QCOMPARE(picker.calAppuntamenti->selectedDate(), QDate(2026, 12, 9));
    // Focus order: the calendar (and its own parts), Importa, Annulla.
    QWidget *next = picker.calAppuntamenti->nextInFocusChain();
    // The calendar's own child widgets follow it in the focus chain, so they are skipped before
    // checking that Importa comes next.
    while (picker.calAppuntamenti->isAncestorOf(next))
        next = next->nextInFocusChain();
    QCOMPARE(next, picker.btnImportaData);
    QCOMPARE(picker.btnImportaData->nextInFocusChain(), picker.btnAnnulla);
    QCOMPARE(picker.target(), nullptr);
}

void TestCalendario::importNeedsATargetField_data()
{
    QTest::addColumn<bool>("imports");
    QTest::newRow("the editor's date") << true;
    QTest::newRow("no field") << false;
}

void TestCalendario::importNeedsATargetField()
{
    QFETCH(bool, imports);
    TestApp t;
    QLineEdit *date = t->frmTorneo()->txtDataEsame;
    // A known old value shows whether the click wrote to the field at all.
    date->setText(QStringLiteral("31/12/1999"));
    TfrmCalendario picker(t.app(), t->frmTorneo(), imports ? date : nullptr);
    picker.calAppuntamenti->setSelectedDate(QDate(2024, 3, 1));
    picker.show();
    QTest::mouseClick(picker.btnImportaData, Qt::LeftButton);
    // The date selected, 1 March 2024, is written day first with two-digit day and month, as
    // 01/03/2024.
    QCOMPARE(date->text(), imports ? QStringLiteral("01/03/2024") : QStringLiteral("31/12/1999"));
    QCOMPARE(picker.isVisible(), !imports); // without a field the window stays open
    QCOMPARE(t.messages().take(), QList<FakeMessages::Shown>());
}

SINTAREL_TEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
