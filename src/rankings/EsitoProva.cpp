/*
 * Shows, for one test in a session's competition rules, the candidates who sat it with their mark
 * and result. openFor is the way in: it reads the rules and lets the user choose a test. It then
 * sets the session path and the test on a new window and runs that window modally. FormShow loads
 * the outcome lines for that test and reports the first damaged mark, if there is one.
 */
#include "rankings/EsitoProva.h"

#include "archive/sessionfile.h"
#include "common/BusyCursor.h"
#include "common/Messages.h"
#include "common/Services.h"
#include "common/text.h"
#include "rankings/LineList.h"
#include "rankings/SceltaProva.h"
#include "rankings/testoutcome.h"
#include "session/competitionstore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmEsitoProva::TfrmEsitoProva(Services &services, QWidget *parent)
    : RankingWindow(services, QStringLiteral("frmEsitoProva"),
                    QStringLiteral(" Sintarel - Esito della prova"), parent)
{
    lstRecords->setAccessibleName(QStringLiteral("Esito della prova"));
    // A list of outcomes, not a ranking: its button says so.
    btnStampa->setText(QStringLiteral("Stampa esito"));
    btnStampa->setAccessibleName(btnStampa->text());
}

void TfrmEsitoProva::setTest(const competition::Rules &rules, int test)
{
    m_rules = rules;
    m_test = test;
}

QString &TfrmEsitoProva::searchText()
{
    static QString remembered;
    return remembered;
}

QString TfrmEsitoProva::reportName() const
{
    return QStringLiteral("Esito della prova");
}

void TfrmEsitoProva::FormShow()
{
    searchText().clear();
    txtTrova->clear();
    lstRecords->clear();
    txtTrova->setFocus();
    QStringList problems;
    try {
        const BusyCursor busy;
        lstRecords->setLines(testoutcome::load(text::trimmed(sessionPath()), m_rules, m_test, &problems));
    } catch (const SessionError &) {
        // As in the rankings: a session that cannot be read lists nothing.
        lstRecords->clear();
    }
    // The count follows the list, so a session that could not be read shows 0.
    lblTotConcorrenti->setText(QString::number(lstRecords->count()));
    // Damaged marks are left out of the list, and the list says so.
    setNotice(problems.isEmpty() ? QString() : problems.first());
}

void TfrmEsitoProva::FormClose()
{
    lstRecords->clear();
}

void TfrmEsitoProva::openFor(Services &services, QWidget *owner, const QString &sessionPath,
                             const QString &session)
{
    std::optional<competition::Rules> rules;
    QString problem;
    try {
        // A session that cannot be read is reported as an error; rules that are missing or refused
        // get only a warning below.
        rules = competitionstore::loadRules(sessionPath, &problem);
    } catch (const SessionError &e) {
        services.messages.error(owner, e.text());
        return;
    }
    // Rules with no tests count as no rules, since there is nothing to choose. A refused rules
    // file shows its own problem in place of the generic message.
    if (!rules || rules->tests.isEmpty()) {
        services.messages.warning(
            owner, problem.isEmpty()
                       ? QStringLiteral("Attenzione: la sessione %1 non ha regole del concorso.").arg(session)
                       : problem);
        return;
    }
    QStringList tests;
    for (const competition::Test &t : rules->tests)
        tests.append(t.name);
    // The chooser lives in its own block, so it is closed and destroyed before the outcome window
    // opens; cancelling it ends here.
    int test = -1;
    {
        TfrmSceltaProva chooser(services, owner, tests);
        if (chooser.exec() != QDialog::Accepted)
            return;
        test = chooser.chosen();
    }
    // A dialog accepted with no test chosen, which gives a negative index, opens nothing either.
    if (test < 0)
        return;
    TfrmEsitoProva window(services, owner);
    window.setSessionPath(sessionPath);
    window.setTest(*rules, test);
    window.titClassifica->setText(testoutcome::heading(*rules, test, session));
    window.exec();
}
