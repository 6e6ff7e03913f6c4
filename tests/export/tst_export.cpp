/*
 * Tests the window that exports a session's candidate records to a spreadsheet file, driving it
 * through TestApp, whose fakes record message boxes, shell requests and the files in a test
 * folder. Each test writes a session of fixed-size TScheda records with makeSession, points the
 * editor's file label at it, opens TfrmExpTorneo and then inspects its grid model or clicks its
 * buttons. Answers to confirmation boxes must be queued with messages().answer before the click
 * that shows them, and take() returns what was shown so it can be compared. The written file is
 * compared byte for byte with expectedFile, which rebuilds the HTML-table document the exporter
 * must produce, while cellBytes checks single cells through spreadsheet::document.
 */
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "export/ExpTorneo.h"
#include "export/ExportActions.h"
#include "export/exportgrid.h"
#include "export/spreadsheet.h"
#include "support/core/faultyaccess.h"
#include "support/testapp.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

// Exact texts the fake message box must receive. They are compared whole, so the line-break pairs
// matter: the two questions use \r\n while kFailure uses \n\r, and changing either breaks
// exactBytes, answers and unwritableFile.
const QString kFirstQuestion = QStringLiteral("L'esportazione dei dati in Excel pu\u00f2 richiedere diversi "
                                              "minuti a seconda del numero di schede presenti "
                                              "in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kSecondQuestion = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailure = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                        "Accertarsi che il file di Excel non sia gi\u00e0 aperto.");

// One record's text in the order record() stores it; details goes into a field that the grid
// neither shows nor exports, which gridShowsSession checks.
struct Candidate {
    QString name, fiscalCode, provenance, date, details, score, notes;
    bool eligible;
};

// Mapping is by position, not by field name: fiscalCode goes to Responsabile, provenance to
// Telefono, date to Email and details to Gare, so a new Candidate member needs its own line here.
TScheda record(const Candidate &c)
{
    // Starting from blank() leaves every field the Candidate does not set at the blank record's
    // value.
    TScheda r = TScheda::blank();
    r.setText(TScheda::Field::Concorrente, c.name);
    r.setText(TScheda::Field::Responsabile, c.fiscalCode);
    r.setText(TScheda::Field::Telefono, c.provenance);
    r.setText(TScheda::Field::Email, c.date);
    r.setText(TScheda::Field::Gare, c.details);
    r.setText(TScheda::Field::Punteggio, c.score);
    r.setText(TScheda::Field::Note, c.notes);
    r.setEligible(c.eligible);
    return r;
}

// Writes a session of these candidates and hands its path to the editor, as
// opening it from the session list does.
QString makeSession(TestApp &t, const QList<Candidate> &candidates,
                    const QString &name = QStringLiteral("Prova"))
{
    // Records are laid end to end, kSize bytes each, with no header; an empty list gives an empty
    // file, which the window shows as ten blank rows.
    QByteArray bytes;
    for (const Candidate &c : candidates) {
        const TScheda r = record(c);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    t.writeFile(name + QStringLiteral(".vai"), bytes);
    // The window finds the session through the editor's file label, so the label must be set
    // before openWindow is called.
    t->frmTorneo()->lblFile->setText(t.path(name + QStringLiteral(".vai")));
    return t.path(name + QStringLiteral(".vai"));
}

// The file as it must be, assembled piece by piece from the format's table.
QByteArray expectedFile(const QList<QStringList> &rows)
{
    // The prologue must match the exporter byte for byte. Pieces are joined with no blanks or line
    // breaks, which is why exactBytes can require that the file holds no \r or \n.
    QByteArray out = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                     "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"";
    out += "http://www.w3.org/TR/REC-html40";
    out += "\">";
    for (const char *piece :
         {"<head>",
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
          "<!--[if gte mso 9]><xml>",
          "<x:ExcelWorkbook>",
          "<x:ExcelWorksheets>",
          "<x:ExcelWorksheet>",
          "<x:Name>Candidati esaminati</x:Name>",
          "<x:WorksheetOptions>",
          "<x:Selected/>",
          "<x:Panes>",
          "<x:Pane>",
          "<x:Number>1</x:Number>",
          "<x:ActiveRow>3</x:ActiveRow>",
          "</x:Pane>",
          "</x:Panes>",
          "<x:ProtectContents>False</x:ProtectContents>",
          "<x:ProtectObjects>False</x:ProtectObjects>",
          "<x:ProtectScenarios>False</x:ProtectScenarios>",
          "</x:WorksheetOptions>",
          "</x:ExcelWorksheet>",
          "</x:ExcelWorksheets>",
          "</x:ExcelWorkbook>",
          "</xml><![endif]-->",
          "</head>",
          "<body>",
          "<table x:str>",
          "<tr>",
          "<td style=\"text-align: left; font-weight: bold;\" width=300>Candidato</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=200>Codice fiscale</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=250>Provenienza</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=180>Data esame</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=200>Punteggio totale</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>",
          "<td style=\"text-align: left; font-weight: bold;\" width=180>Idoneo</td>",
          "</tr>"})
        out += piece;
    // Data rows carry seven cells, without the grid's N. column, each with the plain left-aligned
    // style and no width.
    for (const QStringList &row : rows) {
        out += "<tr>";
        for (const QString &cell : row) {
            out += "<td style=\"text-align: left;\">";
            out += cell.toLatin1(); // the expected cells are given already escaped, Latin-1 only
            out += "</td>";
        }
        out += "</tr>";
    }
    out += "</table></body></html>";
    return out;
}

// The first candidate has blanks at both ends, markup characters, accented letters, a line break
// in the details and a tab ending the notes. The second is mostly empty and not eligible, so both
// eligibility texts and empty cells are covered.
const QList<Candidate> kTwo = {
    {QStringLiteral("  Rossi & <Mario> "), QStringLiteral(" RSSMRA80A01H501U"),
     QStringLiteral("Citt\u00e0 di Forl\u00ec"), QStringLiteral("01/02/2026"),
     QStringLiteral("prova scritta\r\nprova orale"), QStringLiteral("27,50"), QStringLiteral("a<b \"ok\"\t"),
     true},
    {QStringLiteral("Bianchi Anna"), QString(), QString(), QString(), QString(), QString(), QString(), false},
};

// What kTwo must become in the file: text trimmed, &, < and > escaped but quotes kept, details
// dropped, eligibility as Sì or No. Cell order is name, fiscal code, provenance, date, score,
// notes, eligibility.
const QList<QStringList> kTwoCells = {
    {QStringLiteral("Rossi &amp; &lt;Mario&gt;"), QStringLiteral("RSSMRA80A01H501U"),
     QStringLiteral("Citt\u00e0 di Forl\u00ec"), QStringLiteral("01/02/2026"), QStringLiteral("27,50"),
     QStringLiteral("a&lt;b \"ok\""), QStringLiteral("S\u00ec")},
    {QStringLiteral("Bianchi Anna"), QString(), QString(), QString(), QString(), QString(),
     QStringLiteral("No")},
};

// The window as the editor's button opens it, kept open for the test.
std::unique_ptr<TfrmExpTorneo> openWindow(TestApp &t)
{
    // Shown without a modal loop so the test keeps control; openedByEditorAndLeft covers the modal
    // path through openExport.
    auto w = std::make_unique<TfrmExpTorneo>(t.app(), t->frmTorneo());
    w->show();
    return w;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void gridShowsSession();
    void exactBytes();
    void emptySessionTenRows();
    void missingSessionCreated();
    void editedCellReachesFileOnly();
    void answers_data();
    void answers();
    void unwritableFile();
    void readFailureKeepsRows();
    void openedByEditorAndLeft();
    void helpTopic();
    void largeSession();
    void cellBytes_data();
    void cellBytes();
};

// Checks the fixed layout: title, size, column headers and widths, which columns are editable, row
// height and hover texts.
void TestExport::window()
{
    TestApp t;
    makeSession(t, {});
    auto w = openWindow(t);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("frmExpTorneo"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" Esporta archivio candidati esaminati in Microsoft Excel"));
    QCOMPARE(w->size(), QSize(862, 560));
    QCOMPARE(w->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));

    QTableView *grid = getChild<QTableView>(w.get(), QStringLiteral("grdRecords"));
    QVERIFY(grid);
    // The grid has eight columns, the numbering column N. first, while the exported rows have
    // seven.
    const QStringList headers = {"N.",         "Candidato",        "Codice fiscale", "Provenienza",
                                 "Data esame", "Punteggio totale", "Note",           "Idoneo"};
    const QList<int> widths = {60, 250, 180, 250, 150, 140, 350, 140};
    // Only name, fiscal code and notes accept edits; editedCellReachesFileOnly relies on this.
    const QList<bool> editable = {false, true, true, false, false, false, true, false};
    QCOMPARE(grid->model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        QCOMPARE(grid->columnWidth(c), widths[c]);
        // Row 0 exists even though the session is empty, because an empty session is shown as ten
        // blank rows.
        QCOMPARE(bool(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), editable[c]);
    }
    QCOMPARE(grid->rowHeight(0), 21);
    QVERIFY(grid->alternatingRowColors());

    // Status texts: pointing at a command describes it, pointing at the grid empties the line.
    const QList<std::pair<QString, QString>> described = {
        {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questo ambiente di lavoro."},
    };
    // Hovering a button shows its accessible description in panInfo, and hovering the grid clears
    // it. QTRY_COMPARE keeps the event loop running until the hover events have changed the text.
    for (const auto &[name, text] : described) {
        auto *b = getChild<ImageButton>(w.get(), name);
        QVERIFY(b);
        QCOMPARE(b->accessibleDescription(), text);
        QTest::mouseMove(b);
        QTRY_COMPARE(w->panInfo->text(), text);
        QTest::mouseMove(grid->viewport(), QPoint(100, 100));
        QTRY_COMPARE(w->panInfo->text(), QString());
    }
}

// Three records give three rows with no blank padding rows. Grid text is trimmed but not escaped,
// since escaping happens only when the file is written.
void TestExport::gridShowsSession()
{
    TestApp t;
    makeSession(t, kTwo + QList<Candidate>{{QStringLiteral("Verdi"), {}, {}, {}, {}, {}, {}, true}});
    auto w = openWindow(t);
    ExportGridModel *m = w->model();
    QCOMPARE(m->rowCount(), 3);
    // N. numbers rows from 1, not from 0.
    QCOMPARE(m->cell(0, 0), QStringLiteral("1"));
    QCOMPARE(m->cell(1, 0), QStringLiteral("2"));
    QCOMPARE(m->cell(2, 0), QStringLiteral("3"));
    QCOMPARE(m->cell(0, 1), QStringLiteral("Rossi & <Mario>"));
    QCOMPARE(m->cell(0, 2), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(m->cell(0, 3), QStringLiteral("Citt\u00e0 di Forl\u00ec"));
    QCOMPARE(m->cell(0, 5), QStringLiteral("27,50"));
    // The notes' trailing tab is trimmed away, while the quotes and < stay as they are.
    QCOMPARE(m->cell(0, 6), QStringLiteral("a<b \"ok\""));
    QCOMPARE(m->cell(0, 7), QStringLiteral("S\u00ec"));
    QCOMPARE(m->cell(2, 7), QStringLiteral("S\u00ec"));
    for (int r = 0; r < 3; ++r) // the exam details are neither shown nor exported
        for (int c = 0; c < 8; ++c)
            QVERIFY(!m->cell(r, c).contains(QStringLiteral("prova")));
}

// Two answers are queued: yes to exporting, then no to opening the file, so the shell must receive
// nothing.
void TestExport::exactBytes()
{
    TestApp t;
    makeSession(t, kTwo);
    // An earlier, longer export is replaced entirely.
    t.writeFile(QStringLiteral("Sessione_Esame.xls"), QByteArray(100000, 'x'));
    auto w = openWindow(t);
    t.messages().answer(true);
    t.messages().answer(false);
    w->cmdEsporta->click();
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Confirmation, kFirstQuestion}, {Kind::Confirmation, kSecondQuestion}}));

    // The earlier 100000-byte file must be replaced whole; a write that did not truncate would
    // leave trailing x bytes and fail this comparison.
    const QByteArray written = t.readFile(QStringLiteral("Sessione_Esame.xls"));
    QCOMPARE(written, expectedFile(kTwoCells));
    // Windows-1252 bytes: "Sì" is 53 EC; "Città di Forlì" has E0 and EC.
    QVERIFY(written.contains(QByteArray("<td style=\"text-align: left;\">S\xEC</td>")));
    QVERIFY(written.contains(QByteArray("Citt\xE0 di Forl\xEC")));
    // kTwo holds line breaks only in the details, which are never exported, so none may reach the
    // file.
    QVERIFY(!written.contains('\r'));
    QVERIFY(!written.contains('\n'));
    QVERIFY(t.shell().opened.isEmpty());
}

// An empty session shows ten blank rows in both the model and the view, and the export writes
// those ten rows as seven empty cells each.
void TestExport::emptySessionTenRows()
{
    TestApp t;
    makeSession(t, {});
    auto w = openWindow(t);
    QCOMPARE(w->model()->rowCount(), 10);
    QCOMPARE(w->grdRecords->model()->rowCount(), 10);
    t.messages().answer(true);
    t.messages().answer(false);
    w->cmdEsporta->click();
    t.messages().take();
    const QStringList empty(7, QString());
    QCOMPARE(t.readFile(QStringLiteral("Sessione_Esame.xls")), expectedFile(QList<QStringList>(10, empty)));
}

// The label text is padded with blanks, so the window must trim it before using it as a path. The
// missing session is then created empty, shown as ten blank rows, and no message is raised.
void TestExport::missingSessionCreated()
{
    TestApp t;
    const QString path = t.path(QStringLiteral("Nuova.vai"));
    t->frmTorneo()->lblFile->setText(QStringLiteral("  ") + path + QStringLiteral(" "));
    auto w = openWindow(t);
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(w->model()->rowCount(), 10);
    QVERIFY(t.messages().take().isEmpty());
}

// Edits made in the grid go into the exported file but never into the session file, whose bytes
// are compared before and after.
void TestExport::editedCellReachesFileOnly()
{
    TestApp t;
    const QString path = makeSession(t, kTwo);
    QFile session(path);
    QVERIFY(session.open(QIODevice::ReadOnly));
    const QByteArray before = session.readAll();
    session.close();

    auto w = openWindow(t);
    // The window must be active for the key clicks to reach the grid.
    w->activateWindow();
    QTableView *grid = w->grdRecords;
    // Typing over the second candidate's name, as a user would.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    // The first key starts editing the cell, the rest go to the cell's editor.
    QTest::keyClick(grid, 'N', Qt::ShiftModifier);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("eri Gina"));
    QCOMPARE(editor->text(), QStringLiteral("Neri Gina"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The edited text reaches the model only when Return commits the editor, hence the retrying
    // comparison.
    QTRY_COMPARE(w->model()->cell(1, 1), QStringLiteral("Neri Gina"));
    // The provenance column cannot be changed.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, 3), QStringLiteral("altro")));
    QCOMPARE(w->model()->cell(0, 3), QStringLiteral("Citt\u00e0 di Forl\u00ec"));
    // Edited notes with characters that would break the table.
    QVERIFY(grid->model()->setData(grid->model()->index(1, 6), QStringLiteral(" x>y & z ")));

    t.messages().answer(true);
    t.messages().answer(false);
    w->cmdEsporta->click();
    t.messages().take();

    // Grid column 6 (notes) is file cell 5, because the file drops the N. column; grid column 1 is
    // file cell 0.
    QList<QStringList> cells = kTwoCells;
    cells[1][0] = QStringLiteral("Neri Gina");
    cells[1][5] = QStringLiteral("x&gt;y &amp; z");
    QCOMPARE(t.readFile(QStringLiteral("Sessione_Esame.xls")), expectedFile(cells));

    QVERIFY(session.open(QIODevice::ReadOnly));
    QCOMPARE(session.readAll(), before);
}

// openIt only matters when exportNow is true, because the second question follows a successful
// export.
void TestExport::answers_data()
{
    QTest::addColumn<bool>("exportNow");
    QTest::addColumn<bool>("openIt");
    QTest::newRow("no to exporting") << false << false;
    QTest::newRow("no to opening") << true << false;
    QTest::newRow("yes to both") << true << true;
}

void TestExport::answers()
{
    QFETCH(bool, exportNow);
    QFETCH(bool, openIt);
    TestApp t;
    makeSession(t, kTwo);
    auto w = openWindow(t);
    // The second answer is queued only when the first is yes; with no, the second question is
    // never shown.
    t.messages().answer(exportNow);
    if (exportNow)
        t.messages().answer(openIt);
    w->cmdEsporta->click();

    QList<Shown> expected = {{Kind::Confirmation, kFirstQuestion}};
    if (exportNow)
        expected.append({Kind::Confirmation, kSecondQuestion});
    QCOMPARE(t.messages().take(), expected);
    const QString file = t.path(QStringLiteral("Sessione_Esame.xls"));
    // Declining the first question must leave no file behind.
    QCOMPARE(QFileInfo::exists(file), exportNow);
    // Yes to opening hands the file's URL to the shell exactly once; in every other case nothing
    // is opened.
    QCOMPARE(t.shell().opened, openIt ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>{});
    // The window stays open whatever the answers.
    QVERIFY(w->isVisible());
}

// A folder under the file's name makes the write fail, so only the first answer is queued. The
// failure appears as a plain message, with no second question and no request to the shell.
void TestExport::unwritableFile()
{
    TestApp t;
    makeSession(t, kTwo);
    // A folder where the file should go: it can be neither emptied nor written.
    QVERIFY(QDir(t.folder()).mkdir(QStringLiteral("Sessione_Esame.xls")));
    auto w = openWindow(t);
    t.messages().answer(true);
    w->cmdEsporta->click();
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Confirmation, kFirstQuestion}, {Kind::Plain, kFailure}}));
    QVERIFY(t.shell().opened.isEmpty());
    QVERIFY(w->isVisible());
}

// With a read fault part way, the grid keeps the session's row count and fills, in order, only the
// rows read before the fault; a failed open behaves like an empty session.
void TestExport::readFailureKeepsRows()
{
    TestApp t;
    QList<Candidate> many;
    for (int i = 0; i < 600; ++i)
        many.append({QStringLiteral("Candidato %1").arg(i + 1), {}, {}, {}, {}, {}, {}, i % 2 == 0});
    makeSession(t, many);

    {
        // The disk stops answering after 300 records.
        FaultyAccess access;
        // The limit is in bytes, so 300 records means 300 * kSize.
        access.readLimit = 300 * TScheda::kSize;
        ScopedAccess scoped(&access);
        auto w = openWindow(t);
        QVERIFY(t.messages().take().isEmpty());
        ExportGridModel *m = w->model();
        // The row count still follows the 600 records although reading stopped, which is why the
        // last row must be empty.
        QCOMPARE(m->rowCount(), 600);
        QVERIFY(m->cell(599, 1).isEmpty());
        // Whatever was read before the failure is there, in order, with no gap.
        int filled = 0;
        // Counts the filled rows from the top; the rows after them must all be empty.
        while (filled < 600 && !m->cell(filled, 0).isEmpty())
            ++filled;
        // Reading may stop before the byte limit, so any count from 1 to 300 is accepted.
        QVERIFY(filled > 0 && filled <= 300);
        // The last filled row holds the candidate of the same number, which shows no row was
        // skipped or moved.
        QCOMPARE(m->cell(filled - 1, 1), QStringLiteral("Candidato %1").arg(filled));
        for (int r = filled; r < 600; ++r)
            QVERIFY(m->cell(r, 0).isEmpty() && m->cell(r, 1).isEmpty());
    }
    {
        // Each case sits in its own block, so its access and scoped objects end before the next
        // case begins.
        FaultyAccess access;
        access.refuseOpen = true;
        ScopedAccess scoped(&access);
        auto w = openWindow(t);
        QVERIFY(t.messages().take().isEmpty());
        QCOMPARE(w->model()->rowCount(), 10);
    }
}

// openExport shows the window modally, and the whenModal callback runs while it is up. Escape must
// not close it; cmdEsci must, and afterwards no TfrmExpTorneo is left under the editor.
void TestExport::openedByEditorAndLeft()
{
    TestApp t;
    makeSession(t, kTwo);
    bool seen = false;
    whenModal([&](QWidget *w) {
        seen = true;
        QCOMPARE(w->objectName(), QStringLiteral("frmExpTorneo"));
        QCOMPARE(w->parentWidget(), t->frmTorneo());
        QCOMPARE(getChild<QTableView>(w, QStringLiteral("grdRecords"))->model()->rowCount(), 2);
        // Escape does not leave the window; only its exit button does.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        getChild<ImageButton>(w, QStringLiteral("cmdEsci"))->click();
    });
    // The call returns only after the modal window has closed, so seen can be checked just after
    // it.
    exporting::openExport(t.app(), t->frmTorneo());
    QVERIFY(seen);
    QVERIFY(!t->frmTorneo()->findChild<TfrmExpTorneo *>());
}

// The help button opens a modal help window whose title names this window's topic; closing it
// leaves the export window open.
void TestExport::helpTopic()
{
    TestApp t;
    makeSession(t, {});
    auto w = openWindow(t);
    QString title;
    whenModal([&](QWidget *help) {
        title = getChild<QLabel>(help, QStringLiteral("lblTitolo"))->text();
        getChild<QPushButton>(help, QStringLiteral("btnChiudi"))->click();
    });
    w->cmdGuida->click();
    QCOMPARE(title, QStringLiteral("Esportazione archivio candidati esaminati in Microsoft Excel"));
    QVERIFY(w->isVisible());
}

void TestExport::largeSession()
{
    // Ten thousand records read and written in one pass each: every row reaches the file.
    TestApp t;
    const int n = 10000;
    QByteArray bytes;
    // Reserving n * kSize bytes up front keeps the loop from growing the array again and again.
    bytes.reserve(qsizetype(n) * TScheda::kSize);
    for (int i = 0; i < n; ++i) {
        const TScheda r = record({QStringLiteral("Nome %1").arg(i + 1), {}, {}, {}, {}, {}, {}, true});
        bytes.append(r.bytes(), TScheda::kSize);
    }
    t.writeFile(QStringLiteral("Grande.vai"), bytes);
    t->frmTorneo()->lblFile->setText(t.path(QStringLiteral("Grande.vai")));
    auto w = openWindow(t);
    QCOMPARE(w->model()->rowCount(), n);
    // The last row's number equals n, so no record was dropped while reading.
    QCOMPARE(w->model()->cell(n - 1, 0), QString::number(n));
    t.messages().answer(true);
    t.messages().answer(false);
    w->cmdEsporta->click();
    t.messages().take();
    const QByteArray written = t.readFile(QStringLiteral("Sessione_Esame.xls"));
    // The header row plus one row per record: 10000 records give 10001 <tr> tags.
    QCOMPARE(written.count("<tr>"), n + 1);
    QVERIFY(written.contains("<td style=\"text-align: left;\">Nome 10000</td>"));
    QVERIFY(written.endsWith("</tr></table></body></html>"));
}

void TestExport::cellBytes_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("bytes");
    // Every & is escaped, even one that already starts an entity, so &amp; becomes &amp;amp;; a
    // lone ; is left alone.
    QTest::newRow("references") << QStringLiteral("a&b<c>d;&amp;")
                                << QByteArray("a&amp;b&lt;c&gt;d;&amp;amp;");
    QTest::newRow("quotes stay") << QStringLiteral("\"x\" 'y'") << QByteArray("\"x\" 'y'");
    // Blanks, tabs and line breaks are trimmed only at the ends; the double blank inside is kept.
    QTest::newRow("trimmed, inner blanks kept") << QStringLiteral("\t a  b \r\n") << QByteArray("a  b");
    // A line break inside a cell is written as it is.
    QTest::newRow("inner line break kept") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    // Letters in the code page become single bytes, including the two from outside Latin-1, which
    // map to bytes below A0.
    QTest::newRow("Windows-1252") << QStringLiteral("\u00e0\u00e8\u00ec\u00f2\u00f9\u20ac\u2019")
                                  << QByteArray("\xE0\xE8\xEC\xF2\xF9\x80\x92");
    // Characters outside the code page: the first falls back to a plain letter, and each of the
    // other two becomes a single ?, the last even though it is a surrogate pair in UTF-16.
    QTest::newRow("outside the code page") << QStringLiteral("\u0142\u4e2d\U0001F600") << QByteArray("l??");
    // An accented letter with no place in the code page drops to its base letter.
    QTest::newRow("accented outside the code page") << QStringLiteral("\u0151") << QByteArray("o");
}

// One cell as the file holds it.
void TestExport::cellBytes()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, bytes);
    // One data row is asked for, and the callback fills only column 2, so the other six cells must
    // come out empty.
    const QByteArray doc =
        spreadsheet::document(1, [&](qsizetype, int column) { return column == 2 ? cell : QString(); });
    const QByteArray open = "<td style=\"text-align: left;\">";
    QVERIFY(doc.endsWith("</td></tr></table></body></html>"));
    // The data row's cells, each "td style=...>text", then "/td>".
    QByteArray row = doc.mid(doc.lastIndexOf("<tr>") + 4);
    // Removing the closing tags leaves only the row's seven cells.
    row.chop(int(qstrlen("</tr></table></body></html>")));
    QByteArray expected;
    // Rebuilds the seven cells with the expected bytes in column 2, for an exact comparison.
    for (int c = 0; c < 7; ++c)
        expected += open + (c == 2 ? bytes : QByteArray()) + "</td>";
    QCOMPARE(row, expected);
}

SINTAREL_TEST_MAIN(TestExport)
#include "tst_export.moc"
