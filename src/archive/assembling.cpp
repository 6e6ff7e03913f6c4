/*
 * Turns the editor's fields into a stored record or its stored bytes, with storedTexts as the one
 * table of which text fills which record field. record() sets the texts on a blank record.
 * storedBytes and append build the same record through raw Windows-1252 bytes. overflows reports
 * texts longer than their fields.
 */
#include "archive/assembling.h"

#include "archive/memotext.h"
#include "common/cp1252.h"

namespace assembling
{

namespace
{

struct Text {
    TScheda::Field field;
    QString stored;
};

// The order here must match kTextFields, because storedBytes and overflows pair items by position.
QList<Text> storedTexts(const Fields &f)
{
    using F = TScheda::Field;
    return {{F::Concorrente, f.name}, {F::Responsabile, f.fiscalCode},          {F::Telefono, f.provenance},
            {F::Email, f.examDate},   {F::Gare, memotext::toStored(f.details)}, {F::Punteggio, f.score},
            {F::Note, f.notes}};
}

} // namespace

TScheda record(const Fields &fields)
{
    // The record starts from blank, so every byte not set below keeps the blank record's value.
    TScheda r = TScheda::blank();
    for (const Text &t : storedTexts(fields))
        r.setText(t.field, t.stored);
    r.setEligible(fields.eligible);
    return r;
}

std::array<QByteArray, kTextFields.size()> storedBytes(const Fields &fields)
{
    std::array<QByteArray, kTextFields.size()> out;
    const QList<Text> texts = storedTexts(fields);
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = cp1252::encode(texts[qsizetype(k)].stored);
    return out;
}

void append(RecordList &list, const std::array<QByteArray, kTextFields.size()> &stored, bool eligible)
{
    // Built once per run, and only their Completato flag bytes are used.
    static const TScheda yes = [] {
        TScheda r = TScheda::blank();
        r.setEligible(true);
        return r;
    }();
    static const TScheda no = [] {
        TScheda r = TScheda::blank();
        r.setEligible(false);
        return r;
    }();
    // These views point into stored and stay valid only for the call to list.append.
    std::array<QByteArrayView, kTextFields.size()> views;
    for (size_t k = 0; k < views.size(); ++k)
        views[k] = stored[k];
    list.append(views, eligible ? yes.Completato : no.Completato);
}

QList<Overflow> overflows(const Fields &fields)
{
    return overflows(storedBytes(fields));
}

QList<Overflow> overflows(const std::array<QByteArray, kTextFields.size()> &stored)
{
    QList<Overflow> out;
    for (size_t k = 0; k < stored.size(); ++k) {
        const qsizetype length = stored[k].size();
        // One byte less than capacity, so at least one zero byte follows the text. For example,
        // with capacity 41 a 45-byte text gives {field, 45, 40}.
        const qsizetype longest = TScheda::capacity(kTextFields[k]) - 1;
        if (length > longest)
            out.append({kTextFields[k], length, longest});
    }
    return out;
}

} // namespace assembling
