#pragma once

#include "session/editorsession.h"

#include <QString>

class Messages;
class QWidget;

// Save over a record that another user changed after it was shown: the editor
// asks instead of overwriting.
namespace conflict
{

inline const QString kQuestion = QStringLiteral(
    "La scheda \u00e8 stata modificata da un altro utente dopo che \u00e8 stata aperta. Sovrascrivere le sue "
    "modifiche?");
inline const QString kLoseTyping =
    QStringLiteral("Verr\u00e0 mostrata la scheda salvata dall'altro utente: le modifiche digitate andranno "
                   "perse.\r\n\r\nSi conferma?");

enum class Choice {
    Overwrite,  // Sì: store the typing over the other user's version
    ShowTheirs, // No, confirmed: show the other user's version, dropping the typing
    Stay,       // Annulla, or No withdrawn: nothing changes
};

// The question, and on No the second one before the typing is dropped.
Choice ask(Messages &messages, QWidget *parent);

// The editor session's guard: asks, and answers as the user chose.
EditorSession::ConflictGuard guard(Messages &messages, QWidget *parent);

} // namespace conflict
