/*
 * Drives the final ranking window both from the open-ranking window's button and by building
 * TfrmGraduatoriaFinale directly. Each test first stores a session under the TestApp's path with
 * sample::store. It then either clicks btnFinale and reads the modal inside a whenModal callback,
 * or calls setSessionPath before show(). File dialogs are answered by whichever ChooseFile is in
 * scope. Messages the window shows pile up in t.messages() and are checked and cleared with
 * take(). The checks cover the lines, heading, count and selection label, the tie notice,
 * publishing to PDF and CSV, cancelled or failing saves, tab order and help.
 */
#include "common/ImageButton.h"
#include "common/text.h"
#include "rankings/ApriClassifica.h"
#include "rankings/GraduatoriaFinale.h"
#include "rankings/LineList.h"
#include "rankings/competitionsample.h"
#include "support/core/pdftext.h"
#include "support/testapp.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{
// Reason prefixes as the window writes them; the tests add the title's name to kTitle, for example
// kTitle + sample::kOrphan.
const QString kTitle = QStringLiteral("precede per titolo di preferenza: ");
const QString kAge = QStringLiteral("precede per minore età");

// "position name outcome / reason" of every line shown.
QStringList summary(const LineListView *list)
{
    // Outcome and reason are read from offset 56, which is 7 + 30 + 9 + 8 + 2: position, name, the
    // "  Punti: " label, score and two blanks. They are split on runs of two or more blanks, so
    // the single blanks inside "Parità da risolvere" survive. For example, "Vincitore" padded and
    // followed by a reason becomes "Vincitore / reason".
    QStringList out;
    for (const QString &line : list->lines()) {
        const QStringList rest = line.mid(7 + 30 + 9 + 8 + 2)
                                     .split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts);
        out << text::trimmed(line.left(5)) + u' ' + line.mid(7, 30).trimmed() + u' ' +
                   rest.join(QStringLiteral(" / "));
    }
    return out;
}

struct Opened {
    QString caption, heading, notice, count;
    QStringList lines;
    bool noticeShown = false;
    bool includeEligible = false;
};
} // namespace

class TestFinalWindow : public QObject
{
    Q_OBJECT
private slots:
    void buttonFollowsTheRules();
    void finalRankingOfTwelve();
    void unresolvedTieWarned();
    void publishWritesBothFiles_data();
    void publishWritesBothFiles();
    void publishCancelledOrFailing();
    void keyboardAndHelp();
};

// Enabled only for a session with rules.
void TestFinalWindow::buttonFollowsTheRules()
{
    TestApp t;
    sample::store(t.path(QStringLiteral("Concorso.vai")), sample::twelve(), sample::rules());
    // An empty file gives the list a second entry, one with no rules, to set against Concorso.vai.
    t.writeFile(QStringLiteral("Esame.vai"), QByteArray());
    TfrmApriClassifica *w = t->frmApriClassifica();
    w->showWindow();
    ImageButton *button = getChild<ImageButton>(w, QStringLiteral("btnFinale"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Graduatoria finale"));
    QVERIFY(!button->isEnabled()); // nothing selected
    w->lstFiles->setCurrentRow(0);
    // Row 0 is checked to be Concorso.vai, so the enabled and disabled checks below refer to known
    // files.
    QCOMPARE(w->lstFiles->currentItem()->text(), QStringLiteral("Concorso.vai"));
    QVERIFY(button->isEnabled());
    w->lstFiles->setCurrentRow(1);
    QVERIFY(!button->isEnabled());
}

void TestFinalWindow::finalRankingOfTwelve()
{
    TestApp t;
    sample::store(t.path(QStringLiteral("Concorso.vai")), sample::twelve(), sample::rules());
    TfrmApriClassifica *w = t->frmApriClassifica();
    w->showWindow();
    w->lstFiles->setCurrentRow(0);
    Opened seen;
    QString selected, publishName, optionName;
    whenModal([&](QWidget *modal) {
        auto *f = qobject_cast<TfrmGraduatoriaFinale *>(modal);
        if (!f) {
            modal->close();
            return;
        }
        seen = {f->windowTitle(),         f->titClassifica->text(),
                f->lblAvviso->text(),     f->lblTotConcorrenti->text(),
                summary(f->lstRecords),   !f->lblAvviso->isHidden(),
                f->chkIdonei->isChecked()};
        // Row 1 is VERDI ANNA. The selection label spells out position, name, score, outcome and
        // reason, separated by dashes.
        f->lstRecords->selectRow(1);
        selected = f->lblSelezionato->text();
        publishName = QAccessible::queryAccessibleInterface(f->btnPubblica)->text(QAccessible::Name);
        optionName = QAccessible::queryAccessibleInterface(f->chkIdonei)->text(QAccessible::Name);
        f->close();
    });
    getChild<ImageButton>(w, QStringLiteral("btnFinale"))->click();
    // The window caption starts with a blank, but the heading does not.
    QCOMPARE(seen.caption, QStringLiteral(" Graduatoria finale Concorso"));
    QCOMPARE(seen.heading, QStringLiteral("Graduatoria finale Concorso"));
    // BRUNO and CONTI share position 8, so the next position shown is 10, not 9. ESPOSITO wins at
    // 10 through the reserve while those ahead of him stay Idoneo.
    QCOMPARE(seen.lines, (QStringList{
                             "1 NERI PAOLO Vincitore",
                             "2 VERDI ANNA Vincitore / " + kTitle + sample::kOrphan,
                             "3 BIANCHI LUCA Idoneo / " + kTitle + sample::kChildren,
                             "4 DE LUCA PIA Idoneo / " + kAge,
                             "5 ROSSI MARIA Idoneo",
                             "6 COLOMBO GIULIA Idoneo / " + kAge,
                             "7 GRECO NICOLÒ Idoneo",
                             "8 BRUNO CARLA Idoneo",
                             "8 CONTI RITA Idoneo",
                             "10 ESPOSITO CIRO Vincitore (riserva: " + sample::kReserve + ")",
                         }));
    // The count matches the ten lines listed.
    QCOMPARE(seen.count, QStringLiteral("10"));
    QCOMPARE(selected,
             QStringLiteral("2° VERDI ANNA — 50,00 punti — Vincitore — precede per titolo di preferenza: ") +
                 sample::kOrphan);
    QCOMPARE(publishName, QStringLiteral("Pubblica…"));
    QCOMPARE(optionName, QStringLiteral("Includi gli idonei non vincitori"));
    // The notice stays hidden when there is no tie, and the eligible option starts checked.
    QVERIFY(!seen.noticeShown);
    QVERIFY(seen.includeEligible);
    QVERIFY(t.messages().take().isEmpty());
}

// A tie across the last post: no one picked, the board told.
void TestFinalWindow::unresolvedTieWarned()
{
    TestApp t;
    const QString path = t.path(QStringLiteral("Pari.vai"));
    sample::store(path,
                  {"ROSSI MARIA|RSSMRA90A41H501|25|25", "BRUNO CARLA|BRNCRL90A41H501|25|25",
                   "NERI PAOLO|NREPLA91E15A944|27|25"},
                  sample::rules(2, 0));
    TfrmGraduatoriaFinale f(t.app(), QStringLiteral("Pari"), t->frmApriClassifica());
    f.setSessionPath(path);
    f.show();
    // NERI takes the first post. ROSSI and BRUNO are equal, share position 2 and get no outcome
    // other than the tie, so neither is picked for the second post.
    QCOMPARE(summary(f.lstRecords),
             (QStringList{"1 NERI PAOLO Vincitore", "2 ROSSI MARIA Parità da risolvere",
                          "2 BRUNO CARLA Parità da risolvere"}));
    QVERIFY(!f.lblAvviso->isHidden());
    QCOMPARE(f.lblAvviso->text(),
             QStringLiteral("Parità da risolvere per i posti messi a concorso (posizione "
                            "2): nessuno dei candidati interessati è stato scelto."));
    // The notice's text is also its accessible name, so a screen reader reads the same warning.
    QCOMPARE(f.lblAvviso->accessibleName(), f.lblAvviso->text());
}

void TestFinalWindow::publishWritesBothFiles_data()
{
    QTest::addColumn<bool>("includeEligible");
    QTest::addColumn<QByteArray>("csv");
    // The CSV uses semicolons and CRLF line ends. NICOLÒ appears as its UTF-8 bytes.
    const QByteArray header = "Posizione;Candidato;Punteggio;Esito\r\n";
    QTest::newRow("with the eligible")
        << true
        << header +
               "1;NERI PAOLO;52,00;Vincitore\r\n2;VERDI ANNA;50,00;Vincitore\r\n"
               "3;BIANCHI LUCA;50,00;Idoneo\r\n4;DE LUCA PIA;50,00;Idoneo\r\n5;ROSSI MARIA;50,00;Idoneo\r\n"
               "6;COLOMBO GIULIA;48,00;Idoneo\r\n7;GRECO NICOL\xC3\x92;48,00;Idoneo\r\n"
               "8;BRUNO CARLA;46,00;Idoneo\r\n8;CONTI RITA;46,00;Idoneo\r\n"
               "10;ESPOSITO CIRO;45,00;Vincitore (riserva: Volontari delle Forze armate)\r\n";
    // Without the eligible, the winners keep their merit positions 1, 2 and 10 rather than being
    // renumbered.
    QTest::newRow("winners only") << false
                                  << header +
                                         "1;NERI PAOLO;52,00;Vincitore\r\n2;VERDI ANNA;50,00;Vincitore\r\n"
                                         "10;ESPOSITO CIRO;45,00;Vincitore (riserva: Volontari delle "
                                         "Forze armate)\r\n";
}

void TestFinalWindow::publishWritesBothFiles()
{
    QFETCH(bool, includeEligible);
    QFETCH(QByteArray, csv);
    TestApp t;
    const QString path = t.path(QStringLiteral("Concorso.vai"));
    sample::store(path, sample::twelve(), sample::rules());
    QTemporaryDir out;
    // A name typed without its extension.
    ChooseFile chooser(out.filePath(QStringLiteral("albo")));
    TfrmGraduatoriaFinale f(t.app(), QStringLiteral("Concorso"), t->frmApriClassifica());
    f.setSessionPath(path);
    f.show();
    // The box is clicked only when its state differs from the row's. The click lands near the left
    // edge at mid-height, as a user's would.
    if (f.chkIdonei->isChecked() != includeEligible)
        QTest::mouseClick(f.chkIdonei, Qt::LeftButton, {}, QPoint(8, f.chkIdonei->height() / 2));
    QCOMPARE(f.chkIdonei->isChecked(), includeEligible);
    f.btnPubblica->setFocus();
    // Return on the focused button starts publishing, the same as a click.
    QTest::keyClick(f.btnPubblica, Qt::Key_Return);

    QCOMPARE(chooser.requests.size(), 1);
    QVERIFY(chooser.requests.first().save);
    QCOMPARE(chooser.requests.first().caption, QStringLiteral("Pubblica"));
    // The suggested file name is the window's heading with .pdf added.
    QVERIFY(chooser.requests.first().path.endsWith(QStringLiteral("/Graduatoria finale Concorso.pdf")));
    const QString pdf = out.filePath(QStringLiteral("albo.pdf"));
    const QString csvPath = out.filePath(QStringLiteral("albo.csv"));
    // One information message names both files, with native separators.
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information,
                            QStringLiteral("Sono stati salvati i file %1 e %2")
                                .arg(QDir::toNativeSeparators(pdf), QDir::toNativeSeparators(csvPath))}}));
    QCOMPARE(fileBytes(csvPath), csv);
    // Runs of blanks are collapsed, so the PDF's column padding compares as single blanks.
    const QString text = pdfText(pdf).replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    QVERIFY(text.contains(QStringLiteral("10 ESPOSITO CIRO Punti: 45,00 Vincitore (riserva: Volontari")));
    QCOMPARE(text.contains(QStringLiteral("CONTI RITA Punti: 46,00 Idoneo")), includeEligible);
    // Nothing personal beyond position, name, score and outcome.
    for (const char *never : {"RSSMRA", "NREPLA", "nota riservata", "precede", "Orfani", "figli"})
        QVERIFY2(!text.contains(QLatin1String(never)), never);
}

void TestFinalWindow::publishCancelledOrFailing()
{
    TestApp t;
    const QString path = t.path(QStringLiteral("Concorso.vai"));
    sample::store(path, sample::twelve(), sample::rules());
    QTemporaryDir out;
    TfrmGraduatoriaFinale f(t.app(), QStringLiteral("Concorso"), t->frmApriClassifica());
    f.setSessionPath(path);
    f.show();
    {
        // An empty path from the chooser means cancelled: no message is shown and no file is
        // written.
        ChooseFile cancelled{QString()};
        f.btnPubblica->click();
        QVERIFY(t.messages().take().isEmpty());
        QVERIFY(QDir(out.path()).isEmpty());
    }
    {
        const QString missing = out.filePath(QStringLiteral("manca/albo.pdf"));
        ChooseFile chooser(missing);
        f.btnPubblica->click();
        QCOMPARE(
            t.messages().take(),
            (QList<Shown>{{Kind::Warning, QStringLiteral("Impossibile salvare il file %1: impossibile creare "
                                                         "il file")
                                              .arg(QDir::toNativeSeparators(missing))}}));
        QVERIFY(QDir(out.path()).isEmpty());
    }
}

// Tab walks the list, the publication's option and button, then the others;
// F1 opens the final ranking's own help topic.
void TestFinalWindow::keyboardAndHelp()
{
    TestApp t;
    const QString path = t.path(QStringLiteral("Concorso.vai"));
    sample::store(path, sample::twelve(), sample::rules());
    TfrmGraduatoriaFinale f(t.app(), QStringLiteral("Concorso"), t->frmApriClassifica());
    f.setSessionPath(path);
    f.show();
    QStringList order;
    QWidget *w = f.lstRecords;
    // Follows the focus chain for six stops, skipping widgets without tab focus or not visible in
    // the window.
    for (int i = 0; i < 6; ++i) {
        order << w->objectName();
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&f));
    }
    QCOMPARE(order,
             (QStringList{"lstRecords", "chkIdonei", "btnPubblica", "btnSalvaPdf", "btnStampa", "btnEsci"}));

    QString topic;
    whenModal([&](QWidget *modal) {
        if (modal->objectName() == QLatin1String("frmGuida"))
            topic = getChild<QLabel>(modal, QStringLiteral("lblTitolo"))->text();
        modal->close();
    });
    f.imgGuida->click();
    QCOMPARE(topic, QStringLiteral("Graduatoria finale di un concorso"));
}

SINTAREL_TEST_MAIN(TestFinalWindow)
#include "tst_finalwindow.moc"
