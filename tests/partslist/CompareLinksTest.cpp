// The web comparisons of selected list rows: ids, the article comparison and the
// spare-parts comparison of a target and an original.
#include "partslist/CompareLinks.h"

#include "partslist/RowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;

// The article comparison uses "gb/en" as it stands, while the spare-parts link turns it round into
// "en_gb".
const CompareLinks::TShop kShop{"https://shop.example.test/", "gb/en", "&vkacid=A1"};

TEST(CompareLinks, IdsInListOrderOfTheRowsThatCount)
{
    // Row 1002 has no type and X-1 is not a numeric part number, so neither counts although both
    // are selected; 1004 would count but is not selected.
    const std::vector<TPartsListRow> rows{
        MakeRow({{PartNo, "1001"}, {Type, "A"}}), MakeRow({{PartNo, "1002"}, {Type, ""}}),
        MakeRow({{PartNo, "X-1"}, {Type, "B"}}),  MakeRow({{PartNo, "1003"}, {Type, "C"}}),
        MakeRow({{PartNo, "1004"}, {Type, "D"}}), MakeRow({{PartNo, "1005"}, {Type, "E"}})};
    // The selection is given per row, so the order it was made in plays no part.
    const QString ids = CompareLinks::CompareIds(rows, {1, 1, 1, 1, 0, 1});
    EXPECT_EQ(ids, "1001,1003,1005");
    EXPECT_EQ(CompareLinks::ProductCompareLink(kShop, ids),
              "https://shop.example.test/gb/en/article-comparison?articles=1001,1003,1005"
              "&vkacid=A1");
    // Only the two rows that do not count are selected, which gives an empty text instead of stray
    // commas.
    EXPECT_EQ(CompareLinks::CompareIds(rows, {0, 1, 1, 0, 0, 0}), "");
    // The ampersand of the menu text is taken out before the ids are appended.
    EXPECT_EQ(CompareLinks::ProductCompareCaption("&Compare selected", ids),
              "Compare selected 1001,1003,1005");
}

TEST(CompareLinks, SparePartsTargetFirstOriginalLast)
{
    const std::vector<TPartsListRow> rows{
        MakeRow({{ID1, "DSBC 32"}, {ID2, "+0L"}}), MakeRow({{ID1, "mid"}, {ID2, "dle"}}),
        MakeRow({{ID1, "unselected"}}), MakeRow({{ID1, "ADN|1"}, {ID2, ""}})};
    // Of the three selected rows the first is the target and the last the original; "mid" in
    // between is ignored.
    const CompareLinks::TSparePartsCompare c = CompareLinks::SparePartsCompare(
        rows, {1, 1, 0, 1}, kShop, "Target product", "Original product");
    // A bar inside a value is encoded as %7C, while the bars between the four fields stay plain,
    // so the fields can be told apart. The empty ID2 of the original still keeps its place before
    // the last bar.
    EXPECT_EQ(c.Link, "https://shop.example.test/spc/en_gb/SparePartsCatalogue/?search="
                      "DSBC%2032|%2B0L|ADN%7C1|&vkacid=A1");
    EXPECT_EQ(c.Caption, "<br>Target product: DSBC 32    +0L<br>Original product: ADN|1    ");
}

TEST(CompareLinks, SparePartsTargetWaitsForAnId1)
{
    // The first row has an ID2 but no ID1, so it is passed over as a whole and "lost" appears
    // nowhere. The second becomes the target, which leaves no row for the original.
    const std::vector<TPartsListRow> rows{MakeRow({{ID1, ""}, {ID2, "lost"}}),
                                          MakeRow({{ID1, "T"}, {ID2, "2"}})};
    const auto c = CompareLinks::SparePartsCompare(rows, {1, 1}, kShop, "T", "O");
    EXPECT_EQ(c.TargetID1, "T");
    EXPECT_EQ(c.TargetID2, "2");
    EXPECT_TRUE(c.OriginalID1.isEmpty() && c.OriginalID2.isEmpty());
}

} // namespace
