// The list operations: sorting (also of lists whose mixed number/text comparison is no
// ordering), moving, consolidating, rounding up, multiplying and copying rows.
#include "partslist/ListOps.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace ListOps;

// Sets the quantity and the four columns that merging and rounding look at. Omitted columns stay
// empty, which matters because an empty ID1 or an empty unit is a case of its own.
TPartsListRow row(const QString &quantity, const QString &partNo = {}, const QString &id1 = {},
                  const QString &id2 = {}, const QString &pu = {})
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::ID1] = id1;
    r.SubItems[SubItem::ID2] = id2;
    r.SubItems[SubItem::PU] = pu;
    return r;
}

// Rows named by their part numbers ("a", "b", ...).
std::vector<TPartsListRow> named(const QString &names)
{
    std::vector<TPartsListRow> rows;
    for (QChar c : names)
        rows.push_back(row(QStringLiteral("1"), QString(c)));
    return rows;
}

// Joins the names without a separator, so one string comparison checks both which rows are left
// and their order.
QString namesOf(const std::vector<TPartsListRow> &rows)
{
    QString out;
    for (const TPartsListRow &r : rows)
        out += r.SubItems[SubItem::PartNo];
    return out;
}

QStringList captions(const std::vector<TPartsListRow> &rows)
{
    QStringList out;
    for (const TPartsListRow &r : rows)
        out << r.Caption;
    return out;
}

std::vector<TPartsListRow> quantities(const QStringList &texts)
{
    std::vector<TPartsListRow> rows;
    for (const QString &t : texts)
        rows.push_back(row(t));
    return rows;
}

// SortOrder returns row indexes and leaves the rows alone; ApplyOrder then rearranges them. Column
// 0 is the quantity, held in Caption, so captions() reads back exactly what was sorted.
QStringList sorted(const QStringList &texts, bool descending)
{
    std::vector<TPartsListRow> rows = quantities(texts);
    ApplyOrder(rows, SortOrder(rows, 0, descending));
    return captions(rows);
}

// ColumnClicked returns the column that was sorted before, so that its arrow can be removed, and
// stores the new one. A new state behaves as if column 0 were already sorted ascending, which is
// why the first click there reverses the direction.
TEST(ListOpsSort, HeaderClicksChooseTheDirection)
{
    TSortState s;
    EXPECT_EQ(s.ColumnClicked(0), 0);
    EXPECT_TRUE(s.Descending) << "the first sort of column 0 after the start is descending";
    s.ColumnClicked(0);
    EXPECT_FALSE(s.Descending) << "a second click on the same column reverses";
    EXPECT_EQ(s.ColumnClicked(3), 0) << "the previous column loses its arrow";
    EXPECT_FALSE(s.Descending) << "another column starts ascending";
    EXPECT_EQ(s.SortColumn, 3);
    s.ColumnClicked(3);
    EXPECT_TRUE(s.Descending);

    TSortState fresh;
    fresh.ColumnClicked(2);
    EXPECT_FALSE(fresh.Descending) << "the first sort of another column is ascending";
}

// Two whole numbers compare by value and any other pair as text. As text, "10" would come before
// "9".
TEST(ListOpsSort, NumbersCompareAsNumbersTextsWithoutCaseOfAtoZ)
{
    EXPECT_EQ(sorted({"10", "9", "abc"}, false), QStringList({"9", "10", "abc"}));
    EXPECT_EQ(sorted({"10", "9", "abc"}, true), QStringList({"abc", "10", "9"}));
    // Only A..Z fold: "_" (between "Z" and "a") sorts after every letter.
    EXPECT_EQ(sorted({"b", "_", "A", "a", "B"}, false), QStringList({"A", "a", "b", "B", "_"}));
    // Signs and a leading blank still count as a number: compared as text, " 7" would come first
    // and not last.
    EXPECT_EQ(sorted({"-5", "3", "+2", " 7"}, false), QStringList({"-5", "+2", "3", " 7"}));

    const TPartsListRow ten = row("10"), nine = row("9");
    EXPECT_GT(CompareRows(ten, nine, 0, false), 0);
    // Swapping the operands leaves equal rows equal, so a descending sort can keep their order
    // too. Reversing a finished ascending list would turn them around.
    EXPECT_LT(CompareRows(ten, nine, 0, true), 0) << "descending swaps the operands";
    // Extreme values compare without overflow (no subtraction).
    EXPECT_LT(CompareRows(row("-2147483648"), row("2147483647"), 0, false), 0);
}

TEST(ListOpsSort, EqualRowsKeepTheirOrderAndOtherColumnsSortToo)
{
    // The part numbers b, a, B, a form two groups of equal rows, as case is ignored, and the
    // quantities 1 to 4 tell the rows apart.
    std::vector<TPartsListRow> rows = {row("1", "b"), row("2", "a"), row("3", "B"), row("4", "a")};
    ApplyOrder(rows, SortOrder(rows, PartsListColumn::PartNo, false));
    EXPECT_EQ(captions(rows), QStringList({"2", "4", "1", "3"}));
    // This sort starts from the order 2, 4, 1, 3 left by the first. Both pairs change places, but
    // 1 stays before 3 and 2 before 4.
    ApplyOrder(rows, SortOrder(rows, PartsListColumn::PartNo, true));
    EXPECT_EQ(captions(rows), QStringList({"1", "3", "2", "4"}));
}

// std::sort has undefined behaviour when its comparison is not a consistent ordering, so SortOrder
// has to cope with cycles by itself. The order of such rows is left open, and the test asks just
// that none is lost or doubled.
TEST(ListOpsSort, AComparisonThatIsNoOrderingStillEndsWithEveryRowOnce)
{
    // 9 < 10 as numbers, "10" < "1a" and "1a" < "9" as texts: a cycle.
    const QStringList cycle = {"10", "9", "1a"};
    for (bool descending : {false, true}) {
        QStringList got = sorted(cycle, descending);
        // Compares plain strings, which is a proper ordering, so std::sort may be used on the
        // result: "10" precedes "1a" because "0" comes before "a".
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, QStringList({"10", "1a", "9"}));
    }

    // A large mixed list, as a user's Remarks column may hold.
    QRandomGenerator random(7);
    QStringList mixed;
    for (int i = 0; i < 3000; ++i) {
        const int n = random.bounded(200);
        // About one value in three gets an "x" and becomes text, which mixes both kinds of
        // comparison throughout the list.
        mixed << (random.bounded(3) == 0 ? QString::number(n) + u'x' : QString::number(n));
    }
    std::vector<TPartsListRow> rows = quantities(mixed);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].SubItems[SubItem::RowNo] = QString::number(i);
    std::vector<int> order = SortOrder(rows, 0, false);
    std::vector<int> seen = order;
    // Sorting the indexes turns a complete permutation into 0, 1, 2 and so on, so a lost or
    // repeated row shows up as the first place that differs.
    std::sort(seen.begin(), seen.end());
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], static_cast<int>(i)) << "every row exactly once";
}

// All values are texts such as R7, so the comparison is consistent here and std::stable_sort can
// serve as the reference.
TEST(ListOpsSort, ConsistentTextsSortAsAStableSortWould)
{
    QRandomGenerator random(11);
    std::vector<TPartsListRow> rows;
    for (int i = 0; i < 500; ++i) {
        // The quantity records the original position. With 500 rows and at most 40 different
        // remarks there are many ties, and comparing the captions reveals any tie put in another
        // order.
        TPartsListRow r = row(QString::number(i));
        r.SubItems[SubItem::Remarks] = QStringLiteral("R%1").arg(random.bounded(40));
        rows.push_back(r);
    }
    std::vector<TPartsListRow> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
        return CompareRows(a, b, PartsListColumn::Remarks, false) < 0;
    });
    ApplyOrder(rows, SortOrder(rows, PartsListColumn::Remarks, false));
    EXPECT_EQ(captions(rows), captions(expected));
}

TEST(ListOpsMove, Cases)
{
    // `selected` and `expected` are read by position against `rows`. `scrollTo` is the new index
    // of a single selected row when moving by one, and -1 when several or none are selected.
    struct Case
    {
        const char *why;
        // The four moves share this signature, so one loop can test them all. Both vectors are
        // changed in place.
        TMoveResult (*move)(std::vector<TPartsListRow> &, std::vector<bool> &);
        const char *rows;
        const char *selected; // '1' per selected row
        const char *expected;
        int scrollTo;
    };
    // With rows 0 and 1 selected, MoveUp cannot lift a, but b still moves past it, giving b, a, c,
    // d. MoveDown mirrors this at the end of the list. MoveFirst and MoveLast gather scattered
    // rows and scroll to the first or last index.
    const Case cases[] = {
        {"up: rows 0 and 1 exchange, row 0 cannot move", MoveUp, "abcd", "1100", "bacd", -1},
        {"up: rows 1 and 2 move as a block", MoveUp, "abcd", "0110", "bcad", -1},
        {"up: one row, scrolled to", MoveUp, "abcd", "0010", "acbd", 1},
        {"up: the first row alone stays", MoveUp, "abcd", "1000", "abcd", 0},
        {"down: the last two rows exchange", MoveDown, "abcd", "0011", "abdc", -1},
        {"down: rows 1 and 2 move as a block", MoveDown, "abcd", "0110", "adbc", -1},
        {"down: one row, scrolled to", MoveDown, "abcd", "0100", "acbd", 2},
        {"first: the selection on top in its order", MoveFirst, "abcde", "01011", "bdeac", 0},
        {"last: the selection at the bottom in its order", MoveLast, "abcde", "11010", "ceabd", 4},
        {"nothing selected moves nothing", MoveFirst, "abc", "000", "abc", -1},
    };
    for (const Case &c : cases) {
        std::vector<TPartsListRow> rows = named(QString::fromLatin1(c.rows));
        std::vector<bool> selected;
        for (const char *s = c.selected; *s; ++s)
            selected.push_back(*s == '1');
        // The move rewrites `selected`, so the original flags are kept to work out which rows were
        // chosen.
        const std::vector<bool> before = selected;
        const TMoveResult r = c.move(rows, selected);
        EXPECT_EQ(namesOf(rows), QString::fromLatin1(c.expected)) << c.why;
        EXPECT_EQ(r.ScrollTo, c.scrollTo) << c.why;
        // The selection moves with its rows.
        QString selectedNames, expectedSelected;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (selected[i])
                selectedNames += rows[i].SubItems[SubItem::PartNo];
            if (before[i])
                expectedSelected += QChar(c.rows[i]);
        }
        // The letters in each case's `rows` are in alphabetical order, so expectedSelected is
        // sorted already. Sorting the other side leaves a comparison of which rows are selected,
        // whatever their new places.
        std::sort(selectedNames.begin(), selectedNames.end());
        EXPECT_EQ(selectedNames, expectedSelected) << c.why;
    }
}

TEST(ListOpsConsolidate, EqualCodesMergeIntoTheFirstRow)
{
    std::vector<TPartsListRow> rows = {
        row("2", "p1", "ab", "x"), row("3", "p2", "AB", "X"), // equal without case
        row("1", "p3", "", ""),    row("4", "p4", "", ""),    // an empty ID1 never merges
        row("5", "p5", "ab", "y"),                            // another ID2
        row("7", "p6", "ab", "x"),                            // a third of the first
    };
    // Rows p2 and p6 go into p1: 2 + 3 + 7 = 12. Merged counts the rows taken in, here 2, and not
    // the groups.
    const TConsolidateResult r = Consolidate(rows, false);
    EXPECT_FALSE(r.Error);
    EXPECT_EQ(r.Merged, 2);
    EXPECT_EQ(namesOf(rows), "p1p3p4p5");
    EXPECT_EQ(captions(rows), QStringList({"12", "1", "4", "5"}));
}

TEST(ListOpsConsolidate, PackagingUnitModeKeepsRowsOfUnitOne)
{
    std::vector<TPartsListRow> rows = {row("1", "a", "K", "", "1"), row("1", "b", "K", "", "1"),
                                       row("2", "c", "M", "", ""), row("3", "d", "M", "", "")};
    // Consolidate changes its argument, so the second call needs an untouched copy to show that
    // the same rows merge in both groups without the unit mode.
    std::vector<TPartsListRow> plain = rows;
    EXPECT_EQ(Consolidate(rows, true).Merged, 1);
    EXPECT_EQ(namesOf(rows), "abc") << "unit 1 takes nothing in, an empty unit does";
    EXPECT_EQ(rows[2].Caption, "5");
    EXPECT_EQ(Consolidate(plain, false).Merged, 2);
}

TEST(ListOpsConsolidate, AQuantityThatIsNoNumberStopsWithWhatWasMergedSoFar)
{
    std::vector<TPartsListRow> rows = {row("1", "a", "K"), row("2", "b", "K"), row("x", "c", "M"),
                                       row("1", "d", "M"), row("1", "e", "N"), row("1", "f", "N")};
    // The K pair is merged before "x" is reached, giving 1 + 2 = 3, and stays merged. The N rows
    // would add up without trouble but are no longer visited.
    const TConsolidateResult r = Consolidate(rows, false);
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(*r.Error, u"'x' is not a valid integer value");
    EXPECT_EQ(namesOf(rows), "acdef");
    EXPECT_EQ(rows[0].Caption, "3");

    // A sum beyond the 32-bit range leaves the pair apart and the run goes on.
    std::vector<TPartsListRow> big = {row("2147483647", "a", "K"), row("1", "b", "K"),
                                      row("1", "c", "M"), row("1", "d", "M")};
    const TConsolidateResult rb = Consolidate(big, false);
    EXPECT_FALSE(rb.Error);
    EXPECT_EQ(namesOf(big), "abc");
    EXPECT_EQ(captions(big), QStringList({"2147483647", "1", "2"}));
}

TEST(ListOpsQuantities, RoundUpToPackagingUnits)
{
    struct Case
    {
        const char *q, *p, *expected;
    };
    // 7 in units of 5 needs two units, hence 10, while an exact multiple stays. A zero, empty or
    // unreadable unit leaves the quantity as it is. For 2147483647 in units of 2 the result would
    // be 2147483648, one above the largest int.
    const Case cases[] = {
        {"7", "5", "10"},
        {"10", "5", "10"},
        {"0", "5", "0"},
        {"7", "0", "7"},
        {"7", "", "7"},
        {"abc", "5", "abc"},
        {"7", "5 pcs", "7"},               // a unit followed by a word is no number
        {"-7", "5", "0"},                  // the division cuts toward zero
        {"2147483647", "2", "2147483647"}, // the result would leave the 32-bit range
    };
    std::vector<TPartsListRow> rows;
    for (const Case &c : cases)
        rows.push_back(row(c.q, {}, {}, {}, c.p));
    RoundUpToPackagingUnits(rows);
    // Rows and cases are matched by index, which relies on rounding neither removing nor
    // reordering rows.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Caption, QString::fromLatin1(cases[i].expected))
            << cases[i].q << " / " << cases[i].p;
}

TEST(ListOpsQuantities, MultiplyTheSelection)
{
    EXPECT_FALSE(MultiplyFactor("")) << "a cancelled input box";
    EXPECT_FALSE(MultiplyFactor("x3"));
    // Zero is a valid factor and differs from the empty result for a cancelled or unreadable
    // input, so callers must test for a value and not for non-zero.
    EXPECT_EQ(MultiplyFactor("0"), 0);

    std::vector<TPartsListRow> rows = quantities({"2", "5", "abc", "1073741824", "-4", "7"});
    // The result counts the rows actually changed: 2 becomes 6 and -4 becomes -12. 1073741824
    // times 3 is 3221225472, beyond the 32-bit range, so that row is left alone.
    EXPECT_EQ(MultiplyQuantities(rows, {0, 2, 3, 4}, 3), 2);
    EXPECT_EQ(captions(rows), QStringList({"6", "5", "abc", "1073741824", "-12", "7"}))
        << "unselected, non-numeric and overflowing rows stay";
    MultiplyQuantities(rows, {5}, -1);
    EXPECT_EQ(rows[5].Caption, "-7");
}

TEST(ListOpsCopy, CopiesToTheOwnListKeepTheirRowNumbersAndRecords)
{
    std::vector<TPartsListRow> rows = named("abc");
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].SubItems[SubItem::RowNo] = QString::number(i + 1);
        rows[i].Links = {"link" + QString::number(i), 1, 0x00C0C0C0};
    }
    // Copies come in the order of the given indexes, c before a. They must not refer into `rows`,
    // since push_back may move its storage while the loop is running.
    for (TPartsListRow &copy : CopiedRows(rows, {2, 0}))
        rows.push_back(std::move(copy));
    EXPECT_EQ(namesOf(rows), "abcca");
    EXPECT_EQ(rows[3], rows[2]);
    // The copy of the first row is now the fifth but still carries number 1, so copying does not
    // renumber.
    EXPECT_EQ(rows[4].SubItems[SubItem::RowNo], "1");

    // The arguments are the first deleted index and the number of rows left. Index 1 of 3 still
    // exists and is selected; index 3 of 3 lies past the end.
    EXPECT_EQ(SelectionAfterDelete(1, 3), 1) << "the row that moved into the first place";
    EXPECT_EQ(SelectionAfterDelete(3, 3), -1) << "the last rows deleted: none";
}

TEST(ListOpsCaptions, MenuAndQuestionTexts)
{
    const TSelectionCaptions c =
        SelectionCaptions(3, "Delete selected items", "Current selection..", "Copy", "no.");
    EXPECT_EQ(c.PartsListCut, "Delete selected items [3]");
    EXPECT_EQ(c.CopyToList, "Current selection.. [3] > Copy..");
    EXPECT_EQ(c.CurrentSelectionQuantity, "Current selection.. [3] > no...");
    // A single ampersand marks the shortcut letter and is dropped, while a doubled one stands for
    // a literal ampersand and becomes one.
    EXPECT_EQ(WithoutAccelerator("&Quantity && more"), "Quantity & more");
    EXPECT_EQ(SortQuestion("Really sort by", "Type", "Note: there is no undo possible"),
              "Really sort by >Type<\r\n\r\nNote: there is no undo possible");
    // The blank before the number comes from the given prefix.
    EXPECT_EQ(ResetListName("Parts list ", 4), "Parts list 4");
}

} // namespace
