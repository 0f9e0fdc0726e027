/*
 * Decides whether a product row stays in the list under the filters that are on. Text filters are
 * turned into upper-case wildcard patterns once and then matched against many rows by an iterative
 * matcher. The customer-key filter goes through TSearchKeyIndex, which leads from a part number to
 * the chain of its keys; it points to the key table instead of copying it, so the table has to
 * outlive the index. RowPassesFilters stops at the first filter that fails.
 */
#include "core/ListFilters.h"

#include "core/ProductListColumns.h"
#include "core/SearchText.h"

#include <bit>

namespace {
const QString kCodeSeparator = QStringLiteral(" | ");
} // namespace

QString WildcardPattern(const QString &filter)
{
    // "*" and "?" inside the filter keep their meaning: "ab?" becomes "*AB?*".
    return u'*' + SearchText::UpperSimple(filter) + u'*';
}

// Keeps one point to return to, the last "*", because a later star makes other choices for an
// earlier one needless. With "XAAB" and "*AB*" the star first takes "X", then "XA", after which
// "AB" fits.
bool MatchesWildcardPattern(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1; // the last "*" seen
    qsizetype starT = 0;  // where the text resumed after it
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    while (t < n) {
        // Tested before the literal comparison, since a "*" in the text would otherwise use up the
        // pattern's star as an ordinary character.
        if (p < m && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < m && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            // The last star takes one more character and the rest of the pattern is tried again
            // from there.
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may consist of stars only.
    while (p < m && pattern[p] == u'*')
        ++p;
    return p == m;
}

bool MatchesWildcard(const QString &text, const QString &filter)
{
    return MatchesWildcardPattern(text, WildcardPattern(filter));
}

std::uint32_t TSearchKeyIndex::hashOf(QStringView partNo)
{
    // Hashes given to the constructor are not checked against the keys, so they have to come from
    // this same function, through PartNoHash.
    std::uint32_t h = 2166136261u;
    for (const QChar c : partNo)
        h = (h ^ c.unicode()) * 16777619u;
    // Spread the low bits, which pick the slot.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// The slot of the part number, or the free slot where it would go.
size_t TSearchKeyIndex::slotOf(QStringView partNo, std::uint32_t hash) const
{
    // Needs a non-empty table whose size is a power of two; FirstKey checks for the empty one. The
    // probe ends because at least half of the slots are free.
    const size_t mask = m_slots.size() - 1;
    for (size_t pos = hash & mask;; pos = (pos + 1) & mask) {
        const std::uint64_t slot = m_slots[pos];
        if (slot == 0)
            return pos;
        // The upper half holds the hash and the lower half the key number plus one, so key 0 with
        // hash 0 still differs from a free slot.
        if (std::uint32_t(slot >> 32) == hash &&
            m_keys->Field(int(std::uint32_t(slot)) - 1, SearchKeyField::PartNo) == partNo)
            return pos;
    }
}

TSearchKeyIndex::TSearchKeyIndex(const TSearchKeyTable &keys) : TSearchKeyIndex(keys, {}) {}

TSearchKeyIndex::TSearchKeyIndex(const TSearchKeyTable &keys,
                                 std::span<const std::uint32_t> partNoHashes)
    : m_keys(&keys), m_shared(keys.Shared()), m_next(static_cast<size_t>(keys.size()), -1)
{
    if (keys.isEmpty())
        return;
    // A list of another length, such as the empty one from the other constructor, makes the hashes
    // be computed here.
    const bool hashesGiven = partNoHashes.size() == static_cast<size_t>(keys.size());
    // At most half full, so that probes stay short.
    m_slots.assign(std::bit_ceil(static_cast<size_t>(keys.size()) * 2), 0);
    // Three keys give bit_ceil(6) = 8 slots and the mask 7.
    const size_t mask = m_slots.size() - 1;
    // From the last key back, so that each chain runs in the keys' order.
    for (int k = static_cast<int>(keys.size()) - 1; k >= 0; --k) {
        const std::uint32_t hash = hashesGiven ? partNoHashes[static_cast<size_t>(k)]
                                               : hashOf(keys.Field(k, SearchKeyField::PartNo));
        // The slot of the part number (slotOf), the key's own read only at equal hashes.
        size_t pos = hash & mask;
        for (;; pos = (pos + 1) & mask) {
            const std::uint64_t slot = m_slots[pos];
            if (slot == 0 || (std::uint32_t(slot >> 32) == hash &&
                              keys.Field(int(std::uint32_t(slot)) - 1, SearchKeyField::PartNo) ==
                                  keys.Field(k, SearchKeyField::PartNo)))
                break;
        }
        // If keys 0 and 2 share a part number, key 2 takes the slot first; key 0 then notes 2 as
        // its next key and replaces it in the slot, so the chain reads 0, 2.
        std::uint64_t &slot = m_slots[pos];
        if (slot != 0)
            m_next[static_cast<size_t>(k)] = int(std::uint32_t(slot)) - 1;
        slot = (std::uint64_t(hash) << 32) | std::uint32_t(k + 1);
    }
}

int TSearchKeyIndex::FirstKey(QStringView partNo) const
{
    if (m_slots.empty())
        return -1;
    const std::uint64_t slot = m_slots[slotOf(partNo, hashOf(partNo))];
    return slot == 0 ? -1 : int(std::uint32_t(slot)) - 1;
}

bool TSearchKeyIndex::MoveTo(const TSearchKeyTable &keys)
{
    if (!m_keys || m_shared != keys.Shared() || m_next.size() != static_cast<size_t>(keys.size()))
        return false;
    // Slots and chains hold key numbers, not addresses, so with the same shared block and count
    // only the pointer has to change.
    m_keys = &keys;
    return true;
}

bool TSearchKeyIndex::matches(const TProductData &row, bool anyKind) const
{
    const int first = FirstKey(row.PartNo);
    if (first < 0)
        return false;
    // Such a row needs no look at the codes, as a key of its part number exists.
    if (anyKind && row.ButtonCode != u"F" && row.ButtonCode != u"X")
        return true;
    for (int k = first; k >= 0; k = m_next[static_cast<size_t>(k)]) {
        const QStringView id1 = m_keys->Field(k, SearchKeyField::ID1);
        const QStringView id2 = m_keys->Field(k, SearchKeyField::ID2);
        // A key without ID1 stands for every type code of its part number.
        if (id1.isEmpty())
            return true;
        // Compares with the joined code without building it. For "A1" and "B2" the length has to
        // be 2 + 3 + 2 = 7, which also keeps the start, separator and end from overlapping.
        if (id2.isEmpty()
                ? row.TypeCode == id1
                : row.TypeCode.size() == id1.size() + kCodeSeparator.size() + id2.size() &&
                      row.TypeCode.startsWith(id1) &&
                      QStringView(row.TypeCode).mid(id1.size()).startsWith(kCodeSeparator) &&
                      row.TypeCode.endsWith(id2))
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
    // A filter added to the struct has to be asked for here as well as in RowPassesFilters.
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
    // The type code is compared as it stands, while the description and the information columns
    // are upper-cased first to suit the upper-case patterns.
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
    // A null pointer means the filter is off; the index is not owned here and has to exist as long
    // as the filters use it.
    if (filters.CustomerKeys && !filters.CustomerKeys->MatchesRow(row))
        return false;
    return true;
}
