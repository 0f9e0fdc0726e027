/*
 * Builds the table of phased-out products from two sources: 420 articles that stay in the
 * catalogue and are flagged, and 19735 products made up here under legacy family codes. Both kinds
 * are collected as entries, then sorted by part number and joined into lines. The articles have to
 * be picked first, and the part numbers and type codes in use registered, before any retired
 * product is drawn. Only the made-up products go into retiredPartNos.
 */
#include "Outdated.h"

#include "Families.h"
#include "Random.h"
#include "Util.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

// An older family code: the current one with its last letter moved on until it is free.
std::vector<std::string> legacyCodes()
{
    // Starts with all current codes and grows with each legacy code, so the results differ from
    // both.
    std::set<std::string> used;
    for (const Family &f : families())
        used.insert(f.code);
    std::vector<std::string> out;
    for (const Family &f : families()) {
        std::string code = f.code;
        // With ABC and ABD both in use, ABC becomes ABE; Z goes on to A. Some last letter must
        // still be free, or the loop would not end.
        do
            code.back() = static_cast<char>(code.back() == 'Z' ? 'A' : code.back() + 1);
        while (used.count(code));
        used.insert(code);
        out.push_back(code);
    }
    return out;
}

} // namespace

OutdatedData buildOutdated(const ArticleSet &set, const ProductTexts &texts)
{
    const std::vector<Family> &fam = families();
    const std::vector<Article> &articles = set.articles;
    Rng rng(40);
    OutdatedData data;
    data.phasedOut.assign(articles.size(), false);

    struct Entry
    {
        std::string partNo, typeCode, designation;
    };
    std::vector<Entry> entries;

    std::vector<int> plain;
    for (std::size_t i = 0; i < articles.size(); ++i)
        if (articles[i].kind.empty() && articles[i].partNo != "10000" && articles[i].bnn != "0999")
            plain.push_back(static_cast<int>(i));
    for (int k : rng.sample(static_cast<int>(plain.size()), kPhasedOutInCatalogue)) {
        const Article &a = articles[plain[k]];
        data.phasedOut[plain[k]] = true;
        // stoi drops the leading zeros of bnn, which gives the index of the product text.
        entries.push_back({a.partNo, a.typeCode, texts.english[std::stoi(a.bnn)]});
    }

    PartNumbers pool;
    std::unordered_set<std::string> codes;
    for (const Article &a : articles) {
        pool.take(std::stoi(a.partNo));
        codes.insert(a.typeCode);
    }
    pool.take(1000); // keeps "10000" the first part number as text, were it ever drawn

    const std::vector<std::string> legacy = legacyCodes();
    std::vector<int> weights;
    for (const Family &f : fam)
        weights.push_back(f.weight);
    const std::vector<int> counts =
        apportion(weights, kOutdatedProducts - kPhasedOutInCatalogue, 1);
    for (std::size_t f = 0; f < fam.size(); ++f) {
        std::vector<int> numbers;
        while (static_cast<int>(numbers.size()) < counts[f]) {
            const int r = rng.below(100);
            // Gives 12% four-digit, 48% five-digit, 32% six-digit and 8% seven-digit blocks.
            const int digits = r < 12 ? 4 : r < 60 ? 5 : r < 92 ? 6 : 7;
            // The block is capped at what the family still needs: with 15 to go, a draw of 80
            // becomes 15.
            const int size =
                std::min(rng.range(10, 200), counts[f] - static_cast<int>(numbers.size()));
            for (int n : pool.block(rng, digits, size))
                numbers.push_back(n);
        }
        for (int n : numbers) {
            std::string code;
            // insert fails for a code already in the catalogue or given to an earlier retired
            // product, and the parts are drawn again.
            do
                code = makeTypeParts(fam[f], legacy[f], rng).join();
            while (!codes.insert(code).second);
            std::string designation;
            const int r = rng.below(100);
            if (r < 90)
                designation = texts.english[texts.firstId[f] + rng.below(texts.idCount[f])];
            else if (r < 96)
                designation = fam[f].noun + ", previous series";
            else
                designation = fam[f].noun + " \xE2\x80\x93 discontinued"; // en dash
            data.retiredPartNos.push_back(std::to_string(n));
            entries.push_back({std::to_string(n), code, designation});
        }
    }

    // The pointers stay valid only because entries no longer grows from here on.
    std::vector<const Entry *> order;
    for (const Entry &e : entries)
        order.push_back(&e);
    // Part numbers compare as text, so 10000 comes before 9999.
    std::sort(order.begin(), order.end(),
              [](const Entry *a, const Entry *b) { return a->partNo < b->partNo; });
    for (const Entry *e : order)
        data.lines.push_back(e->partNo + ";" + e->typeCode + ";" + e->designation);
    std::sort(data.retiredPartNos.begin(), data.retiredPartNos.end());
    return data;
}
