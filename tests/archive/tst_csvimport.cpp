/*
 * Tests the CSV import of candidates from start to finish. csvimport::read turns raw bytes into a
 * Reading: the encoding and separator it found, how the headers map to fields, the records, the
 * errors and the warnings. parseRows splits text into cells. sessionwriter::appendAll and
 * SessionFile::appendAll add records to a session file. FaultyAccess, installed through
 * ScopedAccess, makes those writes fail or stop partway, and the tests check that the file keeps
 * every byte it had before. The GUI tests drive the session list, the modal preview caught by
 * whenModal, and the message sink, with ChooseFile answering the file dialog.
 */
#include "archive/ApriArchivio.h"
#include "archive/assembling.h"
#include "archive/backup.h"
#include "archive/changelog.h"
#include "archive/csvimport.h"
#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "common/FileDialogs.h"
#include "common/ImageButton.h"
#include "common/cp1252.h"
#include "export/csvexport.h"
#include "export/exportgrid.h"
#include "rankings/rankingload.h"
#include "shell/Avvio.h"
#include "support/core/faultyaccess.h"
#include "support/testapp.h"
#include "tools/fiscalcode.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using F = TScheda::Field;
using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{

// kToday is passed to read, and every fixture whose file has no date column expects it as the exam
// date. kNow is the time handed to appendAll, so the change log lines built from it in the tests
// match what the writer logged.
const QDate kToday(2026, 12, 9);
const QDateTime kNow(kToday, QTime(10, 30, 0), Qt::UTC);

// A fiscal code with the right check letter.
QString goodCode(const QString &first15)
{
    // expectedCheckCharacter is given a full-length code whose last character is a filler, and its
    // answer takes the filler's place, so the code has a correct check character.
    return first15 + fiscalcode::expectedCheckCharacter(first15 + QLatin1Char('A'));
}

// The stored texts of a record, "|" between them, the flag last.
QString line(const TScheda &r)
{
    // The fixtures' expectations show the order: name, fiscal code, provenance, exam date,
    // details, score, notes, then the eligibility flag.
    QStringList parts;
    for (F f : kTextFields)
        parts.append(r.text(f));
    parts.append(r.flagText());
    return parts.join(u'|');
}

// RecordList is walked by index with size() and at(), since only those are used here.
QStringList lines(const RecordList &records)
{
    QStringList out;
    for (qsizetype i = 0; i < records.size(); ++i)
        out.append(line(records.at(i)));
    return out;
}

// Builds n records with names numbered from 1 and a fixed date and score, through
// assembling::record, the same builder the editor's bytes are compared against. Equal calls give
// equal bytes, so a test can rebuild its expected file contents by calling this again.
QList<TScheda> numbered(int n)
{
    QList<TScheda> out;
    for (int i = 0; i < n; ++i) {
        assembling::Fields f;
        f.name = QStringLiteral("Candidato %1").arg(i + 1);
        f.examDate = QStringLiteral("01/02/2026");
        f.score = QStringLiteral("1,00");
        out.append(assembling::record(f));
    }
    return out;
}

// Concatenates each record's kSize raw bytes, which is how the tests expect a session file to be
// laid out on disk.
QByteArray recordBytes(const QList<TScheda> &records)
{
    QByteArray out;
    for (const TScheda &r : records)
        out.append(r.bytes(), TScheda::kSize);
    return out;
}

} // namespace

// Qt Test runs each private slot in turn, and the _data slots supply the rows for the slot of the
// same name.
class TestCsvImport : public QObject
{
    Q_OBJECT
private slots:
    void fixtures_data();
    void fixtures();
    void headerMapping();
    void recordsAreTheEditorsBytes();
    void appendAllOrNothing_data();
    void appendAllOrNothing();
    void appendAllAtTheEnd();
    void appendCancelledLeavesNothing();
    void parseRows_data();
    void parseRows();
    void importKeepsCopyAndLog();
    void roundTrip();
    void importFromSessionList();
    void importRefusedWithRowNamed();
    void importNeedsASelectedSession();
    void importFailureTellsNothingWasImported();
};

// refusal is the text given when the whole file is refused, and empty otherwise. records holds the
// stored lines of rows that passed. problems is what problemLines gives, errors and warnings
// together, with "Riga N" counting the header as row 1.
void TestCsvImport::fixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("problems");

    // The fiscal code is stored upper-case, and the score 7,5 is stored with two decimals as 7,50.
    const QString fc = goodCode(QStringLiteral("RSSMRA80A01H501"));
    QTest::newRow("semicolon, UTF-8, lower-case fiscal code")
        << QStringLiteral("Candidato;Codice fiscale;Data esame;Punteggio\nRossi Mario;%1;15/06/2024;7,5\n")
               .arg(fc.toLower())
               .toUtf8()
        << QString() << QStringList{QStringLiteral("Rossi Mario|%1||15/06/2024||7,50||No").arg(fc)}
        << QStringList();
    // The BOM is skipped and commas are taken as the separator. The ISO date 2024-06-15 is stored
    // as 15/06/2024, the whole score 28 as 28,00, the doubled quotes become one, and the UTF-8
    // "Sì" marks the candidate eligible.
    QTest::newRow("comma, BOM, quoted comma and doubled quotes")
        << QByteArray("\xEF\xBB\xBFNome,CF,Comune,Data,Voto,Note,Idoneo\r\n"
                      "\"Bianchi, Anna\",,Roma,2024-06-15,28,\"detta \"\"Annina\"\"\",S\xC3\xAC\r\n")
        << QString()
        << QStringList{QStringLiteral("Bianchi, Anna||Roma|15/06/2024||28,00|detta \"Annina\"|S\u00ec")}
        << QStringList();
    // These bytes are not valid UTF-8, so they are decoded as Windows-1252. The date 5/6/2024 is
    // padded to 05/06/2024, and an X in the eligibility column counts as yes.
    QTest::newRow("TAB, Windows-1252, d/m/yyyy, X ticks")
        << QByteArray(
               "Nominativo\tProvenienza\tData esame\tPunti\tIdoneo\r\nNicol\xF2 Bruni\tForl\xEC\t5/6/2024\t"
               "10\tX\r\n")
        << QString()
        << QStringList{QStringLiteral("Nicol\u00f2 Bruni||Forl\u00ec|05/06/2024||10,00||S\u00ec")}
        << QStringList();
    // The blank line is row 2, so Verdi is row 3 and Neri row 4. The LF inside the quoted cell is
    // stored as CRLF. Neri's score cell holds a date, so that row is an error and is not stored.
    QTest::newRow("line breaks inside quotes, a blank line still counts as a row")
        << QByteArray("Candidato;Data;Prove;Punteggio\n\nVerdi;01/02/2024;\"scritto: 8\norale; 9\";17\n"
                      "Neri;01/02/2024;;31/02/2024\n")
        << QString() << QStringList{QStringLiteral("Verdi|||01/02/2024|scritto: 8\r\norale; 9|17,00||No")}
        << QStringList{QStringLiteral("Riga 4: punteggio non leggibile (31/02/2024)")};
    // With no date column the date is kToday's. An empty Note cell is not a problem.
    QTest::newRow("no date column: today; empty score: 0,00")
        << QByteArray("Cognome e nome;Note\nGialli Ugo;\n") << QString()
        << QStringList{QStringLiteral("Gialli Ugo|||09/12/2026||0,00||No")} << QStringList();
    // Without a name column the whole file is refused before any row is read, so there are no
    // records and no row problems.
    QTest::newRow("missing name column")
        << QByteArray("Codice fiscale;Data esame\nRSS;01/01/2024\n")
        << QStringLiteral(
               "Attenzione: il file non contiene la colonna con il nome del candidato.\r\n\r\nLa prima "
               "riga deve indicare il nome di ogni colonna; quella del nome pu\u00f2 chiamarsi "
               "Candidato, Cognome e nome, Nominativo o Nome.")
        << QStringList() << QStringList();
    // A file holding only a BOM and a line break has no header row at all.
    QTest::newRow("empty file") << QByteArray("\xEF\xBB\xBF\r\n")
                                << QStringLiteral(
                                       "Attenzione: il file non contiene la riga di intestazione con "
                                       "i nomi delle colonne.")
                                << QStringList() << QStringList();
    // 121 characters is one over the 120 limit, and the name is reported, never truncated. The
    // 500-character notes are exactly at their limit, so they raise nothing.
    QTest::newRow("name too long, never cut")
        << (QByteArray("Candidato;Note\n") + QByteArray(121, 'a') + ";" + QByteArray(500, 'n') + "\n")
        << QString() << QStringList()
        << QStringList{QStringLiteral("Riga 2: Candidato troppo lungo (121 caratteri, al massimo 120)")};
    // The stored length counts the line break as CRLF. 4999 characters, plus 2 for the break, plus
    // "q", gives 5002, over the limit of 5000.
    QTest::newRow("details too long once line breaks take two")
        << (QByteArray("Candidato;Prove\nA;\"") + QByteArray(4999, 'p') + "\nq\"\n") << QString()
        << QStringList()
        << QStringList{QStringLiteral("Riga 2: Prove troppo lungo (5002 caratteri, al massimo 5000)")};
    // Cells far longer than their fields are read only in part, and told whole.
    QTest::newRow("notes read in part, blanks after them not counted")
        << (QByteArray("Candidato;Note;Idoneo\nA;") + QByteArray(2000, 'n') + QByteArray(3000, ' ') + ";No\n")
        << QString() << QStringList()
        << QStringList{QStringLiteral("Riga 2: Note troppo lungo (2000 caratteri, al massimo 500)")};
    // The name cell is counted whole: 300 "a", 1 for the doubled quote, 1 for the separator, 300
    // blanks and "b", which makes 603. Row B is still stored, but the error makes the reading not
    // importable.
    QTest::newRow("quoted name read in part, doubled quotes and separators inside")
        << (QByteArray("Candidato;Data\n\"") + QByteArray(300, 'a') + "\"\";" + QByteArray(300, ' ') +
            "b\";01/01/2024\nB;01/01/2024\n")
        << QString() << QStringList{QStringLiteral("B|||01/01/2024||0,00||No")}
        << QStringList{QStringLiteral("Riga 2: Candidato troppo lungo (603 caratteri, al massimo 120)")};
    // Overlong date and score cells are quoted cut short with an ellipsis; the score shows 79
    // ones. Both errors share one row line, joined by "; ". The overlong flag is only a warning,
    // listed on its own line after the errors.
    QTest::newRow("long date, score and flag: unreadable, not stored")
        << (QByteArray("Candidato;Data;Punteggio;Idoneo\nA;01/01/2024") + QByteArray(200, ' ') + "x;" +
            QByteArray(200, '1') + ";S" + QByteArray(200, ' ') + "i\n")
        << QString() << QStringList()
        << QStringList{
               QStringLiteral("Riga 2: data dell'esame non leggibile (01/01/2024\u2026); punteggio non "
                              "leggibile (%1\u2026)")
                   .arg(QString(79, u'1')),
               QStringLiteral("Riga 2 (avviso): idoneit\u00e0 non riconosciuta (S\u2026): la casella "
                              "resta vuota")};
    // Each bad row gives its own error and is left out, so none of the four rows is stored. 31/02
    // is not a real date, and a period is not accepted as the decimal mark. An empty date cell is
    // "missing", while an absent date column falls back to today.
    QTest::newRow("bad date, missing name, period in score")
        << QByteArray("Candidato;Data esame;Punteggio\nUno;31/02/2024;1\n;01/01/2024;2\nTre;2024-01-01;7.5\n"
                      "Quattro;;3\n")
        << QString() << QStringList()
        << QStringList{QStringLiteral("Riga 2: data dell'esame non leggibile (31/02/2024)"),
                       QStringLiteral("Riga 3: manca il nome del candidato"),
                       QStringLiteral("Riga 4: punteggio non leggibile (7.5)"),
                       QStringLiteral("Riga 5: manca la data dell'esame")};
    // A fiscal code with a wrong check character is only a warning, so the row is stored with the
    // code as given. The 11-digit number raises nothing. The unrecognised "forse" is warned about
    // and stores the same flag text as the explicit "no".
    QTest::newRow("bad fiscal code is a warning, VAT number accepted")
        << QByteArray("Candidato;CF;Data;Idoneo\nRossi;RSSMRA80A01H501X;01/01/2024;forse\n"
                      "Ditta;12345678903;01/01/2024;no\n")
        << QString()
        << QStringList{QStringLiteral("Rossi|RSSMRA80A01H501X||01/01/2024||0,00||No"),
                       QStringLiteral("Ditta|12345678903||01/01/2024||0,00||No")}
        << QStringList{
               QStringLiteral("Riga 2 (avviso): codice fiscale RSSMRA80A01H501X non valido; idoneit\u00e0 "
                              "non riconosciuta (forse): la casella resta vuota")};
    // Row A is stored. Row 3's quote is never closed, so it runs to the end of the file and that
    // row becomes an error.
    QTest::newRow("quote left open") << QByteArray("Candidato;Note\nA;\"ok\"\nB;\"aperta\n") << QString()
                                     << QStringList{QStringLiteral("A|||09/12/2026||0,00|ok|No")}
                                     << QStringList{QStringLiteral("Riga 3: virgolette non chiuse")};
}

void TestCsvImport::fixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QStringList, records);
    QFETCH(QStringList, problems);

    const csvimport::Reading r = csvimport::read(bytes, kToday);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(lines(r.records), records);
    QCOMPARE(csvimport::problemLines(r), problems);
    // Warnings do not block an import. A reading is importable only with no refusal, no errors and
    // at least one record, as the fiscal-code fixture shows: it has a warning and is still
    // importable.
    QCOMPARE(r.importable(), refusal.isEmpty() && r.errors.isEmpty() && !records.isEmpty());
}

void TestCsvImport::headerMapping()
{
    // Headers match ignoring case, outer blanks and a doubled inner blank. "Scuola" maps to
    // provenance and "Dettagli" to details. "Nome" and "Voto" are ignored because their fields
    // already have a column.
    const csvimport::Reading r = csvimport::read(
        QByteArray(" COGNOME E NOME ;Codice Fiscale;DATA  ESAME;punteggio totale;Scuola;N.;Nome;Dettagli;"
                   "Voto\nA;;01/01/2024;1;S;1;B;d;2\n"),
        kToday);
    QCOMPARE(r.separator, QChar(u';'));
    QCOMPARE(r.encoding, QStringLiteral("UTF-8"));
    QCOMPARE(
        csvimport::mappingLines(r),
        (QStringList{QStringLiteral("Candidato \u2190 COGNOME E NOME"),
                     QStringLiteral("Codice fiscale \u2190 Codice Fiscale"),
                     QStringLiteral("Data esame \u2190 DATA  ESAME"),
                     QStringLiteral("Punteggio totale \u2190 punteggio totale"),
                     QStringLiteral("Provenienza \u2190 Scuola"), QStringLiteral("Prove \u2190 Dettagli"),
                     QStringLiteral("Colonne ignorate: N., Nome, Voto")}));
    // The first column of a kind wins; later ones are ignored, not merged.
    QCOMPARE(lines(r.records), QStringList{QStringLiteral("A||S|01/01/2024|d|1,00||No")});
    // The counts text says what the preview's count label shows.
    QCOMPARE(r.countsText(), QStringLiteral("1 scheda da importare, 0 righe con errori, 0 avvisi"));

    // An accented spelling of the header still maps to eligibility. "Nome candidato" is not among
    // the recognised names, so it is ignored.
    QCOMPARE(csvimport::targetOfHeader(QStringLiteral("Idon\u00e9o")), csvimport::Target::Eligible);
    QCOMPARE(csvimport::targetOfHeader(QStringLiteral("Nome candidato")), csvimport::Target::Ignored);
}

void TestCsvImport::recordsAreTheEditorsBytes()
{
    // This row uses an unpadded ISO date, a CRLF inside quoted details, a score with three
    // decimals and "S". The stored bytes must equal what assembling::record builds from the
    // editor's values: LF details, the score rounded 7,456 to 7,46, and eligible set.
    const csvimport::Reading r = csvimport::read(
        QByteArray("Candidato;Data;Prove;Punteggio;Note;Idoneo\nAnna;2024-3-7;\"a\r\nb\";7,456;n;S\n"),
        kToday);
    QCOMPARE(r.records.size(), 1);
    assembling::Fields f;
    f.name = QStringLiteral("Anna");
    f.examDate = QStringLiteral("07/03/2024");
    f.details = QStringLiteral("a\nb");
    f.score = QStringLiteral("7,46");
    f.notes = QStringLiteral("n");
    f.eligible = true;
    const TScheda expected = assembling::record(f);
    QCOMPARE(QByteArray(r.records[0].bytes(), TScheda::kSize), QByteArray(expected.bytes(), TScheda::kSize));
}

// count is the number of records appended. writeLimit is the number of bytes FaultyAccess lets
// through before a write fails, or -1 for no limit. diskFull and refuseSync pick the kind of
// failure.
void TestCsvImport::appendAllOrNothing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("writeLimit");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("refuseSync");
    QTest::addColumn<int>("tail"); // bytes of a partial record after the whole ones
    // The writes go in blocks of 2048 records.
    QTest::newRow("second block fails") << 2100 << qint64(2048 * TScheda::kSize + 10) << false << false << 0;
    // The file ends in a 100-byte partial record. Five records and 100 bytes are written before
    // the disk is full.
    QTest::newRow("disk full half way, partial record kept")
        << 10 << qint64(5 * TScheda::kSize + 100) << true << false << 100;
    // Every write succeeds but the flush to disk is refused, so the failure comes only at the end.
    QTest::newRow("flush to disk fails, partial record kept") << 10 << qint64(-1) << false << true << 100;
}

void TestCsvImport::appendAllOrNothing()
{
    QFETCH(int, count);
    QFETCH(qint64, writeLimit);
    QFETCH(bool, diskFull);
    QFETCH(bool, refuseSync);
    QFETCH(int, tail);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.vai"));
    // The existing file holds two whole records and, when tail is nonzero, a partial one.
    const QByteArray before = recordBytes(numbered(2)) + QByteArray(tail, 'z');
    writeBytes(path, before);

    FaultyAccess access;
    access.writeLimit = writeLimit;
    access.diskFull = diskFull;
    access.refuseSync = refuseSync;
    {
        ScopedAccess scoped(&access);
        // The scope closes before the file is read back, so fileBytes reads without the injected
        // faults.
        QVERIFY_THROWS_EXCEPTION(SessionError, sessionwriter::appendAll(path, numbered(count), kNow));
    }
    // The file must come back byte for byte, partial tail included, whichever write or flush
    // failed.
    QCOMPARE(fileBytes(path), before);
}

// The new records start right after the two whole ones, overwriting the 100-byte partial tail.
// appendAll returns 3, the position counted from 1 of the first record added, and count() then
// gives 2 + 300 = 302.
void TestCsvImport::appendAllAtTheEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.vai"));
    writeBytes(path, recordBytes(numbered(2)) + QByteArray(100, 'z'));
    const QList<TScheda> added = numbered(300);
    SessionFile file(path);
    QCOMPARE(file.appendAll(added), qint64(3));
    QCOMPARE(file.count(), qint64(302));
    file.close();
    QCOMPARE(fileBytes(path), recordBytes(numbered(2)) + recordBytes(added));
}

// Annulla while the records are written: the file goes back to what it held,
// and nothing is logged.
void TestCsvImport::appendCancelledLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.vai"));
    const QByteArray before = recordBytes(numbered(2)) + QByteArray(100, 'z');
    writeBytes(path, before);
    QList<QPair<qint64, qint64>> heard;
    // The progress callback gets (records written, total) after each block, and returning false
    // cancels. With 2100 records the first report comes at 2048, and the cancel there must undo
    // that block and must not create a log file.
    QVERIFY_THROWS_EXCEPTION(SessionCancelled,
                             sessionwriter::appendAll(path, numbered(2100), kNow, [&](qint64 k, qint64 n) {
                                 heard.append({k, n});
                                 return false;
                             }));
    QCOMPARE(heard, (QList<QPair<qint64, qint64>>{{2048, 2100}}));
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!QFile::exists(changelog::logPath(path)));

    // Let through, the same call tells each block and stores all.
    heard.clear();
    // This runs on the restored file, tail still there. It stores from position 3 and ends without
    // the tail, with one report per block: 2048, then 2100.
    const sessionwriter::Stored stored =
        sessionwriter::appendAll(path, numbered(2100), kNow, [&](qint64 k, qint64 n) {
            heard.append({k, n});
            return true;
        });
    QCOMPARE(stored.number, qint64(3));
    QCOMPARE(heard, (QList<QPair<qint64, qint64>>{{2048, 2100}, {2100, 2100}}));
    QCOMPARE(fileBytes(path), recordBytes(numbered(2)) + recordBytes(numbered(2100)));
}

// unterminated says whether parseRows should report a quote left open at the end of the text.
void TestCsvImport::parseRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("unterminated");
    using Rows = QList<QStringList>;
    // A quote counts as one only at the start of a cell; inside an unquoted cell it is kept as
    // text.
    QTest::newRow("quote inside an unquoted cell is kept")
        << QStringLiteral("a\"b;c\r\n") << Rows{{QStringLiteral("a\"b"), QStringLiteral("c")}} << false;
    // After "x" the quote closes, and the rest, "y\"z", joins the cell as it stands. The second
    // cell is an empty quoted pair.
    QTest::newRow("text after the closing quote joins the cell")
        << QStringLiteral("\"x\"y\"z;\"\"\n") << Rows{{QStringLiteral("xy\"z"), QString()}} << false;
    QTest::newRow("doubled quotes, separator and line break inside quotes")
        << QStringLiteral("\"a\"\"b;c\r\nd\";e") << Rows{{QStringLiteral("a\"b;c\r\nd"), QStringLiteral("e")}}
        << false;
    // A bare LF and a bare CR each end a row. ";" makes a row of two empty cells, and text with no
    // final break still forms a last row.
    QTest::newRow("empty lines and a last line without its break")
        << QStringLiteral("\n;\r\rlast")
        << Rows{{QString()}, {QString(), QString()}, {QString()}, {QStringLiteral("last")}} << false;
    // The open quote takes everything to the end of the text, line break included, and sets the
    // flag.
    QTest::newRow("open quote runs to the end")
        << QStringLiteral("a;\"b\nc") << Rows{{QStringLiteral("a"), QStringLiteral("b\nc")}} << true;
}

void TestCsvImport::parseRows()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, unterminated);
    // The flag starts as the opposite of the expected value, so the test proves that parseRows
    // writes it in both cases.
    bool open = !unterminated;
    QCOMPARE(csvimport::parseRows(text, u';', &open), rows);
    QCOMPARE(open, unterminated);
}

// An import is a write like a save: the session is copied first and every
// imported record is logged as new.
void TestCsvImport::importKeepsCopyAndLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Concorso.vai"));
    // The session already holds two records, so the imported ones are numbered 3 to 6 in the log.
    const QByteArray before = recordBytes(numbered(2));
    writeBytes(path, before);
    QList<TScheda> added = numbered(3);
    // Texts the log escapes: a tab, a backslash, a line break.
    assembling::Fields escapes;
    escapes.name = QStringLiteral("Tab\there \\ back");
    escapes.details = QStringLiteral("uno\ndue");
    escapes.eligible = true;
    added.append(assembling::record(escapes));

    const sessionwriter::Stored done = sessionwriter::appendAll(path, added, kNow);
    QCOMPARE(done.number, qint64(3));
    QVERIFY(!done.backupFailed);
    QVERIFY(!done.logFailed);

    // There is exactly one backup copy of the session, and it holds the bytes from before the
    // import.
    const QString folder = backup::folderFor(path);
    const QStringList copies = backup::copiesOf(folder, QStringLiteral("Concorso"));
    QCOMPARE(copies.size(), 1);
    QCOMPARE(fileBytes(QDir(folder).filePath(copies.first())), before);

    // Each record adds its own newRecordLines block, numbered from 3, all joined with LF and
    // ending with one.
    QStringList expected;
    for (int i = 0; i < added.size(); ++i)
        expected += changelog::newRecordLines(kNow, 3 + i, added[i]);
    QFile log(changelog::logPath(path));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()), expected.join(u'\n') + u'\n');
}

void TestCsvImport::roundTrip()
{
    QTemporaryDir dir;
    QList<TScheda> records;
    // The candidates carry separators, quotes, commas, accents, an 11-digit code, a negative score
    // and empty fields. Whatever csvexport writes for them must read back into the same bytes.
    const QList<assembling::Fields> candidates = {
        {QStringLiteral("Rossi; \"Mario\""), goodCode(QStringLiteral("RSSMRA80A01H501")),
         QStringLiteral("Citt\u00e0 di Forl\u00ec"), QStringLiteral("01/02/2026"), QString(),
         QStringLiteral("27,50"), QStringLiteral("nota, con virgola"), true},
        {QStringLiteral("Bianchi Anna"), QString(), QString(), QStringLiteral("15/06/2024"), QString(),
         QStringLiteral("0,00"), QString(), false},
        {QStringLiteral("Nicol\u00f2 d'Ar\u00e8"), QStringLiteral("12345678903"), QStringLiteral("Roma"),
         QStringLiteral("31/12/2025"), QString(), QStringLiteral("-3,25"), QStringLiteral("ritirato"), false},
    };
    for (const assembling::Fields &f : candidates)
        records.append(assembling::record(f));
    const QString source = dir.filePath(QStringLiteral("Origine.vai"));
    writeBytes(source, recordBytes(records));

    // The export grid is filled from the source file, and document() gives the CSV bytes. Reading
    // them must raise no warnings and leave only the "N." column unmatched.
    ExportGridModel grid;
    grid.fill(source);
    const csvimport::Reading r = csvimport::read(csvexport::document(grid), kToday);
    QVERIFY(r.importable());
    QVERIFY(r.warnings.isEmpty());
    QCOMPARE(r.ignoredHeaders(), QStringList{QStringLiteral("N.")});

    const QString target = dir.filePath(QStringLiteral("Copia.vai"));
    sessionwriter::appendAll(target, r.records, kNow);
    // Appending the read records to a new session must reproduce the source file exactly.
    QCOMPARE(fileBytes(target), fileBytes(source));
}

namespace
{

// Creates an empty file for each session name, opens the session list through the start window's
// button, and returns that list window.
TfrmApriArchivio *listWith(TestApp &t, const QStringList &sessions)
{
    for (const QString &s : sessions)
        t.writeFile(s + QStringLiteral(".vai"), QByteArray());
    t->frmAvvio()->showWindow();
    QTest::mouseClick(t->frmAvvio()->btnApertura, Qt::LeftButton);
    return t->frmApriArchivio();
}

// 500 rows as a spreadsheet program saves them: ";", Windows-1252, accents.
QByteArray fiveHundred(int badRow)
{
    // The header is row 1, so data row i is written in loop step i, and the "Riga i" messages line
    // up. Row i has the score i%30 followed by ",5", so row 2 has 2,50 and row 501 has 21,50. Odd
    // rows get "Sì", and badRow gets an impossible date.
    QByteArray csv = "Cognome e nome;Codice fiscale;Comune;Data esame;Punteggio;Idoneo\r\n";
    for (int i = 2; i <= 501; ++i) {
        const QString date = i == badRow ? QStringLiteral("32/01/2024") : QStringLiteral("15/06/2024");
        csv += cp1252::encode(QStringLiteral("Citt\u00e0 Nicol\u00f2 %1;;Forl\u00ec;%2;%3,5;%4\r\n")
                                  .arg(i)
                                  .arg(date)
                                  .arg(i % 30)
                                  .arg(i % 2 ? QStringLiteral("S\u00ec") : QStringLiteral("No")));
    }
    return csv;
}

} // namespace

void TestCsvImport::importFromSessionList()
{
    TestApp t;
    // Row 1 of the list is Esami, the second session, so Alfa must stay empty.
    TfrmApriArchivio *w = listWith(t, {QStringLiteral("Alfa"), QStringLiteral("Esami")});
    t.writeFile(QStringLiteral("iscritti.csv"), fiveHundred(0));
    ChooseFile chooser(t.path(QStringLiteral("iscritti.csv")));
    w->lstFiles->setCurrentRow(1);

    bool previewed = false;
    // The handler runs when the preview dialog opens modally. It checks the count label and that
    // the grid shows only the first 20 of the 500 rows, with the score in column 5, and then
    // clicks Importa.
    whenModal([&](QWidget *preview) {
        previewed = true;
        QCOMPARE(preview->objectName(), QStringLiteral("frmImportaCandidati"));
        QCOMPARE(getChild<QLabel>(preview, QStringLiteral("lblConteggio"))->text(),
                 QStringLiteral("500 schede da importare, 0 righe con errori, 0 avvisi"));
        auto *grid = getChild<QTableWidget>(preview, QStringLiteral("grdAnteprima"));
        QCOMPARE(grid->rowCount(), 20);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Citt\u00e0 Nicol\u00f2 2"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("2,50"));
        auto *import = getChild<QPushButton>(preview, QStringLiteral("cmdImporta"));
        QVERIFY(import->isEnabled());
        import->click();
    });
    QVERIFY(w->cmdImporta->isVisible());
    w->cmdImporta->click();
    QVERIFY(previewed);
    // The chooser is asked exactly once, to open a file rather than save one, with the CSV filter.
    QCOMPARE(chooser.requests.size(), 1);
    QVERIFY(!chooser.requests[0].save);
    QCOMPARE(chooser.requests[0].filter, QStringLiteral("File CSV (*.csv *.txt)"));
    QCOMPARE(t.messages().take(),
             (QList<Shown>{{Kind::Information,
                            QStringLiteral("Sono state importate 500 schede nella sessione Esami.")}}));

    QList<TScheda> stored;
    SessionFile::forEach(t.path(QStringLiteral("Esami.vai")),
                         [&](qint64, const TScheda &r) { stored.append(r); });
    QCOMPARE(stored.size(), 500);
    // The last stored record is CSV row 501, as described at fiveHundred.
    QCOMPARE(line(stored[499]),
             QStringLiteral("Citt\u00e0 Nicol\u00f2 501||Forl\u00ec|15/06/2024||21,50||S\u00ec"));
    QVERIFY(fileBytes(t.path(QStringLiteral("Alfa.vai"))).isEmpty());
    QVERIFY(t.messages().problems().isEmpty());
    // They are candidates like any other: the merit ranking lists them all.
    QCOMPARE(ranking::loadMerit(t.path(QStringLiteral("Esami.vai"))).lines.size(), 500);
}

// Row 137 has a bad date, so the preview lists that one error and keeps Importa disabled. Annulla
// closes the preview, no message is shown and the session stays empty.
void TestCsvImport::importRefusedWithRowNamed()
{
    TestApp t;
    TfrmApriArchivio *w = listWith(t, {QStringLiteral("Esami")});
    t.writeFile(QStringLiteral("iscritti.csv"), fiveHundred(137));
    ChooseFile chooser(t.path(QStringLiteral("iscritti.csv")));
    w->lstFiles->setCurrentRow(0);
    bool previewed = false;
    whenModal([&](QWidget *preview) {
        previewed = true;
        QCOMPARE(getChild<QLabel>(preview, QStringLiteral("lblConteggio"))->text(),
                 QStringLiteral("499 schede da importare, 1 riga con errori, 0 avvisi"));
        auto *problems = getChild<QListWidget>(preview, QStringLiteral("lstProblemi"));
        QCOMPARE(problems->count(), 1);
        QCOMPARE(problems->item(0)->text(),
                 QStringLiteral("Riga 137: data dell'esame non leggibile (32/01/2024)"));
        auto *import = getChild<QPushButton>(preview, QStringLiteral("cmdImporta"));
        QVERIFY(!import->isEnabled());
        import->click(); // a disabled button does nothing
        QVERIFY(preview->isVisible());
        getChild<QPushButton>(preview, QStringLiteral("cmdAnnulla"))->click();
    });
    w->cmdImporta->click();
    QVERIFY(previewed);
    QVERIFY(t.messages().take().isEmpty());
    QVERIFY(fileBytes(t.path(QStringLiteral("Esami.vai"))).isEmpty());
}

void TestCsvImport::importNeedsASelectedSession()
{
    TestApp t;
    // The chooser is set up before any click, so if it were reached too early the check at the end
    // would catch it.
    ChooseFile chooser(t.path(QStringLiteral("none.csv")));
    TfrmApriArchivio *w = listWith(t, {});
    // An empty list is caught with a warning before any file is asked for.
    w->cmdImporta->click();
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Warning, QStringLiteral("Attenzione: l'elenco non contiene nessuna sessione.")}}));
    w->btnAnnulla->click();
    w = listWith(t, {QStringLiteral("Esami")});
    // With no current row, the click warns that a session must be chosen.
    w->lstFiles->clearSelection();
    w->lstFiles->setCurrentItem(nullptr);
    w->cmdImporta->click();
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Warning, QStringLiteral("Attenzione: selezionare la sessione dall'elenco prima di "
                                                "premere il pulsante Importa candidati.")}}));
    // A file without a name column is refused before any preview.
    t.writeFile(QStringLiteral("none.csv"), "CF;Data\nX;01/01/2024\n");
    w->lstFiles->setCurrentRow(0);
    w->cmdImporta->click();
    const QList<Shown> shown = t.messages().take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Warning);
    QVERIFY(
        shown[0].text.startsWith(QStringLiteral("Attenzione: il file non contiene la colonna con il nome")));
    // Only the third click reached the file chooser; the first two stopped before asking.
    QVERIFY(chooser.requests.size() == 1);
}

// The session holds three records. The fault lets 300 records' worth of bytes through and then
// reports a full disk, so the append fails partway. The error message must say that no record was
// imported, and the file must come back as it was.
void TestCsvImport::importFailureTellsNothingWasImported()
{
    TestApp t;
    TfrmApriArchivio *w = listWith(t, {QStringLiteral("Esami")});
    const QByteArray before = recordBytes(numbered(3));
    t.writeFile(QStringLiteral("Esami.vai"), before);
    t.writeFile(QStringLiteral("iscritti.csv"), fiveHundred(0));
    ChooseFile chooser(t.path(QStringLiteral("iscritti.csv")));
    w->lstFiles->setCurrentRow(0);
    FaultyAccess access;
    access.writeLimit = 300 * TScheda::kSize;
    access.diskFull = true;
    ScopedAccess scoped(&access);
    whenModal(
        [&](QWidget *preview) { getChild<QPushButton>(preview, QStringLiteral("cmdImporta"))->click(); });
    w->cmdImporta->click();
    QCOMPARE(t.messages().take(),
             (QList<Shown>{
                 {Kind::Error,
                  QStringLiteral("Attenzione: non \u00e8 stato possibile scrivere nell'archivio: nessuna "
                                 "scheda \u00e8 stata importata nella sessione Esami.\r\n\r\nAccertarsi di "
                                 "possedere i privilegi di scrittura nella cartella di installazione del "
                                 "programma.")}}));
    QCOMPARE(t.readFile(QStringLiteral("Esami.vai")), before);
}

SINTAREL_TEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
