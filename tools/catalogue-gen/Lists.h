#pragma once

#include "Articles.h"
#include "Families.h"

#include <array>
#include <string>
#include <vector>

// The region sets and the short membership lists.
struct RegionInfo
{
    const char *name;
    int articles; // lines of ARTICLES_<name>
    int quick;    // lines of LFP_<name>
};

// In the order of the ARTICLES_ fields: DACH, EMEA, GCN, IN, NAM, NAS, SAM, SEA.
const std::array<RegionInfo, 8> &regions();

struct CatalogueLists
{
    std::array<std::vector<std::string>, 8> articles; // by regions()
    std::array<std::vector<std::string>, 8> quick;    // by regions()
    std::vector<std::string> idCodeTool;              // PartNoIDCodeTool
    std::vector<std::string> relDataSheet;            // RelDataSheet
    std::vector<std::string> priceUsers;              // PRICEUSERS
    std::vector<std::string> appPortal;               // PartNo_Quenlot
    std::vector<std::string> twoLineIdCodes;          // ZweiZeiligerIDCode
    std::vector<std::string> idCodeStarts;            // LBStartIDCode
};

constexpr int kIdCodeTool = 291, kRelDataSheet = 8613, kPriceUsers = 1427, kAppPortal = 31,
              kTwoLineIdCodes = 149, kIdCodeStarts = 100;

CatalogueLists buildLists(const ArticleSet &set, const std::vector<bool> &phasedOut);
