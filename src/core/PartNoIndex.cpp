/*
 * Keeps row handles in a hash table with linear probing: an entry goes into the first free slot
 * from hash & mask() on, wrapping at the end. A search stops at the first empty slot, so the table
 * must never fill up and Remove() must close the gap it makes. place() neither grows the table nor
 * counts; its callers do. A node's part number must not change while it is in the table.
 */
#include "core/PartNoIndex.h"

#include "core/ProductRows.h"

#include <QHash>
#include <algorithm>
#include <bit>

std::uint32_t TPartNoIndex::hashOf(const QString &partNo)
{
    // The fixed seed makes a hash worked out beforehand match one made here.
    const size_t h = qHash(QStringView(partNo), 0);
    return std::uint32_t(h ^ (h >> 32));
}

const QString &TPartNoIndex::partNoOf(const TProductNode *node)
{
    return node->Data.PartNo;
}

void TPartNoIndex::Clear()
{
    m_slots = std::vector<Slot>();
    m_used = 0;
}

void TPartNoIndex::Reserve(int rows)
{
    // Keeps the load within 7/10: 100 rows give 143, rounded up to 256 slots. The table never
    // shrinks here.
    const size_t wanted = std::bit_ceil(size_t(std::max(rows, 8)) * 10 / 7 + 1);
    if (wanted > m_slots.size())
        rehash(wanted);
}

void TPartNoIndex::place(TProductNode *node, std::uint32_t hash)
{
    size_t pos = hash & mask();
    while (m_slots[pos].node)
        pos = (pos + 1) & mask();
    m_slots[pos] = {node, hash};
}

void TPartNoIndex::rehash(size_t size)
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(size, Slot{});
    for (const Slot &s : old) {
        if (s.node)
            place(s.node, s.hash);
    }
}

void TPartNoIndex::Insert(TProductNode *node)
{
    Insert(node, hashOf(partNoOf(node)));
}

void TPartNoIndex::Insert(TProductNode *node, std::uint32_t hash)
{
    // With 16 slots the 11th entry still fits (110 against 112) and the 12th doubles the table. An
    // empty table starts at 16.
    if (size_t(m_used + 1) * 10 > m_slots.size() * 7)
        rehash(std::max<size_t>(16, m_slots.size() * 2));
    place(node, hash);
    ++m_used;
}

void TPartNoIndex::InsertMany(std::span<const Entry> entries)
{
    if (entries.empty())
        return;
    Reserve(m_used + int(entries.size()));
    // A counting sort by the top bits of each entry's first place.
    const int tableBits = std::countr_zero(m_slots.size());
    // At most 4096 buckets. With 65536 slots the shift is 4, so place 0x1234 falls into bucket
    // 0x123.
    const int bits = std::min(tableBits, 12);
    const int shift = tableBits - bits;
    std::vector<std::uint32_t> starts((size_t(1) << bits) + 1, 0);
    // Counting one bucket further on makes starts[b], after the summing, the index where bucket b
    // begins.
    for (const Entry &e : entries)
        ++starts[((e.hash & mask()) >> shift) + 1];
    for (size_t b = 1; b < starts.size(); ++b)
        starts[b] += starts[b - 1];
    std::vector<Entry> ordered(entries.size());
    for (const Entry &e : entries)
        ordered[starts[(e.hash & mask()) >> shift]++] = e;
    for (const Entry &e : ordered)
        place(e.node, e.hash);
    m_used += int(entries.size());
}

void TPartNoIndex::Remove(const TProductNode *node)
{
    if (m_slots.empty())
        return;
    size_t pos = hashOf(partNoOf(node)) & mask();
    // Compares the node, not the text, since several rows may share a part number.
    while (m_slots[pos].node != node) {
        if (!m_slots[pos].node)
            return;
        pos = (pos + 1) & mask();
    }
    // Entries after the hole that could sit in it move up, so that no search stops short.
    size_t hole = pos;
    for (size_t next = (hole + 1) & mask(); m_slots[next].node; next = (next + 1) & mask()) {
        // An entry may move only if its home is not between the hole and itself. With the hole at
        // 5 and an entry at 7, home 5 moves and home 6 stays. The second case is for a run that
        // wraps past the end of the table.
        const size_t home = m_slots[next].hash & mask();
        const bool movable =
            hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot{};
    --m_used;
}
