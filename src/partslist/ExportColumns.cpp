/*
 * Restores the export dialog's column order and check marks from stored settings, falling back to
 * the natural order when the stored one is unusable.
 */
#include "partslist/ExportColumns.h"

namespace ExportColumns {

QList<int> Order(const std::array<int, kCount> &stored)
{
    std::array<bool, kCount> seen{};
    QList<int> order;
    for (const int id : stored) {
        if (id < 0 || id >= kCount || seen[static_cast<size_t>(id)])
            break;
        seen[static_cast<size_t>(id)] = true;
        order.append(id);
    }
    // Twenty different ids within 0..19 must be a full arrangement; an early break leaves fewer.
    // Twenty stored zeros stop at the second one.
    if (order.size() == kCount)
        return order;
    order.clear();
    for (int id = 0; id < kCount; ++id)
        order.append(id);
    return order;
}

bool Checked(int position, bool stored, bool enabled)
{
    const bool needsEnabled = position == 9 || position == 10 || position >= 13;
    return stored && (enabled || !needsEnabled);
}

} // namespace ExportColumns
