// The row editor's decisions: the focused field, stepping at the ends, its titles, and the
// fill from the catalogue with and without an article.
#include "partslist/RowEditor.h"

#include <gtest/gtest.h>

namespace {

using namespace RowEditor;

// Every sub-item gets a text, so a test that compares whole rows notices a field that was moved,
// lost or overwritten. Type and ID1 share the text T-1.
TPartsListRow sampleRow()
{
    TPartsListRow r;
    r.Caption = "abc";
    // The texts stand in the order of the SubItem numbers, so 123 is the part number and the
    // closing 4 the row number. A new sub-item needs its text at the matching place.
    const char *texts[SubItem::Count] = {"123",  "T-1", "Text", "T-1", "R2", "100", "my note",
                                         "soon", "i1",  "i2",   "C-7", "5",  "i3",  "i4",
                                         "i5",   "i6",  "i7",   "i8",  "i9", "4"};
    for (int i = 0; i < SubItem::Count; ++i)
        r.SubItems[static_cast<size_t>(i)] = QString::fromLatin1(texts[i]);
    // Neither the document nor the colour equals what a fill writes, so a link record left
    // untouched would show.
    r.Links = {"doc.pdf", 1, 0x00123456};
    return r;
}

TEST(RowEditor, TheDoubleClickedColumnChoosesTheField)
{
    // Columns count the caption as 0, so sub-item n stands in column n + 1: Remarks is sub-item 6
    // and column 7. Columns without a field of their own fall back to the part number.
    const std::pair<int, Field> cases[] = {
        {0, Field::Quantity},    {1, Field::PartNo}, {2, Field::Type},
        {3, Field::Designation}, {4, Field::ID1},    {5, Field::ID2},
        {6, Field::PartNo}, // Stroke has no field
        {7, Field::Remarks},     {8, Field::PartNo}, {20, Field::PartNo},
        {-1, Field::PartNo}, // no column under the pointer
    };
    for (const auto &[column, field] : cases)
        EXPECT_EQ(FocusFor(column), field) << "column " << column;
}

TEST(RowEditor, FieldsRoundTripWithoutValidation)
{
    TPartsListRow r = sampleRow();
    TFields f = FieldsOf(r);
    EXPECT_EQ(f, (TFields{"abc", "123", "T-1", "Text", "T-1", "R2", "my note"}));
    f.Quantity = "abc"; // stored as typed: only the inline editor applies the quantity rule
    f.Remarks = "new";
    f.ID2.clear();
    // The copy is taken before Apply and then changed by hand, so the comparison covers the whole
    // row. Quantity needs no change here because the caption is already abc.
    TPartsListRow expected = r;
    Apply(r, f);
    expected.SubItems[SubItem::Remarks] = "new";
    expected.SubItems[SubItem::ID2].clear();
    EXPECT_EQ(r, expected) << "stroke, delivery date, the rest and the record stay";
}

TEST(RowEditor, TitlesAndSteppingAtTheEnds)
{
    const TPartsListRow r = sampleRow();
    // The index counts from 0 and the title from 1, so index 4 gives #5#. Stepping shows the same
    // three texts without the number.
    EXPECT_EQ(OpeningTitle(4, r), "#5# 123 T-1 Text");
    EXPECT_EQ(SteppingTitle(r), "123 T-1 Text");

    struct Case
    {
        int index, count;
        bool forward, allowed;
    };
    // Index -1 stands for no row: stepping forward is refused although -1 + 1 would be a valid
    // index among three rows.
    const Case cases[] = {
        {0, 3, false, false}, {0, 3, true, true},   {2, 3, true, false},  {2, 3, false, true},
        {0, 1, true, false},  {0, 1, false, false}, {-1, 3, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CanStep(c.index, c.count, c.forward), c.allowed)
            << c.index << "/" << c.count << (c.forward ? " >" : " <");
}

TEST(RowEditor, FillFromTheCatalogueWritesTheArticleAndItsRecord)
{
    TProductData a;
    a.PartNo = "8012345";
    a.TypeCode = "DSBC-32";
    a.Description = "Cylinder";
    a.PackingUnit = "10";
    a.ButtonCode = "O";
    // Text and loaded flag use the same column number. Column 1 has both, column 3 only the flag
    // and column 4 only the text, so just column 1 reaches the row.
    a.AddInfo.SetText(1, "first");
    a.AddInfo.SetText(4, "fourth");
    TFillState state;
    state.DeliveryDate = "Delivery date?";
    state.InfoLoaded[1] = state.InfoLoaded[3] = true;
    state.Colors.Outdated = 0x00F3EBFF;

    const TPartsListRow old = sampleRow();
    const TPartsListRow r = FilledFromCatalogue(old, a, state);
    EXPECT_EQ(r.Caption, old.Caption);
    const auto &s = r.SubItems;
    EXPECT_EQ(s[SubItem::PartNo], "8012345");
    EXPECT_EQ(s[SubItem::Type], "DSBC-32");
    EXPECT_EQ(s[SubItem::Designation], "Cylinder");
    EXPECT_EQ(s[SubItem::ID1], "DSBC-32");
    EXPECT_EQ(s[SubItem::ID2], "");
    EXPECT_EQ(s[SubItem::Stroke], "");
    EXPECT_EQ(s[SubItem::Remarks], "my note");
    EXPECT_EQ(s[SubItem::DelTime], "Delivery date?");
    EXPECT_EQ(s[SubItem::AddInfo(1)], "first");
    EXPECT_EQ(s[SubItem::AddInfo(2)], "") << "column 2 is not loaded";
    EXPECT_EQ(s[SubItem::AddInfo(4)], "") << "column 4 is not loaded";
    EXPECT_EQ(s[SubItem::CustPartNo], "");
    EXPECT_EQ(s[SubItem::PU], "10");
    EXPECT_EQ(s[SubItem::RowNo], "4");
    // The old document goes in both cases. Kind O gives the flag 1 and the colour from the state,
    // kind F the flag 0 and a colour this test does not set.
    EXPECT_EQ(r.Links, (TOnlineLinks{"", 1, 0x00F3EBFF}));

    a.ButtonCode = "F";
    EXPECT_EQ(FilledFromCatalogue(old, a, state).Links, (TOnlineLinks{"", 0, 0x00F7FFF0}));

    TFields f = FieldsOf(old);
    // Quantity and remarks survive both calls, since they belong to the row and not to the
    // article.
    FieldsAfterFill(f, &r);
    EXPECT_EQ(f, (TFields{"abc", "8012345", "DSBC-32", "Cylinder", "DSBC-32", "", "my note"}));
    FieldsAfterFill(f, nullptr);
    EXPECT_EQ(f, (TFields{"abc", "", "", "", "", "", "my note"}))
        << "no article: five fields emptied, confirming writes them";
}

} // namespace
