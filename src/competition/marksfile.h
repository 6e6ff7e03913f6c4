#pragma once

#include "competition/competition.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// The marks kept beside a session (<session>.vai-voti), as bytes: a header,
// then one fixed-size slot per record number, so one candidate's marks are
// read or overwritten in place. This file only encodes and decodes; the
// session writer stores the bytes.
//
// Header: "SINTVOTI", the format version (uint32), the layout's length
// (uint32), the layout as compact UTF-8 JSON, a CRC-32 of all that (uint32);
// integers little-endian. The layout names what slot positions mean: the
// session, the tests in order, the commissioners, the titles and the reserves
// as they were when the file was written, so a slot still reads right after the
// rules change.
//
// Slot k (1-based) at headerSize + (k - 1) * kSlotSize, kSlotSize bytes:
//   0 used (1), 1 gender (0 from the fiscal code, 1 female, 2 male),
//   2 reserves claimed (bit i: reserve i), 4 record number (uint32),
//   8 marks: int32 hundredths [kMaxTests][kMaxCommissioners], kNoMark for none,
//   368 states: uint8 [kMaxTests] (Presente, Assente, Ritirato, Escluso),
//   380 titles: uint16 counts [kMaxTitles], 444 birth date (Julian day, 0 none),
//   452 CRC-32 of bytes 0..451. Other bytes are zero.
// A slot of zeros holds no marks: a file grown by zeros is valid.
namespace marksfile
{

inline constexpr char kMagic[8] = {'S', 'I', 'N', 'T', 'V', 'O', 'T', 'I'};
inline constexpr quint32 kVersion = 1;
// Magic, version and the layout's length: enough to learn the header's size.
inline constexpr qsizetype kPrefixSize = 16;
inline constexpr qsizetype kMaxLayoutSize = 64 * 1024;
inline constexpr qsizetype kSlotSize = 456;
inline constexpr qint32 kNoMark = std::numeric_limits<qint32>::min();

struct Layout {
    QString session;
    QStringList tests;
    int commissioners = 1;
    QStringList titles;
    QStringList reserves;

    static Layout of(const competition::Rules &rules, const QString &session);
    bool operator==(const Layout &) const = default;
};

QByteArray encodeHeader(const Layout &layout);

// The whole header's size from its first kPrefixSize bytes; 0 and the message
// when they are not a marks file's.
qsizetype headerSize(QByteArrayView prefix, QString *error);

// The layout of a whole header (at least headerSize() bytes), refused when it
// is damaged or belongs to another session.
std::optional<Layout> decodeHeader(QByteArrayView header, const QString &session, QString *error);

qint64 slotOffset(qsizetype headerSize, int recordNumber);

// The slot of a record. What the layout does not name is not kept (a test,
// title or reserve the rules no longer have, commissioners beyond its count), nor
// a title count of 0. Empty marks give a slot of zeros. An empty array when a
// value does not fit its place (a title counted above 65535).
QByteArray encodeSlot(const Layout &layout, int recordNumber, const competition::CandidateMarks &marks);

enum class SlotState { Empty, Used, Damaged };

// What a reader wants of a slot: the final ranking needs no marks, only the
// titles, reserves, birth date and gender.
enum class SlotParts { Everything, WithoutTests };

// Reads a slot into marks (cleared first). Damaged: a wrong checksum, another
// record's slot, or values no program writes; the whole slot is checked
// whatever parts are read.
SlotState decodeSlot(const Layout &layout, int recordNumber, QByteArrayView slot,
                     competition::CandidateMarks *marks, SlotParts parts = SlotParts::Everything);

// "Il file dei voti è danneggiato alla scheda 12: i suoi voti non vengono usati."
QString damagedSlotMessage(int recordNumber);

// CRC-32 as zip and PNG compute it.
quint32 crc32(QByteArrayView bytes);

} // namespace marksfile
