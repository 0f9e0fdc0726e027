#include "core/ListFilters.h"

#include "core/ProductListColumns.h"
#include "core/SearchText.h"

namespace {
const QString kCodeSeparator = QStringLiteral(" | ");
} // namespace

QString WildcardPattern(const QString &filter)
{
    return u'*' + SearchText::UpperSimple(filter) + u'*';
}

bool MatchesWildcardPattern(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1; // the last "*" seen
    qsizetype starT = 0;  // where the text resumed after it
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    while (t < n) {
        if (p < m && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < m && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && pattern[p] == u'*')
        ++p;
    return p == m;
}

bool MatchesWildcard(const QString &text, const QString &filter)
{
    return MatchesWildcardPattern(text, WildcardPattern(filter));
}

TSearchKeyIndex::TSearchKeyIndex(const QList<TAddSearchKey> &keys)
{
    for (const TAddSearchKey &key : keys)
        m_byPartNo[key.Fields[SearchKeyField::PartNo]].append(&key);
}

bool TSearchKeyIndex::matches(const TProductData &row, bool anyKind) const
{
    const auto it = m_byPartNo.constFind(row.PartNo);
    if (it == m_byPartNo.constEnd())
        return false;
    if (anyKind && row.ButtonCode != u"F" && row.ButtonCode != u"X")
        return true;
    for (const TAddSearchKey *key : *it) {
        const QString &id1 = key->Fields[SearchKeyField::ID1];
        const QString &id2 = key->Fields[SearchKeyField::ID2];
        if (id1.isEmpty())
            return true;
        if (row.TypeCode == (id2.isEmpty() ? id1 : id1 + kCodeSeparator + id2))
            return true;
    }
    return false;
}

bool TSearchKeyIndex::MatchesRow(const TProductData &row) const
{
    return matches(row, false);
}

bool TSearchKeyIndex::MatchesRowOfAnyKind(const TProductData &row) const
{
    return matches(row, true);
}

bool TListFilters::AnyOn() const
{
    if (TypeCode || Designation || CoreRange || CustomerKeys)
        return true;
    for (size_t k = 1; k <= 9; ++k) {
        if (AddInfo[k] || ProductFilter[k])
            return true;
    }
    return false;
}

bool RowPassesFilters(const TProductData &row, const TListFilters &filters)
{
    if (filters.TypeCode && !MatchesWildcardPattern(row.TypeCode, *filters.TypeCode))
        return false;
    if (filters.Designation &&
        !MatchesWildcardPattern(SearchText::UpperSimple(row.Description), *filters.Designation))
        return false;
    for (size_t k = 1; k <= 9; ++k) {
        if (filters.AddInfo[k] &&
            !MatchesWildcardPattern(SearchText::UpperSimple(row.AddInfo[k]), *filters.AddInfo[k]))
            return false;
    }
    if (filters.CoreRange && row.RangeCode != u"A")
        return false;
    for (size_t k = 1; k <= 9; ++k) {
        if (filters.ProductFilter[k] && !row.InFilterList[k])
            return false;
    }
    if (filters.CustomerKeys && !filters.CustomerKeys->MatchesRow(row))
        return false;
    return true;
}
