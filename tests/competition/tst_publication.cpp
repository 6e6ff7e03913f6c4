/*
 * Checks what the final ranking publishes: scoreText turning hundredths into text, openDataCsv
 * writing the ranking as open data, and the on-screen lines from rankingLines. Entries pass
 * through finalRanking, or through finalOrder and winners, so each case follows the path from
 * scores to what is shown or published.
 */
#include "competition/publication.h"

#include <QTest>

using namespace competition;

class TestPublication : public QObject
{
    Q_OBJECT

private slots:
    void score_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        // Scores have two decimals after a comma and a leading 0 below one, and negatives keep
        // their sign: -50 prints as "-0,50".
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("hundredths") << qint64(4501) << "45,01";
        QTest::newRow("below one") << qint64(5) << "0,05";
        QTest::newRow("whole") << qint64(2800) << "28,00";
        QTest::newRow("negative") << qint64(-50) << "-0,50";
    }
    void score()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QCOMPARE(scoreText(hundredths), text);
    }

    // From the candidates to the published bytes: the cap leaves out the last,
    // the others keep their positions; the reason is on screen only; names with
    // the separator or quotes are quoted; nothing but the four columns.
    void publishedCsv_data()
    {
        QTest::addColumn<bool>("includeEligible");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("with the eligible")
            << true
            << QByteArray("Posizione;Candidato;Punteggio;Esito\r\n"
                          "1;Rossi Anna;45,01;\"Vincitore (riserva: Volontari; ferma prefissata)\"\r\n"
                          "2;\"D'Amico \"\"Lino\"\"\";40,50;Vincitore\r\n"
                          "2;\"Bianchi; Ugo\";40,50;Vincitore\r\n"
                          "4;Èrcole Zoe;40,00;Idoneo\r\n");
        QTest::newRow("winners only")
            << false
            << QByteArray("Posizione;Candidato;Punteggio;Esito\r\n"
                          "1;Rossi Anna;45,01;\"Vincitore (riserva: Volontari; ferma prefissata)\"\r\n"
                          "2;\"D'Amico \"\"Lino\"\"\";40,50;Vincitore\r\n"
                          "2;\"Bianchi; Ugo\";40,50;Vincitore\r\n");
    }
    void publishedCsv()
    {
        QFETCH(bool, includeEligible);
        QFETCH(QByteArray, csv);
        QList<Entry> entries;
        // Each entry is numbered by its place in the list, and every one is eligible.
        const auto add = [&](const QString &name, Hundredths total, const QString &code,
                             const QStringList &reserves) {
            Entry e;
            e.number = entries.size() + 1;
            e.name = name;
            e.total = total;
            e.eligible = true;
            e.fiscalCode = code;
            e.reserves = reserves;
            entries.append(e);
        };
        // The entries are given out of score order, and the ranking sorts them.
        add(QStringLiteral("Èrcole Zoe"), 4000, {}, {});
        add(QStringLiteral("D'Amico \"Lino\""), 4050, {}, {});
        add(QStringLiteral("Rossi Anna"), 4501, QStringLiteral("RSSNNA80A41H501X"),
            {"Volontari; ferma prefissata"});
        // Bianchi ties D'Amico at 4050: both take position 2, and the next position is 4.
        add(QStringLiteral("Bianchi; Ugo"), 4050, {}, {});
        add(QStringLiteral("Verdi Luca"), 3900, {}, {});
        Rules rules;
        rules.youngerFirst = false;
        rules.posts = 3;
        rules.reserves = {{QStringLiteral("Volontari; ferma prefissata"), 1}};
        rules.eligibleCapPercent = 34; // one eligible kept beyond the three winners
        // Verdi, fifth by score, falls outside the cap, which leaves four lines.
        const FinalRanking ranking = finalRanking(entries, rules, QDate(2026, 1, 1));
        QCOMPARE(ranking.warnings, QStringList());
        const QList<RankingLine> &lines = ranking.lines;
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.last().position, QStringLiteral("4"));
        // Rows end in CRLF, and a field holding ";" or a quote is quoted, with inner quotes
        // doubled. The fiscal code does not appear in the output.
        QCOMPARE(openDataCsv(lines, includeEligible), csv);
    }

    void screenLinesCarryTheReason()
    {
        QList<Entry> entries(2);
        // Anna and Bea tie at 30,00. Anna holds title A, so she comes first and her line carries
        // the reason.
        entries[0] = {1, QStringLiteral("Anna"), 3000, true, {{QStringLiteral("A"), 1}}, {}, {}, {}, {}};
        entries[1] = {2, QStringLiteral("Bea"), 3000, true, {}, {}, {}, {}, {}};
        Rules rules;
        rules.titles = {{QStringLiteral("A"), false}};
        rules.posts = 1;
        const FinalOrder order = finalOrder(entries, rules, QDate(2026, 1, 1));
        // rankingLines takes the entries, the order and the winners; with one post, only Anna
        // wins.
        const QList<RankingLine> lines =
            rankingLines(entries, order, winners(rankedOf(order, entries), rules));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].reason, QStringLiteral("precede per titolo di preferenza: A"));
        QCOMPARE(lines[0].outcome, QStringLiteral("Vincitore"));
        QCOMPARE(lines[1].score, QStringLiteral("30,00"));
        QCOMPARE(lines[1].outcome, QStringLiteral("Idoneo"));
        // The candidate placed second by the order has no reason on her line.
        QCOMPARE(lines[1].reason, QString());
    }
};

QTEST_GUILESS_MAIN(TestPublication)
#include "tst_publication.moc"
