#include "common/cnumber.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <cstdlib>
#include <locale.h>

namespace cnumber
{

long double strtold(const char *text, char **end)
{
    // Qt sets the process locale from the environment on POSIX systems.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtold_l(text, end, c);
}

} // namespace cnumber

#endif
