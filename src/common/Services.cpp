/*
 * Hands out the print service, throwing SintarelError when none was set.
 */
#include "common/Services.h"

#include "common/errors.h"

PrintService &Services::printer() const
{
    if (!print)
        throw SintarelError(QStringLiteral("Nessun servizio di stampa disponibile."));
    return *print;
}
