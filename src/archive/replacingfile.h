#pragma once

#include <QFile>

// A file written under a temporary name beside its target and put in the
// target's place whole by commit(), as QSaveFile does, but with the system's
// strongest replacement (on Windows MoveFileEx writing through to the disk).
// Readers never see half a file; a write that fails leaves the target as it was.
class ReplacingFile : public QFile
{
public:
    explicit ReplacingFile(const QString &target);
    ~ReplacingFile() override;

    // Creates the temporary file (write only); false with errorString() set.
    bool open(OpenMode mode) override;

    // Pushes the temporary file to the disk, closes it and replaces the target.
    // False (errorString() set) when any step failed; the temporary file is gone.
    bool commit();

    // Drops what was written; the target stays as it was.
    void cancelWriting();

private:
    QString m_target;
    QString m_reason;
    bool m_cancelled = false;
};
