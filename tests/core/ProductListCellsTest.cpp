// Column texts, colours and marks of the result list's cells.
#include "core/AccessoryGroups.h"
#include "core/MultiSelect.h"
#include "core/ProductListCellStyle.h"
#include "core/ProductListColumns.h"
#include "platform/Exceptions.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using namespace ProductListColumns;
namespace C = ProductListColors;

// Makes a search key from the customer's part number, the article's and the two ID codes; the
// other fields keep their defaults.
TAddSearchKey key(const QString &cust, const QString &partNo, const QString &id1,
                  const QString &id2)
{
    TAddSearchKey k;
    k.Fields[SearchKeyField::CustomerPartNo] = cust;
    k.Fields[SearchKeyField::PartNo] = partNo;
    k.Fields[SearchKeyField::ID1] = id1;
    k.Fields[SearchKeyField::ID2] = id2;
    return k;
}

// Information text n stands in column 4 + n, so AddInfo[1] is column 5 and AddInfo[9] column 13.
// Column 0 and the last column have no text here.
TEST(ProductListColumns, TextsByColumn)
{
    TProductData row;
    row.TypeCode = QStringLiteral("DSBC");
    row.PartNo = QStringLiteral("123");
    row.Description = QStringLiteral("Cylinder");
    row.PackingUnit = QStringLiteral("10");
    row.AddInfo[1] = QStringLiteral("first");
    row.AddInfo[9] = QStringLiteral("ninth");
    const TColumnTextContext none;
    const QString expected[kColumnCount] = {"", "DSBC", "123", "Cylinder", "10", "first", "", "",
                                            "", "",     "",    "",         "",   "ninth", ""};
    for (int c = 0; c < kColumnCount; ++c)
        EXPECT_EQ(ProductListColumnText(row, c, none), expected[c]) << c;
    EXPECT_EQ(ProductListColumnText(row, 15, none), u"");
    // A group row keeps its type but hides the information texts, though AddInfo[1] is still set.
    row.IsGroupRow = true;
    EXPECT_EQ(ProductListColumnText(row, kFirstInfo, none), u"");
    EXPECT_EQ(ProductListColumnText(row, kType, none), u"DSBC");
}

// The part number column can show something else than the row's part number: a file's description
// for additional products, or the customer's number for a customer key row. Where neither applies,
// the row's own number must come back.
TEST(ProductListColumns, PartNoColumnShowsDescriptionsAndCustomerPartNumbers)
{
    std::array<QString, 10> descriptions;
    descriptions[3] = QStringLiteral("My products");
    const TSearchKeyTable keys({key("K-1", "555", "AB", "CD"), key("K-2", "555", "EF", "")});
    TColumnTextContext context{true, &keys, &descriptions};

    TProductData extra;
    // A negative part number is not shown as such; the node id picks the description instead, 9002
    // giving entry 3.
    extra.PartNo = QStringLiteral("-17");
    extra.TreeNodeIds[1] = 9002; // file 3
    EXPECT_EQ(GetPartNoColumnText(extra, context), u"My products");
    extra.PartNo = QStringLiteral("17"); // a real part number stays
    EXPECT_EQ(GetPartNoColumnText(extra, context), u"17");

    TProductData keyRow;
    keyRow.PartNo = QStringLiteral("555");
    keyRow.ButtonCode = QStringLiteral("T");
    // The two ID codes joined with " | " select K-1. Both keys have part number 555, so the number
    // alone could not tell them apart. A key with an empty ID2 is matched by ID1 alone, as EF is
    // below.
    keyRow.TypeCode = QStringLiteral("AB | CD");
    EXPECT_EQ(GetPartNoColumnText(keyRow, context), u"K-1");
    keyRow.TypeCode = QStringLiteral("EF");
    EXPECT_EQ(GetPartNoColumnText(keyRow, context), u"K-2");
    keyRow.TypeCode = QStringLiteral("zz");
    EXPECT_EQ(GetPartNoColumnText(keyRow, context), u"555");
    context.ShowFastType = false;
    keyRow.TypeCode = QStringLiteral("EF");
    EXPECT_EQ(GetPartNoColumnText(keyRow, context), u"555");

    // The way back, from the customer's number to the article's. With the flag off, or for a
    // number no key holds, the input returns unchanged.
    EXPECT_EQ(ResolveCustomerPartNo(QStringLiteral("K-2"), true, keys), u"555");
    EXPECT_EQ(ResolveCustomerPartNo(QStringLiteral("K-2"), false, keys), u"K-2");
    EXPECT_EQ(ResolveCustomerPartNo(QStringLiteral("K-9"), true, keys), u"K-9");
}

// Sorting compares keys made once per row; they must order as the comparison does.
TEST(ProductListColumns, SortKeysOrderAsTheComparison)
{
    QRandomGenerator random(11);
    const QString pieces[] = {"",  "9",     "10", "010",    "A", "a", "b",  "-",
                              " ", "DSBC-", "x2", "\u00e4", "F", "X", "KZU"};
    const auto text = [&] {
        QString t;
        // None to three pieces, so that empty texts, leading zeros, blanks and texts differing
        // just in case turn up.
        for (int n = random.bounded(4); n > 0; --n)
            t += pieces[random.bounded(15)];
        return t;
    };
    std::vector<TProductData> rows(60);
    for (TProductData &r : rows) {
        r.ButtonCode = text();
        // One of six values from -300000 to 200000: negative numbers must order properly too, and
        // many rows tie.
        r.SortKey = random.bounded(-3, 3) * 100000;
        r.PartNo = text();
        r.Description = text();
        r.PackingUnit = text();
        r.TypeCode = text();
        r.AddInfo[5] = text();
    }
    // Column 9 shows AddInfo[5], which is filled above; 15 lies past the last column, and key and
    // comparison must agree there as well.
    for (int column : {0, 1, 2, 3, 4, 9, 14, 15}) {
        for (const TProductData &a : rows) {
            for (const TProductData &b : rows) {
                std::u32string keyA;
                std::u32string keyB;
                ProductListSortKey(a, column, keyA);
                ProductListSortKey(b, column, keyB);
                const int byKey = (keyA > keyB) - (keyA < keyB);
                const int byCompare = ProductListCompareNodes(a, b, column);
                ASSERT_EQ(byKey, (byCompare > 0) - (byCompare < 0))
                    << column << " " << a.PartNo.toStdString() << " / " << b.PartNo.toStdString();
            }
        }
    }
}

struct ColourCase
{
    const char *what;
    const char16_t *kind;
    const char16_t *range;
    bool group;
    QColor row;    // columns 1..4
    QColor stripe; // column 0
};

TEST(ProductListCellStyle, ColourPerRowKind)
{
    TCellStyleContext context;
    // A TColor holds blue, green and red from the high byte down, so 0x00CEFFFF is red FF, green
    // FF and blue CE.
    context.CustNoLegend = ColorFromTColor(0x00CEFFFF);
    context.CustNoLegendSmall = ColorFromTColor(0x0000FFFF);
    const ColourCase cases[] = {
        {"catalogue", u"", u"W", false, C::White, C::DefaultStripe},
        {"ident codes", u"F", u"F", false, C::IdentCodeRow, C::IdentCodeStripe},
        {"variable length", u"X", u"X", false, C::LengthRow, C::LengthStripe},
        {"quick delivery", u"", u"A", false, C::QuickDeliveryRow, C::QuickDeliveryStripe},
        // The range colour overrides the kind's row colour, the kind keeps the stripe.
        {"quick ident codes", u"F", u"A", false, C::QuickDeliveryRow, C::IdentCodeStripe},
        {"phased out", u"O", u"Y", false, C::OutdatedRow, C::OutdatedStripe},
        {"customer key", u"T", u"F", false, C::White, context.CustNoLegendSmall},
        {"group", u"", u"", true, C::GroupRow, C::GroupStripe},
        {"KZU", u"KZU", u"KZU", false, C::White, C::DefaultStripe},
    };
    // Columns 1 to 4 share the row colour and column 0 is checked apart, because range and kind
    // can decide them separately, as the quick ident codes show.
    for (const ColourCase &c : cases) {
        TProductData row;
        row.ButtonCode = QString::fromUtf16(c.kind);
        row.RangeCode = QString::fromUtf16(c.range);
        row.IsGroupRow = c.group;
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(ProductListCellColor(row, column, context), c.row) << c.what << column;
        EXPECT_EQ(ProductListCellColor(row, 0, context), c.stripe) << c.what;
    }
    EXPECT_EQ(C::OutdatedStripe, QColor(0xD0, 0x00, 0x19)); // $001900D0
    EXPECT_EQ(C::IdentCodeStripe, QColor(0x00, 0x96, 0x3C));
}

// Colours that come from the context rather than from the row's kind. One context is built up step
// by step, for additional products, then customer keys, then information columns, so later checks
// depend on what earlier ones have set.
TEST(ProductListCellStyle, AdditionalProductsSearchKeysAndInfoColumns)
{
    TCellStyleContext context;
    context.CustNoLegend = QColor(1, 2, 3);
    context.CustNoLegendSmall = QColor(4, 5, 6);
    context.AdditionalProductsFontColor[2] = QColor(10, 0, 0);
    context.AdditionalProductsBackColor[2] = QColor(20, 0, 0);

    TProductData extra;
    extra.ButtonCode = QStringLiteral("A");
    extra.TreeNodeIds[1] = 9001;                                              // file 2
    EXPECT_EQ(ProductListCellColor(extra, kType, context), QColor(10, 0, 0)); // no Bnn
    // With a Bnn set the row takes the back colour in place of the font colour, and the stripe
    // follows.
    extra.Bnn = QStringLiteral("0001");
    EXPECT_EQ(ProductListCellColor(extra, kType, context), QColor(20, 0, 0));
    EXPECT_EQ(ProductListCellColor(extra, kStripe, context), QColor(20, 0, 0));

    const TSearchKeyTable keys({key("K", "555", "AB", "CD"), key("K", "777", "", "")});
    const TSearchKeyIndex index(keys);
    context.SearchKeys = &index;
    context.SearchKeyPanelShown = true;
    TProductData row;
    row.PartNo = QStringLiteral("555");
    row.ButtonCode = QStringLiteral("F");
    row.TypeCode = QStringLiteral("DSBC"); // the article row of a key with ID codes
    // The key for 555 has ID codes and the type code does not match them, so the article row keeps
    // the colour of its kind.
    EXPECT_EQ(ProductListCellColor(row, kType, context), C::IdentCodeRow);
    row.TypeCode = QStringLiteral("AB | CD"); // its customer-key row
    EXPECT_EQ(ProductListCellColor(row, kType, context), context.CustNoLegend);
    TProductData plain;
    plain.PartNo = QStringLiteral("777"); // a key without ID1 colours the row outright
    EXPECT_EQ(ProductListCellColor(plain, kType, context), context.CustNoLegend);
    EXPECT_EQ(ProductListCellColor(plain, kStripe, context), context.CustNoLegendSmall);
    context.SearchKeyPanelShown = false;
    EXPECT_EQ(ProductListCellColor(plain, kType, context), C::White);

    std::array<QString, 10> defaults;
    // An information text equal to its column's default leaves the cell white; a differing one
    // brings out the column's colour. Column kFirstInfo + 1 is AddInfo[2].
    defaults[2] = QStringLiteral("-");
    context.InfoColumnDefault = defaults;
    context.InfoColumnColor[2] = QColor(0, 50, 0);
    plain.AddInfo[2] = QStringLiteral("-");
    EXPECT_EQ(ProductListCellColor(plain, kFirstInfo + 1, context), C::White);
    plain.AddInfo[2] = QStringLiteral("yes");
    EXPECT_EQ(ProductListCellColor(plain, kFirstInfo + 1, context), QColor(0, 50, 0));
    EXPECT_EQ(ProductListCellColor(plain, kFirstInfo, context), C::White);
}

TEST(ProductListCellStyle, TextStyleAndTypeColumnMarks)
{
    TCellStyleContext context;
    TProductData group;
    group.IsGroupRow = true;
    EXPECT_TRUE(ProductListTextStyle(group, kType, context).Bold);
    EXPECT_EQ(ProductListTextStyle(group, kType, context).Color, C::GroupText);

    std::array<QString, 10> defaults;
    defaults[4] = QStringLiteral("none");
    context.InfoColumnDefault = defaults;
    context.Info4ShowAlternatives = true;
    context.Info4Shown = true;
    TProductData row;
    row.AddInfo[4] = QStringLiteral("123;DSBC");
    EXPECT_EQ(ProductListTextStyle(row, kType, context).Color, C::AlternativesText);
    // Outside the type column the style leaves the colour unset, which reads as invalid; the same
    // holds below when the text equals the default.
    EXPECT_FALSE(ProductListTextStyle(row, kPartNo, context).Color.isValid());
    row.AddInfo[4] = QStringLiteral("none");
    EXPECT_FALSE(ProductListTextStyle(row, kType, context).Color.isValid());

    std::array<TFilterButtonInfo, 10> buttons;
    buttons[1] = {true, 40, QStringLiteral("One"), Qt::red};
    buttons[2] = {true, 30, QStringLiteral("Two"), Qt::blue};
    row.RangeCode = QStringLiteral("A");
    row.InFilterList[2] = true;
    // The first mark lies at the given 25 less 2, which is 23. The row is not in list 1, so button
    // 1 gets no mark, yet its width of 40 still counts for the next one: 25 + 40 + 30 - 2 = 93.
    const std::vector<TColumnMark> marks = ProductListTypeColumnMarks(row, 25, buttons);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Text, QStringLiteral("\u23F1"));
    EXPECT_EQ(marks[0].OffsetFromRight, 23);
    EXPECT_EQ(marks[1].Text, u"Two");
    EXPECT_EQ(marks[1].OffsetFromRight, 25 + 40 + 30 - 2);
    EXPECT_EQ(marks[1].Color, QColor(Qt::blue));

    TProductData child;
    child.IsChildRow = true;
    // Level 2 has one bar, level 4 a second one 16 further on; a row that is no child has none.
    EXPECT_EQ(ChildRowLevelBars(child, 2), (std::vector<int>{14}));
    EXPECT_EQ(ChildRowLevelBars(child, 4), (std::vector<int>{14, 30}));
    EXPECT_TRUE(ChildRowLevelBars(group, 2).empty());
}

TEST(AccessoryGroups, GroupsOfTheLinkIds)
{
    const THashedStringList table(QStringList{"linkGroupId,articleIdAccListSorted", "109,1,2",
                                              "159,3", "175,4,5,6,7,8", "194,9", "200,10",
                                              "230,11,12,13"});
    const QList<TAccessoryGroup> groups = AccessoryGroupsOf(QStringLiteral("5,0,2"), table);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].GroupId, u"230"); // id 5 is line 6
    EXPECT_EQ(groups[0].Count, 3);
    EXPECT_EQ(groups[0].PartNos, (QStringList{"11", "12", "13"}));
    EXPECT_EQ(groups[1].GroupId, u"109");
    EXPECT_EQ(groups[2].Count, 5);
    EXPECT_THROW(AccessoryGroupsOf(QStringLiteral("1,x"), table), EConvertError);
    EXPECT_THROW(AccessoryGroupsOf(QStringLiteral("6"), table), EStringListError);

    QStringList texts{"txt"};
    for (int g = 1; g <= 2; ++g)
        for (int n = 1; n <= 26; ++n)
            texts << (g == 2 && n == 3 ? QString() : QStringLiteral("G%1 L%2").arg(g).arg(n));
    const THashedStringList ids(QStringList{"linkGroupIdPR", "109", "230"});
    EXPECT_EQ(AccessoryGroupText("230", ids, THashedStringList(texts), 2), u"G2 L2");
    EXPECT_EQ(AccessoryGroupText("230", ids, THashedStringList(texts), 3), u"Error");
    EXPECT_EQ(AccessoryGroupText("999", ids, THashedStringList(texts), 2), u"Error");
}

TEST(MultiSelect, TwentyLinesAndTheActionLimits)
{
    std::vector<TProductData> rows(25);
    for (int i = 0; i < 25; ++i) {
        rows[static_cast<size_t>(i)].TypeCode = QStringLiteral("T%1").arg(i);
        rows[static_cast<size_t>(i)].PartNo = QString::number(i);
        rows[static_cast<size_t>(i)].AddInfo[2] = QStringLiteral("i2");
    }
    std::vector<const TProductData *> selected;
    // The pointers lead into rows, so rows must not grow from here on; in return, the group flag
    // set below is seen without selecting again.
    for (const TProductData &r : rows)
        selected.push_back(&r);
    std::array<bool, 10> copied{};
    copied[2] = true;
    const TMultiSelectSummary summary = SummariseSelection(selected, copied);
    EXPECT_EQ(summary.Counted, 25);
    // Nineteen rows and the closing "..." make 20 lines, while Counted still reports the full 25.
    ASSERT_EQ(summary.Lines.size(), 20);
    EXPECT_EQ(summary.Lines[0], u"T0\t0\t\ti2");
    EXPECT_EQ(summary.Lines[18], u"T18\t18\t\ti2");
    EXPECT_EQ(summary.Lines[19], u"...");

    // A group row takes a number but adds nothing.
    rows[0].IsGroupRow = true;
    const TMultiSelectSummary withGroup = SummariseSelection(selected, copied);
    EXPECT_EQ(withGroup.Counted, 24);
    // The group at position 0 uses up one of the nineteen places, so T1 to T18 and "..." remain.
    EXPECT_EQ(withGroup.Lines.size(), 19);
    EXPECT_EQ(withGroup.Lines[0], u"T1\t1\t\ti2");

    // Each pair tries the last permitted count and the first refused one: 99 and 100, 4999 and
    // 5000, 19 and 20, 2 and 3.
    EXPECT_TRUE(MultiSelectActionsFor(99).Add2Basket);
    EXPECT_FALSE(MultiSelectActionsFor(100).Add2Basket);
    EXPECT_TRUE(MultiSelectActionsFor(4999).AddToPartsList);
    EXPECT_FALSE(MultiSelectActionsFor(5000).AddToPartsList);
    EXPECT_TRUE(MultiSelectActionsFor(19).Compare);
    EXPECT_FALSE(MultiSelectActionsFor(20).Compare);
    EXPECT_TRUE(MultiSelectActionsFor(2).CadCompare);
    EXPECT_FALSE(MultiSelectActionsFor(3).CadCompare);
}

} // namespace
