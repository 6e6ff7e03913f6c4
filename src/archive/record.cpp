/*
 * Reads and writes the fields of TScheda through a table of offsets and sizes instead of the named
 * arrays, so callers address a field by its Field value. Texts pass through Windows-1252 and stop
 * at the first NUL.
 */
#include "archive/record.h"

#include "common/cp1252.h"
#include "common/text.h"

#include <cstring>

namespace
{
struct Layout {
    qsizetype offset;
    qsizetype size;
};
// Indexed in Field's order. Each pair matches the struct's arrays, e.g. Gare at 344 with 5001
// bytes, and Completato at 5862 with 3, ending at 5865.
constexpr Layout kLayout[] = {
    {0, 121}, {121, 121}, {242, 51}, {293, 51}, {344, 5001}, {5345, 16}, {5361, 501}, {5862, 3},
};
} // namespace

qsizetype TScheda::offset(Field f)
{
    return kLayout[static_cast<int>(f)].offset;
}
qsizetype TScheda::capacity(Field f)
{
    return kLayout[static_cast<int>(f)].size;
}

QByteArrayView TScheda::stored(Field f) const
{
    const char *p = field(f);
    const qsizetype size = capacity(f);
    const void *nul = std::memchr(p, 0, static_cast<size_t>(size));
    return QByteArrayView(p, nul ? static_cast<const char *>(nul) - p : size);
}

QString TScheda::text(Field f) const
{
    const QByteArrayView b = stored(f);
    return cp1252::decode(b.data(), b.size());
}

void TScheda::setText(Field f, const QString &value)
{
    const QByteArray encoded = cp1252::encode(value);
    const qsizetype longest = capacity(f) - 1;
    // Punteggio holds 16 bytes, so a 20-byte text keeps its first 15 and p[15] becomes the NUL. A
    // stored text always ends inside its field.
    const qsizetype n = std::min(encoded.size(), longest);
    char *p = field(f);
    std::memcpy(p, encoded.constData(), static_cast<size_t>(n));
    p[n] = 0;
}

void TScheda::setEligible(bool eligible)
{
    static const char yes[3] = {'\x53', '\xEC', '\x00'};
    static const char no[3] = {'\x4E', '\x6F', '\x00'};
    std::memcpy(Completato, eligible ? yes : no, 3);
}

QString TScheda::flagText() const
{
    return text::trimmed(text(Field::Completato));
}

TScheda TScheda::blank()
{
    TScheda r;
    std::memset(&r, 0, sizeof r);
    return r;
}

QList<TScheda::Field> differingFields(const TScheda &a, const TScheda &b)
{
    QList<TScheda::Field> fields;
    for (TScheda::Field f : kAllFields) {
        const qsizetype at = TScheda::offset(f);
        const auto size = static_cast<size_t>(TScheda::capacity(f));
        // strncmp stops at the first NUL of either side and never reads past the field's size, so
        // a field without a NUL is compared whole and nothing beyond it.
        if (std::strncmp(a.bytes() + at, b.bytes() + at, size) != 0)
            fields.append(f);
    }
    return fields;
}
