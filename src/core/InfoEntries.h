#pragma once

#include "core/Records.h"
#include "platform/HashedStringList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <initializer_list>

// The entries of a customer information or message file (part number, text, link) in one
// block of text with the start of each part, as the file is read once: an entry costs its
// characters and three offsets, not three texts of its own. Copies share the block until one
// of them changes.
class TInfoEntries
{
public:
    TInfoEntries() = default;
    TInfoEntries(std::initializer_list<TAddInfo> entries);

    qsizetype size() const { return m_starts.size() / kParts; }
    bool isEmpty() const { return m_starts.isEmpty(); }
    void clear();
    void reserve(qsizetype entries, qsizetype characters);
    void append(const TAddInfo &entry) { Append(entry.Key, entry.Text, entry.Link); }
    void Append(QStringView key, QStringView text, QStringView link = {});

    QStringView Key(qsizetype i) const { return part(i, 0); }
    QStringView Text(qsizetype i) const { return part(i, 1); }
    QStringView Link(qsizetype i) const { return part(i, 2); }
    // Entry i as texts of their own; value() gives an empty entry outside the list.
    TAddInfo operator[](qsizetype i) const;
    TAddInfo value(qsizetype i) const;
    // The part numbers in the entries' order.
    QStringList Keys() const;
    // The same as a list whose look-up is made already, so that the threads that look up
    // the first rows' texts do not wait for one of them to make it.
    THashedStringList KeyIndex() const;

    size_t AllocatedBytes() const;

private:
    static constexpr int kParts = 3;
    // The parts lie one after the other: each ends where the next begins, the last at the
    // block's end.
    QStringView part(qsizetype i, int p) const
    {
        const qsizetype at = i * kParts + p;
        const qsizetype from = m_starts[at];
        const qsizetype to = at + 1 < m_starts.size() ? qsizetype(m_starts[at + 1]) : m_text.size();
        return QStringView(m_text).mid(from, to - from);
    }
    QString m_text;
    QList<std::uint32_t> m_starts; // kParts per entry
};
