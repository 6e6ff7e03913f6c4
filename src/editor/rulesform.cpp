/*
 * Converts a competition's tests, titles and reserves into the row texts of the rules window's
 * tables, and reads those rows back. Each list of kind words fixes what a combo cell may hold; the
 * word's position in the list is its enum or flag value. The readers that can fail clear their
 * output, append row by row, and stop at the first bad cell with a message naming the row. On
 * failure the output keeps the rows read before it. newTest proposes a default row with a name the
 * table does not already use.
 */
#include "editor/rulesform.h"

#include "common/text.h"
#include "competition/marks.h"

namespace rulesform
{

using namespace competition;

namespace
{

QString quoted(const QString &s)
{
    // The name is trimmed and placed between «guillemets», as in «Orale».
    return QStringLiteral("\u00ab%1\u00bb").arg(text::trimmed(s));
}

// An empty or unreadable cell is no number; a mark's range is the rules' check.
std::optional<Hundredths> number(const QString &cell)
{
    return parseHundredths(text::trimmed(cell));
}

} // namespace

QStringList testKindWords()
{
    return {QStringLiteral("scritta"), QStringLiteral("pratica"), QStringLiteral("orale"),
            QStringLiteral("titoli")};
}

QString testKindWord(TestKind kind)
{
    // The list is indexed by the enum's integer value, so TestKind's order must stay the same as
    // testKindWords'.
    return testKindWords().at(int(kind));
}

QStringList titleKindWords()
{
    return {QStringLiteral("s\u00ec/no"), QStringLiteral("numero")};
}

QString titleKindWord(bool counted)
{
    return titleKindWords().at(counted ? 1 : 0);
}

QStringList genderWords()
{
    return {QStringLiteral("non indicato"), QStringLiteral("femminile"), QStringLiteral("maschile")};
}

int genderIndex(LessRepresented gender)
{
    switch (gender) {
    case LessRepresented::Female:
        return 1;
    case LessRepresented::Male:
        return 2;
    case LessRepresented::NotStated:
        break;
    }
    return 0;
}

// Any index other than 1 or 2 gives NotStated, including -1 from a combo with nothing selected.
LessRepresented genderAt(int index)
{
    return index == 1   ? LessRepresented::Female
           : index == 2 ? LessRepresented::Male
                        : LessRepresented::NotStated;
}

QList<TestRow> testRows(const QList<Test> &tests)
{
    QList<TestRow> rows;
    for (const Test &t : tests)
        rows.append(
            {t.name, testKindWord(t.kind), markText(t.maximum), t.pass ? markText(*t.pass) : QString()});
    return rows;
}

QList<TitleRow> titleRows(const QList<Title> &titles)
{
    QList<TitleRow> rows;
    for (const Title &t : titles)
        rows.append({t.text, titleKindWord(t.counted)});
    return rows;
}

QList<ReserveRow> reserveRows(const QList<Reserve> &reserves)
{
    QList<ReserveRow> rows;
    for (const Reserve &r : reserves)
        rows.append({r.name, QString::number(r.posts)});
    return rows;
}

bool readTests(const QList<TestRow> &rows, QList<Test> *tests, QString *problem)
{
    tests->clear();
    for (const TestRow &row : rows) {
        Test t;
        t.name = row.name;
        // The kind must equal one of the words exactly; indexOf compares case-sensitively.
        const qsizetype kind = testKindWords().indexOf(row.kind);
        if (kind < 0) {
            *problem =
                QStringLiteral("il tipo della prova %1 non \u00e8 tra quelli previsti").arg(quoted(row.name));
            return false;
        }
        t.kind = TestKind(kind);
        const std::optional<Hundredths> maximum = number(row.maximum);
        if (!maximum) {
            *problem = QStringLiteral(
                           "il voto massimo della prova %1 non \u00e8 un numero con al massimo due decimali")
                           .arg(quoted(row.name));
            return false;
        }
        t.maximum = *maximum;
        // A test of titles has no pass mark, whatever its cell held before.
        if (t.kind != TestKind::Titoli && !text::trimmed(row.pass).isEmpty()) {
            t.pass = number(row.pass);
            if (!t.pass) {
                *problem =
                    QStringLiteral(
                        "il voto minimo della prova %1 non \u00e8 un numero con al massimo due decimali")
                        .arg(quoted(row.name));
                return false;
            }
        }
        tests->append(t);
    }
    return true;
}

QList<Title> readTitles(const QList<TitleRow> &rows)
{
    QList<Title> titles;
    for (const TitleRow &row : rows)
        titles.append({row.text, row.kind == titleKindWord(true)});
    return titles;
}

bool readReserves(const QList<ReserveRow> &rows, QList<Reserve> *reserves, QString *problem)
{
    reserves->clear();
    for (const ReserveRow &row : rows) {
        bool ok = false;
        // The text is trimmed before toInt, so " 3 " is read as 3; "3,5" or an empty cell fails.
        // The range of the number is not checked here.
        const int posts = text::trimmed(row.posts).toInt(&ok);
        if (!ok) {
            *problem =
                QStringLiteral("i posti della riserva %1 non sono un numero intero").arg(quoted(row.name));
            return false;
        }
        reserves->append({row.name, posts});
    }
    return true;
}

TestRow newTest(const QList<TestRow> &rows)
{
    QString name;
    // Counting starts at the row count plus one. Example: rows "Prova 1" and "prova 3" start at 3,
    // which is taken because the comparison ignores case, so the new row is "Prova 4".
    for (int n = int(rows.size()) + 1;; ++n) {
        name = QStringLiteral("Prova %1").arg(n);
        bool taken = false;
        for (const TestRow &r : rows)
            taken = taken || text::trimmed(r.name).compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            break;
    }
    return {name, testKindWord(TestKind::Scritta), QStringLiteral("30"), QStringLiteral("21")};
}

} // namespace rulesform
