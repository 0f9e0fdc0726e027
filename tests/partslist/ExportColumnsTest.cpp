// The export dialog's column order and the check states kept by position.
#include "partslist/ExportColumns.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

std::array<int, 20> identity()
{
    std::array<int, 20> a{};
    std::iota(a.begin(), a.end(), 0);
    return a;
}

QList<int> listOf(const std::array<int, 20> &a)
{
    return QList<int>(a.begin(), a.end());
}

TEST(ExportColumns, AStoredArrangementIsKeptAnythingElseGivesTheColumnsInOrder)
{
    // Moves column 12 to the front and shifts columns 0 to 11 back by one, giving 12, 0, 1 and so
    // on to 11, then 13 to 19: still each number once.
    std::array<int, 20> packingUnitFirst = identity();
    std::rotate(packingUnitFirst.begin(), packingUnitFirst.begin() + 12,
                packingUnitFirst.begin() + 13);
    ASSERT_EQ(packingUnitFirst[0], 12);
    EXPECT_EQ(ExportColumns::Order(packingUnitFirst), listOf(packingUnitFirst));

    std::array<int, 20> reversed = identity();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(ExportColumns::Order(reversed), listOf(reversed));

    // Each array has one bad entry: 20 is just past the range, -1 just below it, and the second 4
    // is a duplicate. That one entry discards the whole arrangement; nothing is repaired.
    std::array<int, 20> outOfRange = identity();
    outOfRange[7] = 20;
    std::array<int, 20> negative = identity();
    negative[19] = -1;
    std::array<int, 20> twice = identity();
    twice[3] = 4; // and no 3
    for (const auto &broken : {outOfRange, negative, twice})
        EXPECT_EQ(ExportColumns::Order(broken), listOf(identity()));
}

TEST(ExportColumns, InformationPlacesNeedAUsableEntry)
{
    for (int position = 0; position < 20; ++position) {
        // Places 9, 10 and 13 to 19 depend on the third argument; elsewhere it changes nothing. A
        // cleared check stays cleared even when the entry is usable.
        const bool needsUse = position == 9 || position == 10 || position >= 13;
        EXPECT_TRUE(ExportColumns::Checked(position, true, true)) << position;
        EXPECT_EQ(ExportColumns::Checked(position, true, false), !needsUse) << position;
        EXPECT_FALSE(ExportColumns::Checked(position, false, true)) << position;
    }
}

} // namespace
