// The language texts of the parts-list window and its dialogs.
#include "partslist/PartsListTexts.h"

#include <gtest/gtest.h>

namespace {

// Fixed words for the named texts and a user who is internal or not. The expected strings can then
// be read directly from these values.
PartsListTexts::TInput input(bool internal)
{
    PartsListTexts::TInput in;
    // A numbered text answers with its own number, so "t205" in an expectation shows which text
    // was asked for.
    in.Text = [](int n) { return QStringLiteral("t%1").arg(n); };
    in.TextCopy = "Copy";
    in.TextCompare = "Compare";
    in.TextDatasheet = "Data sheet";
    in.TextRelDatasheet = "Release";
    in.InternalUser = internal;
    in.Photo = "Photo";
    in.LineDrawing = "Drawing";
    in.Symbol = "Symbol";
    in.SpareParts = "Spare parts";
    in.CompareMulti = "Compare";
    in.PartNoTitle = "Part no.";
    in.TypeTitle = "Type";
    in.QuantityHint = "Quantity";
    in.LinkAccessories = "Accessories";
    in.LinkCompareMulti = "Compare all";
    return in;
}

} // namespace

TEST(PartsListTexts, WindowItemsFollowTheLanguageAndTheUser)
{
    const TPanelChanges outside = PartsListTexts::PartsListWindow(input(false));
    // The items are looked up by name. A missing one gives an empty string and fails the
    // comparison.
    EXPECT_EQ(outside.Hint.value("DownloadAllDatasheets"),
              "Data sheet -> Download\r\nRelease -> Download");
    EXPECT_EQ(outside.Text.value("MassDownload_Images"), "Photo + Drawing + Symbol");
    EXPECT_EQ(outside.Text.value("DownloadSymbol"), "Symbol [jpg]");
    EXPECT_EQ(outside.Text.value("FFProductCompare"), "Compare -> Firefox");
    EXPECT_EQ(outside.Text.value("EDSPCCompare"), "Spare parts: Compare -> Edge");
    EXPECT_EQ(outside.Text.value("PartListCopyForSAP"), "Copy: Part no.<TAB>Quantity");
    EXPECT_EQ(outside.Text.value("PartListCopyForOSP"), "Copy: Part no.<, >Quantity");
    // The default is the opposite of what is expected, so an entry that was not set at all fails
    // too. Below, the default false does the same for the internal user.
    EXPECT_FALSE(outside.Visible.value("PartListCopyForSAPStar", true));

    const TPanelChanges internal = PartsListTexts::PartsListWindow(input(true));
    // The internal user gets other wording for the same item and, in addition, the star variant,
    // which stays hidden from others.
    EXPECT_EQ(internal.Text.value("PartListCopyForSAP"), "SAP-Copy: Part no.<TAB>Quantity");
    EXPECT_EQ(internal.Text.value("PartListCopyForSAPStar"), "SAP =* Copy: Part no.<TAB>Quantity");
    EXPECT_TRUE(internal.Visible.value("PartListCopyForSAPStar"));
}

TEST(PartsListTexts, DialogTexts)
{
    const TPanelChanges x = PartsListTexts::ExportDialog(input(false));
    // The star belongs to the text and refers to a hint; in the quick-add dialog below, the hint
    // itself starts with the star.
    EXPECT_EQ(x.Text.value("LabelAddLangauge"), "t205*");
    EXPECT_EQ(x.Text.value("CBQRCodePartNoWanted"), "QR-Code Part no.");
    EXPECT_EQ(x.Text.value("CheckBoxAllChecked"), "[Compare all]");
    EXPECT_EQ(x.Text.value("In_Row"), "t242");
    const TPanelChanges q = PartsListTexts::QuickAddDialog(input(false));
    EXPECT_EQ(q.Text.value("RBTAB"), "<t204>");
    EXPECT_EQ(q.Text.value("AddRecomAcc"), "t217*");
    EXPECT_EQ(q.Text.value("LabelHintAddRecAcc"), "* t219");
    const TPanelChanges keys = PartsListTexts::SearchKeyDialog(input(false));
    // The examples share text 115 and differ only in the number added to it.
    EXPECT_EQ(keys.Text.value("LabelExample1"), "t115 1:");
    EXPECT_EQ(keys.Text.value("LabelExample3"), "t115 3:");
}
