/*
 * Checks the binary marks file: a header followed by one fixed-size slot per record. The header
 * holds a magic prefix, a version byte, the layout's length, the layout itself and a CRC-32.
 * encodeHeader and decodeHeader round-trip the layout and refuse anything else, including a file
 * written for another session. encodeSlot and decodeSlot round-trip one record's marks against
 * that layout and that record number. A slot reads as Empty when all zeros, Used when its content
 * checks out, and Damaged otherwise, with the output marks left empty. A reader gets the header's
 * size from the prefix, decodes the header, then finds slot k through slotOffset.
 */
#include "competition/marksfile.h"

#include <QTest>
#include <QtEndian>

using namespace competition;
using marksfile::Layout;
using marksfile::SlotState;

namespace
{

// decodeHeader is given this name and refuses a header written for any other session.
const QString kSession = QStringLiteral("Concorso 2026");

// Three tests, three commissioners, two titles and two reserves. The damage cases write just past
// these: a fourth test, a fourth commissioner, a third title and a third reserve.
Layout layout()
{
    Layout l;
    l.session = kSession;
    l.tests = {QStringLiteral("Prima prova scritta"), QStringLiteral("Seconda prova scritta"),
               QStringLiteral("Prova orale")};
    l.commissioners = 3;
    l.titles = {QStringLiteral("Invalidi di guerra"), QStringLiteral("Numero dei figli a carico")};
    l.reserves = {QStringLiteral("Volontari delle Forze armate"), QStringLiteral("Legge 68/1999")};
    return l;
}

TestMarks three(std::optional<Hundredths> a, std::optional<Hundredths> b, std::optional<Hundredths> c,
                Attendance state = Attendance::Presente)
{
    return TestMarks{{a, b, c}, state};
}

// A candidate with something in every part of the slot.
CandidateMarks full()
{
    // 65535 is the largest title count a slot takes, since 65536 makes encodeSlot fail below.
    // Escluso with no marks checks a state stored on its own.
    CandidateMarks m;
    m.tests.insert(QStringLiteral("Prima prova scritta"), three(2150, 2175, 2175));
    m.tests.insert(QStringLiteral("Seconda prova scritta"), three(0, std::nullopt, 3000));
    m.tests.insert(QStringLiteral("Prova orale"),
                   three(std::nullopt, std::nullopt, std::nullopt, Attendance::Escluso));
    m.titles.insert(QStringLiteral("Invalidi di guerra"), 1);
    m.titles.insert(QStringLiteral("Numero dei figli a carico"), 65535);
    m.reserves = {QStringLiteral("Legge 68/1999")};
    m.birthDate = QDate(1990, 2, 28);
    m.gender = Gender::Female;
    return m;
}

} // namespace

class TestMarksFile : public QObject
{
    Q_OBJECT
private slots:
    void headerRoundTrip();
    void headerRefusals_data();
    void headerRefusals();
    void slotRoundTrip_data();
    void slotRoundTrip();
    void notAsWrittenIsDamaged_data();
    void notAsWrittenIsDamaged();
    void usedSlotWithNothingIsDamaged();
    void checksumIsTheUsualCrc32_data();
    void checksumIsTheUsualCrc32();
    void emptySlotIsZeros();
    void whatTheLayoutLacksIsNotKept();
    void everyFlippedBitIsFound();
    void anotherRecordsSlotIsDamaged();
    void slotsFollowTheHeader();
};

void TestMarksFile::headerRoundTrip()
{
    const QByteArray header = marksfile::encodeHeader(layout());
    // The prefix opens with the magic text, and the version 1 sits at byte 8.
    QVERIFY(header.startsWith("SINTVOTI\x01\0\0\0"));
    QString error;
    // headerSize needs only the fixed prefix to give the whole header's length, so a reader can
    // fetch the prefix first.
    QCOMPARE(marksfile::headerSize(header.first(marksfile::kPrefixSize), &error), header.size());
    // A file's first slots follow the header: decoding reads only the header's bytes.
    const std::optional<Layout> back =
        marksfile::decodeHeader(header + QByteArray(900, '\0'), kSession, &error);
    QCOMPARE(error, QString());
    QVERIFY(back && *back == layout());
}

void TestMarksFile::headerRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray good = marksfile::encodeHeader(layout());
    const QString damaged = QStringLiteral("Il file dei voti non \u00e8 valido: intestazione danneggiata.");
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("wrong magic")
        << magic << "Il file dei voti non \u00e8 valido: non \u00e8 un file dei voti di Sintarel.";
    QTest::newRow("too short")
        << good.first(10) << "Il file dei voti non \u00e8 valido: non \u00e8 un file dei voti di Sintarel.";
    QByteArray version = good;
    // Byte 8 holds the version, and an unknown one is reported by its number.
    version[8] = 2;
    QTest::newRow("later version") << version
                                   << "Il file dei voti non \u00e8 valido: versione 2 non riconosciuta.";
    QByteArray json = good;
    // Flips one bit inside the layout text; only the checksum reveals it.
    json[marksfile::kPrefixSize + 3] ^= 0x20;
    QTest::newRow("a changed byte in the layout") << json << damaged;
    QByteArray crc = good;
    // The checksum is the header's last four bytes.
    crc[crc.size() - 1] ^= 1;
    QTest::newRow("a changed checksum") << crc << damaged;
    // Losing the final byte is reported as damage, not as a foreign file.
    QTest::newRow("cut short") << good.first(good.size() - 1) << damaged;
    QByteArray huge = good;
    // Byte 14 is the third byte of the little-endian layout length stored at byte 12. 0x10 there
    // adds 0x10 × 65536 = 1,048,576 to the length, which is over the cap.
    huge[14] = 0x10; // a layout of about a megabyte
    QTest::newRow("layout over the cap") << huge << damaged;
    Layout other = layout();
    other.session = QStringLiteral("Concorso 2025");
    // A well-formed header from another session gets its own message naming both sessions.
    QTest::newRow("another session's")
        << marksfile::encodeHeader(other)
        << "I voti accanto alla sessione \u00abConcorso 2026\u00bb appartengono alla "
           "sessione \u00abConcorso 2025\u00bb: non vengono usati.";
    // The same layout with a blank after each comma, its checksum made anew.
    QByteArray spaced = good.sliced(marksfile::kPrefixSize, good.size() - marksfile::kPrefixSize - 4);
    spaced.replace(",", ", ");
    QByteArray respelled = good.first(marksfile::kPrefixSize);
    // Writes the new layout length little-endian at byte 12 of the copied prefix, so the length
    // agrees with the respelled text.
    qToLittleEndian<quint32>(quint32(spaced.size()), respelled.data() + 12);
    respelled.append(spaced);
    char check[4];
    // The checksum covers the prefix and the layout. With it remade, every check but the spelling
    // passes, so the refusal shows that decodeHeader accepts only the exact bytes encodeHeader
    // writes.
    qToLittleEndian<quint32>(marksfile::crc32(respelled), check);
    respelled.append(check, 4);
    QTest::newRow("the layout spelled another way") << respelled << damaged;
    Layout twice = layout();
    // encodeHeader writes a repeated title, but decodeHeader refuses it.
    twice.titles.append(twice.titles.first());
    QTest::newRow("a title named twice") << marksfile::encodeHeader(twice) << damaged;
    Layout tooMany = layout();
    // Ten commissioners are refused on reading. The slot offsets below leave room for nine marks
    // per test.
    tooMany.commissioners = 10;
    QTest::newRow("ten commissioners") << marksfile::encodeHeader(tooMany) << damaged;
}

void TestMarksFile::headerRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString message;
    QVERIFY(!marksfile::decodeHeader(bytes, kSession, &message));
    QCOMPARE(message, error);
}

void TestMarksFile::slotRoundTrip_data()
{
    QTest::addColumn<CandidateMarks>("marks");

    // The mark of zero must come back as a mark, so an absent mark cannot be stored as zero; the
    // empty-slot test writes kNoMark for it.
    QTest::newRow("every part") << full();
    CandidateMarks absent;
    absent.tests.insert(QStringLiteral("Prova orale"),
                        three(std::nullopt, std::nullopt, std::nullopt, Attendance::Assente));
    QTest::newRow("only a state") << absent;
    CandidateMarks date;
    date.birthDate = QDate(2001, 12, 31);
    QTest::newRow("only a birth date") << date;
    CandidateMarks male;
    male.gender = Gender::Male;
    QTest::newRow("only a gender") << male;
    CandidateMarks reserves;
    reserves.reserves = {QStringLiteral("Volontari delle Forze armate"), QStringLiteral("Legge 68/1999")};
    QTest::newRow("both reserves") << reserves;
    CandidateMarks zero;
    zero.tests.insert(QStringLiteral("Prova orale"), three(0, std::nullopt, std::nullopt));
    QTest::newRow("a mark of zero") << zero;
}

void TestMarksFile::slotRoundTrip()
{
    QFETCH(CandidateMarks, marks);
    const QByteArray slot = marksfile::encodeSlot(layout(), 7, marks);
    // Every slot is kSlotSize bytes, whatever it holds.
    QCOMPARE(slot.size(), marksfile::kSlotSize);
    CandidateMarks back;
    // The record number 7 goes into the slot and must match on decoding.
    QCOMPARE(marksfile::decodeSlot(layout(), 7, slot, &back), SlotState::Used);
    QVERIFY(back == marks);
    // The final ranking's read: everything but the tests.
    CandidateMarks withoutTests = marks;
    withoutTests.tests.clear();
    // WithoutTests reads everything else and leaves the tests out.
    QCOMPARE(marksfile::decodeSlot(layout(), 7, slot, &back, marksfile::SlotParts::WithoutTests),
             SlotState::Used);
    QVERIFY(back == withoutTests);
}

void TestMarksFile::notAsWrittenIsDamaged_data()
{
    // Bytes no program writes under this layout, each under a checksum that
    // matches them: the slot is not used, whatever part of it is read.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("value");
    // Marks are 4-byte values from byte 8, indexed by test × 9 + commissioner. So 8+4*(3*9) is the
    // fourth test's first mark and 8+4*3 is the first test's fourth commissioner. The row names
    // give the rest: states from 368, two-byte title counts from 380, reserve bits in byte 2 (0x04
    // the third) and the record after byte 3.
    QTest::newRow("unknown state") << 368 + 1 << 9;
    QTest::newRow("mark of a fourth test") << 8 + 4 * (3 * 9) << 7;
    QTest::newRow("mark of a fourth commissioner") << 8 + 4 * 3 << 7;
    QTest::newRow("state of a fourth test") << 368 + 3 << 1;
    QTest::newRow("count of a third title") << 380 + 2 * 2 << 1;
    QTest::newRow("third reserve") << 2 << 0x04;
    QTest::newRow("byte between the reserves and the record") << 3 << 1;
    QTest::newRow("byte after the birth date") << 449 << 1;
}

void TestMarksFile::notAsWrittenIsDamaged()
{
    QFETCH(int, at);
    QFETCH(int, value);
    QByteArray slot = marksfile::encodeSlot(layout(), 4, full());
    slot[at] = char(value);
    // The checksum is the CRC-32 of the first 452 bytes, stored little-endian in bytes 452 to 455.
    // With it remade, only the check of the content can refuse the slot.
    const quint32 sum = marksfile::crc32(slot.first(452));
    for (int i = 0; i < 4; ++i)
        slot[452 + i] = char((sum >> (8 * i)) & 0xFF);
    // Both read modes refuse, even when the bad byte lies in a part WithoutTests would skip.
    for (const marksfile::SlotParts parts :
         {marksfile::SlotParts::Everything, marksfile::SlotParts::WithoutTests}) {
        CandidateMarks back;
        QCOMPARE(marksfile::decodeSlot(layout(), 4, slot, &back, parts), SlotState::Damaged);
        QVERIFY(back.isEmpty());
    }
}

void TestMarksFile::usedSlotWithNothingIsDamaged()
{
    // The "used" flag on a slot that holds nothing: encodeSlot writes zeros instead.
    QByteArray slot(marksfile::kSlotSize, '\0');
    // Byte 0 carries the used flag and byte 4 the record number 4. Every mark of the three tests
    // holds kNoMark and the checksum is valid, so emptiness is the only fault.
    slot[0] = 1;
    slot[4] = 4;
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 3; ++c)
            qToLittleEndian<qint32>(marksfile::kNoMark, slot.data() + 8 + 4 * (t * 9 + c));
    const quint32 sum = marksfile::crc32(slot.first(452));
    qToLittleEndian<quint32>(sum, slot.data() + 452);
    CandidateMarks back;
    QCOMPARE(marksfile::decodeSlot(layout(), 4, slot, &back), SlotState::Damaged);
}

void TestMarksFile::checksumIsTheUsualCrc32_data()
{
    // Files already written hold these sums: any faster way must give the same.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("sum");
    // The empty input sums to 0, and 0xcbf43926 for "123456789" is the standard CRC-32 check
    // value.
    QTest::newRow("empty") << QByteArray() << quint32(0);
    QTest::newRow("one byte") << QByteArray("a") << quint32(0xe8b7be43);
    QTest::newRow("nine bytes") << QByteArray("123456789") << quint32(0xcbf43926);
    QByteArray counting;
    for (int i = 0; i < 512; ++i)
        counting.append(char(i & 0xFF));
    QTest::newRow("512 bytes") << counting << quint32(0x1c613576);
    QByteArray slotLong;
    for (int i = 0; i < 452; ++i)
        slotLong.append(char((i * 7 + 3) & 0xFF));
    // 452 bytes is the length a slot's checksum covers.
    QTest::newRow("a slot's checked bytes") << slotLong << quint32(0x95556167);
}

void TestMarksFile::checksumIsTheUsualCrc32()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, sum);
    QCOMPARE(marksfile::crc32(bytes), sum);
}

void TestMarksFile::emptySlotIsZeros()
{
    CandidateMarks nothing;
    nothing.tests.insert(QStringLiteral("Prova orale"), three(std::nullopt, std::nullopt, std::nullopt));
    // A test with no marks and the default Presente state counts as nothing, so the slot encodes
    // to zeros like one never written.
    QCOMPARE(marksfile::encodeSlot(layout(), 3, nothing), QByteArray(marksfile::kSlotSize, '\0'));
    CandidateMarks back = full();
    // Decoding an empty slot clears back, even though back held full() before.
    QCOMPARE(marksfile::decodeSlot(layout(), 3, QByteArray(marksfile::kSlotSize, '\0'), &back),
             SlotState::Empty);
    QVERIFY(back.isEmpty());
}

void TestMarksFile::whatTheLayoutLacksIsNotKept()
{
    CandidateMarks m;
    // Encoding drops an unknown test, a fourth commissioner's mark, an unknown title, a title
    // count of zero and an unknown reserve. Only Prova orale's three marks come back.
    m.tests.insert(QStringLiteral("Prova soppressa"), three(2000, 2000, 2000));
    m.tests.insert(QStringLiteral("Prova orale"), TestMarks{{2100, 2200, 2300, 2400}, Attendance::Presente});
    m.titles.insert(QStringLiteral("Titolo soppresso"), 1);
    m.titles.insert(QStringLiteral("Invalidi di guerra"), 0);
    m.reserves = {QStringLiteral("Riserva soppressa")};
    CandidateMarks expected;
    expected.tests.insert(QStringLiteral("Prova orale"), three(2100, 2200, 2300));
    CandidateMarks back;
    QCOMPARE(marksfile::decodeSlot(layout(), 1, marksfile::encodeSlot(layout(), 1, m), &back),
             SlotState::Used);
    QVERIFY(back == expected);

    CandidateMarks tooMany;
    tooMany.titles.insert(QStringLiteral("Numero dei figli a carico"), 65536);
    // 65536 does not fit a two-byte count, so encodeSlot returns an empty array instead of a slot.
    QVERIFY(marksfile::encodeSlot(layout(), 1, tooMany).isEmpty());
}

void TestMarksFile::everyFlippedBitIsFound()
{
    const QByteArray slot = marksfile::encodeSlot(layout(), 12, full());
    // Flips each bit of the slot in turn, checksum bytes included. A CRC-32 detects every
    // single-bit change, and back must stay empty each time.
    for (qsizetype i = 0; i < slot.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray bad = slot;
            bad[i] = char(bad[i] ^ (1 << bit));
            CandidateMarks back;
            QVERIFY2(marksfile::decodeSlot(layout(), 12, bad, &back) == SlotState::Damaged,
                     qPrintable(QStringLiteral("byte %1 bit %2").arg(i).arg(bit)));
            QVERIFY(back.isEmpty());
        }
    }
    // A zero slot with one stray byte is no empty slot.
    QByteArray stray(marksfile::kSlotSize, '\0');
    // One non-zero byte is enough to lose the Empty verdict, and the slot then fails as a written
    // one.
    stray[200] = 1;
    CandidateMarks back;
    QCOMPARE(marksfile::decodeSlot(layout(), 12, stray, &back), SlotState::Damaged);
    // A slot one byte short is Damaged rather than read in part.
    QCOMPARE(marksfile::decodeSlot(layout(), 12, slot.chopped(1), &back), SlotState::Damaged);
}

void TestMarksFile::anotherRecordsSlotIsDamaged()
{
    CandidateMarks back;
    // A slot carries its record number, so slot 12's bytes read at position 13 are refused.
    QCOMPARE(marksfile::decodeSlot(layout(), 13, marksfile::encodeSlot(layout(), 12, full()), &back),
             SlotState::Damaged);
    QCOMPARE(
        marksfile::damagedSlotMessage(13),
        QStringLiteral("Il file dei voti \u00e8 danneggiato alla scheda 13: i suoi voti non vengono usati."));
}

void TestMarksFile::slotsFollowTheHeader()
{
    // A file as the writer makes it: the header, then slots 1..3 with slot 2 empty.
    const QByteArray header = marksfile::encodeHeader(layout());
    CandidateMarks second = full();
    second.gender = Gender::Male;
    QByteArray file = header + marksfile::encodeSlot(layout(), 1, full()) +
                      QByteArray(marksfile::kSlotSize, '\0') + marksfile::encodeSlot(layout(), 3, second);
    // slotOffset(h, k) = h + (k − 1) × kSlotSize: slot 1 starts right after the header, and slot
    // 100000 starts after 99999 slots.
    QCOMPARE(marksfile::slotOffset(header.size(), 1), qint64(header.size()));
    QCOMPARE(marksfile::slotOffset(header.size(), 100000),
             qint64(header.size()) + 99999 * marksfile::kSlotSize);
    // Three slots end exactly where slot 4 would begin.
    QCOMPARE(file.size(), marksfile::slotOffset(header.size(), 4));

    QString error;
    const qsizetype size = marksfile::headerSize(file, &error);
    // The header's size is taken from the whole file, and decodeHeader then sees only those bytes.
    const std::optional<Layout> read = marksfile::decodeHeader(file.first(size), kSession, &error);
    QVERIFY(read);
    const SlotState expected[] = {SlotState::Used, SlotState::Empty, SlotState::Used};
    for (int k = 1; k <= 3; ++k) {
        CandidateMarks back;
        QCOMPARE(marksfile::decodeSlot(
                     *read, k,
                     QByteArrayView(file).sliced(marksfile::slotOffset(size, k), marksfile::kSlotSize),
                     &back),
                 expected[k - 1]);
        if (k == 3)
            QVERIFY(back == second);
    }
}

QTEST_GUILESS_MAIN(TestMarksFile)
#include "tst_marksfile.moc"
