#include "marks.h"

#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "competition/competition.h"
#include "session/competitionstore.h"
#include "session/testmarksmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <vector>

using namespace competition;

namespace bench
{

namespace
{

const QDateTime kWhen(QDate(2026, 12, 1), QTime(9, 0));

Rules benchRules(TotalRule total = TotalRule::MeanOfWrittenPlusOthers)
{
    Rules r;
    r.tests = {{QStringLiteral("Prima prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Seconda prova scritta"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Prova orale"), TestKind::Orale, 3000, 2100}};
    r.commissioners = 3;
    r.total = total;
    return r;
}

// Spread over the whole range, so some candidates fall below the pass marks.
CandidateMarks marksOf(qint64 number, int salt = 0)
{
    CandidateMarks m;
    const Rules rules = benchRules();
    for (int t = 0; t < rules.tests.size(); ++t) {
        TestMarks tm;
        for (int k = 0; k < 3; ++k)
            tm.marks.append(Hundredths(1800 + (number * 37 + t * 11 + k * 5 + salt) % 1200));
        m.tests.insert(rules.tests[t].name, tm);
    }
    return m;
}

measure::Row row(const QString &name, qint64 records, double ms, double reference, double target)
{
    measure::Row r;
    r.name = name;
    r.records = records;
    r.ms = ms;
    r.referenceMs = reference;
    r.target = records >= 100000 ? target : 0;
    return r;
}

std::unique_ptr<TestMarksModel> loadGrid(const QString &path)
{
    auto model = std::make_unique<TestMarksModel>(benchRules());
    testmarks::Loaded loaded = testmarks::load(path);
    model->setCandidates(std::move(loaded.candidates), std::move(loaded.marks));
    return model;
}

} // namespace

QList<measure::Row> measureMarks(const QString &folder, const QString &path, qint64 records, int runs,
                                 double streamingMs, double meritMs)
{
    QList<measure::Row> rows;
    const QString marked = folder + QStringLiteral("Concorso.vai");
    QFile::remove(marked);
    if (!QFile::copy(path, marked))
        qFatal("bench: cannot copy the session");
    // Made outside the clock: the rules, then every candidate's marks as one change.
    competitionstore::storeRules(marked, benchRules(), kWhen);
    {
        QHash<qint64, CandidateMarks> all;
        all.reserve(records);
        for (qint64 n = 1; n <= records; ++n)
            all.insert(n, marksOf(n));
        competitionstore::storeMany(marked, benchRules(), all, kWhen);
    }

    // One candidate's marks saved (record and slot, the lost-update check of
    // both) against one record saved by the editor today.
    const qint64 middle = (records + 1) / 2;
    TScheda record;
    {
        SessionFile file(marked);
        record = file.read(middle - 1);
        file.close();
    }
    int salt = 0;
    const double oneRecord = measure::medianMs(runs * 3, [&] {
        TScheda changed = record;
        changed.setText(TScheda::Field::Note, QStringLiteral("nota %1").arg(++salt));
        sessionwriter::overwrite(marked, middle, changed, kWhen);
    });
    const double oneMarks = measure::medianMs(runs * 3, [&] {
        SessionFile file(marked);
        const TScheda now = file.read(middle - 1);
        file.close();
        QByteArray slot;
        QString problem;
        competitionstore::loadMarks(marked, middle, &slot, &problem);
        competitionstore::storeCandidate(marked, benchRules(), middle, now, marksOf(middle, ++salt), kWhen,
                                         &now, &slot);
    });
    rows.append(row(QStringLiteral("saving one candidate's marks (vs one record saved)"), records, oneMarks,
                    oneRecord, 2));

    // The grid of "Voti della prova": names and every candidate's marks, up to
    // the filled model the window shows. Freeing it belongs to closing the
    // window, so it happens outside the clock.
    std::vector<std::unique_ptr<TestMarksModel>> shown;
    const double grid = measure::medianMs(runs, [&] { shown.push_back(loadGrid(marked)); });
    shown.clear();
    rows.append(row(QStringLiteral("Voti della prova grid (vs merit ranking)"), records, grid, meritMs, 2));

    // Ricalcola after the rules changed: every record's total is different,
    // the marks' header written anew. The rules alternate so each run writes.
    int turn = 0;
    const double recompute = measure::medianMs(runs, [&] {
        const TotalRule total = ++turn % 2 ? TotalRule::Sum : TotalRule::MeanOfWrittenPlusOthers;
        competitionstore::recompute(marked, benchRules(total), kWhen);
    });
    rows.append(row(QStringLiteral("Ricalcola, every total changed"), records, recompute, streamingMs, 30));

    // Peak memory of the grid, in a fresh process.
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--marks-grid"), marked});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        qFatal("bench: the marks grid child failed");
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    measure::Row peak;
    peak.name = QStringLiteral("Voti della prova grid peak memory");
    peak.records = records;
    peak.ms = parts.value(0).toDouble();
    peak.peak = parts.value(1).toDouble();
    peak.target = records >= 100000 ? 120 : 0;
    peak.absolute = true;
    peak.unit = QStringLiteral("MB");
    rows.append(peak);

    QFile::remove(SessionFile::rulesPath(marked));
    QFile::remove(SessionFile::marksPath(marked));
    QFile::remove(marked);
    return rows;
}

int marksGridPeak(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const auto model = loadGrid(path);
    std::printf("%.2f %.1f\n", double(t.elapsed()), measure::peakMb());
    return 0;
}

} // namespace bench
