#pragma once

#include "archive/sessionwriter.h"

#include <QDateTime>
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

struct Outcome {
    Choice choice = Choice::Stay;
    // When Overwrite: what was stored. When ShowTheirs: stored.theirs is the
    // record to show (and to remember as read).
    sessionwriter::Stored stored;
};

// Stores record over stored record `number` unless it changed since the user
// read it (read: the bytes shown then); on a change asks, and on Sì stores over
// the version just found, asking again should a third user change it meanwhile.
// Throws SessionError as sessionwriter does.
Outcome saveOver(Messages &messages, QWidget *parent, const QString &sessionPath, qint64 number,
                 const TScheda &record, const QDateTime &when, const TScheda &read);

} // namespace conflict
