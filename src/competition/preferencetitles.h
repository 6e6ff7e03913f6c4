#pragma once

#include "competition/competition.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The table of preference titles a new session's list starts from: a data file
// shipped with the program (the law changes; the file says which text it holds),
// embedded in the program and installed beside it so a board can read it.
namespace competition
{

inline const QString kTitlesFileName = QStringLiteral("titoli-preferenza.json");
inline const QString kTitlesResource = QStringLiteral(":/competition/titoli-preferenza.json");
// Far above any real table: a larger file is refused before it is read.
inline constexpr qint64 kMaxTitlesFileBytes = 256 * 1024;

struct TitlesTable {
    QString source; // "fonte": the law and its amendments
    QString date;   // "data"
    QString note;   // "nota"
    QList<Title> titles;
};

// The table from the bytes of a titles file; nothing, with the reason in error,
// for anything but {"formato": "sintarel-titoli-preferenza", "versione": 1,
// "titoli": [{"testo": ..., "tipo": "si-no" | "numero"}, ...]} with at most
// kMaxTitles titles, each with a text and no two alike.
std::optional<TitlesTable> parseTitles(const QByteArray &json, QString *error);

// The same from a file, refused when larger than kMaxTitlesFileBytes.
std::optional<TitlesTable> loadTitles(const QString &path, QString *error);

// The table shipped inside the program.
TitlesTable shippedTitles();

} // namespace competition
