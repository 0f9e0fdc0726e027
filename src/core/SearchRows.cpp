/*
 * Copies the compared texts of a product store into one character buffer and keeps, for each form,
 * parallel arrays of spans and heads, so that one index means the same row in all of them. Sync
 * notes a changed store, the first access that needs the rows runs Build, and IsCurrent compares
 * the store's address and revision with those of the last Build. Spans are offsets into the
 * buffer, not pointers.
 */
#include "core/SearchRows.h"

#include "core/ProductRows.h"

#include <algorithm>

namespace {

bool isSeparator(char16_t c)
{
    return c == u'-' || c == u'/' || c == u' ' || c == u'.' || c == u',';
}

bool contains(QStringView text, QStringView part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
}

} // namespace

std::uint64_t TSearchRows::HeadOf(QStringView text)
{
    // The first code unit goes into the lowest 16 bits and a missing one stays zero: "AB" gives
    // 0x0041 | 0x0042 << 16 = 0x00420041.
    std::uint64_t head = 0;
    const qsizetype n = std::min<qsizetype>(text.size(), 4);
    for (qsizetype k = 0; k < n; ++k)
        head |= std::uint64_t(text[k].unicode()) << (16 * k);
    return head;
}

void TSearchRows::add(Form form, Span span)
{
    m_spans[form].push_back(span);
    m_heads[form].push_back(HeadOf(QStringView(m_text.data() + span.offset, span.length)));
}

void TSearchRows::Build(const TProductRowStore &rows)
{
    const auto count = static_cast<size_t>(rows.Count());
    m_nodes.clear();
    m_nodes.reserve(count);
    for (int f = 0; f < FormCount; ++f) {
        m_spans[f].clear();
        m_spans[f].reserve(count);
        m_heads[f].clear();
        m_heads[f].reserve(count);
    }
    m_templates.clear();
    m_templates.reserve(count);
    // Part number, type code and separator-free type code of a row side by side.
    size_t units = 0;
    // The type code counts twice because its compact copy is at most as long. This walk also
    // counts the group and child rows skipped below, so the sum is an upper bound: the buffer is
    // not resized while "out" points into it.
    rows.ForEach([&units](TProductNode *n) {
        units += size_t(n->Data.PartNo.size() + 2 * n->Data.TypeCode.size());
        return true;
    });
    m_text.clear();
    m_text.resize(units);
    char16_t *out = m_text.data();
    rows.ForEach([&](TProductNode *n) {
        const TProductData &d = n->Data;
        if (d.IsGroupRow || d.IsChildRow)
            return true;
        m_nodes.push_back(n);
        const auto put = [&](QStringView text) {
            const Span span{std::uint32_t(out - m_text.data()), std::uint32_t(text.size())};
            out = std::copy(text.utf16(), text.utf16() + text.size(), out);
            return span;
        };
        add(PartNo, put(d.PartNo));
        const Span typeCode = put(d.TypeCode);
        add(TypeCode, typeCode);
        const QStringView code(d.TypeCode);
        Span compact{std::uint32_t(out - m_text.data()), 0};
        out = std::copy_if(code.utf16(), code.utf16() + code.size(), out,
                           [](char16_t c) { return !isSeparator(c); });
        compact.length = std::uint32_t(out - m_text.data()) - compact.offset;
        add(Compact, compact);
        // The match code copies no text of its own. It shares the span of the type code or of the
        // compact copy made just before.
        add(MatchCode, contains(code, u" | ") ? typeCode : compact);
        m_templates.push_back(contains(code, u"    "));
        return true;
    });
    m_text.resize(size_t(out - m_text.data()));
    m_store = &rows;
    m_revision = rows.Revision();
    // While this is set, each access through layOutPending would build the rows again.
    m_pending = nullptr;
}

bool TSearchRows::IsCurrent(const TProductRowStore &rows) const
{
    // Pending rows are laid out from the store as it stands at their first use.
    return m_pending ? m_pending == &rows : m_store == &rows && m_revision == rows.Revision();
}

void TSearchRows::Sync(const TProductRowStore &rows)
{
    if (!IsCurrent(rows))
        m_pending = &rows;
}

void TSearchRows::layOut() const
{
    // Only Sync sets a pending store, and only on rows that are not const.
    const_cast<TSearchRows *>(this)->Build(*m_pending);
}

TSearchRows::Row TSearchRows::At(int i) const
{
    layOutPending();
    return {Node(i), Text(PartNo, i), Text(TypeCode, i), Text(Compact, i), IsTemplate(i)};
}
