#include "rankings/ExpClassifica.h"
#include "common/BusyCursor.h"

#include "common/Services.h"
#include "common/clock.h"
#include "common/text.h"
#include "printouts/listprintout.h"
#include "rankings/LineList.h"
#include "rankings/rankingload.h"
#include "session/competitionstore.h"

#include <QLabel>
#include <QLineEdit>

TfrmExpClassifica::TfrmExpClassifica(Services &services, QWidget *parent)
    : RankingWindow(services, QStringLiteral("frmExpClassifica"),
                    QStringLiteral(" Sintarel - Graduatoria di merito"), parent)
{
}

QString &TfrmExpClassifica::searchText()
{
    static QString remembered;
    return remembered;
}

QString TfrmExpClassifica::reportName() const
{
    return listprint::meritReportName();
}

void TfrmExpClassifica::FormShow()
{
    txtTrova->setFocus();
    const QString path = text::trimmed(sessionPath());
    const BusyCursor busy;
    // A session with rules orders its equal scores as the law does; a rules file
    // that cannot be used leaves the ranking as it is without rules, and says why.
    std::optional<ranking::MeritCompetition> competition;
    QString problem;
    try {
        if (std::optional<competition::Rules> rules = competitionstore::loadRules(path, &problem)) {
            QStringList damaged;
            competition = ranking::MeritCompetition{
                *rules, competitionstore::loadAllMarks(path, &damaged, marksfile::SlotParts::WithoutTests)};
            if (!damaged.isEmpty())
                problem = damaged.join(u' ');
        }
    } catch (const SintarelError &) {
        // The ranking's own read meets the same fault and stays silent, as rankings do.
        competition.reset();
    }
    ranking::Loaded loaded =
        ranking::loadMerit(path, options(), services().clock.today(), competition ? &*competition : nullptr);
    tellRolledBack(loaded.rolledBack);
    // A failed load leaves the list empty and the count as it was.
    if (!loaded.complete || loaded.lines.isEmpty())
        return;
    lstRecords->setTable(std::move(loaded.lines));
    setPublished(std::move(loaded.published));
    if (loaded.tiedWithoutBirthDate > 0)
        setNotice(ranking::missingBirthDatesText(loaded.tiedWithoutBirthDate));
    else if (!problem.isEmpty())
        setNotice(problem);
    else
        setNotice(competition ? ranking::rulesTieBreakText(competition->rules) : QString());
    lblTotConcorrenti->setText(QString::number(lstRecords->count()));
}
