/*
 * Keeps a record number beside each line of a LineListView so that the selected line can be
 * recalled into the editor's session. setList stores the numbers and hands the lines to the table,
 * so row i of the table pairs with m_numbers[i], and clearList empties both. A left double-click
 * or Enter emits recallRequested, and the owning window answers it by calling recallSelected.
 */
#include "lists/CandidateListView.h"

#include "archive/sessionfile.h"
#include "common/Messages.h"
#include "common/Services.h"
#include "session/editorsession.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

CandidateListView::CandidateListView(const QString &objectName, QWidget *parent)
    : LineListView(objectName, parent)
{
    setAccessibleName(QStringLiteral("Elenco dei candidati"));
}

void CandidateListView::setList(candidatelist::List list)
{
    m_numbers = std::move(list.numbers);
    setTable(std::move(list.lines));
}

void CandidateListView::clearList()
{
    m_numbers.clear();
    clear();
}

void CandidateListView::find(Services &services, QWidget *parent, const QString &typed, QString &remembered)
{
    findText(services.messages, parent, typed, remembered);
}

CandidateListView::Recall CandidateListView::recallSelected(EditorSession &session, bool load)
{
    const qsizetype row = selectedRow();
    // With load false, no selection, or a row with no stored number, the result is NotLoaded and
    // the editor is never asked about its unsaved edits.
    if (row < 0 || row >= m_numbers.size() || !load)
        return Recall::NotLoaded;
    // Asked before the file is read, so that a record saved now is recalled as stored.
    if (!session.mayLeaveRecord())
        return Recall::Kept;
    // A SessionError from the read counts as NotLoaded, which the list windows treat like any
    // result other than Kept and close.
    try {
        return session.recall(m_numbers[row], table().at(row)) ? Recall::Loaded : Recall::NotLoaded;
    } catch (const SessionError &) {
        return Recall::NotLoaded;
    }
}

void CandidateListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    LineListView::mouseDoubleClickEvent(event);
    // The base handler runs first for every button; only the left button emits recallRequested.
    if (event->button() == Qt::LeftButton)
        emit recallRequested();
}

void CandidateListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here: passed on, it would press the window's default button.
        event->accept();
        emit recallRequested();
        return;
    }
    LineListView::keyPressEvent(event);
}
