// The small decisions around the article panel: the dealer's link template, the list-choice
// items, the exclusive pair and the CAD-preview window's first placement.
#include "productinfo/PanelButtons.h"

#include <gtest/gtest.h>

using namespace PanelButtons;

namespace {

// %1 is the part number, %2 the length and %3 the type code, each replaced wherever it stands. An
// empty template gives no value at all rather than an empty link, so a caller can tell the two
// apart.
TEST(PanelButtons, DealerLinkTemplate)
{
    const struct
    {
        const char *why;
        const char *linkTemplate;
        bool xShown;
        std::optional<QString> link;
    } cases[] = {
        {"no template: no link", "", true, std::nullopt},
        {"part number and type code, wherever they stand",
         "https://dealer.test/?p=%1&t=%3&again=%1", false,
         QStringLiteral("https://dealer.test/?p=538935&t=DSBC-32&again=538935")},
        {"the length stays a placeholder while its panel is hidden", "https://dealer.test/%1/%2",
         false, QStringLiteral("https://dealer.test/538935/%2")},
        {"and is filled in while it shows", "https://dealer.test/%1/%2", true,
         QStringLiteral("https://dealer.test/538935/150")},
        {"a template without placeholders opens as it is", "https://dealer.test/", true,
         QStringLiteral("https://dealer.test/")},
    };
    // Part number, length and type code are the same for all cases; just the template and the
    // visibility of the length panel vary.
    for (const auto &c : cases)
        EXPECT_EQ(
            DealerLink(QString::fromLatin1(c.linkTemplate), "538935", "150", c.xShown, "DSBC-32"),
            c.link)
            << c.why;

    // The encrypt menu needs both conditions; if one is missing, the press leads to the dealer's
    // link.
    EXPECT_EQ(DealerImagePress(true, true), DealerPress::EncryptMenu);
    EXPECT_EQ(DealerImagePress(false, true), DealerPress::DealerLink);
    EXPECT_EQ(DealerImagePress(true, false), DealerPress::DealerLink);
}

TEST(PanelButtons, ListChoiceAndExclusivePair)
{
    // Tags count from 0 and lists from 1, so tags 0 to 9 give lists 1 to 10. A tag outside that
    // range gives no list.
    EXPECT_EQ(PartsListOfTag(2), 3); // PL3
    EXPECT_EQ(PartsListOfTag(0), 1);
    EXPECT_EQ(PartsListOfTag(9), 10);
    EXPECT_EQ(PartsListOfTag(10), std::nullopt);
    EXPECT_EQ(PartsListOfTag(-1), std::nullopt);

    // Checking one unchecks the other; unchecking leaves the other as it was.
    EXPECT_FALSE(OtherOfExclusivePair(true, true));
    // The first argument is the new state of the one pressed, the second the state the other had;
    // the result is the state the other gets.
    EXPECT_TRUE(OtherOfExclusivePair(false, true));
    EXPECT_FALSE(OtherOfExclusivePair(false, false));

    EXPECT_EQ(PdfOptionImage(true), 23);
    EXPECT_EQ(PdfOptionImage(false), 5);
}

TEST(PanelButtons, CadPreviewPlacement)
{
    // With nothing stored, the window goes 100 to the right of and 100 below the given point: 200
    // and 50 become 300 and 150.
    const TCadPreviewPlacement defaults = CadPreviewPlacement({}, 200, 50);
    EXPECT_TRUE(defaults.AlignDown);
    EXPECT_EQ(defaults.AlignImage, 1);
    EXPECT_EQ(defaults.Left, 300);
    EXPECT_EQ(defaults.Top, 150);
    EXPECT_EQ(defaults.ClientWidth, 450);
    EXPECT_EQ(defaults.ClientHeight, 450);

    // Stored sizes below 50 become 50; positions are taken as stored.
    const TCadPreviewPlacement stored = CadPreviewPlacement({false, -20, 10, 12, 49}, 200, 50);
    // The stored values are alignment, left, top, width and height. The given point is ignored
    // then, a negative left stays, and 12 and 49 are both raised to 50.
    EXPECT_FALSE(stored.AlignDown);
    EXPECT_EQ(stored.AlignImage, 0);
    EXPECT_EQ(stored.Left, -20);
    EXPECT_EQ(stored.Top, 10);
    EXPECT_EQ(stored.ClientWidth, 50);
    EXPECT_EQ(stored.ClientHeight, 50);
    // A width of exactly 50 is the smallest one kept as it is.
    EXPECT_EQ(CadPreviewPlacement({true, 0, 0, 50, 800}, 0, 0).ClientWidth, 50);
}

} // namespace
