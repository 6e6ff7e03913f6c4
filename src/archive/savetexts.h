#pragma once

#include <QString>

// Warnings after a store that wrote the session all the same: the editor shows
// them on its status line, the import and the restore add them to their
// confirmation.
namespace savetexts
{

inline const QString kBackupFailed = QStringLiteral("Attenzione: copia di sicurezza non riuscita.");
inline const QString kLogFailed = QStringLiteral("Attenzione: registrazione delle modifiche non riuscita.");

} // namespace savetexts
