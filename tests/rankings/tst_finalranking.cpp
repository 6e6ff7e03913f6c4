#include "archive/record.h"
#include "common/text.h"
#include "competition/competition.h"
#include "rankings/finalload.h"
#include "rankings/rankingload.h"
#include "support/core/faultyaccess.h"
#include "support/core/files.h"
#include "tools/fiscalcode.h"

#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;
using competition::CandidateMarks;

namespace
{
const QString kChildren = QStringLiteral("Numero dei figli a carico");
const QString kOrphan = QStringLiteral("Orfani di vittime del dovere");
const QString kReserve = QStringLiteral("Volontari delle Forze armate");

// A valid fiscal code from its first fifteen characters.
QString code(const QString &first15)
{
    return first15 + fiscalcode::expectedCheckCharacter(first15);
}

// "Name|score|eligible (S/N)|fiscal code's first 15|titles|reserve": titles as
// "O" (the orphan title) and/or a number of children; reserve "R". Record
// numbers follow the list.
struct Session {
    QByteArray bytes;
    QHash<qint64, CandidateMarks> marks;
};

Session session(const QStringList &rows)
{
    Session s;
    qint64 number = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(u'|');
        ++number;
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, f.value(0));
        r.setText(F::Punteggio, f.value(1));
        r.setEligible(f.value(2) == QStringLiteral("S"));
        if (!f.value(3).isEmpty())
            r.setText(F::Responsabile, code(f.value(3)));
        s.bytes.append(r.bytes(), TScheda::kSize);
        CandidateMarks m;
        for (const QString &t : f.value(4).split(u' ', Qt::SkipEmptyParts)) {
            if (t == QStringLiteral("O"))
                m.titles.insert(kOrphan, 1);
            else
                m.titles.insert(kChildren, t.toInt());
        }
        if (f.value(5) == QStringLiteral("R"))
            m.reserves.append(kReserve);
        if (!m.isEmpty())
            s.marks.insert(number, m);
    }
    return s;
}

competition::Rules rules()
{
    competition::Rules r;
    r.titles = {{kOrphan, false}, {kChildren, true}};
    r.posts = 2;
    r.reserves = {{kReserve, 1}};
    return r;
}

const QDate kToday(2026, 6, 1);

// A line as the list shows it: position(5) and two blanks, name(30), score(8), outcome(20), reason.
QString shown(int position, const QString &name, const QString &score, const QString &outcome,
              const QString &reason = QString())
{
    const QString line = QString::number(position).leftJustified(7) + name.leftJustified(30) +
                         QStringLiteral("  Punti: ") + score.leftJustified(8) + QStringLiteral("  ") +
                         outcome;
    return reason.isEmpty() ? line
                            : line.leftJustified(7 + 30 + 9 + 8 + 2 + 20) + QStringLiteral("  ") + reason;
}
} // namespace

class TestFinalRanking : public QObject
{
    Q_OBJECT
private slots:
    void finalRankingLines();
    void finalRankingOfUnreadableSession();
    void publishedLinesLeaveOutTheEligible_data();
    void publishedLinesLeaveOutTheEligible();
    void meritOrderWithRules_data();
    void meritOrderWithRules();
};

// Records and marks joined by record number: the titles of the third record
// decide between the third and the first, the reserve of the sixth gives it a post.
void TestFinalRanking::finalRankingLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    const Session s = session({"ANNA|45,00|S|RSSNNA90A41H501", "BRUNO|45,00|S|BRNBRN85A01H501|2",
                               "CARLA|45,00|S|CRLCRL80A41H501|1", "DARIO|50,00|S|DRADRA75A01H501",
                               "ELENA|48,00|N|LNELNE70A41H501", "FABIO|40,00|S|FBAFBA70A01H501||R",
                               "GINO|40,00|S|GNIGNI99A01H501", "IVO||S|VIOVIO99A01H501"});
    writeBytes(path, s.bytes);

    const ranking::FinalLoaded loaded = ranking::loadFinal(path, rules(), s.marks, kToday);
    QVERIFY(loaded.complete);
    QVERIFY(!loaded.rolledBack);
    QVERIFY(loaded.warnings.isEmpty());
    const QString title = QStringLiteral("precede per titolo di preferenza: ") + kChildren;
    const QString age = QStringLiteral("precede per minore età");
    const QString reserved = QStringLiteral("Vincitore (riserva: ") + kReserve + u')';
    // Position, name, score, outcome, reason; the not eligible and the one without a score are left out.
    const QStringList expected = {
        "1|DARIO|50,00|Vincitore|", "2|BRUNO|45,00|Idoneo|" + title, "3|CARLA|45,00|Idoneo|" + title,
        "4|ANNA|45,00|Idoneo|",     "5|GINO|40,00|Idoneo|" + age,    "6|FABIO|40,00|" + reserved + "|",
    };
    QStringList got;
    for (const competition::RankingLine &l : loaded.ranking)
        got << QStringList{l.position, l.name, l.score, l.outcome, l.reason}.join(u'|');
    QCOMPARE(got, expected);

    // The lines shown: the position in front, the columns aligned, the reason last.
    QCOMPARE(loaded.lines.size(), 6);
    QCOMPARE(loaded.lines.at(0), shown(1, "DARIO", "50,00", "Vincitore"));
    QCOMPARE(loaded.lines.at(1), shown(2, "BRUNO", "45,00", "Idoneo", title));
    QCOMPARE(loaded.lines.at(4), shown(5, "GINO", "40,00", "Idoneo", age));
    QCOMPARE(loaded.lines.at(5), shown(6, "FABIO", "40,00", reserved));
}

void TestFinalRanking::finalRankingOfUnreadableSession()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rotta.vai"));
    QStringList rows;
    for (int i = 0; i < 300; ++i)
        rows << QStringLiteral("CANDIDATO %1|50,00|S|").arg(i);
    writeBytes(path, session(rows).bytes);
    // Reads go in blocks of 256 records: the second block fails, and a ranking
    // missing candidates is no ranking.
    FaultyAccess access;
    access.readLimit = 256 * TScheda::kSize + 100;
    ScopedAccess scoped(&access);
    const ranking::FinalLoaded loaded = ranking::loadFinal(path, rules(), {}, kToday);
    QVERIFY(!loaded.complete);
    QVERIFY(loaded.ranking.isEmpty());
    QCOMPARE(loaded.lines.size(), 0);
}

void TestFinalRanking::publishedLinesLeaveOutTheEligible_data()
{
    QTest::addColumn<bool>("includeEligible");
    QTest::addColumn<QStringList>("expected");
    const QString reserved = QStringLiteral("Vincitore (riserva: ") + kReserve + u')';
    // The cap leaves GINO out; the others keep their positions of merit.
    QTest::newRow("with the eligible")
        << true
        << QStringList{shown(1, "DARIO", "50,00", "Vincitore"), shown(2, "ANNA", "45,00", "Idoneo"),
                       shown(4, "FABIO", "40,00", reserved)};
    QTest::newRow("winners only") << false
                                  << QStringList{shown(1, "DARIO", "50,00", "Vincitore"),
                                                 shown(4, "FABIO", "40,00", reserved)};
}

// The published lines carry no reason: a title held is personal data.
void TestFinalRanking::publishedLinesLeaveOutTheEligible()
{
    QFETCH(bool, includeEligible);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    const Session s = session({"ANNA|45,00|S|RSSNNA90A41H501|O", "DARIO|50,00|S|DRADRA75A01H501",
                               "FABIO|40,00|S|FBAFBA70A01H501||R", "GINO|45,00|S|GNIGNI99A01H501"});
    writeBytes(path, s.bytes);
    competition::Rules r = rules();
    r.eligibleCapPercent = 50; // one eligible who does not win
    const ranking::FinalLoaded loaded = ranking::loadFinal(path, r, s.marks, kToday);
    QCOMPARE(ranking::publishedLines(loaded.ranking, includeEligible).toList(), expected);
}

void TestFinalRanking::meritOrderWithRules_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("withRules");
    QTest::addColumn<bool>("youngerFirstOption");
    QTest::addColumn<bool>("exAequo");
    QTest::addColumn<QStringList>("expected"); // "rank name"
    const QStringList rows = {"ANNA|45,00|S|RSSNNA90A41H501",      "BRUNO|45,00|N|BRNBRN85A01H501|2",
                              "CARLA|45,00|S|CRLCRL99A41H501|1 O", "DARIO|50,00|S|DRADRA75A01H501",
                              "ELENA||N|LNELNE70A41H501",          "FABIO|45,00|S|FBAFBA95A01H501"};
    // With rules: the orphan title first (an earlier title beats more children),
    // then children, then age; the not eligible and the empty score still listed.
    QTest::newRow("rules") << rows << true << false << false
                           << QStringList{"1 DARIO", "2 CARLA", "3 BRUNO", "4 FABIO", "5 ANNA", "6 ELENA"};
    QTest::newRow("rules, the option changes nothing")
        << rows << true << true << false
        << QStringList{"1 DARIO", "2 CARLA", "3 BRUNO", "4 FABIO", "5 ANNA", "6 ELENA"};
    // Equal on every criterion: the same position.
    QTest::newRow("rules, ex aequo") << QStringList{"ANNA|45,00|S|RSSNNA90A41H501|2",
                                                    "BRUNO|45,00|S|BRNBRN90A41H501|2",
                                                    "CARLA|45,00|S|CRLCRL90A41H501|1",
                                                    "DARIO|44|S|DRADRA90A41H501"}
                                     << true << false << true
                                     << QStringList{"1 BRUNO", "1 ANNA", "3 CARLA", "4 DARIO"};
}

void TestFinalRanking::meritOrderWithRules()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, withRules);
    QFETCH(bool, youngerFirstOption);
    QFETCH(bool, exAequo);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    const Session s = session(rows);
    writeBytes(path, s.bytes);
    RankingOptions options;
    options.youngerFirst = youngerFirstOption;
    options.exAequo = exAequo;
    const ranking::MeritCompetition competition{rules(), s.marks};
    const ranking::Loaded loaded =
        ranking::loadMerit(path, options, kToday, withRules ? &competition : nullptr);
    QVERIFY(loaded.complete);
    QStringList got;
    for (const QString &line : loaded.lines)
        got << text::trimmed(line.left(5)) + u' ' + line.mid(7, 35).trimmed();
    // Candidates equal on every criterion may come in either order.
    if (exAequo) {
        got.sort();
        expected.sort();
    }
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestFinalRanking)
#include "tst_finalranking.moc"
