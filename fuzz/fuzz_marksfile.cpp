// A marks file beside a session, damaged or forged: the header is read or
// refused without a crash, and every slot decodes to marks that encode back
// to the same slot, or is reported damaged.
#include "competition/marksfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString session = QStringLiteral("Concorso");
    QString error;
    if (bytes.size() < marksfile::kPrefixSize)
        return 0;
    const qsizetype header = marksfile::headerSize(bytes.first(marksfile::kPrefixSize), &error);
    if (header <= 0 || header > bytes.size())
        return 0;
    const std::optional<marksfile::Layout> layout =
        marksfile::decodeHeader(bytes.first(header), session, &error);
    if (!layout) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (marksfile::encodeHeader(*layout).size() != header)
        __builtin_trap();
    int number = 1;
    for (qsizetype at = header; at + marksfile::kSlotSize <= bytes.size();
         at += marksfile::kSlotSize, ++number) {
        const QByteArrayView slot = bytes.sliced(at, marksfile::kSlotSize);
        competition::CandidateMarks marks;
        const marksfile::SlotState state = marksfile::decodeSlot(*layout, number, slot, &marks);
        // The final ranking's read judges a slot as the whole read does and
        // gives the same marks but the tests'.
        competition::CandidateMarks partial;
        if (marksfile::decodeSlot(*layout, number, slot, &partial, marksfile::SlotParts::WithoutTests) !=
            state)
            __builtin_trap();
        if (state != marksfile::SlotState::Used)
            continue;
        competition::CandidateMarks withoutTests = marks;
        withoutTests.tests.clear();
        if (!(partial == withoutTests))
            __builtin_trap();
        if (marksfile::encodeSlot(*layout, number, marks) != slot.toByteArray())
            __builtin_trap();
    }
    return 0;
}
