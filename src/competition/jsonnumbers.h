#pragma once

#include "competition/competition.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

// Marks read from JSON exactly. QJsonDocument hands numbers over as binary
// fractions; these read the number's own text instead, so 21.57 is 2157
// hundredths because the file says so, not because a binary fraction rounds so.
namespace jsonnumbers
{

// The text of every number at root[list][i][key] of a valid JSON document,
// by (i, key), as the file writes it ("21.5", "3e1").
QMap<QPair<int, QString>, QByteArray> inList(QByteArrayView json, const QString &list);

// A JSON number's text as hundredths; none when it has digits below the
// hundredths or its magnitude is above limit.
std::optional<competition::Hundredths> hundredths(QByteArrayView number, competition::Hundredths limit);

} // namespace jsonnumbers
