/*
 * Matches up to six filter texts against fixed-size record fields as case-insensitive substrings.
 * The constructor encodes each filter into code page bytes once and lowercases its ASCII letters.
 * matchCount lowercases each field the same way and counts how many filters occur in their own
 * field.
 */
#include "lists/filtermatch.h"

#include "common/cp1252.h"
#include "common/text.h"

#include <cstring>
#include <string_view>

namespace
{

inline char lowerAZ(char c)
{
    // Only ASCII letters are folded: 'A' (65) becomes 'a' (97). Accented code page letters keep
    // their case on both sides.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

} // namespace

SearchFilters::SearchFilters(const std::array<QString, 6> &texts)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString &t = texts[i];
        // A filter of spaces only is not counted as active, but it still gets a needle below and
        // must then occur literally.
        if (!text::trimmed(t).isEmpty())
            ++m_active;
        Needle &n = m_needles[i];
        // An empty filter keeps canMatch false, so it is skipped instead of matching every record.
        if (t.isEmpty())
            continue;
        const QByteArray encoded = cp1252::encode(t);
        // A character outside the code page (or a NUL) can't occur in a stored text.
        if (cp1252::decode(encoded) != t || encoded.contains('\0'))
            continue;
        n.bytes = encoded;
        for (char &c : n.bytes)
            c = lowerAZ(c);
        n.canMatch = true;
    }
}

int SearchFilters::matchCount(const TScheda &record) const
{
    int m = 0;
    char lowered[5001];
    const char *base = record.bytes();
    for (size_t i = 0; i < kFields.size(); ++i) {
        const Needle &n = m_needles[i];
        if (!n.canMatch)
            continue;
        const TScheda::Field f = kFields[i];
        const char *field = base + TScheda::offset(f);
        const qsizetype size = TScheda::capacity(f);
        const void *nul = std::memchr(field, 0, static_cast<size_t>(size));
        // A field with no NUL fills its whole capacity.
        const qsizetype len = nul ? static_cast<const char *>(nul) - field : size;
        // A field shorter than the needle cannot contain it, so it is skipped before any
        // lowercasing.
        if (len < n.bytes.size())
            continue;
        for (qsizetype k = 0; k < len; ++k)
            lowered[k] = lowerAZ(field[k]);
        // Not memmem: a GNU extension Windows lacks.
        const std::string_view haystack(lowered, static_cast<size_t>(len));
        if (haystack.find(std::string_view(n.bytes.constData(), static_cast<size_t>(n.bytes.size()))) !=
            std::string_view::npos)
            ++m;
    }
    return m;
}
