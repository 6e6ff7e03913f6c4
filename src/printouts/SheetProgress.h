#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress window of a long printout, for more than 10 sheets: "<action> in
// corso: pagina k di n" with Annulla, modal over parent. Call it before each
// sheet (the beforeSheet of the painting functions): false once Annulla is pressed.
class SheetProgress
{
public:
    SheetProgress(QWidget *parent, const QString &title, const QString &action);
    ~SheetProgress();
    bool operator()(qsizetype sheet, qsizetype count);
    std::function<bool(qsizetype, qsizetype)> callback()
    {
        return [this](qsizetype sheet, qsizetype count) { return (*this)(sheet, count); };
    }

private:
    QWidget *m_parent;
    QString m_title;
    QString m_action;
    std::unique_ptr<QProgressDialog> m_dialog;
};
