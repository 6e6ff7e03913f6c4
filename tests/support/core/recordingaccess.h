#pragma once

#include "archive/fileaccess.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// The files of a folder as a disk keeps them: names pointing at contents
// (inodes), so a rename or a dropped name leaves the contents where they were.
struct DiskImage {
    QMap<QString, int> names; // path relative to the folder -> inode
    QHash<int, QByteArray> contents;

    // Reads every file under folder.
    static DiskImage of(const QString &folder);
    // Writes the files into folder (which should be empty).
    bool writeTo(const QString &folder) const;
};

// One operation that reaches the disk, as recorded.
struct DiskOp {
    enum Kind { Create, Write, Resize, Sync, Replace, Remove, SyncFolder, Mark };
    Kind kind = Mark;
    QString path; // Create, Replace (from), Remove, SyncFolder (folder), Mark (label)
    QString to;   // Replace
    int inode = -1;
    qint64 offset = 0; // Write: where; Resize: the new size
    QByteArray bytes;  // Write

    // The folder whose entry the operation changes (Create, Replace, Remove).
    QString folder() const;
    bool changesFolder() const { return kind == Create || kind == Replace || kind == Remove; }
};

// The system's files, with every operation on the files under one folder
// recorded in order (writes with their bytes), so that the states a crash could
// leave can be rebuilt afterwards. Files elsewhere (scratch files) pass through.
class RecordingAccess : public FileAccess
{
public:
    explicit RecordingAccess(const QString &root);

    const DiskImage &start() const { return m_start; }
    const QList<DiskOp> &ops() const { return m_ops; }

    // Notes a point in the run (a store reported as done).
    void mark(const QString &label);

    std::unique_ptr<QIODevice> openReadWrite(const QString &path) override;
    bool lockExclusive(QIODevice &device, int timeoutMs) override;
    bool syncToDisk(QIODevice &device) override;
    bool resize(QIODevice &device, qint64 size) override;
    bool syncFolder(const QString &folder) override;
    bool replace(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;

    // Internal: a write through a recorded device.
    void recordWrite(int inode, qint64 offset, const QByteArray &bytes);

private:
    QString relative(const QString &path) const; // empty when outside the root
    int inodeOf(QIODevice &device) const;

    QString m_root;
    DiskImage m_start;
    QMap<QString, int> m_names;
    int m_nextInode = 0;
    QList<DiskOp> m_ops;
    SystemFileAccess m_system;
};

// Applies one operation to an image (a name that is not there is skipped).
void applyOp(DiskImage &image, const DiskOp &op);
