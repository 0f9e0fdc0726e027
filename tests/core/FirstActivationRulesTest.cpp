// Small rules of the first activation, the list window's size and the catalogue's fixed
// articles.
#include "core/FirstActivationRules.h"

#include "core/FixedArticles.h"
#include "core/PopupListGeometry.h"
#include "support/SampleCatalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstActivationRules, CountryFromTheComputerName)
{
    EXPECT_EQ(FirstActivationRules::CountryFromComputerName("ade1234"), "DE");
    EXPECT_EQ(FirstActivationRules::CountryFromComputerName("X00-77"), "00");
    EXPECT_EQ(FirstActivationRules::CountryFromComputerName("p"), "");
}

TEST(FirstActivationRules, ComboBoxesOnlyWiden)
{
    const struct
    {
        int current, widest, items, visible;
        int width;
    } cases[] = {
        {100, 60, 3, 8, 100},  // fits: unchanged
        {100, 76, 3, 8, 100},  // exactly fits with its margin
        {100, 77, 3, 8, 101},  // one pixel more
        {100, 200, 9, 8, 241}, // more items than shown: room for the scroll bar
        {100, 200, 8, 8, 224},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            FirstActivationRules::FittedComboWidth(c.current, c.widest, c.items, c.visible, 17),
            c.width)
            << c.widest << " " << c.items;
}

TEST(PopupListGeometry, RowsScrollBarAndMargins)
{
    // As many rows as shown: no scroll bar, 460 + the two margins.
    const PopupListGeometry::Size full = PopupListGeometry::ForItems(30, 30, 17);
    EXPECT_FALSE(full.scrollBar);
    EXPECT_EQ(full.clientWidth, 464);
    EXPECT_EQ(full.listHeight, 30 * 15);
    EXPECT_EQ(full.clientHeight, 30 * 15 + 4);
    // One more: the list scrolls and is as high as the first 30 rows.
    const PopupListGeometry::Size more = PopupListGeometry::ForItems(31, 30, 17);
    EXPECT_TRUE(more.scrollBar);
    EXPECT_EQ(more.listWidth, 460 + 17 + 16);
    EXPECT_EQ(more.listHeight, 30 * 15);
    // No items: only the margins.
    const PopupListGeometry::Size none = PopupListGeometry::ForItems(0, 5, 17);
    EXPECT_EQ(none.clientHeight, 4);
    EXPECT_EQ(none.clientWidth, 464);
}

TEST(FixedArticles, TheSampleCatalogueNamesRealArticles)
{
    const TFixedArticles fixed = TFixedArticles::FromTable(SampleTable("FixedArticles"));
    // The default article is a plain article that every region offers.
    const int line = SampleTable("PARTNO_").IndexOf(fixed.PartNo);
    ASSERT_GT(line, 0) << fixed.PartNo.toStdString();
    EXPECT_EQ(SampleTable("TYPE_")[line], fixed.TypeCode);
    EXPECT_EQ(SampleTable("BTN_")[line], QString());
    for (const char *region : {"ARTICLES_DACH", "ARTICLES_EMEA", "ARTICLES_GCN", "ARTICLES_IN",
                               "ARTICLES_NAM", "ARTICLES_NAS", "ARTICLES_SAM", "ARTICLES_SEA"})
        EXPECT_GE(SampleTable(region).IndexOf(fixed.PartNo), 0) << region;
    // Three configurable articles that the two-line list does not hold yet.
    ASSERT_EQ(fixed.TwoLinePartNos.size(), 3);
    for (const QString &partNo : fixed.TwoLinePartNos) {
        const int l = SampleTable("PARTNO_").IndexOf(partNo);
        ASSERT_GT(l, 0);
        EXPECT_EQ(SampleTable("BTN_")[l], QStringLiteral("F"));
        EXPECT_LT(SampleTable("ZweiZeiligerIDCode").IndexOf(partNo), 0);
    }
}

TEST(FixedArticles, MissingNamesGiveEmptyValues)
{
    const TFixedArticles fixed = TFixedArticles::FromTable(
        THashedStringList({"DefaultPartNo= 538935 ", "TwoLineIdCode2=77", "other=1"}));
    EXPECT_EQ(fixed.PartNo, "538935");
    EXPECT_TRUE(fixed.TypeCode.isEmpty());
    EXPECT_EQ(fixed.TwoLinePartNos, QStringList({"77"}));
}

} // namespace
