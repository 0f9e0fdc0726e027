// The product tree's build from its tables and the customer's nodes, and the region mask.
#include "core/ProductTreeBuild.h"

#include "core/CatalogueTreeAhead.h"
#include "core/ProductTreeModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// One look-up: the mask as hexadecimal text, the region counted from 0, and whether the mask is
// expected to mark it.
struct MaskCase
{
    const char *mask;
    int region;
    bool starred;
};

class RegionMask : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(RegionMask, MarksTheRegionsOfItsBits)
{
    const MaskCase c = GetParam();
    EXPECT_EQ(IsInRegionMask(QString::fromLatin1(c.mask), c.region), c.starred)
        << c.mask << " region " << c.region;
}

// Worked through for the odd masks: "1X" reads as 11, 0001 0001, so region 7 is marked and region
// 6 is not. "Z6" reads as 06, 0000 0110, which marks regions 5 and 6 only. "B" supplies four bits,
// for regions 0 to 3, so region 4 lies past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionMask,
    ::testing::Values(
        // "B6" reads 1011 0110, region r is bit r + 1 from the left.
        MaskCase{"B6", 0, true}, MaskCase{"B6", 1, false}, MaskCase{"B6", 2, true},
        MaskCase{"B6", 3, true}, MaskCase{"B6", 4, false}, MaskCase{"B6", 5, true},
        MaskCase{"B6", 6, true}, MaskCase{"B6", 7, false},
        // Lower-case digits count as upper-case.
        MaskCase{"b6", 2, true}, MaskCase{"b6", 7, false},
        // A mask too short for the region does not mark it.
        MaskCase{"B", 4, false}, MaskCase{"", 0, false},
        // A character that is no digit repeats the previous one, 0 at the start.
        MaskCase{"1X", 7, true}, MaskCase{"1X", 6, false}, MaskCase{"Z6", 0, false},
        MaskCase{"Z6", 5, true}));

// Five languages' worth of names per line is enough for language 2; the build reads 26.
THashedStringList names(int lines)
{
    QStringList l;
    for (int i = 0; i < lines; ++i) {
        for (int n = 1; n <= 26; ++n)
            l << QStringLiteral("L%1 node %2").arg(n).arg(i);
    }
    return THashedStringList(l);
}

// The catalogue's tables in language 2, region 2.
TProductTreeInput catalogueInput(const THashedStringList &tree, const THashedStringList &shop,
                                 const THashedStringList &nodeNames)
{
    // The input holds pointers to the caller's lists, not copies, so the lists must outlive each
    // use of it. This is why the tests keep them in named variables instead of passing
    // temporaries.
    TProductTreeInput input;
    input.TreeNodes = &tree;
    input.ShopNodeIds = &shop;
    input.NodeNames = &nodeNames;
    input.LanguageNumber = 2;
    input.RegionIndex = 2;
    input.VersionText = QStringLiteral("2026.12");
    return input;
}

QList<const TProductTreeNode *> nodesInOrder(const TProductTreeModel &model)
{
    // The list is in tree order, each node before its children and those before its next sibling.
    QList<const TProductTreeNode *> nodes;
    model.ForEach([&](TProductTreeNode *n) { nodes.append(n); });
    return nodes;
}

TEST(ProductTreeBuild, CatalogueLinesWithMissingParentsAndBrokenIds)
{
    // Each line is id;parent;mark. An X makes a heading, other text is a region mask and an empty
    // mark leaves the node unstarred. A parent of 0, or one not found, puts the node at the top
    // level.
    const THashedStringList tree({
        "1;0;X",  // 0 root
        "2;1;X",  // 1
        "3;2;B6", // 2 leaf with a mask
        "4;99;",  // 3 parent missing: top level
        "x5;1;",  // 4 id no number: left out
        "6;abc;", // 5 parent no number: left out
        "7;2;",   // 6
        "8;0;X",  // 7 a second top-level node
    });
    const THashedStringList shop({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"});
    const THashedStringList nodeNames = names(8);
    TProductTreeInput input = catalogueInput(tree, shop, nodeNames);

    TProductTreeModel model;
    const TProductTreeBuildResult result = BuildProductTree(model, input);
    EXPECT_EQ(result.SkippedLines, QStringList({"TREENODES_ 5: x5;1;", "TREENODES_ 6: 6;abc;"}));

    // The top level holds nodes 1, 4 and 8, in table order.
    ASSERT_EQ(model.TopLevelCount(), 3);
    const TProductTreeNode *root = model.TopLevelAt(0);
    // The version text goes before the caption of the first line only; node 3 below has its plain
    // name.
    EXPECT_EQ(root->Data.Caption, "2026.12 L2 node 0");
    EXPECT_TRUE(root->Data.IsHeading);
    EXPECT_EQ(model.TopLevelAt(1)->Data.NodeId, 4);
    EXPECT_EQ(model.TopLevelAt(2)->Data.NodeId, 8);

    const TProductTreeNode *heading = root->Child(0);
    ASSERT_EQ(heading->ChildCount(), 2);
    const TProductTreeNode *leaf = heading->Child(0);
    EXPECT_EQ(leaf->Data.NodeId, 3);
    EXPECT_EQ(leaf->Data.Caption, "L2 node 2");
    EXPECT_EQ(leaf->Data.ShopNodeId, "s2");
    EXPECT_EQ(leaf->Data.LineIndex, 2);
    EXPECT_FALSE(leaf->Data.IsHeading);
    // Region 2 is the third bit of 1011 0110, which is set.
    EXPECT_TRUE(leaf->Data.Starred);
    EXPECT_EQ(heading->Child(1)->Data.NodeId, 7);
    // The two skipped lines still count: node 7 keeps index 6, the place of its name and shop id
    // in the other tables. Counting accepted nodes instead would shift the captions after a bad
    // line.
    EXPECT_EQ(heading->Child(1)->Data.LineIndex, 6);
    EXPECT_FALSE(heading->Child(1)->Data.Starred);
}

TEST(ProductTreeBuild, RegionOneLeavesTheMaskedLeafUnstarredAndTheRootNeverStarred)
{
    const THashedStringList tree({"1;0;FF", "2;1;B6", "3;1;X"});
    TProductTreeInput input;
    // Only the tree table is given. The name and shop tables stay unset, and the test looks at
    // flags alone.
    input.TreeNodes = &tree;
    input.RegionIndex = 1;
    TProductTreeModel model;
    BuildProductTree(model, input);
    const TProductTreeNode *root = model.TopLevelAt(0);
    // FF has every bit set, so its mask would star region 1; being the root overrides that. In B6
    // the second bit is 0, so node 2 stays unstarred because of its mask.
    EXPECT_FALSE(root->Data.Starred);
    EXPECT_FALSE(root->Child(0)->Data.Starred);
    EXPECT_FALSE(root->Child(1)->Data.Starred); // a heading is never starred
    EXPECT_TRUE(root->Child(1)->Data.IsHeading);
}

TEST(ProductTreeBuild, ParentIsTheFirstNodeInTreeOrderWithTheId)
{
    // Node 3 appears twice: the one below node 2 comes first in tree order although it
    // was added later.
    const THashedStringList tree({"1;0;X", "2;1;X", "3;1;X", "3;2;X", "5;3;"});
    TProductTreeInput input;
    input.TreeNodes = &tree;
    TProductTreeModel model;
    BuildProductTree(model, input);
    const TProductTreeNode *below2 = model.TopLevelAt(0)->Child(0)->Child(0);
    ASSERT_EQ(below2->Data.NodeId, 3);
    ASSERT_EQ(below2->ChildCount(), 1);
    EXPECT_EQ(below2->Child(0)->Data.NodeId, 5);
    // The public look-up must choose the same duplicate as the build did when it placed node 5.
    EXPECT_EQ(model.FindFirst(3), below2);
}

TEST(ProductTreeBuild, CustomerNodesAndTopLevelNodesFollowTheCatalogue)
{
    const THashedStringList tree({"1;0;X", "2;1;"});
    TProductTreeInput input;
    input.TreeNodes = &tree;
    // Each entry is a line in the tree table's form and a caption of its own. 8000 and its child
    // 8001 start a new top-level branch, while 8002 hangs below the catalogue's node 1.
    input.CustomerNodes = {{"8000;0;X", "Our parts"},     {"8001;8000;", "Valves"},
                           {"8002;1;", "Under the root"}, {"7000;0;", "out of range"},
                           {"8500;0;", "out of range"},   {"a;0;", "no number"}};
    // The two optional flags say whether the node has a check box and whether it is checked; left
    // out, both are false.
    input.TopLevelNodes = {{8500, "Keys"},
                           {8503, "Filter 3"},
                           {9999, "Phased out", true, true},
                           {9001, "Products 2", true, false}};
    TProductTreeModel model;
    const TProductTreeBuildResult result = BuildProductTree(model, input);
    // These are 7000, 8500 and the line without a number. Node 8500 still appears in the ids
    // below, because the top-level list adds one of its own.
    EXPECT_EQ(result.SkippedLines.size(), 3);

    const QList<const TProductTreeNode *> nodes = nodesInOrder(model);
    QList<int> ids;
    for (const TProductTreeNode *n : nodes)
        ids.append(n->Data.NodeId);
    // Customer nodes come after the catalogue's among the same parent's children, hence 8002 after
    // 2. The top-level nodes close the tree in the order given, not by id: 9999 stands before
    // 9001.
    EXPECT_EQ(ids, QList<int>({1, 2, 8002, 8000, 8001, 8500, 8503, 9999, 9001}));

    const TProductTreeNode *customer = model.TopLevelAt(1);
    EXPECT_EQ(customer->Data.Caption, "Our parts");
    EXPECT_TRUE(customer->Data.IsHeading);
    // Nodes that come from no catalogue line have index -1 and no shop id.
    EXPECT_EQ(customer->Data.LineIndex, -1);
    EXPECT_TRUE(customer->Data.ShopNodeId.isEmpty());
    const TProductTreeNode *outdated = model.TopLevelAt(4);
    EXPECT_TRUE(outdated->HasCheckBox);
    EXPECT_TRUE(outdated->Checked);
    EXPECT_FALSE(model.TopLevelAt(5)->Checked);
    EXPECT_FALSE(model.TopLevelAt(2)->HasCheckBox);
}

// Every node as the model gives it, with its place, the view's index of it and the
// look-up of its id.
QStringList treeDump(const TProductTreeModel &model, const TProductTreeBuildResult &result)
{
    // Starting with the skipped lines makes a comparison of two dumps cover the build's report as
    // well as its tree.
    QStringList dump = result.SkippedLines;
    model.ForEach([&](TProductTreeNode *n) {
        const TTreeNodeData &d = n->Data;
        // A top-level node is shown as under -1. The box value is 0 without a check box, 2 for an
        // empty one and 3 for a checked one. "first 0" marks a node whose id is found earlier in
        // the tree.
        dump << QStringLiteral("%1 '%2' line %3 shop %4 star %5 heading %6 under %7 at %8 box %9")
                    .arg(d.NodeId)
                    .arg(d.Caption)
                    .arg(d.LineIndex)
                    .arg(d.ShopNodeId)
                    .arg(d.Starred)
                    .arg(d.IsHeading)
                    .arg(n->Parent() ? n->Parent()->Data.NodeId : -1)
                    .arg(model.IndexFromNode(n).row())
                    .arg(n->HasCheckBox * 2 + n->Checked)
             << QStringLiteral("first %1").arg(model.FindFirst(d.NodeId) == n);
    });
    dump << QString::number(model.Count());
    return dump;
}

TEST(ProductTreeBuild, CatalogueNodesMadeAheadGiveTheSameTreeForTheSameInputOnly)
{
    // The table mixes the awkward cases: an unknown parent, a broken id, and node 3 twice, with
    // node 5 and customer node 8000 both depending on which one is found first.
    const THashedStringList tree(
        {"1;0;X", "2;1;X", "3;2;B6", "4;99;", "x5;1;", "3;1;X", "5;3;", "8;0;X"});
    const THashedStringList shop({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"});
    const THashedStringList nodeNames = names(8);
    TProductTreeInput input = catalogueInput(tree, shop, nodeNames);
    input.CustomerNodes = {{"8000;3;X", "Our parts"}, {"a;0;", "no number"}};
    input.TopLevelNodes = {{8500, "Keys"}, {9999, "Phased out", true, true}};
    TProductTreeModel own;
    // The tree built directly from the tables is the reference for the others. The build is an
    // argument of the call, so it is done before the dump reads the model.
    const QStringList ownTree = treeDump(own, BuildProductTree(own, input));

    TProductTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TCatalogueTreeAhead ahead;
    EXPECT_EQ(ahead.Take(input), nullptr);
    ahead.Start(input);
    // Take hands over ownership, so a second Take has nothing left to give. Called straight after
    // Start, it must still deliver the nodes rather than null.
    std::unique_ptr<TCatalogueTreeNodes> made = ahead.Take(input);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ahead.Take(input), nullptr); // once
    // The build only borrows the nodes through a raw pointer; made keeps owning them until the
    // test ends.
    EXPECT_EQ(treeDump(model, BuildProductTree(model, input, made.get())), ownTree);
    // A later build over it reads the tables again.
    EXPECT_EQ(treeDump(model, BuildProductTree(model, input)), ownTree);

    // Made from another language, region, version text or table: not taken.
    THashedStringList changedTree = tree;
    // Only the heading mark of node 2 goes; the ids, parents and number of lines stay the same.
    changedTree.Put(1, QStringLiteral("2;1;"));
    // Each copy gets exactly one difference, so a refusal can be put down to that field.
    std::vector<TProductTreeInput> others(4, input);
    others[0].LanguageNumber = 3;
    others[1].RegionIndex = 1;
    others[2].VersionText = QStringLiteral("2027.1");
    others[3].TreeNodes = &changedTree;
    // Both directions are tried: nodes made from the changed input must not serve the original,
    // nor the other way round. The second Start follows a refused Take and replaces what was made
    // before.
    for (size_t k = 0; k < others.size(); ++k) {
        ahead.Start(others[k]);
        EXPECT_EQ(ahead.Take(input), nullptr) << k;
        ahead.Start(input);
        EXPECT_EQ(ahead.Take(others[k]), nullptr) << k;
    }
}

} // namespace

namespace {

// Flattens the result to text, with "/i" after an italic caption. The names are made per table
// line, so the number in a caption is the line's index and not the node's id.
QStringList shownCaptions(const QStringList &treeLines, std::int32_t focused)
{
    const THashedStringList nodes(treeLines);
    const THashedStringList nodeNames = names(static_cast<int>(treeLines.size()));
    TProductTreeInput input;
    input.TreeNodes = &nodes;
    input.NodeNames = &nodeNames;
    input.LanguageNumber = 2;
    input.VersionText = QStringLiteral("V9");
    QStringList out;
    for (const TShownCaption &c : ShownCatalogueCaptions(input, focused))
        out << c.Caption + (c.Italic ? QStringLiteral("/i") : QString());
    return out;
}

} // namespace

// The first tree is collapsed to the focused row's node: the top level and the children of
// the node's ancestors show; headings are upright, the other nodes italic.
TEST(ShownCatalogueCaptions, AreTheTopLevelAndTheFocusedNodesSiblingsUpTheTree)
{
    // The branches are 1 > (10 > (100, 101), 11 > 110) and 2 > 20. The bad line gives no node but
    // still takes index 8, so node 30 is captioned "node 9".
    const QStringList tree = {QStringLiteral("1;0;X"),    QStringLiteral("10;1;X"),
                              QStringLiteral("11;1;"),    QStringLiteral("100;10;"),
                              QStringLiteral("101;10;"),  QStringLiteral("110;11;"),
                              QStringLiteral("2;0;X"),    QStringLiteral("20;2;"),
                              QStringLiteral("bad line"), QStringLiteral("30;77;")};
    // Line 0 is the root with the version; a node under an unknown parent stands at the top.
    const QStringList top = {QStringLiteral("V9 L2 node 0"), QStringLiteral("L2 node 6"),
                             QStringLiteral("L2 node 9/i")};
    // No node has the id 0, so nothing is opened. Focusing node 1 gives the same list, since it
    // has no ancestors and its own children stay closed.
    EXPECT_EQ(shownCaptions(tree, 0), top);
    EXPECT_EQ(shownCaptions(tree, 1), top);
    // The ancestors of 101 are 10 and 1, so 10 and 11 show, and 100 and 101 as well. Node 110
    // stays out because its parent 11 is not on that path.
    EXPECT_EQ(shownCaptions(tree, 101),
              (QStringList{QStringLiteral("V9 L2 node 0"), QStringLiteral("L2 node 1"),
                           QStringLiteral("L2 node 2/i"), QStringLiteral("L2 node 3/i"),
                           QStringLiteral("L2 node 4/i"), QStringLiteral("L2 node 6"),
                           QStringLiteral("L2 node 9/i")}));
    // Only node 2 is opened here, so the branch below node 1 stays closed.
    EXPECT_EQ(shownCaptions(tree, 20),
              (QStringList{QStringLiteral("V9 L2 node 0"), QStringLiteral("L2 node 6"),
                           QStringLiteral("L2 node 7/i"), QStringLiteral("L2 node 9/i")}));
}
