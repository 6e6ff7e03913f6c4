#include "competition/marks.h"
#include "competition/markscsv.h"

#include <QMultiHash>
#include <QTest>

using namespace competition;

namespace
{

// Builds the rules the cases read against: two tests, the given commissioner count, a yes/no title
// and a counted title (the bool), three posts and one reserve. The commissioner count decides
// which column names the reader accepts, as the refusal cases show.
Rules rules(int commissioners)
{
    Rules r;
    r.tests = {{QStringLiteral("Scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100}};
    r.commissioners = commissioners;
    r.titles = {{QStringLiteral("Invalidi di guerra"), false}, {QStringLiteral("Figli a carico"), true}};
    r.posts = 3;
    r.reserves = {{QStringLiteral("Volontari"), 1}};
    return r;
}

// Five records; 3 and 4 share a fiscal code (a candidate entered twice).
QList<int> lookup(const QString &code)
{
    // Keys are upper case only. The lower-case codes in the cases find their records, so the
    // reader must pass codes here in upper case.
    static const QMultiHash<QString, int> codes{{QStringLiteral("RSSMRA80A01H501U"), 1},
                                                {QStringLiteral("VRDLGU85B02F205X"), 2},
                                                {QStringLiteral("BNCGNN90C03L219Y"), 3},
                                                {QStringLiteral("BNCGNN90C03L219Y"), 4}};
    // Sorting fixes the order of the records that share a code, so the duplicate message reads "N.
    // 3, 4" on every run.
    QList<int> found = codes.values(code);
    std::sort(found.begin(), found.end());
    return found;
}

QString stateLetter(Attendance a)
{
    // Takes one letter of "PART" by the enum's integer value. The cases expect P for Presente, A
    // for Assente and R for Ritirato.
    return QStringLiteral("PART").mid(int(a), 1);
}

// "2:1 Scritta=21,50/-/22,00 P; Invalidi di guerra=1; Volontari; 28/02/1990": the row, the
// record, and what the update makes of a candidate with nothing yet.
QString described(const markscsv::Row &row, int commissioners)
{
    CandidateMarks m;
    // Applying to a fresh CandidateMarks shows exactly what the row sets. The commissioner count
    // sizes each test's mark list, so a commissioner left unset prints as "-" (for example
    // "21,00/-/22,50").
    row.update.applyTo(m, commissioners);
    QStringList parts;
    // The tests come out in key order, which is alphabetical in every expectation, so "Prova
    // orale" prints before "Scritta" whatever the column order.
    for (auto t = m.tests.begin(); t != m.tests.end(); ++t) {
        QStringList marks;
        for (const auto &mark : t->marks)
            marks.append(mark ? scoreText(*mark) : QStringLiteral("-"));
        parts.append(QStringLiteral("%1=%2 %3").arg(t.key(), marks.join(u'/'), stateLetter(t->state)));
    }
    for (auto t = m.titles.begin(); t != m.titles.end(); ++t)
        parts.append(QStringLiteral("%1=%2").arg(t.key()).arg(t.value()));
    parts += m.reserves;
    if (m.birthDate.isValid())
        parts.append(m.birthDate.toString(QStringLiteral("dd/MM/yyyy")));
    return QStringLiteral("%1:%2 %3")
        .arg(row.row)
        .arg(row.recordNumber)
        .arg(parts.join(QStringLiteral("; ")));
}

} // namespace

class TestMarksCsv : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void refusals_data();
    void refusals();
    void updateMergesIntoMarks();
};

void TestMarksCsv::rows_data()
{
    QTest::addColumn<int>("commissioners");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("errors");

    // Blanks around a number are trimmed, and both decimal separators are read: "21,5" becomes
    // 21,50. An empty cell leaves that test out of the update, so record 2 carries Scritta only.
    QTest::newRow("by number, comma and point, blanks around")
        << 1 << QByteArray("N.;Scritta;Prova orale\n1; 21,5 ;22.75\n2;30;\n")
        << QStringList{"2:1 Prova orale=22,75 P; Scritta=21,50 P", "3:2 Scritta=30,00 P"} << QStringList();
    // Header names match in any case and a comma works as the separator. The quoted "21,5" keeps
    // its comma, and the lower-case code still finds record 1.
    QTest::newRow("by fiscal code, any case, comma separated")
        << 1 << QByteArray("codice fiscale,scritta\nrssmra80a01h501u,\"21,5\"\n")
        << QStringList{"2:1 Scritta=21,50 P"} << QStringList();
    QTest::newRow("candidates not found")
        << 1
        << QByteArray("N.;Codice fiscale;Scritta\n9;;21\n0;;21\nabc;;21\n;XXXXXX00X00X000X;21\n"
                      ";BNCGNN90C03L219Y;21\n1;VRDLGU85B02F205X;21\n;;21\n2;VRDLGU85B02F205X;21\n"
                      ";vrdlgu85b02f205x;22\n")
        << QStringList{"9:2 Scritta=21,00 P"}
        << QStringList{"Riga 2: scheda N. 9 non trovata",
                       "Riga 3: scheda N. 0 non trovata",
                       "Riga 4: scheda N. abc non trovata",
                       "Riga 5: codice fiscale XXXXXX00X00X000X non trovato",
                       "Riga 6: codice fiscale BNCGNN90C03L219Y presente in pi\u00f9 schede (N. 3, 4)",
                       "Riga 7: il codice fiscale VRDLGU85B02F205X non \u00e8 quello della scheda N. 1",
                       "Riga 8: manca il candidato (N. o codice fiscale)",
                       "Riga 10: candidato gi\u00e0 alla riga 9"};
    const QString range =
        QStringLiteral("Il voto deve essere un numero da 0 a 30 con al massimo due decimali.");
    QTest::newRow("marks out of range or unreadable")
        << 1 << QByteArray("N.;Scritta;Prova orale\n1;30,01;21\n2;ventuno;21\n3;21,555;-1\n4;0;30\n")
        << QStringList{"5:4 Prova orale=30,00 P; Scritta=0,00 P"}
        << QStringList{QStringLiteral("Riga 2: Scritta: \u00ab30,01\u00bb non accettato. %1").arg(range),
                       QStringLiteral("Riga 3: Scritta: \u00abventuno\u00bb non accettato. %1").arg(range),
                       QStringLiteral("Riga 4: Scritta: \u00ab21,555\u00bb non accettato. %1; Prova orale: "
                                      "\u00ab-1\u00bb non accettato. %1")
                           .arg(range)};
    // With three commissioners each mark has its own column, "Commissario" matches in any case,
    // and commissioner 2 may be missing. An empty Stato means present, and "assente" with no marks
    // gives A. The state touches only Prova orale, the one test the file carries.
    QTest::newRow("each commissioner, state for the tests carried")
        << 3
        << QByteArray(
               "N.;Prova orale - commissario 1;Prova orale - Commissario 3;Stato\n1;21;22,5;\n2;;;assente\n"
               "3;25;25;Ritirato\n4;25;25;malato\n")
        << QStringList{"2:1 Prova orale=21,00/-/22,50 P", "3:2 Prova orale=-/-/- A",
                       "4:3 Prova orale=25,00/-/25,00 R"}
        << QStringList{
               "Riga 5: stato \u00abmalato\u00bb non riconosciuto: Presente, Assente, Ritirato o Escluso"};
    QTest::newRow("titles, reserves and birth dates")
        << 1
        << QByteArray("N.;Invalidi di guerra;Figli a carico;Riserva: Volontari;Data di nascita;Note\n"
                      "1;S\xc3\xac;3;S\xc3\xac;28/02/1990;x\n2;No;;;;\n3;forse;tre;boh;31/02/1990;\n"
                      "4;;100;;1990-02-28;\n")
        << QStringList{"2:1 Figli a carico=3; Invalidi di guerra=1; Volontari; 28/02/1990", "3:2 "}
        << QStringList{
               "Riga 4: Invalidi di guerra: \u00abforse\u00bb non riconosciuto (S\u00ec, No o vuoto); "
               "Figli a carico: \u00abtre\u00bb non riconosciuto (un numero da 0 a 99); Riserva: "
               "Volontari: \u00abboh\u00bb non riconosciuto (S\u00ec o vuoto); data di nascita non "
               "leggibile (31/02/1990)",
               "Riga 5: Figli a carico: \u00ab100\u00bb non riconosciuto (un numero da 0 a 99)"};
    QTest::newRow("unclosed quotes, blank rows skipped")
        << 1 << QByteArray("N.;Scritta\n\n;\n1;\"21\n") << QStringList()
        << QStringList{"Riga 4: virgolette non chiuse"};
}

void TestMarksCsv::rows()
{
    QFETCH(int, commissioners);
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, errors);
    // 5 is the record count that makes N. 9 unknown, and lookup resolves fiscal codes. None of
    // these cases may be refused as a whole.
    const markscsv::Reading r = markscsv::read(csv, ::rules(commissioners), 5, lookup);
    QCOMPARE(r.refusal, QString());
    QStringList shown;
    for (const markscsv::Row &row : r.rows)
        shown.append(described(row, commissioners));
    QCOMPARE(shown, rows);
    QStringList problems;
    for (const csvimport::Problem &p : r.errors)
        problems.append(QStringLiteral("Riga %1: %2").arg(p.row).arg(p.reason));
    QCOMPARE(problems, errors);
}

void TestMarksCsv::refusals_data()
{
    QTest::addColumn<int>("commissioners");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("refusal");

    // Without an N. or Codice fiscale column the whole file is refused, rather than every line
    // failing.
    QTest::newRow("no candidate column")
        << 1 << QByteArray("Candidato;Scritta\nRossi;21\n")
        << "il file non contiene la colonna N. o Codice fiscale che indica il "
           "candidato.";
    // A candidate column alone is not enough: at least one column of marks, titles, reserves or
    // dates must be present.
    QTest::newRow("nothing to import") << 1 << QByteArray("N.;Candidato\n1;Rossi\n")
                                       << "il file non contiene colonne di voti, titoli, riserve o date di "
                                          "nascita.";
    // With three commissioners a bare test column cannot say whose mark it is, so the file is
    // refused.
    QTest::newRow("a bare test with three commissioners")
        << 3 << QByteArray("N.;Scritta\n1;21\n")
        << "la prova \u00abScritta\u00bb ha 3 commissari: i voti vanno nelle colonne \u00abScritta - "
           "commissario "
           "1\u00bb, \u00abScritta - commissario 2\u00bb e cos\u00ec via.";
    QTest::newRow("a commissioner too many") << 3 << QByteArray("N.;Scritta - commissario 4\n1;21\n")
                                             << "la colonna \u00abScritta - commissario 4\u00bb non "
                                                "corrisponde a nessun commissario: i commissari "
                                                "sono 3.";
    // The bare column and the commissioner-1 column name the same mark when there is one
    // commissioner.
    QTest::newRow("one mark twice") << 1 << QByteArray("N.;Scritta;Scritta - commissario 1\n1;21;22\n")
                                    << "le colonne \u00abScritta\u00bb e \u00abScritta - commissario 1\u00bb "
                                       "dicono la stessa cosa.";
    // Stato needs a marks column to apply to; a title column does not count.
    QTest::newRow("state without marks")
        << 1 << QByteArray("N.;Stato;Invalidi di guerra\n1;Assente;No\n")
        << "la colonna Stato vale per le prove di cui il file porta i voti, e "
           "il file non ne porta nessuna.";
    // A header with no lines and a file with no header get different refusals.
    QTest::newRow("header only") << 1 << QByteArray("N.;Scritta\n")
                                 << "il file non contiene nessun candidato.";
    QTest::newRow("empty file") << 1 << QByteArray()
                                << "il file non contiene la riga di intestazione con i nomi delle colonne.";
}

void TestMarksCsv::refusals()
{
    QFETCH(int, commissioners);
    QFETCH(QByteArray, csv);
    QFETCH(QString, refusal);
    const markscsv::Reading r = markscsv::read(csv, ::rules(commissioners), 5, lookup);
    // Every refusal carries the "Attenzione: " prefix, and a refused reading holds neither rows
    // nor line errors.
    QCOMPARE(r.refusal, QStringLiteral("Attenzione: ") + refusal);
    QVERIFY(r.rows.isEmpty() && r.errors.isEmpty());
    QVERIFY(!r.importable());
}

void TestMarksCsv::updateMergesIntoMarks()
{
    // A second file for the other commissioner's column keeps the first file's marks.
    CandidateMarks m;
    // Held before the import: commissioner 1's Scritta mark with an Assente state, both Prova
    // orale marks, a title and a reserve.
    m.tests.insert(QStringLiteral("Scritta"), TestMarks{{2100, std::nullopt}, Attendance::Assente});
    m.tests.insert(QStringLiteral("Prova orale"), TestMarks{{2500, 2600}, Attendance::Presente});
    m.titles.insert(QStringLiteral("Invalidi di guerra"), 1);
    m.reserves = {QStringLiteral("Volontari")};
    const markscsv::Reading r = markscsv::read(
        "N.;Scritta - commissario 2;Stato;Invalidi di guerra;Riserva: Volontari\n1;22;;No;\n2;23;;;\n",
        ::rules(2), 5, lookup);
    QCOMPARE(r.countsText(), QStringLiteral("2 candidati da aggiornare, 0 righe con errori"));
    // Record 1's update fills commissioner 2 with 22 and keeps 21. The blank Stato turns Assente
    // into Presente, and "No" and the blank reserve clear what was held. Prova orale, which the
    // file does not carry, stays as it was.
    r.rows[0].update.applyTo(m, 2);
    CandidateMarks expected;
    expected.tests.insert(QStringLiteral("Scritta"), TestMarks{{2100, 2200}, Attendance::Presente});
    expected.tests.insert(QStringLiteral("Prova orale"), TestMarks{{2500, 2600}, Attendance::Presente});
    QVERIFY(m == expected);
    // The expected 47,00 is the two tests' averages added: (21+22)/2 + (25+26)/2 = 21,50 + 25,50.
    QCOMPARE(evaluate(::rules(2), m).scoreField(), QStringLiteral("47,00"));

    // The second line names record 1 again with an unreadable mark. The counts therefore use the
    // singular forms: one candidate and one line with errors.
    const markscsv::Reading one =
        markscsv::read("N.;Scritta - commissario 2\n1;22\n1;x\n", ::rules(2), 5, lookup);
    QCOMPARE(one.countsText(), QStringLiteral("1 candidato da aggiornare, 1 riga con errori"));
}

QTEST_GUILESS_MAIN(TestMarksCsv)
#include "tst_markscsv.moc"
