#pragma once

#include "core/Records.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

class TSearchKeyTable;

// One key of a TSearchKeyTable: its eleven fields (SearchKeyField) read from the table's
// block. Valid while the table stays as it is.
class TSearchKey
{
public:
    TSearchKey(const TSearchKeyTable &table, qsizetype index) : m_table(&table), m_index(index) {}
    // The field without a copy.
    QStringView Field(int field) const;
    // The field as a text of its own.
    QString Text(int field) const { return Field(field).toString(); }
    TAddSearchKey ToRecord() const;
    qsizetype Index() const { return m_index; }

private:
    const TSearchKeyTable *m_table;
    qsizetype m_index;
};

// The customer search keys in one block of text with the place of each field, as the
// search-key file is read once: a key costs its characters and twelve offsets, not eleven
// texts of its own. Copies share the block until one of them changes.
class TSearchKeyTable
{
public:
    static constexpr int kFields = 11;
    // Where a key's fields lie in the block: field 0 from Start to End[0], and field f from
    // one past the end of field f - 1 (its separator) to End[f]. A field the line does not
    // have ends one past the one before, and so is empty.
    struct TPlaces
    {
        std::uint32_t Start = 0;
        std::array<std::uint32_t, kFields> End{};
    };

    TSearchKeyTable() = default;
    explicit TSearchKeyTable(const QList<TAddSearchKey> &keys);
    // The keys of lines that lie in block, without a copy of any: key i has the fields
    // places[i] (see SplitLineInPlace).
    TSearchKeyTable(QString block, QList<TPlaces> places)
        : m_text(std::move(block)), m_places(std::move(places))
    {
    }
    // The fields of the key line text[start, start + length), as AppendLine finds them, where
    // they lie: the places are in text, and the "|"s of the tenth field become ";" there.
    // Lines in distinct places of one text may be split on distinct threads at once.
    static TPlaces SplitLineInPlace(QChar *text, qsizetype start, qsizetype length);
    // Field f of a key's places, as a start and a length.
    static std::pair<qsizetype, qsizetype> Place(const TPlaces &key, int field)
    {
        const std::uint32_t from =
            field == 0 ? key.Start : key.End[static_cast<size_t>(field - 1)] + 1;
        return {from, key.End[static_cast<size_t>(field)] - from};
    }

    qsizetype size() const { return m_places.size(); }
    bool isEmpty() const { return m_places.isEmpty(); }
    TSearchKey operator[](qsizetype i) const { return TSearchKey(*this, i); }
    TSearchKey at(qsizetype i) const { return TSearchKey(*this, i); }
    QStringView Field(qsizetype key, int field) const
    {
        const auto [from, length] = Place(m_places[key], field);
        // An empty field past the end of the last line starts at the block's end.
        return QStringView(m_text.constData() + std::min(from, m_text.size()), length);
    }

    // Room for keys and characters about to be appended.
    void Reserve(qsizetype keys, qsizetype characters);
    // One key line "customer part number=field 1;...;field 10": missing fields are empty,
    // a final ";" or its absence gives the same fields, and in field 10 a "|" stands for ";".
    // A line without "=" gives a key of empty fields.
    void AppendLine(QStringView line);
    void Append(const TAddSearchKey &key);

    // The memory the table holds.
    size_t AllocatedBytes() const;
    // What copies of one table share while none of them changes: equal for copies only.
    std::pair<const void *, const void *> Shared() const
    {
        return {m_text.constData(), m_places.constData()};
    }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TSearchKey;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = TSearchKey;
        const_iterator(const TSearchKeyTable *t, qsizetype i) : m_table(t), m_index(i) {}
        TSearchKey operator*() const { return TSearchKey(*m_table, m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_index == o.m_index; }
        bool operator!=(const const_iterator &o) const { return m_index != o.m_index; }

    private:
        const TSearchKeyTable *m_table;
        qsizetype m_index;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    QString m_text;
    QList<TPlaces> m_places;
};

inline QStringView TSearchKey::Field(int field) const
{
    return m_table->Field(m_index, field);
}
