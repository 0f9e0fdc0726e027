#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

class TProductNode;

// The rows by their part numbers (exact, case-sensitive): one flat table of row handles with
// the hash of each part number beside it, so that filling it for every row of the catalogue
// costs one hash and one store per row. A part number may stand on several rows.
class TPartNoIndex
{
public:
    void Clear();
    void Reserve(int rows);
    void Insert(TProductNode *node);
    // The same with the hash of the node's part number, worked out beforehand.
    void Insert(TProductNode *node, std::uint32_t hash);
    static std::uint32_t Hash(const QString &partNo) { return hashOf(partNo); }
    // Takes out the node's entry (found by its part number); nothing when it has none.
    void Remove(const TProductNode *node);
    // A row and the hash of its part number.
    struct Entry
    {
        TProductNode *node = nullptr;
        std::uint32_t hash = 0;
    };
    // Many rows at once, placed in the order of their places in the table: the table is
    // written from front to back, not at a random place per row.
    void InsertMany(std::span<const Entry> entries);
    int Count() const { return m_used; }
    // Calls f(node) for every row whose part number is the text.
    template <typename F> void ForEachRow(const QString &partNo, F &&f) const
    {
        if (m_slots.empty())
            return;
        const std::uint32_t h = hashOf(partNo);
        for (size_t pos = h & mask();; pos = (pos + 1) & mask()) {
            const Slot &s = m_slots[pos];
            if (!s.node)
                return;
            if (s.hash == h && partNoOf(s.node) == partNo)
                f(s.node);
        }
    }

private:
    struct Slot
    {
        TProductNode *node = nullptr;
        std::uint32_t hash = 0;
    };
    static std::uint32_t hashOf(const QString &partNo);
    static const QString &partNoOf(const TProductNode *node);
    size_t mask() const { return m_slots.size() - 1; }
    void rehash(size_t size);
    void place(TProductNode *node, std::uint32_t hash);

    std::vector<Slot> m_slots; // a power of two long, at most 7/10 used
    int m_used = 0;
};
