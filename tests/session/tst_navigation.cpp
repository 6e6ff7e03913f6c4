// The editor's paging as a pure function: the record a command shows from the
// position shown and the records in the file.

#include "archive/sessionfile.h"
#include "session/navigation.h"

#include <QTest>

// TestNavigation drives navigation::step through one row per case, then checks that badly formed
// position text is refused.
class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void step_data();
    void step();
    void refusesBadNumbers();
};

// Each row names a command, the position text as stored, the record count and the expected
// outcome. Because step() compares the number only for Show, the other rows carry 0 there.
void TestNavigation::step_data()
{
    using Kind = navigation::Step::Kind;
    using C = navigation::Command;
    // Command and Kind travel through the columns as int and are cast back in step(), so only
    // plain types are used as columns.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("position");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("number");
    // The rows show these rules. A blank position acts like "nothing shown yet": First, Previous
    // and Next give 1, and Last gives the count. " 2 " is read as 2, so spaces around the number
    // do not matter. Previous from 1 and Next from the last record give Stay. In an empty file,
    // Next gives EmptyFileClear and the other commands give EmptyFile.
    const struct {
        const char *name;
        C command;
        const char *position;
        qint64 count;
        Kind kind;
        qint64 number;
    } rows[] = {
        {"blank, First", C::First, "", 5, Kind::Show, 1},
        {"blank, Previous", C::Previous, "", 5, Kind::Show, 1},
        {"blank, Next", C::Next, "", 5, Kind::Show, 1},
        {"blank, Last", C::Last, "", 5, Kind::Show, 5},
        {"stored 3, First", C::First, "3", 5, Kind::Show, 1},
        {"stored 3, Previous", C::Previous, "3", 5, Kind::Show, 2},
        {"stored 3, Next", C::Next, "3", 5, Kind::Show, 4},
        {"stored 3, Last", C::Last, "3", 5, Kind::Show, 5},
        {"stored 2, Previous", C::Previous, " 2 ", 5, Kind::Show, 1},
        {"stored 1, Previous", C::Previous, "1", 5, Kind::Stay, 0},
        {"stored 5 of 5, Next", C::Next, "5", 5, Kind::Stay, 0},
        {"blank, empty file, First", C::First, "", 0, Kind::EmptyFile, 0},
        {"blank, empty file, Previous", C::Previous, "", 0, Kind::EmptyFile, 0},
        {"blank, empty file, Next", C::Next, "", 0, Kind::EmptyFileClear, 0},
        {"blank, empty file, Last", C::Last, "", 0, Kind::EmptyFile, 0},
        // "1" is tested before the file is looked at.
        {"stored 1, empty file, Previous", C::Previous, "1", 0, Kind::Stay, 0},
        {"stored 4, emptied file, Next", C::Next, "4", 0, Kind::EmptyFileClear, 0},
    };
    // The name field becomes the row tag, which is how a failing case is reported.
    for (const auto &r : rows)
        QTest::newRow(r.name) << int(r.command) << QString::fromLatin1(r.position) << r.count << int(r.kind)
                              << r.number;
}

void TestNavigation::step()
{
    QFETCH(int, command);
    QFETCH(QString, position);
    QFETCH(qint64, count);
    QFETCH(int, kind);
    QFETCH(qint64, number);
    // The int column is cast back to the Command enum before the call.
    const navigation::Step s = navigation::step(navigation::Command(command), position, count);
    QCOMPARE(int(s.kind), kind);
    // Stay and the EmptyFile kinds carry no record, so s.number is checked only for Show.
    if (s.kind == navigation::Step::Kind::Show)
        QCOMPARE(s.number, number);
}

// Text that is not a number throws SessionError, both when it is all letters ("x") and when digits
// are followed by a letter ("2a"). A null string is read as 0 instead.
void TestNavigation::refusesBadNumbers()
{
    QVERIFY_THROWS_EXCEPTION(SessionError,
                             navigation::step(navigation::Command::Next, QStringLiteral("x"), 3));
    QVERIFY_THROWS_EXCEPTION(SessionError,
                             navigation::step(navigation::Command::Previous, QStringLiteral("2a"), 3));
    QCOMPARE(navigation::positionNumber(QString()), 0);
}

// QTEST_GUILESS_MAIN runs these cases under a QCoreApplication, so no windows are needed.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
