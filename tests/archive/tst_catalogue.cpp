/*
 * Tests the session catalogue: the creation window, the session list window, and the name check
 * and file creation beneath them. Each test builds a fresh TestApp and reaches a window through
 * the start screen's buttons, as a user would. It then drives the window with typed keys, pastes
 * and clicks. Afterwards it compares the messages recorded by the fake message sink, the window
 * left visible, and the folder's files before and after. The create, nameRules and remove tests
 * take their cases from the matching _data functions through QFETCH.
 */
#include "archive/ApriArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/InstructionBanner.h"
#include "archive/catalogue.h"
#include "common/FieldHighlight.h"
#include "common/ImageButton.h"
#include "common/errors.h"
#include "editor/Torneo.h"
#include "shell/Avvio.h"
#include "support/testapp.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

// Lets QTest::addColumn<P> and QFETCH carry NameProblem values between nameRules_data and
// nameRules.
Q_DECLARE_METATYPE(catalogue::NameProblem)

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

// The "empty" and "only blanks" rows both expect this warning, so a name made only of blanks
// counts as empty.
const QString kEmptyName =
    QStringLiteral("Attenzione: per creare la nuova sessione è necessario indicarne il nome.");
// The rows expecting this show that the match with an existing file ignores letter case (accented
// capitals and a capital extension included) and surrounding blanks.
const QString kUsed =
    QStringLiteral("Attenzione: il nome della sessione indicato è già stato utilizzato in "
                   "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera aprire una "
                   "sessione già creata, premere il pulsante Apri sessione esistente.");
// The only creation message shown as Information; create() picks the expected Kind by comparing
// against this constant.
const QString kCreated =
    QStringLiteral("Il file di archivio relativo alla nuova sessione è stato creato con "
                   "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco delle sessioni "
                   "esistenti.");
const QString kNoSessions = QStringLiteral("Attenzione: l'elenco non contiene nessuna sessione.");
// Shown as a Confirmation before every deletion attempt, whatever the answer; remove() always
// expects it first.
const QString kConfirm =
    QStringLiteral("Si sta per eliminare la sessione selezionata. Si ricorda che il file "
                   "eliminato non potrà essere recuperato.\r\n\r\nSi conferma "
                   "l'eliminazione dell'archivio?");
// The Information outcome of a deletion; every other outcome in remove_data is a Warning.
const QString kDeleted = QStringLiteral("La sessione è stata eliminata con successo.");

// Everything in the folder but the password store, sorted, subfolders marked with "/".
QStringList folderContents(const TestApp &t)
{
    QStringList names;
    // Hidden and System are included so that any file the program leaves in the folder shows up in
    // the before/after comparisons; NoDotAndDotDot keeps "." and ".." out.
    const QFileInfoList entries =
        QDir(t.folder())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        // Excluding this one name keeps before/after comparisons independent of whether that file
        // exists.
        if (fi.fileName() != QLatin1String("unins000.dll"))
            names << fi.fileName() + (fi.isDir() ? QStringLiteral("/") : QString());
    }
    return names;
}

// Item texts in display order, so tests compare the list's order as well as its contents.
QStringList entries(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Shows the start screen and clicks its create button, then returns the form held by the app so
// the caller can wait for it to become active.
TfrmCreaArchivio *showCreate(TestApp &t)
{
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnCreazione, Qt::LeftButton);
    return t->frmCreaArchivio();
}

// Same route as showCreate but through the open button; each call shows the list anew, which
// listOrderAndCount relies on to see files written in between.
TfrmApriArchivio *showList(TestApp &t)
{
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
    return t->frmApriArchivio();
}

// Going through the clipboard and Ctrl+V puts characters in the field that the per-key filter
// drops when typed (slash, colon, tab), so the "paste" rows reach the name check with them.
void paste(QLineEdit *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void create_data();
    void create();
    void nameRules_data();
    void nameRules();
    void keyFilterAndLimit();
    void showingResetsTheName();
    void createFailureReachesGeneralReport();
    void createNeverReplaces();
    void listOrderAndCount();
    void openHandsOverToEditor();
    void remove_data();
    void remove();
    void removeWarnings();
    void literalTexts();
};

void TestCatalogue::create_data()
{
    QTest::addColumn<QString>("existing"); // a file already in the folder, or ""
    QTest::addColumn<QString>("how");      // "type" or "paste"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // create() appends this name to the folder listing taken before and sorts it to get the
    // expected listing.
    QTest::addColumn<QString>("created"); // the new file, or "" when none

    const QString characters = catalogue::problemText(catalogue::NameProblem::Characters);
    const QString reserved = catalogue::problemText(catalogue::NameProblem::Reserved);
    const QString tooLong = catalogue::problemText(catalogue::NameProblem::TooLong);
    const QString trailing = catalogue::problemText(catalogue::NameProblem::TrailingDot);

    QTest::newRow("empty") << ""
                           << "type"
                           << "" << kEmptyName << "";
    QTest::newRow("only blanks") << ""
                                 << "type"
                                 << "    " << kEmptyName << "";
    // Surrounding blanks are trimmed before the name is used: "  Esami giugno  " becomes "Esami
    // giugno.vai".
    QTest::newRow("blanks around") << ""
                                   << "type"
                                   << "  Esami giugno  " << kCreated << "Esami giugno.vai";
    // A typed '|' passes the key filter (see keyFilterAndLimit) and is refused only when Applica
    // is pressed.
    QTest::newRow("typed vertical bar refused at creation") << ""
                                                            << "type"
                                                            << "a|b" << characters << "";
    QTest::newRow("typed final dot") << ""
                                     << "type"
                                     << "Prova. " << trailing << "";
    // The key filter drops ':', '/' and '?' as they are typed, leaving "Sessione 12", which is
    // then created.
    QTest::newRow("typed refused characters vanish") << ""
                                                     << "type"
                                                     << "Sessione: 1/2?" << kCreated << "Sessione 12.vai";
    QTest::newRow("accented") << ""
                              << "type"
                              << "Sessione è" << kCreated << "Sessione è.vai";
    // With "Prova.vai" present, " Prova" trimmed matches it and the used-name warning appears; no
    // file is written.
    QTest::newRow("same name") << "Prova.vai"
                               << "type"
                               << " Prova " << kUsed << "";
    QTest::newRow("other letter case") << "Prova.vai"
                                       << "type"
                                       << "PROVA" << kUsed << "";
    QTest::newRow("extension in capitals") << "ESAME.VAI"
                                           << "type"
                                           << "esame" << kUsed << "";
    QTest::newRow("accented other case") << "ÈSAME.vai"
                                         << "type"
                                         << "èsame" << kUsed << "";
    QTest::newRow("pasted slash") << ""
                                  << "paste"
                                  << "a/b" << characters << "";
    // Refused for its slash; create() also verifies that no fuori.vai appears beside the program
    // folder.
    QTest::newRow("pasted climbing out") << ""
                                         << "paste"
                                         << "../fuori" << characters << "";
    QTest::newRow("pasted colon") << ""
                                  << "paste"
                                  << "c:d" << characters << "";
    QTest::newRow("pasted backslash") << ""
                                      << "paste"
                                      << "a\\b" << characters << "";
    QTest::newRow("pasted question mark") << ""
                                          << "paste"
                                          << "perché?" << characters << "";
    QTest::newRow("pasted tab") << ""
                                << "paste"
                                << "a\tb" << characters << "";
    // Device names are refused in any letter case and also when followed by an extension, as the
    // next two rows show.
    QTest::newRow("pasted reserved") << ""
                                     << "paste"
                                     << "CON" << reserved << "";
    QTest::newRow("pasted reserved, other case") << ""
                                                 << "paste"
                                                 << "com1" << reserved << "";
    QTest::newRow("pasted reserved with a dot") << ""
                                                << "paste"
                                                << "Nul.old" << reserved << "";
    // Only starts like CON, so it is not a device name and is created.
    QTest::newRow("not reserved") << ""
                                  << "paste"
                                  << "CONCORSO" << kCreated << "CONCORSO.vai";
    // The field's limit is 250 characters, so the whole string gets in and the name check reports
    // TooLong.
    QTest::newRow("pasted too long") << ""
                                     << "paste" << QString(250, u'è') << tooLong << "";
}

void TestCatalogue::create()
{
    QFETCH(QString, existing);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, created);
    TestApp t;
    // Non-empty bytes let the final readFile check show that a refused creation neither truncated
    // nor replaced the existing file.
    const QByteArray existingBytes("dati preziosi");
    if (!existing.isEmpty())
        t.writeFile(existing, existingBytes);
    // Taken after the existing file is written, so only files the window creates differ.
    const QStringList before = folderContents(t);
    TfrmCreaArchivio *w = showCreate(t);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Activation and focus arrive asynchronously; typing before the field has focus would send the
    // keys elsewhere.
    QTRY_COMPARE(QApplication::focusWidget(), w->txtFile);
    if (how == "type")
        typeText(w->txtFile, input);
    else
        paste(w->txtFile, input);
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    // Exactly one message per attempt; its Kind is Information for kCreated and Warning for every
    // other row.
    QCOMPARE(t.messages().take(),
             QList<Shown>({{message == kCreated ? Kind::Information : Kind::Warning, message}}));
    QStringList after = before;
    if (!created.isEmpty()) {
        after << created;
        after.sort();
        // A new session file is created empty.
        QCOMPARE(QFileInfo(t.path(created)).size(), 0);
        QCOMPARE(t.visibleWindow(), t->frmAvvio()); // created, not opened
        QCOMPARE(w->createdPath(), t.path(created));
    } else {
        QCOMPARE(t.visibleWindow(), w);
        // After a refusal the window stays open and focus returns to the name field; for the
        // used-name warning focus is not checked.
        if (message != kUsed)
            QTRY_COMPARE(QApplication::focusWidget(), w->txtFile);
    }
    QCOMPARE(folderContents(t), after);
    // Guards the "../fuori" row: nothing may be written outside the program folder.
    QVERIFY(!QFile::exists(t.folder() + QStringLiteral("../fuori.vai")));
    if (!existing.isEmpty())
        QCOMPARE(t.readFile(existing), existingBytes);
}

void TestCatalogue::nameRules_data()
{
    using P = catalogue::NameProblem;
    QTest::addColumn<QString>("name");
    QTest::addColumn<P>("problem");
    QTest::newRow("plain") << "Esami giugno" << P::None;
    QTest::newRow("accents") << "Sessione è Nicolò" << P::None;
    QTest::newRow("inner dots") << "v1.2 finale" << P::None;
    // CONCORSO, COM10 and COM0 only resemble device names; the rows below show COM1 to COM9 and
    // LPT1 to LPT9 are reserved.
    QTest::newRow("starts like a device") << "CONCORSO" << P::None;
    QTest::newRow("device and a letter") << "COM10" << P::None;
    QTest::newRow("COM0 is no device") << "COM0" << P::None;
    // Each of these nine characters is placed between "a" and "b", giving one row per character.
    for (const char *c : {"<", ">", ":", "\"", "/", "\\", "|", "?", "*"})
        QTest::addRow("character %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << P::Characters;
    QTest::newRow("control character") << "a\x01b" << P::Characters;
    QTest::newRow("final dot") << "Prova." << P::TrailingDot;
    // A name of dots alone ends in a dot, and a final blank is reported with the same problem.
    QTest::newRow("dots only") << ".." << P::TrailingDot;
    QTest::newRow("final blank") << "Prova " << P::TrailingDot;
    for (const char *d : {"CON", "prn", "Aux", "NUL", "COM1", "com9", "LPT1", "lpt9"})
        QTest::addRow("device %s", d) << QString::fromLatin1(d) << P::Reserved;
    // The part before the first dot decides: "nul.txt" and "LPT3 .old" (blank before the dot) are
    // both reserved.
    QTest::newRow("device with extension") << "nul.txt" << P::Reserved;
    QTest::newRow("device, blank, extension") << "LPT3 .old" << P::Reserved;
}

void TestCatalogue::nameRules()
{
    QFETCH(QString, name);
    QFETCH(catalogue::NameProblem, problem);
    // A fresh empty folder, so no existing file affects the result of checkName.
    const QTemporaryDir folder;
    QCOMPARE(catalogue::checkName(folder.path(), name), problem);
    // Every problem other than None must have text, since the creation window shows that text as
    // its warning.
    if (problem != catalogue::NameProblem::None)
        QVERIFY(!catalogue::problemText(problem).isEmpty());
}

void TestCatalogue::keyFilterAndLimit()
{
    TestApp t;
    TfrmCreaArchivio *w = showCreate(t);
    // Every character before "|x" is dropped by the key filter as it is typed, the accented
    // capitals and symbols included; only '|' and 'x' remain.
    typeText(w->txtFile, QStringLiteral("\"*/:<>?\\°ÇÑçñ|x"));
    QCOMPARE(w->txtFile->text(), QStringLiteral("|x"));
    w->txtFile->clear();
    // 251 keys typed, 250 kept: the field stops at its maxLength of 250.
    typeText(w->txtFile, QString(251, u'a'));
    QCOMPARE(w->txtFile->text(), QString(250, u'a'));
    // Enter means nothing here.
    QTest::keyClick(w->txtFile, Qt::Key_Return);
    // No message and the window stays visible.
    QCOMPARE(t.messages().take(), QList<Shown>());
    QCOMPARE(t.visibleWindow(), w);
}

void TestCatalogue::showingResetsTheName()
{
    TestApp t;
    TfrmCreaArchivio *w = showCreate(t);
    QVERIFY(QTest::qWaitForWindowActive(w));
    typeText(w->txtFile, QStringLiteral("bozza"));
    // The field shows the focused background while it has focus.
    QTRY_COMPARE(fieldhighlight::background(w->txtFile), fieldhighlight::kFocused);
    // Annulla returns to the start screen and writes no file.
    QTest::mouseClick(w->btnAnnulla, Qt::LeftButton);
    QCOMPARE(t.visibleWindow(), t->frmAvvio());
    QCOMPARE(folderContents(t), QStringList());
    w = showCreate(t);
    // Showing the window again clears the "bozza" typed before.
    QCOMPARE(w->txtFile->text(), QString());
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(QApplication::focusWidget(), w->txtFile);
    w->btnApplica->setFocus();
    // Moving focus to the button switches the field to the unfocused background.
    QTRY_COMPARE(fieldhighlight::background(w->txtFile), fieldhighlight::kUnfocused);
    // The title-bar close leads back to the start screen as well.
    w->close();
    QCOMPARE(t.visibleWindow(), t->frmAvvio());
}

void TestCatalogue::createFailureReachesGeneralReport()
{
    TestApp t;
    TfrmCreaArchivio *w = showCreate(t);
    typeText(w->txtFile, QStringLiteral("Prova"));
    // The program folder vanishes: the file cannot be created.
    const QString folder = t.folder();
    // With the folder gone, creating the file must fail.
    QVERIFY(QDir(folder).removeRecursively());
    QTest::mouseClick(w->btnApplica, Qt::LeftButton);
    const QList<Shown> shown = t.messages().take();
    // Recreated before the comparisons, since a failing QCOMPARE returns from the test at once and
    // would leave the folder missing.
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, Kind::GeneralError);
    // The error is reported as a GeneralError whose text names the file it could not create.
    QVERIFY2(shown.first().text.contains(QStringLiteral("Prova.vai")), qPrintable(shown.first().text));
    QCOMPARE(t.visibleWindow(), w); // the window stays open
}

void TestCatalogue::createNeverReplaces()
{
    TestApp t;
    t.writeFile(QStringLiteral("X.vai"), QByteArray("abc"));
    // createSession itself throws on an existing file, independent of the window's check, and the
    // file's bytes stay "abc".
    QVERIFY_THROWS_EXCEPTION(SintarelError, catalogue::createSession(t.path(QStringLiteral("X.vai"))));
    QCOMPARE(t.readFile(QStringLiteral("X.vai")), QByteArray("abc"));
}

void TestCatalogue::listOrderAndCount()
{
    TestApp t;
    // Only names ending in ".vai", in any case, are listed: note.txt, the bare "vai" and
    // sotto/D.vai in a subfolder are not.
    for (const char *name :
         {"b.vai", "A.vai", "C.vai", "prova.vai", "PROVA2.vai", "E.VAI", "note.txt", "vai"})
        t.writeFile(QString::fromLatin1(name), {});
    QVERIFY(QDir(t.folder()).mkpath(QStringLiteral("sotto")));
    t.writeFile(QStringLiteral("sotto/D.vai"), {});
    TfrmApriArchivio *w = showList(t);
    // Sorted ignoring letter case: A, b, C, E, prova, PROVA2.
    QCOMPARE(entries(w->lstFiles),
             QStringList({"A.vai", "b.vai", "C.vai", "E.VAI", "prova.vai", "PROVA2.vai"}));
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono state create 6 sessioni."));
    QCOMPARE(w->lstFiles->selectionMode(), QAbstractItemView::SingleSelection);
    // A session created meanwhile is listed at the next showing.
    w->close();
    t.writeFile(QStringLiteral("B2.vai"), {});
    w = showList(t);
    // B2.vai sorts after A.vai and b.vai, so it lands at row 2, and the count rises to 7.
    QCOMPARE(entries(w->lstFiles).indexOf(QStringLiteral("B2.vai")), 2);
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono state create 7 sessioni."));
}

void TestCatalogue::openHandsOverToEditor()
{
    TestApp t;
    t.writeFile(QStringLiteral("Esami giugno.vai"), {});
    t.writeFile(QStringLiteral("Altro.vai"), {});
    TfrmApriArchivio *w = showList(t);
    // Double-clicking does not open.
    QListWidgetItem *item = w->lstFiles->item(1);
    w->lstFiles->setCurrentItem(item);
    QTest::mouseDClick(w->lstFiles->viewport(), Qt::LeftButton, {},
                       w->lstFiles->visualItemRect(item).center());
    QCOMPARE(t.visibleWindow(), w);
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    TfrmTorneo *e = t->frmTorneo();
    // Only the open button hands over: the editor is shown with the session path set, the name
    // without ".vai" and an empty position label, and no message.
    QCOMPARE(t.visibleWindow(), e);
    QCOMPARE(t->session().path(), t.path(QStringLiteral("Esami giugno.vai")));
    QCOMPARE(e->lblNome->text(), QStringLiteral("Esami giugno"));
    QCOMPARE(e->lblPosizione->text(), QString());
    QCOMPARE(t.messages().take(), QList<Shown>());

    // A leading blank belongs to the file name: the very file listed opens.
    e->hide();
    t.writeFile(QStringLiteral(" Altro.vai"), {});
    w = showList(t);
    // " Altro.vai" sorts before "Altro.vai" and is shown with its blank.
    QCOMPARE(w->lstFiles->item(0)->text(), QStringLiteral(" Altro.vai"));
    w->lstFiles->setCurrentRow(0);
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    // The path keeps the leading blank: the listed file is opened, not a trimmed name.
    QCOMPARE(t->session().path(), t.path(QStringLiteral(" Altro.vai")));
}

void TestCatalogue::remove_data()
{
    QTest::addColumn<QStringList>("sessions");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("vanishes"); // the file disappears while the question is open
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("outcome"); // message after the question

    const QString failed =
        QStringLiteral("Attenzione: non è stato possibile eliminare la sessione selezionata.\r\n\r\n"
                       "Accertarsi che il file non sia in uso e di possedere i privilegi di "
                       "scrittura nella cartella di installazione del programma.");
    // Row 1 is B.vai; answering yes deletes it and leaves A.vai.
    QTest::newRow("yes") << QStringList({"A.vai", "B.vai"}) << 1 << true << false << QStringList({"A.vai"})
                         << kDeleted;
    // Answering no deletes nothing and shows no message after the question.
    QTest::newRow("no") << QStringList({"A.vai", "B.vai"}) << 0 << false << false
                        << QStringList({"A.vai", "B.vai"}) << "";
    QTest::newRow("last session") << QStringList({"Unica.vai"}) << 0 << true << false << QStringList()
                                  << kDeleted;
    // The entry is the file's own name, leading blank included.
    QTest::newRow("leading blank") << QStringList({" Prova.vai", "Prova.vai"}) << 0 << true << false
                                   << QStringList({"Prova.vai"}) << kDeleted;
    // A.vai is removed while the question is open, so the program's own deletion fails and the
    // failure warning follows.
    QTest::newRow("deletion fails") << QStringList({"A.vai", "B.vai"}) << 0 << true << true
                                    << QStringList({"B.vai"}) << failed;
}

void TestCatalogue::remove()
{
    QFETCH(QStringList, sessions);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(bool, vanishes);
    QFETCH(QStringList, left);
    QFETCH(QString, outcome);
    TestApp t;
    for (const QString &s : sessions)
        t.writeFile(s, QByteArray(10, 'x'));
    TfrmApriArchivio *w = showList(t);
    w->lstFiles->setCurrentRow(row);
    const QString target = sessions.at(row);
    if (vanishes)
        t.messages().onShow = [&](const Shown &s) {
            if (s.kind == Kind::Confirmation)
                QFile::remove(t.path(target));
        };
    // Presets the answer the fake sink gives to the confirmation question.
    t.messages().answer(yes);
    QTest::mouseClick(w->btnElimina, Qt::LeftButton);
    // Cleared after the click so no later message triggers the removal.
    t.messages().onShow = nullptr;
    QList<Shown> expected = {{Kind::Confirmation, kConfirm}};
    if (!outcome.isEmpty())
        expected.append({outcome == kDeleted ? Kind::Information : Kind::Warning, outcome});
    QCOMPARE(t.messages().take(), expected);
    QCOMPARE(folderContents(t), left);
    // After a deletion the list is refreshed to match the folder, and the count label follows,
    // e.g. 1 for the "yes" row.
    QCOMPARE(entries(w->lstFiles), left);
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono state create %1 sessioni.").arg(left.size()));
    QCOMPARE(w->leads(), TfrmApriArchivio::Leads::Start);
    // After a yes answer no session path is kept.
    if (yes)
        QCOMPARE(w->sessionPath(), QString());
    QCOMPARE(t.visibleWindow(), w);
    // The fake sink recorded no problems during the run.
    QVERIFY(t.messages().problems().isEmpty());
}

void TestCatalogue::removeWarnings()
{
    TestApp t;
    TfrmApriArchivio *w = showList(t);
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono state create 0 sessioni."));
    QTest::mouseClick(w->btnElimina, Qt::LeftButton);
    // An empty list gives the no-sessions warning instead of the question.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Warning, kNoSessions}}));
    w->close();
    t.writeFile(QStringLiteral("A.vai"), {});
    w = showList(t);
    QTest::mouseClick(w->btnElimina, Qt::LeftButton);
    // With one session but nothing selected, the selection warning appears and the file stays:
    // showing the list selects no row.
    QCOMPARE(t.messages().take(),
             QList<Shown>(
                 {{Kind::Warning, QStringLiteral("Attenzione: selezionare dall'elenco la sessione da "
                                                 "eliminare prima di premere il pulsante del cestino.")}}));
    QVERIFY(QFile::exists(t.path(QStringLiteral("A.vai"))));
}

void TestCatalogue::literalTexts()
{
    TestApp t;
    TfrmCreaArchivio *c = t->frmCreaArchivio();
    // Window titles begin with a blank.
    QCOMPARE(c->windowTitle(), QStringLiteral(" Sintarel - Creazione nuova sessione"));
    QCOMPARE(c->icoIstruzioni->title(), QStringLiteral("Creazione nuova sessione"));
    QCOMPARE(c->icoIstruzioni->lines(),
             QStringList(
                 {"Indicare il nome della nuova sessione nella casella sottostante e fare clic su Applica e "
                  "chiudi.",
                  "Il nome attribuito apparirà nell'elenco visualizzato tramite il pulsante Apri sessione "
                  "esistente.",
                  "Premere Annulla per uscire da questa schermata senza creare una nuova sessione."}));
    QCOMPARE(c->btnApplica->words(), QStringLiteral("Applica e chiudi"));
    QCOMPARE(c->btnAnnulla->words(), QStringLiteral("Annulla"));
    // The same limit keyFilterAndLimit observes when typing.
    QCOMPARE(c->txtFile->maxLength(), 250);
    QCOMPARE(c->txtFile->font().bold(), true);

    TfrmApriArchivio *a = t->frmApriArchivio();
    QCOMPARE(a->windowTitle(), QStringLiteral(" Sintarel - Apertura sessione"));
    QCOMPARE(a->icoIstruzioni->title(), QStringLiteral("Apertura sessione"));
    QCOMPARE(
        a->icoIstruzioni->lines(),
        QStringList({"Selezionare la sessione nell'elenco sottostante e premere il pulsante Apri archivio.",
                     "Fare clic sull'icona del cestino per eliminare la sessione selezionata.",
                     "Premere Annulla per uscire da questa schermata senza aprire una sessione."}));
    QCOMPARE(a->btnApri->words(), QStringLiteral("Apri archivio"));
    QCOMPARE(a->btnAnnulla->words(), QStringLiteral("Annulla"));
    // The test folder starts with no sessions, so a fresh list window counts 0.
    QCOMPARE(a->lblCreati->text(), QStringLiteral("Sono state create 0 sessioni."));
    QCOMPARE(a->leads(), TfrmApriArchivio::Leads::Start);
    // The trash button sits above the list.
    QVERIFY(a->btnElimina->y() < a->lstFiles->y());
    // Each image button on both windows, guide icons included, shows the pointing-hand cursor.
    for (ImageButton *b :
         {c->btnApplica, c->btnAnnulla, c->imgGuida, a->btnApri, a->btnAnnulla, a->btnElimina, a->imgGuida})
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
}

SINTAREL_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
