// A rules file as a board may hand it over (damaged, edited by hand, another
// program's JSON): reading never crashes, and rules it accepts are written and
// read back the same, both as a file to exchange and as a session's copy.
#include "competition/rulesfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<competition::Rules> rules = rulesfile::read(bytes, &error);
    if (!rules) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    QString again;
    const std::optional<competition::Rules> back = rulesfile::read(rulesfile::write(*rules), &again);
    if (!back || !(*back == *rules))
        __builtin_trap();
    const QString session = QStringLiteral("Concorso");
    const std::optional<competition::Rules> copy =
        rulesfile::readForSession(rulesfile::writeForSession(*rules, session), session, &again);
    if (!copy || !(*copy == *rules))
        __builtin_trap();
    return 0;
}
