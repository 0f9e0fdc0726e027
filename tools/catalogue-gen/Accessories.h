#pragma once

#include "Articles.h"

#include <string>
#include <vector>

constexpr int kAccessoryLinks = 7765;

// Accessory groups and the links from articles to lists of accessories.
struct AccessoryData
{
    std::vector<std::string> groupIds;     // AccGroupID lines 1..28
    std::vector<std::string> links;        // "groupId,partNo,partNo..."; link id m = entry m
    std::vector<std::string> articleLinks; // per article: link ids joined by ","
};

// `retiredPartNos`: part numbers no longer in the catalogue; a few accessory lists still
// name one, as real lists do.
AccessoryData buildAccessories(const ArticleSet &set,
                               const std::vector<std::string> &retiredPartNos);

// English names of the 28 groups.
const std::vector<std::string> &accessoryGroupNames();
