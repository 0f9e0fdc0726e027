#pragma once

#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Whether the text contains the filter: the pattern is "*" + filter + "*" with its letters
// upper-cased; "*" matches any run of characters, "?" exactly one. The text is compared as
// it is, case-sensitive (callers pass upper-case text). An empty filter matches every text.
bool MatchesWildcard(const QString &text, const QString &filter);
// The pattern of a filter text, made once for many texts.
QString WildcardPattern(const QString &filter);
bool MatchesWildcardPattern(QStringView text, QStringView pattern);

// The customer search keys by the part number they belong to, for the per-row questions.
class TSearchKeyIndex
{
public:
    TSearchKeyIndex() = default;
    // The index reads the table's block: it stays valid while the table stays as it is.
    explicit TSearchKeyIndex(const TSearchKeyTable &keys);
    // The same with the hash of each key's part number given (PartNoHash), so that the keys
    // are read only where two hashes are equal; hashes of another count are not taken.
    TSearchKeyIndex(const TSearchKeyTable &keys, std::span<const std::uint32_t> partNoHashes);
    static std::uint32_t PartNoHash(QStringView partNo) { return hashOf(partNo); }

    // Some key has the row's part number and either no ID1 or codes equal to the row's
    // type code (ID1, or ID1 + " | " + ID2 when the key has an ID2).
    bool MatchesRow(const TProductData &row) const;
    // The same, with rows of other kinds than "F" and "X" matching any key of their part
    // number (the rows of the search-key tree node).
    bool MatchesRowOfAnyKind(const TProductData &row) const;

    // The keys of a part number in the keys' order: the first (-1: none), then after each the
    // next (-1 after the last).
    int FirstKey(QStringView partNo) const;
    int NextKey(int key) const { return m_next[static_cast<size_t>(key)]; }
    // The index made for a copy of keys, which shares keys' block, now reading keys itself.
    // False (and the index unchanged) for another table.
    bool MoveTo(const TSearchKeyTable &keys);

private:
    bool matches(const TProductData &row, bool anyKind) const;
    const TSearchKeyTable *m_keys = nullptr;
    // What the table shared when the index was made (TSearchKeyTable::Shared).
    std::pair<const void *, const void *> m_shared{};
    // The first key of each part number in an open-addressed table of (hash << 32 | key + 1)
    // slots, 0 for a free one (one block, filled and probed without a node per entry), and
    // after key i the next key of its part number.
    static std::uint32_t hashOf(QStringView partNo);
    size_t slotOf(QStringView partNo, std::uint32_t hash) const;
    std::vector<std::uint64_t> m_slots;
    std::vector<int> m_next;
};

// The list filters as the filter controls stand. A text filter that is on holds the pattern
// of its text (WildcardPattern); an information-column filter counts only while its column
// is shown, so the caller leaves the others unset.
struct TListFilters
{
    std::optional<QString> TypeCode;
    std::optional<QString> Designation;
    std::array<std::optional<QString>, 10> AddInfo; // 1..9
    bool CoreRange = false;
    std::array<bool, 10> ProductFilter{}; // 1..9
    // Set while the customer-key filter is on.
    const TSearchKeyIndex *CustomerKeys = nullptr;

    bool AnyOn() const;
};

// The combined test: every filter that is on holds for the row.
bool RowPassesFilters(const TProductData &row, const TListFilters &filters);
