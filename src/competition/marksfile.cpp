/*
 * Turns a session's marks into the bytes of the marks file and back: a header that records the
 * layout, then one fixed-size slot per record number. Layout::of takes the names from the rules
 * and encodeHeader writes them; headerSize and then decodeHeader read them back from a file's
 * first bytes. slotOffset finds a record's slot, and encodeSlot and decodeSlot convert it using
 * that same layout. The readers accept a header or used slot only when it matches, byte for byte,
 * what the encoders would write, so a checksum that matches by chance does not let foreign bytes
 * through.
 */
#include "competition/marksfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <array>
#include <cstring>
#include <utility>

using namespace competition;

namespace marksfile
{

namespace
{

// Byte offsets inside a slot. Byte 3, the gap after the states and the gap after the birth date
// are padding that must stay zero.
constexpr qsizetype kUsedAt = 0;
constexpr qsizetype kGenderAt = 1;
constexpr qsizetype kReservesAt = 2;
constexpr qsizetype kRecordAt = 4;
constexpr qsizetype kMarksAt = 8;
// Marks take the largest grid, kMaxTests by kMaxCommissioners int32 values, whatever the layout
// uses, so every slot has the same positions. Test t, commissioner c sits at kMarksAt + 4 * (t *
// kMaxCommissioners + c).
constexpr qsizetype kStatesAt = kMarksAt + 4 * kMaxTests * kMaxCommissioners;
// Two padding bytes follow the state bytes, which keeps the uint16 title counts on an even offset.
constexpr qsizetype kTitlesAt = kStatesAt + kMaxTests + 2;
constexpr qsizetype kBirthAt = kTitlesAt + 2 * kMaxTitles;
constexpr qsizetype kCrcAt = kSlotSize - 4;
// These values pin the limits. 360 mark bytes and 12 bytes of states plus padding give kMaxTests
// 10 and kMaxCommissioners 9, and 64 title bytes give kMaxTitles 32.
static_assert(kStatesAt == 368 && kTitlesAt == 380 && kBirthAt == 444 && kCrcAt == 452);
static_assert(kMaxReserves <= 8, "the reserves claimed are one byte");

// The usual CRC-32 (the one of zip and PNG), eight bytes at a time: the
// windows that list every candidate check 100,000 slots when they open.
using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Slicing-by-eight tables built at compile time. Row 0 is the ordinary byte table of the reflected
// polynomial 0xEDB88320, and row k holds the table value of a byte followed by k zero bytes, so
// crc32 can fold eight bytes with eight lookups.
constexpr CrcTables crcTables()
{
    CrcTables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (size_t k = 1; k < t.size(); ++k)
        for (quint32 i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

QString invalid(const QString &problem)
{
    return QStringLiteral("Il file dei voti non \u00e8 valido: %1.").arg(problem);
}

QJsonArray strings(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// A list of distinct names: a slot's marks are keyed by name, so a name given
// twice would read two places into one.
bool readStrings(const QJsonValue &v, int most, QStringList *out)
{
    // An empty array is accepted. out must start empty, because names already in it count as
    // duplicates.
    if (!v.isArray() || v.toArray().size() > most)
        return false;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isString() || out->contains(item.toString()))
            return false;
        out->append(item.toString());
    }
    return true;
}

// Whether a used slot's bytes are as encodeSlot writes them under this layout:
// nothing outside the layout's places, and something inside them. Anything else
// no program wrote, even under a matching checksum.
bool asWritten(const Layout &layout, const char *d)
{
    // Compared with zeros in one call: this runs for every slot of every read.
    static const char zeros[kSlotSize] = {};
    // A count of zero or less is true, so a layout that fills a whole area checks nothing past it.
    const auto zero = [d](qsizetype from, qsizetype count) {
        return count <= 0 || std::memcmp(d + from, zeros, size_t(count)) == 0;
    };
    const qsizetype tests = layout.tests.size();
    const qsizetype commissioners = layout.commissioners;
    // content mirrors encodeSlot's used rule. A used slot with nothing in it never occurs, because
    // encodeSlot writes such marks as all zeros.
    bool content = d[kGenderAt] != 0 || d[kReservesAt] != 0 || !zero(kBirthAt, 4);
    for (qsizetype t = 0; t < kMaxTests; ++t) {
        const qsizetype marksAt = kMarksAt + 4 * t * kMaxCommissioners;
        // Tests past the layout's count must be entirely zero; within the layout, only the
        // commissioners past its count must be.
        if (t >= tests) {
            if (!zero(marksAt, 4 * kMaxCommissioners) || d[kStatesAt + t] != 0)
                return false;
            continue;
        }
        if (!zero(marksAt + 4 * commissioners, 4 * (kMaxCommissioners - commissioners)))
            return false;
        content = content || d[kStatesAt + t] != 0;
        // Unset marks inside the layout hold kNoMark rather than zero, so any other value, 0
        // included, is a stored mark.
        for (qsizetype c = 0; c < commissioners; ++c)
            content = content || qFromLittleEndian<qint32>(d + marksAt + 4 * c) != kNoMark;
    }
    const quint8 reserves = quint8(d[kReservesAt]);
    // Padding byte 3, the two bytes after the states, the bytes between the birth date and the
    // checksum, title counts past the layout and reserve bits above the layout's count must all be
    // zero. With eight reserves every bit is allowed, so the shift is skipped.
    if (d[3] != 0 || !zero(kStatesAt + kMaxTests, 2) || !zero(kBirthAt + 4, kCrcAt - kBirthAt - 4) ||
        !zero(kTitlesAt + 2 * layout.titles.size(), 2 * (kMaxTitles - layout.titles.size())) ||
        (layout.reserves.size() < 8 && (reserves >> layout.reserves.size()) != 0))
        return false;
    // A slot whose only content is a title count still counts as used.
    return content || !zero(kTitlesAt, 2 * layout.titles.size());
}

} // namespace

// Standard initial and final inversion, so an empty input gives 0.
quint32 crc32(QByteArrayView bytes)
{
    static constexpr CrcTables t = crcTables();
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    quint32 c = 0xFFFFFFFFu;
    for (; n >= 8; p += 8, n -= 8) {
        // The running CRC is folded into the first four bytes. The block's first byte has seven
        // bytes after it and uses t[7]; the last byte uses t[0].
        const quint32 one = c ^ qFromLittleEndian<quint32>(p);
        const quint32 two = qFromLittleEndian<quint32>(p + 4);
        c = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^
            t[3][two & 0xFF] ^ t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
    }
    // The remaining zero to seven bytes go one at a time.
    for (; n > 0; ++p, --n)
        c = t[0][(c ^ quint8(*p)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Names are taken in the rules' order, which fixes each test's, title's and reserve's index in the
// slot.
Layout Layout::of(const Rules &rules, const QString &session)
{
    Layout l;
    l.session = session;
    for (const Test &t : rules.tests)
        l.tests.append(t.name);
    l.commissioners = rules.commissioners;
    for (const Title &t : rules.titles)
        l.titles.append(t.text);
    for (const Reserve &r : rules.reserves)
        l.reserves.append(r.name);
    return l;
}

QByteArray encodeHeader(const Layout &layout)
{
    const QJsonObject o{{QStringLiteral("sessione"), layout.session},
                        {QStringLiteral("prove"), strings(layout.tests)},
                        {QStringLiteral("commissari"), layout.commissioners},
                        {QStringLiteral("titoli"), strings(layout.titles)},
                        {QStringLiteral("riserve"), strings(layout.reserves)}};
    // Compact JSON, so that decodeHeader can compare a re-encoded layout with the stored bytes.
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // Prefix: magic at 0, version at 8, JSON length at 12. The checksum then covers both the
    // prefix and the JSON.
    QByteArray out(kPrefixSize, '\0');
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(kVersion, out.data() + 8);
    qToLittleEndian<quint32>(quint32(json.size()), out.data() + 12);
    out.append(json);
    char crc[4];
    qToLittleEndian<quint32>(crc32(out), crc);
    out.append(crc, 4);
    return out;
}

qsizetype headerSize(QByteArrayView prefix, QString *error)
{
    QString ignored;
    // A null error is allowed; the messages then go to a local string.
    QString &message = error ? *error : ignored;
    if (prefix.size() < kPrefixSize || std::memcmp(prefix.data(), kMagic, sizeof kMagic) != 0) {
        message = invalid(QStringLiteral("non \u00e8 un file dei voti di Sintarel"));
        return 0;
    }
    const quint32 version = qFromLittleEndian<quint32>(prefix.data() + 8);
    if (version != kVersion) {
        message = invalid(QStringLiteral("versione %1 non riconosciuta").arg(version));
        return 0;
    }
    const quint32 length = qFromLittleEndian<quint32>(prefix.data() + 12);
    // The length is capped before use, so a damaged prefix cannot announce a huge header. A
    // 200-byte layout gives 16 + 200 + 4 = 220.
    if (length > quint32(kMaxLayoutSize)) {
        message = invalid(QStringLiteral("intestazione danneggiata"));
        return 0;
    }
    return kPrefixSize + qsizetype(length) + 4;
}

std::optional<Layout> decodeHeader(QByteArrayView header, const QString &session, QString *error)
{
    QString ignored;
    QString &message = error ? *error : ignored;
    const qsizetype size = headerSize(header, &message);
    if (size == 0)
        return std::nullopt;
    const QString damaged = invalid(QStringLiteral("intestazione danneggiata"));
    // The size comes from the prefix, so a header shorter than it announces is refused before the
    // checksum reads past its end. The checksum covers everything except its own last four bytes.
    if (header.size() < size ||
        crc32(header.first(size - 4)) != qFromLittleEndian<quint32>(header.data() + size - 4)) {
        message = damaged;
        return std::nullopt;
    }
    const QJsonDocument doc =
        QJsonDocument::fromJson(header.sliced(kPrefixSize, size - kPrefixSize - 4).toByteArray());
    // On a non-object, doc.object() is empty, so the reads below give defaults and the isObject
    // test refuses it. A missing commissioner count reads as 0 and fails the range check.
    const QJsonObject o = doc.object();
    Layout l;
    // The session is not type-checked here. A non-string reads as empty, and the re-encoding
    // comparison below refuses it, as it does extra keys.
    l.session = o.value(QStringLiteral("sessione")).toString();
    l.commissioners = o.value(QStringLiteral("commissari")).toInt(0);
    if (!doc.isObject() || !readStrings(o.value(QStringLiteral("prove")), kMaxTests, &l.tests) ||
        !readStrings(o.value(QStringLiteral("titoli")), kMaxTitles, &l.titles) ||
        !readStrings(o.value(QStringLiteral("riserve")), kMaxReserves, &l.reserves) || l.commissioners < 1 ||
        l.commissioners > kMaxCommissioners) {
        message = damaged;
        return std::nullopt;
    }
    // Only the bytes encodeHeader writes: a layout spelled another way, even
    // under a matching checksum, is no program's and would not be written back
    // the same.
    if (encodeHeader(l) != header.first(size)) {
        message = damaged;
        return std::nullopt;
    }
    // Checked last, so a sound header from another session gets its own message naming both
    // sessions instead of being called damaged.
    if (l.session != session) {
        message = QStringLiteral("I voti accanto alla sessione \u00ab%1\u00bb appartengono alla sessione "
                                 "\u00ab%2\u00bb: non vengono usati.")
                      .arg(session, l.session);
        return std::nullopt;
    }
    return l;
}

qint64 slotOffset(qsizetype headerSize, int recordNumber)
{
    // Record numbers start at 1, and 64-bit arithmetic keeps large record numbers from
    // overflowing. For example, header size 220 and record 3 give 220 + 2 * 456 = 1132.
    return qint64(headerSize) + qint64(recordNumber - 1) * kSlotSize;
}

QByteArray encodeSlot(const Layout &layout, int recordNumber, const CandidateMarks &marks)
{
    QByteArray slot(kSlotSize, '\0');
    char *d = slot.data();
    // A slot is used when anything differs from the defaults. Gender and birth date count here;
    // marks, states, titles and reserves count below.
    bool used = marks.gender != Gender::FromFiscalCode || marks.birthDate.isValid();
    for (int t = 0; t < layout.tests.size(); ++t) {
        // A test missing from marks reads as a default TestMarks, and commissioners beyond its
        // list read as no mark.
        const TestMarks m = marks.tests.value(layout.tests[t]);
        for (int c = 0; c < layout.commissioners; ++c) {
            const std::optional<Hundredths> mark = c < m.marks.size() ? m.marks[c] : std::nullopt;
            // kNoMark itself, anything below it and anything above the int32 maximum cannot be
            // stored, so the whole slot is refused as an empty array.
            if (mark && (*mark <= kNoMark || *mark > std::numeric_limits<qint32>::max()))
                return QByteArray();
            qToLittleEndian<qint32>(mark ? qint32(*mark) : kNoMark,
                                    d + kMarksAt + 4 * (t * kMaxCommissioners + c));
            used = used || mark;
        }
        // States are written before used is known; the all-zero return below discards them.
        d[kStatesAt + t] = char(m.state);
        used = used || m.state != Attendance::Presente;
    }
    for (int i = 0; i < layout.titles.size(); ++i) {
        const int count = marks.titles.value(layout.titles[i]);
        // A count outside 0..65535 refuses the slot. A count of 0 means not held and does not make
        // the slot used.
        if (count < 0 || count > 0xFFFF)
            return QByteArray();
        qToLittleEndian<quint16>(quint16(count), d + kTitlesAt + 2 * i);
        used = used || count > 0;
    }
    // Bit i of the reserve byte is layout reserve i; reserves the layout does not name are
    // dropped.
    for (int i = 0; i < layout.reserves.size(); ++i)
        if (marks.reserves.contains(layout.reserves[i]))
            d[kReservesAt] = char(quint8(d[kReservesAt]) | (1u << i));
    used = used || d[kReservesAt] != 0;
    // With nothing to keep, the slot is all zeros, the same as the zeros of a grown file: no used
    // flag, record number or checksum.
    if (!used)
        return QByteArray(kSlotSize, '\0');
    d[kUsedAt] = 1;
    d[kGenderAt] = char(marks.gender);
    qToLittleEndian<quint32>(quint32(recordNumber), d + kRecordAt);
    if (marks.birthDate.isValid())
        qToLittleEndian<quint32>(quint32(marks.birthDate.toJulianDay()), d + kBirthAt);
    // The checksum is computed last, over bytes 0..451, after every other byte is set.
    qToLittleEndian<quint32>(crc32(slot.first(kCrcAt)), d + kCrcAt);
    return slot;
}

// All checks run before any part is read, so SlotParts::WithoutTests never accepts a slot that
// Everything would refuse. On Damaged or Empty, marks stays cleared.
SlotState decodeSlot(const Layout &layout, int recordNumber, QByteArrayView slot, CandidateMarks *marks,
                     SlotParts parts)
{
    *marks = CandidateMarks();
    if (slot.size() != kSlotSize)
        return SlotState::Damaged;
    const char *d = slot.data();
    // An unused slot must be entirely zero, as encodeSlot and a file grown by zeros leave it.
    if (d[kUsedAt] == 0) {
        for (char b : slot)
            if (b != 0)
                return SlotState::Damaged;
        return SlotState::Empty;
    }
    // The record-number check catches a slot read at the wrong offset or copied from another
    // record.
    if (d[kUsedAt] != 1 || quint8(d[kGenderAt]) > 2 ||
        qFromLittleEndian<quint32>(d + kRecordAt) != quint32(recordNumber) ||
        crc32(slot.first(kCrcAt)) != qFromLittleEndian<quint32>(d + kCrcAt) || !asWritten(layout, d))
        return SlotState::Damaged;
    // State bytes are range-checked for every layout test, even when tests are not read.
    for (int t = 0; t < layout.tests.size(); ++t)
        if (quint8(d[kStatesAt + t]) > quint8(Attendance::Escluso))
            return SlotState::Damaged;
    CandidateMarks m;
    // Tests are read only for Everything. A test enters the map only when its state is not
    // Presente or it has some mark, so a test encodeSlot found absent reads back absent.
    for (int t = 0; parts == SlotParts::Everything && t < layout.tests.size(); ++t) {
        const quint8 state = quint8(d[kStatesAt + t]);
        TestMarks tm;
        tm.state = Attendance(state);
        bool any = tm.state != Attendance::Presente;
        for (int c = 0; c < layout.commissioners; ++c) {
            const qint32 v = qFromLittleEndian<qint32>(d + kMarksAt + 4 * (t * kMaxCommissioners + c));
            // Each test gets exactly layout.commissioners entries, with kNoMark becoming no mark.
            tm.marks.append(v == kNoMark ? std::nullopt : std::optional<Hundredths>(v));
            any = any || v != kNoMark;
        }
        if (any)
            m.tests.insert(layout.tests[t], std::move(tm));
    }
    for (int i = 0; i < layout.titles.size(); ++i)
        if (const quint16 count = qFromLittleEndian<quint16>(d + kTitlesAt + 2 * i); count > 0)
            m.titles.insert(layout.titles[i], count);
    for (int i = 0; i < layout.reserves.size(); ++i)
        if (quint8(d[kReservesAt]) & (1u << i))
            m.reserves.append(layout.reserves[i]);
    // Julian day 0 means no birth date, and the date then stays invalid.
    if (const quint32 day = qFromLittleEndian<quint32>(d + kBirthAt); day != 0)
        m.birthDate = QDate::fromJulianDay(day);
    m.gender = Gender(quint8(d[kGenderAt]));
    *marks = std::move(m);
    return SlotState::Used;
}

QString damagedSlotMessage(int recordNumber)
{
    return QStringLiteral(
               "Il file dei voti \u00e8 danneggiato alla scheda %1: i suoi voti non vengono usati.")
        .arg(recordNumber);
}

} // namespace marksfile
