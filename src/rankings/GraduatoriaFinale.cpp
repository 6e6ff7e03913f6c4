/*
 * The final-ranking window for a session with competition rules, and the publication of that
 * ranking as a PDF with a CSV beside it. The constructor reshapes the shared ranking layout to fit
 * two-line notices and adds the publication option and button on the right. FormShow reads the
 * rules and every candidate's marks and builds the ranking. It keeps the ranking lines in
 * m_ranking for Pubblica… and merges the loading warnings and damaged-marks notices into one
 * notice. btnPubblicaClick writes both files from m_ranking, so it publishes what was last shown.
 */
#include "rankings/GraduatoriaFinale.h"

#include "archive/sessionfile.h"
#include "common/BusyCursor.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/TextPlate.h"
#include "common/clock.h"
#include "common/text.h"
#include "help/HelpActions.h"
#include "help/helptopics.h"
#include "printouts/SheetProgress.h"
#include "rankings/LineList.h"
#include "rankings/finalload.h"
#include "rankings/finalpublish.h"
#include "session/competitionstore.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmGraduatoriaFinale::TfrmGraduatoriaFinale(Services &services, const QString &sessionName, QWidget *parent)
    : RankingWindow(services, QStringLiteral("frmGraduatoriaFinale"),
                    QStringLiteral(" Graduatoria finale ") + sessionName, parent)
{
    titClassifica->setText(QStringLiteral("Graduatoria finale ") + sessionName);
    QWidget *p = lstRecords->parentWidget();

    // The warnings and the selected line (with its reason) may take two lines each:
    // the list gives up a little height for them.
    lstRecords->setGeometry(10, 160, 975, 320);
    // The list ends at y 480; below it the notice and the selected line take 46 and 50 px with 4
    // px gaps, and the plate starts at 590.
    lblAvviso->setGeometry(10, 484, 975, 46);
    lblAvviso->setWordWrap(true);
    lblSelezionato->setGeometry(10, 534, 975, 50);
    lblSelezionato->setWordWrap(true);

    // Pubblica… and its option join the buttons on the right, the option over it.
    QWidget *plate = textplate::behind(p, QRect(300, 590, 300, 28));
    chkIdonei = new QCheckBox(QStringLiteral("Includi gli idonei non vincitori"), p);
    chkIdonei->setObjectName(QStringLiteral("chkIdonei"));
    chkIdonei->setAccessibleName(chkIdonei->text());
    chkIdonei->setFont(fonts::verdana(11));
    chkIdonei->setStyleSheet(
        QStringLiteral("color: %1;").arg(textplate::onPlate(QColor(0x12, 0x35, 0x5B)).name()));
    chkIdonei->setGeometry(306, 592, 288, 24);
    btnPubblica = makePushButton(p, QStringLiteral("btnPubblica"), QStringLiteral("Pubblica…"),
                                 QRect(300, 622, 145, 36));
    connect(btnPubblica, &QPushButton::clicked, this, &TfrmGraduatoriaFinale::btnPubblicaClick);
    // The plate, the box and the button are all anchored to the right edge, so the box stays over
    // the button when the width changes.
    for (QWidget *w : {plate, static_cast<QWidget *>(chkIdonei), static_cast<QWidget *>(btnPubblica)})
        anchorLater(w, WidthAnchors::Anchor::Right);

    // The new controls go into the tab order between the list and the PDF button.
    setTabOrder(lstRecords, chkIdonei);
    setTabOrder(chkIdonei, btnPubblica);
    setTabOrder(btnPubblica, btnSalvaPdf);
}

QString &TfrmGraduatoriaFinale::searchText()
{
    static QString remembered;
    return remembered;
}

QString TfrmGraduatoriaFinale::reportName() const
{
    return QStringLiteral("Graduatoria finale");
}

void TfrmGraduatoriaFinale::imgGuidaClick()
{
    help::openTopic(services(), this, helptopics::finalRankingTitle());
}

void TfrmGraduatoriaFinale::FormShow()
{
    txtTrova->setFocus();
    const QString path = text::trimmed(sessionPath());
    const BusyCursor busy;
    QStringList notices;
    std::optional<competition::Rules> rules;
    try {
        QString problem;
        // Without rules there is no final ranking: the notice says why and the list stays empty.
        rules = competitionstore::loadRules(path, &problem);
        if (!rules) {
            setNotice(problem.isEmpty() ? QStringLiteral("La sessione non ha regole del concorso.")
                                        : problem);
            return;
        }
        // Marks are read without their tests part; damaged entries are added to the notices and do
        // not stop the load.
        m_marks = competitionstore::loadAllMarks(path, &notices, marksfile::SlotParts::WithoutTests);
    } catch (const SessionError &e) {
        setNotice(e.text());
        return;
    }
    // The option is reset from the rules at each showing, overriding what was ticked in an earlier
    // showing.
    chkIdonei->setChecked(rules->includeEligible);
    ranking::FinalLoaded loaded = ranking::loadFinal(path, *rules, m_marks, services().clock.today());
    tellRolledBack(loaded.rolledBack);
    // An incomplete load leaves the list, the ranking kept for publication and the count as they
    // were.
    if (!loaded.complete)
        return;
    // The publication copy is built only when the publication option is on.
    if (options().publication)
        setPublished(ranking::publishedLines(loaded.ranking, true));
    lstRecords->setTable(std::move(loaded.lines));
    m_ranking = std::move(loaded.ranking);
    // Loading warnings come first and the damaged-marks notices follow, all joined by spaces.
    setNotice((loaded.warnings + notices).join(u' '));
    lblTotConcorrenti->setText(QString::number(lstRecords->count()));
}

void TfrmGraduatoriaFinale::FormClose()
{
    m_marks.clear();
}

void TfrmGraduatoriaFinale::btnPubblicaClick()
{
    // An empty path means the user cancelled the file choice.
    const QString path = chosenPdfPath(QStringLiteral("Pubblica"));
    if (path.isEmpty())
        return;
    finalpublish::Result result;
    {
        // The busy cursor and the progress sheet last only while the files are written, so both
        // are gone before any message box appears.
        const BusyCursor busy;
        SheetProgress progress(this, QStringLiteral("Pubblica"), QStringLiteral("Salvataggio"));
        result = finalpublish::publish(path, text::trimmed(titClassifica->text()), m_ranking,
                                       chkIdonei->isChecked(), services().clock.today(), progress.callback());
    }
    if (!result.written) {
        if (!result.reason.isEmpty()) // empty: Annulla
            tellNotSaved(result.failedPath, result.reason);
        return;
    }
    services().messages.information(this, QStringLiteral("Sono stati salvati i file %1 e %2")
                                              .arg(QDir::toNativeSeparators(path),
                                                   QDir::toNativeSeparators(finalpublish::csvPathFor(path))));
}
