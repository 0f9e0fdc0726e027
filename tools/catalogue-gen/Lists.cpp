/*
 * Draws the region lists and the short membership lists from a finished article set. buildLists
 * gathers candidate article indexes by kind or family, and choose turns a random subset of them
 * into part numbers, still in catalogue order. Logins and code beginnings are put together from
 * random characters instead. The draws share one generator on stream 50, so adding, removing or
 * reordering a draw changes the lists built after it.
 */
#include "Lists.h"

#include "Random.h"

#include <algorithm>
#include <set>

// The row position is the index into lists.articles and lists.quick, so moving a row hands its
// lists to another region.
const std::array<RegionInfo, 8> &regions()
{
    static const std::array<RegionInfo, 8> list = {{{"DACH", 32384, 1373},
                                                    {"EMEA", 32384, 1545},
                                                    {"GCN", 32973, 1227},
                                                    {"IN", 32968, 664},
                                                    {"NAM", 35402, 2942},
                                                    {"NAS", 32968, 319},
                                                    {"SAM", 32384, 576},
                                                    {"SEA", 32384, 648}}};
    return list;
}

namespace {

// Exactly `count` of the candidates (article indexes), in catalogue order.
std::vector<std::string> choose(Rng &rng, const std::vector<Article> &articles,
                                const std::vector<int> &candidates, int count)
{
    std::vector<std::string> out;
    // k is a position in candidates, not an article index. With fewer candidates than count,
    // sample returns them all and the list comes out short without an error.
    for (int k : rng.sample(static_cast<int>(candidates.size()), count))
        out.push_back(articles[candidates[k]].partNo);
    return out;
}

// Two-character beginnings of ident codes: those of the families configured with ident
// codes first, then letter-and-digit pairs. The program appends five codes of its own.
std::vector<std::string> idCodeStarts(Rng &rng)
{
    std::set<std::string> taken = {"HM", "KM", "KS", "FE", "EA"};
    // Holds the families without ident codes too, so that a random pair cannot pass for the
    // beginning of one of them.
    std::set<std::string> familyStarts;
    for (const Family &f : families())
        familyStarts.insert(f.code.substr(0, 2));
    std::vector<std::string> out;
    for (const Family &f : families()) {
        const std::string start = f.code.substr(0, 2);
        if (f.fPercent > 0 && taken.insert(start).second)
            out.push_back(start);
    }
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char digits[] = "0123456789";
    while (static_cast<int>(out.size()) < kIdCodeStarts) {
        std::string s;
        // Braced lists are evaluated left to right, which fixes the order of the two draws and
        // keeps the result the same with every compiler.
        if (rng.percent(60))
            s = {digits[rng.below(10)], letters[rng.below(26)]};
        else
            s = {letters[rng.below(26)], letters[rng.below(26)]};
        if (!familyStarts.count(s) && taken.insert(s).second)
            out.push_back(s);
    }
    // Family beginnings come first only to be sure of a place; sorting then mixes them with the
    // random ones.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> logins(Rng &rng)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::set<std::string> names = {"pxtester"};
    // The fixed login counts towards kPriceUsers, so 1426 are drawn. The set drops repeats and
    // yields the names sorted.
    while (static_cast<int>(names.size()) < kPriceUsers) {
        std::string s;
        const int n = rng.range(2, 3);
        for (int i = 0; i < n; ++i)
            s += letters[rng.below(26)];
        s += std::to_string(rng.range(1000, 9999));
        names.insert(s);
    }
    return {names.begin(), names.end()};
}

} // namespace

CatalogueLists buildLists(const ArticleSet &set, const std::vector<bool> &phasedOut)
{
    const std::vector<Article> &articles = set.articles;
    const std::vector<Family> &fam = families();
    const int n = static_cast<int>(articles.size());
    Rng rng(50);
    CatalogueLists lists;

    // Every region list ends with the last article.
    for (std::size_t r = 0; r < regions().size(); ++r) {
        // The draw leaves out the last article, which is appended below: DACH gets 32383 + 1 =
        // 32384, still ascending.
        std::vector<int> chosen = rng.sample(n - 1, regions()[r].articles - 1);
        chosen.push_back(n - 1);
        std::vector<int> quick;
        for (int i : chosen) {
            lists.articles[r].push_back(articles[i].partNo);
            // phasedOut must be indexed like set.articles, as buildOutdated fills it.
            if (articles[i].kind.empty() && !phasedOut[i])
                quick.push_back(i);
        }
        lists.quick[r] = choose(rng, articles, quick, regions()[r].quick);
    }

    std::vector<int> configurable, configurableOrKzu, documented;
    for (int i = 0; i < n; ++i) {
        const Article &a = articles[i];
        if (a.kind == "F")
            configurable.push_back(i);
        if (a.kind == "F" || a.kind == "KZU")
            configurableOrKzu.push_back(i);
        if (fam[a.family].supplies < 0 && fam[a.family].category != kAccessoriesCategory)
            documented.push_back(i);
    }
    lists.idCodeTool = choose(rng, articles, configurable, kIdCodeTool);
    lists.twoLineIdCodes = choose(rng, articles, configurable, kTwoLineIdCodes);
    lists.appPortal = choose(rng, articles, configurableOrKzu, kAppPortal);
    lists.relDataSheet = choose(rng, articles, documented, kRelDataSheet);
    lists.priceUsers = logins(rng);
    lists.idCodeStarts = idCodeStarts(rng);
    return lists;
}
