#include "archive/csvimport.h"

#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/fieldcaptions.h"

#include "archive/assembling.h"
#include "archive/score.h"
#include "archive/sessionfile.h"
#include "common/cp1252.h"
#include "common/formats.h"
#include "common/text.h"
#include "tools/fiscalcode.h"
#include "tools/vatnumber.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>
#include <memory>
#include <vector>

namespace csvimport
{

namespace
{

// Lower case without accents or blanks: the form headers and flags are compared in.
QString folded(const QString &s)
{
    const QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.unicode() <= 32 || c.isSpace() || c.isMark())
            continue;
        out.append(c.toLower());
    }
    return out;
}

struct Alias {
    const char *folded;
    Target target;
};

// The editor's own captions come first, so a file this program exported maps
// back column by column.
const Alias kAliases[] = {
    {"candidato", Target::Name},
    {"cognomeenome", Target::Name},
    {"nominativo", Target::Name},
    {"nome", Target::Name},
    {"codicefiscale", Target::FiscalCode},
    {"cf", Target::FiscalCode},
    {"provenienza", Target::Provenance},
    {"comune", Target::Provenance},
    {"scuola", Target::Provenance},
    {"dataesame", Target::ExamDate},
    {"data", Target::ExamDate},
    {"prove", Target::Details},
    {"dettagli", Target::Details},
    {"punteggiototale", Target::Score},
    {"punteggio", Target::Score},
    {"voto", Target::Score},
    {"punti", Target::Score},
    {"note", Target::Notes},
    {"idoneo", Target::Eligible},
};

// A single-line field cannot hold a line break: it becomes a blank, as pasting
// into the editor's field would show it.
QString singleLine(const QString &cell)
{
    QString s = text::trimmed(cell);
    if (!s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// The record field a column fills (the flag for Eligible).
TScheda::Field fieldOf(Target t)
{
    using F = TScheda::Field;
    switch (t) {
    case Target::Name:
        return F::Concorrente;
    case Target::FiscalCode:
        return F::Responsabile;
    case Target::Provenance:
        return F::Telefono;
    case Target::ExamDate:
        return F::Email;
    case Target::Details:
        return F::Gare;
    case Target::Score:
        return F::Punteggio;
    case Target::Notes:
        return F::Note;
    case Target::Eligible:
    case Target::Ignored:
        break;
    }
    return F::Completato;
}

// The import names a field as its preview does: the exam details in short.
QString fieldCaption(TScheda::Field f)
{
    return f == TScheda::Field::Gare ? fieldcaptions::detailsShort() : fieldcaptions::caption(f);
}

// Whether the fiscal-code field holds something the editor's check would accept:
// a fiscal code, or (all digits) a VAT number.
bool codeLooksRight(const QString &code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(code).hasMatch())
        return vatnumber::isValid(code);
    return fiscalcode::isValid(code);
}

} // namespace

QString targetCaption(Target target)
{
    if (target == Target::Ignored)
        return QStringLiteral("(ignorata)");
    return fieldCaption(fieldOf(target));
}

Target targetOfHeader(const QString &header)
{
    const QString f = folded(header);
    for (const Alias &a : kAliases)
        if (f == QLatin1String(a.folded))
            return a.target;
    return Target::Ignored;
}

QStringList Reading::ignoredHeaders() const
{
    QStringList out;
    for (const Column &c : columns)
        if (c.target == Target::Ignored && !c.header.isEmpty())
            out.append(c.header);
    return out;
}

QString Reading::countsText() const
{
    return QStringLiteral("%1, %2, %3")
        .arg(text::counted(records.size(), QStringLiteral("scheda da importare"),
                           QStringLiteral("schede da importare")),
             text::counted(errorRows, QStringLiteral("riga con errori"), QStringLiteral("righe con errori")),
             text::counted(warningRows, QStringLiteral("avviso"), QStringLiteral("avvisi")));
}

QString decode(const QByteArray &bytes, QString *encoding)
{
    if (encoding)
        *encoding = QStringLiteral("UTF-8");
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8(bytes.mid(3));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(bytes);
    if (!utf8.hasError())
        return s;
    if (encoding)
        *encoding = QStringLiteral("Windows-1252");
    return cp1252::decode(bytes);
}

QChar detectSeparator(const QString &text)
{
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (tabs > semicolons && tabs > commas)
        return u'\t';
    if (commas > semicolons)
        return u',';
    return u';';
}

namespace
{

// One cell as read: its first characters, and how many more the file had up to
// its last non-blank one (0 when it was kept whole, or only blanks were left out).
struct Cell {
    QString text;
    qint64 cut = 0;
};
using Row = QList<Cell>;

// A row with nothing but blanks (a cell read in part had more than blanks).
bool blankRow(const Row &cells)
{
    for (const Cell &c : cells)
        if (!text::trimmed(c.text).isEmpty() || c.cut > 0)
            return false;
    return true;
}

// Splits text into rows of cells as it arrives, block by block, keeping of each
// cell at most what its column may use; the rest is only counted. So a file of
// any size is read in little memory, whatever one of its cells holds.
class RowReader
{
public:
    using Visit = std::function<void(Row &row, bool unterminated)>;

    RowReader(QChar separator, Visit visit) : m_separator(separator), m_visit(std::move(visit)) {}

    // Characters kept of each cell of the next rows, by column; defaultKeep for
    // the columns past the list.
    void setKeep(std::vector<qsizetype> keep, qsizetype defaultKeep)
    {
        m_keep = std::move(keep);
        m_defaultKeep = defaultKeep;
    }

    void feed(const QChar *d, qsizetype n)
    {
        qsizetype i = 0;
        while (i < n) {
            const QChar c = d[i];
            if (m_skipLf) {
                m_skipLf = false;
                if (c == u'\n') {
                    ++i;
                    continue;
                }
            }
            if (m_quoted) {
                if (m_quotePending) {
                    m_quotePending = false;
                    if (c == u'"') { // a doubled quote
                        add(d + i, 1);
                        ++i;
                        continue;
                    }
                    m_quoted = false; // the closing quote: c is read outside
                } else if (c == u'"') {
                    m_quotePending = true;
                    ++i;
                    continue;
                } else {
                    qsizetype j = i;
                    while (j < n && d[j] != u'"')
                        ++j;
                    add(d + i, j - i);
                    i = j;
                    continue;
                }
            }
            if (c == u'"' && !m_inQuotedCell && m_cellChars == 0) {
                m_quoted = m_inQuotedCell = m_rowStarted = true;
                ++i;
            } else if (c == m_separator) {
                endCell();
                m_rowStarted = true;
                ++i;
            } else if (c == u'\r' || c == u'\n') {
                endCell();
                m_visit(m_row, false);
                m_row.clear();
                m_rowStarted = false;
                m_skipLf = c == u'\r';
                ++i;
            } else {
                qsizetype j = i;
                while (j < n && d[j] != m_separator && d[j] != u'\r' && d[j] != u'\n')
                    ++j;
                add(d + i, j - i);
                m_rowStarted = true;
                i = j;
            }
        }
    }

    // The end of the text; gives whether it ended inside a quoted cell.
    bool finish()
    {
        if (m_quotePending) {
            m_quotePending = false;
            m_quoted = false;
        }
        const bool open = m_quoted;
        if (m_rowStarted || m_cellChars > 0 || !m_row.isEmpty()) {
            endCell();
            m_visit(m_row, open);
        }
        m_row.clear();
        return open;
    }

private:
    void add(const QChar *d, qsizetype n)
    {
        m_cellChars += n;
        const qsizetype column = m_row.size();
        const qsizetype keep = column < qsizetype(m_keep.size()) ? m_keep[size_t(column)] : m_defaultKeep;
        const qsizetype taken = std::min(n, std::max<qsizetype>(0, keep - m_cell.text.size()));
        m_cell.text.append(d, taken);
        if (taken == n)
            return;
        // Blanks past the kept part count only once something follows them.
        qsizetype last = n - 1;
        while (last >= taken && d[last].unicode() <= 32)
            --last;
        if (last >= taken) {
            m_cell.cut += m_blanksAfter + (last - taken + 1);
            m_blanksAfter = n - 1 - last;
        } else {
            m_blanksAfter += n - taken;
        }
    }

    void endCell()
    {
        m_row.append(std::move(m_cell));
        m_cell = Cell();
        m_blanksAfter = 0;
        m_cellChars = 0;
        m_inQuotedCell = false;
    }

    QChar m_separator;
    Visit m_visit;
    std::vector<qsizetype> m_keep;
    qsizetype m_defaultKeep = std::numeric_limits<qsizetype>::max();
    Row m_row;
    Cell m_cell;
    qint64 m_blanksAfter = 0;
    qint64 m_cellChars = 0;      // characters of the current cell, quotes left out
    bool m_inQuotedCell = false; // the current cell began with a quote
    bool m_quoted = false;       // inside its quotes
    bool m_quotePending = false; // a quote inside quotes: doubled, or the closing one
    bool m_skipLf = false;       // after CR, an LF ends nothing more
    bool m_rowStarted = false;   // something of the current row has been read
};

} // namespace

QList<QStringList> parseRows(const QString &text, QChar separator, bool *unterminated)
{
    QList<QStringList> rows;
    RowReader reader(separator, [&](Row &row, bool) {
        QStringList cells;
        cells.reserve(row.size());
        for (Cell &c : row)
            cells.append(std::move(c.text));
        rows.append(cells);
    });
    reader.feed(text.constData(), text.size());
    const bool open = reader.finish();
    if (unterminated)
        *unterminated = open;
    return rows;
}

bool forEachRow(const QString &text, QChar separator,
                const std::function<void(const QStringList &row, bool unterminated)> &visit)
{
    // Cells beyond any field's length are cut: their reader reports what they
    // hold, never keeps a wrong file's giant cell.
    constexpr qsizetype kCellKeep = 5001 + 64;
    RowReader reader(separator, [&](Row &row, bool unterminated) {
        QStringList cells;
        cells.reserve(row.size());
        for (Cell &c : row)
            cells.append(std::move(c.text));
        visit(cells, unterminated);
    });
    reader.setKeep({}, kCellKeep);
    reader.feed(text.constData(), text.size());
    return reader.finish();
}

QString normalisedDate(const QString &s)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dayFirst(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    const QString t = text::trimmed(s);
    // dd/mm/yyyy as the editor stores it, the common case, without the patterns.
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        int v[3] = {0, 0, 0};
        const qsizetype at[3] = {0, 3, 6};
        const qsizetype len[3] = {2, 2, 4};
        bool digits = true;
        for (int k = 0; k < 3 && digits; ++k) {
            for (qsizetype i = at[k]; i < at[k] + len[k]; ++i) {
                const char16_t c = t[i].unicode();
                digits = digits && c >= u'0' && c <= u'9';
                v[k] = v[k] * 10 + (c - u'0');
            }
        }
        if (digits && v[2] >= 1000)
            return QDate(v[2], v[1], v[0]).isValid() ? t : QString();
    }
    QDate d;
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (dayFirst.match(t).hasMatch())
        d = formats::parseDate(t);
    return d.isValid() ? formats::date(d) : QString();
}

bool eligible(const QString &s, bool *known)
{
    // What this program exports, without folding.
    if (s == TScheda::eligibleYes() || s == TScheda::eligibleNo() || s.isEmpty()) {
        if (known)
            *known = true;
        return s == TScheda::eligibleYes();
    }
    const QString f = folded(s);
    static const QStringList yes = {QStringLiteral("si"), QStringLiteral("s"), QStringLiteral("x"),
                                    QStringLiteral("1"), QStringLiteral("true")};
    static const QStringList no = {QString(), QStringLiteral("no"), QStringLiteral("n"), QStringLiteral("0"),
                                   QStringLiteral("false")};
    const bool ticked = yes.contains(f);
    if (known)
        *known = ticked || no.contains(f);
    return ticked;
}

namespace
{

// Of each cell a row may hold, what is kept beyond its field's longest text: enough
// to show the start of a wrong value, never a whole over-long one.
constexpr qsizetype kKeepMargin = 64;
// The header names are short; a longer one names no field.
constexpr qsizetype kHeaderKeep = 256;
// Bytes read at a time, and the text the separator is guessed from.
constexpr qint64 kBlock = 1 << 20;
constexpr qsizetype kSniff = 1 << 16;

// One reading of the whole device in one encoding. notUtf8 is set, and the
// reading dropped, when utf8 is asked for and the bytes are not UTF-8.
Reading readAs(QIODevice &device, const QDate &today, bool utf8, bool *notUtf8)
{
    Reading r;
    r.encoding = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    *notUtf8 = false;
    device.seek(0);
    QByteArray block;
    // The next block: no larger than what is left, so a small file costs little.
    const auto next = [&] {
        const qint64 want =
            device.isSequential() ? kBlock : std::clamp<qint64>(device.size() - device.pos(), 0, kBlock);
        block.resize(want);
        block.resize(std::max<qint64>(want ? device.read(block.data(), want) : 0, 0));
    };
    next();
    // A file with a BOM is UTF-8 whatever follows.
    const bool bom = block.startsWith("\xEF\xBB\xBF");
    if (bom)
        block.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const auto decoded = [&](const QByteArray &bytes) {
        if (!utf8)
            return cp1252::decode(bytes);
        const QString text = decoder(bytes);
        if (decoder.hasError() && !bom)
            *notUtf8 = true;
        return text;
    };

    // Each row is checked as it is read, so the rows of a large file are never
    // all held as texts at once.
    int rowNumber = 0;
    bool headerRead = false;
    int index[int(Target::Ignored)];
    std::fill(std::begin(index), std::end(index), -1);
    const QString todayText = formats::date(today);
    std::unique_ptr<RowReader> reader;

    const auto header = [&](const Row &header) {
        if (blankRow(header)) {
            r.refusal = QStringLiteral("Attenzione: il file non contiene la riga di intestazione con i nomi "
                                       "delle colonne.");
            return;
        }
        // Column index of each target; the first column of a kind wins.
        std::vector<qsizetype> keep;
        for (int c = 0; c < header.size(); ++c) {
            Column col{text::trimmed(header[c].text),
                       header[c].cut ? Target::Ignored : targetOfHeader(header[c].text)};
            if (col.target != Target::Ignored) {
                if (index[int(col.target)] >= 0)
                    col.target = Target::Ignored;
                else
                    index[int(col.target)] = c;
            }
            keep.push_back(col.target == Target::Ignored || col.target == Target::Eligible
                               ? kKeepMargin
                               : TScheda::capacity(fieldOf(col.target)) - 1 + kKeepMargin);
            r.columns.append(col);
        }
        reader->setKeep(std::move(keep), kKeepMargin);
        if (index[int(Target::Name)] < 0) {
            r.refusal = QStringLiteral(
                "Attenzione: il file non contiene la colonna con il nome del candidato.\r\n\r\nLa prima riga "
                "deve indicare il nome di ogni colonna; quella del nome può chiamarsi Candidato, Cognome e "
                "nome, Nominativo o Nome.");
        }
    };

    const auto candidate = [&](const Row &cells, bool unterminated) {
        if (blankRow(cells))
            return;
        const auto at = [&](Target t) -> const Cell * {
            const int c = index[int(t)];
            return c >= 0 && c < cells.size() ? &cells[c] : nullptr;
        };
        auto cell = [&](Target t) {
            const Cell *c = at(t);
            return c ? c->text : QString();
        };
        auto cut = [&](Target t) {
            const Cell *c = at(t);
            return c ? c->cut : 0;
        };
        // A value read in part is shown with an ellipsis.
        auto shown = [&](Target t, const QString &typed) {
            return cut(t) ? typed + QStringLiteral("\u2026") : typed;
        };
        QStringList errors, warnings;

        assembling::Fields f;
        f.name = singleLine(cell(Target::Name));
        if (f.name.isEmpty())
            errors.append(QStringLiteral("manca il nome del candidato"));
        f.fiscalCode = text::upperAZ(singleLine(cell(Target::FiscalCode)));
        if (!f.fiscalCode.isEmpty() && !codeLooksRight(f.fiscalCode))
            warnings.append(QStringLiteral("codice fiscale %1 non valido").arg(f.fiscalCode));
        f.provenance = singleLine(cell(Target::Provenance));
        if (index[int(Target::ExamDate)] < 0) {
            f.examDate = todayText;
        } else {
            const QString typed = text::trimmed(cell(Target::ExamDate));
            f.examDate = cut(Target::ExamDate) ? QString() : normalisedDate(typed);
            if (typed.isEmpty())
                errors.append(QStringLiteral("manca la data dell'esame"));
            else if (f.examDate.isEmpty())
                errors.append(
                    QStringLiteral("data dell'esame non leggibile (%1)").arg(shown(Target::ExamDate, typed)));
        }
        f.details = text::trimmed(cell(Target::Details));
        const QString typedScore = text::trimmed(cell(Target::Score));
        double value = 0;
        if (typedScore.isEmpty() || (!cut(Target::Score) && score::parse(typedScore, &value)))
            f.score = score::normalised(typedScore);
        else
            errors.append(
                QStringLiteral("punteggio non leggibile (%1)").arg(shown(Target::Score, typedScore)));
        f.notes = singleLine(cell(Target::Notes));
        bool known = true;
        const QString flag = text::trimmed(cell(Target::Eligible));
        f.eligible = eligible(flag, &known) && !cut(Target::Eligible);
        if (!known || cut(Target::Eligible))
            warnings.append(QStringLiteral("idoneità non riconosciuta (%1): la casella resta vuota")
                                .arg(shown(Target::Eligible, flag)));
        if (unterminated)
            errors.append(QStringLiteral("virgolette non chiuse"));
        const auto stored = assembling::storedBytes(f);
        // A cell read only in part: the characters left unread count too.
        for (size_t k = 0; k < kTextFields.size(); ++k) {
            const TScheda::Field field = kTextFields[k];
            qint64 length = stored[k].size();
            // (a date or score read in part is unreadable, and stored empty)
            for (Target t :
                 {Target::Name, Target::FiscalCode, Target::Provenance, Target::Details, Target::Notes})
                if (fieldOf(t) == field)
                    length += cut(t);
            const qsizetype longest = TScheda::capacity(field) - 1;
            if (length > longest)
                errors.append(QStringLiteral("%1 troppo lungo (%2 caratteri, al massimo %3)")
                                  .arg(fieldCaption(field))
                                  .arg(length)
                                  .arg(longest));
        }

        if (!warnings.isEmpty() && ++r.warningRows <= kProblemsKept)
            r.warnings.append({rowNumber, warnings.join(QStringLiteral("; "))});
        if (!errors.isEmpty()) {
            if (++r.errorRows <= kProblemsKept)
                r.errors.append({rowNumber, errors.join(QStringLiteral("; "))});
        } else {
            assembling::append(r.records, stored, f.eligible);
        }
    };

    const auto visit = [&](Row &row, bool unterminated) {
        ++rowNumber;
        if (!headerRead) {
            headerRead = true;
            header(row);
        } else if (r.refusal.isEmpty()) {
            candidate(row, unterminated);
        }
    };

    // The separator from the start of the text, then the text block by block.
    QString start;
    for (;;) {
        start += decoded(block);
        if (*notUtf8)
            return r;
        if (block.isEmpty() || start.size() >= kSniff)
            break;
        next();
    }
    r.separator = detectSeparator(start);
    reader = std::make_unique<RowReader>(r.separator, visit);
    reader->setKeep({}, kHeaderKeep);
    reader->feed(start.constData(), start.size());
    start = QString();
    while (!block.isEmpty()) {
        next();
        const QString text = decoded(block);
        if (*notUtf8)
            return r;
        reader->feed(text.constData(), text.size());
    }
    if (utf8 && !bom) {
        // A sequence cut short at the end is no UTF-8 either.
        decoder(QByteArrayView("\n", 1));
        if (decoder.hasError()) {
            *notUtf8 = true;
            return r;
        }
    }
    reader->finish();

    if (!headerRead)
        r.refusal = QStringLiteral("Attenzione: il file non contiene la riga di intestazione con i nomi "
                                   "delle colonne.");
    if (!r.refusal.isEmpty()) {
        // A refused file shows nothing of its rows.
        r.records = RecordList();
        r.errors.clear();
        r.warnings.clear();
        r.errorRows = r.warningRows = 0;
        return r;
    }
    if (r.records.isEmpty() && r.errorRows == 0)
        r.refusal = QStringLiteral("Attenzione: il file non contiene nessun candidato da importare.");
    return r;
}

} // namespace

Reading read(QIODevice &device, const QDate &today)
{
    bool notUtf8 = false;
    Reading r = readAs(device, today, true, &notUtf8);
    if (!notUtf8)
        return r;
    return readAs(device, today, false, &notUtf8);
}

Reading read(const QByteArray &bytes, const QDate &today)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, today);
}

QStringList mappingLines(const Reading &reading)
{
    QStringList lines;
    for (const Column &c : reading.columns)
        if (c.target != Target::Ignored)
            lines.append(QStringLiteral("%1 \u2190 %2").arg(targetCaption(c.target), c.header));
    const QStringList ignored = reading.ignoredHeaders();
    if (!ignored.isEmpty())
        lines.append(QStringLiteral("Colonne ignorate: %1").arg(ignored.join(QStringLiteral(", "))));
    const QString note = dateNote(reading);
    if (!note.isEmpty())
        lines.append(note);
    return lines;
}

QList<std::pair<QString, QString>> mappingTable(const Reading &reading)
{
    QList<std::pair<QString, QString>> rows;
    for (const Column &c : reading.columns)
        if (!c.header.isEmpty())
            rows.append({c.header, targetCaption(c.target)});
    return rows;
}

QString dateNote(const Reading &reading)
{
    for (const Column &c : reading.columns)
        if (c.target == Target::ExamDate)
            return {};
    return QStringLiteral("Nessuna colonna della data: ogni scheda riceve la data di oggi.");
}

QString dialectText(const Reading &reading)
{
    return dialectText(reading.encoding, reading.separator);
}

QString dialectText(const QString &encoding, QChar separator)
{
    const QString shown =
        separator == u'\t' ? QStringLiteral("tabulazione") : QStringLiteral("\"%1\"").arg(separator);
    return QStringLiteral("Codifica %1, separatore %2").arg(encoding, shown);
}

QStringList problemLines(const Reading &reading)
{
    QStringList lines;
    for (const Problem &p : reading.errors)
        lines.append(QStringLiteral("Riga %1: %2").arg(p.row).arg(p.reason));
    if (reading.errorRows > reading.errors.size())
        lines.append(reading.errorRows - reading.errors.size() == 1
                         ? QStringLiteral("Un'altra riga con errori non mostrata.")
                         : QStringLiteral("Altre %1 righe con errori non mostrate.")
                               .arg(reading.errorRows - reading.errors.size()));
    for (const Problem &p : reading.warnings)
        lines.append(QStringLiteral("Riga %1 (avviso): %2").arg(p.row).arg(p.reason));
    if (reading.warningRows > reading.warnings.size())
        lines.append(reading.warningRows - reading.warnings.size() == 1
                         ? QStringLiteral("Un'altra riga con avvisi non mostrata.")
                         : QStringLiteral("Altre %1 righe con avvisi non mostrate.")
                               .arg(reading.warningRows - reading.warnings.size()));
    return lines;
}

QList<TScheda::Field> previewFields()
{
    using F = TScheda::Field;
    return {F::Concorrente, F::Responsabile, F::Telefono, F::Email,
            F::Gare,        F::Punteggio,    F::Note,     F::Completato};
}

QString previewText(const TScheda &record, TScheda::Field field)
{
    QString t = record.text(field);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    return t;
}

} // namespace csvimport
