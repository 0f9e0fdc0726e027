#pragma once

#include "platform/HashedStringList.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The numbers the result list's rows take from the catalogue's text tables, per line of the
// part-number table: the SORTTYPE_ number, the product-tree nodes of levels 1..5 (line i - 1
// of TreeNode1..TreeNode5; texts that are no number give 0) and the line of the article's
// product family (its XYNO_ value) in BNN_ID, which is its text's line in every block of the
// product texts. They depend on the tables alone, so they are worked out when the tables are
// baked: the rows then read 16 bytes per article instead of the pages of seven text tables.
struct TArticleNumbers
{
    std::int32_t SortNumber = 0;
    std::array<std::int16_t, 5> TreeNodes{}; // levels 1..5
    // kNoFamily when BNN_ID does not list it, kLookUp when its line does not fit here.
    std::int16_t FamilyLine = kNoFamily;

    static constexpr std::int16_t kNoFamily = -1;
    static constexpr std::int16_t kLookUp = -2;
};
static_assert(sizeof(TArticleNumbers) == 16);

namespace ArticleNumbers {

// Its name among the baked tables.
inline constexpr char kBakedName[] = "#ARTICLENUMBERS";

// A tree-node text as a node id.
std::int16_t NodeId(QStringView text);

// One entry per line of the part-number table (line 0, the header, included).
std::vector<TArticleNumbers> Compute(const THashedStringList &partNo,
                                     const THashedStringList *sortType,
                                     const std::array<const THashedStringList *, 5> &treeNodes,
                                     const THashedStringList *xyNo, const THashedStringList *bnnId);

QByteArray ToBytes(std::span<const TArticleNumbers> numbers);
// Empty for bytes that are not one entry per part-number line.
std::span<const TArticleNumbers> Read(const char *bytes, size_t size, int partNoCount);

} // namespace ArticleNumbers
