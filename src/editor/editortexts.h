#pragma once

#include "archive/fieldcaptions.h"

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>

// The session editor's own texts: captions, messages and status-line texts.
namespace editortexts
{

inline const QString kCaption = QStringLiteral(" Sintarel - Gestione sessione");
inline const QString kHelpTopic = QStringLiteral("Gestione sessioni d'esame");
inline const QString kStatusReady = QStringLiteral("Pronto per archiviare una nuova scheda...");

// The field captions come from the one table every window and the change log share.
inline const QString kCaptionConcorrente = fieldcaptions::label(TScheda::Field::Concorrente);
inline const QString kCaptionResponsabile = fieldcaptions::label(TScheda::Field::Responsabile);
inline const QString kCaptionTelefono = fieldcaptions::label(TScheda::Field::Telefono);
inline const QString kCaptionEmail = fieldcaptions::label(TScheda::Field::Email);
inline const QString kCaptionPunteggio = fieldcaptions::label(TScheda::Field::Punteggio);
inline const QString kCaptionNote = fieldcaptions::label(TScheda::Field::Note);
inline const QString kCaptionCompletato = fieldcaptions::label(TScheda::Field::Completato);

// Words under the toolbar pictures (also the buttons' accessible names).
inline const QString kWordsNuovo = QStringLiteral("Nuova");
inline const QString kWordsSalva = QStringLiteral("Salva");
inline const QString kWordsTrova = QStringLiteral("Trova");
inline const QString kWordsAnteprima = QStringLiteral("Anteprima");
inline const QString kWordsStampa = QStringLiteral("Stampa");
inline const QString kWordsPrimo = QStringLiteral("Prima");
inline const QString kWordsIndietro = QStringLiteral("Indietro");
inline const QString kWordsAvanti = QStringLiteral("Avanti");
inline const QString kWordsUltimo = QStringLiteral("Ultima");
inline const QString kWordsExcel = QStringLiteral("Excel");
inline const QString kWordsNonPagati = QStringLiteral("Idonei");
inline const QString kWordsConcorso = QStringLiteral("Concorso");
inline const QString kWordsVoti = QStringLiteral("Voti");
inline const QString kWordsGuida = QStringLiteral("Guida");
inline const QString kWordsEsci = QStringLiteral("Esci");

inline const QString kMissingName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del candidato.");
inline const QString kMissingDate =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data dell'esame.");
inline const QString kMissingScore = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il punteggio totale ottenuto dal candidato.");
inline const QString kSavedChanges =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString kSavedNew = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kEmptySession = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Joined by LF CR LF CR, line feed first.
inline const QString kAccessFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

inline const QString kUnsavedChanges =
    QStringLiteral("La scheda corrente contiene modifiche non salvate. Salvarle prima di proseguire?");

// Control name and the description the status line shows while pointing at it.
QList<QPair<QString, QString>> statusTexts();

// The editor's keyboard shortcuts: the toolbar button each one presses.
QList<QPair<QString, QKeySequence>> shortcuts();

// A button's tooltip: its status text, then its shortcut in brackets.
QString tooltip(const QString &statusText, const QKeySequence &keys);

} // namespace editortexts
