/*
 * Converts competition Rules to and from a versioned JSON document with Italian keys. Reading goes
 * through rootOf (size, JSON object, format name, version 1) and then fromJson. There a Reader
 * walks the keys, replaces any bad or absent value with a default, and keeps only the first
 * problem; rulesProblem then judges the result. Marks are hundredths and never pass through a
 * double: reading takes each number's text from the raw bytes, and writing swaps placeholder
 * strings for decimal text after serializing. The session variants add a "sessione" key and refuse
 * a file whose key differs.
 */
#include "competition/rulesfile.h"

#include "common/text.h"
#include "competition/jsonnumbers.h"
#include "competition/marks.h"
#include "competition/rulescheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace competition;

namespace rulesfile
{

namespace
{

// Indexed by int(TestKind) when writing and cast back with TestKind(k) when reading, so this order
// must stay that of TestKind's values.
const char *const kKinds[] = {"scritta", "pratica", "orale", "titoli"};

QString quoted(const QString &s)
{
    return QStringLiteral("\u00ab%1\u00bb").arg(s);
}

// Wraps every reading problem except a session mismatch into one sentence, such as "Il file delle
// regole non è valido: nessuna prova.".
QString invalid(const QString &problem)
{
    return QStringLiteral("Il file delle regole non \u00e8 valido: %1.").arg(problem);
}

// The texts of the tests' numbers, by (test, key).
using NumberTexts = QMap<QPair<int, QString>, QByteArray>;

// A mark is read only when the JSON value is a number. Its text is looked up by the test's
// zero-based index and the key, then converted with kMaxMark as the limit. readTest treats an
// empty result as "not a number with at most two decimals".
std::optional<Hundredths> markOf(const QJsonObject &o, const QString &key, const NumberTexts &texts, int test)
{
    if (!o.value(key).isDouble())
        return std::nullopt;
    return jsonnumbers::hundredths(texts.value({test, key}), kMaxMark);
}

// Marks with decimals go into the document as placeholders and their own
// decimal text replaces them in the written bytes: no binary fraction
// ever stands for a mark.
struct MarkTexts {
    QString salt; // tells the placeholders apart from any text of the rules
    QStringList texts;

    // Whole marks become plain JSON integers, so 3000 hundredths is written 30. Any other mark is
    // kept as its text with a dot for the comma, and the document gets a placeholder string naming
    // that text's position in texts.
    QJsonValue value(Hundredths h)
    {
        if (h % 100 == 0)
            return QJsonValue(qint64(h / 100));
        texts.append(markText(h).replace(u',', u'.'));
        return QJsonValue(placeholder(texts.size() - 1));
    }
    QString placeholder(qsizetype k) const { return QStringLiteral("\u0001%1:%2").arg(salt).arg(k); }
};

// Reads an object's keys, keeping the first problem met.
class Reader
{
public:
    // Empty while all is well; it holds only the first failure.
    QString problem;

    bool failed() const { return !problem.isEmpty(); }
    void fail(const QString &p)
    {
        if (problem.isEmpty())
            problem = p;
    }

    // A missing or non-string value fails with the caller's subject, giving for example "la prova
    // 2 è senza «nome»", and yields an empty string. A present string is trimmed.
    QString text(const QJsonObject &o, const QString &key, const QString &what)
    {
        const QJsonValue v = o.value(key);
        if (!v.isString()) {
            fail(QStringLiteral("%1 senza %2").arg(what, quoted(key)));
            return QString();
        }
        return text::trimmed(v.toString());
    }

    qint64 integer(const QJsonObject &o, const QString &key, qint64 fallback, qint64 low, qint64 high)
    {
        // An absent key gives fallback silently. A present value must be a whole JSON number
        // within low to high; otherwise it fails and still yields fallback, so reading can go on.
        if (!o.contains(key))
            return fallback;
        // toInteger returns this sentinel for a number with a fraction, and the non-number case
        // uses it too, so both 2.5 and "3" fail.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        const QJsonValue v = o.value(key);
        const qint64 n = v.isDouble() ? v.toInteger(notWhole) : notWhole;
        if (n == notWhole || n < low || n > high) {
            fail(QStringLiteral("%1 deve essere un numero intero da %2 a %3")
                     .arg(quoted(key))
                     .arg(low)
                     .arg(high));
            return fallback;
        }
        return n;
    }

    bool flag(const QJsonObject &o, const QString &key, bool fallback)
    {
        if (!o.contains(key))
            return fallback;
        // A non-boolean value fails but reading continues, since toBool then returns fallback.
        if (!o.value(key).isBool())
            fail(QStringLiteral("%1 deve essere true o false").arg(quoted(key)));
        return o.value(key).toBool(fallback);
    }

    // The index of the key's text among the choices; fallback when absent.
    int choice(const QJsonObject &o, const QString &key, const QStringList &choices, int fallback)
    {
        if (!o.contains(key))
            return fallback;
        // A non-string value reads as an empty string, which can match an empty choice, so it is
        // the isString test that makes it fail. An explicit "" is accepted wherever the choices
        // include an empty one, as for the gender key.
        const int at = choices.indexOf(o.value(key).toString());
        if (!o.value(key).isString() || at < 0)
            fail(QStringLiteral("%1 %2 non riconosciuto")
                     .arg(quoted(key), o.value(key).toVariant().toString()));
        return at < 0 ? fallback : at;
    }

    QJsonArray array(const QJsonObject &o, const QString &key, int most, const QString &tooMany)
    {
        // An absent list is empty without a failure. A list that is too long or holds a non-object
        // also comes back empty, so loops over it read nothing.
        if (!o.contains(key))
            return QJsonArray();
        if (!o.value(key).isArray()) {
            fail(QStringLiteral("%1 deve essere un elenco").arg(quoted(key)));
            return QJsonArray();
        }
        const QJsonArray a = o.value(key).toArray();
        if (a.size() > most) {
            fail(QStringLiteral("%1 (%2, al massimo %3)").arg(tooMany).arg(a.size()).arg(most));
            return QJsonArray();
        }
        for (const QJsonValue &item : a)
            if (!item.isObject()) {
                fail(QStringLiteral("ogni elemento di %1 deve essere un oggetto").arg(quoted(key)));
                return QJsonArray();
            }
        return a;
    }
};

Test readTest(Reader &in, const QJsonObject &o, int position, const NumberTexts &texts)
{
    Test t;
    t.name = in.text(o, QStringLiteral("nome"), QStringLiteral("la prova %1 \u00e8").arg(position));
    // A missing "tipo" reads as an empty string and is refused like any unknown kind.
    const QString kind = o.value(QStringLiteral("tipo")).toString();
    int k = 0;
    while (k < 4 && kind != QLatin1String(kKinds[k]))
        ++k;
    if (k == 4)
        in.fail(QStringLiteral("tipo %1 della prova %2 non riconosciuto")
                    .arg(quoted(o.value(QStringLiteral("tipo")).toVariant().toString()), quoted(t.name)));
    else
        t.kind = TestKind(k);
    // position counts from 1 for messages, while the number texts are keyed by the 0-based index
    // within "prove".
    const std::optional<Hundredths> maximum = markOf(o, QStringLiteral("massimo"), texts, position - 1);
    if (!maximum)
        in.fail(
            QStringLiteral("il voto massimo della prova %1 non \u00e8 un numero con al massimo due decimali")
                .arg(quoted(t.name)));
    else
        t.maximum = *maximum;
    // Only a present "minimo" must be a valid mark; an absent one leaves pass unset.
    if (o.contains(QStringLiteral("minimo"))) {
        t.pass = markOf(o, QStringLiteral("minimo"), texts, position - 1);
        if (!t.pass)
            in.fail(QStringLiteral(
                        "il voto minimo della prova %1 non \u00e8 un numero con al massimo due decimali")
                        .arg(quoted(t.name)));
    }
    return t;
}

} // namespace

QString formatName()
{
    return QStringLiteral("sintarel-regole-concorso");
}

namespace
{

// Settings are written in a fixed order, each one spelled out. The gender key is the exception: it
// is left out when not stated, so reading the file gives NotStated again.
QJsonObject toJson(const Rules &rules, MarkTexts &marks)
{
    QJsonObject root;
    root.insert(QStringLiteral("formato"), formatName());
    root.insert(QStringLiteral("versione"), 1);
    QJsonArray tests;
    for (const Test &t : rules.tests) {
        QJsonObject o;
        o.insert(QStringLiteral("nome"), t.name);
        o.insert(QStringLiteral("tipo"), QLatin1String(kKinds[int(t.kind)]));
        o.insert(QStringLiteral("massimo"), marks.value(t.maximum));
        if (t.pass)
            o.insert(QStringLiteral("minimo"), marks.value(*t.pass));
        tests.append(o);
    }
    root.insert(QStringLiteral("prove"), tests);
    // Any total rule other than Sum is written as "media-scritte-piu-altre", which fromJson maps
    // back to index 0.
    root.insert(QStringLiteral("punteggio"), rules.total == TotalRule::Sum
                                                 ? QStringLiteral("somma")
                                                 : QStringLiteral("media-scritte-piu-altre"));
    root.insert(QStringLiteral("commissari"), rules.commissioners);
    QJsonArray titles;
    for (const Title &t : rules.titles)
        titles.append(QJsonObject{
            {QStringLiteral("testo"), t.text},
            {QStringLiteral("tipo"), t.counted ? QStringLiteral("numero") : QStringLiteral("si-no")}});
    root.insert(QStringLiteral("titoli"), titles);
    root.insert(QStringLiteral("piu-giovane"), rules.youngerFirst);
    root.insert(QStringLiteral("posti"), rules.posts);
    QJsonArray reserves;
    for (const Reserve &r : rules.reserves)
        reserves.append(QJsonObject{{QStringLiteral("nome"), r.name}, {QStringLiteral("posti"), r.posts}});
    root.insert(QStringLiteral("riserve"), reserves);
    root.insert(QStringLiteral("riservatario-per-merito"),
                rules.reservistRule == ReservistRule::TakesReservedPost
                    ? QStringLiteral("occupa-posto-riservato")
                    : QStringLiteral("non-occupa-posto-riservato"));
    root.insert(QStringLiteral("limite-idonei-percento"), rules.eligibleCapPercent);
    root.insert(QStringLiteral("includi-idonei"), rules.includeEligible);
    if (rules.lessRepresented != LessRepresented::NotStated)
        root.insert(QStringLiteral("genere-meno-rappresentato"),
                    rules.lessRepresented == LessRepresented::Female ? QStringLiteral("F")
                                                                     : QStringLiteral("M"));
    return root;
}

std::optional<QJsonObject> rootOf(const QByteArray &bytes, QString *error)
{
    // error must be non-null; read and readForSession always pass their own string.
    if (bytes.size() > kMaxFileSize) {
        *error = invalid(QStringLiteral("file troppo grande (pi\u00f9 di 1 MB)"));
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    // parse.offset counts from 0, so the message counts characters from 1.
    if (doc.isNull()) {
        *error = invalid(
            QStringLiteral("il testo non \u00e8 JSON (errore al carattere %1)").arg(parse.offset + 1));
        return std::nullopt;
    }
    if (!doc.isObject()) {
        *error = invalid(QStringLiteral("il testo non \u00e8 un oggetto JSON"));
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("formato")).toString() != formatName()) {
        *error = invalid(QStringLiteral("formato %1 non riconosciuto")
                             .arg(quoted(root.value(QStringLiteral("formato")).toVariant().toString())));
        return std::nullopt;
    }
    const QJsonValue version = root.value(QStringLiteral("versione"));
    // The version must be the JSON number 1: the string "1" fails isDouble, and a missing key gets
    // its own message.
    if (version.toInteger(0) != 1 || !version.isDouble()) {
        *error =
            invalid(version.isUndefined()
                        ? QStringLiteral("manca la versione")
                        : QStringLiteral("versione %1 non riconosciuta").arg(version.toVariant().toString()));
        return std::nullopt;
    }
    return root;
}

std::optional<Rules> fromJson(const QJsonObject &root, const QByteArray &bytes, QString *error)
{
    Reader in;
    Rules rules;
    // An absent or non-array "prove" is named here first, because the array call below returns an
    // empty list for an absent key without failing.
    if (!root.value(QStringLiteral("prove")).isArray())
        in.fail(QStringLiteral("manca l'elenco delle prove"));
    const QJsonArray tests =
        in.array(root, QStringLiteral("prove"), kMaxTests, QStringLiteral("troppe prove"));
    const NumberTexts texts = jsonnumbers::inList(bytes, QStringLiteral("prove"));
    // Reading stops at the first failing test, so problem names the earliest broken one.
    for (int i = 0; i < tests.size() && !in.failed(); ++i)
        rules.tests.append(readTest(in, tests[i].toObject(), i + 1, texts));
    // Choice indices are cast straight to TotalRule and ReservistRule, so each list must be in its
    // enum's order; an absent key gives index 0.
    rules.total =
        TotalRule(in.choice(root, QStringLiteral("punteggio"),
                            {QStringLiteral("media-scritte-piu-altre"), QStringLiteral("somma")}, 0));
    // Defaults when a key is absent: one commissioner, the younger first, no posts, a cap of 0 per
    // cent, and eligible candidates included.
    rules.commissioners = int(in.integer(root, QStringLiteral("commissari"), 1, 1, kMaxCommissioners));
    for (const QJsonValue &v :
         in.array(root, QStringLiteral("titoli"), kMaxTitles, QStringLiteral("troppi titoli"))) {
        Title t;
        t.text = in.text(v.toObject(), QStringLiteral("testo"), QStringLiteral("un titolo \u00e8"));
        t.counted = in.choice(v.toObject(), QStringLiteral("tipo"),
                              {QStringLiteral("si-no"), QStringLiteral("numero")}, 0) == 1;
        rules.titles.append(t);
    }
    rules.youngerFirst = in.flag(root, QStringLiteral("piu-giovane"), true);
    rules.posts = int(in.integer(root, QStringLiteral("posti"), 0, 0, kMaxPosts));
    for (const QJsonValue &v :
         in.array(root, QStringLiteral("riserve"), kMaxReserves, QStringLiteral("troppe riserve"))) {
        Reserve r;
        r.name = in.text(v.toObject(), QStringLiteral("nome"), QStringLiteral("una riserva \u00e8"));
        // A reserve without "posti" gets 0 with no failure here; rulesProblem then refuses it for
        // having no post.
        r.posts = int(in.integer(v.toObject(), QStringLiteral("posti"), 0, 1, kMaxPosts));
        rules.reserves.append(r);
    }
    rules.reservistRule = ReservistRule(in.choice(
        root, QStringLiteral("riservatario-per-merito"),
        {QStringLiteral("occupa-posto-riservato"), QStringLiteral("non-occupa-posto-riservato")}, 0));
    rules.eligibleCapPercent = int(in.integer(root, QStringLiteral("limite-idonei-percento"), 0, 0, 100));
    rules.includeEligible = in.flag(root, QStringLiteral("includi-idonei"), true);
    // The gender the administration's staff has fewer of: stated by the board, absent when not.
    const int less = in.choice(root, QStringLiteral("genere-meno-rappresentato"),
                               {QString(), QStringLiteral("F"), QStringLiteral("M")}, 0);
    rules.lessRepresented = less == 1   ? LessRepresented::Female
                            : less == 2 ? LessRepresented::Male
                                        : LessRepresented::NotStated;
    // rulesProblem runs only on rules whose keys read without problems; its answer, if any,
    // becomes the problem.
    if (!in.failed())
        in.fail(rulesProblem(rules));
    if (in.failed()) {
        *error = invalid(in.problem);
        return std::nullopt;
    }
    return rules;
}

// The document's bytes with every placeholder replaced by its mark's text.
// A placeholder met more than once (some text of the rules happens to be one)
// means another salt.
QByteArray written(const Rules &rules, const QString &session)
{
    // Salts are tried from 0 upward. A salt is kept when each placeholder's token occurs exactly
    // once in the bytes, which fails only if some text of the rules serializes to the same token.
    for (int salt = 0;; ++salt) {
        MarkTexts marks{QString::number(salt), {}};
        QJsonObject root = toJson(rules, marks);
        if (!session.isNull())
            root.insert(QStringLiteral("sessione"), session);
        QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
        bool unique = true;
        QList<QByteArray> quoted;
        for (qsizetype k = 0; k < marks.texts.size() && unique; ++k) {
            // Serializing the placeholder alone inside an array gives exactly the bytes the
            // document uses for it, quotes and escaped U+0001 included; slicing off the brackets
            // leaves the quoted token.
            quoted.append(QJsonDocument(QJsonArray{marks.placeholder(k)}).toJson(QJsonDocument::Compact));
            quoted.last() = quoted.last().sliced(1, quoted.last().size() - 2); // the string token alone
            unique = bytes.count(quoted.last()) == 1;
        }
        if (!unique)
            continue;
        for (qsizetype k = 0; k < marks.texts.size(); ++k)
            bytes.replace(quoted[k], marks.texts[k].toLatin1());
        return bytes;
    }
}

} // namespace

QByteArray write(const Rules &rules)
{
    return written(rules, QString());
}

std::optional<Rules> read(const QByteArray &bytes, QString *error)
{
    QString ignored;
    // error may be null; messages then go to a local string that is dropped.
    QString &message = error ? *error : ignored;
    const std::optional<QJsonObject> root = rootOf(bytes, &message);
    return root ? fromJson(*root, bytes, &message) : std::nullopt;
}

QByteArray writeForSession(const Rules &rules, const QString &session)
{
    // A null session is written as an empty string, so these files always carry "sessione", while
    // write leaves the key out.
    return written(rules, session.isNull() ? QStringLiteral("") : session);
}

std::optional<Rules> readForSession(const QByteArray &bytes, const QString &session, QString *error)
{
    QString ignored;
    QString &message = error ? *error : ignored;
    const std::optional<QJsonObject> root = rootOf(bytes, &message);
    if (!root)
        return std::nullopt;
    // An absent "sessione" reads as empty, so it matches only a session with no text.
    const QString owner = root->value(QStringLiteral("sessione")).toString();
    if (owner != session) {
        // The file is refused before its rules are read, and this message names both sessions
        // instead of going through invalid.
        message =
            QStringLiteral("Le regole del concorso accanto alla sessione %1 appartengono alla sessione %2: "
                           "non vengono usate.")
                .arg(quoted(session), quoted(owner));
        return std::nullopt;
    }
    return fromJson(*root, bytes, &message);
}

} // namespace rulesfile
