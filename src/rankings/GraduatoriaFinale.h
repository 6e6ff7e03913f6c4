#pragma once

#include "competition/publication.h"
#include "rankings/RankingWindow.h"

#include <QHash>
#include <QList>

class QCheckBox;

// The final ranking of a session with competition rules: the eligible
// candidates in the order the law gives (total, preference titles, age), each
// with its position, total, outcome and the reason of every tie broken; the
// warnings the board must see; and "Pubblica…", the PDF/A and the open-data
// file an administration posts. The opener gives the session path.
class TfrmGraduatoriaFinale : public RankingWindow
{
    Q_OBJECT
public:
    TfrmGraduatoriaFinale(Services &services, const QString &sessionName, QWidget *parent = nullptr);

    // The last text searched in a final ranking, kept for the whole run.
    static QString &searchText();

    // The publication lists the eligible who do not win too (the rules' choice
    // when the window opens).
    QCheckBox *chkIdonei;
    QPushButton *btnPubblica;

protected:
    void FormShow() override;
    void FormClose() override;
    QString &rememberedSearch() override { return searchText(); }
    QString reportName() const override;
    lines::LineKind lineKind() const override { return lines::LineKind::Final; }
    void imgGuidaClick() override;

private:
    void btnPubblicaClick();

    QList<competition::RankingLine> m_ranking;
    // The marks read for the ranking, let go when the window closes: freeing a
    // whole session's marks costs about as much as reading them, and the user
    // waits for the list, not for that.
    QHash<qint64, competition::CandidateMarks> m_marks;
};
