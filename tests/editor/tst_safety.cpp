// Nothing lost by accident: the editor asks before it drops unsaved edits, copies
// a session before the first write of a run, and logs every changed field.
#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/ImageButton.h"
#include "editor/Torneo.h"
#include "lists/CandidateListView.h"
#include "lists/Segnalati.h"
#include "lists/TrovaPagina.h"
#include "shell/Avvio.h"
#include "support/testapp.h"
#include "tools/Calcolatrice_Scientifica.h"
#include "tools/Calendario.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

using F = TScheda::Field;
using Kind = Messages::Kind;
using Answer = Messages::Answer;
using Shown = FakeMessages::Shown;

namespace
{

// Texts of the dialogs and status lines the editor shows; the tests compare them with what the
// fake messages recorded, so the wording here must match the editor's exactly.
const QString kUnsaved =
    QStringLiteral("La scheda corrente contiene modifiche non salvate. Salvarle prima di proseguire?");
const QString kChanged =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kMissingName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del candidato.");
// These two are read from the status panel, not from a dialog, because the save itself goes on.
const QString kBackupFailed = QStringLiteral("Attenzione: copia di sicurezza non riuscita.");
const QString kLogFailed = QStringLiteral("Attenzione: registrazione delle modifiche non riuscita.");

// Only the name and the Responsabile field depend on i, so records are told apart by their names
// C1, C2 and so on; the other fields are fixed values.
TScheda candidate(int i)
{
    TScheda r = TScheda::blank();
    r.setText(F::Concorrente, QStringLiteral("C%1").arg(i));
    r.setText(F::Responsabile, QStringLiteral("CF%1").arg(i));
    r.setText(F::Telefono, QStringLiteral("Roma"));
    r.setText(F::Email, QStringLiteral("01/02/2025"));
    r.setText(F::Gare, QStringLiteral("Prova scritta"));
    r.setText(F::Punteggio, QStringLiteral("10,00"));
    r.setEligible(true); // every candidate is in the eligible list
    return r;
}

// Lays n records end to end, each exactly TScheda::kSize bytes, so record i starts at offset
// (i-1)*kSize.
QByteArray session(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes.append(candidate(i).bytes(), TScheda::kSize);
    return bytes;
}

// The session is opened under the file's base name, so S.vai becomes S, before the window is
// shown, so the editor starts with the file already loaded.
TfrmTorneo *openEditor(TestApp &t, const QString &file)
{
    TfrmTorneo *e = t->frmTorneo();
    t->session().open(t.path(file), QFileInfo(file).completeBaseName());
    e->showWindow();
    return e;
}

// Finds the first line that starts with start, selects it, then clicks and double-clicks its
// centre. QVERIFY returns only from this helper, so a missing line marks the test failed while the
// caller keeps running.
void doubleClickLine(CandidateListView *view, const QString &start)
{
    int row = 0;
    while (row < view->count() && !view->lines().at(row).startsWith(start))
        ++row;
    QVERIFY(row < view->count());
    view->selectRow(row);
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Keys are matched by accessible name, so texts such as C, the comma and = must be the names the
// calculator gives its buttons.
ImageButton *calculatorKey(QWidget *calculator, const QString &name)
{
    for (ImageButton *b : calculator->findChildren<ImageButton *>())
        if (b->accessibleName() == name)
            return b;
    qWarning("no calculator key named %s", qPrintable(name));
    return nullptr;
}

// Makes the edit of a row, as a user would.
void edit(TfrmTorneo *e, const QString &how)
{
    // Each branch leaves one field changed, which edited and editedField mirror; any other text,
    // such as untouched, changes nothing.
    if (how == "typed") {
        e->txtNote->setFocus();
        typeText(e->txtNote, QStringLiteral("corretto"));
    } else if (how == "date picked") {
        // The handler is set up before the key press that opens the picker, because the modal
        // dialog holds the press until it closes.
        whenModal([](QWidget *w) {
            auto *picker = qobject_cast<TfrmCalendario *>(w);
            QVERIFY(picker);
            picker->calAppuntamenti->setSelectedDate(QDate(2026, 7, 15));
            picker->btnImportaData->click();
        });
        // Pressing A in the exam date field is what opens the calendar here.
        QTest::keyClick(e->txtDataEsame, Qt::Key_A);
    } else if (how == "score imported") {
        whenModal([](QWidget *w) {
            QVERIFY(qobject_cast<TfrmCalcolatrice_Scientifica *>(w));
            // Clears, then computes 27,5 + 30 = 57,5, which the editor shows as 57,5 and stores as
            // 57,50.
            for (const char *k : {"C", "2", "7", ",", "5", "+", "3", "0", "="})
                calculatorKey(w, QString::fromLatin1(k))->click();
            getChild<QPushButton>(w, QStringLiteral("btnImporta"))->click();
        });
        e->btnCalcolatrice->click();
    }
}

// Record 2 as Save stores it after the edit of a row.
TScheda edited(const QString &how)
{
    // Starts from candidate(2) because every edit is made on stored record 2.
    TScheda r = candidate(2);
    if (how == "typed")
        r.setText(F::Note, QStringLiteral("corretto"));
    else if (how == "date picked")
        r.setText(F::Email, QStringLiteral("15/07/2026"));
    else if (how == "score imported")
        r.setText(F::Punteggio, QStringLiteral("57,50"));
    return r;
}

// Reads back the widget the given edit changed, so a cancelled command can be shown to have kept
// the edit.
QString editedField(TfrmTorneo *e, const QString &how)
{
    if (how == "typed")
        return e->txtNote->text();
    if (how == "date picked")
        return e->txtDataEsame->text();
    // Any other text falls through to the score field.
    return e->txtPunteggio->text();
}

// The log sits next to the session as name.log. One trailing newline is dropped before splitting
// so the last line does not give an empty entry, and an empty file gives no lines rather than one
// empty line.
QStringList logLines(TestApp &t, const QString &session)
{
    QString text = QString::fromUtf8(t.readFile(session + QStringLiteral(".log")));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Lists the copies of one session in the Backup folder of the test directory.
QStringList backupsOf(TestApp &t, const QString &session)
{
    return backup::copiesOf(t.path(QStringLiteral("Backup")), session);
}

} // namespace

class TestSafety : public QObject
{
    Q_OBJECT
private slots:
    void unsavedEdits_data();
    void unsavedEdits();
    void saveRefusedStays();
    void backupOnFirstWrite();
    void backupFailureStillSaves();
    void logLinesOfSaves();
    void logFailureKeepsTheSave();
};

// ---------------------------------------------------------------------------
// Every command that replaces the fields, from stored record 2 of 3.

void TestSafety::unsavedEdits_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("how");   // the edit made before the command
    QTest::addColumn<int>("answer");    // -1 when nothing may be asked
    QTest::addColumn<QString>("after"); // record number shown once the command went on ("" = blank)
    // The second value is the record shown once the command goes on from record 2 of 3. First and
    // Previous give 1, Next and Last give 3, New gives a blank, and both recalls pick record 3
    // from a list; Close's value is never compared.
    const QList<QPair<QString, QString>> commands = {
        {"First", "1"},         {"Previous", "1"},        {"Next", "3"},  {"Last", "3"}, {"New", ""},
        {"Recall search", "3"}, {"Recall eligible", "3"}, {"Close", "-"},
    };
    for (const auto &c : commands) {
        // Without an edit nothing may be asked, so the answer is -1 and there is one row for the
        // command.
        QTest::addRow("%s, untouched", qPrintable(c.first)) << c.first << "untouched" << -1 << c.second;
        // Each command is also run with each of three edits and three answers: ten rows per
        // command, eighty in all.
        for (const char *how : {"typed", "date picked", "score imported"})
            for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel})
                QTest::addRow("%s, %s, %s", qPrintable(c.first), how,
                              a == Answer::Yes  ? "Sì"
                              : a == Answer::No ? "No"
                                                : "Annulla")
                    << c.first << QString::fromLatin1(how) << int(a) << c.second;
    }
}

void TestSafety::unsavedEdits()
{
    QFETCH(QString, command);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QString, after);
    TestApp t;
    const QByteArray before = session(3);
    t.writeFile(QStringLiteral("S.vai"), before);
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // First then Next puts the editor on stored record 2, which the label check confirms.
    e->cmdPrimo->click();
    e->cmdAvanti->click();
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
    edit(e, how);
    // The edit itself must show no dialog; any message left here would be mistaken for the
    // command's.
    QCOMPARE(t.messages().take(), QList<Shown>());
    QCOMPARE(e->hasUnsavedChanges(), how != "untouched");
    const bool asked = answer >= 0;
    // The answer is queued before the command runs, because the question is asked during the
    // click.
    if (asked)
        t.messages().answerQuestion(Answer(answer));
    // The command goes on unless the user cancels; No drops the edit and still goes on.
    const bool goesOn = !asked || Answer(answer) != Answer::Cancel;

    bool listOpen = false;
    if (command.startsWith(QLatin1String("Recall"))) {
        const bool search = command == "Recall search";
        whenModal([&](QWidget *w) {
            CandidateListView *list = nullptr;
            // The search window needs its search run to fill its list; the eligible list is
            // already filled, since every candidate is eligible.
            if (auto *s = qobject_cast<TfrmTrovaPagina *>(w)) {
                s->btnCerca->click();
                list = s->lstRecords;
            } else {
                list = qobject_cast<TfrmSegnalati *>(w)->lstRecords;
            }
            doubleClickLine(list, QStringLiteral("C3 "));
            // Whether the list window is still visible after the double-click shows whether the
            // recall went on; it is read before the window is closed.
            listOpen = w->isVisible();
            w->close();
        });
        (search ? e->cmdTrova : e->cmdIdonei)->click();
    } else if (command == "Close") {
        // The path the window manager's close takes.
        e->windowHandle()->close();
    } else {
        // Maps the other commands to their buttons; anything unmatched is New.
        ImageButton *b = command == "First"      ? e->cmdPrimo
                         : command == "Previous" ? e->cmdIndietro
                         : command == "Next"     ? e->cmdAvanti
                         : command == "Last"     ? e->cmdUltimo
                                                 : e->cmdNuovo;
        b->click();
    }

    QList<Shown> expected;
    // Sì adds the save confirmation after the question; No and Annulla add nothing.
    if (asked)
        expected.append({Kind::Question, kUnsaved});
    if (asked && Answer(answer) == Answer::Yes)
        expected.append({Kind::Information, kChanged});
    QCOMPARE(t.messages().take(), expected);
    // Any problem the fake messages recorded fails the test, with all of them joined into the
    // failure text.
    QVERIFY2(t.messages().problems().isEmpty(), qPrintable(t.messages().problems().join(u';')));

    // The file: record 2 stored with the edit only after Sì.
    QByteArray file = before;
    if (asked && Answer(answer) == Answer::Yes) {
        const TScheda r = edited(how);
        // Record 2 starts at offset kSize, so replacing kSize bytes there swaps in the saved
        // record and leaves records 1 and 3 as they were.
        file.replace(TScheda::kSize, TScheda::kSize, QByteArray(r.bytes(), TScheda::kSize));
    }
    QCOMPARE(t.readFile(QStringLiteral("S.vai")), file);

    // What is shown: the command's record, or the edited record 2 still there.
    if (command == "Close") {
        // Close hides the editor and shows the start window only when it goes on.
        QCOMPARE(e->isVisible(), !goesOn);
        QCOMPARE(t->frmAvvio()->isVisible(), goesOn);
    }
    if (command.startsWith(QLatin1String("Recall")))
        QCOMPARE(listOpen, !goesOn); // Annulla stays in the list
    if (!goesOn) {
        QCOMPARE(e->lblPosizione->text(), QStringLiteral("2"));
        // After Annulla the edit is still in its widget: the calculator result shows as 57,5,
        // while the stored form would be 57,50.
        QCOMPARE(editedField(e, how), how == "typed"         ? QStringLiteral("corretto")
                                      : how == "date picked" ? QStringLiteral("15/07/2026")
                                                             : QStringLiteral("57,5"));
        QVERIFY(e->hasUnsavedChanges());
    } else if (command != "Close") {
        QCOMPARE(e->lblPosizione->text(), after);
        // The name shown is C followed by the record number, as candidate builds it, and empty for
        // New.
        QCOMPARE(e->txtConcorrente->text(), after.isEmpty() ? QString() : QStringLiteral("C") + after);
        QVERIFY(!e->hasUnsavedChanges());
    }
}

void TestSafety::saveRefusedStays()
{
    // Sì runs Save with its checks: without a name nothing is stored and nothing moves.
    TestApp t;
    const QByteArray before = session(3);
    t.writeFile(QStringLiteral("S.vai"), before);
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // Clearing the name on record 3 is an edit that Save refuses.
    e->cmdUltimo->click();
    e->txtConcorrente->clear();
    // Both a move and New are tried: each asks, runs Save on Sì, shows the missing-name warning,
    // and stays on record 3 with the name still empty.
    for (ImageButton *b : {e->cmdIndietro, e->cmdNuovo}) {
        t.messages().answerQuestion(Answer::Yes);
        b->click();
        QCOMPARE(t.messages().take(),
                 QList<Shown>({{Kind::Question, kUnsaved}, {Kind::Warning, kMissingName}}));
        QCOMPARE(e->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(e->txtConcorrente->text(), QString());
    }
    t.messages().answerQuestion(Answer::Yes);
    // close() on the window handle returns false when the editor refuses to close.
    QVERIFY(!e->windowHandle()->close());
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Question, kUnsaved}, {Kind::Warning, kMissingName}}));
    QVERIFY(e->isVisible());
    // None of the three refused saves wrote anything.
    QCOMPARE(t.readFile(QStringLiteral("S.vai")), before);
    // A blank record left as New made it asks nothing, whatever the command.
    t.messages().answerQuestion(Answer::No);
    // No drops the cleared name, so New then shows a blank record that has no unsaved changes.
    e->cmdNuovo->click();
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Question, kUnsaved}}));
    e->cmdNuovo->click();
    e->cmdAvanti->click();
    QCOMPARE(t.messages().take(), QList<Shown>());
    // Next from the blank record goes to record 1, as a move from a blank position does.
    QCOMPARE(e->lblPosizione->text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// Backups.

void TestSafety::backupOnFirstWrite()
{
    TestApp t;
    const QByteArray before = session(3);
    t.writeFile(QStringLiteral("Giugno.vai"), before);
    // An empty session, used below to show that nothing is copied from it.
    t.writeFile(QStringLiteral("Vuota.vai"), {});
    TfrmTorneo *e = openEditor(t, QStringLiteral("Giugno.vai"));
    e->cmdPrimo->click();
    e->txtNote->setText(QStringLiteral("prima correzione"));
    e->cmdSalva->click();
    // The copy's name is the session's name followed by the fake clock's time at the first write.
    const QString first = QStringLiteral("Giugno 2026-12-09 10.30.00.vai");
    QCOMPARE(backupsOf(t, QStringLiteral("Giugno")), QStringList({first}));
    // The copy is the file as it was before the write.
    QCOMPARE(t.readFile(QStringLiteral("Backup/") + first), before);
    // Later writes in the same run make none, whatever the clock says.
    t.clock().date = QDate(2026, 12, 10);
    e->txtNote->setText(QStringLiteral("seconda correzione"));
    e->cmdSalva->click();
    e->cmdNuovo->click();
    e->txtConcorrente->setText(QStringLiteral("Nuovo"));
    e->cmdSalva->click();
    // The list is unchanged although the clock moved to another day and the session was written
    // twice more, once with a new record.
    QCOMPARE(backupsOf(t, QStringLiteral("Giugno")), QStringList({first}));
    // An empty session has nothing to keep.
    e->close();
    e = openEditor(t, QStringLiteral("Vuota.vai"));
    e->txtConcorrente->setText(QStringLiteral("Primo"));
    e->cmdSalva->click();
    QCOMPARE(backupsOf(t, QStringLiteral("Vuota")), QStringList());
    // The Backup folder as a whole still holds only the first copy, so the empty session left
    // nothing there under any name.
    QCOMPARE(QDir(t.path(QStringLiteral("Backup"))).entryList(QDir::Files), QStringList({first}));
    // After saving into the empty session the panel shows its usual ready text, not a backup
    // warning.
    QCOMPARE(e->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Drains the messages the saves showed; this test does not check them.
    t.messages().take();
}

void TestSafety::backupFailureStillSaves()
{
    TestApp t;
    t.writeFile(QStringLiteral("S.vai"), session(2));
    t.writeFile(QStringLiteral("Backup"), "not a folder"); // the copies have nowhere to go
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    // The last record of two is record 1, which is read back from disk below.
    e->cmdUltimo->click();
    e->txtNote->setText(QStringLiteral("nota"));
    e->cmdSalva->click();
    // The save still confirms as usual; the failed copy is reported only in the status panel.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    QCOMPARE(e->panInfo->text(), kBackupFailed);
    SessionFile file(t.path(QStringLiteral("S.vai")));
    QCOMPARE(file.read(1).text(F::Note), QStringLiteral("nota"));
    // The file is closed before the editor writes to it again.
    file.close();
    // The copy is tried again at the next write, and then the warning goes.
    QFile::remove(t.path(QStringLiteral("Backup")));
    e->txtNote->setText(QStringLiteral("nota 2"));
    e->cmdSalva->click();
    t.messages().take();
    // Exactly one copy exists after the retry, and the panel no longer shows the warning.
    QCOMPARE(backupsOf(t, QStringLiteral("S")).size(), 1);
    QCOMPARE(e->panInfo->text(), QString());
}

// ---------------------------------------------------------------------------
// The change log.

void TestSafety::logLinesOfSaves()
{
    TestApp t;
    t.writeFile(QStringLiteral("Esami.vai"), session(2));
    TfrmTorneo *e = openEditor(t, QStringLiteral("Esami.vai"));
    // Every save here runs at the same fake time, so each log line starts with the same timestamp.
    const QString when = changelog::timestamp(t.clock().now());
    // A correction: one line per changed field, old and new value.
    e->cmdUltimo->click();
    e->txtPunteggio->setText(QStringLiteral("24,75"));
    // The tab and newline typed here appear as \t and \n escapes in the log, so each change stays
    // on one tab-separated line.
    e->txtProve->setPlainText(QStringLiteral("Scritto\tcon pause\norale"));
    e->chkIdoneo->setChecked(false);
    e->cmdSalva->click();
    // Saving again without a change adds nothing.
    e->cmdSalva->click();
    // A new record: its fields, each as a new value.
    e->cmdNuovo->click();
    e->txtConcorrente->setText(QStringLiteral("Verdi Anna"));
    e->cmdSalva->click();
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged},
                                                {Kind::Information, kChanged},
                                                {Kind::Information, kInserted}}));
    // Each line is time, record number, field label, old value and new value, with (nuova scheda)
    // as the old value of a new record. Record 2's lines follow a fixed field order, not the order
    // of the edits, and the new record lists its name plus the date, score and eligibility the
    // editor filled in.
    const QStringList expected = {
        when + "\t2\tProve sostenute\tProva scritta\tScritto\\tcon pause\\norale",
        when + "\t2\tPunteggio totale\t10,00\t24,75",
        when + "\t2\tIdoneo\tSì\tNo",
        when + "\t3\tCandidato\t(nuova scheda)\tVerdi Anna",
        when + "\t3\tData esame\t(nuova scheda)\t09/12/2026",
        when + "\t3\tPunteggio totale\t(nuova scheda)\t0,00",
        when + "\t3\tIdoneo\t(nuova scheda)\tNo",
    };
    QCOMPARE(logLines(t, QStringLiteral("Esami")), expected);
    // The timestamp begins with the fake clock's time in ISO form, so the clock TestApp sets is
    // the one that reaches the log.
    QVERIFY(when.startsWith(QLatin1String("2026-12-09T10:30:00")));
}

void TestSafety::logFailureKeepsTheSave()
{
    TestApp t;
    t.writeFile(QStringLiteral("S.vai"), session(1));
    QVERIFY(QDir(t.folder()).mkdir(QStringLiteral("S.log"))); // the log cannot be opened
    TfrmTorneo *e = openEditor(t, QStringLiteral("S.vai"));
    e->cmdPrimo->click();
    e->txtConcorrente->setText(QStringLiteral("C1 corretto"));
    e->cmdSalva->click();
    // The save is confirmed and kept despite the log failure; only the status panel reports it.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kChanged}}));
    QCOMPARE(e->panInfo->text(), kLogFailed);
    // The edit counts as saved, so leaving the record would ask nothing.
    QVERIFY(!e->hasUnsavedChanges());
    SessionFile file(t.path(QStringLiteral("S.vai")));
    // The record was rewritten in place, not appended.
    QCOMPARE(file.count(), 1);
    QCOMPARE(file.read(0).text(F::Concorrente), QStringLiteral("C1 corretto"));
    file.close();
}

SINTAREL_TEST_MAIN(TestSafety)
#include "tst_safety.moc"
