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
// block of text with the place of each, as the file is read once: an entry costs its
// characters and three offsets, not three texts of its own. Copies share the block until one
// of them changes.
class TInfoEntries
{
public:
    TInfoEntries() = default;
    TInfoEntries(std::initializer_list<TAddInfo> entries);

    qsizetype size() const { return m_spans.size() / kParts; }
    bool isEmpty() const { return m_spans.isEmpty(); }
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
    struct TSpan
    {
        std::uint32_t Start = 0;
        std::uint32_t Length = 0;
    };
    QStringView part(qsizetype i, int p) const
    {
        const TSpan &s = m_spans[i * kParts + p];
        return QStringView(m_text).mid(s.Start, s.Length);
    }
    QString m_text;
    QList<TSpan> m_spans; // kParts per entry
};
