/*
 * Unit tests for the program's text helpers: trimming and blanking control characters, A–Z-only
 * case changes, a code-order sort of lines, CP1252 encoding with its fallbacks for characters the
 * code page lacks, locale-independent date and decimal formatting and parsing, and the count
 * summaries of two CSV readings. Most checks are data-driven: a slot named with _data adds rows of
 * input and expected output, and QtTest runs the paired slot once per row, fetching its columns by
 * name. formatsIgnoreSystemLocale changes the process-wide default locale and sets the saved one
 * back after its checks.
 */
#include "archive/csvimport.h"
#include "common/cp1252.h"
#include "common/formats.h"
#include "common/text.h"
#include "competition/markscsv.h"

#include <QLocale>
#include <QTest>

// QTest::qExec runs each private slot in turn; a slot ending in _data only feeds rows to the slot
// of the same name without it.
class TestText : public QObject
{
    Q_OBJECT
private slots:
    void trimming_data();
    void trimming();
    void blankingControls_data();
    void blankingControls();
    void caseFolding();
    void sortedOrder_data();
    void sortedOrder();
    void cp1252RoundTrip();
    void cp1252Unmappable_data();
    void cp1252Unmappable();
    void formatsIgnoreSystemLocale_data();
    void formatsIgnoreSystemLocale();
    void parseDecimal_data();
    void parseDecimal();
    void importCounts_data();
    void importCounts();
};

void TestText::trimming_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("blanks") << "  a b  "
                            << "a b";
    // Tab, CR, LF, 0x01 and 0x1F are all stripped from both ends, so trimming takes control
    // characters as well as spaces.
    QTest::newRow("controls") << QString("\t\r\n\x01x\x1f") << "x";
    // The no-break space U+00A0 is not blank for trimming and stays at both ends.
    QTest::newRow("nbsp kept") << QString("\u00a0x\u00a0") << QString("\u00a0x\u00a0");
    QTest::newRow("all blank") << " \t "
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestText::blankingControls_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("keepLineBreaks");
    QTest::addColumn<QString>("out");
    QTest::newRow("none") << "ROSSI MARIO" << false << "ROSSI MARIO";
    // Each control character becomes one space rather than being dropped, so the length is
    // unchanged: "ROSSI\nMARIO\tx" gives "ROSSI MARIO x".
    QTest::newRow("LF and TAB") << QString("ROSSI\nMARIO\tx") << false << "ROSSI MARIO x";
    // NUL is appended as QChar(0) because a C string would end there; the literals are split
    // because 'd' is a hex digit and would otherwise extend the \x7f and \x1f escapes.
    QTest::newRow("CR, NUL, DEL, 0x1F") << QString("a\rb") + QChar(0) +
                                               QString("c\x7f"
                                                       "d\x1f")
                                        << false << "a b c d ";
    QTest::newRow("line breaks kept") << QString("uno\ndue\tx") << true << "uno\ndue x";
    QTest::newRow("no-break space and accents kept") << QString("\u00a0è") << false << QString("\u00a0è");
}

void TestText::blankingControls()
{
    QFETCH(QString, in);
    QFETCH(bool, keepLineBreaks);
    QFETCH(QString, out);
    // blankControls rewrites its argument in place, so the check compares the same variable
    // afterwards.
    text::blankControls(in, keepLineBreaks);
    QCOMPARE(in, out);
}

void TestText::trimming()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(text::trimmed(in), out);
}

void TestText::caseFolding()
{
    // Only a–z change case; accented letters keep their case in both directions.
    QCOMPARE(text::upperAZ(QStringLiteral("pomodori àèì z")), QStringLiteral("POMODORI àèì Z"));
    QCOMPARE(text::lowerAZ(QStringLiteral("ROSSI ÀÉ a")), QStringLiteral("rossi ÀÉ a"));
}

void TestText::sortedOrder_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // Folding makes "b.vai" fall between "A.vai" and "C.vai" instead of after both.
    QTest::newRow("case folded") << QStringList{"C.vai", "b.vai", "A.vai"}
                                 << QStringList{"A.vai", "b.vai", "C.vai"};
    QTest::newRow("prefix first") << QStringList{"abc", "ab", "a"} << QStringList{"a", "ab", "abc"};
    // '_' (95) sorts after capitals (Z = 90) once a-z are folded.
    QTest::newRow("by code after folding") << QStringList{"a_", "aZ", "ab"} << QStringList{"ab", "aZ", "a_"};
    // After folding, "e" compares as 'E' (69), before 'Z' (90), and 'È' (200) comes last.
    QTest::newRow("accents by code") << QStringList{"È", "e", "Z"} << QStringList{"e", "Z", "È"};
}

void TestText::sortedOrder()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    text::sortLines(in);
    QCOMPARE(in, out);
}

void TestText::cp1252RoundTrip()
{
    // Every byte from 0x20 to 0xFF must decode to exactly one character and encode back to the
    // same byte; bytes below 0x20 are not covered.
    for (int b = 0x20; b <= 0xFF; ++b) {
        const char c = static_cast<char>(b);
        const QString decoded = cp1252::decode(&c, 1);
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(cp1252::encode(decoded), QByteArray(1, c));
    }
    QCOMPARE(cp1252::decode(QByteArray("\x80\x9c\xec")), QStringLiteral("€œì"));
}

void TestText::cp1252Unmappable_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QByteArray>("out");
    // A letter with a mark that CP1252 lacks is written as its base letter.
    QTest::newRow("macron to base letter") << QStringLiteral("Ā ō") << QByteArray("A o");
    // Where CP1252 has the accented letter itself, its own byte is kept.
    QTest::newRow("caron kept when present") << QStringLiteral("Šž") << QByteArray("\x8a\x9e");
    QTest::newRow("cyrillic") << QStringLiteral("Жx") << QByteArray("?x");
    QTest::newRow("stroke letters to their base") << QStringLiteral("Łódź Đ")
                                                  << QByteArray("L\xf3"
                                                                "dz D");
    QTest::newRow("no letter to fall back on") << QStringLiteral("∑→") << QByteArray("??");
    QTest::newRow("several marks on a letter") << QStringLiteral("ő Ǖ ḗ") << QByteArray("o U e");
    // Compatibility forms are not a letter with accents: keeping their first
    // character would store another value.
    QTest::newRow("compatibility forms") << QStringLiteral("⑩ ⅓ ﬁ ǉ ²") << QByteArray("? ? ? ? \xb2");
    QTest::newRow("accented letter of another script") << QStringLiteral("Ёx") << QByteArray("?x");
    // The emoji is two UTF-16 units but becomes a single '?'.
    QTest::newRow("outside basic plane is one mark") << QStringLiteral("a😀b") << QByteArray("a?b");
}

void TestText::cp1252Unmappable()
{
    QFETCH(QString, in);
    QFETCH(QByteArray, out);
    QCOMPARE(cp1252::encode(in), out);
    // Whatever the input, unmappable characters never turn into the 0x1A control byte.
    QVERIFY(!cp1252::encode(in).contains('\x1a'));
}

void TestText::formatsIgnoreSystemLocale_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("it_IT") << "it_IT";
}

void TestText::formatsIgnoreSystemLocale()
{
    QFETCH(QString, localeName);
    // A default-constructed QLocale is a copy of the current default, kept to restore it.
    const QLocale saved;
    QLocale::setDefault(QLocale(localeName));
    QCOMPARE(formats::date(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    QCOMPARE(formats::decimal(1234.5, 2), QStringLiteral("1234,50"));
    // -0.001 rounds to zero at two places and prints without a minus sign.
    QCOMPARE(formats::decimal(-0.001, 2), QStringLiteral("0,00"));
    double v = 0;
    QVERIFY(formats::parseDecimal(QStringLiteral("12,5"), &v));
    QCOMPARE(v, 12.5);
    QCOMPARE(formats::parseDate(QStringLiteral("07/03/2026")), QDate(2026, 3, 7));
    QLocale::setDefault(saved);
}

void TestText::parseDecimal_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // Surrounding spaces are accepted, and both comma and point work as the decimal separator.
    QTest::newRow("comma") << " 7,25 " << true << 7.25;
    QTest::newRow("point") << "7.25" << true << 7.25;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("two separators") << "1,,5" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    // U+0661 is an Arabic-Indic digit; it is rejected even though it is a digit in Unicode.
    QTest::newRow("arabic digits") << "\u0661" << false << 0.0;
}

void TestText::parseDecimal()
{
    QFETCH(QString, in);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    QCOMPARE(formats::parseDecimal(in, &v), ok);
    // The value is compared only when parsing succeeds, since a failed parse makes no promise
    // about it.
    if (ok)
        QCOMPARE(v, value);
}

// The import previews' counts: one noun per count, in the right number.
void TestText::importCounts_data()
{
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("bad");
    QTest::addColumn<int>("doubtful");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("marks");
    // The rows check singular and plural nouns: 1 gives "scheda", 0 and 2 give "schede".
    QTest::newRow("one of each") << 1 << 1 << 1 << "1 scheda da importare, 1 riga con errori, 1 avviso"
                                 << "1 candidato da aggiornare, 1 riga con errori";
    QTest::newRow("none") << 0 << 0 << 0 << "0 schede da importare, 0 righe con errori, 0 avvisi"
                          << "0 candidati da aggiornare, 0 righe con errori";
    QTest::newRow("several") << 2 << 3 << 11 << "2 schede da importare, 3 righe con errori, 11 avvisi"
                             << "2 candidati da aggiornare, 3 righe con errori";
}

void TestText::importCounts()
{
    QFETCH(int, good);
    QFETCH(int, bad);
    QFETCH(int, doubtful);
    // The readings are filled with placeholder entries; only how many there are reaches
    // countsText.
    csvimport::Reading people;
    markscsv::Reading marks;
    for (int i = 0; i < good; ++i) {
        people.records.append(TScheda());
        marks.rows.append(markscsv::Row());
    }
    for (int i = 0; i < bad; ++i) {
        people.errors.append({i + 2, QStringLiteral("?")});
        marks.errors.append({i + 2, QStringLiteral("?")});
    }
    // Only the people reading gets warnings; the marks summary has no warnings part.
    for (int i = 0; i < doubtful; ++i)
        people.warnings.append({i + 2, QStringLiteral("?")});
    // QTEST compares against the current row's column named here, so the two expected strings need
    // no QFETCH.
    QTEST(people.countsText(), "candidates");
    QTEST(marks.countsText(), "marks");
}

// QTEST_GUILESS_MAIN builds main with a QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
