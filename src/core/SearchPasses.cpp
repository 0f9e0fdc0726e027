#include "core/SearchPasses.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "platform/TrimText.h"

#include <cmath>
#include <cstring>

namespace {

enum : std::uint8_t { kKeySeparator = 1, kTemplate = 2 };

const QString kKeySeparatorText = QStringLiteral(" | ");
const QString kTemplateGap = QStringLiteral("    ");
const QString kTemplateSplit = QStringLiteral("-    -");

QString dropLeading(QString text, QChar c)
{
    if (text.startsWith(c))
        text.remove(0, 1);
    return text;
}

QString withoutLeadingMarks(const QString &text)
{
    return dropLeading(dropLeading(dropLeading(text, u'\''), u'-'), u'"');
}

struct TemplateParts
{
    QString head;
    QString tail;
};

template <typename RemoveSeparators>
TemplateParts templateParts(QStringView typeCode, RemoveSeparators remove)
{
    const QString code = typeCode.toString();
    return {remove(KV_Str::GetToken(code, kTemplateSplit, 1)),
            remove(KV_Str::GetToken(code, kTemplateSplit, 2))};
}

// The length between head and tail when the compact entry fits the template, else empty.
QString templateMiddle(const QString &compact, const TemplateParts &parts)
{
    if (!compact.startsWith(parts.head) || parts.tail.isEmpty() || !compact.endsWith(parts.tail))
        return QString();
    return compact.left(compact.size() - parts.tail.size()).mid(parts.head.size());
}

} // namespace

// --- TSearchRows --------------------------------------------------------------------------

namespace {

bool isSeparator(char16_t c)
{
    return c == u'-' || c == u'/' || c == u' ' || c == u'.' || c == u',';
}

} // namespace

TSearchRows::Span TSearchRows::append(QStringView text)
{
    const Span span{static_cast<std::uint32_t>(m_text.size()),
                    static_cast<std::uint32_t>(text.size())};
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    return span;
}

void TSearchRows::Build(const TProductRowStore &rows)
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

void TSearchRows::Sync(const TProductRowStore &rows)
{
    if (m_store != &rows || m_revision != rows.Revision())
        Build(rows);
}

TSearchRows::Row TSearchRows::At(int i) const
{
    return {Node(i), Text(PartNo, i), Text(TypeCode, i), Text(Compact, i), IsTemplate(i)};
}

// --- the passes ---------------------------------------------------------------------------

namespace SearchPasses {

QString NormaliseEntry(const QString &text)
{
    return withoutLeadingMarks(TrimControls(text));
}

QString AlternativeDecimalForm(const QString &text)
{
    if (text.contains(u'.'))
        return QString(text).replace(u'.', u',');
    if (text.contains(u','))
        return QString(text).replace(u',', u'.');
    return QString();
}

namespace {

using Form = TSearchRows::Form;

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
template <typename Pred> TProductNode *firstRow(const TSearchRows &rows, Form form, Pred pred)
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
TProductNode *exactPartNo(const TSearchRows &rows, const QString &text)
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

void partNumberPasses(const TSearchRows &rows, const QString &text, const TSearchOptions &options,
                      TSearchResult &result)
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
        for (const TAddSearchKey &key : *options.SearchKeys) {
            if (!SearchText::StartsWith(text, key.Fields[SearchKeyField::CustomerPartNo]))
                continue;
            const QString &id1 = key.Fields[SearchKeyField::ID1];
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

void typeCodePasses(const TSearchRows &rows, const QString &entry, const TSearchOptions &options,
                    TSearchResult &result)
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
        const TSearchRows::Row r = rows.At(i);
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
bool sameWithoutQuickAddSeparators(QStringView typeCode, QStringView key)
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

} // namespace

TSearchResult FindRow(const TSearchRows &rows, const QString &text, const TSearchOptions &options)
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

TProductNode *FindProductNode(const TSearchRows &rows, const QString &text)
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

TProductNode *FindNodeByTypeCode(const TSearchRows &rows, QString &typeCode, bool normalised,
                                 const SearchText::TypeCodeExclusions &exclusions,
                                 const QLocale &numberFormat)
{
    if (typeCode.isEmpty() || exclusions.excludesPrefix(typeCode.toUpper()))
        return nullptr;
    const QString key = SearchText::KeepLettersAndDigits(typeCode).toUpper();
    for (int i = 0; i < rows.Count(); ++i) {
        const TSearchRows::Row r = rows.At(i);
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

} // namespace SearchPasses
