// "Importa voti": the preview lists the rows refused and why, nothing is
// written before "Importa", which stores the marks with each candidate's total
// and flag as one change.
#include "archive/ImportActions.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "session/competitionstore.h"
#include "support/testapp.h"
#include "tools/fiscalcode.h"

#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace competition;
using F = TScheda::Field;
using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

const QDateTime kWhen(QDate(2026, 12, 9), QTime(10, 30, 0), Qt::UTC);

QString goodCode(const QString &first15)
{
    return first15 + fiscalcode::expectedCheckCharacter(first15 + QLatin1Char('A'));
}

// A written test and an oral, out of 30 with 21 to pass, two commissioners.
Rules writtenAndOral()
{
    Rules r;
    r.commissioners = 2;
    r.tests = {{QStringLiteral("Scritto"), TestKind::Scritta, 3000, 2100},
               {QStringLiteral("Orale"), TestKind::Orale, 3000, 2100}};
    return r;
}

const QStringList kNames = {QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Anna"),
                            QStringLiteral("Verdi Luca")};
const QStringList kCodes = {goodCode(QStringLiteral("RSSMRA80A01H501")),
                            goodCode(QStringLiteral("BNCNNA85M41F205")),
                            goodCode(QStringLiteral("VRDLCU90B02L219"))};

// Three candidates, the first two with their written marks stored already.
QString makeSession(TestApp &t)
{
    const QString path = t.path(QStringLiteral("Concorso.vai"));
    for (int i = 0; i < kNames.size(); ++i) {
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, kNames[i]);
        r.setText(F::Responsabile, kCodes[i]);
        sessionwriter::append(path, r, kWhen);
    }
    competitionstore::storeRules(path, writtenAndOral(), kWhen);
    QHash<qint64, CandidateMarks> written;
    written[1].tests.insert(QStringLiteral("Scritto"), TestMarks{{2500, 2550}, Attendance::Presente});
    written[2].tests.insert(QStringLiteral("Scritto"), TestMarks{{2200, 2200}, Attendance::Presente});
    competitionstore::storeMany(path, writtenAndOral(), written, kWhen);
    return path;
}

// The oral's marks, by fiscal code (lower case as people type it), with a mark
// out of range and a code no candidate has.
QByteArray oralFile()
{
    return QStringLiteral("Codice fiscale;Orale - commissario 1;Orale - commissario 2;Note\r\n"
                          "%1;24;25,5;ottimo\r\n"
                          "%2;20;21;\r\n"
                          "%3;31;20;\r\n"
                          "%4;24;24;\r\n")
        .arg(kCodes[0].toLower(), kCodes[1], kCodes[2], goodCode(QStringLiteral("NREVEA70A41H501")))
        .toUtf8();
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(path, f.readAll());
    }
    return files;
}

QStringList column(QTableWidget *table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out.append(table->item(r, c)->text());
    return out;
}

QStringList row(QTableWidget *table, int r)
{
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c)
        out.append(table->item(r, c)->text());
    return out;
}

TScheda stored(const QString &path, qint64 number)
{
    SessionFile file(path);
    const TScheda r = file.read(number - 1);
    file.close();
    return r;
}

} // namespace

class TestMarksImport : public QObject
{
    Q_OBJECT
private slots:
    void previewListsRefusedRowsAndWritesNothing();
    void importStoresMarksAndTotals();
    void sessionWithoutRulesIsTold();
};

void TestMarksImport::previewListsRefusedRowsAndWritesNothing()
{
    TestApp t;
    const QString path = makeSession(t);
    t.writeFile(QStringLiteral("orale.csv"), oralFile());
    const QMap<QString, QByteArray> before = snapshot(t.folder());
    ChooseFile chooser(t.path(QStringLiteral("orale.csv")));

    bool previewed = false;
    whenModal([&](QWidget *preview) {
        previewed = true;
        QCOMPARE(preview->objectName(), QStringLiteral("frmImportaVoti"));
        // Nothing is written while the preview is up.
        QCOMPARE(snapshot(t.folder()), before);
        QCOMPARE(getChild<QLabel>(preview, QStringLiteral("lblConteggio"))->text(),
                 QStringLiteral("2 candidati da aggiornare, 2 righe con errori"));
        auto *mapping = getChild<QTableWidget>(preview, QStringLiteral("grdColonne"));
        QCOMPARE(column(mapping, 1),
                 (QStringList{QStringLiteral("Codice fiscale del candidato"),
                              QStringLiteral("Orale, commissario 1"), QStringLiteral("Orale, commissario 2"),
                              QStringLiteral("(ignorata)")}));
        auto *grid = getChild<QTableWidget>(preview, QStringLiteral("grdAnteprima"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(row(grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("Rossi Mario"),
                                            QStringLiteral("24"), QStringLiteral("25,5")}));
        QCOMPARE(row(grid, 1), (QStringList{QStringLiteral("2"), QStringLiteral("Bianchi Anna"),
                                            QStringLiteral("20"), QStringLiteral("21")}));
        auto *problems = getChild<QListWidget>(preview, QStringLiteral("lstProblemi"));
        QCOMPARE(problems->count(), 2);
        QVERIFY2(problems->item(0)->text().startsWith(
                     QStringLiteral("Riga 4: Orale - commissario 1: \u00ab31\u00bb non accettato.")),
                 qPrintable(problems->item(0)->text()));
        QCOMPARE(problems->item(1)->text(), QStringLiteral("Riga 5: codice fiscale %1 non trovato")
                                                .arg(goodCode(QStringLiteral("NREVEA70A41H501"))));
        QVERIFY(getChild<QPushButton>(preview, QStringLiteral("cmdImporta"))->isEnabled());
        getChild<QPushButton>(preview, QStringLiteral("cmdAnnulla"))->click();
    });
    importing::importMarks(t.app().services(), path, nullptr);
    QVERIFY(previewed);
    QCOMPARE(chooser.requests.size(), 1);
    QCOMPARE(chooser.requests[0].filter, QStringLiteral("File CSV (*.csv *.txt)"));
    QVERIFY(t.messages().take().isEmpty());
    QCOMPARE(snapshot(t.folder()), before);
}

void TestMarksImport::importStoresMarksAndTotals()
{
    TestApp t;
    const QString path = makeSession(t);
    t.writeFile(QStringLiteral("orale.csv"), oralFile());
    ChooseFile chooser(t.path(QStringLiteral("orale.csv")));
    whenModal(
        [](QWidget *preview) { getChild<QPushButton>(preview, QStringLiteral("cmdImporta"))->click(); });
    importing::importMarks(t.app().services(), path, nullptr);

    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Information,
                  QStringLiteral("Sono stati importati i voti di 2 candidati nella sessione Concorso.")}}));
    // Written 25,25 → 25,25; oral (24 + 25,5) / 2 = 24,75: 50,00, eligible.
    QCOMPARE(stored(path, 1).text(F::Punteggio), QStringLiteral("50,00"));
    QCOMPARE(stored(path, 1).flagText(), QStringLiteral("S\u00ec"));
    // Oral 20,50 is below its pass mark: the total stands, not eligible.
    QCOMPARE(stored(path, 2).text(F::Punteggio), QStringLiteral("42,50"));
    QCOMPARE(stored(path, 2).flagText(), QStringLiteral("No"));
    // The refused row left its candidate as it was.
    QCOMPARE(stored(path, 3).text(F::Punteggio), QString());

    QStringList problems;
    const QHash<qint64, CandidateMarks> marks = competitionstore::loadAllMarks(path, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(marks.value(1).tests.value(QStringLiteral("Scritto")).marks,
             (QList<std::optional<Hundredths>>{2500, 2550}));
    QCOMPARE(marks.value(1).tests.value(QStringLiteral("Orale")).marks,
             (QList<std::optional<Hundredths>>{2400, 2550}));
    QVERIFY(marks.value(3).tests.value(QStringLiteral("Orale")).marks.isEmpty());
}

void TestMarksImport::sessionWithoutRulesIsTold()
{
    TestApp t;
    const QString path = t.path(QStringLiteral("Esami.vai"));
    sessionwriter::append(path, TScheda::blank(), kWhen);
    ChooseFile chooser(t.path(QStringLiteral("orale.csv")));
    importing::importMarks(t.app().services(), path, nullptr);
    QVERIFY(chooser.requests.isEmpty());
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Warning, QStringLiteral("Attenzione: la sessione Esami non ha regole del concorso: "
                                                "definire le prove prima di importare i voti.")}}));
}

SINTAREL_TEST_MAIN(TestMarksImport)
#include "tst_marksimport.moc"
