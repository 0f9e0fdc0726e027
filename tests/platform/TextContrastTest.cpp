/*
 * Checks the contrast ratio of two colours against worked values, then the choice of a text colour
 * for a given fill. The second test feeds its chosen colour back into the ratio, so it rests on
 * the first.
 */
#include "platform/TextContrast.h"

#include <gtest/gtest.h>

namespace {

TEST(TextContrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(TextContrast::Ratio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(TextContrast::Ratio(Qt::black, Qt::white), 21.0, 1e-9); // either order
    EXPECT_NEAR(TextContrast::Ratio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // Luminance runs from 0 to 1 and 0.05 is added to both sides: maroon is about 0.046, so 0.096
    // / 0.05 gives 1.92.
    EXPECT_NEAR(TextContrast::Ratio(QColor(0x80, 0x00, 0x00), Qt::black), 1.92, 0.01);
}

TEST(TextContrast, TheWantedColourIsKeptOnlyWhereItReads)
{
    const struct
    {
        QColor fill, wanted, expected;
        const char *why;
    } cases[] = {
        {QColor(0x80, 0x00, 0x00), Qt::black, Qt::white, "maroon legend: black does not read"},
        {QColor(0xFF, 0xFF, 0x00), Qt::black, Qt::black, "yellow: black reads"},
        {QColor(0xF0, 0xF7, 0xFF), QColor(0x37, 0x37, 0x37), QColor(0x37, 0x37, 0x37),
         "light blue with dark grey text: kept"},
        {QColor(0x00, 0x00, 0x80), QColor(0x37, 0x37, 0x37), Qt::white, "navy: grey gives way"},
        {QColor(0x88, 0x88, 0x88), Qt::white, Qt::black, "mid grey: white is 3.5:1, black wins"},
    };
    for (const auto &c : cases) {
        const QColor got = TextContrast::ReadableOn(c.fill, c.wanted);
        EXPECT_EQ(got, c.expected) << c.why;
        // Holds for a replacement too: black on the mid grey reaches about 5.9:1.
        EXPECT_GE(TextContrast::Ratio(c.fill, got), TextContrast::kReadable) << c.why;
    }
}

} // namespace
