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

} // namespace
