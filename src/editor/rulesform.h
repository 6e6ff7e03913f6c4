#pragma once

#include "competition/competition.h"

#include <QList>
#include <QString>
#include <QStringList>

// The competition's rules as the rules window shows them: the words of its
// lists and the texts of its table cells, both ways. What a cell cannot hold
// (a mark that is no number) is named here; whether the rules make sense is
// competition::rulesProblem's call.
namespace rulesform
{

// "scritta", "pratica", "orale", "titoli": the kinds in the list's order.
QStringList testKindWords();
QString testKindWord(competition::TestKind kind);

// "sì/no", "numero"
QStringList titleKindWords();
QString titleKindWord(bool counted);

// "non indicato", "femminile", "maschile"
QStringList genderWords();
int genderIndex(competition::LessRepresented gender);
competition::LessRepresented genderAt(int index);

struct TestRow {
    QString name;
    QString kind; // one of testKindWords()
    QString maximum;
    QString pass; // empty: no pass mark
    bool operator==(const TestRow &) const = default;
};

struct TitleRow {
    QString text;
    QString kind; // one of titleKindWords()
    bool operator==(const TitleRow &) const = default;
};

struct ReserveRow {
    QString name;
    QString posts;
    bool operator==(const ReserveRow &) const = default;
};

QList<TestRow> testRows(const QList<competition::Test> &tests);
QList<TitleRow> titleRows(const QList<competition::Title> &titles);
QList<ReserveRow> reserveRows(const QList<competition::Reserve> &reserves);

// The tests of the rows; false, with the first cell that holds no number or no
// kind named in problem ("il voto massimo della prova «Orale» non è un numero con al massimo
// due decimali").
// Marks are written as people write them: "30", "21,5", "21.50".
bool readTests(const QList<TestRow> &rows, QList<competition::Test> *tests, QString *problem);
QList<competition::Title> readTitles(const QList<TitleRow> &rows);
bool readReserves(const QList<ReserveRow> &rows, QList<competition::Reserve> *reserves, QString *problem);

// A new test's row: the first name "Prova N" not in the rows, written, 30, 21.
TestRow newTest(const QList<TestRow> &rows);

} // namespace rulesform
