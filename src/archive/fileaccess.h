#pragma once

#include <QIODevice>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

// How session files reach the disk. The program uses the system's files; tests
// substitute devices that refuse to open, fail after N bytes, cannot be locked or
// run out of space, so every failure path can be driven even as root.
class FileAccess
{
public:
    virtual ~FileAccess() = default;

    // Opens the file for reading and writing. A file that does not exist is
    // created empty; an existing file is never truncated or replaced. Returns
    // nullptr when neither works.
    virtual std::unique_ptr<QIODevice> openReadWrite(const QString &path) = 0;

    // Takes an exclusive lock on the open device, waiting at most timeoutMs.
    virtual bool lockExclusive(QIODevice &device, int timeoutMs) = 0;

    // Whether the last lockExclusive() failed because the file system has no
    // locks at all (ENOLCK), rather than because another program holds one.
    virtual bool lockUnsupported() const { return false; }

    // Whether the open device is still the file the path names: a restore puts
    // a new file in place, and a program that waited for the lock of the old one
    // must open again.
    virtual bool stillNamed(QIODevice &device, const QString &path)
    {
        Q_UNUSED(device);
        Q_UNUSED(path);
        return true;
    }

    // Pushes what was written down to the disk.
    virtual bool syncToDisk(QIODevice &device) = 0;

    // Cuts the file back to size bytes (undoing a failed append).
    virtual bool resize(QIODevice &device, qint64 size) = 0;

    // Makes the names created, renamed or removed in a folder survive a power
    // cut (a file's own sync does not cover its name).
    virtual bool syncFolder(const QString &folder) = 0;

    // Renames from over to in one step, replacing to when it exists.
    virtual bool replace(const QString &from, const QString &to) = 0;

    // Removes the file; true when it is gone (or was never there).
    virtual bool remove(const QString &path) = 0;

    // The access in force: the system's, unless a test installed another.
    static FileAccess &current();

    // Installs another access (nullptr restores the system's). For tests.
    static void install(FileAccess *access);
};

class SystemFileAccess : public FileAccess
{
public:
    std::unique_ptr<QIODevice> openReadWrite(const QString &path) override;
    bool lockExclusive(QIODevice &device, int timeoutMs) override;
    bool lockUnsupported() const override { return m_lockUnsupported; }
    bool stillNamed(QIODevice &device, const QString &path) override;
    bool syncToDisk(QIODevice &device) override;
    bool resize(QIODevice &device, qint64 size) override;
    bool syncFolder(const QString &folder) override;
    bool replace(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;

private:
    bool m_lockUnsupported = false;
};

// Files written whole through the access in force: the new bytes go to a
// temporary file beside path, reach the disk, are renamed over path and the
// folder is synced, so path holds the old or the new bytes whatever happens.
namespace wholefile
{

enum class Outcome {
    Written,
    NotCreated, // the temporary file could not be made
    NotWritten, // writing, syncing or renaming failed; path is untouched
};

Outcome write(const QString &path, const QByteArray &bytes);

// The same with the bytes written by fill into the temporary file, for files
// too large to hold in memory; fill returns false when it fails.
Outcome write(const QString &path, const std::function<bool(QIODevice &out)> &fill);

// Changes an INI file as QSettings writes it, then replaces the file whole by
// the result (QSettings itself would rename without syncing the folder, past
// the access in force).
Outcome editIni(const QString &path, const std::function<void(QSettings &ini)> &edit);

// The largest file read whole (the password store, Sintarel.ini, a journal):
// far above any the program writes, so a damaged or foreign file of any size
// costs no more memory than this.
inline constexpr qint64 kReadLimit = 1 << 20;

// A journal holds the old and new bytes of a whole change: a recompute of
// 100,000 candidates' marks writes about 100 MB of it. Far above that, a file
// is no journal of this program's.
inline constexpr qint64 kJournalReadLimit = qint64(1) << 30;

// Reads the whole file; false when it cannot be read or is larger than limit
// (a missing file reads as empty and true).
bool read(const QString &path, QByteArray *bytes, qint64 limit = kReadLimit);

// Whether a file is larger than kReadLimit, and what the user is told then.
bool tooLarge(const QString &path);
QString tooLargeText(const QString &path);

} // namespace wholefile
