#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of a competition and one candidate's marks, titles and reserves.
// Plain values: the windows edit them, the rules file and the marks file store
// them, the computation reads them. Every mark and score is exact decimal held
// as hundredths in an integer (21,50 is 2150): legal rounding must never depend
// on binary fractions.
namespace competition
{

using Hundredths = qint64;

// Limits of the stored layout and of the windows.
inline constexpr int kMaxTests = 10;
inline constexpr int kMaxCommissioners = 9;
inline constexpr int kMaxTitles = 32;
inline constexpr int kMaxReserves = 8;
inline constexpr Hundredths kMaxMark = 1000000; // a test's highest mark at most 10000,00
inline constexpr int kMaxTextLength = 300;      // names of tests, titles and reserves
inline constexpr int kMaxPosts = 1000000;

enum class TestKind { Scritta, Pratica, Orale, Titoli };

struct Test {
    QString name; // unique within the rules
    TestKind kind = TestKind::Scritta;
    Hundredths maximum = 3000;      // highest mark
    std::optional<Hundredths> pass; // pass mark; never for Titoli

    bool operator==(const Test &) const = default;
};

enum class TotalRule {
    MeanOfWrittenPlusOthers, // mean of the "scritta" tests plus every other test
    Sum,                     // sum of every test
};

// A preference title: held or not, or counted (more precedes fewer).
struct Title {
    QString text;
    bool counted = false;

    bool operator==(const Title &) const = default;
};

struct Reserve {
    QString name;
    int posts = 0;

    bool operator==(const Reserve &) const = default;
};

enum class ReservistRule {
    TakesReservedPost,       // a reservist who wins by merit fills a reserved post
    DoesNotTakeReservedPost, // merit posts first, then reserved posts to the next reservists
};

// The gender the call names as the less represented in the administration (its
// staff on 31 December of the year before, when the gap passes the law's
// threshold): the program cannot know it from the candidates, so the board says it.
enum class LessRepresented { NotStated, Female, Male };

struct Rules {
    QList<Test> tests;
    TotalRule total = TotalRule::MeanOfWrittenPlusOthers;
    int commissioners = 1; // 1: the commission's one mark; 2..9: each commissioner's mark

    // Final ranking.
    QList<Title> titles;      // in the order the call lists them
    bool youngerFirst = true; // last criterion at equal titles
    int posts = 0;
    QList<Reserve> reserves; // in the call's order
    ReservistRule reservistRule = ReservistRule::TakesReservedPost;
    int eligibleCapPercent = 0;  // 0: no cap on the eligible who do not win
    bool includeEligible = true; // the published files list the eligible too
    LessRepresented lessRepresented = LessRepresented::NotStated;

    bool operator==(const Rules &) const = default;
};

enum class Attendance { Presente, Assente, Ritirato, Escluso };

// One test of one candidate: each commissioner's mark (one entry per
// commissioner, or one for the commission's single mark) and the state.
struct TestMarks {
    QList<std::optional<Hundredths>> marks;
    Attendance state = Attendance::Presente;

    bool operator==(const TestMarks &) const = default;
};

enum class Gender { FromFiscalCode, Female, Male };

// Everything a competition keeps for one candidate beside the record.
struct CandidateMarks {
    QMap<QString, TestMarks> tests; // by test name
    QMap<QString, int> titles;      // by title text: 1 for a held yes/no title, the count for a counted one
    QStringList reserves;           // reserve categories claimed, by name
    QDate birthDate;                // overrides the fiscal code's date when valid
    Gender gender = Gender::FromFiscalCode;

    bool isEmpty() const
    {
        return tests.isEmpty() && titles.isEmpty() && reserves.isEmpty() && !birthDate.isValid() &&
               gender == Gender::FromFiscalCode;
    }
    bool operator==(const CandidateMarks &) const = default;
};

} // namespace competition
