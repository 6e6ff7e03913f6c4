#include "archive/journalfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace journalfile
{

namespace
{

constexpr quint32 kMagicV1 = 0x56414A31; // "VAJ1": the session's undo only
constexpr quint32 kMagic = 0x56414A32;   // "VAJ2"
constexpr auto kHash = QCryptographicHash::Md5;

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
        if (r.offset < 0 || (!r.before.isEmpty() && r.offset + r.before.size() > f->size))
            return false;
        f->ranges.append(r);
    }
    quint32 digests = 0;
    in >> f->digestsFrom >> digests;
    // Each digest takes eight bytes: a count beyond what is left is damage.
    if (in.status() != QDataStream::Ok || qint64(digests) * 8 > in.device()->bytesAvailable())
        return false;
    f->digests.reserve(digests);
    for (quint32 i = 0; i < digests; ++i) {
        quint64 d = 0;
        in >> d;
        f->digests.append(d);
    }
    return in.status() == QDataStream::Ok && f->size >= -1 && f->newSize >= 0 && f->anchorFrom >= 0 &&
           f->anchorTo >= f->anchorFrom && f->digestsFrom >= 0;
}

} // namespace

QByteArray encode(const Undo &undo)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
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
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() <= hashSize)
        return Decoded::NotWhole;
    const QByteArray body = bytes.left(bytes.size() - hashSize);
    if (QCryptographicHash::hash(body, kHash) != bytes.right(hashSize))
        return Decoded::NotWhole;
    return decodeWhole(body, undo) ? Decoded::Whole : Decoded::Unknown;
}

quint64 digest(const char *bytes, qsizetype size)
{
    constexpr quint64 kMul = 0x9E3779B97F4A7C15ull;
    quint64 h = 0x243F6A8885A308D3ull ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        h = (h ^ qFromLittleEndian<quint64>(bytes + i)) * kMul;
        h ^= h >> 32;
    }
    quint64 last = 0;
    for (qsizetype k = 0; i + k < size; ++k)
        last |= quint64(quint8(bytes[i + k])) << (8 * k);
    h = (h ^ last) * kMul;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

} // namespace journalfile
