/*
 * Checks the fixed-column text lines used by the ranking lists. lines::fitted trims a value and
 * then pads or cuts it to a width. candidateLine and meritLine join such columns with captions,
 * from loose strings or from a TScheda record, and text::sortLines orders candidate lines. Each
 * data-driven slot gets its rows from the matching _data function through QFETCH. The widths,
 * offsets and lengths asserted here pin down the column layout, so a change to any width shows up
 * in several tests at once.
 */
#include "archive/record.h"
#include "common/text.h"
#include "rankings/linetable.h"
#include "rankings/rankinglines.h"

#include <QTest>

class TestRankingLines : public QObject
{
    Q_OBJECT
private slots:
    void fitted_data();
    void fitted();
    void candidateLine();
    void candidateLineCuts_data();
    void candidateLineCuts();
    void meritLine();
    void controlCharactersShowAsBlanks();
    void meritLineCuts_data();
    void meritLineCuts();
    void rankField_data();
    void rankField();
    void sortedOrder_data();
    void sortedOrder();
};

void TestRankingLines::fitted_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    // Trimming comes before fitting, and only leading and trailing whitespace is trimmed. For
    // example, " \t ab\r\n" becomes "ab", which width 4 pads on the right to "ab  ". Inner blanks
    // stay.
    QTest::newRow("filled") << "ab" << 4 << "ab  ";
    QTest::newRow("cut") << "abcdef" << 4 << "abcd";
    QTest::newRow("exact") << "abcd" << 4 << "abcd";
    QTest::newRow("trimmed first") << " \t ab\r\n" << 4 << "ab  ";
    QTest::newRow("inner blanks kept") << "a  b" << 5 << "a  b ";
    // An empty value is not special: width 3 gives three blanks.
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TestRankingLines::fitted()
{
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(lines::fitted(value, width), result);
}

void TestRankingLines::controlCharactersShowAsBlanks()
{
    // An LF or TAB stored by another program must not hide the rest of the line.
    const QString candidate =
        lines::candidateLine(QStringLiteral("ROSSI\nMARIO"), QStringLiteral("RSSMRA80A01H501U"),
                             QStringLiteral("15/06/2024"), QStringLiteral("a\tb"), QStringLiteral("87,50"));
    // Each control character (LF, TAB and, below, CR and 0x1F) becomes exactly one blank, so the
    // cleaned line has the same length and column positions as one typed with spaces.
    QCOMPARE(candidate, lines::candidateLine(QStringLiteral("ROSSI MARIO"),
                                             QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("15/06/2024"),
                                             QStringLiteral("a b"), QStringLiteral("87,50")));
    const QString merit =
        lines::meritLine(3, QStringLiteral("ROSSI\rMARIO"), QStringLiteral("RSSMRA80A01H501U"),
                         QStringLiteral("x\x1fy"), QStringLiteral("8\t7"));
    QCOMPARE(merit, lines::meritLine(3, QStringLiteral("ROSSI MARIO"), QStringLiteral("RSSMRA80A01H501U"),
                                     QStringLiteral("x y"), QStringLiteral("8 7")));

    // The lists of a whole session build the same lines from the stored bytes.
    TScheda record = TScheda::blank();
    // The record fields map to the candidateLine arguments in this order: Concorrente is the name,
    // Responsabile the fiscal code, Email the exam date, Note the notes and Punteggio the score.
    record.setText(TScheda::Field::Concorrente, QStringLiteral("ROSSI\nMARIO"));
    record.setText(TScheda::Field::Responsabile, QStringLiteral("RSSMRA80A01H501U"));
    record.setText(TScheda::Field::Email, QStringLiteral("15/06/2024"));
    record.setText(TScheda::Field::Note, QStringLiteral("a\tb"));
    record.setText(TScheda::Field::Punteggio, QStringLiteral("87,50"));
    LineTable table;
    // appendCandidateLine writes into the table's byte buffer, and endLine closes that line so
    // at(0) can return it.
    lines::appendCandidateLine(table.bytes(), record);
    table.endLine();
    QCOMPARE(table.at(0), candidate);
}

void TestRankingLines::candidateLine()
{
    const QString line =
        lines::candidateLine(QStringLiteral(" ROSSI MARIO "), QStringLiteral("RSSMRA80A01H501U"),
                             QStringLiteral("15/06/2024"), QStringLiteral("ok"), QStringLiteral(" 87,50 "));
    // Name is padded to 34 (11 + 23), notes to 54 (2 + 52), and the date fills its 10 exactly. The
    // score is trimmed and placed last with no padding.
    const QString expected = QStringLiteral("ROSSI MARIO") + QString(23, u' ') + QStringLiteral("  C.F. ") +
                             QStringLiteral("RSSMRA80A01H501U") + QStringLiteral("  Data: ") +
                             QStringLiteral("15/06/2024") + QStringLiteral("  Note: ") +
                             QStringLiteral("ok") + QString(52, u' ') + QStringLiteral("  Punti: 87,50");
    QCOMPARE(line, expected);
    // The sum is 34 name + 7 " C.F." caption + 16 code + 8 " Data:" + 10 date + 8 " Note:" + 54
    // notes + 9 " Punti:" + 5 score, which is 151.
    QCOMPARE(line.size(), 34 + 7 + 16 + 8 + 10 + 8 + 54 + 9 + 5);

    TScheda r = TScheda::blank();
    r.setText(TScheda::Field::Concorrente, QStringLiteral(" ROSSI MARIO "));
    r.setText(TScheda::Field::Responsabile, QStringLiteral("RSSMRA80A01H501U"));
    r.setText(TScheda::Field::Email, QStringLiteral("15/06/2024"));
    r.setText(TScheda::Field::Note, QStringLiteral("ok"));
    r.setText(TScheda::Field::Punteggio, QStringLiteral(" 87,50 "));
    // Telefono is set but does not appear in the expected line, so the record overload reads only
    // the five fields above.
    r.setText(TScheda::Field::Telefono, QStringLiteral("Roma"));
    QCOMPARE(lines::candidateLine(r), expected);
}

void TestRankingLines::candidateLineCuts_data()
{
    QTest::addColumn<int>("field"); // 0 name, 1 fiscal code, 2 date, 3 notes
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    // Offsets follow from the layout: the code starts at 34 + 7 = 41, the date at 41 + 16 + 8 =
    // 65, and the notes at 65 + 10 + 8 = 83.
    QTest::newRow("name 34") << 0 << 34 << 0;
    QTest::newRow("fiscal code 16") << 1 << 16 << 41;
    QTest::newRow("exam date 10") << 2 << 10 << 65;
    QTest::newRow("notes 54") << 3 << 54 << 83;
}

void TestRankingLines::candidateLineCuts()
{
    QFETCH(int, field);
    QFETCH(int, width);
    QFETCH(int, offset);
    QString long_;
    // Builds 80 letters, longer than any column, so each row checks that its field is cut rather
    // than allowed to push later columns along.
    for (int i = 0; i < 80; ++i)
        long_ += QChar(u'A' + i % 26);
    QStringList values(4, QStringLiteral("x"));
    values[field] = long_;
    const QString line =
        lines::candidateLine(values[0], values[1], values[2], values[3], QStringLiteral("9"));
    QCOMPARE(line.mid(offset, width), long_.left(width));
    // The fixed part of the line is 146 characters, and the score "9" adds one.
    QCOMPARE(line.size(), 146 + 1);
    QVERIFY(line.endsWith(QStringLiteral("  Punti: 9")));
}

void TestRankingLines::meritLine()
{
    const QString line = lines::meritLine(1, QStringLiteral("ROSSI"), QStringLiteral("RSSMRA80A01H501U"),
                                          QStringLiteral(" nota "), QStringLiteral(" 100,00 "));
    // The merit layout is: rank in 5, two blanks, name in 35 (5 + 30), " C.F. " with the
    // 16-character code, " Note: " with notes in 63 (4 + 59), then the trimmed score.
    const QString expected = QStringLiteral("1    ") + QStringLiteral("  ") + QStringLiteral("ROSSI") +
                             QString(30, u' ') + QStringLiteral("  C.F. RSSMRA80A01H501U") +
                             QStringLiteral("  Note: nota") + QString(59, u' ') +
                             QStringLiteral("  Punti: 100,00");
    QCOMPARE(line, expected);
}

void TestRankingLines::meritLineCuts_data()
{
    QTest::addColumn<int>("field"); // 0 name, 1 fiscal code, 2 notes
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    // The name starts at 5 + 2 = 7, the code at 7 + 35 + 7 = 49, and the notes at 49 + 16 + 8 =
    // 73.
    QTest::newRow("name 35") << 0 << 35 << 7;
    QTest::newRow("fiscal code 16") << 1 << 16 << 49;
    QTest::newRow("notes 63") << 2 << 63 << 73;
}

void TestRankingLines::meritLineCuts()
{
    QFETCH(int, field);
    QFETCH(int, width);
    QFETCH(int, offset);
    QString long_;
    for (int i = 0; i < 120; ++i)
        long_ += QChar(u'a' + i % 26);
    QStringList values(3, QStringLiteral("x"));
    values[field] = long_;
    // The score column has no width: all 15 characters are kept, as the length check below
    // confirms.
    const QString score = QStringLiteral("123456789012345"); // never cut
    const QString line = lines::meritLine(7, values[0], values[1], values[2], score);
    QCOMPARE(line.mid(offset, width), long_.left(width));
    QVERIFY(line.endsWith(QStringLiteral("  Punti: ") + score));
    QCOMPARE(line.size(), 5 + 2 + 35 + 7 + 16 + 8 + 63 + 9 + 15);
}

void TestRankingLines::rankField_data()
{
    QTest::addColumn<qint64>("rank");
    QTest::addColumn<QString>("field");
    // The rank is left-justified in 5 characters, and a sixth digit is dropped, so 100000 shows as
    // 10000.
    QTest::newRow("1") << qint64(1) << "1    ";
    QTest::newRow("12") << qint64(12) << "12   ";
    QTest::newRow("99999") << qint64(99999) << "99999";
    QTest::newRow("100000 cut") << qint64(100000) << "10000";
}

void TestRankingLines::rankField()
{
    QFETCH(qint64, rank);
    QFETCH(QString, field);
    // Empty fields are enough here, because only the first 7 characters (rank plus two blanks) are
    // checked.
    const QString line = lines::meritLine(rank, QStringLiteral("A"), QString(), QString(), QString());
    QCOMPARE(line.left(7), field + QStringLiteral("  "));
}

void TestRankingLines::sortedOrder_data()
{
    QTest::addColumn<QStringList>("names"); // in the expected order
    // These rows fix the collation: a blank after the name sorts before any letter, space and
    // apostrophe sort below letters, accented capitals sort after Z, and only a to z have their
    // case folded.
    QTest::newRow("ROSSI before ROSSINI") << QStringList{"ROSSI", "ROSSINI"};
    QTest::newRow("apostrophe and space below letters") << QStringList{"D ANGELO", "D'ANGELO", "DA SILVA"};
    QTest::newRow("accented capitals after Z") << QStringList{"ZANCHI", "\u00c0LVARO", "\u00c8RCOLE"};
    QTest::newRow("case of a to z ignored") << QStringList{"bianchi", "CARLI", "d'amico"};
}

void TestRankingLines::sortedOrder()
{
    QFETCH(QStringList, names);
    QStringList shuffled;
    // Lines are built in reverse of the expected order, so the test passes only if sortLines
    // actually reorders them.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        shuffled.append(lines::candidateLine(names[i], QStringLiteral("CF"), QString(), QString(), "1"));
    text::sortLines(shuffled);
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(shuffled[i].startsWith(names[i]), qPrintable(shuffled.join(u'|')));
}

QTEST_GUILESS_MAIN(TestRankingLines)
#include "tst_rankinglines.moc"
