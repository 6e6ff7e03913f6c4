#include "common/cnumber.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <cstdlib>

namespace cnumber
{

long double strtold(const char *text, char **end)
{
    // Qt leaves the C runtime's locale at "C" on Windows (it sets it from the
    // environment only on POSIX), and MinGW's strtold reads extended precision.
    return std::strtold(text, end);
}

} // namespace cnumber

#endif
