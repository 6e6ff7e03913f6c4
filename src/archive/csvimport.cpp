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

#include <QRegularExpression>
#include <QStringDecoder>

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

bool blankRow(const QStringList &cells)
{
    for (const QString &c : cells)
        if (!text::trimmed(c).isEmpty())
            return false;
    return true;
}

} // namespace

QString targetCaption(Target target)
{
    using F = TScheda::Field;
    switch (target) {
    case Target::Name:
        return fieldCaption(F::Concorrente);
    case Target::FiscalCode:
        return fieldCaption(F::Responsabile);
    case Target::Provenance:
        return fieldCaption(F::Telefono);
    case Target::ExamDate:
        return fieldCaption(F::Email);
    case Target::Details:
        return fieldCaption(F::Gare);
    case Target::Score:
        return fieldCaption(F::Punteggio);
    case Target::Notes:
        return fieldCaption(F::Note);
    case Target::Eligible:
        return fieldCaption(F::Completato);
    case Target::Ignored:
        break;
    }
    return QStringLiteral("(ignorata)");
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
             text::counted(errors.size(), QStringLiteral("riga con errori"),
                           QStringLiteral("righe con errori")),
             text::counted(warnings.size(), QStringLiteral("avviso"), QStringLiteral("avvisi")));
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

bool forEachRow(const QString &text, QChar separator,
                const std::function<void(const QStringList &row, bool unterminated)> &visit)
{
    QStringList row;
    QString cell;              // a quoted cell as it is read
    qsizetype plainStart = 0;  // an unquoted cell is taken whole from here
    bool inQuotedCell = false; // the current cell began with a quote
    bool quoted = false;       // inside its quotes
    bool cellStarted = false;  // something of the current row has been read
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    // The current cell: the quoted text read so far (and anything after its
    // closing quote), or the unquoted characters up to i.
    const auto take = [&](qsizetype i) {
        if (quoted) // the text ended inside the quotes
            return cell;
        QString c;
        if (inQuotedCell)
            c = cell.append(d + plainStart, i - plainStart);
        else
            c = QString(d + plainStart, i - plainStart);
        cell.clear();
        inQuotedCell = false;
        return c;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && d[i + 1] == u'"') {
                    cell.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                    plainStart = i + 1;
                }
            } else {
                cell.append(c);
            }
            continue;
        }
        if (c == u'"' && !inQuotedCell && i == plainStart) {
            quoted = true;
            inQuotedCell = true;
            cellStarted = true;
        } else if (c == separator) {
            row.append(take(i));
            plainStart = i + 1;
            cellStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            row.append(take(i));
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            visit(row, false);
            row.clear();
            plainStart = i + 1;
            cellStarted = false;
        } else {
            cellStarted = true;
        }
    }
    const QString last = take(n);
    if (cellStarted || !last.isEmpty() || !row.isEmpty()) {
        row.append(last);
        visit(row, quoted);
    }
    return quoted;
}

QList<QStringList> parseRows(const QString &text, QChar separator, bool *unterminated)
{
    QList<QStringList> rows;
    const bool open = forEachRow(text, separator, [&](const QStringList &row, bool) { rows.append(row); });
    if (unterminated)
        *unterminated = open;
    return rows;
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

Reading read(const QByteArray &bytes, const QDate &today)
{
    Reading r;
    const QString content = decode(bytes, &r.encoding);
    r.separator = detectSeparator(content);
    // Each row is checked as it is read, so the rows of a large file are never
    // all held as texts at once.
    int rowNumber = 0;
    bool headerRead = false;
    int index[int(Target::Ignored)];
    std::fill(std::begin(index), std::end(index), -1);
    const QString todayText = formats::date(today);
    r.records.reserve(content.count(u'\n') + 1, 96);

    const auto header = [&](const QStringList &header) {
        if (blankRow(header)) {
            r.refusal = QStringLiteral("Attenzione: il file non contiene la riga di intestazione con i nomi "
                                       "delle colonne.");
            return;
        }
        // Column index of each target; the first column of a kind wins.
        for (int c = 0; c < header.size(); ++c) {
            Column col{text::trimmed(header[c]), targetOfHeader(header[c])};
            if (col.target != Target::Ignored) {
                if (index[int(col.target)] >= 0)
                    col.target = Target::Ignored;
                else
                    index[int(col.target)] = c;
            }
            r.columns.append(col);
        }
        if (index[int(Target::Name)] < 0) {
            r.refusal = QStringLiteral(
                "Attenzione: il file non contiene la colonna con il nome del candidato.\r\n\r\nLa prima riga "
                "deve indicare il nome di ogni colonna; quella del nome può chiamarsi Candidato, Cognome e "
                "nome, Nominativo o Nome.");
        }
    };

    const auto candidate = [&](const QStringList &cells, bool unterminated) {
        if (blankRow(cells))
            return;
        auto cell = [&](Target t) {
            const int c = index[int(t)];
            return c >= 0 && c < cells.size() ? cells[c] : QString();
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
            f.examDate = normalisedDate(typed);
            if (typed.isEmpty())
                errors.append(QStringLiteral("manca la data dell'esame"));
            else if (f.examDate.isEmpty())
                errors.append(QStringLiteral("data dell'esame non leggibile (%1)").arg(typed));
        }
        f.details = text::trimmed(cell(Target::Details));
        const QString typedScore = text::trimmed(cell(Target::Score));
        double value = 0;
        if (typedScore.isEmpty() || score::parse(typedScore, &value))
            f.score = score::normalised(typedScore);
        else
            errors.append(QStringLiteral("punteggio non leggibile (%1)").arg(typedScore));
        f.notes = singleLine(cell(Target::Notes));
        bool known = true;
        const QString flag = text::trimmed(cell(Target::Eligible));
        f.eligible = eligible(flag, &known);
        if (!known)
            warnings.append(
                QStringLiteral("idoneità non riconosciuta (%1): la casella resta vuota").arg(flag));
        if (unterminated)
            errors.append(QStringLiteral("virgolette non chiuse"));
        const auto stored = assembling::storedBytes(f);
        for (const assembling::Overflow &o : assembling::overflows(stored))
            errors.append(QStringLiteral("%1 troppo lungo (%2 caratteri, al massimo %3)")
                              .arg(fieldCaption(o.field))
                              .arg(o.length)
                              .arg(o.longest));

        if (!warnings.isEmpty())
            r.warnings.append({rowNumber, warnings.join(QStringLiteral("; "))});
        if (!errors.isEmpty())
            r.errors.append({rowNumber, errors.join(QStringLiteral("; "))});
        else
            assembling::append(r.records, stored, f.eligible);
    };

    forEachRow(content, r.separator, [&](const QStringList &row, bool unterminated) {
        ++rowNumber;
        if (!headerRead) {
            headerRead = true;
            header(row);
        } else if (r.refusal.isEmpty()) {
            candidate(row, unterminated);
        }
    });
    if (!headerRead)
        r.refusal = QStringLiteral("Attenzione: il file non contiene la riga di intestazione con i nomi "
                                   "delle colonne.");
    if (!r.refusal.isEmpty()) {
        // A refused file shows nothing of its rows.
        r.records = RecordList();
        r.errors.clear();
        r.warnings.clear();
        return r;
    }
    if (r.records.isEmpty() && r.errors.isEmpty())
        r.refusal = QStringLiteral("Attenzione: il file non contiene nessun candidato da importare.");
    return r;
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
    for (const Problem &p : reading.warnings)
        lines.append(QStringLiteral("Riga %1 (avviso): %2").arg(p.row).arg(p.reason));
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
