/*
 * Records every change the program makes to files under one root folder, so that disk states can
 * be rebuilt later. At construction the folder is snapshotted into a DiskImage. After that, each
 * file opened under the root is wrapped in a RecordingDevice whose writes report back through
 * recordWrite. Creates, syncs, resizes, renames and removals that succeed are appended to m_ops in
 * call order, using paths relative to the root and inode numbers kept in m_names. applyOp replays
 * these operations one by one on a copy of the starting image. Files outside the root pass through
 * unrecorded.
 */
#include "recordingaccess.h"

#include "wrappeddevice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{

// A recorded file: each write is noted with where it lands before it is made.
class RecordingDevice : public WrappedDevice
{
public:
    RecordingDevice(std::unique_ptr<QIODevice> inner, RecordingAccess *access, int inode)
        : WrappedDevice(std::move(inner)), m_access(access), m_inode(inode)
    {
    }
    int inode() const { return m_inode; }

protected:
    qint64 readData(char *data, qint64 maxlen) override { return m_inner->read(data, maxlen); }
    qint64 writeData(const char *data, qint64 len) override
    {
        // The position is read before writing, because the write advances it and the op must
        // record where the bytes landed.
        const qint64 at = m_inner->pos();
        const qint64 n = m_inner->write(data, len);
        // Only the bytes actually written are recorded; a failed write leaves no op.
        if (n > 0)
            m_access->recordWrite(m_inode, at, QByteArray(data, n));
        return n;
    }

private:
    RecordingAccess *m_access;
    int m_inode;
};

// For example, "a/b/c" gives "a/b", and "c" gives an empty string, which stands for the root.
QString parentOf(const QString &relative)
{
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

} // namespace

// Inodes are numbered from 0 in iteration order, and unreadable files get none. The count
// therefore equals contents.size(), which the constructor uses as the next free inode.
DiskImage DiskImage::of(const QString &folder)
{
    DiskImage image;
    int inode = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            image.names.insert(QDir(folder).relativeFilePath(path), inode);
            image.contents.insert(inode++, file.readAll());
        }
    }
    return image;
}

// Only contents that still have a name are written; an inode with no contents gives an empty file.
bool DiskImage::writeTo(const QString &folder) const
{
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        const QByteArray bytes = contents.value(it.value());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

QString DiskOp::folder() const
{
    return parentOf(kind == Replace ? to : path);
}

void applyOp(DiskImage &image, const DiskOp &op)
{
    switch (op.kind) {
    case DiskOp::Create:
        image.names.insert(op.path, op.inode);
        image.contents.insert(op.inode, QByteArray());
        break;
    case DiskOp::Write: {
        QByteArray &bytes = image.contents[op.inode];
        // A write past the end grows the file with zero bytes. For example, with 4 bytes present,
        // writing 3 bytes at offset 6 resizes it to 9, and bytes 4 and 5 are zero.
        if (bytes.size() < op.offset + op.bytes.size())
            bytes.resize(op.offset + op.bytes.size(), '\0');
        std::copy(op.bytes.cbegin(), op.bytes.cend(), bytes.begin() + op.offset);
        break;
    }
    case DiskOp::Resize:
        image.contents[op.inode].resize(op.offset, '\0');
        break;
    // A rename moves the inode to the new name, displacing whatever that name held. The displaced
    // contents stay in contents, but no name points to them.
    case DiskOp::Replace:
        if (image.names.contains(op.path))
            image.names.insert(op.to, image.names.take(op.path));
        break;
    case DiskOp::Remove:
        image.names.remove(op.path);
        break;
    // These leave the image unchanged; they stay in the list only as points in the order of
    // operations.
    case DiskOp::Sync:
    case DiskOp::SyncFolder:
    case DiskOp::Mark:
        break;
    }
}

RecordingAccess::RecordingAccess(const QString &root)
    : m_root(QFileInfo(root).absoluteFilePath()), m_start(DiskImage::of(root))
{
    m_names = m_start.names;
    // New files continue after the snapshot's inodes, so a Create never reuses the number of
    // existing contents.
    m_nextInode = int(m_start.contents.size());
}

QString RecordingAccess::relative(const QString &path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Adding the slash keeps a sibling folder such as "root2" out. The root itself also gives an
    // empty string.
    if (!absolute.startsWith(m_root + u'/'))
        return QString();
    return absolute.mid(m_root.size() + 1);
}

int RecordingAccess::inodeOf(QIODevice &device) const
{
    // Devices this access returned unwrapped, because they were outside the root, give -1 and are
    // not recorded.
    auto *recorded = dynamic_cast<RecordingDevice *>(&device);
    return recorded ? recorded->inode() : -1;
}

void RecordingAccess::mark(const QString &label)
{
    m_ops.append({DiskOp::Mark, label});
}

void RecordingAccess::recordWrite(int inode, qint64 offset, const QByteArray &bytes)
{
    DiskOp op{DiskOp::Write};
    op.inode = inode;
    op.offset = offset;
    op.bytes = bytes;
    m_ops.append(op);
}

static QIODevice &innerOf(QIODevice &device)
{
    auto *recorded = dynamic_cast<RecordingDevice *>(&device);
    return recorded ? *recorded->inner() : device;
}

std::unique_ptr<QIODevice> RecordingAccess::openReadWrite(const QString &path)
{
    const QString name = relative(path);
    // Checked before opening, because opening can create the file.
    const bool existed = QFileInfo::exists(path);
    auto inner = m_system.openReadWrite(path);
    if (!inner || name.isEmpty())
        return inner;
    // An existing file that is already tracked keeps its inode. A new file, or an untracked one,
    // gets a fresh inode and a Create op.
    if (!existed || !m_names.contains(name)) {
        DiskOp op{DiskOp::Create, name};
        op.inode = m_nextInode++;
        m_names.insert(name, op.inode);
        m_ops.append(op);
    }
    return std::make_unique<RecordingDevice>(std::move(inner), this, m_names.value(name));
}

bool RecordingAccess::lockExclusive(QIODevice &device, int timeoutMs)
{
    return m_system.lockExclusive(innerOf(device), timeoutMs);
}

bool RecordingAccess::syncToDisk(QIODevice &device)
{
    const bool done = m_system.syncToDisk(innerOf(device));
    // Syncs are recorded only when they succeed and the device was recorded.
    if (done && inodeOf(device) >= 0) {
        DiskOp op{DiskOp::Sync};
        op.inode = inodeOf(device);
        m_ops.append(op);
    }
    return done;
}

bool RecordingAccess::resize(QIODevice &device, qint64 size)
{
    const bool done = m_system.resize(innerOf(device), size);
    if (done && inodeOf(device) >= 0) {
        DiskOp op{DiskOp::Resize};
        op.inode = inodeOf(device);
        op.offset = size;
        m_ops.append(op);
    }
    return done;
}

bool RecordingAccess::syncFolder(const QString &folder)
{
    const bool done = m_system.syncFolder(folder);
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // The root itself is recorded with an empty path.
    if (done && (absolute == m_root || !relative(folder).isEmpty()))
        m_ops.append({DiskOp::SyncFolder, absolute == m_root ? QString() : relative(folder)});
    return done;
}

bool RecordingAccess::replace(const QString &from, const QString &to)
{
    const bool done = m_system.replace(from, to);
    const QString a = relative(from), b = relative(to);
    if (done && !a.isEmpty() && !b.isEmpty()) {
        DiskOp op{DiskOp::Replace, a, b};
        m_ops.append(op);
        // This mirrors applyOp, so a later opening of the new name gets the same inode.
        if (m_names.contains(a))
            m_names.insert(b, m_names.take(a));
    }
    return done;
}

bool RecordingAccess::remove(const QString &path)
{
    // Checked first, so removing a missing file records nothing.
    const bool existed = QFileInfo::exists(path);
    const bool done = m_system.remove(path);
    const QString name = relative(path);
    if (done && existed && !name.isEmpty()) {
        m_ops.append({DiskOp::Remove, name});
        m_names.remove(name);
    }
    return done;
}
