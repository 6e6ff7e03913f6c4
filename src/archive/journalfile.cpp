/*
 * Turns an Undo into bytes and back. encode writes the magic, the first record number and the ISO
 * time, then the session's and the marks file's FileUndo, and appends an MD5 of all of it. decode
 * checks that hash before parsing anything, so a journal cut short reads as NotWhole while a whole
 * one it cannot parse reads as Unknown. Journals with the older magic become a single session
 * range marked unidentified. digest gives the per-record values kept in FileUndo::digests.
 */
#include "archive/journalfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <bit>

namespace journalfile
{

namespace
{

constexpr quint32 kMagicV1 = 0x56414A31; // "VAJ1": the session's undo only
constexpr quint32 kMagic = 0x56414A32;   // "VAJ2"
constexpr auto kHash = QCryptographicHash::Md5;

// An untouched file is a single zero byte. read() takes the fields back in exactly this order, so
// the two must change together.
void write(QDataStream &out, const FileUndo &f)
{
    out << quint8(f.touched);
    if (!f.touched)
        return;
    out << f.size << f.newSize << f.anchorFrom << f.anchorTo << f.anchorHash << quint32(f.ranges.size());
    for (const Range &r : f.ranges)
        out << r.offset << r.before << r.after;
    out << f.digestsFrom << quint32(f.digests.size());
    for (quint64 d : f.digests)
        out << d;
}

// Appends to f->ranges and f->digests without clearing them, so f must start empty; decodeWhole
// resets the whole Undo first. Returns false on a stream error or on values write() never
// produces.
bool read(QDataStream &in, FileUndo *f)
{
    quint8 touched = 0;
    in >> touched;
    f->touched = touched != 0;
    if (!f->touched)
        return in.status() == QDataStream::Ok;
    quint32 ranges = 0;
    in >> f->size >> f->newSize >> f->anchorFrom >> f->anchorTo >> f->anchorHash >> ranges;
    for (quint32 i = 0; i < ranges && in.status() == QDataStream::Ok; ++i) {
        Range r;
        in >> r.offset >> r.before >> r.after;
        // A range with old bytes must lie inside the old length. With size 100, offset 90 passes
        // with ten bytes and fails with eleven. When size is -1 (the file is created), any
        // nonempty before fails.
        if (r.offset < 0 || (!r.before.isEmpty() && r.offset + r.before.size() > f->size))
            return false;
        f->ranges.append(r);
    }
    quint32 digests = 0;
    in >> f->digestsFrom >> digests;
    // Each digest takes eight bytes: a count beyond what is left is damage.
    if (in.status() != QDataStream::Ok || qint64(digests) * 8 > in.device()->bytesAvailable())
        return false;
    // Reserved only after the count was checked against the bytes left, so a damaged count cannot
    // ask for gigabytes.
    f->digests.reserve(digests);
    for (quint32 i = 0; i < digests; ++i) {
        quint64 d = 0;
        in >> d;
        f->digests.append(d);
    }
    // Allows size -1 here; decodeWhole refuses it for the session, so only the marks file may be
    // one the change creates.
    return in.status() == QDataStream::Ok && f->size >= -1 && f->newSize >= 0 && f->anchorFrom >= 0 &&
           f->anchorTo >= f->anchorFrom && f->digestsFrom >= 0;
}

} // namespace

QByteArray encode(const Undo &undo)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    // A fixed stream version keeps the bytes independent of the library's default; decodeWhole
    // sets the same one.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kMagic << undo.firstNumber << undo.when.toString(Qt::ISODate);
    write(stream, undo.session);
    write(stream, undo.marks);
    // A journal cut short by a crash fails its hash and is known not to be whole.
    return out + QCryptographicHash::hash(out, kHash);
}

namespace
{
bool decodeWhole(const QByteArray &body, Undo *undo)
{
    QDataStream stream(body);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QString when;
    stream >> magic;
    *undo = Undo();
    if (magic == kMagicV1) {
        FileUndo &f = undo->session;
        Range r;
        f.touched = true;
        // The version-1 order is: old size, the one range's offset and old bytes, the first record
        // number, the time. It has no new bytes, and the length stays as it was.
        stream >> f.size >> r.offset >> r.before >> undo->firstNumber >> when;
        f.newSize = f.size;
        f.ranges = {r};
        undo->identified = false;
        undo->when = QDateTime::fromString(when, Qt::ISODate);
        return stream.status() == QDataStream::Ok && f.size >= 0 && r.offset >= 0 &&
               r.offset + r.before.size() <= f.size;
    }
    if (magic != kMagic)
        return false;
    stream >> undo->firstNumber >> when;
    undo->when = QDateTime::fromString(when, Qt::ISODate);
    return stream.status() == QDataStream::Ok && read(stream, &undo->session) && read(stream, &undo->marks) &&
           undo->session.size >= 0;
}
} // namespace

Decoded decode(const QByteArray &bytes, Undo *undo)
{
    // Sixteen bytes for MD5, so a journal of sixteen bytes or fewer cannot hold even the hash.
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() <= hashSize)
        return Decoded::NotWhole;
    const QByteArray body = bytes.left(bytes.size() - hashSize);
    if (QCryptographicHash::hash(body, kHash) != bytes.right(hashSize))
        return Decoded::NotWhole;
    // A matching hash proves the bytes are whole, so a body that still fails to parse is Unknown
    // rather than NotWhole.
    return decodeWhole(body, undo) ? Decoded::Whole : Decoded::Unknown;
}

// Reads 32-byte blocks as four little-endian words, one per lane, then the remaining 8-byte words,
// then single bytes, and mixes the result. The little-endian reads keep the value equal on every
// byte order. For size 45: one block (bytes 0 to 31), one word (32 to 39), then five single bytes.
quint64 digest(const char *bytes, qsizetype size)
{
    // Four independent lanes, so the processor works on them at once: an import
    // digests every record it appends before writing any.
    constexpr quint64 kP1 = 0x9E3779B185EBCA87ull;
    constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4Full;
    constexpr quint64 kP3 = 0x165667B19E3779F9ull;
    const auto word = [bytes](qsizetype at) { return qFromLittleEndian<quint64>(bytes + at); };
    const auto round = [](quint64 lane, quint64 input) { return std::rotl(lane + input * kP2, 31) * kP1; };
    quint64 lanes[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int j = 0; j < 4; ++j)
            lanes[j] = round(lanes[j], word(i + 8 * j));
    }
    // Joins the lanes and mixes in the length. A record under 32 bytes arrives here with the lanes
    // at their start values.
    quint64 h = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                std::rotl(lanes[3], 18) + quint64(size);
    for (; i + 8 <= size; i += 8)
        h = std::rotl(h ^ round(0, word(i)), 27) * kP1 + kP3;
    for (; i < size; ++i)
        h = std::rotl(h ^ (quint64(quint8(bytes[i])) * kP3), 11) * kP1;
    // Final shifts and multiplies mix the upper bits into the lower ones.
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

} // namespace journalfile
