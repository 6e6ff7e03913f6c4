#pragma once

#include "archive/record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <initializer_list>
#include <vector>

// Records waiting to be stored (a whole CSV import): each kept as its texts and
// its flag bytes, all in one block. A record expands to its 5865 bytes only when
// it is written or shown, so 100,000 imported candidates cost a few megabytes
// instead of 590. The bytes after each text expand to zero, as in a record the
// editor assembles (a record added whole keeps its texts up to their NULs).
class RecordList
{
public:
    RecordList() = default;
    RecordList(const QList<TScheda> &records); // NOLINT: lists of records convert freely
    RecordList(std::initializer_list<TScheda> records) : RecordList(QList<TScheda>(records)) {}

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    void reserve(qsizetype records, qsizetype bytesPerRecord);

    void append(const TScheda &record);
    // A record from the stored texts of kTextFields (in that order, each cut to
    // its field's longest text) and the three flag bytes.
    void append(const std::array<QByteArrayView, 7> &texts, const char *flag);

    // Writes record i's 5865 bytes to out.
    void expand(qsizetype i, char *out) const;
    TScheda at(qsizetype i) const;
    TScheda operator[](qsizetype i) const { return at(i); }

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;
};
