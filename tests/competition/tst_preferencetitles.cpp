/*
 * Checks the preference-titles table: the copy built into the program, the file installed beside
 * it, and parseTitles and loadTitles reading the JSON format. titlesFile and item assemble a
 * document with a format name, version 1 and a list of titles, each with a text and a kind, so
 * each case varies only the part it tests. Parsing returns a table, or nothing plus a message; the
 * refusal cases match just a fragment of that message.
 */
#include "competition/finalorder.h"
#include "competition/preferencetitles.h"
#include "support/core/files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace competition;

namespace
{
QByteArray titlesFile(const QByteArray &titles,
                      const QByteArray &head = "\"formato\": \"sintarel-titoli-preferenza\", "
                                               "\"versione\": 1")
{
    // The head holds the format and version fields; cases replace it to test a wrong format or
    // version.
    return "{" + head + ", \"titoli\": [" + titles + "]}";
}

// One title as the file writes it.
QByteArray item(const QByteArray &text, const QByteArray &kind)
{
    return "{\"testo\": \"" + text + "\", \"tipo\": \"" + kind + "\"}";
}
} // namespace

class TestPreferenceTitles : public QObject
{
    Q_OBJECT

private slots:
    // The table a new session starts from: the law's list, its source and date,
    // the counted title and the gender title the order recognises; the embedded
    // copy is the file installed beside the program.
    void shippedTable()
    {
        const TitlesTable table = shippedTitles();
        QVERIFY(table.source.contains(QStringLiteral("487")));
        QVERIFY(table.source.contains(QStringLiteral("82")));
        QCOMPARE(table.date, QStringLiteral("2023-06-16"));
        QVERIFY(!table.note.isEmpty());
        QVERIFY(table.titles.size() >= 10);
        QVERIFY(table.titles.contains(Title{QStringLiteral("Numero dei figli a carico"), true}));
        // The gender title comes last and is not a counted title.
        QCOMPARE(table.titles.last(), (Title{kLessRepresentedTitle, false}));
        QString error;
        // The assets file must list the same titles as the built-in copy, so changing one without
        // the other fails here.
        const auto installed = loadTitles(sourceDir() + QStringLiteral("/assets/") + kTitlesFileName, &error);
        QVERIFY2(installed, qPrintable(error));
        QCOMPARE(installed->titles, table.titles);
    }

    void read()
    {
        QString error;
        // Text is trimmed, so " Figli " becomes "Figli". "numero" marks a counted title and
        // "si-no" a yes/no one.
        const auto table =
            parseTitles(titlesFile(item(" Figli ", "numero") + "," + item("Volontari", "si-no")), &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->titles,
                 (QList<Title>{{QStringLiteral("Figli"), true}, {QStringLiteral("Volontari"), false}}));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("{\"titoli\": [") << "non è un file JSON valido";
        QTest::newRow("another format")
            << titlesFile("", "\"formato\": \"altro\", \"versione\": 1") << "non è un elenco di titoli";
        QTest::newRow("unknown version")
            << titlesFile("", "\"formato\": \"sintarel-titoli-preferenza\", \"versione\": 2")
            << "Versione del file dei titoli di preferenza non riconosciuta: 2.";
        QTest::newRow("no list") << QByteArray(
                                        "{\"formato\": \"sintarel-titoli-preferenza\", \"versione\": 1}")
                                 << "non ha l'elenco";
        // Kinds are matched exactly, so the accented "sì" is refused.
        QTest::newRow("unknown kind") << titlesFile(item("A", "sì")) << "Tipo del titolo «A»";
        QTest::newRow("no text") << titlesFile(item("A", "si-no") + ", {\"tipo\": \"si-no\"}")
                                 << "Il titolo di preferenza n. 2 non ha il testo.";
        // Names are compared without case, so "A" and "a" clash.
        QTest::newRow("twice") << titlesFile(item("A", "si-no") + "," + item("a", "numero"))
                               << "Il titolo «a» compare due volte.";
        QByteArray many;
        // The loop runs kMaxTitles + 1 times, one title over the limit.
        for (int i = 0; i <= kMaxTitles; ++i)
            many += (i ? "," : "") + item("T" + QByteArray::number(i), "si-no");
        QTest::newRow("too many") << titlesFile(many) << "al massimo 32";
    }
    void refused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QString why;
        QVERIFY(!parseTitles(json, &why));
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    void fileTooLarge()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kTitlesFileName);
        QByteArray json = titlesFile(item("A", "si-no"));
        // Spaces pad the valid JSON to exactly kMaxTitlesFileBytes, which still loads; one byte
        // more is refused as too large.
        json.append(QByteArray(kMaxTitlesFileBytes - json.size(), ' '));
        writeBytes(path, json);
        QString error;
        QVERIFY2(loadTitles(path, &error), qPrintable(error));
        writeBytes(path, json + ' ');
        QVERIFY(!loadTitles(path, &error));
        QVERIFY2(error.contains(QStringLiteral("troppo grande")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceTitles)
#include "tst_preferencetitles.moc"
