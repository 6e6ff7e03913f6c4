#pragma once

#include <QString>

// Texts of the marks windows and of the editor with a competition's rules.
namespace markstexts
{

inline const QString kComputed = QStringLiteral("calcolato dalle prove");
inline const QString kWordsVoti = QStringLiteral("Voti");
inline const QString kSaveFirst =
    QStringLiteral("Per inserire i voti del candidato occorre prima salvare la scheda in archivio.");
inline const QString kNoRules = QStringLiteral(
    "La sessione non ha regole del concorso: i voti si inseriscono dopo aver definito le prove.");
inline const QString kNotAdmitted = QStringLiteral("Non ammesso");
inline const QString kNotTaking = QStringLiteral("Non prosegue");
inline const QString kSaved = QStringLiteral("I voti del candidato sono stati salvati in archivio.");
inline const QString kUnsaved =
    QStringLiteral("I voti inseriti non sono stati salvati. Salvarli prima di uscire?");
inline const QString kDamaged = QStringLiteral("Attenzione: %1");

// "È stata corretta 1 scheda…" / "Sono state corrette 3 schede…": records whose
// total or flag disagreed with their marks, written again at opening.
inline QString mended(qint64 count)
{
    return count == 1
               ? QStringLiteral("È stata corretta 1 scheda il cui punteggio o la cui idoneità non "
                                "corrispondeva ai voti salvati. Il registro delle modifiche la riporta.")
               : QStringLiteral("Sono state corrette %1 schede il cui punteggio o la cui idoneità non "
                                "corrispondeva ai voti salvati. Il registro delle modifiche le riporta.")
                     .arg(count);
}

} // namespace markstexts
