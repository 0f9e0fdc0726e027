#pragma once

#include "platform/HashedStringList.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The numbers the result list's rows take from the catalogue's text tables, per line of the
// part-number table: the SORTTYPE_ number and the product-tree nodes of levels 1..5 (line
// i - 1 of TreeNode1..TreeNode5). Texts that are no number give 0. They depend on the tables
// alone, so they are worked out when the tables are baked: the rows then read 16 bytes per
// article instead of the pages of six text tables.
struct TArticleNumbers
{
    std::int32_t SortNumber = 0;
    std::array<std::int16_t, 5> TreeNodes{}; // levels 1..5
    std::int16_t Unused = 0;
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
                                     const std::array<const THashedStringList *, 5> &treeNodes);

QByteArray ToBytes(std::span<const TArticleNumbers> numbers);
// Empty for bytes that are not one entry per part-number line.
std::span<const TArticleNumbers> Read(const char *bytes, size_t size, int partNoCount);

} // namespace ArticleNumbers
