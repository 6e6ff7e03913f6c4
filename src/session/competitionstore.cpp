/*
 * Reads and stores a session's rules and marks through the session file and its marks side file.
 * Reads open a SessionFile, read the marks file with a plain QFile through readMarks, and then
 * close the session. Stores first check that the layout in the marks file's header matches the one
 * the rules give. They then hand records and encoded slots to sessionwriter, and each record gets
 * its score and flag from evaluate. The marks file is a fixed-size header followed by fixed-size
 * slots, with slot n at geometry.offset(n).
 */
#include "session/competitionstore.h"

#include "archive/sidefiles.h"
#include "competition/marks.h"
#include "competition/marksfile.h"
#include "competition/rulesfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using competition::CandidateMarks;
using competition::Rules;

namespace competitionstore
{

namespace
{

QString sessionName(const QString &sessionPath)
{
    return QFileInfo(sessionPath).completeBaseName();
}

// What the marks file holds, read with a plain file while the caller holds the
// session's lock (a second lock in this process would wait on the first).
struct MarksRead {
    std::optional<marksfile::Layout> layout; // none: no marks file yet
    QHash<qint64, CandidateMarks> marks;
    QStringList problems;
};

std::optional<marksfile::Layout> readLayout(QFile &file, const QString &session, QStringList *problems)
{
    // A header that is short or all zero counts as no layout yet, not as damage. Only a header
    // that fails to decode adds a problem.
    const QByteArray header = file.read(headerSize());
    if (header.size() < marksfile::kPrefixSize ||
        std::all_of(header.begin(), header.end(), [](char c) { return c == 0; }))
        return std::nullopt;
    QString error;
    std::optional<marksfile::Layout> layout = marksfile::decodeHeader(header, session, &error);
    if (!layout)
        problems->append(error);
    return layout;
}

// Reads every slot of the marks file; `only` > 0: that record's slot alone;
// `only` < 0: the header alone.
MarksRead readMarks(const QString &sessionPath, qint64 only = 0, QByteArray *onlySlot = nullptr,
                    marksfile::SlotParts parts = marksfile::SlotParts::Everything)
{
    MarksRead read;
    QFile file(SessionFile::marksPath(sessionPath));
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly))
        throw SessionError(QStringLiteral("Lettura non riuscita nel file %1").arg(file.fileName()));
    read.layout = readLayout(file, sessionName(sessionPath), &read.problems);
    // With no usable layout the slots cannot be read. only < 0 asks for the header alone.
    if (!read.layout || only < 0)
        return read;
    const SlotLayout geometry = slotLayout();
    const auto take = [&](qint64 number, QByteArrayView slot) {
        // An all-zero slot is a record with no marks stored, so it is neither an entry nor a
        // problem.
        if (std::all_of(slot.begin(), slot.end(), [](char c) { return c == 0; }))
            return;
        // *onlySlot stays empty for an all-zero slot, so a slot never written and a slot absent
        // from the file read the same.
        if (onlySlot)
            *onlySlot = slot.toByteArray();
        CandidateMarks marks;
        if (marksfile::decodeSlot(*read.layout, int(number), slot, &marks, parts) ==
            marksfile::SlotState::Damaged)
            read.problems.append(marksfile::damagedSlotMessage(int(number)));
        else if (parts == marksfile::SlotParts::Everything || !marks.isEmpty())
            read.marks.emplace(number, std::move(marks));
    };
    if (only > 0) {
        // A failed seek, or a short read past the end, leaves that record without marks instead of
        // failing.
        if (file.seek(geometry.offset(only))) {
            const QByteArray slot = file.read(geometry.slotSize);
            if (slot.size() == geometry.slotSize)
                take(only, slot);
        }
        return read;
    }
    // The reserve is (size - header) / slotSize, clamped at zero for a file shorter than its
    // header.
    read.marks.reserve(std::max<qint64>(0, (file.size() - headerSize()) / geometry.slotSize));
    // Large blocks: a session of 100,000 candidates is read in a few dozen reads.
    constexpr qint64 kSlotsPerBlock = 2048;
    qint64 number = 1;
    while (true) {
        const QByteArray block = file.read(kSlotsPerBlock * geometry.slotSize);
        // A trailing partial slot is ignored.
        const qint64 whole = block.size() / geometry.slotSize;
        for (qint64 i = 0; i < whole; ++i, ++number)
            take(number, QByteArrayView(block).sliced(i * geometry.slotSize, geometry.slotSize));
        // A block shorter than asked for means end of file. number keeps counting across blocks,
        // so slot k of block b is record b * 2048 + k + 1.
        if (block.size() < kSlotsPerBlock * geometry.slotSize)
            break;
    }
    return read;
}

// Refuses to store marks into a file written under other rules: its geometry
// would be read with the wrong meaning. A recompute writes them anew.
void requireLayout(const MarksRead &read, const marksfile::Layout &wanted)
{
    // A header that is present but fails to decode blocks every store. A missing marks file has no
    // layout and no problems, so the store may create it.
    if (!read.problems.isEmpty() && !read.layout)
        throw SessionError(read.problems.first());
    if (read.layout && *read.layout != wanted)
        throw SessionError(QStringLiteral("Le regole del concorso sono cambiate dopo che i voti sono stati "
                                          "scritti: premere \u00abRicalcola\u00bb nella finestra Regole del "
                                          "concorso, poi salvare di nuovo."));
}

// A record whose score and flag are the ones the marks give, for a store that
// takes every other field as stored.
TScheda computedFields(const Rules &rules, const CandidateMarks &marks)
{
    // Only the score and the flag are filled. Every other field stays blank.
    TScheda record = TScheda::blank();
    competition::applyResult(competition::evaluate(rules, marks), record);
    return record;
}

QByteArray slotOf(const marksfile::Layout &layout, qint64 number, const CandidateMarks &marks)
{
    const QByteArray slot = marksfile::encodeSlot(layout, int(number), marks);
    // A slot of any other size would not fit the fixed geometry, so it is refused with the record
    // number in the message.
    if (slot.size() != marksfile::kSlotSize)
        throw SessionError(
            QStringLiteral("I voti della scheda %1 non possono essere registrati.").arg(number));
    return slot;
}

void addFlags(sessionwriter::Stored &into, const sessionwriter::Stored &from)
{
    // The flags combine by OR and the change counts add, so the rules store and its recompute
    // report as one.
    into.backupFailed = into.backupFailed || from.backupFailed;
    into.logFailed = into.logFailed || from.logFailed;
    into.rolledBack = into.rolledBack || from.rolledBack;
    into.journalSetAside = into.journalSetAside || from.journalSetAside;
    into.changed += from.changed;
}

} // namespace

qint64 headerSize()
{
    return marksfile::kPrefixSize + marksfile::kMaxLayoutSize + 4;
}

SlotLayout slotLayout()
{
    return SlotLayout{headerSize(), marksfile::kSlotSize};
}

std::optional<Rules> loadRules(const QString &sessionPath, QString *problem)
{
    problem->clear();
    const QByteArray bytes = sidefiles::readRules(sessionPath);
    // Empty bytes mean no rules, and *problem is left cleared.
    if (bytes.isEmpty())
        return std::nullopt;
    return rulesfile::readForSession(bytes, sessionName(sessionPath), problem);
}

sessionwriter::Stored storeRules(const QString &sessionPath, const Rules &rules, const QDateTime &when,
                                 const Progress &progress)
{
    sessionwriter::Stored done = sessionwriter::storeRules(
        sessionPath, rulesfile::writeForSession(rules, sessionName(sessionPath)), when);
    // The recompute runs after the rules are stored and rewrites every slot in the new layout. Its
    // flags and change count add into the rules' result.
    addFlags(done, recompute(sessionPath, rules, when, progress));
    return done;
}

CandidateMarks loadMarks(const QString &sessionPath, qint64 number, QByteArray *slotRead, QString *problem)
{
    SessionFile file(sessionPath);
    QByteArray slot;
    // A positive only reads this record's slot alone, with the session file held open around the
    // read.
    MarksRead read = readMarks(sessionPath, number, &slot);
    file.close();
    if (slotRead)
        *slotRead = slot;
    if (problem)
        *problem = read.problems.join(u'\n');
    // A record with no slot, an all-zero slot or a damaged slot gives empty marks.
    return read.marks.value(number);
}

bool hasTypedTotals(const QString &sessionPath)
{
    bool typed = false;
    SessionFile::forEach(sessionPath, [&typed](qint64, const TScheda &record) {
        // Once one typed total is found, the remaining records are not examined.
        if (typed)
            return;
        const QString text = record.text(TScheda::Field::Punteggio).trimmed();
        const std::optional<competition::Hundredths> score = competition::parseHundredths(text);
        // Example: "0,00" parses to zero and does not count, while "87,50" counts. Non-empty text
        // that does not parse counts too, because nullopt differs from zero.
        typed = (!text.isEmpty() && score != competition::Hundredths(0)) ||
                record.flagText() == TScheda::eligibleYes();
    });
    return typed;
}

QHash<qint64, CandidateMarks> loadAllMarks(const QString &sessionPath, QStringList *problems,
                                           marksfile::SlotParts parts)
{
    SessionFile file(sessionPath);
    MarksRead read = readMarks(sessionPath, 0, nullptr, parts);
    file.close();
    if (problems)
        *problems = read.problems;
    return read.marks;
}

sessionwriter::Stored storeCandidate(const QString &sessionPath, const Rules &rules, qint64 number,
                                     TScheda record, const CandidateMarks &marks, const QDateTime &when,
                                     const TScheda *readBefore, const QByteArray *slotReadBefore)
{
    const marksfile::Layout layout = marksfile::Layout::of(rules, sessionName(sessionPath));
    {
        SessionFile file(sessionPath);
        // Reads this record's slot and the header under the session's lock, so the layout can be
        // checked before anything is written.
        const MarksRead read = readMarks(sessionPath, number);
        file.close();
        requireLayout(read, layout);
    }
    // The caller's record gets the computed score and flag, so they match the marks written with
    // it.
    competition::applyResult(competition::evaluate(rules, marks), record);
    return sessionwriter::overwriteWithSlot(sessionPath, number, record, slotLayout(),
                                            slotOf(layout, number, marks), marksfile::encodeHeader(layout),
                                            when, readBefore, slotReadBefore);
}

sessionwriter::Stored storeMany(const QString &sessionPath, const Rules &rules,
                                const QHash<qint64, CandidateMarks> &marks, const QDateTime &when,
                                const Progress &progress)
{
    const marksfile::Layout layout = marksfile::Layout::of(rules, sessionName(sessionPath));
    {
        SessionFile file(sessionPath);
        // -1 reads the header alone, because only the layout check is needed here, not the slots.
        const MarksRead read = readMarks(sessionPath, -1);
        file.close();
        requireLayout(read, layout);
    }
    QList<qint64> numbers = marks.keys();
    // The numbers are sorted so records are written in ascending order. k indexes this list, not
    // record numbers.
    std::sort(numbers.begin(), numbers.end());
    return sessionwriter::overwriteAllWithSlots(
        sessionPath, numbers.size(),
        [&](qint64 k) {
            const qint64 number = numbers.at(k);
            const CandidateMarks &m = marks.value(number);
            // The record index is number - 1, because record numbers start at 1.
            return RecordAndSlot{number - 1, computedFields(rules, m), slotOf(layout, number, m), true};
        },
        slotLayout(), marksfile::encodeHeader(layout), when, progress);
}

sessionwriter::Stored recompute(const QString &sessionPath, const Rules &rules, const QDateTime &when,
                                const Progress &progress)
{
    const marksfile::Layout layout = marksfile::Layout::of(rules, sessionName(sessionPath));
    qint64 count = 0;
    {
        SessionFile file(sessionPath);
        // The record count is taken before the writer starts, and it fixes how many candidates are
        // recomputed.
        count = file.count();
        file.close();
    }
    // The marks are read when the writer asks for the first candidate, under
    // its lock: nothing stored meanwhile by another examiner is written back old.
    std::optional<MarksRead> read;
    return sessionwriter::overwriteAllWithSlots(
        sessionPath, count,
        [&](qint64 k) {
            if (!read) {
                read = readMarks(sessionPath);
                // Unlike requireLayout, this accepts a layout that differs from the rules, since
                // the point here is to rewrite slots in the new layout. A header that failed to
                // decode still stops it.
                if (!read->problems.isEmpty() && !read->layout)
                    throw SessionError(read->problems.first());
            }
            // A record without marks gets empty marks, so its slot and computed fields are written
            // for the empty case too.
            const CandidateMarks m = read->marks.value(k + 1);
            return RecordAndSlot{k, computedFields(rules, m), slotOf(layout, k + 1, m), true};
        },
        slotLayout(), marksfile::encodeHeader(layout), when, progress);
}

} // namespace competitionstore
