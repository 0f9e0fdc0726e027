/*
 * Stores entries as one joined text plus the start offset of each part, and cuts views or separate
 * texts out of it on request. Append is the one place that adds parts, three at a time, which the
 * index arithmetic relies on.
 */
#include "core/InfoEntries.h"

TInfoEntries::TInfoEntries(std::initializer_list<TAddInfo> entries)
{
    for (const TAddInfo &e : entries)
        append(e);
}

void TInfoEntries::clear()
{
    m_text.clear();
    m_starts.clear();
}

void TInfoEntries::reserve(qsizetype entries, qsizetype characters)
{
    // Both counts are in addition to what the list already holds.
    m_starts.reserve(m_starts.size() + entries * kParts);
    m_text.reserve(m_text.size() + characters);
}

void TInfoEntries::Append(QStringView key, QStringView text, QStringView link)
{
    for (const QStringView part : {key, text, link}) {
        // The start is noted before the part goes in: "A1", "bolt" and an empty link give 0, 2 and
        // 6, and the next entry begins at 6 too.
        m_starts.append(static_cast<std::uint32_t>(m_text.size()));
        m_text.append(part);
    }
}

TAddInfo TInfoEntries::operator[](qsizetype i) const
{
    return {Key(i).toString(), Text(i).toString(), Link(i).toString()};
}

TAddInfo TInfoEntries::value(qsizetype i) const
{
    // The range is checked only here; operator[] expects a valid index.
    return i >= 0 && i < size() ? (*this)[i] : TAddInfo();
}

QStringList TInfoEntries::Keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        keys.append(Key(i).toString());
    return keys;
}

THashedStringList TInfoEntries::KeyIndex() const
{
    THashedStringList keys;
    for (qsizetype i = 0; i < size(); ++i)
        keys.Add(Key(i));
    keys.IndexOf(QStringView()); // makes the look-up
    return keys;
}

size_t TInfoEntries::AllocatedBytes() const
{
    // Counts reserved capacity, not used length; copies that share a block each report it in full.
    return static_cast<size_t>(m_text.capacity()) * sizeof(QChar) +
           static_cast<size_t>(m_starts.capacity()) * sizeof(std::uint32_t);
}
