#include "core/SearchKeyTable.h"

#include "core/ProductListColumns.h"

TAddSearchKey TSearchKey::ToRecord() const
{
    TAddSearchKey key;
    for (int f = 0; f < 11; ++f)
        key.Fields[static_cast<size_t>(f)] = Text(f);
    return key;
}

TSearchKeyTable::TSearchKeyTable(const QList<TAddSearchKey> &keys)
{
    qsizetype characters = 0;
    for (const TAddSearchKey &key : keys) {
        for (const QString &field : key.Fields)
            characters += field.size();
    }
    Reserve(keys.size(), characters);
    for (const TAddSearchKey &key : keys)
        Append(key);
}

void TSearchKeyTable::Reserve(qsizetype keys, qsizetype characters)
{
    m_places.reserve(m_places.size() + keys);
    m_text.reserve(m_text.size() + characters + keys * (kFields - 1));
}

namespace {

// The places of a key line's fields from the line's start, and how much of the line they
// take up.
TSearchKeyTable::TPlaces splitKeyLine(QStringView line, qsizetype &used)
{
    TSearchKeyTable::TPlaces key;
    used = 0;
    const qsizetype eq = line.indexOf(u'=');
    qsizetype end = eq < 0 ? 0 : eq;
    key.End[0] = static_cast<std::uint32_t>(end);
    used = end;
    // Fields 1..10 between the ";"s; past the line's end they are empty.
    for (size_t f = 1; f < key.End.size(); ++f) {
        const qsizetype start = end + 1;
        if (eq >= 0 && start <= line.size()) {
            end = line.indexOf(u';', start);
            if (end < 0)
                end = line.size();
            used = end;
        } else {
            end = start;
        }
        key.End[f] = static_cast<std::uint32_t>(end);
    }
    return key;
}

// Places from the start of a line made places in the block the line starts at.
void moveTo(TSearchKeyTable::TPlaces &key, qsizetype base)
{
    key.Start += static_cast<std::uint32_t>(base);
    for (std::uint32_t &end : key.End)
        end += static_cast<std::uint32_t>(base);
}

void pipesToSemicolons(QChar *text, qsizetype size, const TSearchKeyTable::TPlaces &key)
{
    const auto [from, length] = TSearchKeyTable::Place(key, TSearchKeyTable::kFields - 1);
    for (qsizetype i = from; i < std::min(from + length, size); ++i) {
        if (text[i] == u'|')
            text[i] = u';';
    }
}

} // namespace

TSearchKeyTable::TPlaces TSearchKeyTable::SplitLineInPlace(QChar *text, qsizetype start,
                                                           qsizetype length)
{
    qsizetype used = 0;
    TPlaces key = splitKeyLine(QStringView(text + start, length), used);
    moveTo(key, start);
    pipesToSemicolons(text, start + length, key);
    return key;
}

void TSearchKeyTable::AppendLine(QStringView line)
{
    const qsizetype base = m_text.size();
    qsizetype used = 0;
    TPlaces key = splitKeyLine(line, used);
    moveTo(key, base);
    m_text.append(line.left(used));
    pipesToSemicolons(m_text.data(), m_text.size(), key);
    m_places.append(key);
}

void TSearchKeyTable::Append(const TAddSearchKey &key)
{
    // The fields one after the other, each after a separator but the first.
    TPlaces places;
    places.Start = static_cast<std::uint32_t>(m_text.size());
    for (size_t f = 0; f < key.Fields.size(); ++f) {
        if (f > 0)
            m_text.append(u';');
        m_text.append(key.Fields[f]);
        places.End[f] = static_cast<std::uint32_t>(m_text.size());
    }
    m_places.append(places);
}

size_t TSearchKeyTable::AllocatedBytes() const
{
    return static_cast<size_t>(m_text.capacity()) * sizeof(QChar) +
           static_cast<size_t>(m_places.capacity()) * sizeof(TPlaces);
}
