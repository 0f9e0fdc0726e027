/*
 * Checks how a row's description is replaced by the text of its key in one block of a text table.
 * The small table writes block and line into its texts, so a wrong index shows in the result.
 */
#include "core/ProductDescriptions.h"

#include <gtest/gtest.h>

namespace {

// Three keys, 31 blocks of three texts: block b holds "T<b>-<key line>".
struct Tables
{
    Tables()
    {
        keys = THashedStringList(QStringList{"B100", "B200", "B300"});
        QStringList lines;
        for (int b = 1; b <= TProductDescriptions::kBlocks; ++b) {
            for (int i = 0; i < 3; ++i)
                lines << QStringLiteral("T%1-%2").arg(b).arg(i);
        }
        texts = THashedStringList(lines);
    }
    THashedStringList keys;
    THashedStringList texts;
};

TEST(ProductDescriptions, RowsTakeTheTextOfTheirKeyInTheBlock)
{
    const Tables t;
    const TProductDescriptions block7(t.keys, t.texts, 7, QStringLiteral("VE"));
    EXPECT_EQ(block7.Rewrite(QStringLiteral("B200"), QStringLiteral("Old text")),
              QStringLiteral("T7-1"));
    // The key is found despite its lower case, and the packing unit in brackets is carried over
    // from the old text under the label given to the constructor.
    EXPECT_EQ(block7.Rewrite(QStringLiteral("b300"), QStringLiteral("Alt (PU: 10)")),
              QStringLiteral("T7-2 (VE: 10)"));
    const TProductDescriptions last(t.keys, t.texts, 31, QStringLiteral("PU"));
    EXPECT_EQ(last.Rewrite(QStringLiteral("B100"), QString()), QStringLiteral("T31-0"));
}

TEST(ProductDescriptions, UnknownKeysAndRowsWithoutKey)
{
    const Tables t;
    const TProductDescriptions d(t.keys, t.texts, 1, QStringLiteral("PU"));
    EXPECT_EQ(d.Rewrite(QStringLiteral("B999"), QStringLiteral("Sensor")), QStringLiteral("XXX"));
    EXPECT_EQ(d.Rewrite(QString(), QStringLiteral("Customer row (PU: 3)")),
              QStringLiteral("Customer row (PU: 3)"));
    // A block number the table does not hold gives no text either, rather than a fault.
    EXPECT_EQ(TProductDescriptions(t.keys, t.texts, 0, {}).Rewrite(QStringLiteral("B100"), {}),
              QStringLiteral("XXX"));
    // One past the last block.
    EXPECT_EQ(TProductDescriptions(t.keys, t.texts, 32, {}).Rewrite(QStringLiteral("B100"), {}),
              QStringLiteral("XXX"));
}

} // namespace
