#pragma once

// The records the chaos test's writers store: every byte follows from the name,
// so a record read back is either exactly make(name) or damaged.
#include "archive/record.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace chaos
{

inline TScheda make(const QString &name)
{
    const uint h = qHash(name, 0);
    TScheda r = TScheda::blank();
    r.setText(TScheda::Field::Concorrente, name);
    r.setText(TScheda::Field::Telefono, QStringLiteral("Comune %1").arg(h % 97));
    r.setText(TScheda::Field::Email, QStringLiteral("01/02/2026"));
    // Long enough to span pages of the file, so a torn write shows.
    r.setText(TScheda::Field::Gare, QString(int(500 + h % 4500), QChar(u'a' + h % 26)));
    r.setText(TScheda::Field::Punteggio, QStringLiteral("%1,50").arg(h % 100));
    r.setText(TScheda::Field::Note, name);
    r.setEligible(h % 2);
    return r;
}

inline bool isMade(const TScheda &r)
{
    return QByteArray(r.bytes(), TScheda::kSize) ==
           QByteArray(make(r.text(TScheda::Field::Concorrente)).bytes(), TScheda::kSize);
}

// The session and the files the writers and the checker agree on.
inline QString sessionName()
{
    return QStringLiteral("Caos");
}
// Held shared by every store, exclusively by a restore and by the checker: the
// stores' confirmations then tell which side of a restore they fall on.
inline QString orderLock()
{
    return QStringLiteral("caos.order");
}
// The count of restores begun, each store's side of them.
inline QString epochFile()
{
    return QStringLiteral("caos.epoch");
}
// The names a restore brings back, written before it starts.
inline QString restoredNames(qint64 epoch)
{
    return QStringLiteral("caos.names.%1").arg(epoch);
}

} // namespace chaos
