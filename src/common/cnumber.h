#pragma once

// Reads a number written with the C locale's decimal point, whatever locale the
// process runs in (strtold's contract otherwise). One implementation file per
// system: cnumber_posix.cpp, cnumber_win.cpp.
namespace cnumber
{

long double strtold(const char *text, char **end);

} // namespace cnumber
