#pragma once

#include "Articles.h"
#include "ProductTexts.h"

#include <string>
#include <vector>

constexpr int kOutdatedProducts = 20155;
constexpr int kPhasedOutInCatalogue = 420;

// Phased-out products: a few articles still in the catalogue, and many that have left it
// (older series with their own family codes). The designation is the English product text
// where one exists, so that the program can translate it.
struct OutdatedData
{
    std::vector<std::string> lines;          // "partNo;typeCode;designation", by part number
    std::vector<std::string> retiredPartNos; // the part numbers no longer in the catalogue
    std::vector<bool> phasedOut;             // per article
};

OutdatedData buildOutdated(const ArticleSet &set, const ProductTexts &texts);
