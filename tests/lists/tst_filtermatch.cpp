/*
 * Table-driven tests for SearchFilters, which decides whether a record belongs in a filtered list.
 * Each data row builds a record with record and six filter strings, in screen order, with filters,
 * then compares accepts with the expected result. counts checks the two numbers behind that
 * decision: activeCount for filters holding more than blanks, and matchCount for filters that
 * occur in their field. As the blank-filter row shows, a record is accepted when its match count
 * reaches the active count. The rows pin down case folding limited to A to Z, substring matching
 * with blanks kept, and a record field filled to its full size without a terminator.
 */
#include "lists/filtermatch.h"

#include <QTest>

using F = TScheda::Field;

namespace
{

// Fills the four fields the filters below can reach; the date goes into the Email field, which the
// search window captions as the exam date.
TScheda record(const QString &name, const QString &code = {}, const QString &date = {},
               const QString &notes = {})
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setText(F::Responsabile, code);
    r.setText(F::Email, date);
    r.setText(F::Note, notes);
    r.setEligible(false);
    return r;
}

// Filters in screen order: name, fiscal code, provenance, date, details, notes.
std::array<QString, 6> filters(const QString &name, const QString &code = {}, const QString &date = {},
                               const QString &notes = {})
{
    // Provenance and details are always empty here, so those filters are inactive in every row.
    return {name, code, QString(), date, QString(), notes};
}

} // namespace

class TestFilterMatch : public QObject
{
    Q_OBJECT
private slots:
    void accepts_data();
    void accepts();
    void counts();
    void fieldWithoutNul();
};

void TestFilterMatch::accepts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("fName");
    QTest::addColumn<QString>("fCode");
    QTest::addColumn<QString>("fDate");
    QTest::addColumn<QString>("fNotes");
    QTest::addColumn<bool>("listed");

    // With every filter empty none is active, so any record is listed.
    QTest::newRow("no filter lists everything") << "X"
                                                << ""
                                                << ""
                                                << ""
                                                << ""
                                                << ""
                                                << ""
                                                << "" << true;
    // Filter and field are folded alike, so "rossi" matches "ROSSI MARIO".
    QTest::newRow("case folded") << "ROSSI MARIO"
                                 << ""
                                 << ""
                                 << ""
                                 << "rossi"
                                 << ""
                                 << ""
                                 << "" << true;
    QTest::newRow("inside a name") << "Di Rossi Anna"
                                   << ""
                                   << ""
                                   << ""
                                   << "rossi"
                                   << ""
                                   << ""
                                   << "" << true;
    // Folding covers only A to Z: the capital Ò stays as it is, so "rossi" does not occur in
    // "RÒSSI".
    QTest::newRow("accented letter differs") << "RÒSSI"
                                             << ""
                                             << ""
                                             << ""
                                             << "rossi"
                                             << ""
                                             << ""
                                             << "" << false;
    // ò and Ò are not folded into each other, so a lower-case ò in the record misses a capital one
    // in the filter.
    QTest::newRow("accents only fold A-Z") << "Ròssi"
                                           << ""
                                           << ""
                                           << ""
                                           << "RÒSSI"
                                           << ""
                                           << ""
                                           << "" << false;
    // Only the plain letters differ in case, and Ò equals Ò, so the filter is found.
    QTest::newRow("accent matches itself") << "RÒSSI"
                                           << ""
                                           << ""
                                           << ""
                                           << "rÒssi"
                                           << ""
                                           << ""
                                           << "" << true;
    QTest::newRow("both filters occur") << "Rossi"
                                        << "RSSMRA80A01H501U"
                                        << ""
                                        << ""
                                        << "rossi"
                                        << "h501"
                                        << ""
                                        << "" << true;
    // Every active filter must occur: "h501" is not in the code, so the record is dropped even
    // though the name matches.
    QTest::newRow("second filter missing") << "Rossi"
                                           << "BNCLRA"
                                           << ""
                                           << ""
                                           << "rossi"
                                           << "h501"
                                           << ""
                                           << "" << false;
    // Blanks in a filter are kept, not trimmed: "rossi " needs a character after ROSSI, and the
    // name ends there.
    QTest::newRow("trailing blank must occur") << "MARIO ROSSI"
                                               << ""
                                               << ""
                                               << ""
                                               << "rossi "
                                               << ""
                                               << ""
                                               << "" << false;
    // The date is matched as plain text, so a year alone is found inside it.
    QTest::newRow("year in date") << "A"
                                  << ""
                                  << "12/06/2024"
                                  << ""
                                  << ""
                                  << ""
                                  << "2024"
                                  << "" << true;
    // A blank-only filter is not active (N = 1), but its blanks occur in the
    // notes and count as a match, which reaches N although the name misses.
    QTest::newRow("blank filter still matches") << "Bianchi"
                                                << ""
                                                << ""
                                                << "due  spazi"
                                                << "rossi"
                                                << ""
                                                << ""
                                                << "  " << true;
    // The record keeps its text in a code page, and a character outside it, such as Ж, does not
    // match the same character given in the filter.
    QTest::newRow("character outside the code page") << "Ж?"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "Ж"
                                                     << ""
                                                     << ""
                                                     << "" << false;
}

void TestFilterMatch::accepts()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, date);
    QFETCH(QString, notes);
    QFETCH(QString, fName);
    QFETCH(QString, fCode);
    QFETCH(QString, fDate);
    QFETCH(QString, fNotes);
    QFETCH(bool, listed);
    // Builds the filters in screen order from the four filter columns; the provenance and details
    // slots stay empty.
    const SearchFilters f(filters(fName, fCode, fDate, fNotes));
    QCOMPARE(f.accepts(record(name, code, date, notes)), listed);
}

void TestFilterMatch::counts()
{
    // Two filters are active, "ro" and "x"; the blank-only ones, two spaces and a tab, are not.
    const SearchFilters f(
        filters(QStringLiteral("ro"), QStringLiteral("  "), QStringLiteral("\t"), QStringLiteral("x")));
    QCOMPARE(f.activeCount(), 2);
    // matchCount counts every filter that occurs, active or not: "ro" in "Rosa", two spaces in "A
    // B" and "x" in the notes, while the tab is not in the empty date. That gives 3, more than the
    // active count.
    QCOMPARE(
        f.matchCount(record(QStringLiteral("Rosa"), QStringLiteral("A  B"), QString(), QStringLiteral("x"))),
        3);
}

void TestFilterMatch::fieldWithoutNul()
{
    TScheda r = TScheda::blank();
    // Filling the name with 'A' leaves no terminator, so the whole field is read as text.
    std::memset(r.Concorrente, 'A', sizeof r.Concorrente);
    // 121 folded 'a' still occur in the field and 122 no longer do, so the text read from the full
    // field is exactly 121 characters long.
    QVERIFY(SearchFilters(filters(QString(121, u'a'))).accepts(r));
    QVERIFY(!SearchFilters(filters(QString(122, u'a'))).accepts(r));
}

QTEST_GUILESS_MAIN(TestFilterMatch)
#include "tst_filtermatch.moc"
