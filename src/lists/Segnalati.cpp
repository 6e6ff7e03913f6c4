/*
 * Shows the eligible candidates of the editor's session and lets the user find, print and recall
 * them. Each time the window is shown, the list is read again from the session's file. Find runs
 * through the list view's search with m_remembered, which is cleared on each show, so find state
 * carries over only within one showing. A double-click or Enter on the list recalls that record
 * into the editor, and the window then closes unless the editor kept its unsaved edits.
 */
#include "lists/Segnalati.h"

#include "common/BusyCursor.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/text.h"
#include "lists/CandidateListView.h"
#include "lists/ListLook.h"
#include "lists/candidatelist.h"
#include "printouts/ListPrint.h"
#include "printouts/listprintout.h"
#include "session/editorsession.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Widgets are placed at fixed positions for the 862 by 560 size; the anchors set afterwards decide
// how each follows a change of width: the logo centred, the list and its caption stretched, the
// find row and Stampa kept to the right.
TfrmSegnalati::TfrmSegnalati(Services &services, EditorSession &session, QWidget *parent)
    : DialogWindow(services, QStringLiteral("frmSegnalati"), QStringLiteral(" Elenco candidati idonei"),
                   QSize(862, 560), QColor(0x46, 0x82, 0xB4), Qt::white, parent),
      m_session(session)
{
    imgLogo = listlook::picture(this, "imgLogo", "lists_idonei", QRect(16, 8, 830, 70),
                                QStringLiteral("Elenco candidati idonei"));
    icoIstruzioni = listlook::instructions(this, "icoIstruzioni", QRect(16, 84, 520, 56));
    // The find row on its own line: its field shows some forty characters.
    listlook::findRow(this, QRect(16, 148, 830, 36), &imgLente, &txtTrova, &btnTrova);
    lstRecords = new CandidateListView(QStringLiteral("lstRecords"), this);
    lstRecords->setGeometry(16, 192, 830, 276);
    lblRigo03 = listlook::caption(
        this, "lblRigo03", QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
        QColor(0xDC, 0x14, 0x3C), QRect(16, 474, 830, 22));
    btnChiudi = listlook::button(this, "btnChiudi", QStringLiteral("Chiudi"), QRect(40, 508, 180, 40));
    btnStampa = listlook::button(this, "btnStampa", QStringLiteral("Stampa"), QRect(642, 508, 180, 40));
    // The filter catches Enter in the find field; see eventFilter.
    txtTrova->installEventFilter(this);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmSegnalati::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSegnalati::close);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmSegnalati::btnStampaClick);
    connect(lstRecords, &CandidateListView::recallRequested, this, &TfrmSegnalati::lstRecordsDblClick);
    setWidest(listlook::widestFor(width(), lstRecords));
    anchors().anchor(imgLogo, WidthAnchors::Anchor::Centre);
    for (QWidget *w : {static_cast<QWidget *>(lstRecords), static_cast<QWidget *>(lblRigo03)})
        anchors().anchor(w, WidthAnchors::Anchor::Stretch);
    for (QWidget *w : {static_cast<QWidget *>(imgLente), static_cast<QWidget *>(txtTrova),
                       static_cast<QWidget *>(btnTrova), static_cast<QWidget *>(btnStampa)})
        anchors().anchor(w, WidthAnchors::Anchor::Right);
}

void TfrmSegnalati::FormShow()
{
    // Cleared so that no find state from an earlier showing carries over into the new list.
    m_remembered.clear();
    txtTrova->clear();
    {
        // The busy cursor lasts only for the read and the fill; the block ends it before focus
        // moves to the find field.
        const BusyCursor busy;
        // A reading failure is silent: what was read stays listed.
        candidatelist::List list = candidatelist::eligible(m_session.path());
        // rolledBack is passed on before setList, because setList takes the whole list by move.
        m_session.noteRolledBack(list.rolledBack);
        lstRecords->setList(std::move(list));
    }
    txtTrova->setFocus();
}

void TfrmSegnalati::FormClose()
{
    // Drops the lines and their record numbers when the window closes; the next show reads them
    // again.
    lstRecords->clearList();
}

bool TfrmSegnalati::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the find field only moves focus to the find button; returning true keeps the
        // key from the field and from the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnTrova->setFocus();
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

void TfrmSegnalati::btnTrovaClick()
{
    lstRecords->find(services(), this, txtTrova->text(), m_remembered);
}

void TfrmSegnalati::btnStampaClick()
{
    // The heading is the fixed title followed by the trimmed session name; the lines are taken
    // from the view as it is listed now.
    listprint::printList(services(), this, listprint::eligibleReportName(),
                         QStringLiteral("Elenco candidati idonei ") + text::trimmed(m_session.name()),
                         lstRecords->printLines());
}

void TfrmSegnalati::lstRecordsDblClick()
{
    // Annulla to the question on the editor's unsaved edits stays in the list.
    if (lstRecords->recallSelected(m_session, true) == CandidateListView::Recall::Kept)
        return;
    close();
}
