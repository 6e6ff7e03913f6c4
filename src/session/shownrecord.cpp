/*
 * Compares the assembled fields with those last remembered, and ignores a score that differs only
 * by taking its normal form.
 */
#include "session/shownrecord.h"

#include "archive/score.h"

bool ShownRecord::changed(const TScheda &assembled) const
{
    using F = TScheda::Field;
    if (!m_known)
        return false;
    for (F f : differingFields(m_shown, assembled)) {
        if (f == F::Punteggio && score::normalised(m_shown.text(f)) == assembled.text(f))
            continue;
        return true;
    }
    return false;
}
