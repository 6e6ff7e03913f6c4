/*
 * Provides the item delegate for the marks grid. It edits a cell in a short line edit and hands
 * the typed text to TestMarksModel. On Enter, it keeps the editor open when the model refuses the
 * text, or closes it and signals that the next row is wanted. setModelData() sets m_refusedNow,
 * and eventFilter() reads it right after emitting commitData().
 */
#include "editor/MarkDelegate.h"

#include "common/Fonts.h"
#include "session/testmarksmodel.h"

#include <QKeyEvent>
#include <QLineEdit>

MarkDelegate::MarkDelegate(Refused refused, QObject *parent)
    : QStyledItemDelegate(parent), m_refused(std::move(refused))
{
}

QWidget *MarkDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("txtCella"));
    e->setFont(fonts::tahoma(10));
    e->setFrame(false);
    // At most 16 characters can be typed; the column's header text becomes the editor's accessible
    // name.
    e->setMaxLength(16);
    e->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return e;
}

void MarkDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    auto *marks = qobject_cast<TestMarksModel *>(model);
    // Only a QLineEdit over a TestMarksModel is stored; anything else leaves the model untouched.
    if (!e || !marks)
        return;
    // A false setData with an empty lastError is not treated as a refusal, so Enter still closes
    // the editor.
    if (!marks->setData(index, e->text()) && !marks->lastError().isEmpty()) {
        m_refusedNow = true;
        if (m_refused)
            m_refused(marks->lastError());
    }
}

bool MarkDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_refusedNow = false;
            // The view answers commitData by calling setModelData() before emit returns, so
            // m_refusedNow tells at once whether this text was refused.
            emit commitData(editor);
            if (m_refusedNow)
                return true; // the cell keeps its typing, to be put right
            // NoHint keeps the view from moving to another cell by itself; enterStored lets the
            // owner choose the next row's cell.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterStored();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
