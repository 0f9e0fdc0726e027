/*
 * Generates the accessory links of the catalogue from articles that already have part numbers.
 * Supplying articles are first pooled by group; articles that need accessories are then clustered
 * by the leading fields of their type codes, and the clusters are refined until there are at least
 * kAccessoryLinks pairs of cluster and group. A random choice of that many pairs becomes the link
 * lines, and each article finally gets the ids of its cluster's links. The random draws come from
 * one generator with a fixed seed, so adding, removing or reordering a draw changes what is
 * generated after it.
 */
#include "Accessories.h"

#include "Families.h"
#include "Random.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>

const std::vector<std::string> &accessoryGroupNames()
{
    static const std::vector<std::string> names = {"Mounting attachments",
                                                   "Piston rod attachments",
                                                   "Proximity sensors",
                                                   "Push-in fittings",
                                                   "Silencers",
                                                   "Connecting cables",
                                                   "Flow control valves",
                                                   "Tubing",
                                                   "Wear parts kits",
                                                   "Sub-bases",
                                                   "Cover plates",
                                                   "Plug sockets",
                                                   "Solenoid coils",
                                                   "Mounting kits",
                                                   "Suction cups",
                                                   "Gripper fingers",
                                                   "Filter cartridges",
                                                   "Pressure gauges",
                                                   "Motors",
                                                   "Motor controllers",
                                                   "Adapter kits",
                                                   "Sensor brackets",
                                                   "Shock absorbers",
                                                   "Centring pieces",
                                                   "Blanking plugs",
                                                   "Slot covers",
                                                   "Clamping modules",
                                                   "Other accessories"};
    return names;
}

namespace {

struct Slot
{
    int cluster;
    int group;
};

// The cluster of an article: its family and the first `depth` fields after the code.
std::string clusterKey(const Article &a, int depth)
{
    // A family 0 article with the fields KZB, 32, 100, P gives "0|32|100" at depth 2. Field 0 is
    // left out because the family number already stands for it. An article with fewer fields than
    // the depth stops early and keeps the same key at greater depths.
    std::string key = std::to_string(a.family);
    for (int d = 1; d <= depth && d < static_cast<int>(a.fields.size()); ++d)
        key += "|" + a.fields[d];
    return key;
}

} // namespace

AccessoryData buildAccessories(const ArticleSet &set,
                               const std::vector<std::string> &retiredPartNos)
{
    const std::vector<Family> &fam = families();
    const std::vector<Article> &articles = set.articles;
    Rng rng(30);
    AccessoryData data;

    std::vector<int> ids = rng.sample(900, kAccGroups);
    for (int id : ids)
        data.groupIds.push_back(std::to_string(100 + id));

    // Where each group takes its accessories from, by size and as a whole.
    std::vector<std::vector<int>> sources(kAccGroups);
    std::vector<std::map<std::string, std::vector<int>>> sourcesBySize(kAccGroups);
    for (std::size_t i = 0; i < articles.size(); ++i) {
        const int g = fam[articles[i].family].supplies;
        if (g < 0)
            continue;
        sources[g].push_back(static_cast<int>(i));
        if (articles[i].fields.size() > 1)
            sourcesBySize[g][articles[i].fields[1]].push_back(static_cast<int>(i));
    }
    // An empty pool would leave nothing to draw from when a link is written, so the run stops here
    // and names the group.
    for (int g = 0; g < kAccGroups; ++g)
        if (sources[g].empty())
            throw std::runtime_error("accessory group without articles: " +
                                     accessoryGroupNames()[g]);

    // Articles of one cluster share their links. Refine the clusters of the largest
    // families until there are enough (cluster, group) pairs to fill the link table.
    constexpr int kMaxDepth = 6;
    std::vector<std::array<std::set<std::string>, kMaxDepth + 1>> keysAt(fam.size());
    for (const Article &a : articles)
        if (!fam[a.family].needs.empty())
            for (int d = 1; d <= kMaxDepth; ++d)
                keysAt[a.family][d].insert(clusterKey(a, d));
    std::vector<std::array<int, kMaxDepth + 1>> clustersAt(fam.size());
    for (std::size_t f = 0; f < fam.size(); ++f)
        for (int d = 1; d <= kMaxDepth; ++d)
            clustersAt[f][d] = static_cast<int>(keysAt[f][d].size());
    std::vector<int> depth(fam.size(), 1);
    // A family with 11 clusters at its current depth and 5 needed groups adds 55 pairs.
    auto pairs = [&] {
        int n = 0;
        for (std::size_t f = 0; f < fam.size(); ++f)
            if (!fam[f].needs.empty())
                n += clustersAt[f][depth[f]] * static_cast<int>(fam[f].needs.size());
        return n;
    };
    // Each pass deepens the one family that gains the most clusters by it, and the earlier family
    // wins a tie. The loop ends because no depth goes beyond kMaxDepth; when no family gains a
    // cluster, it throws.
    while (pairs() < kAccessoryLinks) {
        int grow = -1, gain = 0;
        for (std::size_t f = 0; f < fam.size(); ++f) {
            if (fam[f].needs.empty() || depth[f] == kMaxDepth)
                continue;
            const int g = clustersAt[f][depth[f] + 1] - clustersAt[f][depth[f]];
            if (g > gain) {
                gain = g;
                grow = static_cast<int>(f);
            }
        }
        if (grow < 0)
            throw std::runtime_error("not enough accessory links");
        ++depth[grow];
    }

    std::map<std::string, int> clusterIndex;
    std::vector<int> articleCluster(articles.size(), -1);
    std::vector<int> clusterFamily;
    for (std::size_t i = 0; i < articles.size(); ++i) {
        const Article &a = articles[i];
        if (fam[a.family].needs.empty())
            continue;
        // The size is read before the insertion, so a new key gets the next free number and a
        // known key keeps its own. clusterFamily grows only with new keys, which keeps it parallel
        // to these numbers.
        const auto [it, added] = clusterIndex.emplace(clusterKey(a, depth[a.family]),
                                                      static_cast<int>(clusterIndex.size()));
        articleCluster[i] = it->second;
        if (added)
            clusterFamily.push_back(a.family);
    }
    // pairs() counted these same slots, so there are at least kAccessoryLinks of them and the
    // sample below cannot run short.
    std::vector<Slot> slots;
    for (std::size_t c = 0; c < clusterFamily.size(); ++c)
        for (int g : fam[clusterFamily[c]].needs)
            slots.push_back({static_cast<int>(c), g});

    // Keep exactly as many links as the table holds.
    const std::vector<int> kept = rng.sample(static_cast<int>(slots.size()), kAccessoryLinks);
    std::vector<std::vector<int>> clusterLinks(clusterIndex.size());
    // The articles of a cluster share field 1, because no depth is below 1, so overwriting an
    // entry writes the same text again.
    std::vector<std::string> clusterSize(clusterIndex.size());
    for (std::size_t i = 0; i < articles.size(); ++i)
        if (articleCluster[i] >= 0 && articles[i].fields.size() > 1)
            clusterSize[articleCluster[i]] = articles[i].fields[1];

    for (int s : kept) {
        const Slot &slot = slots[s];
        // A link's id is its position in data.links, so exactly one line must be appended for each
        // kept slot.
        const int id = static_cast<int>(data.links.size());
        clusterLinks[slot.cluster].push_back(id);
        const auto bySize = sourcesBySize[slot.group].find(clusterSize[slot.cluster]);
        // If the group has articles of the cluster's size, they are used in about 80 of 100 cases;
        // otherwise the whole group is the pool. The percentage is drawn only after a size match.
        const std::vector<int> &pool = bySize != sourcesBySize[slot.group].end() && rng.percent(80)
                                           ? bySize->second
                                           : sources[slot.group];
        // At most ten part numbers, and no more than the pool holds, since they have to be
        // distinct.
        const int n = rng.range(1, std::min<int>(10, static_cast<int>(pool.size())));
        std::vector<std::string> partNos;
        for (int k : rng.distinct(static_cast<int>(pool.size()), n))
            partNos.push_back(articles[pool[k]].partNo);
        if (rng.percent(2) && !retiredPartNos.empty())
            partNos.push_back(rng.pick(retiredPartNos));
        // Sorted as text, which puts 10000 before 9999.
        std::sort(partNos.begin(), partNos.end());
        std::string line = data.groupIds[slot.group];
        for (const std::string &p : partNos)
            line += "," + p;
        data.links.push_back(line);
    }

    // Articles without needed groups keep an empty string, as do those whose cluster lost all its
    // slots in the sample, so the index stays that of the article.
    data.articleLinks.assign(articles.size(), std::string());
    for (std::size_t i = 0; i < articles.size(); ++i) {
        if (articleCluster[i] < 0)
            continue;
        std::string joined;
        for (int id : clusterLinks[articleCluster[i]]) {
            if (!joined.empty())
                joined += ",";
            joined += std::to_string(id);
        }
        data.articleLinks[i] = joined;
    }
    return data;
}
