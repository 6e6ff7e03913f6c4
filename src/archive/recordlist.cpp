/*
 * Packs records into one byte block, each as seven length-prefixed texts followed by the three
 * flag bytes. m_ends holds the offset where each record ends. append adds at the end of the block,
 * and expand rebuilds the 5865-byte layout from one entry.
 */
#include "archive/recordlist.h"

#include <cstring>

RecordList::RecordList(const QList<TScheda> &records)
{
    // 128 bytes per record is only a first capacity; appends grow the block past it.
    reserve(records.size(), 128);
    for (const TScheda &r : records)
        append(r);
}

void RecordList::reserve(qsizetype records, qsizetype bytesPerRecord)
{
    m_ends.reserve(size_t(records));
    m_bytes.reserve(records * bytesPerRecord);
}

void RecordList::append(const TScheda &record)
{
    std::array<QByteArrayView, 7> texts;
    for (size_t k = 0; k < kTextFields.size(); ++k) {
        const char *p = record.bytes() + TScheda::offset(kTextFields[k]);
        const auto size = size_t(TScheda::capacity(kTextFields[k]));
        const void *nul = std::memchr(p, 0, size);
        texts[k] = QByteArrayView(p, nul ? static_cast<const char *>(nul) - p : qsizetype(size));
    }
    append(texts, record.Completato);
}

void RecordList::append(const std::array<QByteArrayView, 7> &texts, const char *flag)
{
    // Each text as two bytes of length, then its bytes (a text may hold a NUL,
    // which the stored record keeps as it is).
    std::array<quint16, 7> lengths;
    qsizetype total = qsizetype(sizeof(TScheda::Completato));
    for (size_t k = 0; k < texts.size(); ++k) {
        // Cut to capacity - 1 so the expanded record keeps a NUL in every field. The longest,
        // 5000, fits in sixteen bits.
        lengths[k] = quint16(std::min(texts[k].size(), TScheda::capacity(kTextFields[k]) - 1));
        // For example, texts of 10 and 16 bytes and five empty ones take 3 + 2·7 + 26 = 43 bytes.
        total += 2 + lengths[k];
    }
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + total);
    char *p = m_bytes.data() + at;
    for (size_t k = 0; k < texts.size(); ++k) {
        *p++ = char(lengths[k] & 0xFF);
        *p++ = char(lengths[k] >> 8);
        if (lengths[k] > 0)
            std::memcpy(p, texts[k].data(), lengths[k]);
        p += lengths[k];
    }
    std::memcpy(p, flag, sizeof(TScheda::Completato));
    // This record's end is where the next one starts.
    m_ends.push_back(m_bytes.size());
}

void RecordList::expand(qsizetype i, char *out) const
{
    // Zeroing first leaves every byte after each text zero, its NUL included. Record i starts at
    // record i-1's end, and i must be below size(); it is not checked here.
    std::memset(out, 0, TScheda::kSize);
    const auto *p =
        reinterpret_cast<const unsigned char *>(m_bytes.constData()) + (i == 0 ? 0 : m_ends[size_t(i - 1)]);
    for (TScheda::Field f : kTextFields) {
        // A two-byte length, low byte first, as append wrote it.
        const size_t n = size_t(p[0]) | size_t(p[1]) << 8;
        std::memcpy(out + TScheda::offset(f), p + 2, n);
        p += 2 + n;
    }
    std::memcpy(out + TScheda::offset(TScheda::Field::Completato), p, sizeof(TScheda::Completato));
}

TScheda RecordList::at(qsizetype i) const
{
    TScheda r;
    expand(i, r.bytes());
    return r;
}
