#pragma once

#include <QList>
#include <array>

// The export dialog's column list: twenty entries, each carrying the parts-list column
// (0..19) it exports, in the user's order, and their check states kept by position.
namespace ExportColumns {

constexpr int kCount = 20;
constexpr int kLinkCount = 12;

// The column ids by position from the stored ids; anything but an arrangement of 0..19
// (a value out of range, one twice) gives the columns in their own order.
QList<int> Order(const std::array<int, kCount> &stored);

// Whether the entry at `position` is checked by its stored state. At positions 9, 10 and
// 13 to 19, where the additional-information columns stand in their own order, an entry
// is checked only while it can be used (its caption is not empty).
bool Checked(int position, bool stored, bool enabled);

} // namespace ExportColumns
