/*
 * Turns a read marks CSV into what the import shows and what it stores: a table of what each
 * column was taken to mean, a preview grid with one line per accepted row, the refused rows as
 * text, and the merged marks. previewHeaders and previewRow walk reading.columns in the same order
 * with the same filter, so each cell stays under its header. merged starts from the stored marks
 * and applies each row's update, so only the candidates the file names come out.
 */
#include "competition/marksimport.h"

#include "competition/marks.h"

using namespace competition;

namespace marksimport
{

namespace
{

// Columns that set something in a candidate's marks. The identity and ignored columns stay out of
// the preview, whose first two cells already name the candidate.
bool givesValue(markscsv::Kind kind)
{
    return kind != markscsv::Kind::Ignored && kind != markscsv::Kind::RecordNumber &&
           kind != markscsv::Kind::FiscalCode;
}

// What the row sets through this column, as text; empty when the row leaves that value as it is.
QString cell(const markscsv::Column &c, const markscsv::Update &u, const Rules &rules)
{
    switch (c.kind) {
    case markscsv::Kind::Mark: {
        const auto test = u.marks.constFind(rules.tests.value(c.index).name);
        // A test column without a commissioner has -1 here and stands for commissioner 0, the
        // commission's single mark.
        const int commissioner = std::max(c.commissioner, 0);
        if (test == u.marks.cend() || !test->contains(commissioner))
            return {};
        return markText(test->value(commissioner));
    }
    case markscsv::Kind::State:
        // One state for every test the file carries marks of.
        return u.states.isEmpty() ? QString() : stateText(u.states.first());
    case markscsv::Kind::Title: {
        const Title title = rules.titles.value(c.index);
        if (!u.titles.contains(title.text))
            return {};
        const int held = u.titles.value(title.text);
        // A counted title shows its number, for example 3. An uncounted one shows Sì for any
        // nonzero value and No for 0.
        return title.counted ? QString::number(held)
                             : (held ? QStringLiteral("S\u00ec") : QStringLiteral("No"));
    }
    case markscsv::Kind::Reserve: {
        const QString name = rules.reserves.value(c.index).name;
        // A reserve set to false and a reserve the row does not mention both show blank.
        return u.reserves.value(name) ? QStringLiteral("S\u00ec") : QString();
    }
    case markscsv::Kind::BirthDate:
        // The same dd/MM/yyyy form the CSV is read in.
        return u.birthDate.isValid() ? u.birthDate.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    default:
        return {};
    }
}

} // namespace

QString stateText(Attendance state)
{
    switch (state) {
    case Attendance::Presente:
        return QStringLiteral("Presente");
    case Attendance::Assente:
        return QStringLiteral("Assente");
    case Attendance::Ritirato:
        return QStringLiteral("Ritirato");
    case Attendance::Escluso:
        return QStringLiteral("Escluso");
    }
    // Reached only for a value outside the four states.
    return {};
}

QList<std::pair<QString, QString>> mappingTable(const markscsv::Reading &reading, const Rules &rules)
{
    QList<std::pair<QString, QString>> rows;
    for (const markscsv::Column &c : reading.columns) {
        // Columns with a blank header are left out of the table.
        if (c.header.isEmpty())
            continue;
        QString gives;
        switch (c.kind) {
        case markscsv::Kind::RecordNumber:
            gives = QStringLiteral("Numero della scheda");
            break;
        case markscsv::Kind::FiscalCode:
            gives = QStringLiteral("Codice fiscale del candidato");
            break;
        case markscsv::Kind::Mark:
            // Commissioners are shown 1-based, as in the CSV header, so commissioner 0 reads
            // "commissario 1". A value of -1 marks the commission's single mark.
            gives = c.commissioner >= 0 ? QStringLiteral("%1, commissario %2")
                                              .arg(rules.tests.value(c.index).name)
                                              .arg(c.commissioner + 1)
                                        : QStringLiteral("Voto: %1").arg(rules.tests.value(c.index).name);
            break;
        case markscsv::Kind::State:
            gives = QStringLiteral("Stato nelle prove del file");
            break;
        case markscsv::Kind::Title:
            gives = QStringLiteral("Titolo: %1").arg(rules.titles.value(c.index).text);
            break;
        case markscsv::Kind::Reserve:
            gives = QStringLiteral("Riserva: %1").arg(rules.reserves.value(c.index).name);
            break;
        case markscsv::Kind::BirthDate:
            gives = QStringLiteral("Data di nascita");
            break;
        case markscsv::Kind::Ignored:
            gives = QStringLiteral("(ignorata)");
            break;
        }
        rows.append({c.header, gives});
    }
    return rows;
}

QStringList previewHeaders(const markscsv::Reading &reading)
{
    // These two fixed headers match the record number and name that previewRow puts first.
    QStringList headers{QStringLiteral("N."), QStringLiteral("Candidato")};
    for (const markscsv::Column &c : reading.columns)
        if (givesValue(c.kind))
            headers.append(c.header);
    return headers;
}

QStringList previewRow(const markscsv::Reading &reading, const markscsv::Row &row, const QString &name,
                       const Rules &rules)
{
    QStringList cells{QString::number(row.recordNumber), name};
    for (const markscsv::Column &c : reading.columns)
        if (givesValue(c.kind))
            cells.append(cell(c, row.update, rules));
    return cells;
}

QStringList problemLines(const markscsv::Reading &reading)
{
    QStringList lines;
    for (const csvimport::Problem &p : reading.errors)
        lines.append(QStringLiteral("Riga %1: %2").arg(p.row).arg(p.reason));
    return lines;
}

QHash<qint64, CandidateMarks> merged(const markscsv::Reading &reading, const Rules &rules,
                                     const QHash<qint64, CandidateMarks> &stored)
{
    QHash<qint64, CandidateMarks> out;
    for (const markscsv::Row &row : reading.rows) {
        // The first row for a record starts from its stored marks, or from defaults when none are
        // stored. Later rows for the same record apply on top, so where rows overlap the last one
        // in file order wins.
        auto found = out.find(row.recordNumber);
        if (found == out.end())
            found = out.insert(row.recordNumber, stored.value(row.recordNumber));
        row.update.applyTo(*found, rules.commissioners);
    }
    // Only the records the file names are in the result; stored records it does not touch are left
    // out.
    return out;
}

} // namespace marksimport
