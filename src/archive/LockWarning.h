#pragma once

#include <QString>

class Messages;
class QWidget;

namespace lockwarning
{

// Before the first write to a session: where its folder's locks do nothing,
// says so and asks whether the user works alone on it (Sì goes on, for the rest
// of the run; No stops). True when the write may go ahead.
bool mayWrite(Messages &messages, QWidget *parent, const QString &sessionPath);

} // namespace lockwarning
