/*
 * Reads a session's records once into a compact store and answers the grid, the CSV writer and
 * spreadsheet from it. fill packs each record's trimmed field bytes into m_bytes with cumulative
 * ends in m_cellEnds, then, when the session has rules with tests, fillMarks adds a column per
 * test and a flat array of marks. cell is the one reader: a test mark, else an edit from setData,
 * else the record number or the stored bytes decoded from cp1252. Edits shadow the stored bytes
 * without changing them.
 */
#include "export/exportgrid.h"

#include "archive/fieldcaptions.h"
#include "archive/sessionfile.h"
#include "common/cp1252.h"
#include "common/largebuffer.h"
#include "common/text.h"
#include "competition/marks.h"
#include "export/spreadsheet.h"
#include "rankings/rankinglines.h"
#include "session/competitionstore.h"

#include <cstring>

namespace
{

// One entry per grid column: the name and width columnName and columnWidth return, whether flags
// and setData allow edits there, and the record field shown.
struct Column {
    const char *name;
    int width;
    bool editable;
    TScheda::Field field; // unused for the record number
};

// The first column is the record number; the others show a field each, under its caption.
const Column kColumnsInfo[ExportGridModel::kColumns] = {
    {"colNum", 60, false, TScheda::Field::Concorrente},
    {"colConcorrente", 250, true, TScheda::Field::Concorrente},
    {"colResponsabile", 180, true, TScheda::Field::Responsabile},
    {"colTelefono", 250, false, TScheda::Field::Telefono},
    {"colEmail", 150, false, TScheda::Field::Email},
    {"colPunteggio", 140, false, TScheda::Field::Punteggio},
    {"colNote", 350, true, TScheda::Field::Note},
    {"colCompletato", 140, false, TScheda::Field::Completato},
};

bool validColumn(int column)
{
    return column >= 0 && column < ExportGridModel::kColumns;
}

} // namespace

ExportGridModel::ExportGridModel(QObject *parent) : QAbstractTableModel(parent) {}

QString ExportGridModel::columnName(int column)
{
    return validColumn(column) ? QString::fromLatin1(kColumnsInfo[column].name) : QString();
}

QString ExportGridModel::headerText(int column)
{
    // Column 0 has no field of its own, so its caption is fixed rather than looked up.
    if (column == 0)
        return QStringLiteral("N.");
    return validColumn(column) ? fieldcaptions::caption(kColumnsInfo[column].field) : QString();
}

int ExportGridModel::columnWidth(int column)
{
    return validColumn(column) ? kColumnsInfo[column].width : 0;
}

bool ExportGridModel::isEditable(int column)
{
    return validColumn(column) && kColumnsInfo[column].editable;
}

namespace
{

// The session's rules, when it has rules with tests; refused or unreadable
// rules add no column (the rules window says why).
std::optional<competition::Rules> rulesOf(const QString &sessionPath)
{
    // A SessionError and rules without tests both end in nullopt, so fillMarks always gets at
    // least one test and a non-empty column range; the problem text is not used here.
    try {
        QString problem;
        std::optional<competition::Rules> rules = competitionstore::loadRules(sessionPath, &problem);
        if (rules && !rules->tests.isEmpty())
            return rules;
    } catch (const SessionError &) {
    }
    return std::nullopt;
}

} // namespace

bool ExportGridModel::fill(const QString &sessionPath)
{
    bool resized = false;
    bool rolledBack = false;
    const QString path = text::trimmed(sessionPath);
    try {
        SessionFile file(path);
        rolledBack = file.rolledBack();
        // An empty file keeps the kEmptyRows blank rows and sends neither a reset nor a change
        // notification.
        if (file.count() == 0)
            return rolledBack;
        beginResetModel();
        m_rowCount = int(file.count());
        m_filled = 0;
        m_bytes.clear();
        m_cellEnds.clear();
        m_edits.clear();
        m_tests.clear();
        m_marks.clear();
        endResetModel();
        resized = true;
        // Seven cell ends per record, one for each of columns 1 to 7; the 96 bytes per row below
        // is only an estimate.
        m_cellEnds.reserve(size_t(m_rowCount) * (kColumns - 1));
        adviseLargeBuffer(m_cellEnds.data(), qsizetype(m_cellEnds.capacity() * sizeof(qsizetype)));
        m_bytes.reserve(qsizetype(m_rowCount) * 96);
        adviseLargeBuffer(m_bytes.data(), m_bytes.capacity());
        file.readAll([this](qint64, const TScheda &record) {
            // The row's cells gathered first, then added to the block at once.
            char row[TScheda::kSize];
            qsizetype n = 0;
            for (int c = 1; c < kColumns; ++c) {
                const QByteArrayView b = text::trimmed(lines::fieldBytes(record, kColumnsInfo[c].field));
                std::memcpy(row + n, b.data(), size_t(b.size()));
                n += b.size();
                // Each end is where the cell will stop once this row is appended: a first row
                // "Rossi" followed by an empty field gives ends 5 and 5, so storedCell finds
                // columns 1 and 2 at 0–5 and 5–5.
                m_cellEnds.push_back(m_bytes.size() + n);
            }
            m_bytes.append(row, n);
            ++m_filled;
        });
        file.close();
        // Only once the session is closed: the side files take its lock, and
        // the first opening must be the one that tells of an undone change.
        if (const std::optional<competition::Rules> rules = rulesOf(path))
            fillMarks(path, *rules);
    } catch (const SessionError &) {
        // Filling stops without a message; the rows read so far stay.
    }
    // The rows were filled in place: one notification, also when reading
    // stopped part way.
    if (resized)
        emit dataChanged(index(0, 0), index(rowCount() - 1, allColumns() - 1));
    return rolledBack;
}

void ExportGridModel::fillMarks(const QString &sessionPath, const competition::Rules &rules)
{
    const qsizetype tests = rules.tests.size();
    // The test columns follow the fixed eight, so three tests become columns 8 to 10.
    beginInsertColumns(QModelIndex(), kColumns, kColumns + int(tests) - 1);
    for (const competition::Test &t : rules.tests)
        m_tests.append(t.name);
    endInsertColumns();
    // Every mark starts at -1, meaning none, so candidates without saved marks show empty cells.
    m_marks.assign(size_t(m_filled * tests), -1);
    // Damaged marks leave their candidate's cells empty.
    QStringList damaged;
    const QHash<qint64, competition::CandidateMarks> marks =
        competitionstore::loadAllMarks(sessionPath, &damaged);
    for (auto m = marks.begin(); m != marks.end(); ++m) {
        // Marks are keyed by record number from 1; keys outside the rows read, as after a partial
        // fill, are skipped.
        if (m.key() < 1 || m.key() > m_filled)
            continue;
        const competition::Result result = competition::evaluate(rules, m.value());
        for (qsizetype t = 0; t < tests; ++t)
            m_marks[size_t((m.key() - 1) * tests + t)] = result.tests[t].mark.value_or(-1);
    }
}

QString ExportGridModel::header(int column) const
{
    return column >= kColumns ? m_tests.value(column - kColumns) : headerText(column);
}

qint64 ExportGridModel::testMark(int row, int test) const
{
    if (row < 0 || row >= m_filled || test < 0 || test >= m_tests.size())
        return -1;
    return m_marks[size_t(qsizetype(row) * m_tests.size() + test)];
}

QByteArrayView ExportGridModel::storedCell(int row, int column) const
{
    // Rows past m_filled were never read and column 0 is not stored, so both give an empty view.
    if (row >= m_filled || column < 1)
        return QByteArrayView();
    // Row r, column c is entry r·7+(c−1); its start is the previous entry's end, or 0 for the very
    // first cell.
    const size_t k = size_t(row) * (kColumns - 1) + size_t(column - 1);
    const qsizetype start = k == 0 ? 0 : m_cellEnds[k - 1];
    return QByteArrayView(m_bytes.constData() + start, m_cellEnds[k] - start);
}

QString ExportGridModel::cell(int row, int column) const
{
    // Test columns are answered before the row check, since testMark checks its own range; they
    // are not editable, so no edit applies to them.
    if (column >= kColumns) {
        const qint64 mark = testMark(row, column - kColumns);
        return mark < 0 ? QString() : competition::scoreText(mark);
    }
    if (row < 0 || row >= m_rowCount || !validColumn(column))
        return QString();
    // An edit shadows the stored value, even one to empty text; cellKey keeps the column in the
    // low four bits, enough for the eight fixed columns.
    const auto edit = m_edits.constFind(cellKey(row, column));
    if (edit != m_edits.constEnd())
        return *edit;
    if (column == 0)
        return row < m_filled ? QString::number(row + 1) : QString();
    const QByteArrayView b = storedCell(row, column);
    return cp1252::decode(b.data(), b.size());
}

QByteArray ExportGridModel::spreadsheet() const
{
    // Every grid row goes out, blank rows included; spreadsheet column c is grid column c+1, so
    // the record number is skipped.
    return spreadsheet::documentOfBytes(
        m_rowCount, [this](qsizetype row, int column, QByteArrayView &bytes, QString &text) {
            // The record number (grid column 0) is not written.
            const auto edit = m_edits.constFind(cellKey(int(row), column + 1));
            if (edit != m_edits.constEnd()) {
                text = *edit;
                // False hands the edit over as text for documentOfBytes to escape and encode; true
                // passes the stored bytes, already in cp1252, which it only escapes.
                return false;
            }
            bytes = storedCell(int(row), column + 1);
            return true;
        });
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : allColumns();
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column());
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column()))
        return false;
    m_edits.insert(cellKey(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the three editable fixed columns get ItemIsEditable, the same ones setData accepts.
    if (index.isValid() && isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}
