#pragma once

#include "competition/competition.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The rules of a competition as a JSON file, so one board's rules serve the
// next board of a recurring competition:
//
//   {"formato": "sintarel-regole-concorso", "versione": 1,
//    "prove": [{"nome": "Prima prova scritta", "tipo": "scritta", "massimo": 30, "minimo": 21}],
//    "punteggio": "media-scritte-piu-altre" | "somma", "commissari": 3,
//    "titoli": [{"testo": "...", "tipo": "si-no" | "numero"}], "piu-giovane": true,
//    "posti": 3, "riserve": [{"nome": "...", "posti": 1}],
//    "riservatario-per-merito": "occupa-posto-riservato" | "non-occupa-posto-riservato",
//    "limite-idonei-percento": 0, "includi-idonei": true}
//
// Only "formato", "versione" and "prove" are required; the others take the
// defaults of Rules; the rules read must pass competition::rulesProblem(). Marks are numbers with at most two
// decimals. Keys this version does not know are passed over, so later programs may add their own. The copy
// kept beside a session adds "sessione": the session's name.
namespace rulesfile
{

inline constexpr qsizetype kMaxFileSize = 1024 * 1024;

QString formatName();

// Indented UTF-8 JSON.
QByteArray write(const competition::Rules &rules);

// The rules of a file, or none and the message to show:
// "Il file delle regole non è valido: versione 2 non riconosciuta."
std::optional<competition::Rules> read(const QByteArray &bytes, QString *error);

// The copy beside a session: the same JSON with the session's name.
QByteArray writeForSession(const competition::Rules &rules, const QString &session);
// Refuses, besides what read() refuses, a file kept for another session.
std::optional<competition::Rules> readForSession(const QByteArray &bytes, const QString &session,
                                                 QString *error);

} // namespace rulesfile
