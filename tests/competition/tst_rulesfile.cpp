/*
 * Checks the rules file format in both directions: rulesfile::write turns a Rules value into JSON
 * bytes, and rulesfile::read parses them back into std::optional<Rules>, setting an error text
 * when it refuses. Marks are held as whole hundredths, so the tests check two things about them.
 * They must be written as short decimals, so 2750 is written as 27.5, and they must be read
 * exactly, refusing anything finer than a hundredth or above the cap. Refusals are table-driven:
 * each row pairs a bad file with the problem text that invalid() wraps into the full message. The
 * session variants tie a copy to one session name, and the same bytes must still read as an
 * ordinary file.
 */
#include "competition/rulescheck.h"
#include "competition/rulesfile.h"

#include <QTest>

using namespace competition;

namespace
{

// A file of the issue's kind around the given tests and extra keys.
QByteArray file(const QByteArray &tests, const QByteArray &extra = QByteArray(),
                const QByteArray &head = R"("formato": "sintarel-regole-concorso", "versione": 1)")
{
    // Builds the file by plain concatenation. The tests go into "prove" unchanged, and extra is
    // appended after the array's closing bracket, so it must begin with a comma. Replacing head
    // lets a row change or drop the format and version keys. For example, file({}) gives an empty
    // "prove" array.
    return "{" + head + R"(, "prove": [)" + tests + "]" + extra + "}";
}

// One valid test of each kind, with highest mark 30 and pass mark 21. Rows that are about some
// other key use them as filler.
const QByteArray kWritten = R"({"nome": "Scritta", "tipo": "scritta", "massimo": 30, "minimo": 21})";
const QByteArray kOral = R"({"nome": "Orale", "tipo": "orale", "massimo": 30, "minimo": 21})";

QString invalid(const QString &problem)
{
    // Every refusal shares this prefix, so the refusal rows give only the problem part, and
    // refusals() compares the whole message.
    return QStringLiteral("Il file delle regole non \u00e8 valido: %1.").arg(problem);
}

Rules fullRules()
{
    // Marks are in hundredths: 3000 is 30, 2750 is 27.5 and 2101 is 21.01. The titles test has no
    // pass mark (nullopt), and the three reserved posts fit within the five posts.
    Rules r;
    r.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Prova pratica"), TestKind::Pratica, 2750, 1825},
               {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2101},
               {QStringLiteral("Titoli"), TestKind::Titoli, 1001, std::nullopt}};
    r.total = TotalRule::Sum;
    r.commissioners = 3;
    r.titles = {{QStringLiteral("Insigniti di medaglia al valor militare"), false},
                {QStringLiteral("Numero dei figli a carico"), true}};
    r.youngerFirst = false;
    r.posts = 5;
    r.reserves = {{QStringLiteral("Volontari delle Forze armate"), 1}, {QStringLiteral("Legge 68/1999"), 2}};
    r.reservistRule = ReservistRule::DoesNotTakeReservedPost;
    r.eligibleCapPercent = 20;
    r.includeEligible = false;
    r.lessRepresented = LessRepresented::Female;
    return r;
}

} // namespace

class TestRulesFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void textLikeAPlaceholder();
    void minimalFile();
    void exactMarks_data();
    void exactMarks();
    void marksReadWhereTheyStand();
    void refusals_data();
    void refusals();
    void sessionCopy_data();
    void sessionCopy();
};

void TestRulesFile::roundTrip()
{
    const Rules rules = fullRules();
    // Confirms the rules themselves are acceptable first, so a failure further down lies in
    // writing or reading.
    QCOMPARE(rulesProblem(rules), QString());
    const QByteArray bytes = rulesfile::write(rules);
    // The marks are checked as text. 2750 hundredths must appear as 27.5, not 27.50, and 2101 as
    // 21.01.
    QVERIFY(bytes.contains(R"("massimo": 27.5)"));
    QVERIFY(bytes.contains(R"("minimo": 21.01)"));
    QString error;
    const std::optional<Rules> back = rulesfile::read(bytes, &error);
    QCOMPARE(error, QString());
    QVERIFY(back);
    // Compares the whole Rules value, so every field that fullRules sets must survive the round
    // trip.
    QVERIFY(*back == rules);
}

// Decimal marks are written from their own text through placeholders: a
// title that reads like one must neither be replaced nor hide a mark.
void TestRulesFile::textLikeAPlaceholder()
{
    Rules rules = fullRules();
    // Built from two literals, the title starts with the control character U+0001 followed by
    // "0:0". It is appended after the real titles, and rulesProblem must still accept it, so only
    // writing is under test.
    const QString lookalike = QStringLiteral("\u0001") + QStringLiteral("0:0");
    rules.titles.append({lookalike, false});
    QCOMPARE(rulesProblem(rules), QString());
    const QByteArray bytes = rulesfile::write(rules);
    QVERIFY(bytes.contains(R"("massimo": 27.5)"));
    QVERIFY(bytes.contains(R"("minimo": 21.01)"));
    // JSON escapes the control character, so the title must appear in this escaped form, untouched
    // by any substitution.
    QVERIFY(bytes.contains(R"("testo": "\u00010:0")"));
    QString error;
    const std::optional<Rules> back = rulesfile::read(bytes, &error);
    QCOMPARE(error, QString());
    QVERIFY(back);
    // Every test's marks are compared in full. The titles are compared by count only.
    QCOMPARE(back->tests, rules.tests);
    QCOMPARE(back->titles.size(), rules.titles.size());
}

void TestRulesFile::minimalFile()
{
    // The issue's example: the optional keys take Rules' defaults.
    const QByteArray bytes = R"({"formato": "sintarel-regole-concorso", "versione": 1,
      "prove": [{"nome": "Prima prova scritta", "tipo": "scritta", "massimo": 30, "minimo": 21},
                {"nome": "Prova orale", "tipo": "orale", "massimo": 30, "minimo": 21},
                {"nome": "Titoli", "tipo": "titoli", "massimo": 10}],
      "punteggio": "media-scritte-piu-altre", "commissari": 3, "chiave-futura": [1, 2]})";
    // Whole marks become hundredths: 30 is 3000, 21 is 2100 and 10 is 1000. expected.total is left
    // at its default, yet the file states "punteggio", so that value must read as Rules' default.
    // The unknown "chiave-futura" key has to be ignored rather than refused.
    Rules expected;
    expected.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
                      {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100},
                      {QStringLiteral("Titoli"), TestKind::Titoli, 1000, std::nullopt}};
    expected.commissioners = 3;
    QString error;
    const std::optional<Rules> rules = rulesfile::read(bytes, &error);
    QCOMPARE(error, QString());
    QVERIFY(rules && *rules == expected);
}

void TestRulesFile::exactMarks_data()
{
    QTest::addColumn<QByteArray>("number");
    // A value of -1 marks a row that read() must refuse.
    QTest::addColumn<qint64>("hundredths"); // -1: refused

    QTest::newRow("whole") << QByteArray("30") << qint64(3000);
    QTest::newRow("one decimal") << QByteArray("21.5") << qint64(2150);
    QTest::newRow("two decimals, not a binary fraction") << QByteArray("21.57") << qint64(2157);
    // Multiplying the double 0.29 by 100 gives 28.999..., so truncating would yield 28. The
    // expected 29 needs the number's text read as a decimal.
    QTest::newRow("0.29 is 28.999... times 100 in binary") << QByteArray("0.29") << qint64(29);
    QTest::newRow("trailing zeros") << QByteArray("21.500") << qint64(2150);
    // 2.15e1 and 2150e-2 are both 21.5, which is 2150 hundredths, and 0.3E+2 is 30, which is 3000.
    QTest::newRow("exponent") << QByteArray("2.15e1") << qint64(2150);
    QTest::newRow("negative exponent") << QByteArray("2150e-2") << qint64(2150);
    QTest::newRow("capital exponent, plus sign") << QByteArray("0.3E+2") << qint64(3000);
    QTest::newRow("many zeros below the hundredths")
        << QByteArray("21.5000000000000000000000") << qint64(2150);
    // Zeros below the hundredths are accepted, but a single nonzero digit 22 places down is
    // refused. The value is taken exactly, not rounded.
    QTest::newRow("a digit far below the hundredths")
        << QByteArray("21.5000000000000000000001") << qint64(-1);
    // 10000 (1000000 hundredths) is the highest mark accepted. One hundredth more is refused, and
    // so is 1e300.
    QTest::newRow("exactly the cap") << QByteArray("10000") << qint64(1000000);
    QTest::newRow("three decimals") << QByteArray("21.575") << qint64(-1);
    QTest::newRow("a thousandth") << QByteArray("21.001") << qint64(-1);
    // A JSON string is refused even when it holds digits.
    QTest::newRow("a string") << QByteArray("\"30\"") << qint64(-1);
    QTest::newRow("beyond the cap") << QByteArray("10000.01") << qint64(-1);
    QTest::newRow("huge") << QByteArray("1e300") << qint64(-1);
}

void TestRulesFile::exactMarks()
{
    QFETCH(QByteArray, number);
    QFETCH(qint64, hundredths);
    // The number's text is spliced unparsed after "massimo", so exponents and trailing zeros reach
    // read() exactly as the row writes them.
    const QByteArray bytes = file(R"({"nome": "Orale", "tipo": "orale", "massimo": )" + number + "}");
    QString error;
    const std::optional<Rules> rules = rulesfile::read(bytes, &error);
    if (hundredths < 0) {
        QVERIFY(!rules);
        // The refusal must name the field and the test, with the name in guillemets.
        QVERIFY2(error.contains(QStringLiteral("voto massimo della prova \u00abOrale\u00bb")),
                 qPrintable(error));
    } else {
        QVERIFY2(rules, qPrintable(error));
        QCOMPARE(rules->tests[0].maximum, hundredths);
    }
}

void TestRulesFile::marksReadWhereTheyStand()
{
    // Keys named like marks elsewhere in the file, and in a test's name, are not taken for its marks.
    const QByteArray bytes = R"({"formato": "sintarel-regole-concorso", "versione": 1,
        "altro": {"prove": [{"massimo": 99}]},
        "prove": [{"nome": "Orale \"massimo\": 7, [{", "tipo": "orale", "extra": {"massimo": 5},
                   "massimo": 27.25, "minimo": 1.5e1},
                  {"tipo": "titoli", "nota": [true, null, 3.333], "massimo": 0.5, "nome": "Titoli"}],
        "dopo": {"prove": [{"minimo": 1}]}})";
    QString error;
    const std::optional<Rules> rules = rulesfile::read(bytes, &error);
    QVERIFY2(rules, qPrintable(error));
    QCOMPARE(rules->tests.size(), 2);
    // The escaped quotes in the name come back decoded.
    QCOMPARE(rules->tests[0].name, QStringLiteral("Orale \"massimo\": 7, [{"));
    QCOMPARE(rules->tests[0].maximum, 2725);
    QCOMPARE(rules->tests[0].pass, std::optional<Hundredths>(1500));
    QCOMPARE(rules->tests[1].maximum, 50);
    QCOMPARE(rules->tests[1].pass, std::nullopt);
}

void TestRulesFile::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");

    // The text stops after a comma. It is 39 characters long, and the expected message reports
    // character 40.
    QTest::newRow("malformed") << QByteArray(R"({"formato": "sintarel-regole-concorso",)")
                               << "il testo non \u00e8 JSON (errore al carattere 40)";
    QTest::newRow("an array") << QByteArray("[1]") << "il testo non \u00e8 un oggetto JSON";
    QTest::newRow("unknown format") << file(kWritten, {}, R"("formato": "altro", "versione": 1)")
                                    << "formato \u00abaltro\u00bb non riconosciuto";
    QTest::newRow("unknown version") << file(kWritten, {},
                                             R"("formato": "sintarel-regole-concorso", "versione": 2)")
                                     << "versione 2 non riconosciuta";
    QTest::newRow("no version") << file(kWritten, {}, R"("formato": "sintarel-regole-concorso")")
                                << "manca la versione";
    // An empty "prove" array is refused.
    QTest::newRow("no tests") << file({}) << "nessuna prova";
    QTest::newRow("pass mark above the highest")
        << file(R"({"nome": "Scritta", "tipo": "scritta", "massimo": 30, "minimo": 30.01})")
        << "il voto minimo della prova \u00abScritta\u00bb (30,01) supera il voto massimo (30)";
    QTest::newRow("negative pass mark")
        << file(R"({"nome": "Scritta", "tipo": "scritta", "massimo": 30, "minimo": -1})")
        << "il voto minimo della prova \u00abScritta\u00bb \u00e8 negativo";
    // The range in the message, 0,01 to 10000, is the same cap that exactMarks tests.
    QTest::newRow("highest mark zero")
        << file(R"({"nome": "Scritta", "tipo": "scritta", "massimo": 0})")
        << "il voto massimo della prova \u00abScritta\u00bb deve essere da 0,01 a "
           "10000";
    // "scritta " clashes with "Scritta", so names are compared without regard to case or trailing
    // spaces. The message shows the later name trimmed.
    QTest::newRow("two tests with one name")
        << file(kWritten + "," + kOral + R"(,{"nome": "scritta ", "tipo": "orale", "massimo": 30})")
        << "due prove si chiamano \u00abscritta\u00bb";
    QTest::newRow("unknown kind")
        << file(R"({"nome": "Colloquio", "tipo": "colloquio", "massimo": 30})")
        << "tipo \u00abcolloquio\u00bb della prova \u00abColloquio\u00bb non riconosciuto";
    // The message numbers the tests from 1.
    QTest::newRow("a test without name")
        << file(R"({"tipo": "orale", "massimo": 30})") << "la prova 1 \u00e8 senza \u00abnome\u00bb";
    QTest::newRow("pass mark on titles")
        << file(R"({"nome": "Titoli", "tipo": "titoli", "massimo": 10, "minimo": 2})")
        << "la prova \u00abTitoli\u00bb \u00e8 di titoli e non ha un voto minimo";
    // 0 and 10 commissioners are each one step outside the range of 1 to 9.
    QTest::newRow("no commissioners") << file(kWritten, R"(, "commissari": 0)")
                                      << "\u00abcommissari\u00bb deve essere un numero intero da 1 a 9";
    QTest::newRow("ten commissioners") << file(kWritten, R"(, "commissari": 10)")
                                       << "\u00abcommissari\u00bb deve essere un numero intero da 1 a 9";
    QTest::newRow("unknown total rule")
        << file(kWritten, R"(, "punteggio": "media")") << "\u00abpunteggio\u00bb media non riconosciuto";
    // Builds eleven valid tests, P1 to P11, one more than the limit of 10.
    QByteArray eleven;
    for (int i = 1; i <= 11; ++i)
        eleven += (i > 1 ? "," : "") +
                  QStringLiteral(R"({"nome": "P%1", "tipo": "orale", "massimo": 30})").arg(i).toUtf8();
    QTest::newRow("too many tests") << file(eleven) << "troppe prove (11, al massimo 10)";
    QByteArray titles;
    // Builds 33 yes/no titles, one more than the limit of 32.
    for (int i = 1; i <= 33; ++i)
        titles += (i > 1 ? "," : "") + QStringLiteral(R"({"testo": "T%1", "tipo": "si-no"})").arg(i).toUtf8();
    QTest::newRow("too many titles") << file(kWritten, ", \"titoli\": [" + titles + "]")
                                     << "troppi titoli (33, al massimo 32)";
    QTest::newRow("unknown title kind")
        << file(kWritten, R"(, "titoli": [{"testo": "Figli", "tipo": "conta"}])")
        << "\u00abtipo\u00bb conta non riconosciuto";
    QTest::newRow("a title named as a test")
        << file(kWritten, R"(, "titoli": [{"testo": "Scritta", "tipo": "si-no"}])")
        << "\u00abScritta\u00bb \u00e8 sia una prova sia un titolo";
    // A test may not take a name used as a column of the marks file, such as "Stato".
    QTest::newRow("a test named as a column of the marks file")
        << file(R"({"nome": "Stato", "tipo": "orale", "massimo": 30})")
        << "\u00abStato\u00bb \u00e8 il nome di una colonna del file dei voti";
    // A title shaped like a reserve's column is refused even though this file declares no
    // reserves.
    QTest::newRow("a title named as a reserve's column")
        << file(kWritten, R"(, "titoli": [{"testo": "Riserva: volontari", "tipo": "si-no"}])")
        << "\u00abRiserva: volontari\u00bb \u00e8 il nome di una colonna del file dei voti";
    QByteArray reserves;
    // Nine reserves of one post each, with 20 posts, so the reserved total fits and only the count
    // of reserves (limit 8) is refused.
    for (int i = 1; i <= 9; ++i)
        reserves += (i > 1 ? "," : "") + QStringLiteral(R"({"nome": "R%1", "posti": 1})").arg(i).toUtf8();
    QTest::newRow("too many reserves") << file(kWritten, ", \"posti\": 20, \"riserve\": [" + reserves + "]")
                                       << "troppe riserve (9, al massimo 8)";
    // The reserved posts add up to 2 + 1 = 3, more than the 2 posts.
    QTest::newRow("reserved posts above the posts")
        << file(kWritten,
                R"(, "posti": 2, "riserve": [{"nome": "A", "posti": 2}, {"nome": "B", "posti": 1}])")
        << "i posti riservati (3) superano i posti (2)";
    // "posti" must be a whole number, so 2.5 is refused, and the message states the range 0 to
    // 1000000.
    QTest::newRow("posts not whole") << file(kWritten, R"(, "posti": 2.5)")
                                     << "\u00abposti\u00bb deve essere un numero intero da 0 a 1000000";
    QTest::newRow("cap above 100")
        << file(kWritten, R"(, "limite-idonei-percento": 101)")
        << "\u00ablimite-idonei-percento\u00bb deve essere un numero intero da 0 a 100";
    QTest::newRow("flag as text") << file(kWritten, R"(, "piu-giovane": "si")")
                                  << "\u00abpiu-giovane\u00bb deve essere true o false";
    QTest::newRow("unknown reservist rule") << file(kWritten, R"(, "riservatario-per-merito": "sempre")")
                                            << "\u00abriservatario-per-merito\u00bb sempre non riconosciuto";
    // A JSON file that is valid but holds a string of 1 MB of 'x', which takes it past the size
    // cap.
    QTest::newRow("over the size cap")
        << file(kWritten, ", \"nota\": \"" + QByteArray(1024 * 1024, 'x') + "\"")
        << "file troppo grande (pi\u00f9 di 1 MB)";
}

void TestRulesFile::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QString error;
    // A refusal must return no Rules and give exactly the wrapped message.
    QVERIFY(!rulesfile::read(bytes, &error));
    QCOMPARE(error, invalid(problem));
}

void TestRulesFile::sessionCopy_data()
{
    // A null writtenFor means the bytes come from plain write() with no session. readForSession
    // then names an empty session «» in its message.
    QTest::addColumn<QString>("writtenFor");
    QTest::addColumn<QString>("readFor");
    QTest::addColumn<QString>("error");

    QTest::newRow("its own session") << "Concorso 2026"
                                     << "Concorso 2026" << QString();
    QTest::newRow("another session") << "Concorso 2025"
                                     << "Concorso 2026"
                                     << "Le regole del concorso accanto alla sessione \u00abConcorso "
                                        "2026\u00bb appartengono alla sessione "
                                        "\u00abConcorso 2025\u00bb: non vengono usate.";
    QTest::newRow("an exported file, no session") << QString() << "Concorso 2026"
                                                  << "Le regole del concorso accanto alla sessione "
                                                     "\u00abConcorso 2026\u00bb appartengono alla sessione "
                                                     "\u00ab\u00bb: non vengono usate.";
}

void TestRulesFile::sessionCopy()
{
    QFETCH(QString, writtenFor);
    QFETCH(QString, readFor);
    QFETCH(QString, error);
    const Rules rules = fullRules();
    // isNull, not isEmpty, decides which writer is used.
    const QByteArray bytes =
        writtenFor.isNull() ? rulesfile::write(rules) : rulesfile::writeForSession(rules, writtenFor);
    QString message;
    const std::optional<Rules> back = rulesfile::readForSession(bytes, readFor, &message);
    QCOMPARE(message, error);
    // A value must come back exactly when there is no message, and for the matching session it
    // must equal the rules that were written.
    QCOMPARE(back.has_value(), error.isEmpty());
    if (back)
        QVERIFY(*back == rules);
    // The session's copy is an ordinary rules file too.
    QVERIFY(rulesfile::read(bytes, &message));
}

QTEST_GUILESS_MAIN(TestRulesFile)
#include "tst_rulesfile.moc"
