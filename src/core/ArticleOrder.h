#pragma once

#include "platform/HashedStringList.h"

#include <QByteArray>
#include <cstdint>
#include <span>
#include <vector>

// The order in which the catalogue's articles stand in the result list when it is sorted by
// the Type column: the article lines (1 .. part numbers - 1) sorted stably by their SORTTYPE_
// numbers (a line that is no number, or is missing, counts as 0). It depends on the tables
// alone, so it is worked out when the tables are baked and carried beside them.
namespace ArticleOrder {

// Its name among the baked tables.
inline constexpr char kBakedName[] = "#ARTICLEORDER";

std::vector<std::uint32_t> Compute(const THashedStringList &partNo,
                                   const THashedStringList *sortType);

// The order as the program file carries it, and read back; Read gives an empty order for
// bytes that are not one (a wrong length or a line outside the tables).
QByteArray ToBytes(std::span<const std::uint32_t> order);
std::span<const std::uint32_t> Read(const char *bytes, size_t size, int partNoCount);

} // namespace ArticleOrder
