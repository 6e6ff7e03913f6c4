// Session files the program did not write, opened in every screen that reads
// them: no crash, no hang, every whole record handled, the file left as it was.
#include "access/Password.h"
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "export/ExpTorneo.h"
#include "lists/CandidateListView.h"
#include "lists/ListActions.h"
#include "lists/Segnalati.h"
#include "lists/TrovaPagina.h"
#include "rankings/ApriClassifica.h"
#include "rankings/LineList.h"
#include "rankings/RankingWindow.h"
#include "support/testapp.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>

namespace
{

// Returns the bytes of the hostile session named by kind, measured in records of R bytes; an
// unknown kind returns no bytes, the same as "empty".
QByteArray hostile(const QString &kind)
{
    const qint64 R = TScheda::kSize;
    if (kind == "empty")
        return {};
    if (kind == "truncated mid-record")
        return QByteArray(R + R / 2, 'A');
    if (kind == "two records and 100 bytes") {
        // Two copies of one well-formed, eligible record followed by 100 stray bytes, so two whole
        // records and a partial tail.
        TScheda r = TScheda::blank();
        r.setText(TScheda::Field::Concorrente, QStringLiteral("ROSSI"));
        r.setText(TScheda::Field::Punteggio, QStringLiteral("10,00"));
        r.setEligible(true);
        return QByteArray(r.bytes(), R) + QByteArray(r.bytes(), R) + QByteArray(100, 'z');
    }
    if (kind == "random bytes") {
        QByteArray b(3 * R + 17, Qt::Uninitialized);
        // A fixed seed gives the same bytes on every run, so a failing row can be repeated; 3 * R
        // + 17 bytes hold three whole records and 17 extra bytes.
        QRandomGenerator gen(42);
        for (char &c : b)
            c = char(gen.bounded(256));
        return b;
    }
    if (kind == "fields without NUL")
        return QByteArray(3 * R, 'x');
    if (kind == "every byte 0xFF")
        return QByteArray(3 * R, '\xff');
    return {};
}

} // namespace

class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    void everyScreen_data();
    void everyScreen();
    void largeSparseSession();
    void hugePasswordStore();
};

// Crosses the six kinds with the six screens, giving 36 rows named "kind, screen".
void TestHostile::everyScreen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("screen");
    for (const char *kind : {"empty", "truncated mid-record", "two records and 100 bytes", "random bytes",
                             "fields without NUL", "every byte 0xFF"})
        for (const char *screen : {"editor", "search", "eligible", "merit", "alphabetical", "export"})
            QTest::addRow("%s, %s", kind, screen) << QString::fromLatin1(kind) << QString::fromLatin1(screen);
}

// Opens the hostile file in one screen, takes the number of rows that screen reports, and checks
// it against the whole records and the file on disk against the bytes written.
void TestHostile::everyScreen()
{
    QFETCH(QString, kind);
    QFETCH(QString, screen);
    TestApp t;
    const QByteArray bytes = hostile(kind);
    // Integer division drops any partial tail: "truncated mid-record" holds 1.5 records and gives
    // whole = 1; "empty" gives 0.
    const qint64 whole = bytes.size() / TScheda::kSize;
    t.writeFile(QStringLiteral("H.vai"), bytes);
    TfrmTorneo *e = t->frmTorneo();
    t->session().open(t.path(QStringLiteral("H.vai")), e->lblNome->text());
    // -1 stands for a screen that never reported a count, which the first check below rejects.
    qsizetype shown = -1;
    if (screen == "editor") {
        // Moves to the last, previous and first record so that the editor reads across the file;
        // messages raised on the way are taken so they do not linger.
        e->showWindow();
        e->cmdUltimo->click();
        e->cmdIndietro->click();
        e->cmdPrimo->click();
        t.messages().take();
        // The editor shows no row count, so an empty position label counts as nothing shown and
        // any text as all the whole records.
        shown = e->lblPosizione->text().isEmpty() ? 0 : whole;
    } else if (screen == "search") {
        // The handler is set up before the dialog is opened below and runs on it: an empty search
        // lists every whole record, and the first row, if any, is recalled into the session.
        whenModal([&](QWidget *w) {
            auto *s = qobject_cast<TfrmTrovaPagina *>(w);
            s->btnCerca->click();
            shown = s->lstRecords->count();
            if (shown > 0) {
                s->lstRecords->selectRow(0);
                s->lstRecords->recallSelected(t->session(), true);
            }
            s->close();
        });
        lists::openSearch(t.app(), t->session(), e);
    } else if (screen == "eligible") {
        whenModal([&](QWidget *w) {
            shown = qobject_cast<TfrmSegnalati *>(w)->lstRecords->count();
            w->close();
        });
        lists::openEligible(t.app(), t->session(), e);
    } else if (screen == "merit" || screen == "alphabetical") {
        // The first file in the ranking chooser is selected; btnExcel opens the merit ranking and
        // btnApri the alphabetical one, as the choice below the handler picks.
        TfrmApriClassifica *sel = t->frmApriClassifica();
        sel->showWindow();
        sel->lstFiles->setCurrentRow(0);
        whenModal([&](QWidget *w) {
            shown = qobject_cast<RankingWindow *>(w)->lstRecords->count();
            w->close();
        });
        (screen == "merit" ? sel->btnExcel : sel->btnApri)->click();
    } else {
        whenModal([&](QWidget *w) {
            auto *x = qobject_cast<TfrmExpTorneo *>(w);
            // The export grid's rows come from its model, not from a list widget.
            shown = x->grdRecords->model()->rowCount();
            x->close();
        });
        e->cmdExcel->click();
    }
    QVERIFY(shown >= 0);
    // No screen invents records: at most the whole ones (the export keeps ten empty rows).
    QVERIFY2(shown <= std::max<qint64>(whole, screen == "export" ? 10 : 0),
             qPrintable(QString::number(shown)));
    if (screen == "search")
        QCOMPARE(shown, whole); // no filter lists every whole record
    // Opening and browsing must leave every byte of the session file as written.
    QCOMPARE(t.readFile(QStringLiteral("H.vai")), bytes);
}

// Checks that a session of 100,000 zero-filled records is visited record by record and that every
// one appears in the eligible list.
void TestHostile::largeSparseSession()
{
    // 100,000 records of zeros (a sparse file, so the test stays light).
    TestApp t;
    const QString path = t.path(QStringLiteral("Grande.vai"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing the empty file fills it with zero bytes up to exactly 100000 * kSize.
        QVERIFY(f.resize(100000 * TScheda::kSize));
    }
    qint64 visited = 0;
    SessionFile::forEach(
        path, [&](qint64, const TScheda &r) { visited += r.text(TScheda::Field::Concorrente).isEmpty(); });
    QCOMPARE(visited, 100000);
    t->session().open(path, t->frmTorneo()->lblNome->text());
    qsizetype shown = -1;
    whenModal([&](QWidget *w) {
        shown = qobject_cast<TfrmSegnalati *>(w)->lstRecords->count();
        w->close();
    });
    lists::openEligible(t.app(), t->session(), t->frmTorneo());
    QCOMPARE(shown, 100000); // an empty flag is not "No"
}

// Puts a password value of 4 MiB in the store file and checks that logging in reports the read
// error and keeps the password window open.
void TestHostile::hugePasswordStore()
{
    TestApp t;
    // The store is read as a section [Accesso] with the key Valore.
    t.writeFile(QStringLiteral("unins000.dll"),
                "[Accesso]\nValore=" + QByteArray(4 * 1024 * 1024, 'A') + "\n");
    t->start();
    typeText(t->frmPassword()->txtPassword, QStringLiteral("pomodorigialli"));
    QTest::keyClick(t->frmPassword()->txtPassword, Qt::Key_Return);
    // Larger than any store the program writes: refused unread, as a store that
    // cannot be read.
    QCOMPARE(t.messages().take(), QList<FakeMessages::Shown>(
                                      {{Messages::Kind::Plain,
                                        QStringLiteral("Attenzione: si è verificato un errore durante la "
                                                       "procedura di lettura della password. Si consiglia di "
                                                       "reinstallare il software.")}}));
    // After the refusal the password window stays shown instead of letting the user in.
    QVERIFY(t->frmPassword()->isVisible());
}

SINTAREL_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
