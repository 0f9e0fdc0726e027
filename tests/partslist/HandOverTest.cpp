// Rows made from the main window's selection: positions, quantities, ident codes by kind,
// customer search keys, records, and the replacement of one row by the shown article.
#include "partslist/HandOver.h"

#include "core/SearchText.h"
#include "partslist/PartsListModel.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Each test collects its selection through article() and group(), adjusts `state`, and passes both
// to PlanHandOver through plan(). GoogleTest builds a new fixture object for each test, so records
// and state set in one test do not reach the next.
class HandOver : public ::testing::Test
{
protected:
    // The defaults describe an ordinary article with an empty kind and packaging unit "1", so a
    // test names a kind or unit when it matters. The pointer stays valid until the fixture is
    // destroyed.
    const TProductData *article(const QString &partNo, const QString &type,
                                const QString &kind = {}, const QString &pu = "1")
    {
        TProductData d;
        d.PartNo = partNo;
        d.TypeCode = type;
        d.ButtonCode = kind;
        d.PackingUnit = pu;
        d.Description = "Text of " + partNo;
        records.push_back(std::move(d));
        return &records.back();
    }
    // The heading carries a type text like an article does, so it is IsGroupRow that sets it
    // apart.
    const TProductData *group()
    {
        TProductData d;
        d.IsGroupRow = true;
        d.TypeCode = "Accessories (3)";
        records.push_back(std::move(d));
        return &records.back();
    }
    // A list of `n` rows named o0, o1, ... in column 1.
    static void fill(TPartsListModel &list, int n)
    {
        for (int i = 0; i < n; ++i) {
            TPartsListRow r;
            r.SubItems[SubItem::PartNo] = QStringLiteral("o%1").arg(i);
            list.AppendRow(r);
        }
    }
    static QStringList partNos(const TPartsListModel &list)
    {
        QStringList out;
        for (const TPartsListRow &r : list.Rows())
            out << r.SubItems[SubItem::PartNo];
        return out;
    }
    // The defaults stand for an empty list without a selected row and with neither insert mode
    // set. `count` is the length of the target list before the insertion, and `position` is a
    // zero-based row index.
    TRowInsertions plan(const std::vector<const TProductData *> &selected, int count = 0,
                        int position = -1, bool after = false, bool before = false) const
    {
        return PlanHandOver(selected, state, count, position, after, before);
    }

    // A deque, because push_back leaves pointers to its existing elements valid. In a vector, a
    // later article() call could reallocate the storage and leave earlier selection pointers
    // dangling.
    std::deque<TProductData> records;
    THandOverState state;
};

} // namespace

TEST_F(HandOver, NothingSelectedMakesOneRowFromTheIdentCodes)
{
    state.EditID1 = "1234567";
    state.EditID2 = "R2";
    // Runs once with insert after and once with insert before. Row 1 is selected both times, yet
    // the new row goes to index 4, the end of a list of four.
    for (bool after : {false, true}) {
        const auto rows = plan({}, 4, 1, after, !after);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.At[0], 4) << "appended whatever the insert mode";
        const TPartsListRow &r = rows.Rows[0];
        EXPECT_EQ(r.Caption, "1");
        EXPECT_EQ(r.SubItems[SubItem::PartNo], "1234567");
        EXPECT_EQ(r.SubItems[SubItem::Type], "1234567");
        EXPECT_EQ(r.SubItems[SubItem::Designation], "");
        EXPECT_EQ(r.SubItems[SubItem::ID1], "1234567");
        // EditID2Visible is not set here and the text still arrives. ExchangedRow differs, since
        // it leaves ID2 empty while that field is hidden.
        EXPECT_EQ(r.SubItems[SubItem::ID2], "R2");
        // RowNo counts from 1 over the whole list: four existing rows make the new one number 5.
        EXPECT_EQ(r.SubItems[SubItem::RowNo], "5");
        EXPECT_EQ(r.Links, (TOnlineLinks{"", 1, 0x00FFFFFF}));
    }
}

TEST_F(HandOver, QuantityIsTheFieldForOneArticleAndThePackagingUnitForSeveral)
{
    state.EditNo = "abc"; // taken unchecked
    // The article's own unit of 10 is ignored because a single selected article takes its quantity
    // from EditNo.
    const auto one = plan({article("1", "T1", "", "10")});
    EXPECT_EQ(one.Rows[0].Caption, "abc");
    // EditNo still holds "abc" here, so these quantities also show that the field plays no part
    // once several articles are selected.
    const auto three = plan(
        {article("1", "T1", "", "10"), article("2", "T2", "", "5"), article("3", "T3", "", "1")});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three.Rows[0].Caption, "10");
    EXPECT_EQ(three.Rows[1].Caption, "5");
    EXPECT_EQ(three.Rows[2].Caption, "1");
    EXPECT_EQ(three.Rows[2].SubItems[SubItem::PU], "1");
    EXPECT_EQ(three.Rows[2].SubItems[SubItem::RowNo], "3");
}

// Checks the plan and InsertRows together, because the target indexes make sense only when the
// rows go in one after another, each insertion shifting the rows behind it.
TEST_F(HandOver, InsertPositions)
{
    const auto a = article("a", "TA");
    const auto b = article("b", "TB");
    const auto c = article("c", "TC");
    // Before row 4, each article goes in at index 4 and pushes the earlier ones down, which gives
    // c, b, a. After row 2, the targets are 3 and 4. With a group in between, a takes 3, the group
    // uses up 4 and b takes 5, so o3 ends up between them. Position -1 is a case of its own:
    // adding one to it would give the top of the list, but the rows are appended.
    const struct
    {
        const char *why;
        std::vector<const TProductData *> selected;
        int position;
        bool after, before;
        QStringList expected;
    } cases[] = {
        {"three before row 5 land at rows 5 to 7 in reverse order",
         {a, b, c},
         4,
         false,
         true,
         {"o0", "o1", "o2", "o3", "c", "b", "a", "o4", "o5"}},
        {"after the selected row in selection order",
         {a, b},
         2,
         true,
         false,
         {"o0", "o1", "o2", "a", "b", "o3", "o4", "o5"}},
        {"a skipped group row leaves the next row between two articles",
         {a, group(), b},
         2,
         true,
         false,
         {"o0", "o1", "o2", "a", "o3", "b", "o4", "o5"}},
        {"after the last row appends",
         {a, b},
         5,
         true,
         false,
         {"o0", "o1", "o2", "o3", "o4", "o5", "a", "b"}},
        {"no selected row: insert after appends",
         {a, b},
         -1,
         true,
         false,
         {"o0", "o1", "o2", "o3", "o4", "o5", "a", "b"}},
        {"no selected row: insert before appends",
         {a, b},
         -1,
         false,
         true,
         {"o0", "o1", "o2", "o3", "o4", "o5", "a", "b"}},
    };
    for (const auto &t : cases) {
        // InsertRows changes the list, so each case needs a new one. The count of 6 given to
        // plan() has to match the six rows from fill(), or appended rows would get wrong targets.
        TPartsListModel list(1);
        fill(list, 6);
        list.InsertRows(plan(t.selected, 6, t.position, t.after, t.before));
        EXPECT_EQ(partNos(list), t.expected) << t.why;
    }
}

// The source of the ident codes depends on the kind and on whether the article is first in the
// selection. First X and F articles use the edit fields, and later ones split their type code at
// the bar.
TEST_F(HandOver, IdentCodesByKindAndPlace)
{
    // The blanks around both codes show where trimming happens: the F case expects "E1" and "E2"
    // without them.
    state.EditID1 = " E1 ";
    state.EditID2 = " E2 ";
    state.EditX = "250";
    state.QuenlotCaption = "C1234";
    // The four blanks are the place for the stroke length. The expected code comes from
    // SearchText::InsertXLength itself, so this test checks that the call is made and not how the
    // length is formatted.
    const QString xType = "DSBC-32-    -PPVA";
    // A later X article keeps the blank before the bar, "AB ", while a later F article trims it to
    // "AB". When the order id is shown, it replaces ID1 for F and KZU and leaves ID2 empty.
    const struct
    {
        const char *why;
        std::vector<const TProductData *> selected;
        bool quenlot;
        // Index into the planned rows, not into the selection. A group heading makes no row, so
        // the article behind it is found at index 0, although it is treated as a later article.
        size_t row;
        QString id1, id2, stroke;
    } cases[] = {
        {"X first: the length filled in",
         {article("1", xType, "X")},
         false,
         0,
         SearchText::InsertXLength(xType, "250"),
         "",
         "250"},
        {"X later: the fields of the type",
         {article("0", "T"), article("1", "AB | CD ", "X")},
         false,
         1,
         "AB ",
         "CD",
         ""},
        {"F first: the ID fields trimmed",
         {article("1", "AB | CD", "F")},
         false,
         0,
         "E1",
         "E2",
         ""},
        {"F first with an order id", {article("1", "AB | CD", "F")}, true, 0, "C1234", "", ""},
        {"F later: the fields trimmed",
         {article("0", "T"), article("1", " AB | CD", "F")},
         false,
         1,
         "AB",
         "CD",
         ""},
        {"KZU: the order id",
         {article("0", "T"), article("1", "KZU-1", "KZU")},
         true,
         1,
         "C1234",
         "",
         ""},
        {"ordinary article: the whole type code",
         {article("1", "DSNU-10")},
         false,
         0,
         "DSNU-10",
         "",
         ""},
        {"a leading group heading takes the first place",
         {group(), article("1", "AB | CD", "F")},
         false,
         0,
         "AB",
         "CD",
         ""},
    };
    for (const auto &c : cases) {
        // Set for each case because `state` is shared by the whole loop, and a visible order id
        // would otherwise carry over into the next case.
        state.QuenlotVisible = c.quenlot;
        const auto rows = plan(c.selected);
        // Stops the test before an index beyond the planned rows is used.
        ASSERT_GT(rows.size(), c.row) << c.why;
        const TPartsListRow &r = rows.Rows[c.row];
        EXPECT_EQ(r.SubItems[SubItem::ID1], c.id1) << c.why;
        EXPECT_EQ(r.SubItems[SubItem::ID2], c.id2) << c.why;
        EXPECT_EQ(r.SubItems[SubItem::Stroke], c.stroke) << c.why;
    }
}

TEST_F(HandOver, RecordsByKind)
{
    // One entry gets a colour of its own, so finding it in the first row shows that the additional
    // product took its colour from GroupFont[2].
    state.Colors.GroupFont[2] = 0x000000AA;
    TProductData extra;
    extra.PartNo = "-7";
    extra.TypeCode = "Own part";
    extra.ButtonCode = "A";
    extra.PictureName = "https://example.com/own.pdf";
    extra.TreeNodeIds[1] = 9001;
    records.push_back(extra);
    // Elements of a braced list are evaluated from left to right, so records.back() is still
    // `extra` when its address is taken. The article() calls after it append more records.
    const auto rows =
        plan({&records.back(), article("2", "OLD-1", "O"), article("3", "T", "", "1")});
    EXPECT_EQ(rows.Rows[0].Links, (TOnlineLinks{"https://example.com/own.pdf", 1, 0x000000AA}));
    // An O article gets its own row colour but stays a catalogue row here, whereas ExchangedRow
    // marks the same kind as non-catalogue.
    EXPECT_EQ(rows.Rows[1].Links, (TOnlineLinks{"", 0, 0x00F3EBFF}));
    EXPECT_EQ(rows.Rows[2].Links, (TOnlineLinks{"", 0, 0x00FFFFFF}));
}

TEST_F(HandOver, CustomerSearchKeys)
{
    QList<TAddSearchKey> keys;
    // Fields are filled in the order customer part number, part number, ID1, ID2.
    const auto key = [&](const char *cust, const char *partNo, const char *id1, const char *id2) {
        TAddSearchKey k;
        k.Fields[0] = cust;
        k.Fields[1] = partNo;
        k.Fields[2] = id1;
        k.Fields[3] = id2;
        keys.append(k);
    };
    key("CUST-A", "1", "TYPE-1", "");
    key("CUST-B", "2", "", "");       // no ID1: decides for any article of its part number
    key("CUST-C1", "3", "OTHER", ""); // coded article, codes differ: the search goes on
    key("CUST-C2", "3", "AB", "CD");
    const TSearchKeyTable table(keys);
    // `state` stores just the address, so the table has to live as long as plan() is called with
    // it.
    state.SearchKeys = &table;
    state.SearchKeyPanelVisible = true;
    // Zero-based choice in the key list: index 1 is CUST-B. The first row therefore shows CUST-B
    // in column 11, although its part number belongs to CUST-A.
    state.CustNoIndex = 1;
    state.CustNoLegendColor = 0x00CEFFFF;

    state.ShowFastType = true;
    const auto rows = plan({article("1", "TYPE-1"), article("2", "T2"),
                            article("3", "AB | CD", "F"), article("4", "T4")});
    // The key's ID1 equals the type: legend colour, not a catalogue row, customer part number.
    EXPECT_EQ(rows.Rows[0].SubItems[SubItem::PartNo], "CUST-A");
    EXPECT_EQ(rows.Rows[0].Links.RowColor, 0x00CEFFFFu);
    EXPECT_EQ(rows.Rows[0].Links.NonCatalogue, 1);
    // The key for part 2 has no ID1 that could equal the type, so the row stays white even though
    // the key supplies its customer number below.
    EXPECT_EQ(rows.Rows[1].Links.RowColor, 0x00FFFFFFu);
    // Column 11: the box's entry for the first article, the part number's keys for the rest.
    EXPECT_EQ(rows.Rows[0].SubItems[SubItem::CustPartNo], "CUST-B");
    EXPECT_EQ(rows.Rows[1].SubItems[SubItem::CustPartNo], "CUST-B");
    // The F article in a later place has the codes AB and CD. CUST-C1 has the same part number but
    // ID1 "OTHER", so it is passed over for CUST-C2.
    EXPECT_EQ(rows.Rows[2].SubItems[SubItem::CustPartNo], "CUST-C2");
    EXPECT_EQ(rows.Rows[3].SubItems[SubItem::CustPartNo], "");

    state.ShowFastType = false;
    EXPECT_EQ(plan({article("1", "TYPE-1")}).Rows[0].SubItems[SubItem::PartNo], "1");
    // Hiding the panel switches off both the legend colour and the lookup by part number, while
    // the table itself is still set.
    state.SearchKeyPanelVisible = false;
    const auto hidden = plan({article("1", "TYPE-1"), article("2", "T2")});
    EXPECT_EQ(hidden.Rows[0].Links.RowColor, 0x00FFFFFFu);
    EXPECT_EQ(hidden.Rows[1].SubItems[SubItem::CustPartNo], "");
}

TEST_F(HandOver, ShownStateFillsTheRestOfTheRow)
{
    state.DeliveryDate = "12.05.2027";
    // Texts 1 and 9 are the two ends of the range used here. Text 2 exists in the record but is
    // not flagged as loaded, so its column has to stay empty.
    state.InfoLoaded[1] = true;
    state.InfoLoaded[9] = true;
    TProductData d;
    d.PartNo = "5";
    d.TypeCode = "T5";
    d.PackingUnit = "25";
    for (size_t k = 1; k <= 9; ++k)
        d.AddInfo[k] = QStringLiteral("info %1").arg(k);
    records.push_back(d);
    const TPartsListRow r = plan({&records.back()}).Rows[0];
    EXPECT_EQ(r.SubItems[SubItem::DelTime], "12.05.2027");
    EXPECT_EQ(r.SubItems[static_cast<size_t>(SubItem::AddInfo(1))], "info 1");
    EXPECT_EQ(r.SubItems[static_cast<size_t>(SubItem::AddInfo(2))], "");
    EXPECT_EQ(r.SubItems[static_cast<size_t>(SubItem::AddInfo(9))], "info 9");
    EXPECT_EQ(r.SubItems[SubItem::PU], "25");
    EXPECT_EQ(r.SubItems[SubItem::Remarks], "");
}

// Caption and RowNo survive the exchange. Part number, type and designation come from the shown
// texts, the packaging unit from the selected article, and the old remark and link are dropped.
TEST_F(HandOver, ExchangeWritesTheOldCodesIntoTheRemark)
{
    TPartsListRow old;
    old.Caption = "4";
    old.SubItems[SubItem::ID1] = "A";
    old.SubItems[SubItem::ID2] = "B";
    old.SubItems[SubItem::Remarks] = "earlier remark";
    old.SubItems[SubItem::RowNo] = "7";
    old.Links = {"https://example.com/x", 1, 0x00123456};
    state.EditID1 = "C";
    state.EditID2 = "D";
    state.ShownPartNo = "555";
    state.ShownTypeCode = "OLD-1";
    state.ShownDescription = "Foot mounting";
    state.EditX = "40";

    const auto outdated = article("555", "OLD-1", "O", "3");
    std::optional<TPartsListRow> r = ExchangedRow(old, {outdated}, state);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SubItems[SubItem::Remarks], "A|B\u27A1C");
    EXPECT_EQ(r->SubItems[SubItem::PartNo], "555");
    EXPECT_EQ(r->SubItems[SubItem::Type], "OLD-1");
    EXPECT_EQ(r->SubItems[SubItem::Designation], "Foot mounting");
    EXPECT_EQ(r->SubItems[SubItem::ID1], "C");
    EXPECT_EQ(r->SubItems[SubItem::ID2], "") << "EditID2 hidden";
    EXPECT_EQ(r->SubItems[SubItem::Stroke], "40");
    EXPECT_EQ(r->SubItems[SubItem::PU], "3");
    EXPECT_EQ(r->Caption, "4");
    EXPECT_EQ(r->SubItems[SubItem::RowNo], "7");
    EXPECT_EQ(r->Links, (TOnlineLinks{"", 1, 0x00F3EBFF}));

    // The reverse of the first exchange: the old row now has no ID2 and the new one shows it, so
    // the bar moves to the right of the arrow.
    old.SubItems[SubItem::ID2].clear();
    state.EditID2Visible = true;
    r = ExchangedRow(old, {article("6", "T6")}, state);
    EXPECT_EQ(r->SubItems[SubItem::Remarks], "A\u27A1C|D");
    EXPECT_EQ(r->SubItems[SubItem::ID2], "D");
    EXPECT_EQ(r->Links.NonCatalogue, 0);

    // Only one selected article, no group heading and no additional product.
    EXPECT_FALSE(ExchangedRow(old, {}, state));
    EXPECT_FALSE(ExchangedRow(old, {article("6", "T6"), article("7", "T7")}, state));
    EXPECT_FALSE(ExchangedRow(old, {group()}, state));
    EXPECT_FALSE(ExchangedRow(old, {article("-1", "Own", "A")}, state));
}
