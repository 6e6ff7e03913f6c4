/*
 * Each function opens a SessionFile on the session's path, does one read through it and closes it
 * before returning, so every call stands alone.
 */
#include "archive/sidefiles.h"

namespace sidefiles
{

QByteArray readRules(const QString &sessionPath)
{
    SessionFile file(sessionPath);
    const QByteArray bytes = file.readRules();
    file.close();
    return bytes;
}

QByteArray readSlot(const QString &sessionPath, const SlotLayout &layout, qint64 number)
{
    SessionFile file(sessionPath);
    const QByteArray slot = file.readSlot(layout, number);
    file.close();
    return slot;
}

void readSlots(const QString &sessionPath, const SlotLayout &layout,
               const std::function<void(qint64 number, const QByteArray &slot)> &visit)
{
    SessionFile file(sessionPath);
    // visit is called while the file is still open; it is closed only after the last slot.
    file.readSlots(layout, visit);
    file.close();
}

} // namespace sidefiles
