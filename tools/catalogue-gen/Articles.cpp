/*
 * Generates the articles of the catalogue family by family: type code, kind, packing and product
 * text, then part numbers, shared pictures and symbols, and the length limits of the X articles.
 * Each article is known by its index in generation order until the part numbers are final; only
 * then are the articles moved into text order of their part numbers and ranked by type code.
 * Separate generators with fixed seeds serve codes, kinds, numbers, columns and pictures, so an
 * additional draw in one of them does not shift the sequences of the others.
 */
#include "Articles.h"

#include "Families.h"
#include "Random.h"
#include "Util.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

bool PartNumbers::taken(int n) const
{
    return m_taken[static_cast<std::size_t>(n)];
}

void PartNumbers::take(int n)
{
    m_taken[static_cast<std::size_t>(n)] = true;
}

// Only 4 to 7 digits are valid. A start of 10001 with steps of 2 and 1 gives 10001, 10003, 10004.
// Numbers already in use are stepped over, and a run may grow past the top of its digit class; it
// starts anew only beyond 9999999, the last index of m_taken. The loop needs enough free numbers
// to come to an end.
std::vector<int> PartNumbers::block(Rng &rng, int digits, int count)
{
    // Four-digit numbers start at 2000, so that "10000" stays the first part number as text.
    static const int lo[] = {0, 0, 0, 0, 2000, 10001, 100000, 1000000};
    static const int hi[] = {0, 0, 0, 0, 9999, 99999, 999999, 8999999};
    std::vector<int> out;
    int n = rng.range(lo[digits], hi[digits]);
    while (static_cast<int>(out.size()) < count) {
        if (n > 9999999)
            n = rng.range(lo[digits], hi[digits]);
        if (!taken(n)) {
            take(n);
            out.push_back(n);
            n += rng.range(1, 3);
        } else {
            ++n;
        }
    }
    return out;
}

std::vector<int> familyArticleCounts()
{
    std::vector<int> weights;
    for (const Family &f : families())
        weights.push_back(f.weight);
    return apportion(weights, kArticles, 1);
}

namespace {

// Out of 100 draws about 2 give four digits, 38 five, 37 six and 23 seven.
int digitClass(Rng &rng)
{
    const int r = rng.below(100);
    return r < 2 ? 4 : r < 40 ? 5 : r < 77 ? 6 : 7;
}

std::string packingFor(const Family &f, Rng &rng)
{
    if (f.packing == Packing::Single)
        return "1";
    const int r = rng.below(100);
    if (r < 45)
        return "1;10";
    if (r < 60)
        return "1;24";
    if (r < 72)
        return "1;50";
    if (r < 84)
        return "10";
    return "1";
}

std::string hex6(Rng &rng)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += digits[rng.below(16)];
    return s;
}

// The part number stays empty here because it is assigned later. A value listed twice, such as the
// minimum "1", comes up more often, and in each branch the largest minimum lies below the smallest
// maximum.
XLengthLimit limitFor(const Family &f, Rng &rng)
{
    XLengthLimit l;
    l.unit = "mm";
    switch (f.shape) {
    case Shape::Tube:
        l.unit = "m";
        l.minimum = rng.pick(std::vector<std::string>{"0.5", "1", "0.1"});
        l.maximum = rng.pick(std::vector<std::string>{"50", "100", "500"});
        break;
    case Shape::Axis:
        l.minimum = rng.pick(std::vector<std::string>{"50", "100", "1"});
        l.maximum = rng.pick(std::vector<std::string>{"3000", "5000", "8500"});
        break;
    default:
        l.minimum = rng.pick(std::vector<std::string>{"1", "1", "5", "10", "20", "0.5"});
        l.maximum = rng.pick(std::vector<std::string>{"500", "1000", "2000", "2500", "300"});
        break;
    }
    return l;
}

} // namespace

ArticleSet buildArticles(const std::vector<int> &counts, const ProductTexts &texts)
{
    const std::vector<Family> &fam = families();
    Rng codes(1), kinds(2), numbers(3), columns(4), pictures(5);

    std::vector<int> xWeights;
    for (const Family &f : fam)
        xWeights.push_back(f.xWeight);
    const std::vector<int> xCounts = apportion(xWeights, kXArticles);

    ArticleSet set;
    std::vector<Article> &all = set.articles;
    all.reserve(kArticles);
    std::unordered_set<std::string> usedCodes;
    std::vector<XLengthLimit> limits; // parallel to the X articles, part numbers filled later
    std::vector<int> limitArticle;
    int fallbacks = 0;

    for (std::size_t fi = 0; fi < fam.size(); ++fi) {
        const Family &f = fam[fi];
        for (int k = 0; k < counts[fi]; ++k) {
            // The first articles of a family become its X articles. A family may have an X weight
            // only if its shape sets a stroke, because makeTemplate otherwise returns an empty
            // code.
            const bool variable = k < xCounts[fi];
            Article a;
            a.family = static_cast<int>(fi);
            GapForm form = GapForm::Blanks;
            if (variable) {
                if (f.shape == Shape::Tube) {
                    form = GapForm::Trailing;
                } else {
                    const int r = codes.below(1000);
                    form = r < 30 ? GapForm::Blank : r < 55 ? GapForm::Ellipsis : GapForm::Blanks;
                }
            }
            // Draws again until the code is new. A template whose stroke is the last field is
            // refused too, which happens when a compact cylinder draws no options. From the 200th
            // repeat on, a field such as V1 from a running counter is added to make the code
            // unique.
            for (int attempt = 0;; ++attempt) {
                TypeParts parts = makeTypeParts(f, f.code, codes);
                // A gap stands between two dashes: the template needs a tail.
                if (variable && form != GapForm::Trailing &&
                    parts.stroke + 1 >= static_cast<int>(parts.fields.size()))
                    continue;
                if (attempt >= 200) {
                    parts.fields.push_back("V" + std::to_string(++fallbacks));
                }
                // makeTemplate changes parts, so the fields stored below are those of the
                // template, with the gap in place of the stroke or without that field.
                const std::string code = variable ? makeTemplate(parts, form) : parts.join();
                if (usedCodes.insert(code).second) {
                    a.typeCode = code;
                    a.fields = parts.fields;
                    break;
                }
            }
            if (variable) {
                a.kind = "X";
                limits.push_back(limitFor(f, kinds));
                limitArticle.push_back(static_cast<int>(all.size()));
            } else if (f.kzu) {
                a.kind = "KZU";
            } else if (f.fPercent > 0 && kinds.percent(f.fPercent)) {
                a.kind = "F";
            }
            a.bnn = fourDigits(texts.firstId[fi] + columns.below(texts.idCount[fi]));
            a.packing = packingFor(f, columns);
            all.push_back(std::move(a));
        }
    }
    if (fallbacks > 0)
        std::fprintf(stderr, "pardex-catalogue-gen: %d type codes needed a suffix\n", fallbacks);

    // Part numbers: each family takes runs of nearby numbers, as a catalogue grows family by
    // family. The first ordinary standard cylinder is "10000", the first part number as text.
    PartNumbers pool;
    // Taken before any block is drawn, since a four-digit run that starts near 9999 could
    // otherwise reach it.
    pool.take(10000);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].family == 0 && all[i].kind.empty()) {
            all[i].partNo = "10000";
            break;
        }
    }
    for (std::size_t fi = 0; fi < fam.size(); ++fi) {
        std::vector<int> members;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].family == static_cast<int>(fi) && all[i].partNo.empty())
                members.push_back(static_cast<int>(i));
        // Without the shuffle, the X articles, which were created first, would get neighbouring
        // numbers.
        numbers.shuffle(members);
        std::size_t next = 0;
        while (next < members.size()) {
            const int size =
                std::min<int>(numbers.range(10, 300), static_cast<int>(members.size() - next));
            for (int n : pool.block(numbers, digitClass(numbers), size))
                all[members[next++]].partNo = std::to_string(n);
        }
    }

    // A few type codes stand on two articles of the same family.
    static const char *const kRepeatFamilies[] = {"KZB", "VLQ", "FTQ", "SNQ",
                                                  "KPT", "CBK", "INP", "VCS"};
    // Runs after the codes were checked for uniqueness, as that check would refuse a repeat, and
    // after "10000" is assigned, so that article can be left out. Each family named here needs at
    // least two articles without a kind, or the search for a second one never ends.
    for (const char *code : kRepeatFamilies) {
        std::vector<int> plain;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (fam[all[i].family].code == code && all[i].kind.empty() && all[i].partNo != "10000")
                plain.push_back(static_cast<int>(i));
        const int a = plain[kinds.below(static_cast<int>(plain.size()))];
        int b = a;
        while (b == a)
            b = plain[kinds.below(static_cast<int>(plain.size()))];
        all[b].typeCode = all[a].typeCode;
        all[b].fields = all[a].fields;
    }

    // Pictures are shared by the articles of one size; symbols by the family's functions.
    std::map<std::string, std::string> clusterPicture;
    for (Article &a : all) {
        const Family &f = fam[a.family];
        const std::string cluster = f.code + "|" + (a.fields.size() > 1 ? a.fields[1] : "");
        // About 2 in 100 articles get no picture, 15 one of their own and 83 the one shared by
        // their family and size.
        const int r = pictures.below(100);
        if (r >= 2) {
            auto it = clusterPicture.find(cluster);
            if (it == clusterPicture.end())
                it = clusterPicture.emplace(cluster, toLower(f.code) + "_" + hex6(pictures)).first;
            a.picture = r < 17 ? toLower(f.code) + "_" + hex6(pictures) : it->second;
        }
        if (pictures.percent(f.symbolPercent))
            a.symbol = toLower(f.code) + "_s" + std::to_string(10 + pictures.below(12));
    }

    // Two articles point at a product text that does not exist.
    for (int k = 0; k < 2; ++k) {
        // The drawn number is used as an index, so the counts passed in must add up to kArticles.
        int i;
        do
            i = kinds.below(kArticles);
        while (!all[i].kind.empty() || all[i].partNo == "10000");
        all[i].bnn = "0999";
    }

    // limitArticle holds positions in generation order, so the part numbers must be copied before
    // the articles are sorted.
    for (std::size_t k = 0; k < limits.size(); ++k) {
        limits[k].partNo = all[limitArticle[k]].partNo;
        set.xLimits.push_back(limits[k]);
    }
    std::sort(set.xLimits.begin(), set.xLimits.end(),
              [](const XLengthLimit &a, const XLengthLimit &b) { return a.partNo < b.partNo; });

    // Catalogue order: ascending part numbers as texts. Sorting indexes keeps the articles
    // from being swapped around.
    std::vector<int> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return all[a].partNo < all[b].partNo; });
    std::vector<Article> sorted;
    sorted.reserve(all.size());
    for (int i : order)
        sorted.push_back(std::move(all[i]));
    all = std::move(sorted);

    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const Article &a : all)
        keys.push_back(naturalKey(a.typeCode));
    std::iota(order.begin(), order.end(), 0);
    // The stable sort leaves articles with the same type code in part-number order, and each still
    // gets a rank of its own.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    for (std::size_t r = 0; r < order.size(); ++r)
        all[order[r]].sortRank = static_cast<int>(r);

    if (all.front().partNo != "10000")
        throw std::runtime_error("the first part number is not 10000");
    return set;
}
