// The alternatives of a row: the alternatives text, quantities rounded to the alternative's
// packaging unit, the dialog's texts, what its results apply, the visit and its messages.
#include "partslist/Alternatives.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace Alternatives;

// The quantity goes into the row's Caption, not into a sub-item. The row's own unit is "1", so a
// rounded quantity in the tests can only come from the unit of an alternative.
TPartsListRow listRow(const QString &quantity)
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = "1001";
    r.SubItems[SubItem::Type] = "OLD-1";
    r.SubItems[SubItem::Designation] = "Old valve";
    r.SubItems[SubItem::PU] = "1";
    return r;
}

// Difference stays unset here; a test that wants the bracketed text in the remarks sets it itself,
// and the others show the result without it.
TTexts texts()
{
    TTexts t;
    t.PUCaption = "PU";
    t.RemarksCaption = "Remarks";
    t.Column4Description = "Successor";
    t.Compare = "Compare products";
    t.Replace = "Replace";
    t.With = "with";
    t.Insert = "Insert";
    t.After = "after";
    t.Skip = "Skip";
    t.SkipAll = "Skip All";
    t.CadCompareVisible = true;
    t.CadCompareHint = "CAD compare";
    return t;
}

// Two lookups by part number: the article text and the packaging unit. The units cover three kinds
// of input: "5" for 2002, "0" for 3003, and for the rest "5 pcs", which is not a number.
TArticleTexts articles()
{
    return {[](const QString &p) { return "Text of " + p; },
            [](const QString &p) {
                return p == "2002"   ? QStringLiteral("5")
                       : p == "3003" ? QStringLiteral("0")
                                     : QStringLiteral("5 pcs");
            }};
}

TEST(Alternatives, TheTextNamesUpToThreeAlternatives)
{
    // The fields are read in pairs of part number and type. The third pair here is "4004" with an
    // empty type, so it is dropped.
    EXPECT_EQ(Parse("2002;NEW-2;3003;NEW-3;4004;"),
              (std::vector<TAlternative>{{"2002", "NEW-2"}, {"3003", "NEW-3"}}))
        << "six fields, the sixth empty: two alternatives";
    // An empty type drops a later pair but not the first one, so 2002 stays although nothing
    // stands between its two semicolons.
    EXPECT_EQ(Parse("2002;;3003;NEW-3"),
              (std::vector<TAlternative>{{"2002", ""}, {"3003", "NEW-3"}}))
        << "the first is always shown";
    // Even an empty text gives one alternative with both fields empty, so the result has a first
    // element here too.
    EXPECT_EQ(Parse(""), (std::vector<TAlternative>{{"", ""}}));
    // Eight fields would make four pairs; the fourth is cut off because the dialog has three
    // areas.
    EXPECT_EQ(Parse("a;b;c;d;e;f;g;h").size(), 3u);
}

TEST(Alternatives, QuantitiesRoundUpToThePackagingUnit)
{
    struct Case
    {
        const char *q;
        int pu;
        const char *expected;
    };
    // Rounding goes towards the larger number: 7 in packs of 5 gives 10, and -7 gives -5, not -10.
    // A unit of 0 or below leaves the quantity alone. The last case ends one above the largest
    // 32-bit int, so the sum must be done in a wider type.
    for (const Case &c :
         {Case{"7", 5, "10"}, Case{"10", 5, "10"}, Case{"7", 0, "7"}, Case{"7", -3, "7"},
          Case{"-7", 5, "-5"}, Case{"2147483647", 2, "2147483648"}})
        EXPECT_EQ(RoundUpToPackagingUnit(c.q, c.pu), c.expected) << c.q << "/" << c.pu;
    // A quantity with trailing text raises an exception, while a packaging unit with trailing text
    // falls back to "1". The zero unit is still shown as "0" and is treated as 1 only when
    // rounding.
    EXPECT_THROW(RoundUpToPackagingUnit("7 pcs", 5), EConvertError);
    EXPECT_EQ(ShownPackagingUnit("5 pcs"), "1");
    EXPECT_EQ(ShownPackagingUnit("0"), "0");
}

TEST(Alternatives, TheDialogOfARow)
{
    TTexts t = texts();
    t.Difference = "longer stroke";
    // The alternatives text has a third pair with an empty type, so this dialog has two shown
    // areas and one hidden one.
    const TDialog d = Fill(listRow("7"), "2002;NEW-2;3003;NEW-3;4004;", t, articles());
    EXPECT_EQ(d.Caption, "OLD-1\u2194  Successor");
    EXPECT_EQ(d.PULabel, "PU=1");
    EXPECT_EQ(d.SkipCaption, "\u2BC8Skip");
    EXPECT_EQ(d.SkipAllCaption, "\u2BC8\u2BC8Skip All");
    // The remark is built from the row being replaced: quantity, part number, type, then the
    // difference text in brackets. It keeps the original 7, not the rounded 10.
    EXPECT_EQ(d.Remark, "7x 1001 OLD-1 (longer stroke)");

    const TArea &a1 = d.Areas[0];
    EXPECT_TRUE(a1.Shown);
    EXPECT_EQ(a1.Designation, "Text of 2002");
    EXPECT_EQ(a1.PULabel, "PU=5");
    EXPECT_EQ(a1.Quantity, "10") << "7 rounded up to packs of 5";
    EXPECT_EQ(a1.ReplaceHint, "Replace\r\n1001 OLD-1\r\nwith\r\n2002 NEW-2");
    EXPECT_EQ(a1.InsertHint, "Insert\r\n2002 NEW-2\r\nafter\r\n1001 OLD-1");
    EXPECT_EQ(a1.CadCompareHint, "CAD compare\r\n\r\nOLD-1  \u2194  NEW-2");
    EXPECT_EQ(d.Areas[1].Quantity, "7") << "a unit of 0 counts as 1";
    EXPECT_FALSE(d.Areas[2].Shown);
    // Inserting all is offered from two shown alternatives on; the dialog with a single
    // alternative further down hides it.
    EXPECT_TRUE(d.InsertAllVisible);
    EXPECT_EQ(d.InsertAllHint, "Insert\r\n2002 NEW-2\r\n3003 NEW-3\r\nafter\r\n1001 OLD-1");

    const TDialog one = Fill(listRow("7"), "4004;X-4", texts(), articles());
    EXPECT_FALSE(one.InsertAllVisible);
    EXPECT_EQ(one.Areas[0].PackagingUnit, "1") << "a unit that is no number";
    // Without a difference text the dialog's remark keeps its empty brackets. The remark of an
    // inserted row leaves them out.
    EXPECT_EQ(one.Remark, "7x 1001 OLD-1 ()");

    EXPECT_THROW(Fill(listRow("abc"), "2002;NEW-2", texts(), articles()), EConvertError)
        << "a quantity that is no whole number ends the action";
}

TEST(Alternatives, ResultsApplyReplaceOrInserts)
{
    TTexts t = texts();
    t.Difference = "diff";
    const TDialog d = Fill(listRow("7"), "2002;NEW-2;3003;NEW-3", t, articles());
    // These stand for the quantities as they are when the dialog closes, one per area. The "8"
    // differs from the 7 that Fill worked out for the second area, so the test shows that the
    // passed value is applied.
    const std::array<QString, 3> q = {"10", "8", ""};
    const QString remark = "7x 1001 OLD-1 (diff)";

    // The index in the result picks the area: Replace[1] gives alternative 1 with the quantity
    // q[1], "8". A replacing row takes the whole remark behind its arrow.
    const auto replace = Applications(Result::Replace[1], d, q, remark, "Successor");
    ASSERT_EQ(replace.size(), 1u);
    EXPECT_EQ(replace[0].Alternative, 1);
    EXPECT_TRUE(replace[0].Replace);
    EXPECT_EQ(replace[0].Quantity, "8");
    EXPECT_EQ(replace[0].Remark, "\u2194  7x 1001 OLD-1 (diff)");

    // An inserted row does not repeat the replaced article: its remark is the column description
    // followed by the difference in brackets.
    const auto insert = Applications(Result::Insert[0], d, q, remark, "Successor");
    ASSERT_EQ(insert.size(), 1u);
    EXPECT_FALSE(insert[0].Replace);
    EXPECT_EQ(insert[0].Remark, "\u21B3  Successor (diff)");

    const auto all = Applications(Result::InsertAll, d, q, remark, "Successor");
    ASSERT_EQ(all.size(), 2u) << "the shown alternatives, in order";
    EXPECT_EQ(all[1].Alternative, 1);
    EXPECT_EQ(all[1].Remark, all[0].Remark) << "the same difference text";

    // Replace[2] belongs to an area that is not shown, so it applies nothing, just like the skip
    // results and the value 0.
    for (int r : {Result::Skip, Result::SkipAll, Result::Replace[2], 0})
        EXPECT_TRUE(Applications(r, d, q, remark, "Successor").empty()) << r;

    const TDialog plain = Fill(listRow("7"), "2002;NEW-2", texts(), articles());
    // The remark passed in still ends with "(diff)", yet the result has no brackets: the
    // difference text comes from the dialog, not from the remark.
    EXPECT_EQ(Applications(Result::Insert[0], plain, q, remark, "Successor")[0].Remark,
              "\u21B3  Successor")
        << "no difference text, no brackets";
}

TEST(Alternatives, TheVisitSkipsInsertedRowsAndEnds)
{
    // Rows 1 and 3 have alternatives; inserting below row 3 (the last) appends.
    int count = 4;
    // The visit keeps the position, while the caller passes the current row count on each Next and
    // reports every insertion with Inserted. Without that report the row just inserted would be
    // visited next.
    TVisit visit;
    const auto takesPart = [](int i) { return i == 1 || i == 3; };
    EXPECT_EQ(visit.Next(count, takesPart), 1);
    ++count; // an alternative inserted below row 1
    visit.Inserted();
    // The count is now 5. The search goes on behind the inserted row 2, and the predicate names 4
    // because the former row 3 has moved down by one.
    EXPECT_EQ(visit.Next(count, [](int i) { return i == 4; }), 4) << "row 3 is now row 4";
    ++count;
    visit.Inserted();
    EXPECT_EQ(visit.Next(count, takesPart), -1) << "the inserted last row ends the visit";
    EXPECT_TRUE(visit.FoundAlternatives());

    TVisit skipAll;
    EXPECT_EQ(skipAll.Next(4, takesPart), 1);
    // Row 3 would still take part, but after End the visit returns -1 whatever the predicate says.
    skipAll.End();
    EXPECT_EQ(skipAll.Next(4, takesPart), -1);

    TVisit none;
    EXPECT_EQ(none.Next(3, [](int) { return false; }), -1);
    EXPECT_FALSE(none.FoundAlternatives());
    const TMessage m = NoneFoundMessage(3, "line(s) selected.", "No alternative found");
    EXPECT_EQ(m.Text, "3 line(s) selected.\r\n\r\nNo alternative found");
    EXPECT_EQ(m.Title, "No alternative found");
    EXPECT_EQ(NoSelectionMessage("No line selected.", "Successor").Title, "Successor");
}

TEST(Alternatives, CompareLink)
{
    // The part number of the row comes first and those of the alternatives follow in order; their
    // types are not part of the link. The last argument is appended as it stands, so it must bring
    // its own ampersand.
    EXPECT_EQ(CompareLink("https://shop.example/", "gb/en", "1001",
                          {{"2002", "NEW-2"}, {"3003", "NEW-3"}}, "&vkacid=XY"),
              "https://shop.example/gb/en/article-comparison?articles=1001,2002,3003&vkacid=XY");
}

} // namespace
