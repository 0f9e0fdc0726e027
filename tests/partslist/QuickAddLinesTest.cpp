// QuickAdd's reading of pasted text: the separator and one-column rules, the quick actions'
// presets, the quantity rule and the columns of each layout.
#include "partslist/QuickAddLines.h"

#include <gtest/gtest.h>

namespace {

using namespace QuickAdd;
using Kind = TQuickAddLayout::Kind;

// The expected values of the empty-list case are also the defaults of a layout: TAB as separator
// and the boxes checked. The other cases are changes against that starting point.
TEST(QuickAddMemo, PastedTextChoosesSeparatorAndColumns)
{
    struct Case
    {
        const char *why;
        QStringList lines;
        bool tab;
        bool qaNo, qaPartNo, qaType; // RB1; RB2's boxes follow the same rule
    };
    const Case cases[] = {
        {"'2;123456' selects ';', the columns stay", {"2;123456"}, false, true, true, true},
        {"a TAB selects TAB", {"2\t123456"}, true, true, true, true},
        {"';' wins over TAB", {"2;1", "3\t4"}, false, true, true, true},
        {"a number alone keeps only the part number", {"123456"}, true, false, true, false},
        {"a text alone keeps only the type", {"ABC-12"}, true, false, false, true},
        {"only the first line decides the columns", {"ABC-12", "1\t2"}, true, false, false, true},
        {"a separator later but not in line 1", {"123456", "2;3"}, false, false, true, false},
        {"no lines change nothing", {}, true, true, true, true},
    };
    for (const Case &c : cases) {
        // A fresh layout per case is needed because ApplyMemoChange edits the layout in place;
        // columns cleared by one case would otherwise leak into the next.
        TQuickAddLayout l;
        ApplyMemoChange(l, c.lines);
        EXPECT_EQ(l.TabSeparator, c.tab) << c.why;
        EXPECT_EQ(l.QA_No, c.qaNo) << c.why;
        EXPECT_EQ(l.QA_PartNo, c.qaPartNo) << c.why;
        EXPECT_EQ(l.QA_Type, c.qaType) << c.why;
        EXPECT_EQ(l.QA_No2, c.qaNo) << c.why;
        EXPECT_EQ(l.QA_PartNo2, c.qaPartNo) << c.why;
        EXPECT_EQ(l.QA_Type2, c.qaType) << c.why;
    }

    // The part-number columns keep a state the user gave them.
    TQuickAddLayout l;
    // The box is cleared before the paste. "123456" then clears quantity and type as a lone number
    // does, and the part number is not switched back on, so this layout is left with no column to
    // read and adding is disabled.
    l.QA_PartNo = false;
    ApplyMemoChange(l, {"123456"});
    EXPECT_FALSE(l.QA_PartNo);
    EXPECT_FALSE(AddEnabled(l));
    // Nothing but the layout kind changes here, so the same cleared boxes no longer block adding.
    l.Layout = Kind::CustomerPartNo;
    EXPECT_TRUE(AddEnabled(l)) << "always with the customer part numbers";
}

TEST(QuickAddMemo, QuickActionsPresetTheColumns)
{
    // The tuples hold the action, the part number box and the type box. The quantity box ends up
    // cleared for these three actions, in both layouts.
    for (const auto &[action, partNo, type] :
         {std::tuple{18, true, false}, std::tuple{19, false, true}, std::tuple{20, true, true}}) {
        TQuickAddLayout l;
        PresetColumns(l, action);
        EXPECT_EQ(l.QA_PartNo, partNo);
        EXPECT_EQ(l.QA_PartNo2, partNo);
        EXPECT_EQ(l.QA_Type, type);
        EXPECT_EQ(l.QA_Type2, type);
        EXPECT_FALSE(l.QA_No || l.QA_No2) << action;
    }
}

TEST(QuickAddMemo, ExamplePictureFollowsTheBoxes)
{
    TQuickAddLayout l;
    EXPECT_EQ(ExampleLabels(l), (TExampleLabels{true, true, true, true, true, true}));
    // Clearing one box turns two labels off, that of the column and that of the separator in front
    // of it.
    l.QA_Type = false;
    EXPECT_EQ(ExampleLabels(l), (TExampleLabels{true, true, true, false, true, false}))
        << "the second separator needs the type column";
    l.QA_No = false;
    EXPECT_FALSE(ExampleLabels(l).FirstSeparator) << "the first separator follows column 1";
    l.Layout = Kind::CustomerPartNo; // shows the second layout's boxes
    // QA_Type was cleared above but QA_Type2 was not, so the fourth label is on again. That shows
    // the second set of boxes is read and not the first.
    l.QA_No2 = false;
    EXPECT_EQ(ExampleLabels(l), (TExampleLabels{false, false, true, true, true, false}));
}

TEST(QuickAddMemo, LinesNoteAndExamples)
{
    // "\r\n", "\n" and a lone "\r" each end a line, and the line end after "d" adds no empty fifth
    // entry. An empty line in the middle is kept, so positions still match the pasted text.
    EXPECT_EQ(MemoLines("a\r\nb\nc\rd\r\n"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(MemoLines("a\n\nb"), QStringList({"a", "", "b"}));
    // The limit is inclusive: 1000 items give no note, 1001 is the first count that does. The
    // ASSERT guards the dereference that follows, as the note is optional.
    EXPECT_FALSE(LargeRunNote(1000));
    ASSERT_TRUE(LargeRunNote(1001));
    EXPECT_EQ(*LargeRunNote(1001), "You are about to add 1001 items to the parts list.\r\n\r\n"
                                   "Note: Due to limitations of Excel, only 1000 lines can be "
                                   "exported to Excel.");

    // The example lines read back as what they show.
    TQuickAddLayout l;
    l.TabSeparator = false;
    // The same layout writes and reads the examples. If the separator or the boxes differed
    // between the two calls, the fields would land in other columns.
    const QStringList lines = ExampleLines(l);
    ASSERT_EQ(lines.size(), 4);
    const TLine fourth = ReadLine(lines[3], l);
    EXPECT_EQ(fourth.Quantity, "2");
    EXPECT_FALSE(fourth.PartNo.isEmpty());
    EXPECT_FALSE(fourth.ID1.isEmpty());
    EXPECT_FALSE(fourth.ID2.isEmpty()) << "a type code and an order code";
    l.Layout = Kind::PartNoFirst;
    l.QA_Type2 = false;
    // With the part number first, the quantity is the second token, so "5" comes back only if the
    // example was written in that order too.
    EXPECT_EQ(ReadLine(ExampleLines(l)[1], l).Quantity, "5");
}

TEST(QuickAddLine, QuantityRule)
{
    // Blanks are removed, the text is cut at the first '.' or ',', and what is then not a number
    // becomes "1". So " 4 2" gives "42", "2,5.7" gives "2", and ".5" gives "1" because nothing is
    // left before the point. An empty token is the exception and stays empty; a minus sign is
    // kept.
    const std::pair<const char *, const char *> cases[] = {
        {"2.5", "2"}, {"1,000", "1"}, {"3 ", "3"},    {" 4 2", "42"}, {"x", "1"},
        {"", ""},     {"-3", "-3"},   {"1.5,2", "1"}, {".5", "1"},    {"2,5.7", "2"},
    };
    for (const auto &[token, expected] : cases)
        EXPECT_EQ(ReadQuantity(QString::fromLatin1(token)), QString::fromLatin1(expected))
            << "'" << token << "'";
}

TEST(QuickAddLine, ColumnsOfEachLayout)
{
    struct Case
    {
        const char *why;
        Kind layout;
        bool tab;
        const char *line;
        TLine expected;
    };
    TQuickAddLayout all;
    // The first four strings of an expected line are quantity, part number, ID1 and ID2. An empty
    // token still takes its place: "1\t\tABC|XYZ" splits into "1", "" and "ABC|XYZ", so the type
    // stays third and '|' then divides it into ID1 and ID2.
    const Case cases[] = {
        {"quantity first",
         Kind::QuantityFirst,
         false,
         "2;123456",
         {"2", "123456", "", "", "", true, true, false}},
        {"leading zeros of the part number go",
         Kind::QuantityFirst,
         false,
         "1; 000123456 ;X",
         {"1", "123456", "X", "", "", true, true, false}},
        {"ID1|ID2 in the type column",
         Kind::QuantityFirst,
         true,
         "1\t\tABC|XYZ",
         {"1", "", "ABC", "XYZ", "", true, true, false}},
        {"ID2 from the next token, both trimmed",
         Kind::QuantityFirst,
         true,
         "1\t5\t ABC \t XYZ ",
         {"1", "5", "ABC", "XYZ", "", true, true, false}},
        {"';' inside a TAB line splits too",
         Kind::QuantityFirst,
         true,
         "1\t5\tABC;XYZ",
         {"1", "5", "ABC", "XYZ", "", true, true, false}},
        {"an empty quantity stays empty",
         Kind::QuantityFirst,
         false,
         ";123",
         {"", "123", "", "", "", true, true, false}},
        {"part number first",
         Kind::PartNoFirst,
         false,
         "123;7;T-1",
         {"7", "123", "T-1", "", "", true, true, false}},
        {"missing tokens are empty",
         Kind::PartNoFirst,
         false,
         "123",
         {"", "123", "", "", "", true, true, false}},
    };
    for (const Case &c : cases) {
        // The copy keeps the default boxes checked, so a case varies in layout kind and separator
        // alone.
        TQuickAddLayout l = all;
        l.Layout = c.layout;
        l.TabSeparator = c.tab;
        EXPECT_EQ(ReadLine(QString::fromLatin1(c.line), l), c.expected) << c.why;
    }

    // A column that is not checked is not read and takes no token.
    TQuickAddLayout partNoOnly;
    // With quantity and type off, the first token goes to the part number and "0042" becomes "42".
    // The quantity is then "1", unlike a checked quantity column with an empty token, which stays
    // empty.
    partNoOnly.QA_No = partNoOnly.QA_Type = false;
    const TLine p = ReadLine("0042", partNoOnly);
    EXPECT_EQ(p.Quantity, "1") << "the default quantity";
    EXPECT_EQ(p.PartNo, "42");
    EXPECT_FALSE(p.TypeRead);

    TQuickAddLayout customer;
    customer.Layout = Kind::CustomerPartNo;
    customer.TabSeparator = false;
    // QC_No is off by default, so the first token is the customer part number and "9" is left
    // unread. Once QC_No is set, the quantity takes the first token and the customer part number
    // moves to the second.
    EXPECT_EQ(ReadLine("K-17;9", customer).CustomerPartNo, "K-17");
    customer.QC_No = true;
    const TLine k = ReadLine("3;K-17;9", customer);
    EXPECT_EQ(k.Quantity, "3");
    EXPECT_EQ(k.CustomerPartNo, "K-17");
    EXPECT_FALSE(k.TypeRead) << "the type column is not read in this layout";
}

} // namespace
