#include "archive/backup.h"

#include "archive/catalogue.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace backup
{

namespace
{

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh.mm.ss");

QString sessionOf(const QString &sessionPath)
{
    return catalogue::sessionName(QFileInfo(sessionPath).fileName());
}

// The word a reason adds to a copy's name; automatic copies add none, as the
// copies of earlier versions did.
QString reasonWord(Reason reason)
{
    switch (reason) {
    case Reason::Import:
        return QStringLiteral("importazione");
    case Reason::Restore:
        return QStringLiteral("ripristino");
    case Reason::Automatic:
        break;
    }
    return QString();
}

bool newerFirst(const Copy &a, const Copy &b)
{
    if (a.time != b.time)
        return a.time > b.time;
    if (a.counter != b.counter)
        return a.counter > b.counter;
    return a.name > b.name;
}

// The copy appears whole or not at all, and is on the disk before the session
// is written.
bool copyDevice(QIODevice &from, const QString &to)
{
    return wholefile::write(to, [&from](QIODevice &out) { return stream(from, out); }) ==
           wholefile::Outcome::Written;
}

// Claims a name no other copy has, even one taken in the same second by another
// computer: the empty file is created exclusively and the copy then replaces it.
QString claimName(const QString &folder, const QString &session, const QDateTime &when, Reason reason)
{
    // Counted across reasons, so the copies of one second keep their order.
    int first = 1;
    for (const Copy &c : listCopies(folder, session)) {
        if (c.time == when.addMSecs(-when.time().msec()))
            first = std::max(first, c.counter + 1);
    }
    for (int counter = first; counter < 10000; ++counter) {
        const QString path = QDir(folder).filePath(fileName(session, when, reason, counter));
        QFile claim(path);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return QString(); // not a name clash: the folder refuses new files
    }
    return QString();
}

// A side file copied whole; a side file the session has not is removed from
// the copy's name (a leftover of a copy that failed).
bool copySide(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.exists())
        return FileAccess::current().remove(to);
    return in.open(QIODevice::ReadOnly) && copyDevice(in, to);
}

} // namespace

void removeWithSides(const QString &copyPath)
{
    FileAccess &access = FileAccess::current();
    access.remove(copyPath);
    for (const QString &suffix : SessionFile::sideSuffixes())
        access.remove(copyPath + suffix);
}

bool stream(QIODevice &from, QIODevice &to)
{
    QByteArray block;
    constexpr qint64 kBlock = 1 << 20;
    for (;;) {
        block.resize(kBlock);
        const qint64 n = from.read(block.data(), kBlock);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (to.write(block.constData(), n) != n)
            return false;
    }
}

QString folderFor(const QString &sessionPath)
{
    return QFileInfo(sessionPath).absoluteDir().filePath(QStringLiteral("Backup"));
}

QString fileName(const QString &session, const QDateTime &when, Reason reason, int counter)
{
    QString name = session + u' ' + when.toString(kTimeFormat);
    if (counter > 1)
        name += u'-' + QString::number(counter);
    const QString word = reasonWord(reason);
    if (!word.isEmpty())
        name += u' ' + word;
    return name + catalogue::extension();
}

bool parse(const QString &session, const QString &name, Copy *copy)
{
    static const QRegularExpression tail(
        QStringLiteral("^ (\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d)(?:-([1-9]\\d{0,3}))?"
                       "(?: (importazione|ripristino))?\\.vai$"));
    if (!name.startsWith(session))
        return false;
    const QRegularExpressionMatch m = tail.match(QStringView(name).mid(session.size()));
    if (!m.hasMatch())
        return false;
    const QDateTime time = QDateTime::fromString(m.captured(1), kTimeFormat);
    if (!time.isValid())
        return false;
    copy->name = name;
    copy->time = time;
    copy->counter = m.capturedLength(2) ? m.captured(2).toInt() : 1;
    const QString word = m.captured(3);
    copy->reason = word == QLatin1String("importazione") ? Reason::Import
                   : word == QLatin1String("ripristino") ? Reason::Restore
                                                         : Reason::Automatic;
    copy->justMade = false;
    return true;
}

QList<Copy> listCopies(const QString &folder, const QString &session)
{
    QList<Copy> copies;
    // Name by name: only this session's copies are held, however many other
    // files the folder has.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        Copy c;
        if (parse(session, entries.fileName(), &c))
            copies.append(c);
    }
    std::sort(copies.begin(), copies.end(), newerFirst);
    return copies;
}

QStringList copiesOf(const QString &folder, const QString &session)
{
    QStringList names;
    for (const Copy &c : listCopies(folder, session))
        names.append(c.name);
    return names;
}

QStringList toDelete(const QList<Copy> &copies)
{
    QDateTime reference;
    for (const Copy &c : copies) {
        if (c.justMade)
            reference = c.time;
    }
    if (!reference.isValid()) {
        for (const Copy &c : copies)
            reference = std::max(reference, c.time);
    }
    QList<Copy> automatic;
    for (const Copy &c : copies) {
        if (c.reason == Reason::Automatic)
            automatic.append(c);
    }
    std::sort(automatic.begin(), automatic.end(), newerFirst);

    const QDateTime week = reference.addDays(-7);
    const QDateTime sixtyDays = reference.addDays(-60);
    const QDateTime twoYears = reference.addYears(-2);
    int recent = 0;
    QSet<QDate> days;
    QSet<int> months;
    QStringList gone;
    for (const Copy &c : automatic) {
        bool keep = c.justMade;
        // Copies named ahead of the reference (a clock running fast) count as recent.
        if (c.time > week && recent < kKeptRecent) {
            keep = true;
            ++recent;
        }
        const QDate day = c.time.date();
        if (!days.contains(day)) {
            days.insert(day);
            keep = keep || c.time > sixtyDays;
        }
        const int month = day.year() * 12 + day.month();
        if (!months.contains(month)) {
            months.insert(month);
            keep = keep || c.time > twoYears;
        }
        if (!keep)
            gone.append(c.name);
    }
    return gone;
}

Result copyFrom(QIODevice &session, const QString &sessionPath, const QDateTime &when, Reason reason,
                QString *madeName)
{
    if (session.size() == 0)
        return Result::Nothing;
    const QString folder = folderFor(sessionPath);
    const bool madeFolder = !QFileInfo::exists(folder);
    if (!session.seek(0) || !QDir().mkpath(folder))
        return Result::Failed;
    FileAccess &access = FileAccess::current();
    // A new Backup folder must itself survive a power cut.
    if (madeFolder)
        access.syncFolder(QFileInfo(sessionPath).absolutePath());
    const QString sessionName = sessionOf(sessionPath);
    const QString path = claimName(folder, sessionName, when, reason);
    if (path.isEmpty())
        return Result::Failed;
    // The side files beside the copy under its name, before the copy itself:
    // a copy that is whole has its side files.
    bool copied = true;
    for (const QString &suffix : SessionFile::sideSuffixes())
        copied = copied && copySide(sessionPath + suffix, path + suffix);
    if (!copied || !copyDevice(session, path)) {
        removeWithSides(path);
        return Result::Failed;
    }
    const QString made = QFileInfo(path).fileName();
    if (madeName)
        *madeName = made;
    QList<Copy> copies = listCopies(folder, sessionName);
    for (Copy &c : copies)
        c.justMade = c.name == made;
    const QStringList gone = toDelete(copies);
    for (const QString &name : gone)
        removeWithSides(QDir(folder).filePath(name));
    if (!gone.isEmpty())
        access.syncFolder(folder);
    return Result::Copied;
}

Result copyNow(const QString &sessionPath, const QDateTime &when, Reason reason)
{
    QFile from(sessionPath);
    if (!from.exists() || from.size() == 0)
        return Result::Nothing;
    if (!from.open(QIODevice::ReadOnly))
        return Result::Failed;
    return copyFrom(from, sessionPath, when, reason);
}

namespace
{

template <typename Copier> Result onceThisRun(QSet<QString> &done, const QString &sessionPath, Copier copy)
{
    const QString key = QFileInfo(sessionPath).absoluteFilePath();
    if (done.contains(key))
        return Result::Nothing;
    const Result r = copy();
    if (r != Result::Failed)
        done.insert(key);
    return r;
}

} // namespace

Result Keeper::beforeWrite(const QString &sessionPath, const QDateTime &when)
{
    return onceThisRun(m_done, sessionPath, [&] { return copyNow(sessionPath, when); });
}

Result Keeper::beforeWrite(QIODevice &session, const QString &sessionPath, const QDateTime &when)
{
    return onceThisRun(m_done, sessionPath,
                       [&] { return copyFrom(session, sessionPath, when, Reason::Automatic); });
}

Keeper &Keeper::thisRun()
{
    static Keeper keeper;
    return keeper;
}

} // namespace backup
