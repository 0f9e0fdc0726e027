// The cell rules of the parts lists: the quantity after an inline edit, whole numbers, and
// the colour a writer gives a row made from a result-list record.
#include "partslist/HandOver.h"
#include "partslist/PartsListColumns.h"

#include <gtest/gtest.h>

TEST(PartsListRules, QuantityAfterAnInlineEdit)
{
    const struct
    {
        const char *edited;
        const char *stored;
    } cases[] = {
        {"12", "12"},   {"1", "1"},           {"0", "1"},   {"-3", "1"}, {"abc", "1"},
        {"", "1"},      {"1.5", "1"},         {" 7", " 7"}, // leading blanks convert
        {"7 ", "1"},    {"99999999999", "1"},               // past 32 bits
        {"$10", "$10"},                                     // hexadecimal is a whole number too
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuantityRule(QString::fromLatin1(c.edited)), QString::fromLatin1(c.stored))
            << c.edited;
}

TEST(PartsListRules, IsIntegerNeverRaises)
{
    EXPECT_TRUE(IsInteger("-2147483648"));
    EXPECT_TRUE(IsInteger("2147483647"));
    EXPECT_FALSE(IsInteger("2147483648"));
    EXPECT_FALSE(IsInteger("12a"));
    EXPECT_FALSE(IsInteger(""));
}

TEST(PartsListRules, RowNumberColumnIsAlwaysGrey)
{
    TPartsListRow row;
    row.Links.RowColor = 0x00123456;
    EXPECT_EQ(PartsListColumns::CellColor(row, 0), 0x00123456u);
    EXPECT_EQ(PartsListColumns::CellColor(row, 19), 0x00123456u);
    EXPECT_EQ(PartsListColumns::CellColor(row, 20), 0x00F3F3F3u);
}

TEST(PartsListRules, RowColourByKindRangeAndWriter)
{
    TRowColors colours;
    colours.Outdated = 0x00F3EBFF;
    colours.GroupFont[1] = 0x000000AA;
    colours.GroupFont[3] = 0x000000CC;
    using W = TRowWriter;
    const struct
    {
        const char *kind;
        const char *range;
        int node; // first tree-node id
        W writer;
        std::uint32_t colour;
    } cases[] = {
        {"A", "", 9000, W::HandOver, 0x000000AA},  // group 1
        {"A", "", 9002, W::Catalogue, 0x000000CC}, // group 3
        {"A", "", 12, W::HandOver, 0x00FFFFFF},    // no group
        {"O", "A", 9999, W::HandOver, 0x00F3EBFF}, // kind before range
        {"F", "A", 0, W::HandOver, 0x00F7FFF0},
        {"X", "", 0, W::HandOver, 0x00F0F7FF},
        {"", "A", 0, W::HandOver, 0x00FCF8F2},
        {"", "B", 0, W::HandOver, 0x00FFFFFF}, // the hand-over takes "A" alone
        {"", "B", 0, W::Catalogue, 0x00FCF8F2},
        {"", "W", 0, W::Catalogue, 0x00FFFFFF},
        {"O", "", 0, W::ClipboardImport, 0x00FFFFFF}, // the import tests F, X and the ranges only
        {"A", "B", 9000, W::ClipboardImport, 0x00FCF8F2},
    };
    for (const auto &c : cases) {
        TProductData r;
        r.ButtonCode = QString::fromLatin1(c.kind);
        r.RangeCode = QString::fromLatin1(c.range);
        r.TreeNodeIds[1] = static_cast<std::int16_t>(c.node);
        EXPECT_EQ(RowColorFor(r, c.writer, colours), c.colour)
            << c.kind << "/" << c.range << " writer " << static_cast<int>(c.writer);
    }
}
