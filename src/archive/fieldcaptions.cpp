/*
 * Gives each record field its caption from one table indexed by the field's value, with the label
 * and the short names built beside it.
 */
#include "archive/fieldcaptions.h"

namespace fieldcaptions
{

namespace
{

// In stored order, indexed by the field.
constexpr const char16_t *kCaptions[] = {u"Candidato",  u"Codice fiscale",  u"Provenienza",
                                         u"Data esame", u"Prove sostenute", u"Punteggio totale",
                                         u"Note",       u"Idoneo"};
// A field added without a caption stops the build here.
static_assert(std::size(kCaptions) == kAllFields.size());

} // namespace

QString caption(TScheda::Field field)
{
    const auto i = static_cast<size_t>(field);
    // A value past the table gives a null string instead of reading beyond it.
    return i < std::size(kCaptions) ? QString::fromUtf16(kCaptions[i]) : QString();
}

QString label(TScheda::Field field)
{
    // Completato is the check box, so its words carry no colon.
    return field == TScheda::Field::Completato ? caption(field) : caption(field) + u':';
}

QString detailsShort()
{
    return QStringLiteral("Prove");
}

QString detailsSearch()
{
    return QStringLiteral("Dettagli esame");
}

} // namespace fieldcaptions
