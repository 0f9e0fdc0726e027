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

namespace {

// The fields of a key line as places in it, and how much of the line they take up.
TSearchKeyTable::TKeySpans splitKeyLine(QStringView line, qsizetype &used)
{
    TSearchKeyTable::TKeySpans spans{};
    used = 0;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return spans;
    const auto span = [](qsizetype start, qsizetype end) {
        return TSearchKeyTable::TSpan{static_cast<std::uint32_t>(start),
                                      static_cast<std::uint32_t>(end - start)};
    };
    spans[0] = span(0, eq);
    used = eq;
    // Fields 1..10 between the ";"s; past the line's end they are empty.
    qsizetype start = eq + 1;
    for (size_t f = 1; f < spans.size() && start <= line.size(); ++f) {
        qsizetype end = line.indexOf(u';', start);
        if (end < 0)
            end = line.size();
        spans[f] = span(start, end);
        used = end;
        start = end + 1;
    }
    return spans;
}

// Places from the start of a line made places in the block the line starts at.
void moveTo(TSearchKeyTable::TKeySpans &spans, qsizetype base)
{
    for (TSearchKeyTable::TSpan &s : spans)
        s.Start += static_cast<std::uint32_t>(base);
}

void pipesToSemicolons(QChar *text, const TSearchKeyTable::TSpan &last)
{
    for (std::uint32_t i = last.Start; i < last.Start + last.Length; ++i) {
        if (text[i] == u'|')
            text[i] = u';';
    }
}

} // namespace

TSearchKeyTable::TKeySpans TSearchKeyTable::SplitLineInPlace(QChar *text, qsizetype start,
                                                             qsizetype length)
{
    qsizetype used = 0;
    TKeySpans spans = splitKeyLine(QStringView(text + start, length), used);
    moveTo(spans, start);
    pipesToSemicolons(text, spans.back());
    return spans;
}

void TSearchKeyTable::AppendLine(QStringView line)
{
    const qsizetype base = m_text.size();
    qsizetype used = 0;
    TKeySpans spans = splitKeyLine(line, used);
    moveTo(spans, base);
    m_text.append(line.left(used));
    pipesToSemicolons(m_text.data(), spans.back());
    for (const TSpan &s : spans)
        m_spans.push_back(s);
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
