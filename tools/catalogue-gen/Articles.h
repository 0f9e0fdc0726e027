#pragma once

#include "ProductTexts.h"
#include "Random.h"

#include <string>
#include <vector>

constexpr int kArticles = 36116;
constexpr int kXArticles = 553;

struct Article
{
    int family = 0;
    std::string partNo;
    std::string typeCode;
    std::vector<std::string> fields; // the type code's fields, for grouping
    std::string kind;                // "", "F", "X" or "KZU"
    std::string bnn;                 // product-text id, four digits
    std::string packing;
    std::string picture;
    std::string symbol;
    int sortRank = 0;
};

struct XLengthLimit
{
    std::string partNo, minimum, maximum, unit;
};

struct ArticleSet
{
    std::vector<Article> articles; // PARTNO_ order: article i is entry i - 1
    std::vector<XLengthLimit> xLimits;
};

// Article count of every family.
std::vector<int> familyArticleCounts();

ArticleSet buildArticles(const std::vector<int> &counts, const ProductTexts &texts);

// Part numbers as the catalogue writes them; `taken` holds every number in use.
class PartNumbers
{
public:
    bool taken(int n) const;
    void take(int n);
    // A run of `count` free numbers near a random start of the given digit length.
    std::vector<int> block(Rng &rng, int digits, int count);

private:
    std::vector<bool> m_taken = std::vector<bool>(10000000, false);
};
