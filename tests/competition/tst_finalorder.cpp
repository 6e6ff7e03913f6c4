/*
 * Checks finalOrder, which places candidates by total and breaks ties with preference titles, age
 * and the less represented gender, together with the TieBreak it uses and genderOfCode. entriesOf,
 * rulesOf and shown let each data row describe one ranking as short strings. entriesOf turns
 * pipe-separated rows into Entry records numbered by list position. rulesOf turns a comma list
 * into the ordered titles, and shown renders the placements as "position name / reason" lines.
 * Each order row fixes the titles, the younger-first switch and the less represented gender, then
 * checks positions, shared positions and the reason each candidate precedes the next.
 */
#include "competition/finalorder.h"
#include "tools/fiscalcode.h"

#include <QTest>

using namespace competition;

namespace
{
// Fixed day handed to every finalOrder and TieBreak call, so results do not change with the day
// the suite runs.
const QDate kToday(2026, 6, 1);

// A valid fiscal code from its first fifteen characters.
QString code(const QString &first15)
{
    // The result has sixteen characters and passes the check. genderOfCode_data swaps the last
    // character to get a code that fails it.
    return first15 + fiscalcode::expectedCheckCharacter(first15);
}

// Reads a comma-decimal score as hundredths: "29,99" gives 29*100+99 = 2999 and "30" gives 3000.
// The decimal part is added as a whole count of hundredths, so the rows write it with two digits.
Hundredths hundredths(const QString &score)
{
    const QStringList parts = score.split(u',');
    return parts.at(0).toLongLong() * 100 + parts.value(1, QStringLiteral("0")).toLongLong();
}

// "Name|total|titles|birth date|fiscal code's first 15|gender": titles as
// "A,B=2" (A held, B counted twice); total "no" for a candidate not eligible;
// gender F or M overrides the code's. Record numbers follow the list.
QList<Entry> entriesOf(const QStringList &rows)
{
    QList<Entry> entries;
    for (const QString &row : rows) {
        const QStringList f = row.split(u'|');
        Entry e;
        // Record numbers start at 1 in row order. The age-off row expects tied candidates listed
        // in this order.
        e.number = entries.size() + 1;
        e.name = f.at(0);
        e.eligible = f.at(1) != QStringLiteral("no");
        // An ineligible row gets total 0, and the first order row expects such a candidate (Ugo)
        // to be absent from the placements.
        e.total = e.eligible ? hundredths(f.at(1)) : 0;
        for (const QString &t : f.value(2).split(u',', Qt::SkipEmptyParts)) {
            const QStringList kv = t.split(u'=');
            // A title written without "=n" counts once, and "Figli=3" stores 3.
            e.titles.insert(kv.at(0), kv.value(1, QStringLiteral("1")).toInt());
        }
        // An empty or absent date field gives an invalid QDate. The cases expect such a candidate
        // to take the fiscal code's date, or to follow those with a date.
        e.birthDate = QDate::fromString(f.value(3), Qt::ISODate);
        // Only rows with a fifth field get a fiscal code, completed with its check character.
        if (!f.value(4).isEmpty())
            e.fiscalCode = code(f.value(4));
        const QString g = f.value(5);
        // Any gender field other than F or M, including none, leaves the gender to be read from
        // the fiscal code.
        e.gender = g == QStringLiteral("F")   ? Gender::Female
                   : g == QStringLiteral("M") ? Gender::Male
                                              : Gender::FromFiscalCode;
        entries.append(e);
    }
    return entries;
}

// "A,B#": B counted.
Rules rulesOf(const QString &titles, bool youngerFirst, LessRepresented less = LessRepresented::NotStated)
{
    Rules rules;
    // The list order is the precedence order. A trailing '#' marks a counted title and is removed
    // from its name.
    for (QString t : titles.split(u',', Qt::SkipEmptyParts)) {
        const bool counted = t.endsWith(u'#');
        if (counted)
            t.chop(1);
        rules.titles.append({t, counted});
    }
    rules.youngerFirst = youngerFirst;
    rules.lessRepresented = less;
    return rules;
}

// "position name" and, after " / ", the reason.
QStringList shown(const FinalOrder &order, const QList<Entry> &entries)
{
    QStringList out;
    for (const Placed &p : order.placed) {
        // p.entry indexes the list given to finalOrder, so the same list must be passed here.
        QString line = QString::number(p.position) + u' ' + entries.at(p.entry).name;
        if (!p.reason.isEmpty())
            line += QStringLiteral(" / ") + p.reason;
        out.append(line);
    }
    return out;
}

// Reason texts the expected lines must match exactly. kTitle is followed by the deciding title's
// name.
const QString kTitle = QStringLiteral("precede per titolo di preferenza: ");
const QString kAge = QStringLiteral("precede per minore età");
} // namespace

class TestFinalOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QString>("titles");
        QTest::addColumn<bool>("youngerFirst");
        QTest::addColumn<int>("less");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QStringList>("expected");

        const int none = int(LessRepresented::NotStated);
        // Bea's title A does not lift her 29,99 above Anna's 30,00.
        QTest::newRow("total first, titles never beat a higher total")
            << "A" << true << none
            << QStringList{"Bea|29,99|A|2000-01-01", "Anna|30,00||1970-01-01", "Ugo|no|A"}
            << QStringList{"1 Anna", "2 Bea"};
        // Anna's A outranks Dora's B and C though Anna is the oldest. Bruno has no title and comes
        // last though he is the youngest.
        QTest::newRow("titles in the list's order: a later title never beats an earlier one")
            << "A,B,C" << true << none
            << QStringList{"Dora|30,00|B,C|2000-01-01", "Bruno|30,00||2001-01-01", "Anna|30,00|A|1960-01-01",
                           "Carlo|30,00|C|1999-01-01"}
            << QStringList{"1 Anna / " + kTitle + "A", "2 Dora / " + kTitle + "B",
                           "3 Carlo / " + kTitle + "C", "4 Bruno"};
        // Bea's three Figli beat everyone. Anna and Dino tie on one Figli and Anna's B decides.
        // Ciro holds B but no Figli, so he follows Dino.
        QTest::newRow("a counted title: more precedes fewer, before a yes/no title after it")
            << "Figli#,B" << true << none
            << QStringList{"Anna|30,00|Figli=1,B", "Bea|30,00|Figli=3", "Ciro|30,00|B", "Dino|30,00|Figli=1"}
            << QStringList{"1 Bea / " + kTitle + "Figli", "2 Anna / " + kTitle + "B",
                           "3 Dino / " + kTitle + "Figli", "4 Ciro"};
        QTest::newRow("equal titles: the younger first")
            << "A" << true << none << QStringList{"Anna|30,00|A|1990-05-01", "Bea|30,00|A|1995-02-03"}
            << QStringList{"1 Bea / " + kAge, "2 Anna"};
        // Anna and Ciro, both undated, share position 2 with no reason between them.
        QTest::newRow("without a date, after those with one")
            << "" << true << none << QStringList{"Anna|30,00||", "Bea|30,00||1950-01-01", "Ciro|30,00||"}
            << QStringList{"1 Bea / " + kAge, "2 Anna", "2 Ciro"};
        QTest::newRow("age off: equal titles share the position, by record number")
            << "A" << false << none << QStringList{"Anna|30,00||1990-05-01", "Bea|30,00||1995-02-03"}
            << QStringList{"1 Anna", "1 Bea"};
        // The two at 35,00 share position 2, so the next position is 4. Ciro is listed before Bea
        // because his record number is lower.
        QTest::newRow("shared positions 1, 2, 2, 4")
            << "" << true << none
            << QStringList{"Dino|28,00||1980-01-01", "Ciro|35,00||1990-01-01", "Anna|40,00||1980-01-01",
                           "Bea|35,00||1990-01-01"}
            << QStringList{"1 Anna", "2 Ciro", "2 Bea", "4 Dino"};
        // Ciro and Bea tie on everything and share 1, yet each carries the age reason by which
        // they precede Ezio. Fabio has no reason because Anna's lower total alone places her after
        // him.
        QTest::newRow("a shared position carries the reason it precedes the next of equal total")
            << "A" << true << none
            << QStringList{"Ezio|35,00|A|1980-01-01", "Ciro|35,00|A|1990-01-01", "Bea|35,00|A|1990-01-01",
                           "Fabio|35,00||2005-01-01", "Anna|34,00|A|2005-01-01"}
            << QStringList{"1 Ciro / " + kAge, "1 Bea / " + kAge, "3 Ezio / " + kTitle + "A", "4 Fabio",
                           "5 Anna"};
        // Anna and Ciro have no date field, so the code's date is used. Bea's explicit date wins
        // over her code's and places her last.
        QTest::newRow("the fiscal code's date when there is no override; the override wins")
            << "" << true << none
            << QStringList{"Anna|30,00|||RSSNNA90A41H501", "Bea|30,00||1985-01-01|RSSBEA99A41H501",
                           "Ciro|30,00|||RSSCRI95A01H501"}
            << QStringList{"1 Ciro / " + kAge, "2 Anna / " + kAge, "3 Bea"};
        // Bea, whose code is read as female, and Ciro, whose F overrides his code, both hold the
        // less represented title. Dora's A puts her first, Ciro beats Bea by age, and Anna holds
        // neither title.
        QTest::newRow("the less represented gender from the code, or the override")
            << "A," + kLessRepresentedTitle << true << int(LessRepresented::Female)
            << QStringList{"Anna|30,00||2000-01-01|RSSNNA70A01H501", "Bea|30,00||1970-01-01|RSSBEA70A41H501",
                           "Ciro|30,00||1971-01-01|RSSCRI71A01H501|F",
                           "Dora|30,00|A|1960-01-01|RSSDRA60A01H501"}
            << QStringList{"1 Dora / " + kTitle + "A", "2 Ciro / " + kAge,
                           "3 Bea / " + kTitle + kLessRepresentedTitle, "4 Anna"};
        // With the gender not stated, the title Bea lists gives her nothing, so age alone puts
        // Anna first.
        QTest::newRow("the less represented gender not stated: nobody holds it")
            << kLessRepresentedTitle << true << none
            << QStringList{"Anna|30,00||2000-01-01|RSSNNA00A01H501",
                           "Bea|30,00|" + kLessRepresentedTitle + "|1970-01-01|RSSBEA70A41H501"}
            << QStringList{"1 Anna / " + kAge, "2 Bea"};
    }
    void order()
    {
        QFETCH(QString, titles);
        QFETCH(bool, youngerFirst);
        QFETCH(int, less);
        QFETCH(QStringList, candidates);
        QFETCH(QStringList, expected);
        const QList<Entry> entries = entriesOf(candidates);
        // less travels through the data table as int and is cast back to LessRepresented here.
        const FinalOrder order =
            finalOrder(entries, rulesOf(titles, youngerFirst, LessRepresented(less)), kToday);
        QCOMPARE(shown(order, entries), expected);
    }

    void unstatedGenderIsWarned()
    {
        // Without kLessRepresentedTitle there is no warning. Listing it while the gender is
        // NotStated gives exactly one.
        const QList<Entry> entries = entriesOf({"Anna|30,00"});
        QCOMPARE(finalOrder(entries, rulesOf("A", true), kToday).warnings, QStringList());
        const QStringList warnings =
            finalOrder(entries, rulesOf(kLessRepresentedTitle, true), kToday).warnings;
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(QStringLiteral("genere meno rappresentato non è indicato")));
    }

    void genderOfCode_data()
    {
        QTest::addColumn<QString>("fiscalCode");
        QTest::addColumn<int>("gender");
        QTest::newRow("man") << code("RSSMRA90A01H501") << int(Gender::Male);
        QTest::newRow("woman: day plus 40") << code("RSSMRA90A41H501") << int(Gender::Female);
        QTest::newRow("woman, day 71") << code("RSSMRA90A71H501") << int(Gender::Female);
        QTest::newRow("omocodia: Q stands for 4") << code("RSSMRA90AQ1H501") << int(Gender::Female);
        QTest::newRow("omocodia: P stands for 3") << code("RSSMRA90AP1H501") << int(Gender::Male);
        // A leading blank and lower case must still be recognised.
        QTest::newRow("lower case and blanks")
            << " " + code("RSSMRA90A41H501").toLower() << int(Gender::Female);
        QString wrong = code("RSSMRA90A41H501");
        // Puts a different letter in the check position, so the code fails its check and, like an
        // empty code, yields FromFiscalCode.
        wrong[15] = wrong[15] == u'A' ? u'B' : u'A';
        QTest::newRow("wrong check letter") << wrong << int(Gender::FromFiscalCode);
        QTest::newRow("empty") << QString() << int(Gender::FromFiscalCode);
    }
    void genderOfCode()
    {
        QFETCH(QString, fiscalCode);
        QFETCH(int, gender);
        QCOMPARE(int(competition::genderOfCode(fiscalCode)), gender);
    }

    // The merit ranking orders equal scores with the same comparison.
    void tieBreakForMerit()
    {
        const Rules rules = rulesOf("A,B", true);
        const TieBreak tb(rules, kToday);
        // Every row is marked not eligible, so these keys are compared only on titles and birth
        // date.
        const QList<Entry> e = entriesOf({"Anna|no|B|1990-01-01", "Bea|no|A,B|1950-01-01",
                                          "Ciro|no|B|1990-01-01", "Dino|no|B|1991-01-01"});
        Decision d;
        // Bea holds A, the first title, so her key sorts before Anna's and the Decision names A.
        QVERIFY(tb.compare(tb.key(e[1]), tb.key(e[0]), &d) < 0);
        QCOMPARE(tb.reason(d), kTitle + "A");
        // The Decision pointer may be left out, and swapping the arguments flips the sign.
        QVERIFY(tb.compare(tb.key(e[0]), tb.key(e[1])) > 0);
        // Dino matches Anna on B and is younger, so he precedes her with the age reason.
        QVERIFY(tb.compare(tb.key(e[3]), tb.key(e[0]), &d) < 0);
        QCOMPARE(tb.reason(d), kAge);
        // Anna and Ciro share title and birth date, so compare returns 0 and the Decision kind is
        // Tied.
        QCOMPARE(tb.compare(tb.key(e[0]), tb.key(e[2]), &d), 0);
        QCOMPARE(d.kind, Decision::Tied);
    }
};

QTEST_GUILESS_MAIN(TestFinalOrder)
#include "tst_finalorder.moc"
