/*
 * Checks lines::selectionText, which turns one line of a ranking list, given its LineKind, into
 * the short text shown for the selected candidate. For merit and final lines, that text starts
 * with the rank and "°". The rows build real merit, candidate and final lines and give the
 * expected summary for each. Because the text is read back by column position, the rows also show
 * how cut columns, stray captions inside notes and blanks inside scores come out. An empty line
 * gives empty text whatever its kind.
 */
#include "rankings/finalload.h"
#include "rankings/rankinglines.h"
#include "rankings/selectionline.h"

#include <QTest>

using lines::LineKind;

// The selected candidate told in full under a ranking list.
class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    void selectionText_data();
    void selectionText();
};

void TestSelection::selectionText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // The kinds travel through the data table as int and are cast back to LineKind in
    // selectionText().
    const int merit = int(LineKind::Merit);
    const int candidate = int(LineKind::Candidate);
    const QString rossi = QStringLiteral("ROSSI MARIA GRAZIA");
    const QString cf = QStringLiteral("RSSMGR80A41H501U");
    QTest::newRow("merit") << lines::meritLine(3, rossi, cf, QStringLiteral("Nessuna"),
                                               QStringLiteral("87,50"))
                           << merit << QStringLiteral("3° ROSSI MARIA GRAZIA — 87,50 punti");
    QTest::newRow("merit, five-digit rank")
        << lines::meritLine(12345, rossi, cf, QString(), QStringLiteral("100,00")) << merit
        << QStringLiteral("12345° ROSSI MARIA GRAZIA — 100,00 punti");
    // With an empty score, the "— … punti" part is dropped entirely.
    QTest::newRow("merit, empty score") << lines::meritLine(1, rossi, cf, QString(), QString()) << merit
                                        << QStringLiteral("1° ROSSI MARIA GRAZIA");
    // A name longer than its column shows as the list shows it: cut.
    QTest::newRow("merit, long name")
        << lines::meritLine(2, QString(40, u'A') + QStringLiteral("ZZZ"), cf, QString(), QStringLiteral("5"))
        << merit << QStringLiteral("2° ") + QString(35, u'A') + QStringLiteral(" — 5 punti");
    // Notes holding the score caption do not mislead: the columns decide.
    QTest::newRow("merit, notes with Punti:")
        << lines::meritLine(4, rossi, cf, QStringLiteral("  Punti: 99"), QStringLiteral("60,25")) << merit
        << QStringLiteral("4° ROSSI MARIA GRAZIA — 60,25 punti");
    QTest::newRow("merit, score with blanks inside")
        << lines::meritLine(5, rossi, cf, QString(), QStringLiteral("ottanta e mezzo")) << merit
        << QStringLiteral("5° ROSSI MARIA GRAZIA — ottanta e mezzo punti");
    QTest::newRow("alphabetical") << lines::candidateLine(rossi, cf, QStringLiteral("12/06/2024"),
                                                          QStringLiteral("Note"), QStringLiteral("87,50"))
                                  << candidate << QStringLiteral("ROSSI MARIA GRAZIA — 87,50 punti");
    QTest::newRow("alphabetical, accents") << lines::candidateLine(QStringLiteral("NICOLÒ D'ANGELO"), cf,
                                                                   QString(), QString(), QStringLiteral("7"))
                                           << candidate << QStringLiteral("NICOLÒ D'ANGELO — 7 punti");
    QTest::newRow("alphabetical, empty score")
        << lines::candidateLine(rossi, cf, QString(), QString(), QString()) << candidate << rossi;
    const int final = int(LineKind::Final);
    // Builds a final-ranking line: the rank fitted to 5, two blanks, then finalLineWithoutRank of
    // a RankingLine holding rank, name, score, outcome and reason.
    const auto finalLine = [](int rank, const QString &outcome, const QString &reason) {
        const competition::RankingLine line{QString::number(rank), QStringLiteral("ROSSI MARIA GRAZIA"),
                                            QStringLiteral("45,01"), outcome, reason};
        return lines::fitted(QString::number(rank), 5) + QStringLiteral("  ") +
               ranking::finalLineWithoutRank(line);
    };
    QTest::newRow("final") << finalLine(2, QStringLiteral("Idoneo"), QString()) << final
                           << QStringLiteral("2° ROSSI MARIA GRAZIA — 45,01 punti — Idoneo");
    // A non-empty reason is added after the outcome with another " — ".
    QTest::newRow("final, reason after the outcome")
        << finalLine(1, QStringLiteral("Vincitore"), QStringLiteral("precede per minore età")) << final
        << QStringLiteral("1° ROSSI MARIA GRAZIA — 45,01 punti — Vincitore — precede per minore età");
    // Unlike a merit name, a long outcome is shown in full, followed by the reason.
    QTest::newRow("final, outcome longer than its column")
        << finalLine(3,
                     QStringLiteral("Vincitore (riserva: Volontari delle Forze armate in ferma prefissata)"),
                     QStringLiteral("precede per titolo di preferenza: Orfani"))
        << final
        << QStringLiteral(
               "3° ROSSI MARIA GRAZIA — 45,01 punti — Vincitore (riserva: Volontari delle Forze armate in "
               "ferma prefissata) — precede per titolo di preferenza: Orfani");
    // No selected line gives an empty text for both kinds.
    QTest::newRow("no selection") << QString() << merit << QString();
    QTest::newRow("no selection, alphabetical") << QString() << candidate << QString();
}

void TestSelection::selectionText()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QCOMPARE(lines::selectionText(line, LineKind(kind)), shown);
}

QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
