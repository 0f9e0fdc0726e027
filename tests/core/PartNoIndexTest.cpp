#include "core/PartNoIndex.h"

#include "core/ProductRows.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

std::vector<const TProductNode *> rowsOf(const TPartNoIndex &index, const QString &partNo)
{
    std::vector<const TProductNode *> found;
    index.ForEachRow(partNo, [&found](TProductNode *n) { found.push_back(n); });
    std::sort(found.begin(), found.end());
    return found;
}

// Many rows on few part numbers, taken out in random order: every removal must keep the rest
// findable (a removal that leaves a gap in a run of entries would hide those after it).
TEST(PartNoIndex, InsertAndRemoveKeepEveryOtherRowFindable)
{
    QRandomGenerator random(11);
    std::vector<std::unique_ptr<TProductNode>> nodes;
    for (int i = 0; i < 3000; ++i) {
        TProductData d;
        d.PartNo = QString::number(random.bounded(150));
        nodes.push_back(std::make_unique<TProductNode>(std::move(d)));
    }
    TPartNoIndex index;
    std::map<QString, std::vector<const TProductNode *>> expected;
    for (const auto &n : nodes) {
        index.Insert(n.get());
        expected[n->Data.PartNo].push_back(n.get());
    }
    const auto check = [&] {
        int total = 0;
        for (auto &[partNo, rows] : expected) {
            std::sort(rows.begin(), rows.end());
            ASSERT_EQ(rowsOf(index, partNo), rows) << partNo.toStdString();
            total += int(rows.size());
        }
        EXPECT_EQ(index.Count(), total);
    };
    check();
    std::vector<TProductNode *> order;
    for (const auto &n : nodes)
        order.push_back(n.get());
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    for (size_t k = 0; k < order.size(); ++k) {
        index.Remove(order[k]);
        auto &rows = expected[order[k]->Data.PartNo];
        rows.erase(std::find(rows.begin(), rows.end(), order[k]));
        if (k % 250 == 0)
            check();
    }
    check();
    EXPECT_EQ(index.Count(), 0);

    // A node that was never added, or is gone already, changes nothing.
    index.Insert(nodes[0].get());
    index.Remove(nodes[1].get());
    index.Remove(nodes[0].get());
    index.Remove(nodes[0].get());
    EXPECT_EQ(index.Count(), 0);
    EXPECT_TRUE(rowsOf(index, nodes[0]->Data.PartNo).empty());
    EXPECT_TRUE(rowsOf(TPartNoIndex(), QStringLiteral("1")).empty());
}

// Rows placed many at once, beside rows placed one by one and into a table that has to grow
// on the way: each is found as if inserted alone, and taken out again.
TEST(PartNoIndex, RowsPlacedTogetherAreFoundAsThoseInsertedAlone)
{
    QRandomGenerator random(3);
    std::vector<std::unique_ptr<TProductNode>> nodes;
    for (int i = 0; i < 5000; ++i) {
        TProductData d;
        d.PartNo = QString::number(random.bounded(400));
        nodes.push_back(std::make_unique<TProductNode>(std::move(d)));
    }
    TPartNoIndex alone;
    TPartNoIndex together;
    std::vector<TPartNoIndex::Entry> batch;
    for (size_t i = 0; i < nodes.size(); ++i) {
        TProductNode *n = nodes[i].get();
        alone.Insert(n);
        // Batches of growing size, and single rows between them.
        if (i % 7 == 0) {
            together.Insert(n);
        } else {
            batch.push_back({n, TPartNoIndex::Hash(n->Data.PartNo)});
            if (batch.size() == i / 4 + 1 || i + 1 == nodes.size()) {
                together.InsertMany(batch);
                batch.clear();
            }
        }
    }
    together.InsertMany(batch);
    together.InsertMany({});
    ASSERT_EQ(together.Count(), alone.Count());
    for (int p = 0; p < 401; ++p) {
        const QString partNo = QString::number(p);
        ASSERT_EQ(rowsOf(together, partNo), rowsOf(alone, partNo)) << p;
    }
    std::map<QString, std::vector<const TProductNode *>> left;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i % 2 == 0)
            together.Remove(nodes[i].get());
        else
            left[nodes[i]->Data.PartNo].push_back(nodes[i].get());
    }
    for (auto &[partNo, rows] : left) {
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rowsOf(together, partNo), rows) << partNo.toStdString();
    }
}

} // namespace
