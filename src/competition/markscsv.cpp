/*
 * Reads a CSV file of marks, attendance, titles, reserves and birth dates into per-candidate
 * updates. read decodes the bytes, detects the separator, classifies each header cell with
 * columnOf and lets checkColumns refuse the whole file on a bad header. Every later row is parsed
 * cell by cell into an Update and matched to a record by number, fiscal code or both. A row with
 * any error is set aside whole with its messages, so only clean rows reach Reading::rows;
 * Update::applyTo later merges one of them into a candidate's marks.
 */
#include "competition/markscsv.h"

#include "common/formats.h"
#include "common/text.h"
#include "competition/marks.h"

#include <QRegularExpression>

using namespace competition;

namespace markscsv
{

namespace
{

QString quoted(const QString &s)
{
    return QStringLiteral("\u00ab%1\u00bb").arg(s);
}

bool same(const QString &a, const QString &b)
{
    // Surrounding blanks and case are ignored, so " stato " names the Stato column.
    return text::trimmed(a).compare(text::trimmed(b), Qt::CaseInsensitive) == 0;
}

template <typename List, typename Name> int indexOf(const List &list, const QString &header, Name name)
{
    for (int i = 0; i < list.size(); ++i)
        if (same(name(list[i]), header))
            return i;
    return -1;
}

bool isRecordNumber(const QString &header)
{
    return same(header, QStringLiteral("N.")) || same(header, QStringLiteral("N"));
}

Column columnOf(const QString &cell, const Rules &rules)
{
    // "Prova orale - commissario 2": the test name, a dash between blanks, then one or two digits.
    static const QRegularExpression byCommissioner(
        QStringLiteral("^(.*\\S)\\s+-\\s+commissario\\s+(\\d{1,2})$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reserve(QStringLiteral("^riserva\\s*:\\s*(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    Column c;
    c.header = text::trimmed(cell);
    const auto testName = [](const Test &t) { return t.name; };
    // The order settles conflicts: record number, fiscal code, Stato and Data di nascita come
    // before test and title names, and an exact test name is tried before the per-commissioner
    // form.
    if (isRecordNumber(c.header))
        c.kind = Kind::RecordNumber;
    else if (csvimport::targetOfHeader(c.header) == csvimport::Target::FiscalCode)
        c.kind = Kind::FiscalCode;
    else if (same(c.header, QStringLiteral("Stato")))
        c.kind = Kind::State;
    else if (same(c.header, QStringLiteral("Data di nascita")))
        c.kind = Kind::BirthDate;
    else if ((c.index = indexOf(rules.tests, c.header, testName)) >= 0)
        c.kind = Kind::Mark;
    else if ((c.index = indexOf(rules.titles, c.header, [](const Title &t) { return t.text; })) >= 0)
        c.kind = Kind::Title;
    else if (const auto m = reserve.match(c.header);
             m.hasMatch() &&
             (c.index = indexOf(rules.reserves, m.captured(1), [](const Reserve &r) { return r.name; })) >= 0)
        c.kind = Kind::Reserve;
    else if (const auto m = byCommissioner.match(c.header);
             m.hasMatch() && (c.index = indexOf(rules.tests, m.captured(1), testName)) >= 0) {
        c.kind = Kind::Mark;
        // Commissioners are counted from 1 in the header and from 0 here: "commissario 2" gives 1.
        c.commissioner = m.captured(2).toInt() - 1;
    } else
        c.index = -1;
    return c;
}

// What the header makes of the file: a refusal, or nothing.
QString checkColumns(const QList<Column> &columns, const Rules &rules)
{
    const QString prefix = QStringLiteral("Attenzione: ");
    bool finds = false, carries = false, state = false, marks = false;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns[i];
        // Two columns collide on the same kind and index; for marks they must also share the
        // commissioner, or one of them must have none, since a plain test column overlaps every
        // per-commissioner one. Ignored columns never collide.
        for (int j = 0; j < i; ++j)
            if (c.kind != Kind::Ignored && columns[j].kind == c.kind && columns[j].index == c.index &&
                (c.kind != Kind::Mark || columns[j].commissioner == c.commissioner ||
                 std::min(c.commissioner, columns[j].commissioner) < 0))
                return prefix + QStringLiteral("le colonne %1 e %2 dicono la stessa cosa.")
                                    .arg(quoted(columns[j].header), quoted(c.header));
        if (c.kind == Kind::Mark) {
            const Test &t = rules.tests[c.index];
            // With several commissioners each needs a column of its own; a plain column is
            // accepted only with a single commissioner.
            if (c.commissioner < 0 && rules.commissioners > 1)
                return prefix + QStringLiteral("la prova %1 ha %2 commissari: i voti vanno nelle colonne "
                                               "%3, %4 e cos\u00ec via.")
                                    .arg(quoted(t.name))
                                    .arg(rules.commissioners)
                                    .arg(quoted(t.name + QStringLiteral(" - commissario 1")),
                                         quoted(t.name + QStringLiteral(" - commissario 2")));
            // Numbers above the commissioners are refused, so every mark's commissioner index
            // stays below rules.commissioners.
            if (c.commissioner >= rules.commissioners)
                return prefix + QStringLiteral("la colonna %1 non corrisponde a nessun commissario: i "
                                               "commissari sono %2.")
                                    .arg(quoted(c.header))
                                    .arg(rules.commissioners);
            marks = true;
        }
        // The file must identify candidates and carry at least one other column; a Stato column
        // also needs some mark column to apply to.
        finds = finds || c.kind == Kind::RecordNumber || c.kind == Kind::FiscalCode;
        state = state || c.kind == Kind::State;
        carries = carries ||
                  (c.kind != Kind::Ignored && c.kind != Kind::RecordNumber && c.kind != Kind::FiscalCode);
    }
    if (!finds)
        return prefix + QStringLiteral("il file non contiene la colonna N. o Codice fiscale che indica il "
                                       "candidato.");
    if (!carries)
        return prefix +
               QStringLiteral("il file non contiene colonne di voti, titoli, riserve o date di nascita.");
    if (state && !marks)
        return prefix + QStringLiteral("la colonna Stato vale per le prove di cui il file porta i voti, e il "
                                       "file non ne porta nessuna.");
    return QString();
}

std::optional<Attendance> stateOf(const QString &cell)
{
    const QString names[] = {QStringLiteral("Presente"), QStringLiteral("Assente"),
                             QStringLiteral("Ritirato"), QStringLiteral("Escluso")};
    // An empty cell means present.
    if (text::trimmed(cell).isEmpty())
        return Attendance::Presente;
    // The cast takes Attendance(i) for names[i], so this list must follow the enum's order.
    for (int i = 0; i < 4; ++i)
        if (same(cell, names[i]))
            return Attendance(i);
    return std::nullopt;
}

bool digitsOnly(const QString &s)
{
    // Nine digits at most, so toInt cannot overflow.
    if (s.isEmpty() || s.size() > 9)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString numbers(const QList<int> &list)
{
    QStringList out;
    for (int n : list)
        out.append(QString::number(n));
    return out.join(QStringLiteral(", "));
}

} // namespace

void Update::applyTo(CandidateMarks &target, int commissioners) const
{
    // A test this touches holds a place for each commissioner, as one read from the marks file does.
    const auto test = [&](const QString &name) -> TestMarks & {
        TestMarks &tm = target.tests[name];
        while (tm.marks.size() < commissioners)
            tm.marks.append(std::nullopt);
        return tm;
    };
    for (auto t = marks.begin(); t != marks.end(); ++t) {
        TestMarks &tm = test(t.key());
        for (auto c = t->begin(); c != t->end(); ++c)
            tm.marks[c.key()] = c.value();
    }
    for (auto s = states.begin(); s != states.end(); ++s)
        test(s.key()).state = s.value();
    for (auto t = titles.begin(); t != titles.end(); ++t) {
        // A count of 0 removes the title instead of storing a zero.
        if (t.value() > 0)
            target.titles.insert(t.key(), t.value());
        else
            target.titles.remove(t.key());
    }
    for (auto r = reserves.begin(); r != reserves.end(); ++r) {
        // false removes the reserve; true adds it once, after those already held.
        if (!r.value())
            target.reserves.removeAll(r.key());
        else if (!target.reserves.contains(r.key()))
            target.reserves.append(r.key());
    }
    // An empty or unreadable date leaves the candidate's date unchanged.
    if (birthDate.isValid())
        target.birthDate = birthDate;
}

bool reservedHeader(const QString &header)
{
    // True for the headers columnOf reads before test and title names.
    return isRecordNumber(header) || csvimport::targetOfHeader(header) == csvimport::Target::FiscalCode ||
           same(header, QStringLiteral("Stato")) || same(header, QStringLiteral("Data di nascita")) ||
           text::trimmed(header).startsWith(QStringLiteral("riserva:"), Qt::CaseInsensitive);
}

QString Reading::countsText() const
{
    return QStringLiteral("%1, %2").arg(
        text::counted(rows.size(), QStringLiteral("candidato da aggiornare"),
                      QStringLiteral("candidati da aggiornare")),
        text::counted(errors.size(), QStringLiteral("riga con errori"), QStringLiteral("righe con errori")));
}

Reading read(const QByteArray &bytes, const Rules &rules, int recordCount, const CodeLookup &byCode)
{
    Reading r;
    const QString content = csvimport::decode(bytes, &r.encoding);
    r.separator = csvimport::detectSeparator(content);
    // Every row is counted, header and blank rows included, so messages give the row's place in
    // the file; the first candidate line is row 2.
    int rowNumber = 0;
    // Record number to the row that updated it, for accepted rows only.
    QMap<int, int> rowOfRecord;
    // Tests with a mark column, in header order; a Stato cell sets the state of each of them.
    QList<int> testsCarried;

    const auto header = [&](const QStringList &cells) {
        for (const QString &cell : cells)
            r.columns.append(columnOf(cell, rules));
        r.refusal = checkColumns(r.columns, rules);
        for (const Column &c : r.columns)
            if (c.kind == Kind::Mark && !testsCarried.contains(c.index))
                testsCarried.append(c.index);
    };

    const auto candidate = [&](const QStringList &cells, bool unterminated) {
        bool blank = true;
        for (const QString &c : cells)
            blank = blank && text::trimmed(c).isEmpty();
        // A row of blanks is skipped without a message.
        if (blank)
            return;
        QStringList errors;
        Row row;
        row.row = rowNumber;
        QString code;
        for (int i = 0; i < r.columns.size(); ++i) {
            const Column &c = r.columns[i];
            // Missing trailing cells read as empty.
            const QString cell = i < cells.size() ? text::trimmed(cells[i]) : QString();
            switch (c.kind) {
            case Kind::RecordNumber:
                if (cell.isEmpty())
                    break;
                // A bad number becomes -1, so the checks below neither look up the code nor report
                // the candidate as missing; 0 stands for no number given.
                row.recordNumber = digitsOnly(cell) ? cell.toInt() : 0;
                if (row.recordNumber < 1 || row.recordNumber > recordCount) {
                    errors.append(QStringLiteral("scheda N. %1 non trovata").arg(cell));
                    row.recordNumber = -1;
                }
                break;
            case Kind::FiscalCode:
                code = text::upperAZ(cell);
                break;
            case Kind::Mark:
                if (!cell.isEmpty()) {
                    const Test &t = rules.tests[c.index];
                    QString message;
                    // A plain column, with a negative commissioner, stores its mark as
                    // commissioner 0.
                    if (const auto mark = parseMark(cell, t.maximum, &message))
                        row.update.marks[t.name][std::max(c.commissioner, 0)] = *mark;
                    else
                        errors.append(
                            QStringLiteral("%1: %2 non accettato. %3").arg(c.header, quoted(cell), message));
                }
                break;
            case Kind::State:
                if (const auto state = stateOf(cell)) {
                    for (int t : testsCarried)
                        row.update.states[rules.tests[t].name] = *state;
                } else {
                    errors.append(
                        QStringLiteral("stato %1 non riconosciuto: Presente, Assente, Ritirato o Escluso")
                            .arg(quoted(cell)));
                }
                break;
            case Kind::Title: {
                const Title &t = rules.titles[c.index];
                bool known = true;
                int count = 0;
                // A yes/no title counts 1 or 0; a counted title takes 0 to 99, an empty cell
                // meaning 0.
                if (!t.counted) {
                    count = csvimport::eligible(cell, &known) ? 1 : 0;
                } else if (!cell.isEmpty()) {
                    count = digitsOnly(cell) ? cell.toInt() : -1;
                    known = count >= 0 && count <= 99;
                }
                if (known)
                    row.update.titles[t.text] = count;
                else
                    errors.append(QStringLiteral("%1: %2 non riconosciuto (%3)")
                                      .arg(c.header, quoted(cell),
                                           t.counted ? QStringLiteral("un numero da 0 a 99")
                                                     : QStringLiteral("S\u00ec, No o vuoto")));
                break;
            }
            case Kind::Reserve: {
                bool known = true;
                const bool claimed = csvimport::eligible(cell, &known);
                // An unclaimed reserve is stored as false so applyTo removes it.
                if (known)
                    row.update.reserves[rules.reserves[c.index].name] = claimed;
                else
                    errors.append(QStringLiteral("%1: %2 non riconosciuto (S\u00ec o vuoto)")
                                      .arg(c.header, quoted(cell)));
                break;
            }
            case Kind::BirthDate:
                if (!cell.isEmpty()) {
                    // An unreadable date is reported; an empty cell leaves the date invalid, which
                    // applyTo ignores.
                    row.update.birthDate = formats::parseDate(csvimport::normalisedDate(cell));
                    if (!row.update.birthDate.isValid())
                        errors.append(QStringLiteral("data di nascita non leggibile (%1)").arg(cell));
                }
                break;
            case Kind::Ignored:
                break;
            }
        }
        // The candidate: the record number when given, checked against the fiscal code when both are.
        if (row.recordNumber >= 0 && !code.isEmpty()) {
            const QList<int> found = byCode(code);
            if (found.isEmpty())
                errors.append(QStringLiteral("codice fiscale %1 non trovato").arg(code));
            else if (row.recordNumber > 0 && !found.contains(row.recordNumber))
                errors.append(QStringLiteral("il codice fiscale %1 non \u00e8 quello della scheda N. %2")
                                  .arg(code)
                                  .arg(row.recordNumber));
            else if (row.recordNumber == 0 && found.size() > 1)
                errors.append(QStringLiteral("codice fiscale %1 presente in pi\u00f9 schede (N. %2)")
                                  .arg(code, numbers(found)));
            else if (row.recordNumber == 0)
                row.recordNumber = found.first();
        } else if (row.recordNumber == 0) {
            errors.append(QStringLiteral("manca il candidato (N. o codice fiscale)"));
        }
        // A second row for a record already updated is refused; the first one stands.
        if (row.recordNumber > 0 && rowOfRecord.contains(row.recordNumber))
            errors.append(
                QStringLiteral("candidato gi\u00e0 alla riga %1").arg(rowOfRecord.value(row.recordNumber)));
        if (unterminated)
            errors.append(QStringLiteral("virgolette non chiuse"));
        // Any error sets the whole row aside, so no partial update reaches rows.
        if (!errors.isEmpty()) {
            r.errors.append({rowNumber, errors.join(QStringLiteral("; "))});
            return;
        }
        rowOfRecord.insert(row.recordNumber, rowNumber);
        r.rows.append(row);
    };

    bool headerRead = false;
    csvimport::forEachRow(content, r.separator, [&](const QStringList &cells, bool unterminated) {
        ++rowNumber;
        // The first row is always the header; once the header is refused, later rows are not read.
        if (!headerRead) {
            headerRead = true;
            header(cells);
        } else if (r.refusal.isEmpty()) {
            candidate(cells, unterminated);
        }
    });
    if (!headerRead)
        r.refusal =
            QStringLiteral("Attenzione: il file non contiene la riga di intestazione con i nomi delle "
                           "colonne.");
    // A refused file keeps no rows or errors, so nothing of it can be applied.
    if (!r.refusal.isEmpty()) {
        r.rows.clear();
        r.errors.clear();
    } else if (r.rows.isEmpty() && r.errors.isEmpty()) {
        r.refusal = QStringLiteral("Attenzione: il file non contiene nessun candidato.");
    }
    return r;
}

} // namespace markscsv
