// "Esito della prova" from the ranking selection window: enabled for a session
// with competition rules, a test chosen, its candidates listed and printed.
#include "archive/sessionwriter.h"
#include "common/ImageButton.h"
#include "rankings/ApriClassifica.h"
#include "rankings/EsitoProva.h"
#include "rankings/LineList.h"
#include "session/competitionstore.h"
#include "support/testapp.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace competition;
using F = TScheda::Field;

namespace
{

// Fixed timestamp given to every appended record and to the stored rules and marks, so runs do not
// depend on the clock.
const QDateTime kWhen(QDate(2026, 12, 9), QTime(10, 30, 0), Qt::UTC);

// Marks are in hundredths: each test is out of 3000 (30,00) with pass mark 2100 (21,00).
Rules writtenAndOral()
{
    Rules r;
    r.tests = {{QStringLiteral("Scritto"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Orale"), TestKind::Orale, 3000, 2100}};
    return r;
}

// Wraps one mark as a present candidate's result for a single test.
TestMarks mark(Hundredths m)
{
    return TestMarks{{m}, Attendance::Presente};
}

// Rossi passes both, Bianchi fails the oral, Verdi fails the written test.
void makeCompetition(TestApp &t, const QString &name)
{
    // Records are appended in order, so Rossi, Bianchi and Verdi become record numbers 1, 2 and 3,
    // the keys used in the marks hash below.
    const QString path = t.path(name);
    const QStringList names = {QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Anna"),
                               QStringLiteral("Verdi Luca")};
    for (const QString &n : names) {
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, n);
        // All three share one fiscal code; the print check at the end relies on no part of it
        // reaching the printout.
        r.setText(F::Responsabile, QStringLiteral("RSSMRA80A01H501U"));
        sessionwriter::append(path, r, kWhen);
    }
    // Rules are stored before the marks, and the same rules are passed to storeMany alongside
    // them.
    competitionstore::storeRules(path, writtenAndOral(), kWhen);
    QHash<qint64, CandidateMarks> marks;
    marks[1].tests = {{QStringLiteral("Scritto"), mark(2500)}, {QStringLiteral("Orale"), mark(2750)}};
    marks[2].tests = {{QStringLiteral("Scritto"), mark(2200)}, {QStringLiteral("Orale"), mark(1800)}};
    // Verdi has only a written mark, 2050, below the 2100 pass mark, and no oral entry, so Verdi
    // is missing from the oral outcome.
    marks[3].tests = {{QStringLiteral("Scritto"), mark(2050)}};
    competitionstore::storeMany(path, writtenAndOral(), marks, kWhen);
}

// Returns -1 when the entry is absent; setCurrentRow(-1) then clears the selection.
int rowOf(QListWidget *list, const QString &entry)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == entry)
            return i;
    return -1;
}

} // namespace

class TestEsito : public QObject
{
    Q_OBJECT
private slots:
    void enabledOnlyWithRules();
    void oralListedAndPrinted();
};

void TestEsito::enabledOnlyWithRules()
{
    TestApp t;
    // A session with records but no competition rules, to show the button stays off for it.
    sessionwriter::append(t.path(QStringLiteral("Alfa.vai")), TScheda::blank(), kWhen);
    makeCompetition(t, QStringLiteral("Concorso.vai"));
    TfrmApriClassifica *w = t->frmApriClassifica();
    w->showWindow();
    // Nothing is selected yet when the window first shows, and the button starts disabled.
    QVERIFY(!w->btnEsito->isEnabled());
    QCOMPARE(w->btnEsito->accessibleName(), QStringLiteral("Esito della prova"));
    w->lstFiles->setCurrentRow(rowOf(w->lstFiles, QStringLiteral("Concorso.vai")));
    QVERIFY(w->btnEsito->isEnabled());
    w->lstFiles->setCurrentRow(rowOf(w->lstFiles, QStringLiteral("Alfa.vai")));
    QVERIFY(!w->btnEsito->isEnabled());
}

void TestEsito::oralListedAndPrinted()
{
    TestApp t;
    makeCompetition(t, QStringLiteral("Concorso.vai"));
    TfrmApriClassifica *w = t->frmApriClassifica();
    w->showWindow();
    // Row 0 is the only session created in this test.
    w->lstFiles->setCurrentRow(0);

    QStringList shown;
    QString heading;
    // Both windows are modal and block the click that opens them, so their handlers are registered
    // first, the inner one for the outcome window that cmdApri opens.
    whenModal([&](QWidget *chooser) {
        QCOMPARE(chooser->objectName(), QStringLiteral("frmSceltaProva"));
        auto *tests = getChild<QListWidget>(chooser, QStringLiteral("lstProve"));
        QCOMPARE(tests->count(), 2);
        QCOMPARE(tests->item(1)->text(), QStringLiteral("Orale"));
        tests->setCurrentRow(1);
        whenModal([&](QWidget *window) {
            auto *esito = qobject_cast<TfrmEsitoProva *>(window);
            QVERIFY(esito);
            heading = esito->titClassifica->text();
            shown = esito->lstRecords->lines();
            QCOMPARE(esito->lblTotConcorrenti->text(), QStringLiteral("2"));
            // Queues a yes answer before printing so any question raised on the way does not block
            // the test.
            t.messages().answer(true);
            esito->btnStampa->click();
            esito->btnEsci->click();
        });
        getChild<QPushButton>(chooser, QStringLiteral("cmdApri"))->click();
    });
    w->btnEsito->click();

    QCOMPARE(heading, QStringLiteral("Esito della prova Orale Concorso"));
    // Bianchi's oral 1800 is under 2100, so Non idoneo; Rossi's 2750 passes; marks show with two
    // decimals and a comma.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Bianchi Anna                        Voto:  18,00  Non idoneo"),
                          QStringLiteral("Rossi Mario                         Voto:  27,50  Idoneo")}));
    QCOMPARE(t.print().printed().size(), 1);
    const FakePrintService::Job job = t.print().printed().first();
    QCOMPARE(job.title, QStringLiteral("Esito della prova"));
    const QString pdf = t.path(QStringLiteral("esito.pdf"));
    QVERIFY(FakePrintService::renderPdf(job, pdf));
    const QString text = FakePrintService::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Esito della prova Orale Concorso")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Rossi Mario")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("TOTALE CANDIDATI:           2")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Verdi")));
    // The fiscal codes stored with the records must not appear in the printed text.
    QVERIFY(!text.contains(QStringLiteral("RSSMRA")));
}

SINTAREL_TEST_MAIN(TestEsito)
#include "tst_esito.moc"
