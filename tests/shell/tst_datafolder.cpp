/*
 * Tests for the rules that decide where the program keeps its session data. They cover how
 * places() reads the portable marker and how atStart() picks the remembered folder or the default
 * one, seeding the initial password store only for an installed start. They also cover how
 * remember() and remembered() keep the choice in a settings file shared with other options, how
 * problem(), compareStores() and copyStore() judge and prepare a chosen folder, and where
 * programfolder::resourceFolder() looks. Each test builds its own layout inside a QTemporaryDir,
 * so the tests share no files. Where a failed write is needed, a FaultyAccess with refuseOpen set
 * is held by a ScopedAccess for the rest of that test.
 */
#include "access/passwordstore.h"
#include "common/programfolder.h"
#include "rankings/rankingoptions.h"
#include "shell/datafolder.h"
#include "support/core/faultyaccess.h"
#include "support/core/files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// QFETCH and addColumn need these enums known to Qt's meta-type system; without the declarations,
// problem_data and compareStores_data would not compile.
Q_DECLARE_METATYPE(datafolder::Problem)
Q_DECLARE_METATYPE(datafolder::Store)

namespace
{
// Folder paths in these tests end in '/', so the store's file name is appended to them directly.
const QString kStore = QString::fromLatin1(programfolder::passwordStoreName());

// writeBytes into a folder made first.
void put(const QString &path, const QByteArray &bytes)
{
    // Creating the parent first lets callers write nested paths such as share/<store> or home in
    // one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
}

QByteArray initialStore()
{
    // These bytes act as the installed initial store. Tests compare copies with them byte for
    // byte, not by the password they hold.
    return fileBytes(sourceDir() + QStringLiteral("/assets/unins000.dll"));
}

// A folder with a password store holding password.
QString folderWithPassword(const QTemporaryDir &dir, const QString &name, const QString &password)
{
    // The trailing '/' matches the form datafolder returns, for example ".../dati/", so results
    // can be compared with QCOMPARE.
    const QString folder = dir.filePath(name) + u'/';
    QDir().mkpath(folder);
    passwordstore::write(folder, password);
    return folder;
}
} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void atStart_data();
    void atStart();
    void atStartKeepsChangedPassword();
    void atStartNotReady_data();
    void atStartNotReady();
    void rememberKeepsOtherSettings();
    void rememberRefused();
    void problem_data();
    void problem();
    void compareStores_data();
    void compareStores();
    void copyStore();
    void resourceFolder_data();
    void resourceFolder();
};

void TestDataFolder::places_data()
{
    // The two rows differ only in whether the marker file is written into the program folder.
    QTest::addColumn<bool>("marker");
    QTest::newRow("portable folder") << true;
    QTest::newRow("installed program") << false;
}

void TestDataFolder::places()
{
    QFETCH(bool, marker);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Programma"));
    QDir().mkpath(program);
    if (marker)
        put(program + u'/' + QLatin1String(programfolder::portableMarkerName()), "Sintarel\n");
    // With the marker, the program folder becomes the default data folder and Sintarel.ini sits
    // beside it. Without it, the data path passed in gains a trailing '/' (dati becomes dati/) and
    // the settings file is config/Sintarel.ini.
    const datafolder::Places p = datafolder::places(program, dir.filePath(QStringLiteral("dati")),
                                                    dir.filePath(QStringLiteral("config")));
    QCOMPARE(p.portable, marker);
    QCOMPARE(p.defaultFolder, marker ? program + u'/' : dir.filePath(QStringLiteral("dati/")));
    QCOMPARE(p.userSettings, marker ? program + QStringLiteral("/Sintarel.ini")
                                    : dir.filePath(QStringLiteral("config/Sintarel.ini")));
}

void TestDataFolder::atStart_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("chosen"); // "" none, "there", "gone", "file"
    QTest::addColumn<bool>("usesChosen");
    // The four folder cases run once for each mode, giving eight rows. Only "there", an existing
    // directory, makes the remembered folder usable.
    for (bool portable : {false, true}) {
        const char *mode = portable ? "portable" : "installed";
        QTest::addRow("%s, first start", mode) << portable << QString() << false;
        QTest::addRow("%s, chosen folder there", mode) << portable << QStringLiteral("there") << true;
        QTest::addRow("%s, chosen folder gone", mode) << portable << QStringLiteral("gone") << false;
        QTest::addRow("%s, chosen is a file", mode) << portable << QStringLiteral("file") << false;
    }
}

// The remembered folder when it is there; otherwise the default one, which the
// installed program creates with the initial password and a portable folder
// leaves as it is.
void TestDataFolder::atStart()
{
    QFETCH(bool, portable);
    QFETCH(QString, chosen);
    QFETCH(bool, usesChosen);
    QTemporaryDir dir;
    const QString initial = dir.filePath(QStringLiteral("share/") + kStore);
    put(initial, initialStore());
    // These paths copy an installed layout. For the portable rows the default folder is swapped
    // for one made beforehand, because a portable start does not create it.
    datafolder::Places places{portable, dir.filePath(QStringLiteral("home/.local/share/Sintarel/")),
                              dir.filePath(QStringLiteral("home/.config/Sintarel/Sintarel.ini"))};
    if (portable) {
        places.defaultFolder = dir.filePath(QStringLiteral("Sintarel/"));
        QDir().mkpath(places.defaultFolder);
    }
    const QString shared = dir.filePath(QStringLiteral("server/esami/"));
    if (chosen == u"there")
        QDir().mkpath(shared);
    if (chosen == u"file")
        put(dir.filePath(QStringLiteral("server/esami")), "x");
    // remember() accepts the path even when it is gone or is a file, so the checking is left to
    // atStart().
    if (!chosen.isEmpty())
        QVERIFY(datafolder::remember(places.userSettings, shared));

    const datafolder::Start start = datafolder::atStart(places, initial);
    QVERIFY(start.ready);
    QCOMPARE(start.folder, usesChosen ? shared : places.defaultFolder);
    // unreachable names the remembered folder only when one was remembered but not used. For
    // example, in the "installed, chosen folder gone" row the folder is the default one and
    // unreachable is server/esami/.
    QCOMPARE(start.unreachable, chosen.isEmpty() || usesChosen ? QString() : shared);
    const QString defaultStore = places.defaultFolder + kStore;
    // Only an installed start that falls back to its default folder gets the initial store copied
    // there. A chosen folder is used as it stands, with no store added.
    if (portable || usesChosen)
        QVERIFY2(!QFileInfo::exists(defaultStore),
                 "nothing is added to a folder the run does not start from");
    else
        QCOMPARE(fileBytes(defaultStore), initialStore());
    if (usesChosen)
        QVERIFY(!QFileInfo::exists(shared + kStore));
}

// A password changed in an earlier run survives every later start.
void TestDataFolder::atStartKeepsChangedPassword()
{
    QTemporaryDir dir;
    const QString initial = dir.filePath(kStore);
    put(initial, initialStore());
    // The default folder already holds a store written for another password. atStart() must keep
    // it rather than overwrite it with the initial bytes.
    const QString data = folderWithPassword(dir, QStringLiteral("dati"), QStringLiteral("MELEVERDI"));
    const QByteArray changed = fileBytes(data + kStore);
    const datafolder::Places places{false, data, dir.filePath(QStringLiteral("config/Sintarel.ini"))};
    QCOMPARE(datafolder::atStart(places, initial).folder, data);
    QCOMPARE(fileBytes(data + kStore), changed);
    QCOMPARE(passwordstore::read(data), QStringLiteral("MELEVERDI"));
}

void TestDataFolder::atStartNotReady_data()
{
    QTest::addColumn<bool>("folderBlocked");
    QTest::newRow("the folder cannot be created") << true;
    QTest::newRow("no installed password store") << false;
}

void TestDataFolder::atStartNotReady()
{
    QFETCH(bool, folderBlocked);
    QTemporaryDir dir;
    const QString initial = dir.filePath(kStore);
    // The rows fail for different reasons. In one, the initial store exists but the data folder
    // lies under a regular file named home, so it cannot be created. In the other, the folder can
    // be created but there is no initial store to copy.
    if (folderBlocked)
        put(initial, initialStore());
    put(dir.filePath(QStringLiteral("home")), "a file where the folder should go");
    const QString data =
        folderBlocked ? dir.filePath(QStringLiteral("home/dati/")) : dir.filePath(QStringLiteral("dati/"));
    const datafolder::Start start =
        datafolder::atStart({false, data, dir.filePath(QStringLiteral("config/Sintarel.ini"))}, initial);
    QVERIFY(!start.ready);
    QCOMPARE(start.folder, data);
    // A start that is not ready still reports the folder it meant to use, and writes no store into
    // it.
    QVERIFY(!QFileInfo::exists(data + kStore));
}

// The choice shares its file with the ranking options in a portable folder.
void TestDataFolder::rememberKeepsOtherSettings()
{
    QTemporaryDir dir;
    RankingOptions options;
    options.exAequo = true;
    QVERIFY(options.save(dir.path()));
    // The ranking options and the folder choice share this one file, the layout of a portable
    // folder.
    const QString settings = dir.filePath(RankingOptions::fileName());
    const QString chosen = dir.filePath(QStringLiteral("Esami comuni/2026"));
    QVERIFY(datafolder::remember(settings, chosen));
    QCOMPARE(datafolder::remembered(settings), chosen + u'/');
    // Loading the options back unchanged shows that remember() rewrote only its own entry.
    QCOMPARE(RankingOptions::load(dir.path()), options);
    // A settings file in a folder not made yet (the user's first choice).
    const QString fresh = dir.filePath(QStringLiteral("config/Sintarel/Sintarel.ini"));
    // A settings file that is not there reads as no choice, and remember() still succeeds where
    // its folder does not exist yet.
    QCOMPARE(datafolder::remembered(fresh), QString());
    // A path that already ends in '/' is stored without a second one.
    QVERIFY(datafolder::remember(fresh, chosen + u'/'));
    QCOMPARE(datafolder::remembered(fresh), chosen + u'/');
}

void TestDataFolder::rememberRefused()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Sintarel.ini"));
    QVERIFY(datafolder::remember(settings, dir.filePath(QStringLiteral("prima"))));
    // This snapshot of the bytes shows that the refused write below leaves the file untouched.
    const QByteArray before = fileBytes(settings);
    FaultyAccess fake;
    fake.refuseOpen = true;
    ScopedAccess scope(&fake);
    // With opens refused, remember() returns false. The earlier choice is still read back, with
    // the '/' added as usual.
    QVERIFY(!datafolder::remember(settings, dir.filePath(QStringLiteral("dopo"))));
    QCOMPARE(fileBytes(settings), before);
    QCOMPARE(datafolder::remembered(settings), dir.filePath(QStringLiteral("prima/")));
}

void TestDataFolder::problem_data()
{
    QTest::addColumn<QString>("kind"); // "folder", "missing", "file"
    QTest::addColumn<bool>("refuseOpen");
    QTest::addColumn<datafolder::Problem>("expected");
    QTest::newRow("a folder") << "folder" << false << datafolder::Problem::None;
    QTest::newRow("not there") << "missing" << false << datafolder::Problem::Missing;
    // A regular file at the chosen path counts as Missing, not NotWritable.
    QTest::newRow("a file") << "file" << false << datafolder::Problem::Missing;
    // An existing folder where files cannot be opened is reported as NotWritable.
    QTest::newRow("files cannot be made") << "folder" << true << datafolder::Problem::NotWritable;
}

void TestDataFolder::problem()
{
    QFETCH(QString, kind);
    QFETCH(bool, refuseOpen);
    QFETCH(datafolder::Problem, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scelta"));
    if (kind == u"folder")
        QDir().mkpath(path);
    if (kind == u"file")
        put(path, "x");
    FaultyAccess fake;
    fake.refuseOpen = refuseOpen;
    ScopedAccess scope(&fake);
    QCOMPARE(datafolder::problem(path), expected);
    // Testing whether the folder can be written must leave nothing behind in it.
    if (kind == u"folder")
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestDataFolder::compareStores_data()
{
    QTest::addColumn<QString>("store"); // the chosen folder's: "", a password, or "unreadable"
    QTest::addColumn<datafolder::Store>("expected");
    QTest::newRow("none") << QString() << datafolder::Store::Missing;
    QTest::newRow("same password") << QStringLiteral("POMODORIGIALLI") << datafolder::Store::Same;
    QTest::newRow("another password") << QStringLiteral("MELEVERDI") << datafolder::Store::Different;
    // "unreadable" is made as a directory bearing the store's name, so the file cannot be read. It
    // counts as Different, not Missing.
    QTest::newRow("unreadable") << QStringLiteral("unreadable") << datafolder::Store::Different;
}

void TestDataFolder::compareStores()
{
    QFETCH(QString, store);
    QFETCH(datafolder::Store, expected);
    QTemporaryDir dir;
    const QString current = folderWithPassword(dir, QStringLiteral("uso"), QStringLiteral("POMODORIGIALLI"));
    const QString chosen = dir.filePath(QStringLiteral("scelta/"));
    QDir().mkpath(chosen);
    if (store == u"unreadable")
        QDir().mkpath(chosen + kStore);
    else if (!store.isEmpty())
        passwordstore::write(chosen, store);
    QCOMPARE(datafolder::compareStores(current, chosen), expected);
}

void TestDataFolder::copyStore()
{
    QTemporaryDir dir;
    const QString current = folderWithPassword(dir, QStringLiteral("uso"), QStringLiteral("MELEVERDI"));
    const QString chosen = dir.filePath(QStringLiteral("scelta/"));
    QDir().mkpath(chosen);
    QVERIFY(datafolder::copyStore(current, chosen));
    // The copy must match the store in use byte for byte.
    QCOMPARE(fileBytes(chosen + kStore), fileBytes(current + kStore));
    // A folder in use without a store has nothing to hand on.
    const QString bare = dir.filePath(QStringLiteral("vuota/"));
    const QString other = dir.filePath(QStringLiteral("altra/"));
    QDir().mkpath(bare);
    QDir().mkpath(other);
    // When the folder in use has no store, copyStore() still returns true and creates no file.
    QVERIFY(datafolder::copyStore(bare, other));
    QVERIFY(!QFileInfo::exists(other + kStore));
}

void TestDataFolder::resourceFolder_data()
{
    QTest::addColumn<QString>("layout"); // "portable", "package", "build tree"
    QTest::addColumn<QString>("expected");
    // In a build tree there is no share/sintarel next to bin, so bin itself is the resource
    // folder.
    QTest::newRow("portable folder") << "portable"
                                     << "prefix/bin/";
    QTest::newRow("installed package") << "package"
                                       << "prefix/share/sintarel/";
    QTest::newRow("build tree") << "build tree"
                                << "prefix/bin/";
}

// The package's files beside bin/ are found; a portable folder never looks
// outside itself, even where such a folder happens to exist.
void TestDataFolder::resourceFolder()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    QDir().mkpath(bin);
    // share/sintarel exists in both the portable and the package layouts, so only the marker file
    // keeps the portable one at bin.
    if (layout != u"build tree")
        QDir().mkpath(dir.filePath(QStringLiteral("prefix/share/sintarel")));
    if (layout == u"portable")
        put(bin + u'/' + QLatin1String(programfolder::portableMarkerName()), "Sintarel\n");
    // expected is relative and is resolved inside the temporary directory.
    QCOMPARE(programfolder::resourceFolder(bin), dir.filePath(expected));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
