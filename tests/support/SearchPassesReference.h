#pragma once

// The search passes as they were before they were evaluated in one walk: each pass a walk of
// its own over the rows. Kept as the reference that the passes are compared with, over the
// whole sample catalogue (tests) and in time (benchmarks).
#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "platform/TrimText.h"

#include <cmath>
#include <cstring>

namespace ReferenceSearchPasses {

class TReferenceSearchRows
{
public:
    // The texts of a row the passes compare.
    enum Form {
        PartNo,
        TypeCode,
        Compact,   // the type code without its five separators
        MatchCode, // as the match-code option compares it: Compact, but the type code as it
                   // is for a customer-key row ("ID1 | ID2")
        FormCount
    };
    struct Row
    {
        TProductNode *Node;
        QStringView PartNo;
        QStringView TypeCode;
        QStringView Compact;
        bool IsTemplate; // the type code holds the X-length gap "    "
    };

    TReferenceSearchRows() = default;
    explicit TReferenceSearchRows(const TProductRowStore &rows) { Build(rows); }

    // Rebuilds when the store's rows were added, deleted or reordered since the last build.
    void Sync(const TProductRowStore &rows);
    void Build(const TProductRowStore &rows);

    int Count() const { return static_cast<int>(m_nodes.size()); }
    Row At(int i) const;
    TProductNode *Node(int i) const { return m_nodes[static_cast<size_t>(i)]; }
    QStringView Text(Form form, int i) const
    {
        const Span s = m_spans[form][static_cast<size_t>(i)];
        return QStringView(m_text.data() + s.offset, s.length);
    }
    bool IsTemplate(int i) const { return m_templates[static_cast<size_t>(i)]; }
    // The store the rows were taken from (null before the first build).
    const TProductRowStore *Store() const { return m_store; }

private:
    struct Span
    {
        std::uint32_t offset;
        std::uint32_t length;
    };
    Span append(QStringView text);

    std::vector<TProductNode *> m_nodes;
    std::vector<Span> m_spans[FormCount];
    std::vector<bool> m_templates;
    std::vector<char16_t> m_text;
    const TProductRowStore *m_store = nullptr;
    std::uint64_t m_revision = 0;
};

inline const QString kKeySeparatorText = QStringLiteral(" | ");
inline const QString kTemplateGap = QStringLiteral("    ");
inline const QString kTemplateSplit = QStringLiteral("-    -");

inline QString dropLeading(QString text, QChar c)
{
    if (text.startsWith(c))
        text.remove(0, 1);
    return text;
}

inline QString withoutLeadingMarks(const QString &text)
{
    return dropLeading(dropLeading(dropLeading(text, u'\''), u'-'), u'"');
}

struct TemplateParts
{
    QString head;
    QString tail;
};

template <typename RemoveSeparators>
inline TemplateParts templateParts(QStringView typeCode, RemoveSeparators remove)
{
    const QString code = typeCode.toString();
    return {remove(KV_Str::GetToken(code, kTemplateSplit, 1)),
            remove(KV_Str::GetToken(code, kTemplateSplit, 2))};
}

// The length between head and tail when the compact entry fits the template, else empty.
inline QString templateMiddle(const QString &compact, const TemplateParts &parts)
{
    if (!compact.startsWith(parts.head) || parts.tail.isEmpty() || !compact.endsWith(parts.tail))
        return QString();
    return compact.left(compact.size() - parts.tail.size()).mid(parts.head.size());
}

inline bool isSeparator(char16_t c)
{
    return c == u'-' || c == u'/' || c == u' ' || c == u'.' || c == u',';
}

inline TReferenceSearchRows::Span TReferenceSearchRows::append(QStringView text)
{
    const Span span{static_cast<std::uint32_t>(m_text.size()),
                    static_cast<std::uint32_t>(text.size())};
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    return span;
}

inline void TReferenceSearchRows::Build(const TProductRowStore &rows)
{
    const auto count = static_cast<size_t>(rows.Count());
    m_nodes.clear();
    m_nodes.reserve(count);
    for (std::vector<Span> &spans : m_spans) {
        spans.clear();
        spans.reserve(count);
    }
    m_templates.clear();
    m_templates.reserve(count);
    m_text.clear();
    m_text.reserve(count * 40);
    rows.ForEach([this](TProductNode *n) {
        const TProductData &d = n->Data;
        if (d.IsGroupRow || d.IsChildRow)
            return true;
        m_nodes.push_back(n);
        m_spans[PartNo].push_back(append(d.PartNo));
        const Span typeCode = append(d.TypeCode);
        m_spans[TypeCode].push_back(typeCode);
        Span compact{static_cast<std::uint32_t>(m_text.size()), 0};
        for (QChar c : d.TypeCode) {
            if (!isSeparator(c.unicode()))
                m_text.push_back(c.unicode());
        }
        compact.length = static_cast<std::uint32_t>(m_text.size()) - compact.offset;
        m_spans[Compact].push_back(compact);
        m_spans[MatchCode].push_back(d.TypeCode.contains(kKeySeparatorText) ? typeCode : compact);
        m_templates.push_back(d.TypeCode.contains(kTemplateGap));
        return true;
    });
    m_store = &rows;
    m_revision = rows.Revision();
}

inline void TReferenceSearchRows::Sync(const TProductRowStore &rows)
{
    if (m_store != &rows || m_revision != rows.Revision())
        Build(rows);
}

inline TReferenceSearchRows::Row TReferenceSearchRows::At(int i) const
{
    return {Node(i), Text(PartNo, i), Text(TypeCode, i), Text(Compact, i), IsTemplate(i)};
}

inline QString NormaliseEntry(const QString &text)
{
    return withoutLeadingMarks(TrimControls(text));
}

inline QString AlternativeDecimalForm(const QString &text)
{
    if (text.contains(u'.'))
        return QString(text).replace(u'.', u',');
    if (text.contains(u','))
        return QString(text).replace(u',', u'.');
    return QString();
}

using Form = TReferenceSearchRows::Form;

// Equality and prefix tests for the walks: the first code unit decides most rows without
// a call.
inline bool same(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    return n == b.size() &&
           (n == 0 || (a[0] == b[0] && std::memcmp(a.utf16(), b.utf16(), size_t(n) * 2) == 0));
}

inline bool begins(QStringView text, QStringView prefix)
{
    const qsizetype n = prefix.size();
    return text.size() >= n &&
           (n == 0 || (text[0] == prefix[0] &&
                       std::memcmp(text.utf16(), prefix.utf16(), size_t(n) * 2) == 0));
}

// The first row whose text of that form the predicate accepts.
template <typename Pred>
TProductNode *firstRow(const TReferenceSearchRows &rows, Form form, Pred pred)
{
    const int n = rows.Count();
    for (int i = 0; i < n; ++i) {
        if (pred(rows.Text(form, i), i))
            return rows.Node(i);
    }
    return nullptr;
}

// N1: the store's part-number index gives the first row in tree order at once; only when
// that is a group or child row (which the search skips) are the rows walked.
inline TProductNode *exactPartNo(const TReferenceSearchRows &rows, const QString &text)
{
    if (const TProductRowStore *store = rows.Store()) {
        TProductNode *first = store->FindByPartNo(text);
        if (!first)
            return nullptr;
        if (!first->Data.IsGroupRow && !first->Data.IsChildRow)
            return first;
    }
    return firstRow(rows, Form::PartNo,
                    [&](QStringView partNo, int) { return same(partNo, text); });
}

inline void partNumberPasses(const TReferenceSearchRows &rows, const QString &text,
                             const TSearchOptions &options, TSearchResult &result)
{
    if ((result.Node = exactPartNo(rows, text))) {
        result.FoundBy = TSearchResult::Pass::N1;
        if (options.ShowDetails) {
            if (!options.KeepInput) {
                result.EditID1 = result.Node->Data.TypeCode;
                result.ClearEditID2 = true;
            }
            result.EditX = QString();
        }
        return;
    }
    if (!options.ShowDetails) {
        result.Node = firstRow(rows, Form::PartNo,
                               [&](QStringView partNo, int) { return begins(partNo, text); });
        if (result.Node) {
            result.FoundBy = TSearchResult::Pass::N2;
            return;
        }
    }
    if (options.ShowFastType && options.SearchKeys) {
        for (const TSearchKey key : *options.SearchKeys) {
            if (!SearchText::StartsWith(text, key.Text(SearchKeyField::CustomerPartNo)))
                continue;
            const QString id1 = key.Text(SearchKeyField::ID1);
            if (id1.isEmpty())
                continue;
            result.Node = firstRow(rows, Form::TypeCode,
                                   [&](QStringView typeCode, int) { return same(typeCode, id1); });
            if (result.Node) {
                result.FoundBy = TSearchResult::Pass::N3;
                return;
            }
        }
    }
}

inline void typeCodePasses(const TReferenceSearchRows &rows, const QString &entry,
                           const TSearchOptions &options, TSearchResult &result)
{
    const QString text = entry.toUpper();
    const QString compact = SearchText::KeepLettersAndDigits(text);
    const QString alt = AlternativeDecimalForm(text);
    const bool prefixes = !options.ShowDetails;
    const bool compactRows = options.MatchCode && !options.ShowDetails;

    // T1: equal, the Alt form equal, or (typed) beginning with the entry; the first row that
    // matches in any of these ways wins.
    // A row whose compared form is empty (an empty type code among them) never matches.
    result.Node =
        firstRow(rows, compactRows ? Form::MatchCode : Form::TypeCode, [&](QStringView v, int) {
            return !v.isEmpty() && (same(v, text) || same(v, alt) || (prefixes && begins(v, text)));
        });
    if (result.Node) {
        result.FoundBy = TSearchResult::Pass::T1;
        if (options.ShowDetails)
            result.EditID1 = result.Node->Data.TypeCode;
        return;
    }

    // T2: the type codes without separators against the entry's letters and digits.
    if (!options.Exclusions.excludesCompactPass(text)) {
        result.Node = firstRow(rows, Form::Compact, [&](QStringView c, int i) {
            return same(c, compact) && !rows.Text(Form::TypeCode, i).isEmpty();
        });
        if (result.Node) {
            result.FoundBy = TSearchResult::Pass::T2;
            const QString &typeCode = result.Node->Data.TypeCode;
            if (options.ShowDetails && !text.startsWith(typeCode, Qt::CaseSensitive))
                result.EditID1 = typeCode;
            return;
        }
    }

    // T3: X-length templates, for hand-overs only. The length must be a whole number without
    // a leading "0".
    if (!options.ShowDetails)
        return;
    const QString &refused = options.Exclusions.templatePrefix;
    bool first = true;
    for (int i = 0; i < rows.Count(); ++i) {
        if (!rows.IsTemplate(i))
            continue;
        const TReferenceSearchRows::Row r = rows.At(i);
        if (first) {
            first = false;
            if (!refused.isEmpty() && compact.startsWith(refused)) {
                result.Abandoned = true;
                return;
            }
        }
        const QString middle = templateMiddle(
            compact, templateParts(r.TypeCode, SearchText::RemoveTypeCodeSeparators));
        if (middle.startsWith(u'0') || !SearchText::IsWholeNumber(middle))
            continue;
        result.Node = r.Node;
        result.FoundBy = TSearchResult::Pass::T3;
        result.KeepInput = false;
        result.EditX = middle;
        result.EditID1 = SearchText::InsertXLength(r.Node->Data.TypeCode, middle);
        return;
    }
}

// Whether the type code without "-", " ", "." and "," is the key, without making that form.
inline bool sameWithoutQuickAddSeparators(QStringView typeCode, QStringView key)
{
    qsizetype k = 0;
    for (QChar c : typeCode) {
        const char16_t u = c.unicode();
        if (u == u'-' || u == u' ' || u == u'.' || u == u',')
            continue;
        if (k == key.size() || key[k] != c)
            return false;
        ++k;
    }
    return k == key.size();
}

inline TSearchResult FindRow(const TReferenceSearchRows &rows, const QString &text,
                             const TSearchOptions &options)
{
    TSearchResult result;
    result.KeepInput = options.KeepInput;
    if (text.isEmpty())
        return result;
    const QString entry = NormaliseEntry(text);
    if (SearchText::IsWholeNumber(entry))
        partNumberPasses(rows, entry, options, result);
    else
        typeCodePasses(rows, entry, options, result);
    return result;
}

inline TProductNode *FindProductNode(const TReferenceSearchRows &rows, const QString &text)
{
    const QString entry = withoutLeadingMarks(text);
    if (entry.isEmpty())
        return nullptr;
    if (SearchText::IsWholeNumber(entry))
        return firstRow(rows, Form::PartNo,
                        [&](QStringView partNo, int) { return same(partNo, entry); });
    const QString upper = entry.toUpper();
    return firstRow(rows, Form::TypeCode, [&](QStringView typeCode, int) {
        return !typeCode.isEmpty() && same(typeCode, upper);
    });
}

inline TProductNode *FindNodeByTypeCode(const TReferenceSearchRows &rows, QString &typeCode,
                                        bool normalised,
                                        const SearchText::TypeCodeExclusions &exclusions,
                                        const QLocale &numberFormat)
{
    if (typeCode.isEmpty() || exclusions.excludesPrefix(typeCode.toUpper()))
        return nullptr;
    const QString key = SearchText::KeepLettersAndDigits(typeCode).toUpper();
    for (int i = 0; i < rows.Count(); ++i) {
        const TReferenceSearchRows::Row r = rows.At(i);
        if (r.TypeCode.isEmpty())
            continue;
        if (normalised) {
            if (!sameWithoutQuickAddSeparators(r.TypeCode, key))
                continue;
            typeCode = r.Node->Data.TypeCode;
            return r.Node;
        }
        if (!r.IsTemplate)
            continue;
        const QString middle = templateMiddle(
            key, templateParts(r.TypeCode, SearchText::RemoveTypeCodeSeparatorsNoSlash));
        bool ok = false;
        const double length = numberFormat.toDouble(middle, &ok);
        if (!ok || !std::isfinite(length))
            continue;
        typeCode = SearchText::InsertXLength(r.Node->Data.TypeCode, middle);
        return r.Node;
    }
    return nullptr;
}

} // namespace ReferenceSearchPasses
