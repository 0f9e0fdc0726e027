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
    m_spans.reserve(m_spans.size() + keys * kFields);
    m_text.reserve(m_text.size() + characters);
}

void TSearchKeyTable::AppendLine(QStringView line)
{
    const auto base = static_cast<std::uint32_t>(m_text.size());
    const auto span = [base](qsizetype start, qsizetype end) {
        return TSpan{base + static_cast<std::uint32_t>(start),
                     static_cast<std::uint32_t>(end - start)};
    };
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        m_spans.insert(m_spans.size(), kFields, TSpan{});
        return;
    }
    m_spans.push_back(span(0, eq));
    // Fields 1..10 between the ";"s; past the line's end they are empty.
    qsizetype start = eq + 1;
    qsizetype used = eq;
    for (int f = 1; f < kFields; ++f) {
        if (start > line.size()) {
            m_spans.push_back(TSpan{});
            continue;
        }
        qsizetype end = line.indexOf(u';', start);
        if (end < 0)
            end = line.size();
        m_spans.push_back(span(start, end));
        used = end;
        start = end + 1;
    }
    m_text.append(line.left(used));
    const TSpan last = m_spans.constLast();
    for (std::uint32_t i = last.Start; i < last.Start + last.Length; ++i) {
        if (m_text.at(i) == u'|')
            m_text[i] = u';';
    }
}

void TSearchKeyTable::Append(const TAddSearchKey &key)
{
    for (const QString &field : key.Fields) {
        m_spans.push_back(TSpan{static_cast<std::uint32_t>(m_text.size()),
                                static_cast<std::uint32_t>(field.size())});
        m_text.append(field);
    }
}

size_t TSearchKeyTable::AllocatedBytes() const
{
    return static_cast<size_t>(m_text.capacity()) * sizeof(QChar) +
           static_cast<size_t>(m_spans.capacity()) * sizeof(TSpan);
}
