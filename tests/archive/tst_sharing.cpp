// Several computers on one shared folder: lost updates caught, locks proven or
// the user told, deleting under the lock. Two real processes where it matters.
#include "archive/ApriArchivio.h"
#include "archive/catalogue.h"
#include "archive/changelog.h"
#include "archive/fieldcaptions.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "archive/sharedlocks.h"
#include "archive/systemfile.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "shell/Avvio.h"
#include "support/core/faultyaccess.h"
#include "support/core/processes.h"
#include "support/testapp.h"

#include <QListWidget>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using F = TScheda::Field;
using Shown = FakeMessages::Shown;

namespace
{

// Path of a helper program that the multi-process tests start once per simulated computer. They
// drive it by its arguments and by newlines written to its stdin, and read its progress from lines
// on its stdout.
const QString kWriter = QStringLiteral(SINTAREL_TOOLS_DIR "/tool_archive_writer");
// A fixed time passed to every writer call, so stored and logged times do not depend on the clock.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));

// A blank record with only the Concorrente text set and eligibility turned off. Records built this
// way compare byte for byte with what the helper and the writer store.
TScheda named(const QString &name)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setEligible(false);
    return r;
}

// Joins the full TScheda::kSize bytes of each named record in list order, the layout of a session
// file: {"Uno", "Due"} gives 2 * kSize bytes, and an empty list gives an empty array.
QByteArray records(const QStringList &names)
{
    QByteArray bytes;
    for (const QString &n : names)
        bytes += QByteArray(named(n).bytes(), TScheda::kSize);
    return bytes;
}

// The number is 1-based and read() takes a 0-based index, hence number - 1. The file is closed at
// once so no handle or lock is left for the next step of the test.
QString nameAt(const QString &path, qint64 number)
{
    SessionFile file(path);
    const QString name = file.read(number - 1).text(F::Concorrente);
    file.close();
    return name;
}

// Waits for the line a writer prints, without the line break.
QString lineFrom(QProcess &p)
{
    // Each wait lasts up to 30 seconds. On a timeout, the helper's stderr is returned as the
    // "line", so the QCOMPARE that follows fails showing what went wrong instead of hanging.
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(30000))
            return QStringLiteral("(nothing: %1)").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    }
    // trimmed() drops the line break, and any surrounding blanks, before comparing.
    return QString::fromUtf8(p.readLine()).trimmed();
}

// Sets the global lock timeout of SessionFile for one scope and puts the old value back in the
// destructor, so a short wait in one test does not leak into later tests.
class LockTimeout
{
public:
    explicit LockTimeout(int ms) : m_saved(SessionFile::lockTimeoutMs())
    {
        SessionFile::setLockTimeoutMs(ms);
    }
    ~LockTimeout() { SessionFile::setLockTimeoutMs(m_saved); }

private:
    int m_saved;
};

} // namespace

// QtTest runs these slots in the order declared here; each _data slot supplies the rows for the
// slot of the same name.
class TestSharing : public QObject
{
    Q_OBJECT
private slots:
    void lostUpdateBetweenTwoProcesses();
    void lostUpdateOfMarksBetweenTwoProcesses();
    void twoWritersAppendThroughTheWriter();
    void overwriteComparesTheBytesRead();
    void mountLines_data();
    void mountLines();
    void mountOfAPath();
    void locksTried();
    void noLocksHasItsOwnCause();
    void openWarnsWhereLocksDoNothing_data();
    void openWarnsWhereLocksDoNothing();
    void deleteWaitsForTheLock();
    void waiterOfAReplacedFileOpensAgain();
};

// Two copies of the program show record 3; the first saves, the second is told
// instead of overwriting.
void TestSharing::lostUpdateBetweenTwoProcesses()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Condivisa.vai"));
    // Three records, so the test can also check that a record beside the contested one is left
    // alone.
    writeBytes(path, records({"Uno", "Due", "Tre"}));
    QProcess first, second;
    // Both helpers are asked to edit record 3, one writing Anna and one Bruno.
    first.start(kWriter, {path, QStringLiteral("edit"), QStringLiteral("3"), QStringLiteral("Anna")});
    second.start(kWriter, {path, QStringLiteral("edit"), QStringLiteral("3"), QStringLiteral("Bruno")});
    // Waiting for "read" from both before releasing either one makes both hold the same old bytes
    // of record 3: this is the race being tested.
    QCOMPARE(lineFrom(first), QStringLiteral("read"));
    QCOMPARE(lineFrom(second), QStringLiteral("read"));
    // The newline lets the first helper save; the second is released only after the first has
    // reported "stored".
    first.write("\n");
    QCOMPARE(lineFrom(first), QStringLiteral("stored"));
    second.write("\n");
    // The second helper compares its bytes with the file, finds Anna's save, and reports the name
    // it found instead of writing.
    QCOMPARE(lineFrom(second), QStringLiteral("conflict Anna"));
    QVERIFY(ended(first, 30000));
    QVERIFY(ended(second, 30000));
    // Exit code 0 for both: a conflict is a normal outcome for the helper, and its stderr becomes
    // the failure message otherwise.
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    QCOMPARE(nameAt(path, 3), QStringLiteral("Anna"));
    QCOMPARE(nameAt(path, 2), QStringLiteral("Due"));
}

// The same with a candidate's marks: the record is unchanged, the slot is not.
void TestSharing::lostUpdateOfMarksBetweenTwoProcesses()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Condivisa.vai"));
    writeBytes(path, records({"Uno", "Due"}));
    QProcess first, second;
    // In "marks" mode each helper writes the marks slot of record 2, filled with the given letter,
    // rather than the record itself.
    first.start(kWriter, {path, QStringLiteral("marks"), QStringLiteral("2"), QStringLiteral("a")});
    second.start(kWriter, {path, QStringLiteral("marks"), QStringLiteral("2"), QStringLiteral("b")});
    QCOMPARE(lineFrom(first), QStringLiteral("read"));
    QCOMPARE(lineFrom(second), QStringLiteral("read"));
    first.write("\n");
    QCOMPARE(lineFrom(first), QStringLiteral("stored"));
    second.write("\n");
    // The conflict line carries the slot the second helper found: sixteen 'a' characters stored by
    // the first.
    QCOMPARE(lineFrom(second), QStringLiteral("conflict aaaaaaaaaaaaaaaa"));
    QVERIFY(ended(first, 30000));
    QVERIFY(ended(second, 30000));
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    // Record 2 is the last one, so its slot is the tail of the marks file, and it holds the first
    // helper's letter.
    QCOMPARE(fileBytes(SessionFile::marksPath(path)).right(16), QByteArray(16, 'a'));
    // The session file is byte for byte as written: only the marks file changed.
    QCOMPARE(fileBytes(path), records({"Uno", "Due"}));
}

// 2 x 500 saves of new records through the writer (copy, write, log) from two
// processes: 1,000 whole records, each logged under its own number.
void TestSharing::twoWritersAppendThroughTheWriter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Condivisa.vai"));
    // An empty session, so every record number comes from the two appending helpers.
    writeBytes(path, QByteArray());
    QProcess a, b;
    // Each helper appends 500 records tagged with its letter. Nothing orders the two processes, so
    // their appends interleave freely.
    a.start(kWriter, {path, QStringLiteral("append"), QStringLiteral("A"), QStringLiteral("500")});
    b.start(kWriter, {path, QStringLiteral("append"), QStringLiteral("B"), QStringLiteral("500")});
    QVERIFY(ended(a, 300000));
    QVERIFY(ended(b, 300000));
    QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
    QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
    // Exactly 1000 records' worth of bytes: no append was lost and none left a partial record.
    QCOMPARE(QFileInfo(path).size(), 1000 * TScheda::kSize);
    QSet<QString> names;
    SessionFile::forEach(path, [&](qint64, const TScheda &r) {
        const QString name = r.text(F::Concorrente);
        // Within each record, Note repeats the name and Gare holds 5000 copies of its first
        // letter. A mismatch would mean bytes from two different saves mixed in one record.
        QCOMPARE(r.text(F::Note), name);
        QCOMPARE(r.text(F::Gare), QString(5000, name.at(0)));
        names.insert(name);
    });
    // 1000 distinct names mean no record overwrote another.
    QCOMPARE(names.size(), 1000);
    QFile log(changelog::logPath(path));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QSet<QString> numbers;
    // Log lines are tab-separated. Those with five fields whose third is the Concorrente caption
    // are the name entries of new records, and their second field is the record number.
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(line).split(u'\t');
        if (f.size() == 5 && f[2] == fieldcaptions::caption(F::Concorrente)) {
            QVERIFY2(!numbers.contains(f[1]), qPrintable(f[1])); // no number given twice
            numbers.insert(f[1]);
        }
    }
    // 1000 distinct numbers, including 1 and 1000, so the two processes never took the same
    // number.
    QCOMPARE(numbers.size(), 1000);
    QVERIFY(numbers.contains(QStringLiteral("1")));
    QVERIFY(numbers.contains(QStringLiteral("1000")));
}

void TestSharing::overwriteComparesTheBytesRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    writeBytes(path, records({"Uno", "Due"}));
    // The bytes this user saw; passing them to overwrite makes it compare them with the file
    // before writing.
    const TScheda read = named("Due");
    // Unchanged meanwhile: stored.
    sessionwriter::Stored s = sessionwriter::overwrite(path, 2, named("Mio"), kNow, &read);
    QVERIFY(!s.conflict);
    QCOMPARE(nameAt(path, 2), QStringLiteral("Mio"));

    // Changed by another user (even a byte after a field's end counts): nothing written.
    TScheda theirs = named("Mio");
    // Only the last byte of the record differs, past any field's text. The comparison therefore
    // covers all kSize bytes, not just field values.
    theirs.bytes()[TScheda::kSize - 1] = 'x';
    // Called without bytes read, this stands for the other user's save: the test then expects it
    // to hold theirs.
    sessionwriter::overwrite(path, 2, theirs, kNow);
    const QByteArray before = fileBytes(path);
    const TScheda mine = named("Mio");
    // The caller saw "Mio" without the changed byte, so the file no longer matches and nothing is
    // written.
    s = sessionwriter::overwrite(path, 2, named("Ancora mio"), kNow, &mine);
    QVERIFY(s.conflict);
    QCOMPARE(s.number, qint64(2));
    // The result hands back the version now in the file, so it can be shown to the user.
    QCOMPARE(QByteArray(s.theirs.bytes(), TScheda::kSize), QByteArray(theirs.bytes(), TScheda::kSize));
    QCOMPARE(fileBytes(path), before);

    // Over their version, once seen: stored.
    s = sessionwriter::overwrite(path, 2, named("Ancora mio"), kNow, &s.theirs);
    QVERIFY(!s.conflict);
    QCOMPARE(nameAt(path, 2), QStringLiteral("Ancora mio"));
}

void TestSharing::mountLines_data()
{
    // Each row pairs a line in /proc/self/mountinfo format with the mount point and filesystem
    // type expected from it, and whether locks are judged to work there. An empty mount point
    // means the line must not parse.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("works");
    QTest::newRow("ext4 root")
        << "29 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro"
        << "/"
        << "ext4" << true;
    // No optional fields between the mount options and the "-" separator.
    QTest::newRow("tmpfs, no optional fields")
        << "26 29 0:23 / /run rw,nosuid,nodev,noexec,relatime - tmpfs tmpfs rw,size=1619656k,mode=755,inode64"
        << "/run"
        << "tmpfs" << true;
    QTest::newRow("nfs3 with locks")
        << "312 29 0:51 / /mnt/esami rw,relatime shared:170 - nfs 192.168.1.10:/srv/esami "
           "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,"
           "mountaddr=192.168.1.10,mountvers=3,mountport=20048,mountproto=udp,local_lock=none,addr=192.168.1."
           "10"
        << "/mnt/esami"
        << "nfs" << true;
    // nolock in the nfs options: locks are judged not to work.
    QTest::newRow("nfs3 nolock")
        << "312 29 0:51 / /mnt/esami rw,relatime shared:170 - nfs 192.168.1.10:/srv/esami "
           "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,nolock,proto=tcp,timeo=600,retrans=2,sec="
           "sys,"
           "mountaddr=192.168.1.10,mountvers=3,mountport=20048,mountproto=tcp,local_lock=all,addr=192.168.1."
           "10"
        << "/mnt/esami"
        << "nfs" << false;
    // With local_lock=flock, nfs4 keeps flock locks on the client only, so the mount is judged not
    // to work.
    QTest::newRow("nfs4 local_lock=flock")
        << "98 29 0:45 / /srv/condivisa rw,relatime shared:52 - nfs4 nas:/export/condivisa "
           "rw,vers=4.2,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,"
           "clientaddr=192.168.1.31,local_lock=flock,addr=192.168.1.5"
        << "/srv/condivisa"
        << "nfs4" << false;
    // local_lock=posix leaves flock locks to the server, and the mount is judged to work.
    QTest::newRow("nfs4 local_lock=posix keeps flock on the server")
        << "98 29 0:45 / /srv/condivisa rw,relatime shared:52 - nfs4 nas:/export/condivisa "
           "rw,vers=4.2,hard,proto=tcp,timeo=600,retrans=2,sec=sys,clientaddr=192.168.1.31,local_lock=posix,"
           "addr=192.168.1.5"
        << "/srv/condivisa"
        << "nfs4" << true;
    QTest::newRow("nfs4 with locks")
        << "98 29 0:45 / /srv/condivisa rw,relatime shared:52 - nfs4 nas:/export/condivisa "
           "rw,vers=4.1,rsize=131072,wsize=131072,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,"
           "clientaddr=10.0.0.7,local_lock=none,addr=10.0.0.2"
        << "/srv/condivisa"
        << "nfs4" << true;
    QTest::newRow("cifs with locks")
        << "120 29 0:62 / /mnt/nas rw,relatime shared:80 - cifs //nas/esami "
           "rw,vers=3.1.1,cache=strict,username=segreteria,uid=1000,noforceuid,gid=1000,noforcegid,"
           "addr=192.168.1.20,file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,rsize=4194304,"
           "wsize=4194304,bsize=1048576,echo_interval=60,actimeo=1,closetimeo=1"
        << "/mnt/nas"
        << "cifs" << true;
    // nobrl turns off byte-range locks on cifs, so the mount is judged not to work.
    QTest::newRow("cifs nobrl")
        << "120 29 0:62 / /mnt/nas rw,relatime shared:80 - cifs //nas/esami "
           "rw,vers=3.1.1,cache=strict,username=segreteria,uid=1000,noforceuid,gid=1000,noforcegid,"
           "addr=192.168.1.20,file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,nobrl,rsize="
           "4194304,"
           "wsize=4194304,bsize=1048576,echo_interval=60,actimeo=1,closetimeo=1"
        << "/mnt/nas"
        << "cifs" << false;
    // Two optional fields (shared and master) before the separator, and the smb3 type name is
    // treated like cifs for nobrl.
    QTest::newRow("smb3 nobrl, two optional fields")
        << "121 29 0:63 / /media/scuola rw,nosuid,nodev,relatime shared:81 master:12 - smb3 //server/scuola "
           "rw,vers=3.0,cache=strict,username=docente,nobrl,addr=10.1.1.1"
        << "/media/scuola"
        << "smb3" << false;
    // mountinfo writes a blank in a path as the escape \040; the expected mount point holds the
    // blank.
    QTest::newRow("blank in the mount point")
        << "40 29 0:60 / /mnt/Sessioni\\040esami rw,relatime shared:200 - nfs srv:/esami "
           "rw,vers=3,nolock,local_lock=all,addr=10.0.0.2"
        << "/mnt/Sessioni esami"
        << "nfs" << false;
    // An option counts only for the filesystem type it belongs to: nobrl on nfs changes nothing.
    QTest::newRow("nobrl means nothing to nfs")
        << "40 29 0:60 / /mnt/x rw,relatime - nfs srv:/x rw,vers=3,nobrl,local_lock=none,addr=10.0.0.2"
        << "/mnt/x"
        << "nfs" << true;
    // A line in the shorter mounts format has no "-" separator and is rejected.
    QTest::newRow("not a mountinfo line") << "nfs /mnt/x rw 0 0" << QString() << QString() << true;
}

void TestSharing::mountLines()
{
    QFETCH(QString, line);
    QFETCH(QString, mountPoint);
    QFETCH(QString, type);
    QFETCH(bool, works);
    const std::optional<sharedlocks::Mount> m = sharedlocks::parseMountLine(line);
    // A parse is expected exactly when the row gives a mount point.
    QCOMPARE(m.has_value(), !mountPoint.isEmpty());
    if (!m)
        return;
    QCOMPARE(m->mountPoint, mountPoint);
    QCOMPARE(m->fsType, type);
    // The judgement is made from the parsed mount alone, with no filesystem access.
    QCOMPARE(sharedlocks::judgeMount(*m).works, works);
}

void TestSharing::mountOfAPath()
{
    // A small mount table: /mnt/esami is listed twice, the later line mounted over the earlier
    // one.
    const QString info = QStringLiteral(
        "29 1 259:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "30 29 259:3 / /mnt rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
        "31 30 0:51 / /mnt/esami rw,relatime shared:3 - nfs s:/e rw,vers=3,local_lock=none\n"
        "32 30 0:52 / /mnt/esami2 rw,relatime shared:4 - cifs //s/e rw,nobrl\n"
        "33 31 0:53 / /mnt/esami rw,relatime shared:5 - nfs s:/f rw,vers=3,nolock,local_lock=all\n");
    // Gives "type mountpoint" for the mount holding a path, or an empty string if none is found.
    const auto typeAt = [&](const QString &path) {
        const std::optional<sharedlocks::Mount> m = sharedlocks::mountOf(info, path);
        return m ? m->fsType + u' ' + m->mountPoint : QString();
    };
    // Only / covers this path.
    QCOMPARE(typeAt(QStringLiteral("/home/u")), QStringLiteral("ext4 /"));
    // /mnt/esamix is not under /mnt/esami: a mount point must match whole path components, so /mnt
    // is chosen.
    QCOMPARE(typeAt(QStringLiteral("/mnt/esamix/a")), QStringLiteral("ext4 /mnt"));
    // A path equal to a mount point belongs to that mount.
    QCOMPARE(typeAt(QStringLiteral("/mnt/esami2")), QStringLiteral("cifs /mnt/esami2"));
    // Mounted over: the later line holds the path.
    const std::optional<sharedlocks::Mount> over =
        sharedlocks::mountOf(info, QStringLiteral("/mnt/esami/Backup"));
    QVERIFY(over);
    QVERIFY(!sharedlocks::judgeMount(*over).works);
}

// The trial through the program's file access: real local locks work; a lock
// layer that grants every lock and keeps none is found out.
void TestSharing::locksTried()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    writeBytes(path, records({"Uno"}));
    // On the real temporary folder the check must succeed; its reason becomes the failure message
    // otherwise.
    QVERIFY2(sharedlocks::check(path).works, qPrintable(sharedlocks::check(path).why));
    FaultyAccess fake;
    fake.fakeLocks = true;
    // Every file access goes through the fake from here to the end of the scope. The fake grants
    // each lock and keeps none.
    ScopedAccess scope(&fake);
    const sharedlocks::Finding found = sharedlocks::check(path);
    QVERIFY(!found.works);
    // The check takes a second lock on the same file and expects it to be refused; a granted
    // second lock exposes the fake layer.
    QCOMPARE(found.why, QStringLiteral("a second lock on the same file was granted"));
    // The trial writes nothing into the session.
    QCOMPARE(fileBytes(path), records({"Uno"}));
}

// ENOLCK is no "access" failure: it has its own cause, and once the user chose
// to work alone on the folder the session is written without a lock.
void TestSharing::noLocksHasItsOwnCause()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    writeBytes(path, records({"Uno"}));
    FaultyAccess none;
    none.noLocks = true;
    // With noLocks the fake refuses locks as unsupported, the ENOLCK case.
    ScopedAccess scope(&none);
    QVERIFY(!sharedlocks::check(path).works);
    try {
        SessionFile file(path);
        QFAIL("opened without a lock");
    } catch (const SessionError &e) {
        // Opening then fails with its own cause, NoLocks.
        QCOMPARE(e.cause(), SessionError::Cause::NoLocks);
    }
    none.noLocks = false;
    // A lock refused in the ordinary way gives Access instead, so the two failures can be told
    // apart.
    none.refuseLock = true;
    try {
        SessionFile file(path);
        QFAIL("opened without a lock");
    } catch (const SessionError &e) {
        QCOMPARE(e.cause(), SessionError::Cause::Access);
    }
    none.refuseLock = false;
    none.noLocks = true;
    // After the user chooses to work alone, writes to this session go ahead without a lock even
    // though locks are still unsupported.
    sharedlocks::goOnAlone(path);
    // Appended after the one record, the new record gets number 2.
    QCOMPARE(sessionwriter::append(path, named("Due"), kNow).number, qint64(2));
    QCOMPARE(fileBytes(path), records({"Uno", "Due"}));
}

void TestSharing::openWarnsWhereLocksDoNothing_data()
{
    // Selects which broken lock layer is faked: a layer that grants locks without keeping them, or
    // one that reports locks as unsupported (ENOLCK).
    QTest::addColumn<bool>("enolck");
    QTest::newRow("every lock granted, none kept") << false;
    QTest::newRow("every lock refused as unsupported") << true;
}

void TestSharing::openWarnsWhereLocksDoNothing()
{
    QFETCH(bool, enolck);
    TestApp t;
    t.writeFile(QStringLiteral("Esami.vai"), records({"Uno"}));
    // A second, empty session in the same folder, used to show that the folder is not asked about
    // twice.
    t.writeFile(QStringLiteral("Prove.vai"), {});
    FaultyAccess fake;
    fake.fakeLocks = !enolck;
    fake.noLocks = enolck;
    ScopedAccess scope(&fake);
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
    TfrmApriArchivio *w = t->frmApriArchivio();
    w->lstFiles->setCurrentRow(0);
    // No: the user stays on the list, nothing was written.
    t.messages().answer(false);
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    // Exactly one confirmation, carrying the warning text about locks.
    QCOMPARE(t.messages().take(), QList<Shown>({{Messages::Kind::Confirmation, sharedlocks::warningText()}}));
    QCOMPARE(t.visibleWindow(), w);
    QCOMPARE(t.readFile(QStringLiteral("Esami.vai")), records({"Uno"}));
    // Sì: the editor opens; the folder is not asked about again in this run.
    t.messages().answer(true);
    // The same session again, now answered Yes.
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    QCOMPARE(t.messages().take().size(), 1);
    QCOMPARE(t.visibleWindow(), t->frmTorneo());
    t->frmTorneo()->close();
    QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
    // The other session in the same folder opens with no message: the choice is kept for the
    // folder for the rest of the run.
    w->lstFiles->setCurrentRow(1);
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>());
    QCOMPARE(t.visibleWindow(), t->frmTorneo());
}

// A session another copy of the program holds is not deleted under it.
void TestSharing::deleteWaitsForTheLock()
{
    TestApp t;
    t.writeFile(QStringLiteral("Esami.vai"), records({"Uno"}));
    const QString path = t.path(QStringLiteral("Esami.vai"));
    // A 200 ms lock wait, so the blocked deletes below give up quickly.
    const LockTimeout shortWait(200);
    {
        // The open SessionFile holds the lock, as another copy of the program would.
        SessionFile writer(path);
        // The catalogue call returns InUse while the lock is held.
        QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::InUse);
        t->frmAvvio()->showWindow();
        QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
        TfrmApriArchivio *w = t->frmApriArchivio();
        w->lstFiles->setCurrentRow(0);
        // Yes to the delete confirmation, so the program goes on to try the delete.
        t.messages().answer(true);
        QTest::mouseClick(w->btnElimina, Qt::LeftButton);
        const QList<Shown> shown = t.messages().take();
        // Two messages: the confirmation first, then the warning that the session is in use.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1], Shown({Messages::Kind::Warning, catalogue::inUseText()}));
        QVERIFY(QFileInfo::exists(path));
        // The session stays both on disk and in the list.
        QCOMPARE(w->lstFiles->count(), 1);
        // The lock is released here, before the block ends.
        writer.close();
    }
    QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::Deleted);
    QVERIFY(!QFileInfo::exists(path));
    // Deleting a session that no longer exists reports Failed.
    QCOMPARE(catalogue::deleteSession(path), catalogue::Deletion::Failed);
}

namespace
{

// Puts another file in the session's place right after the first opening, as a
// restore on another computer does while this one waits for the lock.
class ReplacingAccess : public SystemFileAccess
{
public:
    // The file moved into the session's place on the next opening. It is used once and then
    // cleared.
    QString replacement;
    std::unique_ptr<QIODevice> openReadWrite(const QString &path) override
    {
        // The device is opened first, so it refers to the old file. Removing and renaming
        // afterwards leaves that handle on a file no longer at the path.
        auto device = SystemFileAccess::openReadWrite(path);
        if (!replacement.isEmpty()) {
            QFile::remove(path);
            QFile::rename(replacement, path);
            // Cleared so a later opening, such as SessionFile opening again, does not swap again.
            replacement.clear();
        }
        return device;
    }
};

} // namespace

void TestSharing::waiterOfAReplacedFileOpensAgain()
{
    // On systems where an open file cannot be removed, the swap cannot happen, so the test is
    // skipped.
    if (!systemfile::removesOpenFiles())
        QSKIP("Windows replaces no file another handle holds open: a waiter never meets a replaced file");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.vai"));
    // The old session has two records and the replacement one, so counting tells the two apart.
    writeBytes(path, records({"Vecchia", "Vecchia"}));
    ReplacingAccess access;
    access.replacement = dir.filePath(QStringLiteral("nuova"));
    writeBytes(access.replacement, records({"Ripristinata"}));
    ScopedAccess scope(&access);
    // SessionFile must notice that its first handle is no longer the file at the path and open
    // again: the count and record show the replacement.
    SessionFile file(path);
    QCOMPARE(file.count(), qint64(1));
    QCOMPARE(file.read(0).text(F::Concorrente), QStringLiteral("Ripristinata"));
    // The append lands in the replacement, after its single record.
    file.append(named("Nuova"));
    file.close();
    QCOMPARE(fileBytes(path), records({"Ripristinata", "Nuova"}));
}

// Test entry point from the project's test support.
SINTAREL_TEST_MAIN(TestSharing)
#include "tst_sharing.moc"
