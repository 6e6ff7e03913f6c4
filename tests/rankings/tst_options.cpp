/*
 * Tests the ranking options: the younger candidate preceding on equal scores, shared (ex aequo)
 * positions, the publication printout, the file that stores the options, the windows that show and
 * apply them, and saving a PDF. Each case writes a session of records with sessionBytes, loads it
 * through ranking::loadMerit or loadAlphabetical with given options and a fixed date, then reads
 * names and positions back from the fixed columns of each line. Birth dates come from the fiscal
 * codes, so a candidate with a missing or invalid code has no birth date. The window tests go
 * through the selection window's check boxes and the merit window's notice label and PDF button.
 */
#include "archive/record.h"
#include "common/ImageButton.h"
#include "printouts/listprintout.h"
#include "rankings/ApriClassifica.h"
#include "rankings/ExpClassifica.h"
#include "rankings/LineList.h"
#include "rankings/rankinglines.h"
#include "rankings/rankingload.h"
#include "rankings/rankingoptions.h"
#include "rankings/rankingpdf.h"
#include "support/core/files.h"
#include "support/fakeprint.h"
#include "support/testapp.h"
#include "tools/fiscalcode.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;
using F = TScheda::Field;

// The ranking options: precedence of the younger, ex aequo, the publication
// printout, their file, and "Salva PDF".
class TestRankingOptions : public QObject
{
    Q_OBJECT
private slots:
    void meritLines_data();
    void meritLines();
    void equalBirthDatesShare();
    void publicationLines();
    void optionsFile();
    void selectionWindowKeepsOptions();
    void meritWindowNotice();
    void pdfOfPublication();
    void pdfFailureLeavesNothing();
};

namespace
{
struct Candidate {
    QString name;
    QString score;
    QString fiscalCode;
    // The default date is written into every record; the tests never change it.
    QString date = QStringLiteral("15/06/2024");
};

// A fiscal code of the given birth (with its check letter); "" for none.
QString codeBorn(int yy, char month, int day)
{
    // Builds the first 15 characters: RSSMRA, a two-digit year, the month letter, a two-digit day,
    // then H501; a year of 1 becomes "01".
    const QString fifteen = QStringLiteral("RSSMRA%1%2%3H501")
                                .arg(yy, 2, 10, QLatin1Char('0'))
                                .arg(QLatin1Char(month))
                                .arg(day, 2, 10, QLatin1Char('0'));
    // Appends the computed check letter so the code is valid.
    return fifteen + fiscalcode::expectedCheckCharacter(fifteen);
}

QByteArray sessionBytes(const QList<Candidate> &candidates)
{
    QByteArray bytes;
    for (const Candidate &c : candidates) {
        // Each candidate becomes one blank record with its fields filled and marked eligible.
        // Records are appended back to back, each TScheda::kSize bytes, with nothing before them.
        TScheda r = TScheda::blank();
        r.setText(F::Concorrente, c.name);
        r.setText(F::Responsabile, c.fiscalCode);
        // The candidate's date goes into the field named Email.
        r.setText(F::Email, c.date);
        r.setText(F::Punteggio, c.score);
        r.setText(F::Note, QStringLiteral("nota"));
        r.setEligible(true);
        bytes.append(r.bytes(), TScheda::kSize);
    }
    return bytes;
}

// Three tied at 90 born 1985, 1990 and 2001, one of them without a fiscal code;
// a tie at 80 where one code has a wrong check letter; one alone at 70.
QList<Candidate> tiedSession()
{
    // "90", "90,00" and "90.0" are equal by value, so the four candidates scoring 90 are all tied.
    return {
        {"ULTIMO", "70", codeBorn(95, 'A', 1)},
        {"ANZIANO", "90", codeBorn(85, 'C', 10)},
        {"SENZA CODICE", "90,00", ""},
        {"GIOVANE", "90", codeBorn(1, 'A', 60)}, // a woman born 20/01/2001
        {"CODICE ERRATO", "80", "RSSMRA90E05H501A"},
        {"MEDIO", "90.0", codeBorn(90, 'L', 15)},
        {"DI MAGGIO", "80", codeBorn(90, 'E', 5)},
    };
}

QStringList namesOf(const LineTable &lines)
{
    QStringList names;
    // The name sits in the 35 characters starting at index 7, after the position column.
    for (const QString &line : lines)
        names.append(line.mid(7, 35).trimmed());
    return names;
}

QList<qint64> ranksOf(const LineTable &lines)
{
    QList<qint64> ranks;
    // The position is read from the first five characters; trimmed text that is not a number reads
    // as 0.
    for (const QString &line : lines)
        ranks.append(line.left(5).trimmed().toLongLong());
    return ranks;
}

RankingOptions options(bool younger, bool exAequo, bool publication = false)
{
    RankingOptions o;
    o.youngerFirst = younger;
    o.exAequo = exAequo;
    o.publication = publication;
    return o;
}

// A fixed date passed to loadMerit so that results do not depend on the day the tests run.
const QDate kToday(2026, 12, 10);
} // namespace

void TestRankingOptions::meritLines_data()
{
    QTest::addColumn<bool>("younger");
    QTest::addColumn<bool>("exAequo");
    QTest::addColumn<QStringList>("names"); // empty: the order with every option off
    QTest::addColumn<QList<qint64>>("ranks");
    QTest::addColumn<int>("withoutBirth");
    const QStringList youngFirst = {"GIOVANE",   "MEDIO",         "ANZIANO", "SENZA CODICE",
                                    "DI MAGGIO", "CODICE ERRATO", "ULTIMO"};
    // An empty name list means the expected order is the one loaded with no options at all.
    QTest::newRow("all off") << false << false << QStringList() << QList<qint64>{1, 2, 3, 4, 5, 6, 7} << 0;
    // Born 2001, 1990 and 1985, GIOVANE, MEDIO and ANZIANO lead the 90s, and SENZA CODICE, with no
    // birth date, comes after them. At 80, DI MAGGIO has a valid code and precedes CODICE ERRATO.
    // These two candidates without a usable date are the 2 counted.
    QTest::newRow("younger first") << true << false << youngFirst << QList<qint64>{1, 2, 3, 4, 5, 6, 7} << 2;
    // The four at 90 share position 1, the next position is 5 because four places were taken, the
    // two at 80 share it, and 70 is 7th.
    QTest::newRow("ex aequo") << false << true << QStringList() << QList<qint64>{1, 1, 1, 1, 5, 5, 7} << 0;
    // Different birth dates break every tie here; one unknown per score stays alone.
    QTest::newRow("both") << true << true << youngFirst << QList<qint64>{1, 2, 3, 4, 5, 6, 7} << 2;
}

void TestRankingOptions::meritLines()
{
    QFETCH(bool, younger);
    QFETCH(bool, exAequo);
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, ranks);
    QFETCH(int, withoutBirth);
    TestApp t;
    t.writeFile(QStringLiteral("s.vai"), sessionBytes(tiedSession()));
    const QString path = t.path(QStringLiteral("s.vai"));
    // Loaded with no options, as the baseline for the order and the lines.
    const ranking::Loaded plain = ranking::loadMerit(path);
    const ranking::Loaded loaded = ranking::loadMerit(path, options(younger, exAequo), kToday);
    QVERIFY(loaded.complete);
    QCOMPARE(loaded.tiedWithoutBirthDate, qsizetype(withoutBirth));
    QCOMPARE(namesOf(loaded.lines), names.isEmpty() ? namesOf(plain.lines) : names);
    QCOMPARE(ranksOf(loaded.lines), ranks);
    // With both options off, the lines must match the baseline exactly.
    if (!younger && !exAequo)
        QCOMPARE(loaded.lines.toList(), plain.lines.toList());
    // The line layout stays: each line is the merit line with its shared or own position.
    const QList<Candidate> session = tiedSession();
    // Each line is rebuilt from its candidate with lines::meritLine and the expected position, so
    // the options may change only order and position.
    for (qsizetype i = 0; i < loaded.lines.size(); ++i) {
        const QString name = namesOf(loaded.lines)[i];
        const auto c =
            std::find_if(session.begin(), session.end(), [&](const Candidate &x) { return x.name == name; });
        QCOMPARE(loaded.lines.at(i),
                 lines::meritLine(ranks[i], c->name, c->fiscalCode, QStringLiteral("nota"), c->score));
    }
    // The publication lines stay empty unless that option is set.
    QVERIFY(loaded.published.isEmpty());
}

void TestRankingOptions::equalBirthDatesShare()
{
    // Equal birth dates keep the order of every option off and, ex aequo, share
    // a position; so do the candidates without a birth date among themselves.
    TestApp t;
    const QString born = codeBorn(90, 'E', 5);
    // "X" is not a valid fiscal code, so it gives no birth date, just as the empty code does.
    t.writeFile(QStringLiteral("s.vai"), sessionBytes({{"NESSUNO UNO", "60", ""},
                                                       {"GEMELLO UNO", "60", born},
                                                       {"NESSUNO DUE", "60", "X"},
                                                       {"GEMELLO DUE", "60", born},
                                                       {"PRIMO", "61", ""}}));
    const QString path = t.path(QStringLiteral("s.vai"));
    const QStringList plain = namesOf(ranking::loadMerit(path).lines);
    const ranking::Loaded loaded = ranking::loadMerit(path, options(true, true), kToday);
    const QStringList names = namesOf(loaded.lines);
    // 61 beats every 60, so PRIMO comes first.
    QCOMPARE(names.first(), QStringLiteral("PRIMO"));
    // The twins take the next two places in some order; the comparisons below fix that order
    // against the baseline.
    QCOMPARE(QSet<QString>(names.begin() + 1, names.begin() + 3),
             (QSet<QString>{"GEMELLO UNO", "GEMELLO DUE"}));
    const auto before = [](const QStringList &l, const char *a, const char *b) {
        return l.indexOf(QLatin1String(a)) < l.indexOf(QLatin1String(b));
    };
    QCOMPARE(before(names, "GEMELLO UNO", "GEMELLO DUE"), before(plain, "GEMELLO UNO", "GEMELLO DUE"));
    QCOMPARE(before(names, "NESSUNO UNO", "NESSUNO DUE"), before(plain, "NESSUNO UNO", "NESSUNO DUE"));
    // The twins share position 2, and the two without a birth date share position 4, since three
    // places are taken before them.
    QCOMPARE(ranksOf(loaded.lines), (QList<qint64>{1, 2, 2, 4, 4}));
    QCOMPARE(loaded.tiedWithoutBirthDate, qsizetype(2));
    // Without the precedence every score of 60 shares position 2.
    QCOMPARE(ranksOf(ranking::loadMerit(path, options(false, true), kToday).lines),
             (QList<qint64>{1, 2, 2, 2, 2}));
}

void TestRankingOptions::publicationLines()
{
    TestApp t;
    t.writeFile(QStringLiteral("s.vai"), sessionBytes(tiedSession()));
    const QString path = t.path(QStringLiteral("s.vai"));
    // Younger first with publication on, ex aequo off.
    const ranking::Loaded merit = ranking::loadMerit(path, options(true, false, true), kToday);
    QCOMPARE(merit.published.size(), merit.lines.size());
    // A published line is the position padded to 7 characters, the name fitted to 35, then "
    // Punti: " and the score as written in the record.
    QCOMPARE(merit.published.at(0), QStringLiteral("1      ") + lines::fitted(QStringLiteral("GIOVANE"), 35) +
                                        QStringLiteral("  Punti: 90"));
    QCOMPARE(merit.published.at(6), QStringLiteral("7      ") + lines::fitted(QStringLiteral("ULTIMO"), 35) +
                                        QStringLiteral("  Punti: 70"));
    const ranking::Loaded alphabetical = ranking::loadAlphabetical(path, options(false, false, true));
    QStringList expected;
    // The expected published line takes the first 34 characters of the alphabetical line fitted to
    // 35, followed by the text after its last "Punti: ".
    for (const QString &line : alphabetical.lines)
        expected.append(lines::fitted(line.left(34), 35) + QStringLiteral("  Punti: ") +
                        line.mid(line.lastIndexOf(QStringLiteral("Punti: ")) + 7));
    QCOMPARE(alphabetical.published.toList(), expected);
    // The alphabetical lines themselves are the same as those loaded with no options.
    QCOMPARE(alphabetical.lines.toList(), ranking::loadAlphabetical(path).lines.toList());
}

void TestRankingOptions::optionsFile()
{
    QTemporaryDir dir;
    // With no file in the folder, load gives the default options, all off.
    QCOMPARE(RankingOptions::load(dir.path()), RankingOptions()); // no file: all off
    // Each combination is saved and read back; the final all-off one shows that saving
    // switched-off options overwrites earlier ones.
    for (const RankingOptions &o : {options(true, false, false), options(false, true, true),
                                    options(true, true, true), options(false, false, false)}) {
        QVERIFY(o.save(dir.path()));
        QCOMPARE(RankingOptions::load(dir.path()), o);
    }
    // The options live in Sintarel.ini in the given folder, under a [Graduatorie] section.
    QFile ini(QDir(dir.path()).filePath(QStringLiteral("Sintarel.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("[Graduatorie]"));
    ini.close();
    // Unreadable: a folder of that name, or a file of rubbish.
    QVERIFY(ini.remove());
    // A folder under the file's name cannot be read, and load falls back to the defaults.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Sintarel.ini")));
    QCOMPARE(RankingOptions::load(dir.path()), RankingOptions());
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("Sintarel.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Bytes that do not form valid settings also give the defaults.
    ini.write("\xff\xfe[Graduatorie\n=\x01\x02\nExAequo");
    ini.close();
    QCOMPARE(RankingOptions::load(dir.path()), RankingOptions());
}

void TestRankingOptions::selectionWindowKeepsOptions()
{
    TestApp t;
    t.writeFile(QStringLiteral("Prova.vai"), sessionBytes(tiedSession()));
    TfrmApriClassifica *w = t->frmApriClassifica();
    w->showWindow();
    // All three boxes start unchecked, carry their text as accessible name, and can be reached
    // with Tab.
    for (QCheckBox *box : {w->chkPiuGiovane, w->chkExAequo, w->chkPubblicazione}) {
        QVERIFY(!box->isChecked());
        QCOMPARE(box->accessibleName(), box->text());
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(w->chkPiuGiovane->text(),
             QStringLiteral("A parità di punteggio precede il candidato più giovane"));
    QCOMPARE(w->chkExAequo->text(), QStringLiteral("Stessa posizione a parità di punteggio (ex aequo)"));
    QCOMPARE(w->chkPubblicazione->text(),
             QStringLiteral("Stampa per la pubblicazione: solo posizione, candidato e punteggio"));
    // Clicking a box saves the options at once to the data folder.
    w->chkExAequo->click();
    QCOMPARE(RankingOptions::load(t->dataFolder()), options(false, true));
    // The file is read again each time the window shows.
    w->hide();
    QVERIFY(options(true, false, true).save(t->dataFolder()));
    w->showWindow();
    QVERIFY(w->chkPiuGiovane->isChecked());
    QVERIFY(!w->chkExAequo->isChecked());
    QVERIFY(w->chkPubblicazione->isChecked());

    // The merit window opened now ranks the younger first.
    w->lstFiles->setCurrentRow(0);
    QStringList seen;
    // The callback runs when a modal window opens; it reads the window's lstRecords lines and
    // closes it, so the click below returns.
    whenModal([&](QWidget *modal) {
        seen = getChild<LineListView>(modal, QStringLiteral("lstRecords"))->lines();
        modal->close();
    });
    // Opens the merit window for the selected session.
    w->btnExcel->click();
    QCOMPARE(seen.size(), 7);
    // GIOVANE first shows that the younger-first option read from the file was applied.
    QVERIFY2(seen.first().startsWith(QStringLiteral("1      GIOVANE ")), qPrintable(seen.first()));
}

void TestRankingOptions::meritWindowNotice()
{
    TestApp t;
    t.writeFile(QStringLiteral("s.vai"), sessionBytes(tiedSession()));
    // The notice label is shown only with younger first; the count of 2 is the session's tied
    // candidates without a usable birth date.
    for (const bool younger : {false, true}) {
        TfrmExpClassifica w(t.app(), t->frmApriClassifica());
        w.setSessionPath(t.path(QStringLiteral("s.vai")));
        w.setOptions(options(younger, false));
        w.show();
        QCOMPARE(w.lblAvviso->isVisible(), younger);
        if (younger)
            QCOMPARE(w.lblAvviso->text(),
                     QStringLiteral(
                         "Attenzione: 2 candidati a pari punteggio non hanno un codice fiscale valido da "
                         "cui ricavare la data di nascita."));
        w.close();
    }
}

void TestRankingOptions::pdfOfPublication()
{
    TestApp t;
    // The set date appears on the printout as "Stampa eseguita in data 10/12/2026".
    t.clock().date = QDate(2026, 12, 10);
    t.writeFile(QStringLiteral("s.vai"), sessionBytes(tiedSession()));
    TfrmExpClassifica w(t.app(), t->frmApriClassifica());
    w.setSessionPath(t.path(QStringLiteral("s.vai")));
    w.titClassifica->setText(QStringLiteral("Graduatoria di merito Prova"));
    w.setOptions(options(true, true, true));
    w.show();
    QCOMPARE(w.btnSalvaPdf->text(), QStringLiteral("Salva PDF"));

    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath(QStringLiteral("pubblicazione.pdf"));
    // Answers the save dialog with path and records each request made.
    ChooseFile chooser(path);
    w.btnSalvaPdf->click();
    QCOMPARE(chooser.requests.size(), 1);
    QVERIFY(chooser.requests.first().save);
    // The suggested name is the window's title plus ".pdf" in the documents folder, while the file
    // goes to the path the dialog answered.
    QCOMPARE(
        chooser.requests.first().path,
        QDir(filedialogs::documentsFolder()).filePath(QStringLiteral("Graduatoria di merito Prova.pdf")));
    // Exactly one information message naming the saved file.
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information, QStringLiteral("Il file è stato salvato: ") + path}}));
    const QString text = FakePrintService::pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Graduatoria di merito Prova")), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("1\\s+GIOVANE\\s+Punti: 90")).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("7\\s+ULTIMO\\s+Punti: 70")).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("TOTALE CANDIDATI:")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 10/12/2026")));
    // The publication printout leaves out the fiscal code, its "C.F." label and the notes.
    QVERIFY2(!text.contains(QStringLiteral("RSSMRA")) && !text.contains(QStringLiteral("C.F.")) &&
                 !text.contains(QStringLiteral("nota")),
             qPrintable(text));
    // The screen keeps the full lines.
    QVERIFY(w.lstRecords->lines().first().contains(QStringLiteral("C.F. RSSMRA")));
}

void TestRankingOptions::pdfFailureLeavesNothing()
{
    QTemporaryDir dir;
    // A one-page layout used by the first three saves.
    const PageModel pages = listprint::layoutList(QStringLiteral("Titolo"), {QStringLiteral("riga")}, kToday);
    QString error;
    // A folder that does not exist.
    QVERIFY(!rankingpdf::save(pages, QDir(dir.path()).filePath(QStringLiteral("manca/x.pdf")), QString(),
                              &error));
    QVERIFY(!error.isEmpty());
    // A folder that cannot be written: no file of the name, nothing temporary left.
    const QString locked = QDir(dir.path()).filePath(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkpath(locked));
    // Read and enter only, so creating a file inside must fail.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // If the folder still reports writable despite the permissions, the failing save cannot happen
    // and is not tested.
    const bool asRoot = QFileInfo(locked).isWritable();
    if (!asRoot) {
        error.clear();
        QVERIFY(!rankingpdf::save(pages, QDir(locked).filePath(QStringLiteral("x.pdf")), QString(), &error));
        QVERIFY(!error.isEmpty());
    }
    // Write permission is restored so the folder can be listed and later saves can succeed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The failed saves left neither the named file nor any temporary file behind.
    QVERIFY(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // A good path gets the whole file and nothing else.
    QVERIFY(rankingpdf::save(pages, QDir(locked).filePath(QStringLiteral("x.pdf")), QString(), &error));
    QCOMPARE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"x.pdf"});
    QVERIFY(FakePrintService::pdfText(QDir(locked).filePath(QStringLiteral("x.pdf")))
                .contains(QStringLiteral("riga")));

    // Annulla part way through a long ranking: no error to show, the old file
    // untouched, nothing temporary left.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many.append(QStringLiteral("riga %1").arg(i));
    const PageModel longer =
        listprint::layoutListPaged(QStringLiteral("Titolo"), listprint::PrintLines(many), kToday);
    // The bytes of the file before the cancelled save, for comparison afterwards.
    const QByteArray old = fileBytes(QDir(locked).filePath(QStringLiteral("x.pdf")));
    qsizetype stoppedAt = 0;
    // The callback gets the sheet being written and the page count. It returns true while sheet is
    // below 2 and the count matches, so the first call with sheet 2 returns false and cancels.
    QVERIFY(!rankingpdf::save(longer, QDir(locked).filePath(QStringLiteral("x.pdf")), QString(), &error,
                              [&](qsizetype sheet, qsizetype count) {
                                  stoppedAt = sheet;
                                  return sheet < 2 && count == longer.pageCount();
                              }));
    // The last sheet seen was 2, the one at which saving stopped.
    QCOMPARE(stoppedAt, 2);
    // Cancelling is not an error, so no message text is set.
    QVERIFY(error.isEmpty());
    QCOMPARE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"x.pdf"});
    QCOMPARE(fileBytes(QDir(locked).filePath(QStringLiteral("x.pdf"))), old);
}

SINTAREL_TEST_MAIN(TestRankingOptions)
#include "tst_options.moc"
