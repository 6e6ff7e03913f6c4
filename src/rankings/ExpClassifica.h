#pragma once

#include "rankings/RankingWindow.h"

// The merit ranking: every candidate of the session from the highest score
// down, each line with its position. The opener gives the session path.
class TfrmExpClassifica : public RankingWindow
{
    Q_OBJECT
public:
    TfrmExpClassifica(Services &services, QWidget *parent = nullptr);

    // The last text searched in a merit ranking, kept for the whole run.
    static QString &searchText();

protected:
    void FormShow() override;
    QString &rememberedSearch() override { return searchText(); }
    QString reportName() const override;
    lines::LineKind lineKind() const override { return lines::LineKind::Merit; }
};
