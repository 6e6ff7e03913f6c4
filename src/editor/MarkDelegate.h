#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Cells of the marks grid typed as boards type from the marked papers: Enter
// stores the cell and moves down the column. A value the model refuses keeps
// its cell being edited (Enter) and is reported through `refused`.
class MarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Refused = std::function<void(const QString &message)>;
    MarkDelegate(Refused refused, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // Enter stored the cell: the next row's cell is wanted.
    void enterStored();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Refused m_refused;
    mutable bool m_refusedNow = false;
};
