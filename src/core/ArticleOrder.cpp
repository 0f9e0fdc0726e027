/*
 * Sorts the article lines by their type number, and stores and reads back that order as raw 32-bit
 * line numbers. Read accepts only a complete permutation of the article lines, so users of the
 * order can index with it directly.
 */
#include "core/ArticleOrder.h"

#include <algorithm>
#include <cstring>

std::vector<std::uint32_t> ArticleOrder::Compute(const THashedStringList &partNo,
                                                 const THashedStringList *sortType)
{
    const int count = partNo.Count();
    std::vector<std::uint32_t> lines;
    // Indexed by line number, so slot 0 stands for the header and stays unused.
    std::vector<int> keys(size_t(std::max(count, 0)), 0);
    for (int i = 1; i < count; ++i) {
        lines.push_back(std::uint32_t(i));
        if (sortType && i < sortType->Count())
            keys[size_t(i)] = sortType->View(i).toInt();
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return lines;
}

QByteArray ArticleOrder::ToBytes(std::span<const std::uint32_t> order)
{
    return QByteArray(reinterpret_cast<const char *>(order.data()), qsizetype(order.size_bytes()));
}

std::span<const std::uint32_t> ArticleOrder::Read(const char *bytes, size_t size, int partNoCount)
{
    if (!bytes || size % sizeof(std::uint32_t) != 0 ||
        std::uintptr_t(bytes) % alignof(std::uint32_t) != 0)
        return {};
    const std::span order(reinterpret_cast<const std::uint32_t *>(bytes),
                          size / sizeof(std::uint32_t));
    if (partNoCount < 1 || order.size() != size_t(partNoCount - 1))
        return {};
    // With the length already right, no repeats and no line out of range mean that none is
    // missing. For 4 table lines, 1, 1, 3 is rejected.
    std::vector<bool> seen(size_t(partNoCount), false);
    for (const std::uint32_t line : order) {
        if (line < 1 || line >= std::uint32_t(partNoCount) || seen[line])
            return {};
        seen[line] = true;
    }
    // A view into the caller's bytes, valid only as long as they are.
    return order;
}
