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
// take up: one pass over the line, the separators looked at character by character (the
// fields are short, and a search per field costs more than the field).
TSearchKeyTable::TPlaces splitKeyLine(QStringView line, qsizetype &used)
{
    TSearchKeyTable::TPlaces key;
    const char16_t *const text = line.utf16();
    const qsizetype size = line.size();
    qsizetype at = 0;
    while (at < size && text[at] != u'=')
        ++at;
    if (at == size) {
        // No "=": every field is empty.
        used = 0;
        for (size_t f = 0; f < key.End.size(); ++f)
            key.End[f] = static_cast<std::uint32_t>(f);
        return key;
    }
    key.End[0] = static_cast<std::uint32_t>(at);
    used = at;
    // Fields 1..10 between the ";"s; past the line's end they are empty.
    for (size_t f = 1; f < key.End.size(); ++f) {
        const qsizetype start = at + 1;
        if (start <= size) {
            at = start;
            while (at < size && text[at] != u';')
                ++at;
            used = at;
        } else {
            at = start;
        }
        key.End[f] = static_cast<std::uint32_t>(at);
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
