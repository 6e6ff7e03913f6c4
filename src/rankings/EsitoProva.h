#pragma once

#include "competition/competition.h"
#include "rankings/RankingWindow.h"

// "Esito della prova": the candidates who sat one test, alphabetically, with
// the test's mark and whether they were admitted to what follows (eligible,
// after the last test); find, print and "Salva PDF" as in the rankings.
class TfrmEsitoProva : public RankingWindow
{
    Q_OBJECT
public:
    TfrmEsitoProva(Services &services, QWidget *parent = nullptr);

    // The test listed, index in the rules.
    void setTest(const competition::Rules &rules, int test);

    // The last text searched in a test's outcome; cleared at each opening.
    static QString &searchText();

    // From the ranking selection window: the session's rules read, a test
    // chosen, its outcome shown. A session without rules, or whose rules are
    // refused, is told so.
    static void openFor(Services &services, QWidget *owner, const QString &sessionPath,
                        const QString &session);

protected:
    void FormShow() override;
    void FormClose() override;
    QString &rememberedSearch() override { return searchText(); }
    QString reportName() const override;

private:
    competition::Rules m_rules;
    int m_test = 0;
};
