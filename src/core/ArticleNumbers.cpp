/*
 * Gathers per-article numbers from several text tables into fixed 16-byte records, and moves those
 * records to and from raw bytes. Compute makes the records, ToBytes copies their memory as it
 * lies, and Read checks such bytes and views them in place.
 */
#include "core/ArticleNumbers.h"

#include <limits>

std::int16_t ArticleNumbers::NodeId(QStringView text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? static_cast<std::int16_t>(v) : std::int16_t(0);
}

std::vector<TArticleNumbers>
ArticleNumbers::Compute(const THashedStringList &partNo, const THashedStringList *sortType,
                        const std::array<const THashedStringList *, 5> &treeNodes,
                        const THashedStringList *xyNo, const THashedStringList *bnnId)
{
    const auto line = [](const THashedStringList *table, int i) {
        // A null table or a line outside it gives an empty text, which converts to 0 below.
        return table && i >= 0 && i < table->Count() ? table->View(i) : QStringView();
    };
    std::vector<TArticleNumbers> numbers(size_t(partNo.Count()));
    for (int i = 0; i < partNo.Count(); ++i) {
        TArticleNumbers &n = numbers[size_t(i)];
        n.SortNumber = line(sortType, i).toInt();
        // For the header, i - 1 is -1, which reads as empty and leaves its nodes 0.
        for (size_t k = 0; k < treeNodes.size(); ++k)
            n.TreeNodes[k] = NodeId(line(treeNodes[k], i - 1));
        const int family = bnnId ? bnnId->IndexOf(line(xyNo, i)) : -1;
        n.FamilyLine = family < 0 ? TArticleNumbers::kNoFamily
                       : family > std::numeric_limits<std::int16_t>::max()
                           ? TArticleNumbers::kLookUp
                           : std::int16_t(family);
    }
    return numbers;
}

QByteArray ArticleNumbers::ToBytes(std::span<const TArticleNumbers> numbers)
{
    return QByteArray(reinterpret_cast<const char *>(numbers.data()),
                      qsizetype(numbers.size_bytes()));
}

std::span<const TArticleNumbers> ArticleNumbers::Read(const char *bytes, size_t size,
                                                      int partNoCount)
{
    // The size must match exactly, 48 bytes for 3 lines, and the address must suit the record's
    // alignment because the bytes are reinterpreted, not copied.
    if (!bytes || partNoCount < 0 || size != size_t(partNoCount) * sizeof(TArticleNumbers) ||
        std::uintptr_t(bytes) % alignof(TArticleNumbers) != 0)
        return {};
    // The span points into the caller's bytes, which must outlive it.
    return std::span(reinterpret_cast<const TArticleNumbers *>(bytes), size_t(partNoCount));
}
