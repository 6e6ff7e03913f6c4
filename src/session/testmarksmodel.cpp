/*
 * Presents one test's marks for every candidate as an editable grid and collects the edits. Each
 * row's standing comes from evaluate on the rules, so the cells of a candidate who is not taking
 * the test say why and refuse input. setData and paste both go through apply on a copy of a
 * candidate's marks. Only after that copy is accepted is it written into m_marks, with the number
 * added to m_changed; changedMarks reads m_changed until markSaved clears it. load reads the names
 * from the session file and the marks from the marks store.
 */
#include "session/testmarksmodel.h"

#include "competition/marksimport.h"

#include "archive/sessionfile.h"
#include "common/text.h"
#include "session/competitionstore.h"

#include <QColor>

using namespace competition;

namespace
{

// These are messages for the user; apply puts the record number in front of kNotTaking.
const QString kStateRange = QStringLiteral("Lo stato deve essere Presente, Assente, Ritirato o Escluso.");
const QString kNotTaking = QStringLiteral("il candidato non sostiene questa prova.");
const QString kPastEnd = QStringLiteral("Il testo incollato va oltre l'ultimo candidato dell'elenco.");
const QString kPastMarks = QStringLiteral("Il testo incollato va oltre le colonne dei voti e dello stato.");

// marksOf returns this for a candidate with no stored marks, so callers always get a reference.
const CandidateMarks kNoMarks;

} // namespace

TestMarksModel::TestMarksModel(const Rules &rules, QObject *parent)
    : QAbstractTableModel(parent), m_rules(rules)
{
}

// A reset makes views fetch everything again. Pending changes are forgotten, because the marks
// given here are taken as the stored ones.
void TestMarksModel::setCandidates(std::vector<Candidate> candidates, QHash<qint64, CandidateMarks> marks)
{
    beginResetModel();
    m_candidates = std::move(candidates);
    m_marks = std::move(marks);
    m_changed.clear();
    endResetModel();
}

void TestMarksModel::setTest(int index)
{
    // An index out of range, or the test already shown, is ignored, so no reset happens.
    if (index < 0 || index >= m_rules.tests.size() || index == m_test)
        return;
    beginResetModel();
    m_test = index;
    endResetModel();
}

int TestMarksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_candidates.size());
}

int TestMarksModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : stateColumn() + 1;
}

const CandidateMarks &TestMarksModel::marksOf(qint64 number) const
{
    const auto found = m_marks.constFind(number);
    return found == m_marks.cend() ? kNoMarks : *found;
}

TestResult TestMarksModel::resultAt(int row) const
{
    // Every call evaluates all of the candidate's tests, since being out can come from an earlier
    // test. An index with no result gives a default TestResult.
    const Result result = evaluate(m_rules, marksOf(m_candidates[size_t(row)].number));
    return result.tests.value(m_test);
}

QString TestMarksModel::stateText(Attendance state)
{
    return marksimport::stateText(state);
}

// Tries the states in a fixed order and returns the first whose name, or the first letter of it,
// matches without regard to case. An empty entry means Presente.
std::optional<Attendance> TestMarksModel::parseState(const QString &typed)
{
    const QString t = text::trimmed(typed);
    if (t.isEmpty())
        return Attendance::Presente;
    for (Attendance a :
         {Attendance::Presente, Attendance::Assente, Attendance::Ritirato, Attendance::Escluso}) {
        const QString name = stateText(a);
        // The whole word, or its first letter as boards type it down a column.
        if (t.compare(name, Qt::CaseInsensitive) == 0 || t.compare(name.left(1), Qt::CaseInsensitive) == 0)
            return a;
    }
    return std::nullopt;
}

QVariant TestMarksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Candidate &c = m_candidates[size_t(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // The number, the marks and the computed mark align right; the name and the state align
        // left.
        const bool number = column == 0 || (column >= 2 && column <= meanColumn());
        return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(QString::number(c.number)) : QVariant();
    if (column == 1)
        return role == Qt::DisplayRole ? QVariant(c.name) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ForegroundRole)
        return {};

    const TestResult result = resultAt(index.row());
    const bool taking = result.standing == Standing::Taking;
    // Every cell of a candidate not taking the test gets one colour, and a computed mark below
    // pass gets another. Everything else keeps the view's default.
    if (role == Qt::ForegroundRole) {
        if (!taking)
            return QColor(0x6B, 0x6B, 0x6B);
        if (column == meanColumn() && result.belowPass)
            return QColor(0xA0, 0x10, 0x10);
        return {};
    }
    // For a candidate out of the test, the computed column says why. Otherwise it shows the mark,
    // or stays empty when evaluate gave none.
    if (column == meanColumn()) {
        if (result.standing == Standing::NotAdmitted)
            return QStringLiteral("Non ammesso");
        if (result.standing == Standing::Out)
            return QStringLiteral("Non prosegue");
        return result.mark ? scoreText(*result.mark) : QString();
    }
    if (!taking)
        return QString();
    const TestMarks tm = marksOf(c.number).tests.value(m_rules.tests[m_test].name);
    if (column == stateColumn())
        return stateText(tm.state);
    // Column 2 holds the first commissioner's mark. If the stored list is shorter than the
    // commissioner count, the missing marks show blank.
    const int k = column - 2;
    return k < tm.marks.size() && tm.marks[k] ? markText(*tm.marks[k]) : QString();
}

QVariant TestMarksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("N.");
    if (section == 1)
        return QStringLiteral("Candidato");
    // With one commissioner the headers read "Voto" and "Voto della prova". With three, sections 2
    // to 4 read "Commissario 1" to "Commissario 3".
    if (section == meanColumn())
        return marksCount() > 1 ? QStringLiteral("Media") : QStringLiteral("Voto della prova");
    if (section == stateColumn())
        return QStringLiteral("Stato");
    return marksCount() > 1 ? QStringLiteral("Commissario %1").arg(section - 1) : QStringLiteral("Voto");
}

Qt::ItemFlags TestMarksModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable(index))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TestMarksModel::editable(const QModelIndex &index) const
{
    // Only the mark columns and the state column can be edited.
    if (!index.isValid() || index.column() < 2 || index.column() == meanColumn() ||
        index.column() > stateColumn())
        return false;
    const TestResult r = resultAt(index.row());
    if (r.standing != Standing::Taking)
        return false;
    // An absent, withdrawn or excluded candidate has no marks at this test.
    return index.column() == stateColumn() || r.state == Attendance::Presente;
}

// Works on *marks in place. Callers pass a copy, so a refused value leaves the model unchanged.
bool TestMarksModel::apply(int row, int column, const QString &typed, CandidateMarks *marks,
                           QString *error) const
{
    const Test &test = m_rules.tests[m_test];
    TestMarks tm = marks->tests.value(test.name);
    // Pads the marks to one slot per commissioner, so column - 2 is a valid index below.
    while (tm.marks.size() < marksCount())
        tm.marks.append(std::nullopt);
    // The standing comes from the marks as they are before this value is applied.
    const Result before = evaluate(m_rules, *marks);
    const TestResult &at = before.tests[m_test];
    const bool cleared = text::trimmed(typed).isEmpty();
    if (at.standing != Standing::Taking || (column != stateColumn() && at.state != Attendance::Presente)) {
        // Clearing a cell of a candidate who takes nothing is accepted and changes nothing. This
        // lets pasted empty cells pass over such rows.
        if (cleared)
            return true;
        *error = QStringLiteral("Scheda %1: %2").arg(m_candidates[size_t(row)].number).arg(kNotTaking);
        return false;
    }
    if (column == stateColumn()) {
        const auto state = parseState(typed);
        if (!state) {
            *error = kStateRange;
            return false;
        }
        tm.state = *state;
    } else {
        std::optional<Hundredths> mark;
        if (!cleared) {
            mark = parseMark(typed, test.maximum, error);
            if (!mark)
                return false;
        }
        tm.marks[column - 2] = mark;
    }
    // A present candidate with no marks left is taken out of the table. Clearing every mark then
    // gives the same marks as never typing any, and setData sees no change.
    if (tm.state == Attendance::Presente &&
        std::all_of(tm.marks.cbegin(), tm.marks.cend(), [](const auto &m) { return !m.has_value(); }))
        marks->tests.remove(test.name);
    else
        marks->tests.insert(test.name, tm);
    return true;
}

bool TestMarksModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    m_error.clear();
    if (role != Qt::EditRole || !editable(index))
        return false;
    const qint64 number = m_candidates[size_t(index.row())].number;
    CandidateMarks marks = marksOf(number);
    if (!apply(index.row(), index.column(), value.toString(), &marks, &m_error))
        return false;
    // When a value leaves the marks equal to the held ones, for example a retyped mark, nothing is
    // recorded and no signal is sent.
    if (marks == marksOf(number))
        return true;
    m_marks.insert(number, marks);
    m_changed.insert(number);
    // The whole row is refreshed, from number to state, because the computed mark changes with any
    // cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), stateColumn()));
    return true;
}

int TestMarksModel::paste(const QModelIndex &at, const QString &pasted, QString *error)
{
    // Spreadsheets end a copy with a line break, and dropping it keeps a trailing empty line from
    // counting as a row. For example, two lines pasted at row 8 of 9 rows are refused whole.
    QString body = pasted;
    body.remove(QLatin1Char('\r'));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    if (!at.isValid() || body.isEmpty())
        return 0;
    const QStringList lines = body.split(QLatin1Char('\n'));
    if (at.row() + lines.size() > rowCount()) {
        *error = kPastEnd;
        return 0;
    }
    // Checked whole first: a paste is all or nothing.
    QHash<qint64, CandidateMarks> result;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = at.row() + i;
        const qint64 number = m_candidates[size_t(row)].number;
        // A row's cells are applied in order to one copy, so a state pasted before the marks
        // decides whether those marks are accepted.
        CandidateMarks marks = marksOf(number);
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            int column = at.column() + j;
            // Empty cells over the number, name or computed columns, or past the state, are passed
            // over. Any other text there refuses the paste.
            if (column == meanColumn() || column < 2 || column > stateColumn()) {
                if (text::trimmed(cells[j]).isEmpty())
                    continue;
                *error = kPastMarks;
                return 0;
            }
            QString why;
            if (!apply(row, column, cells[j], &marks, &why)) {
                *error = why.startsWith(QStringLiteral("Scheda "))
                             ? why
                             : QStringLiteral("Scheda %1: %2").arg(number).arg(why);
                return 0;
            }
        }
        if (marks != marksOf(number))
            result.insert(number, marks);
    }
    // The new marks are stored only after every row has passed, so a refusal leaves the model as
    // it was.
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        m_marks.insert(it.key(), it.value());
        m_changed.insert(it.key());
    }
    if (!result.isEmpty())
        emit dataChanged(index(at.row(), 0), index(at.row() + int(lines.size()) - 1, stateColumn()));
    return int(result.size());
}

// Gives each changed candidate's current marks for all tests, not only the test shown.
QHash<qint64, CandidateMarks> TestMarksModel::changedMarks() const
{
    QHash<qint64, CandidateMarks> changed;
    for (qint64 number : m_changed)
        changed.insert(number, marksOf(number));
    return changed;
}

namespace testmarks
{

// Candidates are numbered by file index plus one and named by the trimmed Concorrente field. The
// session file is closed before the marks store is read.
Loaded load(const QString &sessionPath)
{
    Loaded loaded;
    SessionFile file(sessionPath);
    loaded.rolledBack = file.rolledBack();
    loaded.candidates.reserve(size_t(file.count()));
    file.readAll([&](qint64 index, const TScheda &record) {
        loaded.candidates.push_back({index + 1, text::trimmed(record.text(TScheda::Field::Concorrente))});
    });
    file.close();
    loaded.marks = competitionstore::loadAllMarks(sessionPath, &loaded.problems);
    return loaded;
}

} // namespace testmarks
