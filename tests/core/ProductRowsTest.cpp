/*
 * Tests the product row store directly and then through the list model. Helpers build rows and
 * flatten the store into lists, so several tests compare two independent routes to one answer:
 * explicit walk against ForEach, number sort against key sort, indexed look-up against linear
 * search. The model tests fill the store between BeginRebuild and EndRebuild and then change it
 * through the model, with QAbstractItemModelTester watching its signals and indexes. Random data
 * comes from a fixed seed, so a failure repeats.
 */
#include "core/ProductRows.h"

#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <climits>
#include <gtest/gtest.h>

namespace {

// An empty typeCode is replaced by "T-" and the part number, so data("1") has the type code "T-1"
// and this helper cannot make a row without one.
TProductData data(const QString &partNo, int sortKey = 0, const QString &typeCode = QString())
{
    TProductData d;
    d.PartNo = partNo;
    d.SortKey = sortKey;
    d.TypeCode = typeCode.isEmpty() ? QStringLiteral("T-") + partNo : typeCode;
    return d;
}

// Every row in tree order by the explicit walk.
QList<TProductNode *> walk(const TProductRowStore &rows)
{
    QList<TProductNode *> list;
    // A null argument asks for the first row and a null result ends the walk, so an empty store
    // gives an empty list.
    for (TProductNode *n = rows.NextInTreeOrder(nullptr); n; n = rows.NextInTreeOrder(n))
        list.append(n);
    return list;
}

TEST(ProductRowStore, TreeOrderWalksAgree)
{
    TProductRowStore rows;
    // The tree is 1 > g > (c1, c2), followed by 2. Tree order is therefore 1, g, c1, c2, 2, and
    // position 2 holds c1, two levels below the top.
    TProductNode *a = rows.AddRoot(data("1"));
    TProductNode *g = rows.Add(a, data("g"));
    rows.Add(g, data("c1"));
    rows.Add(g, data("c2"));
    rows.AddRoot(data("2"));
    QList<TProductNode *> forEach;
    rows.ForEach([&](TProductNode *n) {
        forEach.append(n);
        return true;
    });
    EXPECT_EQ(walk(rows), forEach);
    ASSERT_EQ(forEach.size(), 5);
    EXPECT_EQ(rows.Count(), 5);
    EXPECT_EQ(forEach[2]->Data.PartNo, u"c1");
    EXPECT_EQ(forEach[2]->Level(), 2);
    EXPECT_EQ(rows.FindFirst([](const TProductNode &n) { return n.Data.PartNo.startsWith(u'c'); }),
              forEach[2]);

    // The whole subtree goes, not just the direct child: g, c1 and c2 leave 5 - 3 = 2 rows. The
    // pointers collected for them in forEach are not used again.
    rows.DeleteChildren(a);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("c1")), nullptr);
    // A row whose children went is a leaf again for every walk.
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(walk(rows), (QList<TProductNode *>{a, rows.RootAt(1)}));
    // The key is appended to, not assigned. True sorts descending, so "2" moves ahead of "1"; the
    // pointer a stays usable because sorting moves rows without replacing their nodes.
    rows.Sort([](const TProductData &d, std::u32string &key) { key += d.PartNo.toStdU32String(); },
              true);
    EXPECT_EQ(walk(rows), (QList<TProductNode *>{rows.RootAt(0), a}));
}

// The sort by sort numbers puts the rows where the Type column's sort does: signed numbers,
// the extremes, ties kept in their order, children sorted under their parents.
TEST(ProductRowStore, SortBySortNumberIsTheTypeColumnsSort)
{
    // Part numbers count up in the order of adding, and each 5 also uses three for its children.
    // The first INT_MIN thus becomes "10" (0 to 3 for the first 5 and its children, 4, 5 to 8 for
    // the second, 9) and the other one "19"; a stable sort must put "10" first.
    const int numbers[] = {5, -3, 5, 0, INT_MIN, INT_MAX, -3, 70000, 5, 1, INT_MIN, 0};
    const auto fill = [&numbers](TProductRowStore &rows) {
        int n = 0;
        for (const int number : numbers) {
            TProductNode *row = rows.AddRoot(data(QString::number(n++), number));
            if (number == 5) {
                // The children's sort numbers 2, -1, 2 must end as -1, 2, 2, with the two equal
                // ones still in the order they were added.
                rows.Add(row, data(QString::number(n++), 2));
                rows.Add(row, data(QString::number(n++), -1));
                rows.Add(row, data(QString::number(n++), 2));
            }
        }
    };
    TProductRowStore byKey;
    TProductRowStore byNumber;
    fill(byKey);
    fill(byNumber);
    byKey.Sort([](const TProductData &row,
                  std::u32string &key) { ProductListSortKey(row, ProductListColumns::kType, key); },
               false);
    byNumber.SortBySortNumber();
    // Each entry pairs the part number with the row's own idea of its position, such as "10@0", so
    // a row number left stale by a sort shows up as well as a wrong order.
    const auto order = [](const TProductRowStore &rows) {
        QStringList list;
        rows.ForEach([&list](TProductNode *n) {
            list.append(n->Data.PartNo + u'@' + QString::number(n->Row()));
            return true;
        });
        return list;
    };
    EXPECT_EQ(order(byNumber), order(byKey));
    EXPECT_EQ(byNumber.RootAt(0)->Data.SortKey, INT_MIN);
    EXPECT_EQ(byNumber.RootAt(0)->Data.PartNo, u"10");
}

// The index must give what a linear walk gives: the first row in tree order, whether it is
// kept from the first row on or made at the first look-up.
class PartNoIndexModes : public ::testing::TestWithParam<bool>
{
};

TEST_P(PartNoIndexModes, MatchesTheLinearWalk)
{
    TProductRowStore rows;
    if (GetParam())
        rows.IndexRowsAsAdded();
    // 300 rows share 60 possible part numbers, so duplicates are certain and the test turns on
    // which of them comes first.
    QRandomGenerator random(7);
    QList<TProductNode *> roots;
    for (int i = 0; i < 300; ++i)
        roots.append(rows.AddRoot(data(QString::number(random.bounded(60)), random.bounded(50))));
    // All 60 possible numbers are looked up, so one that no row has must give null both ways. A
    // failed ASSERT leaves only this lambda; the test itself goes on.
    const auto check = [&rows] {
        for (int p = 0; p < 60; ++p) {
            const QString partNo = QString::number(p);
            const TProductNode *linear =
                rows.FindFirst([&](const TProductNode &n) { return n.Data.PartNo == partNo; });
            ASSERT_EQ(rows.FindByPartNo(partNo), linear) << p;
        }
    };
    // Without IndexRowsAsAdded, this is the first look-up and so makes the index. The later checks
    // then test that it follows added, sorted and deleted rows.
    check();
    // Children (copies of other rows) come before later roots in tree order.
    for (int i = 0; i < 40; ++i) {
        TProductNode *parent = roots[random.bounded(roots.size())];
        TProductNode *group = rows.Add(parent, data(QStringLiteral("group")));
        rows.Add(group, data(QString::number(random.bounded(60))));
    }
    check();
    rows.Sort([](const TProductData &r, std::u32string &key) { ProductListSortKey(r, 1, key); },
              false);
    check();
    rows.Sort([](const TProductData &r, std::u32string &key) { ProductListSortKey(r, 2, key); },
              true);
    check();
    // The list roots keeps the order of adding, so these are the rows added as numbers 0, 7, ...
    // 63, wherever the two sorts have put them since.
    for (int i = 0; i < 10; ++i)
        rows.DeleteChildren(roots[i * 7]);
    check();
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("10")),
              rows.FindByPartNo(QStringLiteral("10")));          // stable
    // The second character is the letter O, not a zero.
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("1O")), nullptr); // exact text only
}

INSTANTIATE_TEST_SUITE_P(ProductRowStore, PartNoIndexModes, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "AsAdded" : "OnFirstLookUp"; });

// Reads the store and not the model, so rows below the top level are left out and hidden top-level
// rows would be included.
QStringList rootTexts(const TProductRowStore &rows, int column)
{
    QStringList list;
    for (int i = 0; i < rows.RootCount(); ++i)
        list.append(ProductListColumnText(rows.RootAt(i)->Data, column, {}));
    return list;
}

TEST(ProductListModel, SortsByTheColumnsRules)
{
    TProductListModel model;
    // Attached before the rebuild, so that the rebuild's own signals are checked too; in Fatal
    // mode a violation aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.BeginRebuild();
    const char *partNos[] = {"10", "9", "100", "11"};
    const int sortKeys[] = {3, 40, 1, 2};
    const char *kinds[] = {"X", "", "F", "A"};
    for (int i = 0; i < 4; ++i) {
        TProductData d = data(QString::fromLatin1(partNos[i]), sortKeys[i]);
        d.ButtonCode = QString::fromLatin1(kinds[i]);
        model.Rows().AddRoot(std::move(d));
    }
    model.EndRebuild();

    // Part numbers sort by value: plain text order would give 10, 100, 11, 9.
    model.sort(ProductListColumns::kPartNo, Qt::AscendingOrder);
    EXPECT_EQ(rootTexts(model.Rows(), 2), (QStringList{"9", "10", "11", "100"}));
    model.sort(ProductListColumns::kPartNo, Qt::DescendingOrder);
    EXPECT_EQ(rootTexts(model.Rows(), 2), (QStringList{"100", "11", "10", "9"}));
    // The sort keys 1, 2, 3, 40 belong to 100, 11, 10, 9. By text, "T-10" would come first.
    model.sort(ProductListColumns::kType, Qt::AscendingOrder); // by sort key, not by text
    EXPECT_EQ(rootTexts(model.Rows(), 2), (QStringList{"100", "11", "10", "9"}));
    // The kinds in order are "", A, F, X, so the row without a kind leads.
    model.sort(ProductListColumns::kStripe, Qt::AscendingOrder); // kind, code units
    EXPECT_EQ(rootTexts(model.Rows(), 2), (QStringList{"9", "11", "100", "10"}));
    EXPECT_EQ(model.index(0, 2).data().toString(), u"9");
}

TEST(ProductListModel, HidingManyRowsIsOneLayoutChangeAndKeepsShownRows)
{
    // Every row hidden by its own flag, or only the root rows (here all of them, without rows
    // below them or with one).
    for (const int way : {0, 1, 2}) {
        TProductListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.BeginRebuild();
        for (int i = 0; i < 1000; ++i)
            model.Rows().AddRoot(data(QString::number(i), i));
        if (way == 2)
            model.Rows().Add(model.Rows().RootAt(1), data(QStringLiteral("child"), 1));
        model.EndRebuild();
        TProductNode *kept = model.Rows().RootAt(501);
        // A persistent index is carried along by the model through a layout change. Column 2 is
        // used so that a model restoring only the row would fail.
        const QPersistentModelIndex keptIndex(model.IndexFromNode(kept, 2));
        const QPersistentModelIndex hiddenIndex(model.index(500, 0));

        QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
        const auto even = [](const TProductNode &n) {
            return n.Level() == 0 && n.Data.SortKey % 2 == 0;
        };
        if (way == 0)
            model.SetRowsHidden(even);
        else
            model.SetRootRowsHidden(even);
        EXPECT_EQ(layouts.count(), 1) << way;
        EXPECT_EQ(model.rowCount(), 500) << way;
        ASSERT_TRUE(keptIndex.isValid()) << way;
        // Row 501 is odd, and the odd rows before it are 1 to 499, which makes 250 of them.
        EXPECT_EQ(keptIndex.row(), 250) << way;
        EXPECT_EQ(keptIndex.column(), 2) << way;
        EXPECT_EQ(model.NodeFromIndex(keptIndex), kept) << way;
        EXPECT_EQ(model.IndexFromNode(kept).row(), 250) << way;
        EXPECT_FALSE(hiddenIndex.isValid()) << way;
        EXPECT_FALSE(model.IndexFromNode(model.Rows().RootAt(500)).isValid()) << way;
        // Hidden rows stay in the store and in its walks.
        EXPECT_EQ(model.Rows().FindByPartNo(QStringLiteral("500")), model.Rows().RootAt(500));

        model.ShowAllRows();
        EXPECT_EQ(model.rowCount(), 1000) << way;
        EXPECT_EQ(keptIndex.row(), 501) << way;
        EXPECT_EQ(model.IndexFromNode(model.Rows().RootAt(500)).row(), 500) << way;
    }
}

// Showing and hiding that leaves every flag as it was leaves the view alone: no layout change,
// so no repaint and no walk of the rows; the count of hidden rows follows every change.
TEST(ProductListModel, ShowAndHideThatChangeNothingSignalNothing)
{
    TProductListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.BeginRebuild();
    for (int i = 0; i < 10; ++i)
        model.Rows().AddRoot(data(QString::number(i), i));
    model.EndRebuild();
    TProductNode *parent = model.Rows().RootAt(3);
    model.AddRow(parent, data(QStringLiteral("30")));
    // The spies start after AddRow, so its signals do not enter the counts below.
    QSignalSpy before(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy after(&model, &QAbstractItemModel::layoutChanged);
    const auto odd = [](const TProductNode &n) { return n.Data.SortKey % 2 == 1; };

    model.ShowAllRows();
    model.SetRowsHidden([](const TProductNode &) { return false; });
    model.SetRowHidden(model.Rows().RootAt(0), false);
    EXPECT_EQ(after.count(), 0);

    // Rows 1, 3, 5, 7 and 9 are hidden. Row 3 has a child that disappears with it but carries no
    // flag of its own, so the count is 5 and not 6.
    model.SetRootRowsHidden(odd);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(model.Rows().HiddenCount(), 5);
    model.SetRootRowsHidden(odd);
    model.SetRowHidden(model.Rows().RootAt(1), true);
    EXPECT_EQ(after.count(), 1);
    // The child's own flag raises the hidden count to 6 and deleting the child must bring it back
    // to 5. The two calls together account for the two further layout changes.
    model.SetRowHidden(parent->Child(0), true);
    model.DeleteChildren(parent); // the hidden child goes with its row
    EXPECT_EQ(model.Rows().HiddenCount(), 5);
    EXPECT_EQ(after.count(), 3);
    model.ShowAllRows();
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.Rows().HiddenCount(), 0);
    EXPECT_EQ(before.count(), after.count());
    EXPECT_EQ(after.count(), 4);
}

TEST(ProductListModel, ChildrenAddedAndDeletedInOneBracket)
{
    TProductListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.BeginRebuild();
    TProductNode *article = model.Rows().AddRoot(data("1"));
    article->HasPlaceholder = true;
    model.Rows().AddRoot(data("2"));
    model.EndRebuild();
    // A plain index may be kept across the updates here only because the article stays at row 0 of
    // the top level.
    const QModelIndex articleIndex = model.index(0, 0);
    EXPECT_TRUE(model.hasChildren(articleIndex)); // the placeholder offers expansion
    EXPECT_EQ(model.rowCount(articleIndex), 0);

    // The first pass starts from a placeholder without children, the second from the group made by
    // the first; both must end in the same tree.
    for (int pass = 0; pass < 2; ++pass) {
        model.BeginUpdate();
        model.DeleteChildren(article);
        article->HasPlaceholder = false;
        TProductNode *group = model.AddRow(article, data(QString()));
        model.AddRow(group, data("2"));
        model.AddRow(group, data("3"));
        model.EndUpdate();
        EXPECT_EQ(model.rowCount(articleIndex), 1);
        const QModelIndex groupIndex = model.index(0, 0, articleIndex);
        EXPECT_EQ(model.rowCount(groupIndex), 2);
        EXPECT_EQ(model.parent(model.index(1, 0, groupIndex)), groupIndex);
    }
    // Article 1, its group, the children 2 and 3, and the root 2 make five. Had the second pass
    // kept the first one's group, there would be eight.
    EXPECT_EQ(model.Rows().Count(), 5);
    // The first "2" in tree order is now the child under article 1.
    EXPECT_EQ(model.Rows().FindByPartNo(QStringLiteral("2"))->Level(), 2);
}

} // namespace
