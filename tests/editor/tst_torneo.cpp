/*
 * Drives the session editor form through its buttons, keys, mouse and focus, and checks what it
 * shows, what message boxes it raises and the exact bytes it leaves in the session file. Each test
 * builds a fresh TestApp, writes a session file of fixed-size TScheda records made by the helpers
 * below, opens the editor on it and then reads the file back with recordAt. Message boxes go to a
 * fake that answers queued questions and returns, through take(), every box shown since the last
 * take, in order. Tests that depend on focus open the window active and use QTRY checks so focus
 * changes can settle first.
 */
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/FieldHighlight.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "editor/Torneo.h"
#include "support/core/faultyaccess.h"
#include "support/testapp.h"
#include "tools/Calendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;
using F = TScheda::Field;

namespace
{

// Message texts compared character for character with what the fake message box recorded, so any
// change to the editor's wording must be made here too.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kChanged =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kUnsaved =
    QStringLiteral("La scheda corrente contiene modifiche non salvate. Salvarle prima di proseguire?");

// Builds a stored record whose fields the editor shows in known places: the name goes to
// txtConcorrente, "CF" plus the name to txtCodiceFiscale, the Telefono field to txtProvenienza,
// the Email field to txtDataEsame and Gare to txtProve. flag is copied as exactly three bytes into
// Completato, so callers pass a size-3 QByteArray that includes its terminating zero.
TScheda candidate(const QString &name, const QString &score = QStringLiteral("10,00"),
                  const QByteArray &flag = QByteArray("No", 3))
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, name);
    r.setText(F::Responsabile, QStringLiteral("CF") + name);
    r.setText(F::Telefono, QStringLiteral("Roma"));
    r.setText(F::Email, QStringLiteral("01/02/2025"));
    r.setText(F::Gare, QStringLiteral("Prova scritta"));
    r.setText(F::Punteggio, score);
    r.setText(F::Note, QString());
    memcpy(r.Completato, flag.constData(), 3);
    return r;
}

// A session file of n candidates named C1..Cn.
QByteArray session(int n)
{
    // With n of zero the result is empty, which writeFile turns into a zero-length session file,
    // the "empty file" state.
    QByteArray bytes;
    for (int i = 1; i <= n; ++i) {
        const TScheda r = candidate(QStringLiteral("C%1").arg(i));
        bytes.append(r.bytes(), TScheda::kSize);
    }
    return bytes;
}

// Reads the 1-based record number from raw file bytes. For example, record 3 starts at offset 2 *
// kSize. The file must hold at least that many whole records.
TScheda recordAt(const QByteArray &file, int number)
{
    TScheda r;
    memcpy(r.bytes(), file.constData() + (number - 1) * TScheda::kSize, TScheda::kSize);
    return r;
}

// Opens the editor on a session as the session list does.
TfrmTorneo *openEditor(TestApp &t, const QString &file, const QString &name = QStringLiteral("Prova"))
{
    // The session must be opened before the window is shown, matching the order the session list
    // uses.
    TfrmTorneo *e = t->frmTorneo();
    t->session().open(t.path(file), name);
    e->showWindow();
    return e;
}

// Failing to activate only logs a warning, so the test still runs; the focus checks that follow
// use QTRY and fail there if focus never arrives.
TfrmTorneo *openActive(TestApp &t, const QString &file)
{
    TfrmTorneo *e = openEditor(t, file);
    if (!QTest::qWaitForWindowActive(e))
        qWarning("editor window not active");
    return e;
}

// A real mouse click goes through the button's own press and release handling instead of calling
// its slot.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// QtTest runs each private slot as one test, and each name_data slot supplies the rows for the
// slot of the same name.
class TestTorneo : public QObject
{
    Q_OBJECT
private slots:
    void stateTable_data();
    void stateTable();
    void saveWarnings_data();
    void saveWarnings();
    void saveThenSaveAgain();
    void saveOverRecordKeepsPosition();
    void twoSessionsStartBlank();
    void bytesInFile();
    void unknownFlagKeepsCheckBox();
    void longStoredTextsSurviveSaving();
    void noBreakSpacesInDetailsKept();
    void accessFailures();
    void missingFileIsCreatedEmpty();
    void scoreKeys();
    void scoreLeftBySave();
    void enterChain();
    void fiscalCodeUpperCase();
    void dateField();
    void datePickerImportAndCancel();
    void focusColours();
    void inputLimits();
    void statusLine();
    void literalTexts();
};

// ---------------------------------------------------------------------------
// The record commands: blank / stored k / empty file, each command.

void TestTorneo::stateTable_data()
{
    QTest::addColumn<int>("records"); // records in the file
    QTest::addColumn<int>("shown");   // 0 = blank record, else stored record k
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("position"); // lblPosizione afterwards
    QTest::addColumn<QString>("name");     // txtConcorrente afterwards
    QTest::addColumn<QString>("message");  // information shown, if any
    QTest::addColumn<int>("recordsAfter");

    // stateTable types this text on the blank record, so rows that stay on the blank record, or
    // save it, expect to see it.
    const QString blankName = QStringLiteral("Nuovo");
    QTest::newRow("blank, First") << 5 << 0 << "First"
                                  << "1"
                                  << "C1"
                                  << "" << 5;
    QTest::newRow("blank, Previous") << 5 << 0 << "Previous"
                                     << "1"
                                     << "C1"
                                     << "" << 5;
    QTest::newRow("blank, Next") << 5 << 0 << "Next"
                                 << "1"
                                 << "C1"
                                 << "" << 5;
    QTest::newRow("blank, Last") << 5 << 0 << "Last"
                                 << "5"
                                 << "C5"
                                 << "" << 5;
    // Saving the blank record appends it: with 5 records it becomes number 6 and the file grows to
    // 6 records.
    QTest::newRow("blank, Save") << 5 << 0 << "Save"
                                 << "6" << blankName << kInserted << 6;
    QTest::newRow("stored 3, First") << 5 << 3 << "First"
                                     << "1"
                                     << "C1"
                                     << "" << 5;
    QTest::newRow("stored 3, Previous") << 5 << 3 << "Previous"
                                        << "2"
                                        << "C2"
                                        << "" << 5;
    QTest::newRow("stored 3, Next") << 5 << 3 << "Next"
                                    << "4"
                                    << "C4"
                                    << "" << 5;
    QTest::newRow("stored 3, Last") << 5 << 3 << "Last"
                                    << "5"
                                    << "C5"
                                    << "" << 5;
    // Saving a stored record rewrites it in place, so the number and the record count stay the
    // same and the message is kChanged.
    QTest::newRow("stored 3, Save") << 5 << 3 << "Save"
                                    << "3"
                                    << "C3" << kChanged << 5;
    QTest::newRow("stored 2, Previous") << 5 << 2 << "Previous"
                                        << "1"
                                        << "C1"
                                        << "" << 5;
    // At either end Previous and Next leave the record shown and raise no message.
    QTest::newRow("stored 1, Previous") << 5 << 1 << "Previous"
                                        << "1"
                                        << "C1"
                                        << "" << 5;
    QTest::newRow("stored 5, Next") << 5 << 5 << "Next"
                                    << "5"
                                    << "C5"
                                    << "" << 5;
    // With no records every navigation command reports kEmpty and leaves the unsaved blank record
    // and its empty number in place.
    QTest::newRow("empty, First") << 0 << 0 << "First"
                                  << "" << blankName << kEmpty << 0;
    QTest::newRow("empty, Previous") << 0 << 0 << "Previous"
                                     << "" << blankName << kEmpty << 0;
    QTest::newRow("empty, Next") << 0 << 0 << "Next"
                                 << "" << blankName << kEmpty << 0;
    QTest::newRow("empty, Last") << 0 << 0 << "Last"
                                 << "" << blankName << kEmpty << 0;
    // Saving on an empty file makes the new record number 1.
    QTest::newRow("empty, Save") << 0 << 0 << "Save"
                                 << "1" << blankName << kInserted << 1;
    // The file emptied behind the editor's back while record 2 is shown.
    QTest::newRow("emptied, Next clears the number") << 0 << 2 << "Next"
                                                     << ""
                                                     << "C2" << kEmpty << 0;
    // Unlike Next, Previous from record 2 reports kEmpty but keeps the number it had.
    QTest::newRow("emptied, Previous") << 0 << 2 << "Previous"
                                       << "2"
                                       << "C2" << kEmpty << 0;
    // From record 1, Previous raises no message at all, even though the file is empty.
    QTest::newRow("emptied, Previous from 1") << 0 << 1 << "Previous"
                                              << "1"
                                              << "C1"
                                              << "" << 0;
}

void TestTorneo::stateTable()
{
    QFETCH(int, records);
    QFETCH(int, shown);
    QFETCH(QString, command);
    QFETCH(QString, position);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, recordsAfter);

    // Each row gets its own TestApp, so files and queued answers from one row never reach another.
    TestApp t;
    t.writeFile(QStringLiteral("S.vai"), session(records));
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // A freshly opened editor shows no record number.
    QCOMPARE(e->lblPosizione->text(), QString());
    // showRecord puts a record on screen as if the user had navigated to it, without reading the
    // file. This is how the "emptied" rows show record 2 while the file holds none.
    if (shown > 0)
        e->showRecord(candidate(QStringLiteral("C%1").arg(shown)), shown);
    else
        e->txtConcorrente->setText(QStringLiteral("Nuovo"));

    // Any command text not matched falls through to Save.
    ImageButton *b = command == "First"      ? e->cmdPrimo
                     : command == "Previous" ? e->cmdIndietro
                     : command == "Next"     ? e->cmdAvanti
                     : command == "Last"     ? e->cmdUltimo
                                             : e->cmdSalva;
    // The name typed on the blank record is an unsaved edit: a command that shows
    // a stored record asks first, and these rows discard it.
    const bool asked = shown == 0 && command != "Save" && records > 0;
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled.
    if (asked)
        t.messages().answerQuestion(Messages::Answer::No);
    click(b);
    QCOMPARE(e->lblPosizione->text(), position);
    QCOMPARE(e->txtConcorrente->text(), name);
    QList<Shown> expected;
    if (asked)
        expected.append({Kind::Question, kUnsaved});
    if (!message.isEmpty())
        expected.append({Kind::Information, message});
    // The expected list is ordered: the unsaved-changes question comes before any information the
    // command then shows.
    QCOMPARE(t.messages().take(), expected);
    const QByteArray file = t.readFile(QStringLiteral("S.vai"));
    // The size proves that navigation writes nothing and that a Save of the blank record appends
    // exactly one record.
    QCOMPARE(file.size(), qsizetype(recordsAfter) * TScheda::kSize);
    // The number label says where the record went. For "blank, Save" it reads "6", so record 6 of
    // the file must hold the typed name.
    if (command == "Save")
        QCOMPARE(recordAt(file, position.toInt()).text(F::Concorrente), name);
    // Only rows that end on a stored record read from the file are checked field by field; the
    // texts are those candidate() writes.
    if (records > 0 && command != "Save" && !position.isEmpty()) {
        // Every field of the record shown, the score as stored.
        QCOMPARE(e->txtCodiceFiscale->text(), QStringLiteral("CF") + name);
        QCOMPARE(e->txtProvenienza->text(), QStringLiteral("Roma"));
        QCOMPARE(e->txtDataEsame->text(), QStringLiteral("01/02/2025"));
        QCOMPARE(e->txtProve->toPlainText(), QStringLiteral("Prova scritta"));
        QCOMPARE(e->txtPunteggio->text(), QStringLiteral("10,00"));
    }
}

void TestTorneo::saveWarnings_data()
{
    // Object name of the widget that must hold focus after the warning, looked up with getChild.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("warning");
    QTest::newRow("name of blanks")
        << "txtConcorrente"
        << "Attenzione: per salvare la scheda è necessario indicare il nome del candidato.";
    QTest::newRow("date") << "txtEmail"
                          << "Attenzione: per salvare la scheda è necessario indicare la data dell'esame.";
    QTest::newRow("score") << "txtPunteggio"
                           << "Attenzione: per salvare la scheda è necessario indicare il punteggio totale "
                              "ottenuto dal candidato.";
}

void TestTorneo::saveWarnings()
{
    QFETCH(QString, emptied);
    QFETCH(QString, warning);
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    typeText(e->txtConcorrente, QStringLiteral("Mario Rossi"));
    if (emptied == "txtConcorrente") {
        // A name of only blanks counts as missing.
        e->txtConcorrente->setText(QStringLiteral("  \t "));
    } else if (emptied == "txtEmail") {
        // The date field is read-only, yet Backspace clears it, as dateField also checks.
        e->txtDataEsame->setFocus();
        QTest::keyClick(e->txtDataEsame, Qt::Key_Backspace);
    } else {
        // Focus is moved to the notes field so the focus check proves Save moves it back to the
        // score.
        e->txtPunteggio->clear(); // as a recalled record could hold it
        e->txtNote->setFocus();
    }
    // The file was never written, so the check below also shows that validation runs before the
    // file is touched.
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, warning}}));
    // Focus is handed over through the event loop, so the comparison retries until it settles.
    QTRY_COMPARE(QApplication::focusWidget(), getChild<QWidget>(e, emptied));
    // The file is not even opened.
    QVERIFY(!QFile::exists(t.path(QStringLiteral("S.vai"))));
    QCOMPARE(e->lblPosizione->text(), QString());
}

void TestTorneo::saveThenSaveAgain()
{
    TestApp t;
    // An existing zero-length file, so the first Save appends record 1.
    t.writeFile(QStringLiteral("S.vai"), {});
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    e->txtConcorrente->setText(QStringLiteral("  Anna Bianchi "));
    click(e->cmdSalva);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kInserted}}));
    e->txtNote->setText(QStringLiteral("seconda versione"));
    // The editor keeps the number given by the insert, so the second Save overwrites record 1
    // instead of appending, and the file stays one record long.
    click(e->cmdSalva);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    const QByteArray file = t.readFile(QStringLiteral("S.vai"));
    QCOMPARE(file.size(), TScheda::kSize);
    // Typed texts are stored untrimmed.
    QCOMPARE(recordAt(file, 1).text(F::Concorrente), QStringLiteral("  Anna Bianchi "));
    QCOMPARE(recordAt(file, 1).text(F::Note), QStringLiteral("seconda versione"));
}

void TestTorneo::saveOverRecordKeepsPosition()
{
    TestApp t;
    const QByteArray before = session(5);
    t.writeFile(QStringLiteral("S.vai"), before);
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // First, then Next twice, goes 1, 2, 3.
    click(e->cmdPrimo);
    click(e->cmdAvanti);
    click(e->cmdAvanti);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("3"));
    e->txtConcorrente->setText(QStringLiteral("C3 corretto"));
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    // After saving, navigation carries on from the saved record's number.
    click(e->cmdAvanti);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(e->txtConcorrente->text(), QStringLiteral("C4"));
    const QByteArray after = t.readFile(QStringLiteral("S.vai"));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(recordAt(after, 3).text(F::Concorrente), QStringLiteral("C3 corretto"));
    // The other records keep every byte.
    QCOMPARE(after.left(2 * TScheda::kSize), before.left(2 * TScheda::kSize));
    QCOMPARE(after.mid(3 * TScheda::kSize), before.mid(3 * TScheda::kSize));
}

void TestTorneo::twoSessionsStartBlank()
{
    TestApp t;
    t.writeFile(QStringLiteral("A.vai"), session(3));
    t.writeFile(QStringLiteral("B.vai"), session(2));
    TfrmTorneo *e = openEditor(t, QStringLiteral("A.vai"), QStringLiteral("A"));
    click(e->cmdUltimo);
    // Ticking the box is an unsaved edit to record 3, so closing asks kUnsaved; the No queued
    // below discards it.
    e->chkIdoneo->setChecked(true);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("3"));
    t.messages().answerQuestion(Messages::Answer::No); // the tick is dropped on closing
    e->close();
    QVERIFY(!e->isVisible());
    // The clock is changed only after closing, so the blank record's date below shows that it is
    // taken when the second session opens.
    t.clock().date = QDate(2027, 3, 5);
    e = openEditor(t, QStringLiteral("B.vai"), QStringLiteral("B"));
    QCOMPARE(e->lblNome->text(), QStringLiteral("B"));
    QCOMPARE(e->lblPosizione->text(), QString());
    for (QLineEdit *f : {e->txtConcorrente, e->txtCodiceFiscale, e->txtProvenienza, e->txtNote})
        QCOMPARE(f->text(), QString());
    QCOMPARE(e->txtProve->toPlainText(), QString());
    QCOMPARE(e->txtDataEsame->text(), QStringLiteral("05/03/2027"));
    // A blank record starts with the score at its normalised zero.
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("0,00"));
    QVERIFY(!e->chkIdoneo->isChecked());
    // Last now lands on 2, the record count of the second file, so the editor reads the new file
    // and not the first.
    click(e->cmdUltimo);
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
}

void TestTorneo::bytesInFile()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    // 13 copies of a 10-character string give 130 characters, ten more than the name field
    // accepts.
    const QString name130 = QString(QStringLiteral("Àbcdefghij")).repeated(13);
    typeText(e->txtConcorrente, name130);
    QCOMPARE(e->txtConcorrente->text(), name130.left(120));
    e->txtProve->setPlainText(QStringLiteral("scritto\norale"));
    click(e->chkIdoneo);
    QVERIFY(e->chkIdoneo->isChecked());
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kInserted}}));
    QByteArray file = t.readFile(QStringLiteral("S.vai"));
    QCOMPARE(file.size(), TScheda::kSize);
    QCOMPARE(uchar(file.at(0)), uchar(0xC0)); // "À" in Windows-1252
    QCOMPARE(file.mid(1, 9), QByteArray("bcdefghij"));
    // The name uses one byte per character, so 120 characters fill bytes 0 to 119 and byte 120 is
    // zero.
    QCOMPARE(file.at(120), '\0');
    QCOMPARE(file.mid(293, 11), QByteArray("09/12/2026", 11)); // the fixed clock's today, then NUL
    // A line break typed in the memo is stored as a carriage return and line feed pair.
    QCOMPARE(file.mid(344, 14), QByteArray("scritto\r\norale"));
    QCOMPARE(file.mid(5345, 5), QByteArray("0,00", 5));
    // The three flag bytes written for a ticked box.
    QCOMPARE(file.mid(5862, 3), QByteArray("\x53\xEC\x00", 3));
    // Cleared flag, saved over the same record.
    click(e->chkIdoneo);
    // Saving again overwrites record 1, so the file stays one record long and only the flag bytes
    // change.
    click(e->cmdSalva);
    file = t.readFile(QStringLiteral("S.vai"));
    QCOMPARE(file.size(), TScheda::kSize);
    QCOMPARE(file.mid(5862, 3), QByteArray("\x4E\x6F\x00", 3));
    // Read back, the memo shows its lines again.
    click(e->cmdNuovo);
    click(e->cmdPrimo);
    QCOMPARE(e->txtProve->toPlainText(), QStringLiteral("scritto\norale"));
    QCOMPARE(e->txtConcorrente->text(), name130.left(120));
}

void TestTorneo::unknownFlagKeepsCheckBox()
{
    TestApp t;
    QByteArray bytes;
    // Each flag is exactly three bytes, including its terminating zero, as candidate requires.
    for (const QByteArray &flag : {QByteArray("S\xEC", 3), QByteArray("??", 3), QByteArray("No", 3),
                                   QByteArray("si", 3), QByteArray(" S\xEC", 3), QByteArray("NO", 3)}) {
        const TScheda r = candidate(QStringLiteral("x"), QStringLiteral("1,00"), flag);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    t.writeFile(QStringLiteral("S.vai"), bytes);
    // Nothing is typed, so each Next moves straight on without asking, and the first Next from the
    // blank record shows record 1.
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // Only "Sì" and "No", trimmed and in their own letter case, move the check box.
    const bool expected[] = {true, true, false, false, true, true};
    for (int i = 0; i < 6; ++i) {
        click(e->cmdAvanti);
        QVERIFY2(e->chkIdoneo->isChecked() == expected[i], qPrintable(e->lblPosizione->text()));
    }
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("6"));
}

void TestTorneo::longStoredTextsSurviveSaving()
{
    // A fiscal code and a date longer than the fields' typing limits, as another
    // program may store them: shown whole and saved back whole.
    TestApp t;
    // Both texts are longer than the fields' typing limits, 16 and 10 characters, that inputLimits
    // checks.
    TScheda r = candidate(QStringLiteral("Lungo"));
    const QString code = QStringLiteral("CODICE FISCALE ESTERO 1234567890");
    const QString date = QStringLiteral("1 gennaio 2025, mattina");
    r.setText(F::Responsabile, code);
    r.setText(F::Email, date);
    const QByteArray before(r.bytes(), TScheda::kSize);
    t.writeFile(QStringLiteral("S.vai"), before);
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    click(e->cmdPrimo);
    QCOMPARE(e->txtCodiceFiscale->text(), code);
    QCOMPARE(e->txtDataEsame->text(), date);
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    const TScheda after = recordAt(t.readFile(QStringLiteral("S.vai")), 1);
    QCOMPARE(after.text(F::Responsabile), code);
    QCOMPARE(after.text(F::Email), date);
    // The next record brings the usual limits back.
    click(e->cmdNuovo);
    QCOMPARE(e->txtCodiceFiscale->maxLength(), 16);
    QCOMPARE(e->txtDataEsame->maxLength(), 10);
}

void TestTorneo::noBreakSpacesInDetailsKept()
{
    // Saving an untouched record stores its details as they were.
    TestApp t;
    TScheda r = candidate(QStringLiteral("Spazi"));
    // The text holds no-break spaces and a carriage return and line feed pair, both of which must
    // come back unchanged.
    const QString details = QStringLiteral("Prova\u00a0scritta\r\nVoto: 10\u00a0000");
    r.setText(F::Gare, details);
    t.writeFile(QStringLiteral("S.vai"), QByteArray(r.bytes(), TScheda::kSize));
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // The blank record was not touched, so First loads record 1 without a question.
    click(e->cmdPrimo);
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    QCOMPARE(recordAt(t.readFile(QStringLiteral("S.vai")), 1).text(F::Gare), details);
}

void TestTorneo::accessFailures()
{
    TestApp t;
    t.writeFile(QStringLiteral("S.vai"), session(3));
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    click(e->cmdUltimo);
    // ScopedAccess routes the editor's file access through faulty until the end of this test.
    FaultyAccess faulty;
    ScopedAccess scoped(&faulty);
    faulty.refuseOpen = true;
    // Starting from record 3, each navigation command fails with an error box and leaves the
    // record shown untouched.
    for (ImageButton *b : {e->cmdPrimo, e->cmdIndietro, e->cmdAvanti, e->cmdUltimo}) {
        click(b);
        QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Error, kAccess}}));
        QCOMPARE(e->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(e->txtConcorrente->text(), QStringLiteral("C3"));
    }
    // Save: a plain box, and the number changes only once the record is written.
    click(e->cmdNuovo);
    e->txtConcorrente->setText(QStringLiteral("Nuovo"));
    faulty.refuseOpen = false;
    // The write limit makes the Save fail while writing. It is reported in a plain box, not an
    // error box, and no number is given.
    faulty.writeLimit = 100;
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kAccess}}));
    QCOMPARE(e->lblPosizione->text(), QString());
    faulty.writeLimit = -1;
    // This time the Save fails at the sync step, and still no number is given.
    faulty.refuseSync = true;
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Plain, kAccess}}));
    QCOMPARE(e->lblPosizione->text(), QString());
    // Reset while faulty is still installed.
    faulty.refuseSync = false;
}

void TestTorneo::missingFileIsCreatedEmpty()
{
    TestApp t;
    // The file is never written, so it does not exist when the editor opens.
    TfrmTorneo *e = openEditor(t, QStringLiteral("Sparita.vai"));
    // Navigating on a missing file creates it with zero length and then reports it as empty.
    click(e->cmdAvanti);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kEmpty}}));
    QVERIFY(QFile::exists(t.path(QStringLiteral("Sparita.vai"))));
    QCOMPARE(QFileInfo(t.path(QStringLiteral("Sparita.vai"))).size(), 0);
}

// ---------------------------------------------------------------------------
// Field behaviour.

void TestTorneo::scoreKeys()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    e->txtPunteggio->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e->txtPunteggio);
    e->txtPunteggio->selectAll();
    QTest::keyClick(e->txtPunteggio, Qt::Key_Backspace);
    // Only digits and the comma get in: from "a7 .-e,x5" only 7, comma and 5 are kept.
    typeText(e->txtPunteggio, QStringLiteral("a7 .-e,x5"));
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("7,5"));
    QTest::keyClick(e->txtPunteggio, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->txtPunteggio); // Tab does not leave
    // The cursor goes left of the 5, Delete removes the 5 and Backspace removes the comma, leaving
    // "7".
    QTest::keyClick(e->txtPunteggio, Qt::Key_Left);
    QTest::keyClick(e->txtPunteggio, Qt::Key_Delete);
    QTest::keyClick(e->txtPunteggio, Qt::Key_Backspace);
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("7"));
    typeText(e->txtPunteggio, QStringLiteral(",5"));
    // Return moves on to the notes and writes the score with two decimals: "7,5" becomes "7,50".
    QTest::keyClick(e->txtPunteggio, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), e->txtNote);
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("7,50"));
    // Leaving an empty field, or by a click elsewhere, normalises too.
    e->txtPunteggio->setFocus();
    // setText skips the key filter. A text that cannot be read as a number becomes "0,00" when the
    // field loses focus.
    e->txtPunteggio->setText(QStringLiteral("1,2,3"));
    e->txtConcorrente->setFocus();
    QTRY_COMPARE(e->txtPunteggio->text(), QStringLiteral("0,00"));
}

void TestTorneo::scoreLeftBySave()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    e->txtConcorrente->setText(QStringLiteral("Luca"));
    e->txtPunteggio->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e->txtPunteggio);
    e->txtPunteggio->clear();
    // Leading zeros and a third decimal, so the stored text shows how the score is normalised.
    typeText(e->txtPunteggio, QStringLiteral("007,456"));
    // Save by keyboard shortcut-free path: the button's own click, focus kept in the field.
    QMetaObject::invokeMethod(e, "cmdSalvaClick");
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kInserted}}));
    // "007,456" is rounded to two decimals and loses its leading zeros, giving "7,46", and that
    // same text is what gets stored.
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("7,46"));
    QCOMPARE(recordAt(t.readFile(QStringLiteral("S.vai")), 1).text(F::Punteggio), QStringLiteral("7,46"));
}

void TestTorneo::enterChain()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    QTRY_COMPARE(QApplication::focusWidget(), e->txtConcorrente);
    // The order in which Return moves focus, one field to the next.
    const QList<QWidget *> chain = {e->txtConcorrente, e->txtCodiceFiscale, e->txtProvenienza,
                                    e->txtDataEsame, e->txtProve};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), chain[i + 1]);
    }
    // In the memo Return is ordinary text input, not a focus move.
    QTest::keyClick(e->txtProve, Qt::Key_Return);
    QCOMPARE(e->txtProve->toPlainText(), QStringLiteral("\n")); // a new line, the focus stays
    QCOMPARE(QApplication::focusWidget(), e->txtProve);
    e->txtNote->setFocus();
    // Keypad Enter in the notes wraps around to the first field.
    QTest::keyClick(e->txtNote, Qt::Key_Enter);
    QTRY_COMPARE(QApplication::focusWidget(), e->txtConcorrente);
    QCOMPARE(t.messages().take(), QList<Shown>());
}

void TestTorneo::fiscalCodeUpperCase()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    e->txtCodiceFiscale->setFocus();
    // The leading blank is dropped and the lowercase letters are raised.
    typeText(e->txtCodiceFiscale, QStringLiteral(" rss"));
    QCOMPARE(e->txtCodiceFiscale->text(), QStringLiteral("RSS"));
    typeText(e->txtCodiceFiscale, QStringLiteral(" "));
    QCOMPARE(e->txtCodiceFiscale->text(), QStringLiteral("RSS")); // a blank at the end never shows
    // Only a to z are raised, so the accented letter stays as typed. The result is 16 characters,
    // the field's limit.
    typeText(e->txtCodiceFiscale, QStringLiteral("mrè80a01h501u"));
    QCOMPARE(e->txtCodiceFiscale->text(), QStringLiteral("RSSMRè80A01H501U"));
}

void TestTorneo::dateField()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    // A blank record opens with the fixed clock's today.
    QCOMPARE(e->txtDataEsame->text(), QStringLiteral("09/12/2026"));
    QVERIFY(e->txtDataEsame->isReadOnly());
    e->txtDataEsame->setFocus();
    // Delete and Backspace clear the whole date at once even though the field is read-only.
    QTest::keyClick(e->txtDataEsame, Qt::Key_Delete);
    QCOMPARE(e->txtDataEsame->text(), QString());
    e->txtDataEsame->setText(QStringLiteral("01/01/2020"));
    QTest::keyClick(e->txtDataEsame, Qt::Key_Backspace);
    QCOMPARE(e->txtDataEsame->text(), QString());
    // A digit opens the picker and never edits the date.
    e->txtDataEsame->setText(QStringLiteral("01/01/2020"));
    QLineEdit *pickerTarget = nullptr;
    // whenModal runs the callback once the picker's modal window appears; it records which field
    // the picker serves and cancels it.
    whenModal([&](QWidget *w) {
        auto *picker = qobject_cast<TfrmCalendario *>(w);
        QVERIFY(picker);
        pickerTarget = picker->target();
        QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
    });
    QTest::keyClick(e->txtDataEsame, Qt::Key_5);
    QCOMPARE(pickerTarget, e->txtDataEsame);
    QCOMPARE(e->txtDataEsame->text(), QStringLiteral("01/01/2020"));
    // Once closed, the picker is no longer a child of the editor.
    QVERIFY(e->findChildren<TfrmCalendario *>().isEmpty()); // discarded on closing
}

void TestTorneo::datePickerImportAndCancel()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    e->txtDataEsame->setFocus();
    QTest::keyClick(e->txtDataEsame, Qt::Key_Delete);
    // Annulla on an empty date keeps it empty.
    whenModal(
        [](QWidget *w) { QTest::mouseClick(static_cast<TfrmCalendario *>(w)->btnAnnulla, Qt::LeftButton); });
    // Space opens the picker as a digit does.
    QTest::keyClick(e->txtDataEsame, Qt::Key_Space);
    QCOMPARE(e->txtDataEsame->text(), QString());
    // Importing without touching the calendar gives today.
    QDate started;
    whenModal([&](QWidget *w) {
        auto *picker = static_cast<TfrmCalendario *>(w);
        started = picker->calAppuntamenti->selectedDate();
        QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
    });
    QTest::keyClick(e->txtDataEsame, Qt::Key_Space);
    // The picker opens on today, taken from the fixed clock.
    QCOMPARE(started, QDate(2026, 12, 9));
    QCOMPARE(e->txtDataEsame->text(), QStringLiteral("09/12/2026"));
    // A chosen day is written day first with leading zeros; the next opening starts at today again.
    whenModal([&](QWidget *w) {
        auto *picker = static_cast<TfrmCalendario *>(w);
        started = picker->calAppuntamenti->selectedDate();
        picker->calAppuntamenti->setSelectedDate(QDate(2024, 3, 1));
        QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
    });
    // A letter key opens the picker too, and a fresh picker again starts at today even after a
    // different date was chosen.
    QTest::keyClick(e->txtDataEsame, Qt::Key_A);
    QCOMPARE(started, QDate(2026, 12, 9));
    QCOMPARE(e->txtDataEsame->text(), QStringLiteral("01/03/2024"));
    // The imported date satisfies Save.
    e->txtConcorrente->setText(QStringLiteral("Giulia"));
    // Name and imported date are set and the score keeps its default, so the Save passes every
    // check in saveWarnings.
    click(e->cmdSalva);
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kInserted}}));
}

void TestTorneo::focusColours()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    const QList<QLineEdit *> fields = {e->txtConcorrente, e->txtCodiceFiscale, e->txtProvenienza,
                                       e->txtDataEsame,   e->txtPunteggio,     e->txtNote};
    // Exactly one field, the one holding focus, has the focused background.
    for (QLineEdit *f : fields) {
        f->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f);
        for (QLineEdit *g : fields)
            QCOMPARE(fieldhighlight::background(g),
                     g == f ? fieldhighlight::kFocused : fieldhighlight::kUnfocused);
    }
    // What the user sees: the middle of the empty notes field is yellow.
    e->txtNote->clear();
    // The grab shows what is painted: near the right edge the empty field is yellow, and its
    // leftmost pixel is the outline colour.
    const QImage shot = e->txtNote->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() - 6, shot.height() / 2), QColor(Qt::yellow));
    QCOMPARE(shot.pixelColor(0, shot.height() / 2), fieldhighlight::kOutline);
    QCOMPARE(fieldhighlight::kUnfocused, QColor(QStringLiteral("#F0F8FF")));
}

void TestTorneo::inputLimits()
{
    TestApp t;
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    const QList<QPair<QLineEdit *, int>> limits = {{e->txtConcorrente, 120}, {e->txtCodiceFiscale, 16},
                                                   {e->txtProvenienza, 50},  {e->txtDataEsame, 10},
                                                   {e->txtPunteggio, 15},    {e->txtNote, 500}};
    for (const auto &l : limits)
        QCOMPARE(l.first->maxLength(), l.second);
    // The memo takes 5000 characters, a line break counting two as stored.
    e->txtProve->setFocus();
    // 4998 characters plus "abcd" leave room for only "ab", reaching 5000.
    e->txtProve->insertPlainText(QString(4998, u'x'));
    e->txtProve->insertPlainText(QStringLiteral("abcd"));
    QCOMPARE(e->txtProve->toPlainText().size(), 5000);
    QVERIFY(e->txtProve->toPlainText().endsWith(QStringLiteral("xab")));
    QTextCursor c = e->txtProve->textCursor();
    c.deletePreviousChar();
    c.deletePreviousChar();
    e->txtProve->setTextCursor(c);
    // Two characters are removed, leaving 4998. Each break counts as two, so only the first of the
    // two breaks fits: 4999 shown, 5000 stored.
    e->txtProve->insertPlainText(QStringLiteral("\n\n"));
    QCOMPARE(e->txtProve->toPlainText().size(), 4999); // one break (two stored) fitted
    e->txtConcorrente->setText(QStringLiteral("Memo"));
    click(e->cmdSalva);
    // The inserted message is not under test here and is discarded.
    t.messages().take();
    const TScheda r = recordAt(t.readFile(QStringLiteral("S.vai")), 1);
    QCOMPARE(r.text(F::Gare).size(), 5000);
    // The stored memo is 5000 characters long and ends with the line break as a carriage return
    // and line feed pair.
    QVERIFY(r.text(F::Gare).endsWith(QStringLiteral("\r\n")));
}

void TestTorneo::statusLine()
{
    TestApp t;
    TfrmTorneo *e = openActive(t, QStringLiteral("S.vai"));
    // The whole panel on screen, whatever the size of the test screen.
    e->showNormal();
    e->setGeometry(0, 0, 1100, 800);
    // Waits until the check box is the widget at its own corner, meaning it is laid out and not
    // covered.
    QTRY_VERIFY(e->childAt(e->chkIdoneo->mapTo(e, QPoint(5, 5))) == e->chkIdoneo);
    QCOMPARE(e->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    const QString salva = QStringLiteral("Salva la scheda corrente in archivio.");
    // Moves the mouse over a widget, by default its centre, lets the hover events run and returns
    // the status text.
    auto moveTo = [e](QWidget *w, QPoint at = QPoint(-1, -1)) {
        QTest::mouseMove(w, at == QPoint(-1, -1) ? w->rect().center() : at);
        QCoreApplication::processEvents();
        return e->panInfo->text();
    };
    // Entering the window straight onto a field keeps the first text.
    QCOMPARE(moveTo(e->txtProve), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(moveTo(e->cmdSalva), salva);
    // Fields, the memo, captions and the record number keep it...
    for (QWidget *w : {static_cast<QWidget *>(e->txtConcorrente), static_cast<QWidget *>(e->txtProve),
                       static_cast<QWidget *>(e->lblPosizione), static_cast<QWidget *>(e->txtPunteggio)})
        QCOMPARE(moveTo(w), salva);
    // ...the background and its decorative surfaces empty it.
    for (const char *name : {"bkgNome", "panTesto", "shpInfo", "shpPulsanti01", "Rectangle1", "icoCompletato",
                             "shpSfondo02", "imgDettagli"}) {
        // Each pass first puts a known text in the status line, so an empty text afterwards can
        // only come from the surface.
        QCOMPARE(moveTo(e->chkIdoneo),
                 QStringLiteral("Spunta questa casella per annotare che il candidato è risultato idoneo."));
        QWidget *surface = getChild<QWidget>(e, QString::fromLatin1(name));
        QVERIFY(surface);
        // A corner of the surface that no control covers.
        QCOMPARE(moveTo(surface, QPoint(2, 2)), QString());
    }
    QCOMPARE(moveTo(e->btnCalcolatrice), QStringLiteral("Apri calcolatrice."));
    // The bottom-left corner of the panel, away from any control.
    QCOMPARE(moveTo(e->panel(), QPoint(2, e->panel()->height() - 2)), QString());
    QCOMPARE(moveTo(e->btnVerificaCodice), QStringLiteral("Verifica codice fiscale."));
    QCOMPARE(moveTo(e, QPoint(2, 2)), QString());
}

void TestTorneo::literalTexts()
{
    TestApp t;
    // No session is opened, so these are the form's defaults.
    TfrmTorneo *e = t->frmTorneo();
    QCOMPARE(e->windowTitle(), QStringLiteral(" Sintarel - Gestione sessione"));
    QCOMPARE(e->lblNome->text(), QStringLiteral("Nome Sessione"));
    QCOMPARE(e->txtPunteggio->text(), QStringLiteral("0,00"));
    QCOMPARE(e->chkIdoneo->text(), QStringLiteral("Idoneo"));
    QCOMPARE(e->panel()->size(), QSize(994, 692));
    const QStringList captions = {
        "Candidato:", "Codice fiscale:", "Provenienza:", "Data esame:", "Punteggio totale:", "Note:"};
    const QList<QWidget *> buddies = {e->txtConcorrente, e->txtCodiceFiscale, e->txtProvenienza,
                                      e->txtDataEsame,   e->txtPunteggio,     e->txtNote};
    // Each caption label must be the buddy of the field beside it.
    for (int i = 0; i < captions.size(); ++i) {
        bool found = false;
        for (QLabel *l : e->findChildren<QLabel *>())
            found = found || (l->text() == captions[i] && l->buddy() == buddies[i]);
        QVERIFY2(found, qPrintable(captions[i]));
    }
    const QList<QPair<const char *, QString>> status = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda corrente."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdExcel", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdNonPagati", "Visualizza l'elenco dei candidati che hanno ottenuto l'idoneità."},
        {"cmdConcorso", "Imposta le regole del concorso: prove, punteggio, commissari e graduatoria finale."},
        {"cmdGuida", "Visualizza la pagina della guida in linea sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnEmail", "Verifica codice fiscale."},
        {"btnCalcolatrice", "Apri calcolatrice."},
        {"chkCompletato", "Spunta questa casella per annotare che il candidato è risultato idoneo."},
    };
    // Each widget's accessible description is its status text, and an Enter event sent straight to
    // it shows that text in panInfo.
    for (const auto &s : status) {
        QWidget *w = getChild<QWidget>(e, QString::fromLatin1(s.first));
        QVERIFY2(w, s.first);
        QCOMPARE(w->accessibleDescription(), s.second);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
        QCOMPARE(e->panInfo->text(), s.second);
        // Image buttons also get the hand cursor and a non-empty accessible name.
        if (auto *b = qobject_cast<ImageButton *>(w)) {
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY2(!b->accessibleName().isEmpty(), s.first);
        }
    }
    // The toolbar, left to right.
    const QStringList order = {"cmdNuovo",    "cmdSalva",  "cmdTrova",    "cmdAnteprima",
                               "cmdStampa",   "cmdPrimo",  "cmdIndietro", "lblPosizione",
                               "cmdAvanti",   "cmdUltimo", "cmdExcel",    "cmdNonPagati",
                               "cmdConcorso", "cmdVoti",   "cmdGuida",    "cmdEsci"};
    // The x positions must rise strictly, which places the record number between Previous and
    // Next.
    for (int i = 0; i + 1 < order.size(); ++i)
        QVERIFY(getChild<QWidget>(e, order[i])->x() < getChild<QWidget>(e, order[i + 1])->x());
    // The focus button takes up no space on screen.
    QVERIFY(e->btnFocus->width() == 0 && e->btnFocus->height() == 0);
}

SINTAREL_TEST_MAIN(TestTorneo)
#include "tst_torneo.moc"
