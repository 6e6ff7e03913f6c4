#pragma once

#include "competition/competition.h"
#include "competition/marks.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// The marks of one test for every candidate of a session, as a grid: number,
// name, each commissioner's mark (or the commission's one mark), the test's
// mark as computed (always with two decimals, as the total), the state. Typed and pasted marks are checked as
// the single-candidate window checks them; a candidate who is not in the competition at this test (not
// admitted, or out at an earlier test) shows why and takes nothing. Per row only the number and the name are
// kept; marks live in one table by record number, so a session of 100,000 candidates opens fast.
class TestMarksModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Candidate {
        qint64 number = 0; // 1-based record number
        QString name;
    };

    TestMarksModel(const competition::Rules &rules, QObject *parent = nullptr);

    // Every candidate in record order, and the stored marks by record number.
    void setCandidates(std::vector<Candidate> candidates, QHash<qint64, competition::CandidateMarks> marks);
    // Shows test `index` of the rules.
    void setTest(int index);
    int test() const { return m_test; }

    // Columns: "N.", "Candidato", the marks, the test's mark, "Stato".
    int markColumn(int commissioner) const { return 2 + commissioner; } // 0-based commissioner
    int marksCount() const { return m_rules.commissioners; }
    int meanColumn() const { return 2 + marksCount(); }
    int stateColumn() const { return meanColumn() + 1; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A mark: empty clears it, else parseMark; a state: its name (or its first
    // letter). Refused values change nothing and leave lastError().
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    const QString &lastError() const { return m_error; }

    // Text copied from a spreadsheet (cells by tabs, rows by line breaks) put
    // from `at` down and right, all or nothing: a refused cell (with its row's
    // number in the message) changes nothing. Empty cells over a candidate who
    // takes nothing are passed over. Returns the rows changed.
    int paste(const QModelIndex &at, const QString &text, QString *error);

    // The candidates whose marks were changed here, with all their marks.
    QHash<qint64, competition::CandidateMarks> changedMarks() const;
    bool hasChanges() const { return !m_changed.isEmpty(); }
    // After a save: the marks as they are now are the stored ones.
    void markSaved() { m_changed.clear(); }

    const competition::CandidateMarks &marksOf(qint64 number) const;
    // Where the candidate of `row` stands at the test shown.
    competition::TestResult resultAt(int row) const;

    static QString stateText(competition::Attendance state);
    static std::optional<competition::Attendance> parseState(const QString &typed);

private:
    bool editable(const QModelIndex &index) const;
    // Checks a value for a cell; the marks it would give in *marks.
    bool apply(int row, int column, const QString &text, competition::CandidateMarks *marks,
               QString *error) const;

    competition::Rules m_rules;
    int m_test = 0;
    std::vector<Candidate> m_candidates;
    QHash<qint64, competition::CandidateMarks> m_marks;
    QSet<qint64> m_changed;
    QString m_error;
};

namespace testmarks
{

struct Loaded {
    std::vector<TestMarksModel::Candidate> candidates;
    QHash<qint64, competition::CandidateMarks> marks;
    QStringList problems; // damaged slots, not used
    bool rolledBack = false;
};

// One pass over the session for the names, one over the marks file. Throws
// SessionError when either cannot be read.
Loaded load(const QString &sessionPath);

} // namespace testmarks
