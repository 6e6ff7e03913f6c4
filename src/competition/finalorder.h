#pragma once

#include "competition/competition.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <vector>

// The order of the final ranking: total, then the preference titles in the
// order the call lists them, then (when the rules say so) the younger first.
// Candidates equal on all of these share a position (1, 2, 2, 4).
namespace competition
{

// The title the program recognises by its text: held by the candidates of the
// gender the rules name as less represented (Rules::lessRepresented).
inline const QString kLessRepresentedTitle = QStringLiteral("Appartenenza al genere meno rappresentato");

// One candidate as the ranking needs them.
struct Entry {
    qint64 number = 0; // record number
    QString name;
    Hundredths total = 0;
    bool eligible = false;
    QMap<QString, int> titles; // by title text, as CandidateMarks::titles
    QStringList reserves;      // reserve categories claimed
    QDate birthDate;           // the candidate's override; else the fiscal code's date
    QString fiscalCode;
    Gender gender = Gender::FromFiscalCode;
};

// An entry from a record's fields and the marks kept beside it.
Entry entryOf(qint64 number, const QString &name, Hundredths total, bool eligible, const QString &fiscalCode,
              const CandidateMarks &marks);

// The gender a fiscal code holds (day of birth plus 40 for women), when the code
// is valid; FromFiscalCode when it cannot be read.
Gender genderOfCode(const QString &fiscalCode);

// What decided between two candidates of equal total.
struct Decision {
    enum Kind { Tied, Title, Age };
    Kind kind = Tied;
    int title = -1; // index into Rules::titles when kind == Title
};

// The tie-break keys of every candidate, worked out once, and the comparison
// over them. The merit ranking uses the same comparison for its equal scores.
class TieBreak
{
public:
    // today bounds the century read from a fiscal code.
    TieBreak(const Rules &rules, const QDate &today);

    struct Key {
        // Per rules title: 0/1, or the count. Kept inline for a usual call's
        // list: a key is made for every eligible candidate.
        QVarLengthArray<int, 16> titles;
        qint64 birthDay = 0; // Julian day; 0 without a date
    };
    Key key(const Entry &entry) const;

    // <0 when a precedes b, >0 when b precedes a, 0 when tied on every criterion;
    // decision (when given) says which criterion decided. A candidate with a
    // birth date precedes one without by age too ("precede per minore età").
    int compare(const Key &a, const Key &b, Decision *decision = nullptr) const;

    // The reason shown beside a candidate for a decision ("" when tied).
    QString reason(const Decision &decision) const;

private:
    Rules m_rules;
    QDate m_today;
    std::vector<bool> m_byGender; // per title: the less represented gender's, worked out
    // A title needs the gender and the call states the less represented one.
    bool m_readsGender = false;
};

// One line of the final order.
struct Placed {
    qsizetype entry = 0; // index into the entries given
    int position = 0;    // 1, 2, 2, 4: equal on every criterion, equal position
    // Why this candidate precedes the next candidate of equal total who does not
    // share its position; empty when no such candidate follows. Candidates sharing
    // a position carry the same reason (they are equal on every criterion).
    QString reason;
};

struct FinalOrder {
    QList<Placed> placed;
    QStringList warnings;
};

// The eligible entries in the order of the final ranking. Candidates sharing a
// position are listed by record number.
FinalOrder finalOrder(const QList<Entry> &entries, const Rules &rules, const QDate &today);

} // namespace competition
