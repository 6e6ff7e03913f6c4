#pragma once

#include "archive/sessionfile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Reading a session's side files for the windows: each call takes the
// session's lock (so a store in progress elsewhere is never read half done,
// and an unfinished change is undone first), reads and lets go. Every failure
// throws SessionError. Writing goes through sessionwriter.
namespace sidefiles
{

// The rules file's bytes; empty when the session has none.
QByteArray readRules(const QString &sessionPath);

// The slot of record number (1-based); empty when it holds no marks.
QByteArray readSlot(const QString &sessionPath, const SlotLayout &layout, qint64 number);

// Every slot that holds marks, in record order, read in large blocks.
void readSlots(const QString &sessionPath, const SlotLayout &layout,
               const std::function<void(qint64 number, const QByteArray &slot)> &visit);

} // namespace sidefiles
