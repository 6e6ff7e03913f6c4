/*
 * The alphabetical ranking window: each opening clears the remembered search, reads the session's
 * scored candidates in alphabetical order and shows them with their count, and closing drops both
 * the lines and the publication copy.
 */
#include "rankings/Classifica.h"
#include "common/BusyCursor.h"

#include "common/text.h"
#include "printouts/listprintout.h"
#include "rankings/LineList.h"
#include "rankings/rankingload.h"

#include <QLabel>
#include <QLineEdit>

TfrmClassifica::TfrmClassifica(Services &services, QWidget *parent)
    : RankingWindow(services, QStringLiteral("frmClassifica"),
                    QStringLiteral(" Sintarel - Graduatoria alfabetica"), parent)
{
}

QString &TfrmClassifica::searchText()
{
    // A function-local static, so one string is shared by every alphabetical ranking window for
    // the whole run.
    static QString remembered;
    return remembered;
}

QString TfrmClassifica::reportName() const
{
    return listprint::alphabeticalReportName();
}

void TfrmClassifica::FormShow()
{
    searchText().clear();
    txtTrova->clear();
    lstRecords->clear();
    const BusyCursor busy;
    ranking::Loaded loaded = ranking::loadAlphabetical(text::trimmed(sessionPath()), options());
    // Lines read before a failure stay; the count then shows 0.
    lstRecords->setTable(std::move(loaded.lines));
    setPublished(std::move(loaded.published));
    lblTotConcorrenti->setText(loaded.complete ? QString::number(lstRecords->count()) : QStringLiteral("0"));
    txtTrova->setFocus();
    tellRolledBack(loaded.rolledBack);
}

void TfrmClassifica::FormClose()
{
    lstRecords->clear();
    setPublished(LineTable());
}
