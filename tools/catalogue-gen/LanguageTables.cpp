/*
 * Flattens the English texts into line lists in which a line's position alone tells its text and
 * language. Empty markers leave the English lines unchanged.
 */
#include "LanguageTables.h"

#include "Accessories.h"
#include "Languages.h"

// The block formula holds only if texts.english has exactly kIds entries; one more or fewer shifts
// every later block.
std::vector<std::string> buildProductStrings(const ProductTexts &texts)
{
    std::vector<std::string> lines;
    lines.reserve(kProductBlocks * ProductTexts::kIds);
    for (int p = 1; p <= kProductBlocks; ++p) {
        const std::string marker = productBlockMarker(p);
        for (const std::string &t : texts.english)
            lines.push_back(withMarker(marker, t));
    }
    return lines;
}

std::vector<std::string> buildNodeNames(const ProductTree &tree)
{
    std::vector<std::string> markers;
    for (int n = 1; n <= kLanguageColumns; ++n)
        markers.push_back(columnMarker(n));
    std::vector<std::string> lines;
    lines.reserve(tree.nodes.size() * kLanguageColumns);
    for (const TreeNode &node : tree.nodes)
        for (const std::string &m : markers)
            lines.push_back(withMarker(m, node.name));
    return lines;
}

std::vector<std::string> buildAccessoryTexts()
{
    // The header takes index 0, so group g (from 0) in column n lands at g * 26 + n: AccSensors
    // (2) in column 2 is at 54.
    std::vector<std::string> lines = {"txt"};
    for (const std::string &name : accessoryGroupNames())
        for (int n = 1; n <= kLanguageColumns; ++n)
            lines.push_back(withMarker(columnMarker(n), name));
    return lines;
}
