// A marks CSV as boards make them (spreadsheets, hand edits, wrong files):
// reading never crashes, and every row it accepts names a candidate of the
// session and marks within the tests' range.
#include "competition/markscsv.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace competition;
    static const Rules rules = [] {
        Rules r;
        r.commissioners = 3;
        r.tests = {{QStringLiteral("Scritta"), TestKind::Scritta, 3000, 2100},
                   {QStringLiteral("Orale"), TestKind::Orale, 3000, 2100}};
        r.titles = {{QStringLiteral("Invalidi"), false}, {QStringLiteral("Figli"), true}};
        r.reserves = {{QStringLiteral("Volontari"), 1}};
        r.posts = 3;
        return r;
    }();
    constexpr int kRecords = 40;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const markscsv::Reading reading = markscsv::read(bytes, rules, kRecords, [](const QString &code) {
        return code == QStringLiteral("RSSMRA80A01H501U") ? QList<int>{7} : QList<int>{};
    });
    for (const markscsv::Row &row : reading.rows) {
        if (row.recordNumber < 1 || row.recordNumber > kRecords)
            __builtin_trap();
        for (auto test = row.update.marks.cbegin(); test != row.update.marks.cend(); ++test)
            for (const Hundredths mark : test.value())
                if (mark < 0 || mark > 3000)
                    __builtin_trap();
    }
    return 0;
}
