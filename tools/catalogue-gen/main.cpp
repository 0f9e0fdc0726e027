/*
 * Builds the whole catalogue in memory and then writes it out table by table. The product texts
 * come first, the articles are made from them, and the outdated data, tree, accessories and lists
 * are derived from the articles. buildTables turns these results into lines and gives each table
 * the line count it should have. Tables with one entry per article share the article order, so a
 * position means the same article in each of them; some have a header line and some do not, which
 * shifts the line by one.
 */
#include "Accessories.h"
#include "Articles.h"
#include "Families.h"
#include "LanguageTables.h"
#include "Languages.h"
#include "Lists.h"
#include "Outdated.h"
#include "ProductTexts.h"
#include "ProgramTexts.h"
#include "TableWriter.h"
#include "Tree.h"
#include "Util.h"

#include <QDir>
#include <QString>
#include <cstdio>
#include <exception>
#include <functional>
#include <set>
#include <stdexcept>

// Writes the sample catalogue tables, one file per table, into the given folder. The
// output depends on nothing but this program and its data files.
namespace {

using Lines = std::vector<std::string>;
using Enc = Table::Encoding;

// The defaults suit most of the tables; a call names the encoding or the final line break only
// where its table differs.
Table table(std::string name, Lines lines, int expected, Enc enc = Enc::Utf8Bom,
            bool finalBreak = true)
{
    Table t;
    t.name = std::move(name);
    t.lines = std::move(lines);
    t.expectedLines = expected;
    t.encoding = enc;
    t.finalLineBreak = finalBreak;
    return t;
}

// A column table: the header, then one value per article.
Table column(std::string name, const char *header, const std::vector<Article> &articles,
             const std::function<std::string(std::size_t)> &value)
{
    Lines lines = {header};
    for (std::size_t i = 0; i < articles.size(); ++i)
        lines.push_back(value(i));
    // The expected count comes from the constant and not from the vector, so it stays an
    // independent figure to hold the lines against. The extra line is the header.
    return table(std::move(name), std::move(lines), kArticles + 1);
}

// The article a first start shows and the three part numbers whose ident codes the
// program always writes on two lines, as "name=value" lines.
constexpr int kFixedArticleLines = 5;

// Picks by rule instead of by fixed part numbers, so the choice follows the generated data. It
// throws when too few articles qualify. The flags in outdated.phasedOut are read by article index
// and must be in the same order as the articles.
Lines fixedArticles(const ArticleSet &set, const CatalogueLists &lists,
                    const OutdatedData &outdated)
{
    const std::vector<Article> &a = set.articles;
    // The default article is a plain article with a picture and a symbol that every region
    // offers, so that it is found whatever the product range.
    std::vector<std::set<std::string>> regional;
    // One set per region, as the test below looks up a part number in each of them for many
    // articles.
    for (const std::vector<std::string> &list : lists.articles)
        regional.emplace_back(list.begin(), list.end());
    const auto everywhere = [&](const std::string &partNo) {
        for (const std::set<std::string> &r : regional) {
            if (!r.count(partNo))
                return false;
        }
        return true;
    };
    // The size serves as "none found yet"; it also keeps the loop running until the first match,
    // so the earliest qualifying article wins.
    std::size_t chosen = a.size();
    for (std::size_t i = 0; i < a.size() && chosen == a.size(); ++i) {
        if (a[i].kind.empty() && !outdated.phasedOut[i] && !a[i].picture.empty() &&
            !a[i].symbol.empty() && everywhere(a[i].partNo))
            chosen = i;
    }
    if (chosen == a.size())
        throw std::runtime_error("no article qualifies as the default article");

    // Three configurable articles that the two-line list does not hold already.
    const std::set<std::string> twoLine(lists.twoLineIdCodes.begin(), lists.twoLineIdCodes.end());
    Lines extra;
    // Searches from the end. The test compares i before lowering it, so with five articles the
    // body sees 4 down to 0 and the unsigned index never wraps inside it.
    for (std::size_t i = a.size(); i-- > 0 && extra.size() < 3;) {
        if (a[i].kind == "F" && !twoLine.count(a[i].partNo))
            extra.push_back(a[i].partNo);
    }
    if (extra.size() < 3)
        throw std::runtime_error("too few configurable articles for the two-line list");
    return {"DefaultPartNo=" + a[chosen].partNo, "DefaultTypeCode=" + a[chosen].typeCode,
            "TwoLineIdCode1=" + extra[0], "TwoLineIdCode2=" + extra[1],
            "TwoLineIdCode3=" + extra[2]};
}

std::vector<Table> buildTables(const QString &dataDir)
{
    // The order of these calls follows their arguments: the counts feed both texts and articles,
    // and the accessories and lists need parts of the outdated data.
    const std::vector<int> counts = familyArticleCounts();
    const ProductTexts texts = buildProductTexts(counts);
    const ArticleSet set = buildArticles(counts, texts);
    const std::vector<Article> &a = set.articles;
    const OutdatedData outdated = buildOutdated(set, texts);
    const ProductTree tree = buildTree(set);
    const AccessoryData acc = buildAccessories(set, outdated.retiredPartNos);
    const CatalogueLists lists = buildLists(set, outdated.phasedOut);
    const std::vector<LanguageSetting> settings = loadLanguageSettings(dataDir);

    std::vector<Table> t;
    // The lambdas borrow the articles by reference, which is enough because column calls them
    // before it returns.
    t.push_back(column("PARTNO_", "partnoAsString", a, [&](std::size_t i) { return a[i].partNo; }));
    t.push_back(column("TYPE_", "type", a, [&](std::size_t i) { return a[i].typeCode; }));
    t.push_back(column("PACKINGUNIT_", "packingUnit;packSize", a,
                       [&](std::size_t i) { return a[i].packing; }));
    t.push_back(column("SORTTYPE_", "sortTypeNumber", a,
                       [&](std::size_t i) { return std::to_string(a[i].sortRank); }));
    t.push_back(column("BTN_", "btnPR", a, [&](std::size_t i) { return a[i].kind; }));
    t.push_back(
        column("PIC_", "pictureFileNamePR", a, [&](std::size_t i) { return a[i].picture; }));
    t.push_back(column("SYM_", "symbolFileNamePR", a, [&](std::size_t i) { return a[i].symbol; }));
    t.push_back(column("XYNO_", "bnn_id", a, [&](std::size_t i) { return a[i].bnn; }));
    t.push_back(column("AccDataArticleIDtoLink", "linkIdPRList", a,
                       [&](std::size_t i) { return acc.articleLinks[i]; }));

    // Level 0 becomes TreeNode1. Node 0 means no placement and is written as an empty line, so
    // that later articles keep their position. These tables have no header, hence kArticles
    // without the extra one.
    for (int level = 0; level < 5; ++level) {
        Lines lines;
        for (const auto &placed : tree.articleNodes)
            lines.push_back(placed[level] ? std::to_string(placed[level]) : std::string());
        t.push_back(table("TreeNode" + std::to_string(level + 1), std::move(lines), kArticles));
    }

    // The region index also selects the entries of lists.articles and lists.quick, so both must
    // follow the order of regions().
    for (std::size_t r = 0; r < regions().size(); ++r) {
        t.push_back(table(std::string("ARTICLES_") + regions()[r].name, lists.articles[r],
                          regions()[r].articles));
        t.push_back(
            table(std::string("LFP_") + regions()[r].name, lists.quick[r], regions()[r].quick));
    }

    Lines bnn;
    for (int id = 0; id < ProductTexts::kIds; ++id)
        bnn.push_back(fourDigits(id));
    t.push_back(table("BNN_ID", std::move(bnn), ProductTexts::kIds));
    t.push_back(
        table("ProductStrings", buildProductStrings(texts), kProductBlocks * ProductTexts::kIds));
    t.push_back(table("ProgramStrings", buildProgramStrings(settings, loadProgramTexts(dataDir)),
                      kLanguageSettings * kProgramTextsPerBlock));

    // Both tables are filled in one pass, so a line number stands for the same node in each. A
    // root with children in first place gives "1;0;X".
    Lines nodes, shop;
    for (const TreeNode &n : tree.nodes) {
        nodes.push_back(std::to_string(n.id) + ";" + std::to_string(n.parent) + ";" + n.flag);
        shop.push_back(n.shopId);
    }
    t.push_back(table("TREENODES_", std::move(nodes), kTreeNodes));
    t.push_back(table("QuobelNodeID", std::move(shop), kTreeNodes));
    t.push_back(table("NodeNames", buildNodeNames(tree), kTreeNodes * kLanguageColumns));

    // The header goes in first and the data is appended, so the expected counts of these two
    // tables are one above the number of entries.
    Lines groups = {"linkGroupIdPR"};
    groups.insert(groups.end(), acc.groupIds.begin(), acc.groupIds.end());
    t.push_back(table("AccGroupID", std::move(groups), kAccGroups + 1));
    Lines links = {"linkGroupId,articleIdAccListSorted"};
    links.insert(links.end(), acc.links.begin(), acc.links.end());
    t.push_back(table("AccDataLinkToAccArticleIDListPR", std::move(links), kAccessoryLinks + 1));
    // One leading line, then a line for each group in each language column.
    t.push_back(table("AccTXT", buildAccessoryTexts(), 1 + kAccGroups * kLanguageColumns));

    t.push_back(table("PartNoIDCodeTool", lists.idCodeTool, kIdCodeTool, Enc::Utf8Bom, false));
    t.push_back(table("RelDataSheet", lists.relDataSheet, kRelDataSheet));
    t.push_back(table("PRICEUSERS", lists.priceUsers, kPriceUsers, Enc::Utf8Bom, false));
    t.push_back(table("PartNo_Quenlot", lists.appPortal, kAppPortal, Enc::Ascii, false));
    t.push_back(
        table("ZweiZeiligerIDCode", lists.twoLineIdCodes, kTwoLineIdCodes, Enc::Ascii, false));
    t.push_back(table("LBStartIDCode", lists.idCodeStarts, kIdCodeStarts, Enc::Ascii, false));
    t.push_back(table("OUTDATEDPRODUCTS", outdated.lines, kOutdatedProducts, Enc::Utf16LeBom));

    // Four parallel columns: line k of each belongs to the same limit. An entry left out of just
    // one of them would shift all that follow in it.
    Lines unit = {"unitIdConverted"}, max = {"valueMaxWConvertedString"},
          min = {"valueMinWConvertedString"}, part = {"partnoAsString"};
    for (const XLengthLimit &l : set.xLimits) {
        unit.push_back(l.unit);
        max.push_back(l.maximum);
        min.push_back(l.minimum);
        part.push_back(l.partNo);
    }
    t.push_back(table("UNITID", std::move(unit), kXArticles + 1));
    t.push_back(table("VALMAX", std::move(max), kXArticles + 1));
    t.push_back(table("VALMIN", std::move(min), kXArticles + 1));
    t.push_back(table("X_PARTNO", std::move(part), kXArticles + 1));
    // The lists are const, so the calls above copied from them instead of moving, and they are
    // still complete here.
    t.push_back(table("FixedArticles", fixedArticles(set, lists, outdated), kFixedArticleLines,
                      Enc::Ascii));
    return t;
}

} // namespace

// Returns 2 for wrong usage, 1 when the folder, the data or a table fails, and 0 when all tables
// are written.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pardex-catalogue-gen <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates missing parent folders and succeeds when the folder exists already.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "pardex-catalogue-gen: cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        bool ok = true;
        // buildTables finishes before the first write, so an exception while building leaves the
        // folder without new tables. writeTable stands left of the && so that it still runs after
        // an earlier failure; swapped, the first failure would skip the remaining tables.
        for (const Table &t : buildTables(QStringLiteral(PARDEX_GEN_DATA_DIR)))
            ok = writeTable(out, t) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "pardex-catalogue-gen: %s\n", e.what());
        return 1;
    }
}
