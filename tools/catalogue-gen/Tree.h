#pragma once

#include "Articles.h"

#include <array>
#include <string>
#include <vector>

constexpr int kTreeNodes = 1650;

// The product tree: root, categories, product lines, families and, below the larger
// families, leaves by size. Lines are in tree order, parents before children.
struct TreeNode
{
    int id = 0;       // line + 1
    int parent = 0;   // 0 for the root
    std::string flag; // "X" for a node with children, a two-digit region mask or empty
    std::string shopId;
    std::string name; // English
};

struct ProductTree
{
    std::vector<TreeNode> nodes;
    // Per article (PARTNO_ order): the node ids of TreeNode1..TreeNode5, 0 for none.
    // Slot 1 is the leaf the article belongs to; slots 2 to 4 place it in further leaves
    // (an accessory shown beside the drives it fits); slot 5 is never used.
    std::vector<std::array<int, 5>> articleNodes;
};

ProductTree buildTree(const ArticleSet &set);
