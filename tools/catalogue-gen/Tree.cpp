/*
 * Builds the product tree from catalogue root through category, product line and family down to
 * leaves, and places the articles in it. Families are cut into leaves so that the tree has exactly
 * kTreeNodes nodes. Each article first gets its home node in slot 0; a second pass adds further
 * placements or takes the article out of the tree. Flags, placements and shop ids draw from one
 * generator in that order, so an extra draw changes what follows.
 */
#include "Tree.h"

#include "Families.h"
#include "Random.h"
#include "Util.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_set>

namespace {

std::string plural(const std::string &noun)
{
    // Nouns ending in "tubing" have no plural here; "switch" becomes "switches". The noun must not
    // be empty.
    if (noun.size() >= 6 && noun.compare(noun.size() - 6, 6, "tubing") == 0)
        return noun;
    const char last = noun.back();
    if (last == 's' || last == 'x' ||
        (noun.size() > 2 && noun.compare(noun.size() - 2, 2, "ch") == 0))
        return noun + "es";
    return noun + "s";
}

// Field n of the type code; empty for a missing field or the gap of a template.
std::string field(const Article &a, std::size_t n)
{
    if (n >= a.fields.size())
        return std::string();
    // One ASCII letter or digit is enough for the field to count; a field of punctuation alone is
    // treated as missing.
    for (char c : a.fields[n])
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return a.fields[n];
    return std::string();
}

// The range of type codes a leaf holds, from its first and last article: "12-10…40" for
// one size and several strokes, "12…16" across sizes.
std::string leafLabel(const Article &first, const Article &last)
{
    static const std::string ellipsis = "\xE2\x80\xA6";
    const std::string a1 = field(first, 1), b1 = field(last, 1);
    if (a1 != b1)
        return a1 + ellipsis + b1;
    // The second field matters only when the first is the same at both ends. If it is equal too,
    // the label is a single code such as "12-10".
    const std::string a2 = field(first, 2), b2 = field(last, 2);
    if (a2.empty() || b2.empty())
        return a1;
    return a1 + "-" + (a2 == b2 ? a2 : a2 + ellipsis + b2);
}

} // namespace

ProductTree buildTree(const ArticleSet &set)
{
    const std::vector<Family> &fam = families();
    const std::vector<Article> &articles = set.articles;
    Rng rng(20);

    // Product lines in the order the families name them, grouped by category.
    std::vector<std::vector<std::string>> lines(categoryNames().size());
    for (const Family &f : fam) {
        auto &l = lines[f.category];
        if (std::find(l.begin(), l.end(), f.line) == l.end())
            l.push_back(f.line);
    }
    int lineCount = 0;
    for (const auto &l : lines)
        lineCount += static_cast<int>(l.size());

    std::vector<std::vector<int>> members(fam.size());
    for (std::size_t i = 0; i < articles.size(); ++i)
        members[articles[i].family].push_back(static_cast<int>(i));
    // Sorting by rank puts related articles side by side, so that a leaf can be a plain slice and
    // its first and last article describe it.
    for (auto &m : members)
        std::sort(m.begin(), m.end(),
                  [&](int a, int b) { return articles[a].sortRank < articles[b].sortRank; });

    // What is left of the node budget becomes leaves below the families, in proportion
    // to their size; a family never gets a single leaf.
    const int fixedNodes =
        1 + static_cast<int>(categoryNames().size()) + lineCount + static_cast<int>(fam.size());
    std::vector<int> sizes;
    for (const auto &m : members)
        sizes.push_back(static_cast<int>(m.size()));
    std::vector<int> leaves = apportion(sizes, kTreeNodes - fixedNodes);
    const int biggest =
        static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (std::size_t f = 0; f < leaves.size(); ++f) {
        // Handing the single leaf to the biggest family keeps the sum, and with it the node count
        // checked below.
        if (leaves[f] == 1) {
            leaves[f] = 0;
            ++leaves[biggest];
        }
    }

    ProductTree tree;
    // Five slots per article, 0 meaning no placement. The code below fills at most the first four.
    tree.articleNodes.assign(articles.size(), {0, 0, 0, 0, 0});
    std::vector<int> leafNodes;    // ids of every node an article sits in
    std::vector<int> leafCategory; // category of each of them
    // Ids count from 1 in the order of adding, and a parent has to be added first because its id
    // is passed in. Headings use up no random draw; of the other nodes about 35% get a two-digit
    // hex flag, for example 167 gives "A7".
    auto add = [&](int parent, const std::string &name, bool heading) {
        TreeNode n;
        n.id = static_cast<int>(tree.nodes.size()) + 1;
        n.parent = parent;
        n.name = name;
        if (heading) {
            n.flag = "X";
        } else if (rng.percent(35)) {
            static const char hex[] = "0123456789ABCDEF";
            const int mask = rng.below(256);
            n.flag = {hex[mask >> 4], hex[mask & 15]};
        }
        tree.nodes.push_back(n);
        return n.id;
    };

    const int root = add(0, "Product catalogue", true);
    for (std::size_t c = 0; c < lines.size(); ++c) {
        const int category = add(root, categoryNames()[c], true);
        for (const std::string &line : lines[c]) {
            const int lineNode = add(category, line, true);
            for (std::size_t f = 0; f < fam.size(); ++f) {
                if (static_cast<int>(fam[f].category) != static_cast<int>(c) || fam[f].line != line)
                    continue;
                const std::vector<int> &m = members[f];
                const int k = leaves[f];
                const int familyNode =
                    add(lineNode, plural(fam[f].noun) + " " + fam[f].code, k > 0);
                // A family without leaves holds its articles itself and is therefore not a
                // heading. It joins leafNodes, so further placements can land on it as well.
                if (k == 0) {
                    for (int i : m)
                        tree.articleNodes[i][0] = familyNode;
                    leafNodes.push_back(familyNode);
                    leafCategory.push_back(static_cast<int>(c));
                    continue;
                }
                std::unordered_set<std::string> labels;
                for (int j = 0; j < k; ++j) {
                    // Integer division spreads the remainder and leaves no gap: 10 articles in 3
                    // leaves give 0-3, 3-6 and 6-10, the end excluded. k must not exceed the
                    // number of articles, or a leaf would be empty and have no first and last
                    // article.
                    const std::size_t from = m.size() * j / k, to = m.size() * (j + 1) / k;
                    const std::string label = leafLabel(articles[m[from]], articles[m[to - 1]]);
                    std::string name = fam[f].noun + " " + fam[f].code + "-" + label;
                    // Neighbouring slices can have the same label; the repeat gets its leaf
                    // number, such as " (3)".
                    if (!labels.insert(label).second)
                        name += " (" + std::to_string(j + 1) + ")";
                    const int leaf = add(familyNode, name, false);
                    for (std::size_t i = from; i < to; ++i)
                        tree.articleNodes[m[i]][0] = leaf;
                    leafNodes.push_back(leaf);
                    leafCategory.push_back(static_cast<int>(c));
                }
            }
        }
    }
    if (static_cast<int>(tree.nodes.size()) != kTreeNodes)
        throw std::runtime_error("the tree has " + std::to_string(tree.nodes.size()) + " nodes");

    // One entry more than there are nodes, since ids start at 1. Nodes that hold no articles stay
    // at -1.
    std::vector<int> categoryOf(kTreeNodes + 1, -1);
    for (std::size_t i = 0; i < leafNodes.size(); ++i)
        categoryOf[leafNodes[i]] = leafCategory[i];

    // Further placements, and a few articles outside the tree.
    for (auto &placed : tree.articleNodes) {
        // About 3 articles in 1000 lose their home node and get no other.
        if (rng.permille(3)) {
            placed[0] = 0;
            continue;
        }
        // Each step needs the one before it: 15% of the remaining articles get a second place, 30%
        // of those a third (4.5%), and 20% of those a fourth (0.9%).
        for (int s = 1; s < 4; ++s) {
            static const int kPercent[] = {0, 15, 30, 20};
            if (!rng.percent(kPercent[s]))
                break;
            const int category = categoryOf[placed[0]];
            int node;
            do {
                const int pick = rng.below(static_cast<int>(leafNodes.size()));
                node = leafNodes[pick];
                // Favours the home category: a pick from another one is turned down 60% of the
                // time. Setting node to placed[0], which is already taken, makes the loop draw
                // again. The percent draw comes first and so happens for every pick; swapping the
                // operands would change the random sequence.
                if (rng.percent(60) && leafCategory[pick] != category)
                    node = placed[0];
            } while (std::find(placed.begin(), placed.begin() + s, node) != placed.begin() + s);
            placed[s] = node;
        }
    }

    std::unordered_set<int> shop;
    for (TreeNode &n : tree.nodes) {
        int id;
        // Repeats until the six-digit number is new, so no two nodes share a shop id.
        do
            id = rng.range(100000, 999999);
        while (!shop.insert(id).second);
        n.shopId = std::to_string(id);
    }
    return tree;
}
