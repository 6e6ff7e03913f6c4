#pragma once

// A small competition stored as the program stores one: a session of records,
// its rules and each candidate's marks through the competition store, so every
// score and flag is the one the marks give.
#include "archive/sessionwriter.h"
#include "competition/competition.h"
#include "session/competitionstore.h"
#include "tools/fiscalcode.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace sample
{

inline const QString kWritten = QStringLiteral("Prova scritta");
inline const QString kOral = QStringLiteral("Prova orale");
inline const QString kOrphan = QStringLiteral("Orfani di vittime del dovere");
inline const QString kChildren = QStringLiteral("Numero dei figli a carico");
inline const QString kReserve = QStringLiteral("Volontari delle Forze armate");
inline const QDateTime kWhen(QDate(2026, 6, 12), QTime(9, 15, 2), Qt::OffsetFromUTC, 7200);

// A written test and an oral (30, pass mark 21), two titles, three posts, one reserved.
inline competition::Rules rules(int posts = 3, int reserved = 1)
{
    competition::Rules r;
    r.tests = {{kWritten, competition::TestKind::Scritta, 3000, 2100},
               {kOral, competition::TestKind::Orale, 3000, 2100}};
    r.titles = {{kOrphan, false}, {kChildren, true}};
    r.posts = posts;
    if (reserved > 0)
        r.reserves = {{kReserve, reserved}};
    return r;
}

// "NAME|fiscal code's first 15|written|oral|titles|R": an empty oral mark is an
// absence; titles "O" (orphan) and/or a number of children.
inline QString store(const QString &path, const QStringList &rows, const competition::Rules &rules)
{
    using F = TScheda::Field;
    QHash<qint64, competition::CandidateMarks> marks;
    qint64 number = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(u'|');
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, f.value(0));
        const QString first15 = f.value(1);
        r.setText(F::Responsabile, first15 + fiscalcode::expectedCheckCharacter(first15));
        r.setText(F::Email, QStringLiteral("12/06/2026"));
        r.setText(F::Note, QStringLiteral("nota riservata"));
        sessionwriter::append(path, r, kWhen);
        competition::CandidateMarks m;
        m.tests.insert(kWritten, {{f.value(2).toLongLong() * 100}, competition::Attendance::Presente});
        if (f.value(3).isEmpty())
            m.tests.insert(kOral, {{std::nullopt}, competition::Attendance::Assente});
        else
            m.tests.insert(kOral, {{f.value(3).toLongLong() * 100}, competition::Attendance::Presente});
        for (const QString &t : f.value(4).split(u' ', Qt::SkipEmptyParts))
            m.titles.insert(t == QStringLiteral("O") ? kOrphan : kChildren,
                            t == QStringLiteral("O") ? 1 : t.toInt());
        if (f.value(5) == QStringLiteral("R"))
            m.reserves.append(kReserve);
        marks.insert(++number, m);
    }
    competitionstore::storeRules(path, rules, kWhen);
    competitionstore::storeMany(path, rules, marks, kWhen);
    return path;
}

// Twelve candidates: equal totals decided by a title, by the number of
// children, by age; two sharing a position; one not admitted, one absent; a
// reservist far down who fills the reserved post.
inline QStringList twelve()
{
    return {"ROSSI MARIA|RSSMRA90A41H501|25|25",      "BIANCHI LUCA|BNCLCU88B12F205|25|25|2",
            "VERDI ANNA|VRDNNA90A41H501|24|26|O",     "NERI PAOLO|NREPLA91E15A944|27|25",
            "ESPOSITO CIRO|SPSCRI85C13F839|23|22||R", "GRECO NICOLÒ|GRCNCL90P20C351|24|24",
            "COLOMBO GIULIA|CLMGLI93H45F205|24|24",   "MARINO SARA|MRNSRA94M52A662|20|25",
            "RICCI MATTEO|RCCMTT89L10D612|22|",       "BRUNO CARLA|BRNCRL92A41H501|23|23",
            "CONTI RITA|CNTRTI92A41H501|23|23",       "DE LUCA PIA|DLCPIA95A41H501|26|24"};
}

} // namespace sample
