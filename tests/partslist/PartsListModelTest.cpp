// The item model of a parts list: insertions reach the view as blocks, edits pass the
// quantity rule, cells show the row's colour.
#include "partslist/PartsListModel.h"

#include <QBrush>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <random>

namespace {

// A row told apart by its part number; the quantity matters only to the tests of the quantity
// rule.
TPartsListRow row(const QString &partNo, const QString &quantity = "1")
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    return r;
}

// The order of the rows as a list of part numbers, which the tests compare after each change.
QStringList partNos(const TPartsListModel &m)
{
    QStringList out;
    for (const TPartsListRow &r : m.Rows())
        out << r.SubItems[SubItem::PartNo];
    return out;
}

} // namespace

TEST(PartsListModel, InsertionsReachTheViewInBlocks)
{
    TPartsListModel m(1);
    for (const char *p : {"o0", "o1", "o2", "o3"})
        m.AppendRow(row(p));
    // Both spies start after the four rows are in, so they count only what the batch causes.
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy added(&m, &TPartsListModel::RowsAdded);
    // At 1, then at 1 again (before the first), then at 4 and past the end.
    TRowInsertions batch;
    // Each place counts the rows added before it in the batch. After "a" and "b" at 1 the list is
    // o0 b a o1 o2 o3, so "c" at 4 lands behind o1, and 99 means the end, row 7.
    batch.Add(1, row("a"));
    batch.Add(1, row("b"));
    batch.Add(4, row("c"));
    batch.Add(99, row("d"));
    m.InsertRows(std::move(batch));
    EXPECT_EQ(partNos(m), QStringList({"o0", "b", "a", "o1", "c", "o2", "o3", "d"}));
    ASSERT_EQ(inserted.size(), 3); // [1,2], [4], [7]
    // Argument 0 of the signal is the parent index; 1 and 2 are the first and last row of the
    // block.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 4);
    EXPECT_EQ(inserted[2][1].toInt(), 7);
    EXPECT_EQ(added.size(), 1) << "once for the whole insertion";

    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    // The rows are given out of order and mean places in the list as it stands before the removal.
    // 1 and 2 are neighbours and go together, hence three removals for four rows.
    m.RemoveRows({7, 1, 2, 4});
    EXPECT_EQ(partNos(m), QStringList({"o0", "o1", "o2", "o3"}));
    EXPECT_EQ(removed.size(), 3);
}

TEST(PartsListModel, RowsThatLandSideBySideGoInAsOneBlock)
{
    // The places are read one after the other. For {1, 1, 3}: "a" goes to 1, "b" pushes it to 2,
    // and 3 is then the place right behind "a", so the three rows form one block.
    const struct
    {
        const char *why;
        std::vector<int> at;
        QStringList expected;
        int first, last;
    } cases[] = {
        {"appended in order", {2, 3, 4}, {"o0", "o1", "a", "b", "c"}, 2, 4},
        {"past the end, each appended", {-1, 99, 5}, {"o0", "o1", "a", "b", "c"}, 2, 4},
        {"from a place on", {1, 2, 3}, {"o0", "a", "b", "c", "o1"}, 1, 3},
        {"at the top", {0, 1, 2}, {"a", "b", "c", "o0", "o1"}, 0, 2},
        {"each before the one before", {1, 1, 1}, {"o0", "c", "b", "a", "o1"}, 1, 3},
        {"mixed, yet side by side", {1, 1, 3}, {"o0", "b", "a", "c", "o1"}, 1, 3},
    };
    for (const auto &c : cases) {
        TPartsListModel m(1);
        m.AppendRow(row("o0"));
        m.AppendRow(row("o1"));
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        TRowInsertions batch;
        // The rows are named a, b, c in the order of adding, so the expected list shows where each
        // one ended.
        for (size_t k = 0; k < c.at.size(); ++k)
            batch.Add(c.at[k], row(QString(QChar(u'a' + char16_t(k)))));
        m.InsertRows(std::move(batch));
        EXPECT_EQ(partNos(m), c.expected) << c.why;
        ASSERT_EQ(inserted.size(), 1) << c.why;
        EXPECT_EQ(inserted[0][1].toInt(), c.first) << c.why;
        EXPECT_EQ(inserted[0][2].toInt(), c.last) << c.why;
    }
}

// Any order of places gives the rows that inserting them one at a time gives.
TEST(PartsListModel, InsertionsInAnyOrderEndWhereOneAtATimeWouldPutThem)
{
    // A fixed seed, so a failing round comes back in the next run.
    std::mt19937 random(46);
    for (int round = 0; round < 300; ++round) {
        const int old = int(random() % 6);
        const int added = 1 + int(random() % 7);
        TPartsListModel m(1);
        QStringList expected;
        for (int i = 0; i < old; ++i) {
            m.AppendRow(row(QStringLiteral("o%1").arg(i)));
            expected << QStringLiteral("o%1").arg(i);
        }
        TRowInsertions batch;
        QString places;
        for (int k = 0; k < added; ++k) {
            // The list holds old + k rows at this point, so the places run from -1 to one past the
            // end.
            const int at = int(random() % unsigned(old + k + 3)) - 1; // -1 and past the end too
            const QString name = QStringLiteral("n%1").arg(k);
            batch.Add(at, row(name));
            // The model for comparison inserts at once instead of in a batch. Anything negative or
            // beyond the end is appended.
            expected.insert(at < 0 || at > expected.size() ? expected.size() : at, name);
            places += QString::number(at) + u' ';
        }
        m.InsertRows(std::move(batch));
        // Stops at the first wrong round and prints its places, which are enough to repeat it by
        // hand.
        ASSERT_EQ(partNos(m), expected) << old << " rows, places " << places.toStdString();
    }
}

TEST(PartsListModel, AnInlineEditOfAnyCellRechecksTheQuantity)
{
    TPartsListModel m(1);
    // AppendRow takes the quantity as it is; only an edit through setData applies the rule.
    m.AppendRow(row("1", "abc")); // as the row editor may leave it
    m.AppendRow(row("2", "12"));
    // The edit touches the remarks, yet the quantity "abc" of the same row becomes "1". Code that
    // edits a cell must therefore expect a second one to change.
    EXPECT_TRUE(m.setData(m.index(0, PartsListColumn::Remarks), "urgent"));
    EXPECT_EQ(m.Row(0).Caption, "1");
    EXPECT_EQ(m.Row(0).SubItems[SubItem::Remarks], "urgent");
    EXPECT_TRUE(m.setData(m.index(1, PartsListColumn::Quantity), "-3"));
    EXPECT_EQ(m.Row(1).Caption, "1");
    EXPECT_TRUE(m.setData(m.index(1, PartsListColumn::Quantity), "12"));
    EXPECT_EQ(m.Row(1).Caption, "12");
}

TEST(PartsListModel, CellsShowTheRowColourAndTheColumnsAlignment)
{
    TPartsListModel m(2);
    TPartsListRow r = row("100");
    // The lowest byte is red, so the value reads backwards against QColor: FF, F7, F0.
    r.Links.RowColor = 0x00F0F7FF; // $00BBGGRR: a pale blue
    m.AppendRow(r);
    const auto background = [&](int column) {
        return m.data(m.index(0, column), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(PartsListColumn::Type), QColor(0xFF, 0xF7, 0xF0));
    // The row number column keeps its grey whatever colour the row has.
    EXPECT_EQ(background(PartsListColumn::RowNo), QColor(0xF3, 0xF3, 0xF3));
    const auto aligned = [&](int column) {
        // The role also carries the vertical alignment, which the mask removes before the
        // comparison.
        return m.data(m.index(0, column), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(aligned(PartsListColumn::PartNo), Qt::AlignRight);
    EXPECT_EQ(aligned(PartsListColumn::RowNo), Qt::AlignRight);
    EXPECT_EQ(aligned(PartsListColumn::Type), Qt::AlignLeft);
    EXPECT_EQ(m.headerData(PartsListColumn::RowNo, Qt::Horizontal).toString(), "#");
    // The quantity and the 20 sub-items.
    EXPECT_EQ(m.columnCount(), 21);
}
