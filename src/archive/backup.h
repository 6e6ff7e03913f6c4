#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;

// Copies of session files in the folder "Backup" beside the sessions: one before
// the program first writes to a session in a run, one before an import and one
// before a restore. The session lists look only at the program folder itself,
// so the copies are never taken for sessions.
namespace backup
{

// Why a copy was taken. It is part of the copy's name, so it travels with the file.
enum class Reason {
    Automatic, // the run's first write
    Import,    // before candidates were imported
    Restore,   // before an older copy replaced the session
};

// Automatic copies of the last seven days kept at most.
inline constexpr int kKeptRecent = 20;

// The folder of the copies of a session file: "Backup" in the session's folder.
QString folderFor(const QString &sessionPath);

// "<session> <yyyy-mm-dd hh.mm.ss>[-<n>][ importazione| ripristino].vai"; the
// counter n (2, 3, ...) tells apart copies taken within the same second.
QString fileName(const QString &session, const QDateTime &when, Reason reason = Reason::Automatic,
                 int counter = 1);

// A copy's name taken apart.
struct Copy {
    QString name;
    QDateTime time; // local time, as written in the name
    int counter = 1;
    Reason reason = Reason::Automatic;
    bool justMade = false; // the copy this run has just taken: never deleted
};

// Parses a copy of the session; false for any other file name.
bool parse(const QString &session, const QString &name, Copy *copy);

// The copies of a session in a folder, newest first by their own times.
QList<Copy> listCopies(const QString &folder, const QString &session);
QStringList copiesOf(const QString &folder, const QString &session);

// Which copies go. Automatic copies are kept when they are among the 20 newest
// of the last seven days, the newest of their day within 60 days, or the newest
// of their month within two years. Copies taken before an import or a restore
// and the copy just made always stay. Ages are measured from the copy just made
// (else the newest copy), never from the clock: a computer whose clock runs
// ahead cannot make the others' copies look old.
QStringList toDelete(const QList<Copy> &copies);

enum class Result {
    Copied,  // a copy was made
    Nothing, // the file is empty or missing: nothing to keep
    Failed,  // the folder or the copy could not be written
};

// Copies the session from the device (the caller's locked descriptor, read from
// its start) with its side files beside the copy under the copy's name
// ("<copy>.vai-concorso", "<copy>.vai-voti"), then applies the retention rule,
// which removes a copy's side files with it. madeName, when given, receives
// the name of the copy.
Result copyFrom(QIODevice &session, const QString &sessionPath, const QDateTime &when, Reason reason,
                QString *madeName = nullptr);

// Removes a copy and its side files.
void removeWithSides(const QString &copyPath);

// Opens the file itself and copies it.
Result copyNow(const QString &sessionPath, const QDateTime &when, Reason reason = Reason::Automatic);

// Streams from the device's position to its end into another, in large blocks
// (a session may hold hundreds of megabytes); false at the first failure.
bool stream(QIODevice &from, QIODevice &to);

// Remembers which session files were copied in this run, so that only the
// first write to each makes a copy.
class Keeper
{
public:
    // Before a write: copies the file if it was not copied in this run yet.
    // A failed copy is tried again at the next write; Nothing counts as done.
    // Gives Nothing when the file was copied already.
    Result beforeWrite(const QString &sessionPath, const QDateTime &when);
    // The same, reading through the descriptor that holds the session's lock.
    Result beforeWrite(QIODevice &session, const QString &sessionPath, const QDateTime &when);

    // The program's own, for the whole run.
    static Keeper &thisRun();

private:
    QSet<QString> m_done;
};

} // namespace backup
