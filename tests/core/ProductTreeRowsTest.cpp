// Which result rows a tree node stands for, the tree filter over the nodes, and how a node
// is drawn.
#include "core/ProductTreeRows.h"

#include "core/ProductRowBuilder.h"
#include "core/ProductTreeBuild.h"
#include "core/ProductTreeStyle.h"
#include "support/SampleCatalogue.h"

#include <QAbstractItemModelTester>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

TTreeNodeData node(const char *caption, std::int32_t id)
{
    TTreeNodeData d;
    d.Caption = QString::fromUtf8(caption);
    d.NodeId = id;
    return d;
}

TProductTreeInput sampleTreeInput()
{
    TProductTreeInput input;
    input.TreeNodes = &SampleTable("TREENODES_");
    input.ShopNodeIds = &SampleTable("QuobelNodeID");
    input.NodeNames = &SampleTable("NodeNames");
    input.LanguageNumber = 2;
    return input;
}

// A node click by the rule as written: every node of the subtree is visited, and every root
// row whose tree node ids hold the visited node's id is shown.
std::vector<int> rowsByTheWalk(TProductTreeNode *node,
                               const std::map<int, std::vector<int>> &rowsOfId)
{
    std::set<int> shown;
    TProductTreeModel::ForSubtree(node, [&](TProductTreeNode *visited) {
        const auto it = rowsOfId.find(visited->Data.NodeId);
        if (it != rowsOfId.end())
            shown.insert(it->second.begin(), it->second.end());
    });
    return {shown.begin(), shown.end()};
}

TEST(TreeNodeRows, EveryNodeOfTheSampleShowsTheRowsOfItsWalk)
{
    TProductRowStore rows;
    TRowBuildOptions options;
    options.Range = TProductRangeKind::Worldwide;
    options.QuickDelivery = &SampleTable("LFP_EMEA");
    options.LanguageBlock = 6;
    IProductRowSources none;
    TProductRowBuilder(SampleArticleTables(), options, none).Build(rows);
    TProductTreeModel tree;
    ASSERT_TRUE(BuildProductTree(tree, sampleTreeInput()).SkippedLines.isEmpty());
    ASSERT_EQ(tree.Count(), 1650);

    std::map<int, std::vector<int>> rowsOfId;
    for (int i = 0; i < rows.RootCount(); ++i) {
        const auto &ids = rows.RootAt(i)->Data.TreeNodeIds;
        std::set<int> own(ids.begin() + 1, ids.end());
        for (int id : own)
            rowsOfId[id].push_back(i);
    }
    // Without list filters a row goes by its tree node ids alone: rows with the same ids are
    // one case, which keeps the comparison over every node quick.
    std::map<std::array<std::int16_t, 11>, std::vector<int>> rowsOfIds;
    for (int i = 0; i < rows.RootCount(); ++i)
        rowsOfIds[rows.RootAt(i)->Data.TreeNodeIds].push_back(i);
    std::vector<TProductData> cases;
    std::vector<const std::vector<int> *> caseRows;
    for (const auto &[ids, of] : rowsOfIds) {
        cases.push_back(rows.RootAt(of.front())->Data);
        caseRows.push_back(&of);
    }

    const TListFilters noFilters;
    const TSearchKeyIndex noKeys;
    int compared = 0;
    tree.ForEach([&](TProductTreeNode *node) {
        const TTreeNodeRowTest belongs(node, noFilters, noKeys);
        std::vector<int> shown;
        for (size_t c = 0; c < cases.size(); ++c) {
            if (belongs(cases[c]))
                shown.insert(shown.end(), caseRows[c]->begin(), caseRows[c]->end());
        }
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown, rowsByTheWalk(node, rowsOfId)) << "node " << node->Data.NodeId;
        ++compared;
    });
    EXPECT_EQ(compared, 1650);
    // The root stands for every article placed in the tree, and only for those.
    const TTreeNodeRowTest root(tree.First(), noFilters, noKeys);
    int placed = 0;
    int shown = 0;
    for (int i = 0; i < rows.RootCount(); ++i) {
        const TProductData &d = rows.RootAt(i)->Data;
        placed += d.TreeNodeIds[1] != 0 ? 1 : 0;
        shown += root(d) ? 1 : 0;
    }
    EXPECT_EQ(shown, placed);
    EXPECT_LT(shown, rows.RootCount());
}

TEST(TreeNodeRows, SpecialNodesAndFilters)
{
    TProductTreeModel tree;
    TProductTreeNode *root = tree.AddNode(nullptr, node("root", 1));
    TProductTreeNode *leaf = tree.AddNode(root, node("leaf", 7));
    TProductTreeNode *zero = tree.AddNode(nullptr, node("zero", 0));
    TProductTreeNode *keys = tree.AddNode(nullptr, node("keys", 8500));
    TProductTreeNode *filter3 = tree.AddNode(nullptr, node("f3", 8503));
    TProductTreeNode *big = tree.AddNode(nullptr, node("big", 70000));

    TProductData inLeaf;
    inLeaf.PartNo = "1";
    inLeaf.TypeCode = "DSBC";
    inLeaf.TreeNodeIds[3] = 7;
    inLeaf.InFilterList[3] = true;
    TProductData elsewhere;
    elsewhere.PartNo = "2";
    elsewhere.TypeCode = "ADN";
    elsewhere.TreeNodeIds[1] = 9;
    // 70000 as a 16-bit id.
    elsewhere.TreeNodeIds[2] = static_cast<std::int16_t>(70000 - 65536);

    TAddSearchKey k;
    k.Fields[1] = "2";
    const TSearchKeyTable keyList({k});
    const TSearchKeyIndex index(keyList);
    TListFilters typeFilter;
    typeFilter.TypeCode = WildcardPattern("ADN");
    const TListFilters none;

    const auto shows = [&](TProductTreeNode *n, const TListFilters &f, const TProductData &r) {
        return TTreeNodeRowTest(n, f, index)(r);
    };
    EXPECT_TRUE(shows(root, none, inLeaf));
    EXPECT_TRUE(shows(leaf, none, inLeaf));
    EXPECT_FALSE(shows(leaf, none, elsewhere));
    // With a list filter on, a row of the node that fails it stays hidden.
    EXPECT_FALSE(shows(root, typeFilter, inLeaf));
    // Node 0 stands for every row, under the filters.
    EXPECT_TRUE(shows(zero, none, elsewhere));
    EXPECT_FALSE(shows(zero, typeFilter, inLeaf));
    // The key and filter nodes go by their own lists whatever the filters say.
    EXPECT_TRUE(shows(keys, typeFilter, elsewhere));
    EXPECT_FALSE(shows(keys, none, inLeaf));
    EXPECT_TRUE(shows(filter3, typeFilter, inLeaf));
    EXPECT_FALSE(shows(filter3, none, elsewhere));
    // A node id beyond the rows' 16 bits matches none of them.
    EXPECT_FALSE(shows(big, none, elsewhere));
}

TEST(TreeNodeRows, FirstRowOfALevelFollowsTheListOrder)
{
    TProductRowStore rows;
    const auto add = [&](const char *partNo, std::int16_t level1, std::int16_t level2) {
        TProductData d;
        d.PartNo = partNo;
        d.TreeNodeIds[1] = level1;
        d.TreeNodeIds[2] = level2;
        return rows.AddRoot(std::move(d));
    };
    add("b", 5, 0);
    TProductNode *a = add("a", 5, 6);
    // A node whose rows come back after another node's keeps its first row.
    TProductNode *c = add("c", 7, 6);
    add("d", 5, 6);
    TTreeNodeFirstRows first;
    EXPECT_EQ(first.Find(rows, 5, 0)->PartNo, "b");
    EXPECT_EQ(first.Find(rows, 7, 0), &c->Data);
    EXPECT_EQ(first.Find(rows, 6, 1), &a->Data);
    EXPECT_EQ(first.Find(rows, 6, 0), nullptr);
    rows.Sort([](const TProductData &d, std::u32string &key) { key += d.PartNo.toStdU32String(); },
              false);
    EXPECT_EQ(first.Find(rows, 5, 0)->PartNo, "a");

    // Rows read for a later node answer an earlier one; a node with no row reads them all
    // and leaves the others found.
    TTreeNodeFirstRows later;
    EXPECT_EQ(later.Find(rows, 7, 0), &c->Data);
    EXPECT_EQ(later.Find(rows, 5, 0), &a->Data);
    EXPECT_EQ(later.Find(rows, 8, 0), nullptr);
    EXPECT_EQ(later.Find(rows, 7, 0), &c->Data);
    // Rows added after a look-up that stopped part way are read too.
    TProductNode *e = add("e", 9, 0);
    EXPECT_EQ(later.Find(rows, 9, 0), &e->Data);
    EXPECT_EQ(later.Find(rows, 5, 0), &a->Data);
}

TEST(TreeFilter, MatchesKeepTheirAncestorsAndMatchingHeadingsOnlyTheirMatches)
{
    TProductTreeModel tree;
    QAbstractItemModelTester tester(&tree);
    TProductTreeNode *root = tree.AddNode(nullptr, node("Catalogue", 1));
    TProductTreeNode *relays = tree.AddNode(root, node("Relays", 2));
    TProductTreeNode *interval = tree.AddNode(relays, node("Interval relays", 3));
    TProductTreeNode *power = tree.AddNode(relays, node("Power relays", 4));
    TProductTreeNode *valves = tree.AddNode(root, node("VALVES", 5));
    TProductTreeNode *solenoid = tree.AddNode(valves, node("Solenoid", 6));
    TProductTreeNode *manual = tree.AddNode(valves, node("Manual valve", 7));

    ApplyTreeFilter(tree, "VAL");
    EXPECT_TRUE(root->IsShown());
    EXPECT_TRUE(relays->IsShown());
    EXPECT_TRUE(interval->IsShown());
    EXPECT_FALSE(power->IsShown());
    EXPECT_TRUE(valves->IsShown());
    EXPECT_FALSE(solenoid->IsShown());
    EXPECT_TRUE(manual->IsShown());
    EXPECT_EQ(tree.rowCount(tree.IndexFromNode(valves)), 1);
    EXPECT_FALSE(tree.IndexFromNode(power).isValid());

    ApplyTreeFilter(tree, "");
    int shown = 0;
    tree.ForEach([&](TProductTreeNode *n) { shown += n->IsShown() ? 1 : 0; });
    EXPECT_EQ(shown, 7);
}

TEST(TreeNodeLook, HighlightedPiecesOfACaption)
{
    const auto pieces = HighlightPieces("Interval relays", "VAL");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->Before, "Inter");
    EXPECT_EQ(pieces->Match, "val");
    EXPECT_EQ(pieces->After, " relays");
    EXPECT_EQ(HighlightPieces("VALVES", "VAL")->Before, "");
    EXPECT_FALSE(HighlightPieces("Interval relays", ""));
    EXPECT_FALSE(HighlightPieces("Grippers", "VAL"));
}

TEST(TreeNodeLook, WeightAndSlantByLevelAndKind)
{
    TTreeStyleContext c;
    const auto style = [&](std::int32_t id, bool heading, int level, bool children,
                           bool starred = false) {
        TTreeNodeData d;
        d.NodeId = id;
        d.IsHeading = heading;
        d.Starred = starred;
        return ProductTreeNodeStyle(d, level, children, 19, c);
    };
    // Levels 0 and 1 are bold; a node that is no heading is italic instead.
    EXPECT_TRUE(style(1, true, 0, true).Bold);
    EXPECT_TRUE(style(2, true, 1, true).Bold);
    EXPECT_FALSE(style(3, true, 2, true).Bold);
    EXPECT_FALSE(style(4, false, 1, false).Bold);
    EXPECT_TRUE(style(4, false, 1, false).Italic);
    EXPECT_EQ(style(5, false, 3, false, true).TextColor, ProductTreeColors::Starred);
    // The thumbnail takes room only while the pictures are there.
    EXPECT_FALSE(style(5, false, 3, false).Thumbnail);
    c.PicturesAvailable = true;
    EXPECT_TRUE(style(5, false, 3, false).Thumbnail);
    EXPECT_FALSE(style(5, true, 3, true).Thumbnail);
    // The top-level nodes of the customer's data stand after the stripe and the check box.
    EXPECT_EQ(style(8503, false, 0, false).RowLeft, 11);
    EXPECT_EQ(style(9999, false, 0, false).RowLeft, 31);
    EXPECT_EQ(style(9999, false, 0, false).Stripe, ProductTreeColors::OutdatedStripe);
    EXPECT_FALSE(style(8001, false, 1, false).Highlighted);
}

} // namespace
