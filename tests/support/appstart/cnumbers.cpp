// Core tests and helper programs make a plain QCoreApplication, which on Linux
// takes the whole C locale from the environment. The program keeps numbers in
// "C" right after making its application object; these do the same, so they see
// what the program sees on an Italian desktop.
#include "common/formats.h"

#include <QCoreApplication>

namespace
{
void keepCNumbers()
{
    formats::keepCNumbers();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepCNumbers)
