/*
 * Turns a titles JSON file into a TitlesTable, refusing the whole file at the first problem with
 * an Italian message. loadTitles opens the file and bounds its size, then hands the bytes to
 * parseTitles. parseTitles checks the envelope first: the format name, version 1, and a "titoli"
 * array no longer than kMaxTitles. It then reads each title in order. shippedTitles reads the copy
 * embedded as a Qt resource.
 */
#include "competition/preferencetitles.h"

#include "common/text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace competition
{

namespace
{
// Shared exit for every refusal: it stores the reason only when the caller asked for one, so error
// may be null.
std::optional<TitlesTable> refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}
} // namespace

std::optional<TitlesTable> parseTitles(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(error, QStringLiteral("Il file dei titoli di preferenza non è un file JSON valido."));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("formato")).toString() != QStringLiteral("sintarel-titoli-preferenza"))
        return refuse(error, QStringLiteral("Il file non è un elenco di titoli di preferenza di Sintarel."));
    // toInt(-1) turns a missing or non-numeric version into -1, so only the number 1 passes; the
    // message shows whatever the file held.
    if (root.value(QStringLiteral("versione")).toInt(-1) != 1)
        return refuse(error,
                      QStringLiteral("Versione del file dei titoli di preferenza non riconosciuta: %1.")
                          .arg(root.value(QStringLiteral("versione")).toVariant().toString()));
    const QJsonValue list = root.value(QStringLiteral("titoli"));
    if (!list.isArray())
        return refuse(error, QStringLiteral("Il file dei titoli di preferenza non ha l'elenco \"titoli\"."));
    const QJsonArray items = list.toArray();
    if (items.size() > kMaxTitles)
        return refuse(error, QStringLiteral("Il file ha %1 titoli di preferenza: al massimo %2.")
                                 .arg(items.size())
                                 .arg(kMaxTitles));

    TitlesTable table;
    table.source = root.value(QStringLiteral("fonte")).toString();
    table.date = root.value(QStringLiteral("data")).toString();
    table.note = root.value(QStringLiteral("nota")).toString();
    QSet<QString> seen;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // An element that is not an object reads as an empty object, so it is refused as a title
        // without text, numbered from 1.
        const QJsonObject item = items.at(i).toObject();
        const QString textValue = text::trimmed(item.value(QStringLiteral("testo")).toString());
        const QString kind = item.value(QStringLiteral("tipo")).toString();
        if (textValue.isEmpty())
            return refuse(error, QStringLiteral("Il titolo di preferenza n. %1 non ha il testo.").arg(i + 1));
        if (kind != QStringLiteral("si-no") && kind != QStringLiteral("numero"))
            return refuse(
                error, QStringLiteral("Tipo del titolo «%1» non riconosciuto: usare \"si-no\" o \"numero\".")
                           .arg(textValue));
        // Texts are compared in lower case, so "Invalido" followed by "INVALIDO" refuses the file
        // at the second one.
        if (seen.contains(textValue.toLower()))
            return refuse(error, QStringLiteral("Il titolo «%1» compare due volte.").arg(textValue));
        seen.insert(textValue.toLower());
        // The second member is true only for "numero", since any other kind was refused just
        // above.
        table.titles.append({textValue, kind == QStringLiteral("numero")});
    }
    return table;
}

std::optional<TitlesTable> loadTitles(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error,
                      QStringLiteral("Impossibile leggere il file dei titoli di preferenza %1.").arg(path));
    // The size is checked on the open file before reading, and the read itself stops one byte past
    // the limit, so no more than that is ever held in memory.
    if (file.size() > kMaxTitlesFileBytes)
        return refuse(error,
                      QStringLiteral("Il file dei titoli di preferenza %1 è troppo grande (più di %2 KB).")
                          .arg(path)
                          .arg(kMaxTitlesFileBytes / 1024));
    return parseTitles(file.read(kMaxTitlesFileBytes + 1), error);
}

// A failed load gives an empty table: no titles, and empty source, date and note.
TitlesTable shippedTitles()
{
    // The program's own file: a failure here is a broken build, which the tests catch.
    return loadTitles(kTitlesResource, nullptr).value_or(TitlesTable());
}

} // namespace competition
