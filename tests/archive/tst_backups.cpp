// The copies in Backup: their names, the rule that decides which stay, the copy
// made through the session's lock, and restoring a copy in the session's place.
#include "archive/ApriArchivio.h"
#include "archive/CopieSicurezza.h"
#include "archive/backup.h"
#include "archive/backupcatalogue.h"
#include "archive/changelog.h"
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "support/testapp.h"

#include "common/ImageButton.h"
#include "shell/Avvio.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using backup::Copy;
using backup::Reason;
using F = TScheda::Field;

namespace
{

// Every copy name in these tests is built and parsed against this session name, so "Esami giugno
// 2" and plain "Esami" count as other sessions (see names_data).
const QString kSession = QStringLiteral("Esami giugno");
// The fixed day that copyOf's "D" offsets count from; in retention it is also the day of the copy
// marked as just made.
const QDate kDay(2026, 6, 15);

// "D-10 09:00 a": ten days before kDay at nine; a automatic, i import, r restore;
// a trailing * marks the copy just made.
Copy copyOf(const QString &spec)
{
    // A spec splits into three parts. For example, "D-10 09:00 a*" gives the offset "D-10", the
    // time "09:00" and the kind "a*".
    const QStringList parts = spec.split(u' ');
    Copy c;
    // mid(1) drops the leading D, so "D-10" becomes -10 and the date is 2026-06-05. "D0" keeps
    // kDay itself.
    c.time = QDateTime(kDay.addDays(parts[0].mid(1).toInt()),
                       QTime::fromString(parts[1], QStringLiteral("hh:mm")));
    const QString kind = parts[2];
    // Only the first letter of the kind is read, so "a*" and "i" work alike, and any letter other
    // than i or r gives an automatic copy.
    c.reason = kind.startsWith(u'i')   ? Reason::Import
               : kind.startsWith(u'r') ? Reason::Restore
                                       : Reason::Automatic;
    // The star is read separately from the letter, so any kind can be marked as the copy just
    // made.
    c.justMade = kind.endsWith(u'*');
    // A mistyped spec stops the whole run here rather than producing an invalid time that would
    // quietly change what the retention rule sees.
    if (!c.time.isValid())
        qFatal("not a time: %s", qPrintable(spec));
    // The name comes only from the session, the time and the reason. Two specs that share all
    // three would share a name, and retention's specOf map would keep only the later one.
    c.name = backup::fileName(kSession, c.time, c.reason);
    return c;
}

// A blank record carrying only a name, with eligibility off, so records built from the same names
// always give the same bytes.
TScheda named(const QString &name)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setEligible(false);
    return r;
}

QByteArray records(const QStringList &names)
{
    QByteArray bytes;
    // Each record adds exactly TScheda::kSize bytes. So records({"Uno","Due"}) is two whole
    // records, and the sizes the window shows scale with the count.
    for (const QString &n : names)
        bytes += QByteArray(named(n).bytes(), TScheda::kSize);
    return bytes;
}

} // namespace

class TestBackups : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void retention_data();
    void retention();
    void retentionOver800Days();
    void sameSecondNeverCollides();
    void clockAheadElsewhere();
    void lockedSessionCopiedThroughItsDescriptor();
    void importCopyIsMarked();
    void restoreRoundTrip();
    void restoreRefusedWithoutItsCopy();
    void listedForTheWindow();
    void windowRestoresAndExports();
};

void TestBackups::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("reason");
    // One time shared by all rows that are copies, so only the counter and the reason tell those
    // rows apart.
    const QDateTime t(QDate(2026, 6, 12), QTime(9, 15, 2));
    // Copies of earlier versions keep their meaning.
    QTest::newRow("older version") << "Esami giugno 2026-06-12 09.15.02.vai" << true << t << 1
                                   << int(Reason::Automatic);
    // A "-2" after the time is counter 2. A name without a suffix parses as counter 1.
    QTest::newRow("same second") << "Esami giugno 2026-06-12 09.15.02-2.vai" << true << t << 2
                                 << int(Reason::Automatic);
    QTest::newRow("import") << "Esami giugno 2026-06-12 09.15.02 importazione.vai" << true << t << 1
                            << int(Reason::Import);
    // The counter suffix comes before the reason word when both are present.
    QTest::newRow("restore, third") << "Esami giugno 2026-06-12 09.15.02-3 ripristino.vai" << true << t << 3
                                    << int(Reason::Restore);
    // This session name begins with kSession, yet parse must not take its copies as ours.
    QTest::newRow("another session") << "Esami giugno 2 2026-06-12 09.15.02.vai" << false << QDateTime() << 0
                                     << 0;
    // A shorter session name that kSession begins with must not match either: the whole name is
    // required.
    QTest::newRow("prefix session") << "Esami 2026-06-12 09.15.02.vai" << false << QDateTime() << 0 << 0;
    QTest::newRow("not a copy") << "Esami giugno 2026-06-12 09.15.02.vai.txt" << false << QDateTime() << 0
                                << 0;
    QTest::newRow("the session") << "Esami giugno.vai" << false << QDateTime() << 0 << 0;
    // February 30 does not exist. parse refuses the name rather than rolling the date forward.
    QTest::newRow("no such time") << "Esami giugno 2026-02-30 09.15.02.vai" << false << QDateTime() << 0 << 0;
    // Only the two known reason words are accepted after the time.
    QTest::newRow("unknown reason") << "Esami giugno 2026-06-12 09.15.02 manuale.vai" << false << QDateTime()
                                    << 0 << 0;
}

void TestBackups::names()
{
    QFETCH(QString, name);
    QFETCH(bool, copy);
    Copy c;
    // parse reports whether the name is a copy and fills c. For rows that are not copies, the
    // remaining columns are never fetched.
    QCOMPARE(backup::parse(kSession, name, &c), copy);
    if (!copy)
        return;
    QFETCH(QDateTime, time);
    QFETCH(int, counter);
    QFETCH(int, reason);
    QCOMPARE(c.time, time);
    QCOMPARE(c.counter, counter);
    QCOMPARE(int(c.reason), reason);
    // The round trip ties the writing side to the reading side: fileName with the parsed fields
    // gives back the exact name, counter suffix included.
    QCOMPARE(backup::fileName(kSession, c.time, c.reason, c.counter), name);
}

void TestBackups::retention_data()
{
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("gone");

    // 25 copies on kDay, ten minutes apart. i/6 gives the hour from 8 and i%6*10 gives the
    // minutes, so i=0 is 08:00 and i=24 is 12:00, the one starred.
    QStringList today;
    for (int i = 0; i < 25; ++i)
        today << QStringLiteral("D0 %1:%2 a")
                     .arg(8 + i / 6, 2, 10, QChar(u'0'))
                     .arg(i % 6 * 10, 2, 10, QChar(u'0'));
    today.last() += u'*';
    // All 25 fall within the last seven days, where at most 20 stay, so the 5 earliest go.
    QTest::newRow("25 today: the 5 oldest go")
        << today << QStringList({"D0 08:00 a", "D0 08:10 a", "D0 08:20 a", "D0 08:30 a", "D0 08:40 a"});

    // Seven days of four copies, at 09:00 through 12:00, make the 28 copies counted below.
    QStringList week;
    for (int d = -6; d <= 0; ++d)
        for (int h = 9; h <= 12; ++h)
            week << QStringLiteral("D%1 %2:00 a").arg(d).arg(h, 2, 10, QChar(u'0'));
    week.last() += u'*';
    // 28 copies: the 20 newest stay, and of the two older days their last.
    QTest::newRow("a week, 4 a day") << week
                                     << QStringList({"D-6 09:00 a", "D-6 10:00 a", "D-6 11:00 a",
                                                     "D-5 09:00 a", "D-5 10:00 a", "D-5 11:00 a"});

    // Only five copies, yet two go. D-10 and D-59 lie beyond the seven-day tier, so each keeps
    // just its latest copy: 17:00 and 09:00.
    QTest::newRow("days within 60 keep their last")
        << QStringList({"D-10 09:00 a", "D-10 17:00 a", "D-59 08:00 a", "D-59 09:00 a", "D0 09:00 a*"})
        << QStringList({"D-10 09:00 a", "D-59 08:00 a"});
    // D-105 (2026-03-02) and D-100 (2026-03-07) share March, so only D-100 stays. D-731 falls on
    // 2024-06-14, before two years back from kDay (2024-06-15), so it goes although it is alone in
    // its month.
    QTest::newRow("months within two years keep their last")
        << QStringList({"D-105 09:00 a", "D-100 09:00 a", "D-400 09:00 a", "D-700 09:00 a", "D-729 09:00 a",
                        "D-731 09:00 a", "D0 09:00 a*"})
        << QStringList({"D-105 09:00 a", "D-731 09:00 a"});
    // Import and restore copies are outside the rule at any age. D-10 10:00 is the only automatic
    // copy of its day and stays as that day's last.
    QTest::newRow("imports and restores stay for good")
        << QStringList({"D-900 09:00 i", "D-800 09:00 r", "D-10 09:00 i", "D-10 09:00 r", "D-10 10:00 a",
                        "D0 09:00 a*"})
        << QStringList();
    // The copy just made is never deleted, even when the others' names are ahead
    // of it (another computer's clock) or it is an old-looking one.
    QStringList ahead;
    // Twenty copies dated 300 to 319 days after kDay, all newer than the starred one.
    for (int i = 0; i < 20; ++i)
        ahead << QStringLiteral("D%1 09:00 a").arg(300 + i);
    ahead << QStringLiteral("D0 09:00 a*");
    // The expected empty list means the starred copy survives, and so do all twenty copies ahead
    // of it.
    QTest::newRow("clock ahead elsewhere") << ahead << QStringList();
    // The starred copy is dated about three years back, yet nothing goes, the two D0 copies
    // included.
    QTest::newRow("just made, dated long ago")
        << QStringList({"D-1000 09:00 a*", "D0 09:00 a", "D0 10:00 a"}) << QStringList();
    // With no star, the newest copy (D0) is the reference. D-70 is 2026-04-06, past 60 days, so
    // April keeps only its 10:00 copy.
    QTest::newRow("no copy just made: the newest is the reference")
        << QStringList({"D-70 09:00 a", "D-70 10:00 a", "D0 09:00 a"}) << QStringList({"D-70 09:00 a"});
}

void TestBackups::retention()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, gone);
    QList<Copy> list;
    QMap<QString, QString> specOf;
    for (const QString &spec : copies) {
        list.append(copyOf(spec));
        // Each generated name maps back to its spec without the star, so what toDelete returns can
        // be compared in the same wording as the expected list.
        specOf.insert(list.last().name, spec.endsWith(u'*') ? spec.chopped(1) : spec);
    }
    QStringList deleted;
    for (const QString &name : backup::toDelete(list))
        deleted << specOf.value(name);
    // Both lists are sorted, so the order toDelete returns is not part of the check.
    deleted.sort();
    gone.sort();
    QCOMPARE(deleted, gone);
}

// Saves on most days for 800 days, with an import now and then; after each copy
// the rule runs as the program runs it. Checked at every step and at the end.
void TestBackups::retentionOver800Days()
{
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    QList<Copy> kept;
    int imports = 0;
    QMap<QDate, QDateTime> lastOfDay;
    QMap<int, QDateTime> lastOfMonth;
    QList<QDateTime> madeTimes;
    for (int day = 0; day < 800; ++day) {
        // Days with day%7==6 get no saves at all.
        if (day % 7 == 6)
            continue; // Sundays off
        // Saves per day run from 1 to 4 via day%4, and every 50th day adds 10. For example, day 50
        // gives 1+2+10 = 13 saves, from 08:00 to 14:00.
        const int saves = 1 + day % 4 + (day % 50 == 0 ? 10 : 0);
        for (int s = 0; s < saves; ++s) {
            // Only the first save of a day with day%90==45 is an import. The count is kept only
            // when that day is not skipped, so protectedCopies can be compared with it.
            const bool isImport = day % 90 == 45 && s == 0;
            Copy made;
            // Saves on one day are half an hour apart from 08:00, so times only grow and the last
            // copy made is always the newest.
            made.time = start.addDays(day).addSecs(8 * 3600 + s * 1800);
            made.reason = isImport ? Reason::Import : Reason::Automatic;
            made.name = backup::fileName(kSession, made.time, made.reason);
            made.justMade = true;
            imports += isImport;
            // The expected days, months and last-week count track automatic saves only, because
            // the tiers apply only to those.
            if (!isImport) {
                lastOfDay[made.time.date()] = made.time;
                // year*12+month gives each month one distinct integer key.
                lastOfMonth[made.time.date().year() * 12 + made.time.date().month()] = made.time;
                madeTimes.append(made.time);
            }
            // Only the copy just appended is marked as just made, as after each save in the
            // program.
            for (Copy &c : kept)
                c.justMade = false;
            kept.append(made);
            const QStringList gone = backup::toDelete(kept);
            QVERIFY2(!gone.contains(made.name), qPrintable(made.name));
            // Removing the deleted copies from kept stands in for removing the files, so the next
            // run of the rule sees only the survivors.
            kept.removeIf([&](const Copy &c) { return gone.contains(c.name); });
        }
    }
    // The last element is the copy most recently made, because copies are appended in time order
    // and the just-made one is never deleted.
    const QDateTime last = kept.last().time;
    int recent = 0, daily = 0, monthly = 0, protectedCopies = 0;
    QSet<QDate> days;
    QSet<int> months;
    for (const Copy &c : kept) {
        if (c.reason != Reason::Automatic) {
            ++protectedCopies;
            continue;
        }
        // No automatic copy may be older than two years before the newest one.
        QVERIFY2(c.time > last.addYears(-2), qPrintable(c.name));
        // The tiers are the last 7 days, then one copy a day up to 60 days, then one a month. Each
        // automatic copy is counted in exactly one of them.
        if (c.time > last.addDays(-7)) {
            ++recent;
        } else if (c.time > last.addDays(-60)) {
            QVERIFY2(!days.contains(c.time.date()), qPrintable(c.name)); // one a day
            ++daily;
        } else {
            const int month = c.time.date().year() * 12 + c.time.date().month();
            QVERIFY2(!months.contains(month), qPrintable(c.name)); // one a month
            months.insert(month);
            ++monthly;
        }
        days.insert(c.time.date());
    }
    // Every import survives, however old it is.
    QCOMPARE(protectedCopies, imports);
    // Every day whose last save lies within 60 days keeps a copy, every month within two years too.
    for (auto it = lastOfDay.cbegin(); it != lastOfDay.cend(); ++it) {
        if (it.value() > last.addDays(-60))
            QVERIFY2(days.contains(it.key()), qPrintable(it.key().toString()));
    }
    // Months are gathered from every kept automatic day, so a month may be covered by a copy from
    // any tier.
    QSet<int> monthsKept;
    for (const QDate &d : days)
        monthsKept.insert(d.year() * 12 + d.month());
    for (auto it = lastOfMonth.cbegin(); it != lastOfMonth.cend(); ++it) {
        if (it.value() > last.addYears(-2))
            QVERIFY2(monthsKept.contains(it.key()), qPrintable(it.value().toString()));
    }
    // The recent tier must hold every automatic save from the last week, capped at 20.
    const auto inLastWeek = std::count_if(madeTimes.cbegin(), madeTimes.cend(),
                                          [&](const QDateTime &t) { return t > last.addDays(-7); });
    QCOMPARE(recent, std::min<int>(20, int(inLastWeek)));
    // The upper bound adds the 20 recent copies, at most one a day for 60 days, and about 25
    // months within two years.
    QVERIFY(recent + daily + monthly <= 20 + 60 + 25);
    qInfo("after 800 days: %d of the last 7 days, %d daily to 60 days, %d monthly to 2 years, %d before "
          "imports",
          recent, daily, monthly, protectedCopies);
}

void TestBackups::sameSecondNeverCollides()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    const QDateTime t(QDate(2026, 6, 12), QTime(9, 15, 2));
    writeBytes(path, "first");
    // Three copies at the same second. The session is rewritten between them, so matching bytes
    // prove the copies are separate files and none was overwritten.
    QCOMPARE(backup::copyNow(path, t), backup::Result::Copied);
    writeBytes(path, "second");
    QCOMPARE(backup::copyNow(path, t), backup::Result::Copied);
    writeBytes(path, "third");
    QCOMPARE(backup::copyNow(path, t, Reason::Restore), backup::Result::Copied);
    const QString folder = backup::folderFor(path);
    // The counter continues across reasons: the restore copy gets -3, after the automatic -2.
    // copiesOf lists the highest counter first.
    QCOMPARE(backup::copiesOf(folder, kSession),
             QStringList({"Esami giugno 2026-06-12 09.15.02-3 ripristino.vai",
                          "Esami giugno 2026-06-12 09.15.02-2.vai", "Esami giugno 2026-06-12 09.15.02.vai"}));
    QCOMPARE(fileBytes(folder + QStringLiteral("/Esami giugno 2026-06-12 09.15.02.vai")),
             QByteArray("first"));
    QCOMPARE(fileBytes(folder + QStringLiteral("/Esami giugno 2026-06-12 09.15.02-2.vai")),
             QByteArray("second"));
}

// Copies named a year ahead (another computer's clock): the copy taken now is
// kept, and so are this computer's own recent copies.
void TestBackups::clockAheadElsewhere()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    const QString folder = backup::folderFor(path);
    QVERIFY(QDir().mkpath(folder));
    const QDateTime now(QDate(2026, 6, 12), QTime(9, 0));
    // Twenty-five copies a year ahead, a minute apart, are more than the 20 the recent tier keeps.
    for (int i = 0; i < 25; ++i)
        writeBytes(QDir(folder).filePath(backup::fileName(kSession, now.addYears(1).addSecs(i * 60))),
                   "ahead");
    writeBytes(QDir(folder).filePath(backup::fileName(kSession, now.addDays(-1))), "yesterday");
    writeBytes(path, "now");
    QCOMPARE(backup::copyNow(path, now), backup::Result::Copied);
    const QStringList copies = backup::copiesOf(folder, kSession);
    QVERIFY(copies.contains(backup::fileName(kSession, now)));
    QVERIFY(copies.contains(backup::fileName(kSession, now.addDays(-1))));
    // The copy taken now holds the session's current bytes and is not just a name.
    QCOMPARE(fileBytes(QDir(folder).filePath(backup::fileName(kSession, now))), QByteArray("now"));
}

// The writer copies through the descriptor that holds the lock; a second
// opening of the file is never needed (shares with mandatory locks refuse it).
void TestBackups::lockedSessionCopiedThroughItsDescriptor()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    // The trailing "tail" is not a whole record, and the copy must carry it unchanged.
    writeBytes(path, records({"Uno", "Due"}) + "tail");
    SessionFile file(path);
    // The read moves the file position, but the copy still starts from byte zero, as the
    // comparison shows.
    file.read(1); // the position is anywhere
    backup::Keeper keeper;
    // beforeWrite receives the device of the SessionFile that is still open and locked, and the
    // session path only to place and name the copy.
    QCOMPARE(keeper.beforeWrite(file.lockedDevice(), path, QDateTime(kDay, QTime(9, 0))),
             backup::Result::Copied);
    file.close();
    const QString folder = backup::folderFor(path);
    // This is the only copy in the folder, so first() is the one beforeWrite made.
    QCOMPARE(fileBytes(QDir(folder).filePath(backup::copiesOf(folder, kSession).first())),
             records({"Uno", "Due"}) + "tail");
}

void TestBackups::importCopyIsMarked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    writeBytes(path, records({"Uno"}));
    const QDateTime t(kDay, QTime(9, 0));
    sessionwriter::append(path, named("Due"), t); // the run's automatic copy
    sessionwriter::appendAll(path, {named("Tre")}, t.addSecs(60));
    const QList<backupcatalogue::Entry> list = backupcatalogue::entries(path);
    // Two copies exist: the automatic one taken before the append, and the import copy taken
    // before appendAll. Newest comes first.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].reason, Reason::Import);
    // The import copy holds the session as it was just before the import, Uno and Due, without
    // Tre.
    QCOMPARE(fileBytes(list[0].path), records({"Uno", "Due"}));
}

// Restore a copy, then restore the copy taken before that restore: the session
// is back byte for byte, and the log tells both.
void TestBackups::restoreRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    const QString folder = backup::folderFor(path);
    QVERIFY(QDir().mkpath(folder));
    const QString old =
        QDir(folder).filePath(backup::fileName(kSession, QDateTime(kDay.addDays(-3), QTime(9, 0))));
    writeBytes(old, records({"Uno"}));
    // Three records plus two stray bytes, so the session does not end on a record boundary.
    const QByteArray current = records({"Uno", "Due", "Tre"}) + "xy"; // a torn tail survives too
    writeBytes(path, current);

    const QDateTime t1(kDay, QTime(10, 0));
    const sessionwriter::Stored first = sessionwriter::restore(path, old, t1);
    // number is 1 here, matching the one record of the copy put in place.
    QCOMPARE(first.number, qint64(1));
    QVERIFY(!first.logFailed);
    QCOMPARE(fileBytes(path), records({"Uno"}));
    const QList<backupcatalogue::Entry> listed = backupcatalogue::entries(path);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0].reason, Reason::Restore);
    QCOMPARE(listed[0].time, t1);
    // The copy taken before the restore lists 3 records. The two stray bytes do not count as a
    // record, but they are still in its bytes.
    QCOMPARE(listed[0].records, qint64(3));
    QCOMPARE(fileBytes(listed[0].path), current);

    const QDateTime t2 = t1.addSecs(60);
    // Restoring that copy takes one more copy first, of the one-record session, hence three
    // entries.
    sessionwriter::restore(path, listed[0].path, t2);
    QCOMPARE(fileBytes(path), current);
    QCOMPARE(backupcatalogue::entries(path).size(), 3);

    QFile log(changelog::logPath(path));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // One log line per restore, in order, each giving the record counts before and after: 3 then
    // 1, 1 then 3.
    QCOMPARE(QString::fromUtf8(log.readAll()),
             changelog::restoreLine(t1, QFileInfo(old).fileName(), 3, 1) + u'\n' +
                 changelog::restoreLine(t2, QFileInfo(listed[0].path).fileName(), 1, 3) + u'\n');
    // section(u'\t', 1) drops the first tab-separated field and checks the fixed wording of the
    // rest.
    QCOMPARE(changelog::restoreLine(t1, QStringLiteral("c.vai"), 3, 1).section(u'\t', 1),
             QStringLiteral("0\tRipristino\t3 schede\tc.vai (1 schede)"));
}

// No copy of what is replaced, no restore; a copy that cannot be read, no restore.
void TestBackups::restoreRefusedWithoutItsCopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSession + QStringLiteral(".vai"));
    const QString copy = dir.filePath(QStringLiteral("copia.vai"));
    writeBytes(copy, records({"Uno"}));
    writeBytes(path, records({"Due"}));
    // With a plain file named Backup in the session's directory, the restore throws and the
    // session keeps its bytes.
    writeBytes(dir.filePath(QStringLiteral("Backup")), "a file in the way");
    QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::restore(path, copy, QDateTime(kDay, QTime(9, 0))));
    QCOMPARE(fileBytes(path), records({"Due"}));
    QFile::remove(dir.filePath(QStringLiteral("Backup")));
    // Once that file is removed, a copy path that does not exist is refused the same way.
    QVERIFY_THROWS_EXCEPTION(SessionError,
                             sessionwriter::restore(path, dir.filePath(QStringLiteral("nessuna.vai")),
                                                    QDateTime(kDay, QTime(9, 0))));
    QCOMPARE(fileBytes(path), records({"Due"}));
}

void TestBackups::listedForTheWindow()
{
    backupcatalogue::Entry e;
    e.time = QDateTime(QDate(2026, 12, 9), QTime(9, 5, 7));
    e.size = 3 * TScheda::kSize;
    e.records = 3;
    e.reason = Reason::Import;
    // The date is written day/month/year, the size uses a decimal comma with one digit, and an
    // import reads "prima dell'importazione".
    QCOMPARE(backupcatalogue::cells(e),
             QStringList({"09/12/2026 09:05:07", "3", "17,2 KB", "prima dell'importazione"}));
    QCOMPARE(backupcatalogue::sizeText(0), QStringLiteral("0 byte"));
    QCOMPARE(backupcatalogue::sizeText(1023), QStringLiteral("1023 byte"));
    // 5*1024*1024 + 512*1024 bytes is 5.5 MiB, written "5,5 MB". Below 1024 the size is given in
    // plain bytes.
    QCOMPARE(backupcatalogue::sizeText(5 * 1024 * 1024 + 512 * 1024), QStringLiteral("5,5 MB"));
    QCOMPARE(backupcatalogue::reasonText(Reason::Automatic), QStringLiteral("automatica"));
    QCOMPARE(backupcatalogue::reasonText(Reason::Restore), QStringLiteral("prima del ripristino"));
}

// From the session list: the copies newest first, one saved elsewhere, an older
// one restored, and the copy taken before the restore listed at the top.
void TestBackups::windowRestoresAndExports()
{
    TestApp t;
    t.writeFile(QStringLiteral("Esami.vai"), records({"Uno", "Due"}));
    const QString path = t.path(QStringLiteral("Esami.vai"));
    const QString folder = backup::folderFor(path);
    QVERIFY(QDir().mkpath(folder));
    const QString session = QStringLiteral("Esami");
    writeBytes(QDir(folder).filePath(backup::fileName(session, QDateTime(QDate(2026, 12, 1), QTime(9, 0)))),
               records({"Uno"}));
    writeBytes(QDir(folder).filePath(
                   backup::fileName(session, QDateTime(QDate(2026, 12, 2), QTime(9, 0)), Reason::Import)),
               records({"Uno", "Zero"}));
    QTemporaryDir out;
    const QString exported = out.filePath(QStringLiteral("esportata.vai"));
    // The exported path is given to ChooseFile. The check after cmdEsporta shows the export lands
    // there.
    ChooseFile choose(exported);

    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
    TfrmApriArchivio *w = t->frmApriArchivio();
    w->lstFiles->setCurrentRow(0);
    bool ran = false;
    // The callback runs while the modal copies window opened by cmdCopie is showing. ran shows
    // afterwards that it ran at all.
    whenModal([&](QWidget *modal) {
        auto *c = qobject_cast<TfrmCopieSicurezza *>(modal);
        QVERIFY(c);
        const auto row = [&](int r) {
            QStringList cells;
            for (int col = 0; col < c->grdCopie->columnCount(); ++col)
                cells << c->grdCopie->item(r, col)->text();
            return cells;
        };
        QCOMPARE(c->grdCopie->rowCount(), 2);
        // The Dec 2 import copy sorts above the automatic Dec 1 copy: newest first.
        QCOMPARE(row(0), QStringList({"02/12/2026 09:00:00", "2", "11,5 KB", "prima dell'importazione"}));
        QCOMPARE(row(1), QStringList({"01/12/2026 09:00:00", "1", "5,7 KB", "automatica"}));

        c->cmdEsporta->click();
        // Export wrote the top row's copy, Uno and Zero.
        QCOMPARE(fileBytes(exported), records({"Uno", "Zero"}));

        c->grdCopie->selectRow(1);
        // The confirmation is answered yes before the click that asks for it.
        t.messages().answer(true);
        c->cmdRipristina->click();
        QCOMPARE(fileBytes(path), records({"Uno"}));
        QCOMPARE(c->grdCopie->rowCount(), 3);
        // A new top row appears: the copy taken before the restore, holding the two records the
        // session had until then.
        QCOMPARE(row(0), QStringList({"09/12/2026 10:30:00", "2", "11,5 KB", "prima del ripristino"}));
        ran = true;
        // Closing the window ends the modal run, so the click on cmdCopie returns.
        c->cmdEsci->click();
    });
    QTest::mouseClick(w->cmdCopie, Qt::LeftButton);
    QVERIFY(ran);
    using Kind = Messages::Kind;
    // Three messages appear in order: the export notice, the restore confirmation and the restore
    // notice.
    QCOMPARE(
        t.messages().take(),
        QList<FakeMessages::Shown>(
            {{Kind::Information,
              QStringLiteral("La copia \u00e8 stata salvata in %1.").arg(QDir::toNativeSeparators(exported))},
             {Kind::Confirmation,
              QStringLiteral("La sessione Esami sar\u00e0 sostituita dalla copia del 01/12/2026 09:00:00. La "
                             "sessione com'\u00e8 ora sar\u00e0 conservata tra le copie di sicurezza.\r\n\r\n"
                             "Si conferma il ripristino?")},
             {Kind::Information, QStringLiteral("La sessione Esami \u00e8 stata ripristinata dalla copia del "
                                                "01/12/2026 09:00:00.")}}));
    // After the copies window closes, the session-opening window is the one visible.
    QCOMPARE(t.visibleWindow(), w);
}

SINTAREL_TEST_MAIN(TestBackups)
#include "tst_backups.moc"
