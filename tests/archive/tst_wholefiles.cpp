// The files the program reads whole are refused beyond a size, whatever they
// hold at their start: a damaged or foreign file of gigabytes would otherwise
// be read into memory.
#include "access/passwordstore.h"
#include "archive/fileaccess.h"
#include "archive/sessionfile.h"
#include "common/errors.h"
#include "common/programfolder.h"
#include "rankings/rankingoptions.h"
#include "support/core/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestWholeFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusedBeyondTheLimit_data();
    void refusedBeyondTheLimit();
};

void TestWholeFiles::refusedBeyondTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("padding");
    QTest::addColumn<bool>("refused");
    // Line ends after the real contents: still a valid file of its kind.
    for (const char *kind : {"password store", "options"}) {
        QTest::addRow("%s, at the limit", kind) << QString::fromLatin1(kind) << qint64(0) << false;
        QTest::addRow("%s, beyond it", kind) << QString::fromLatin1(kind) << wholefile::kReadLimit << true;
    }
    // A recompute of a large competition journals far more than the other
    // files' limit: such a journal is still read (and this one, not whole, dropped).
    QTest::addRow("journal, beyond the other files' limit")
        << QStringLiteral("journal") << wholefile::kReadLimit << false;
}

void TestWholeFiles::refusedBeyondTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(qint64, padding);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const auto padded = [&](const QByteArray &start) {
        // Up to the limit exactly, or past it.
        return start + QByteArray(wholefile::kReadLimit - start.size() + padding, '\n');
    };

    if (kind == QLatin1String("password store")) {
        const QString path = dir.filePath(QString::fromLatin1(programfolder::passwordStoreName()));
        writeBytes(path, padded(fileBytes(sourceDir() + QStringLiteral("/assets/unins000.dll"))));
        QString read, error;
        try {
            read = passwordstore::read(dir.path());
        } catch (const SintarelError &e) {
            error = e.text();
        }
        QCOMPARE(error, refused ? wholefile::tooLargeText(path) : QString());
        QCOMPARE(read, refused ? QString() : QStringLiteral("POMODORIGIALLI"));
    } else if (kind == QLatin1String("options")) {
        writeBytes(dir.filePath(RankingOptions::fileName()), padded("[Graduatorie]\nExAequo=true\n"));
        QCOMPARE(RankingOptions::load(dir.path()).exAequo, !refused);
    } else {
        // A journal that is not whole (no hash): opening drops it.
        const QString session = dir.filePath(QStringLiteral("Esami.vai"));
        writeBytes(session, QByteArray(TScheda::kSize, 'r'));
        writeBytes(SessionFile::journalPath(session), padded("not a journal"));
        QString error;
        try {
            SessionFile file(session);
            file.close();
        } catch (const SessionError &e) {
            error = e.text();
        }
        QCOMPARE(error.isEmpty(), !refused);
        QCOMPARE(QFile::exists(SessionFile::journalPath(session)), refused);
        QCOMPARE(fileBytes(session), QByteArray(TScheda::kSize, 'r'));
    }
}

QTEST_GUILESS_MAIN(TestWholeFiles)
#include "tst_wholefiles.moc"
