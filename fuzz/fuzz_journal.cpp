// A rollback journal damaged or forged (the hash made to fit): reading it never
// crashes, never takes memory the file does not hold, and what it reads is
// written back the same.
#include "archive/journalfile.h"

#include <QCryptographicHash>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Both as given and with its hash made to fit, so the reading itself is reached.
    for (const QByteArray &bytes : {body, body + QCryptographicHash::hash(body, QCryptographicHash::Md5)}) {
        journalfile::Undo undo;
        if (journalfile::decode(bytes, &undo) != journalfile::Decoded::Whole || !undo.identified)
            continue;
        journalfile::Undo again;
        if (journalfile::decode(journalfile::encode(undo), &again) != journalfile::Decoded::Whole)
            __builtin_trap();
        if (again.firstNumber != undo.firstNumber || again.session.size != undo.session.size ||
            again.session.ranges.size() != undo.session.ranges.size() ||
            again.marks.ranges.size() != undo.marks.ranges.size() ||
            again.session.digests != undo.session.digests)
            __builtin_trap();
    }
    return 0;
}
