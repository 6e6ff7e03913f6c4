/*
 * Checks that building records through a RecordList gives the same bytes as assembling::record
 * does for the same fields, and that a TScheda copied into a list keeps its texts but not stale
 * bytes. The data rows cover ordinary texts, empty texts, a NUL inside a text and texts longer
 * than their fields. Two records go into each list, one from the row's fields and one from empty
 * fields, so the second record's place in the list is checked too. Comparisons are byte for byte
 * over the whole record, so even bytes after a text's NUL must match.
 */
#include "archive/assembling.h"
#include "archive/recordlist.h"

#include <QTest>

class TestRecordList : public QObject
{
    Q_OBJECT
private slots:
    void sameBytesAsTheEditor_data();
    void sameBytesAsTheEditor();
    void wholeRecordKeepsItsTextsOnly();
};

namespace
{
QByteArray bytesOf(const TScheda &r)
{
    // Copies all TScheda::kSize bytes, including those after each text's NUL, so a comparison
    // catches any byte the list writes differently.
    return QByteArray(r.bytes(), TScheda::kSize);
}
} // namespace

void TestRecordList::sameBytesAsTheEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("plain") << QStringLiteral("Rossi Mario") << QStringLiteral("scritto 8") << true;
    QTest::newRow("empty texts") << QString() << QString() << false;
    // The editor stores the bytes after a NUL too; the list must not drop them.
    QTest::newRow("NUL inside a text") << QStringLiteral("Ro\u0000ssi") << QString() << false;
    // Both texts are longer than the fields they can be stored in, so the list must cut them at
    // the same place assembling::record does.
    QTest::newRow("texts cut to their fields")
        << QString(130, u'n') << QString(4000, u'd') + QStringLiteral("\n") + QString(1200, u'e') << true;
}

void TestRecordList::sameBytesAsTheEditor()
{
    QFETCH(QString, name);
    QFETCH(QString, details);
    QFETCH(bool, eligible);
    assembling::Fields f;
    f.name = name;
    f.fiscalCode = QStringLiteral("RSSMRA80A01H501U");
    f.examDate = QStringLiteral("01/02/2026");
    f.details = details;
    f.score = QStringLiteral("7,50");
    f.notes = QStringLiteral("nota \u00e8");
    f.eligible = eligible;

    RecordList list;
    // The second record is built from default fields with the flag off, so the list must also
    // produce an empty record the way the editor does.
    assembling::append(list, assembling::storedBytes(f), f.eligible);
    assembling::append(list, assembling::storedBytes({}), false);
    QCOMPARE(list.size(), 2);
    // Each list entry is compared with a record assembled directly from the same fields.
    QCOMPARE(bytesOf(list.at(0)), bytesOf(assembling::record(f)));
    QCOMPARE(bytesOf(list.at(1)), bytesOf(assembling::record({})));
}

void TestRecordList::wholeRecordKeepsItsTextsOnly()
{
    // A record read from a file may hold old bytes after a text's NUL: they
    // carry no meaning and come back as zeros.
    TScheda r = TScheda::blank();
    r.setText(TScheda::Field::Note, QStringLiteral("vecchia nota lunga"));
    // The shorter note overwrites only the start of the longer one and puts its NUL at offset 5,
    // so the old note's tail is still there after it.
    r.setText(TScheda::Field::Note, QStringLiteral("nuova"));
    // 120 characters fill the candidate field to its text limit.
    r.setText(TScheda::Field::Concorrente, QString(120, u'x'));
    r.setEligible(true);
    // Building the list from the whole record is what must drop the bytes that follow each text's
    // NUL.
    const RecordList list{r};
    const TScheda back = list[0];
    // differingFields compares texts and flag, so an empty result says the list kept every field
    // as it was.
    QVERIFY(differingFields(back, r).isEmpty());
    QCOMPARE(back.text(TScheda::Field::Concorrente), QString(120, u'x'));
    // The 20 bytes from the note's NUL onward held the rest of the old note in r; in the list's
    // copy they must all be zero.
    const qsizetype afterNote = TScheda::offset(TScheda::Field::Note) + 5;
    QCOMPARE(QByteArray(back.bytes() + afterNote, 20), QByteArray(20, '\0'));
}

QTEST_GUILESS_MAIN(TestRecordList)
#include "tst_recordlist.moc"
