#pragma once

#include <string>
#include <vector>

// The English product designations by product-text id (line of BNN_ID): id 0 is the
// heading of a block, ids 1..780 the designations. Each family owns a run of ids.
struct ProductTexts
{
    static constexpr int kIds = 781;

    std::vector<std::string> english;  // kIds entries
    std::vector<int> firstId, idCount; // per family
};

// Shares the ids among the families in proportion to their article counts.
ProductTexts buildProductTexts(const std::vector<int> &familyArticleCounts);
