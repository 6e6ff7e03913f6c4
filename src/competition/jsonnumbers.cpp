/*
 * Pulls the text of numbers out of a JSON document so that marks keep the decimals the file
 * writes. inList walks the bytes once with a stack of open objects and arrays, keeping each
 * object's current key and each array's element count. A number is kept only at depth three:
 * inside an object that is an element of the array under the root key named list, stored by
 * element index and key. hundredths then turns such text into an exact count of hundredths,
 * refusing what it cannot hold without rounding or what lies above the limit.
 */
#include "competition/jsonnumbers.h"

#include <QJsonArray>
#include <QJsonDocument>

using competition::Hundredths;

namespace jsonnumbers
{

namespace
{

struct Level {
    bool object = false;
    QString key;    // objects: the key whose value is being read
    int index = -1; // arrays: the element being read
};

bool numberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A string token's text; escapes are decoded by the JSON reader itself.
QString keyText(QByteArrayView raw)
{
    // Without escapes the key is the text between the quotes; with escapes, wrapping the token in
    // an array lets QJsonDocument decode them.
    if (!raw.contains('\\'))
        return QString::fromUtf8(raw.sliced(1, raw.size() - 2));
    return QJsonDocument::fromJson("[" + raw.toByteArray() + "]").array().at(0).toString();
}

} // namespace

QMap<QPair<int, QString>, QByteArray> inList(QByteArrayView json, const QString &list)
{
    QMap<QPair<int, QString>, QByteArray> out;
    QList<Level> stack;
    // Set by '{' and by ',' inside an object, so the next string is a key; colons and blanks are
    // skipped, and a string read while this is false is a value.
    bool expectKey = false;
    // A value begins: an array counts its elements.
    const auto valueStarts = [&] {
        if (!stack.isEmpty() && !stack.last().object)
            ++stack.last().index;
    };
    const auto atListItem = [&] {
        // For {"voti":[{"a":21.5}]} and list "voti", the '{' of the element raises the array's
        // index from -1 to 0, so 21.5 is stored under (0, "a").
        return stack.size() == 3 && stack[0].object && stack[0].key == list && !stack[1].object &&
               stack[2].object;
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            valueStarts();
            stack.append(Level{c == '{', QString(), -1});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (c == ',') {
            expectKey = !stack.isEmpty() && stack.last().object;
        } else if (c == '"') {
            const qsizetype start = i;
            // The character after each backslash is skipped, so an escaped quote does not end the
            // string.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\')
                    ++i;
            if (expectKey && !stack.isEmpty()) {
                stack.last().key = keyText(json.sliced(start, i - start + 1));
                expectKey = false;
            } else {
                valueStarts();
            }
        } else if (numberChar(c)) {
            const qsizetype start = i;
            while (i + 1 < json.size() && numberChar(json[i + 1]))
                ++i;
            valueStarts();
            if (atListItem())
                out.insert({stack[1].index, stack[2].key}, json.sliced(start, i - start + 1).toByteArray());
        } else if (c >= 'a' && c <= 'z') { // true, false, null
            // true, false and null count as array elements too, so later elements keep their right
            // index.
            while (i + 1 < json.size() && json[i + 1] >= 'a' && json[i + 1] <= 'z')
                ++i;
            valueStarts();
        }
    }
    return out;
}

std::optional<Hundredths> hundredths(QByteArrayView number, Hundredths limit)
{
    // -?digits(.digits)?([eE][+-]?digits)?, as JSON writes numbers.
    qsizetype i = 0;
    // Only a leading minus is read; the magnitude is built and checked against limit before the
    // sign is applied.
    const bool negative = i < number.size() && number[i] == '-';
    if (negative)
        ++i;
    QByteArray digits;
    qsizetype fraction = 0;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
        digits.append(number[i]);
    if (i < number.size() && number[i] == '.')
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i, ++fraction)
            digits.append(number[i]);
    qint64 exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool down = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min<qint64>(exponent * 10 + (number[i] - '0'), 100000);
        if (down)
            exponent = -exponent;
    }
    if (digits.isEmpty() || i != number.size())
        return std::nullopt;
    // value = digits * 10^shift hundredths
    qint64 shift = exponent - fraction + 2;
    // Leading zeros go so the length test counts significant digits: "0.05" becomes 5 with shift
    // 0.
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    // A negative shift may only drop trailing zeros: "21.500" becomes 2150, while "21.575" has a
    // thousandth and is refused.
    while (shift < 0) {
        if (!digits.endsWith('0'))
            return digits == "0" ? std::optional<Hundredths>(0) : std::nullopt;
        digits.chop(1);
        ++shift;
        if (digits.isEmpty())
            digits = "0";
    }
    // Eighteen significant digits at most keep the value below 10^18.
    if (digits != "0" && digits.size() + shift > 18)
        return std::nullopt;
    Hundredths value = 0;
    for (char d : digits)
        value = value * 10 + (d - '0');
    for (; shift > 0 && value != 0; --shift)
        value *= 10;
    if (value > limit)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace jsonnumbers
