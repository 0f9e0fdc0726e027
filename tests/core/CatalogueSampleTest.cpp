// The embedded sample catalogue: counts, encodings and the line model that ties the
// tables together.
#include "core/CatalogueTables.h"
#include "platform/HashedStringList.h"
#include "support/CatalogueFiles.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

// Loads a table on first use and keeps it for the rest of the run. Tests hold several of these
// references at once, which works because inserting into a std::map does not move its existing
// elements. The key is case-sensitive, so another spelling of a name would load the table a second
// time.
const THashedStringList &table(const QString &name)
{
    static std::map<QString, THashedStringList> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, CatalogueTables::Load(name)).first;
    return it->second;
}

constexpr int kArticles = 36116;

struct CountCase
{
    const char *name;
    int lines;
};

TEST(CatalogueSample, EveryTableHasItsLineCount)
{
    // Some counts are products the later tests rely on: NodeNames has 1650 nodes times 26 names,
    // ProgramStrings 67 blocks of 281 lines, and ProductStrings 31 blocks of 781 lines, one for
    // each line of BNN_ID. The tree levels have 36116 lines because they carry no heading.
    const CountCase cases[] = {
        {"PARTNO_", 36117},
        {"TYPE_", 36117},
        {"PACKINGUNIT_", 36117},
        {"SORTTYPE_", 36117},
        {"BTN_", 36117},
        {"PIC_", 36117},
        {"SYM_", 36117},
        {"XYNO_", 36117},
        {"AccDataArticleIDtoLink", 36117},
        {"TreeNode1", 36116},
        {"TreeNode2", 36116},
        {"TreeNode3", 36116},
        {"TreeNode4", 36116},
        {"TreeNode5", 36116},
        {"ARTICLES_DACH", 32384},
        {"ARTICLES_EMEA", 32384},
        {"ARTICLES_SAM", 32384},
        {"ARTICLES_SEA", 32384},
        {"ARTICLES_GCN", 32973},
        {"ARTICLES_IN", 32968},
        {"ARTICLES_NAS", 32968},
        {"ARTICLES_NAM", 35402},
        {"ProgramStrings", 18827},
        {"BNN_ID", 781},
        {"TREENODES_", 1650},
        {"QuobelNodeID", 1650},
        {"NodeNames", 42900},
        {"PartNoIDCodeTool", 291},
        {"RelDataSheet", 8613},
        {"PRICEUSERS", 1427},
        {"PartNo_Quenlot", 31},
        {"LFP_EMEA", 1545},
        {"LFP_NAM", 2942},
        {"LFP_GCN", 1227},
        {"LFP_DACH", 1373},
        {"LFP_NAS", 319},
        {"LFP_SEA", 648},
        {"LFP_IN", 664},
        {"LFP_SAM", 576},
        {"AccDataLinkToAccArticleIDListPR", 7766},
        {"AccGroupID", 29},
        {"AccTXT", 729},
        {"ZweiZeiligerIDCode", 149},
        {"LBStartIDCode", 100},
        {"ProductStrings", 24211},
        {"OUTDATEDPRODUCTS", 20155},
        {"UNITID", 554},
        {"VALMAX", 554},
        {"VALMIN", 554},
        {"X_PARTNO", 554},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table(QString::fromLatin1(c.name)).Count(), c.lines) << c.name;
}

struct BytesCase
{
    const char *name;
    const char *mark; // expected leading bytes, "" for none
    bool finalBreak;
};

TEST(CatalogueSample, EncodingMarksAndFinalLineBreaks)
{
    const BytesCase cases[] = {
        {"PARTNO_", "\xEF\xBB\xBF", true},
        {"TreeNode5", "\xEF\xBB\xBF", true},
        {"ProgramStrings", "\xEF\xBB\xBF", true},
        {"OUTDATEDPRODUCTS", "\xFF\xFE", true},
        {"PartNoIDCodeTool", "\xEF\xBB\xBF", false},
        {"PRICEUSERS", "\xEF\xBB\xBF", false},
        {"LBStartIDCode", "", false},
        {"PartNo_Quenlot", "", false},
        {"ZweiZeiligerIDCode", "", false},
    };
    for (const auto &c : cases) {
        // Reads the raw file, since the lines of a loaded table show neither the mark nor the
        // final break.
        const QByteArray bytes = CatalogueFileBytes(QString::fromLatin1(c.name));
        const QByteArray mark(c.mark);
        EXPECT_TRUE(bytes.startsWith(mark)) << c.name;
        // An empty mark passes the check above for any file, so a file without one is tested here
        // for the absence of both marks. It must also be pure ASCII, which reads the same whether
        // it is taken as UTF-8 or as a single-byte code page.
        if (mark.isEmpty()) {
            EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE"))
                << c.name;
            for (char ch : bytes)
                ASSERT_EQ(static_cast<unsigned char>(ch) & 0x80, 0) << c.name << " is not ASCII";
        }
        // In little-endian UTF-16 the line break takes four bytes. The length is given because the
        // literal contains nulls, at which the constructor would otherwise stop.
        const QByteArray end = c.mark[0] == '\xFF' ? QByteArray("\r\0\n\0", 4) : QByteArray("\r\n");
        EXPECT_EQ(bytes.endsWith(end), c.finalBreak) << c.name;
    }
}

TEST(CatalogueSample, PartNumbersAreUniqueDigitsAscendingAsTexts)
{
    const THashedStringList &p = table(QStringLiteral("PARTNO_"));
    EXPECT_EQ(p[0], QStringLiteral("partnoAsString"));
    EXPECT_EQ(p[1], QStringLiteral("10000"));
    const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    bool fourDigitAfterFirst = false;
    for (int i = 1; i < p.Count(); ++i) {
        ASSERT_TRUE(digits.match(p[i]).hasMatch()) << p[i].toStdString();
        if (i > 1) {
            ASSERT_LT(p[i - 1], p[i]) << "line " << i;
        }
        fourDigitAfterFirst = fourDigitAfterFirst || p[i].size() == 4;
        // Covers uniqueness and look-up together: two equal part numbers would share one index,
        // and one of the two lines would fail.
        ASSERT_EQ(p.IndexOf(p[i]), i);
    }
    EXPECT_TRUE(fourDigitAfterFirst) << "no part number like 9997 after 10000";
}

// Article i is line i of the column tables and line i - 1 of the tree levels: the English
// name of an article's tree node carries the family code its type code starts with.
TEST(CatalogueSample, TreeLevelsAreOneLineBeforeTheColumnTables)
{
    const THashedStringList &type = table(QStringLiteral("TYPE_"));
    const THashedStringList &level1 = table(QStringLiteral("TreeNode1"));
    const THashedStringList &names = table(QStringLiteral("NodeNames"));
    ASSERT_EQ(type.Count(), level1.Count() + 1);
    ASSERT_FALSE(level1[0].isEmpty());
    int placed = 0;
    for (int i = 1; i < type.Count(); ++i) {
        // An article without a node on this level is skipped here and limited in number by the
        // check after the loop.
        if (level1[i - 1].isEmpty())
            continue;
        ++placed;
        const int node = level1[i - 1].toInt();
        ASSERT_GE(node, 1);
        ASSERT_LE(node, 1650);
        const QString english = names[(node - 1) * 26 + 1]; // column 2 is English
        ASSERT_TRUE(english.contains(type[i].left(3))) << "article " << i;
    }
    // More than 35754 of the 36116 articles must have a node, so the loop cannot pass by skipping
    // most of them.
    EXPECT_GT(placed, kArticles * 99 / 100);
    for (const QString &v : table(QStringLiteral("TreeNode5")).lines())
        ASSERT_TRUE(v.isEmpty());
}

TEST(CatalogueSample, RegionListsAreSubsequencesEndingWithTheLastArticle)
{
    const THashedStringList &p = table(QStringLiteral("PARTNO_"));
    for (const char *region : {"DACH", "EMEA", "GCN", "IN", "NAM", "NAS", "SAM", "SEA"}) {
        const THashedStringList &list = table(QStringLiteral("ARTICLES_") + QLatin1String(region));
        // One pass over PARTNO_ moves the cursor on whenever the next entry of the region is met.
        // It reaches the end only if all entries occur, and in the same order. The region lists
        // have no heading, so the cursor starts at 0 while i starts at 1.
        int cursor = 0;
        for (int i = 1; i < p.Count() && cursor < list.Count(); ++i)
            if (p[i] == list[cursor])
                ++cursor;
        EXPECT_EQ(cursor, list.Count()) << region << " is not a subsequence of PARTNO_";
        EXPECT_EQ(list[list.Count() - 1], p[p.Count() - 1]) << region;

        // The quick range must lie within its region's list. Its order is not checked.
        const THashedStringList &quick = table(QStringLiteral("LFP_") + QLatin1String(region));
        for (const QString &partNo : quick.lines())
            ASSERT_GE(list.IndexOf(partNo), 0) << region << " quick range " << partNo.toStdString();
    }
}

TEST(CatalogueSample, ProgramTextBlocks)
{
    const THashedStringList &s = table(QStringLiteral("ProgramStrings"));
    const int per = s.Count() / 67;
    ASSERT_EQ(per, 281);
    EXPECT_EQ(s[66 * per], QStringLiteral("EN – English DE"));
    EXPECT_EQ(s[10 * per], QStringLiteral("EN – English GB"));
    EXPECT_EQ(s[10 * per + 4], QStringLiteral("en-gb_gb"));
    EXPECT_EQ(s[10 * per + 17], QStringLiteral("Documentation"));
    EXPECT_EQ(s[4 * per + 17], QStringLiteral("DE Documentation"));
    EXPECT_EQ(s[17 * per + 3], QStringLiteral("0200"));
    EXPECT_EQ(s[17 * per + 5], QStringLiteral("EN_US"));

    const QRegularExpression pair(QStringLiteral("^([0-9]+),([0-9]+)$"));
    QSet<QString> suffixes;
    bool shortSalesOrg = false;
    for (int b = 0; b < 67; ++b) {
        const int o = b * per;
        EXPECT_EQ(s[o + 1], QString(14, u'=')) << b;
        const auto m = pair.match(s[o + 2]);
        ASSERT_TRUE(m.hasMatch()) << b;
        // The bounds match the 31 blocks of ProductStrings and the 26 names of a node in
        // NodeNames, so a pair within them can select a block and a column.
        EXPECT_TRUE(m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 31) << b;
        EXPECT_TRUE(m.captured(2).toInt() >= 1 && m.captured(2).toInt() <= 26) << b;
        EXPECT_LE(s[o + 3].size(), 4) << b;
        shortSalesOrg = shortSalesOrg || s[o + 3].size() < 4;
        EXPECT_EQ(s[o + 4], s[o + 4].toLower()) << b;
        // The last two characters of the lower-case code, for example "gb" from "en-gb_gb".
        suffixes.insert(s[o + 4].right(2));
        EXPECT_LE(s[o + 6].size(), 10) << b;
        // The last line of each block is a fixed text, so a line lost or added inside a block
        // shows up here.
        EXPECT_EQ(s[o + 280], QStringLiteral("XXX")) << b;
    }
    EXPECT_TRUE(shortSalesOrg);
    for (const char *c : {"bg", "in", "mx", "pe", "il", "kr", "th", "us", "ca"})
        EXPECT_TRUE(suffixes.contains(QLatin1String(c))) << c;
}

// Descriptions reach the product texts through XYNO_ and BNN_ID; the English block (6) is
// the one phased-out designations are translated from.
TEST(CatalogueSample, ProductTextsAndPhasedOutProducts)
{
    const THashedStringList &bnn = table(QStringLiteral("BNN_ID"));
    const THashedStringList &xyno = table(QStringLiteral("XYNO_"));
    const THashedStringList &texts = table(QStringLiteral("ProductStrings"));
    // Gives 781, the line count of BNN_ID. The position of an identifier there is also the
    // position of its text within each block.
    const int per = texts.Count() / 31;
    EXPECT_EQ(bnn[0], QStringLiteral("0000"));
    EXPECT_EQ(bnn[780], QStringLiteral("0780"));
    int unknown = 0;
    // Adds one for each article whose identifier is not in BNN_ID. Fewer than ten such articles
    // are tolerated, so a look-up through XYNO_ has to cope with a miss.
    for (int i = 1; i < xyno.Count(); ++i)
        unknown += bnn.IndexOf(xyno[i]) < 0;
    EXPECT_LT(unknown, 10);

    QSet<QString> english;
    for (int k = 5 * per; k < 6 * per; ++k)
        english.insert(texts[k]);
    EXPECT_TRUE(english.contains(QStringLiteral("Standard cylinder")));

    const THashedStringList &partNos = table(QStringLiteral("PARTNO_"));
    const THashedStringList &outdated = table(QStringLiteral("OUTDATEDPRODUCTS"));
    int inCatalogue = 0, translatable = 0, nonAscii = 0;
    for (const QString &line : outdated.lines()) {
        const QStringList f = line.split(u';');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        inCatalogue += partNos.IndexOf(f[0]) > 0;
        translatable += english.contains(f[2]);
        nonAscii += f[2].contains(u'–') || f[2].contains(u'Ø') || f[2].contains(u'°');
    }
    EXPECT_GT(inCatalogue, 100);
    EXPECT_LT(inCatalogue, 1000);
    // At least four fifths of the designations must be found word for word among the English
    // texts, otherwise they could not be translated through them.
    EXPECT_GT(translatable, outdated.Count() * 8 / 10);
    EXPECT_GT(nonAscii, 0) << "UTF-16 designations did not survive";
}

TEST(CatalogueSample, TreeAndAccessoryReferences)
{
    const THashedStringList &nodes = table(QStringLiteral("TREENODES_"));
    const QRegularExpression flag(QStringLiteral("^(|X|[0-9A-F]{2})$"));
    QSet<int> seen, parents;
    for (int i = 0; i < nodes.Count(); ++i) {
        const QStringList f = nodes[i].split(u';');
        ASSERT_EQ(f.size(), 3);
        // Node numbers run from 1 without gaps, so node n is on line n - 1 and can be reached
        // without a search.
        EXPECT_EQ(f[0].toInt(), i + 1);
        const int parent = f[1].toInt();
        if (i == 0) {
            EXPECT_EQ(parent, 0);
        } else {
            // A parent always precedes its children, which rules out cycles and lets a reader
            // build the tree in one pass.
            ASSERT_TRUE(seen.contains(parent)) << "node " << i + 1 << " before its parent";
        }
        EXPECT_TRUE(flag.match(f[2]).hasMatch()) << f[2].toStdString();
        seen.insert(i + 1);
        parents.insert(parent);
    }
    // Needs a second loop, because the set of parents is complete only after all nodes are read.
    // It also holds the root's parent 0, which matches no node.
    for (int i = 0; i < nodes.Count(); ++i) // "X" exactly on the nodes with children
        EXPECT_EQ(nodes[i].endsWith(u";X"), parents.contains(i + 1)) << "node " << i + 1;

    const THashedStringList &groups = table(QStringLiteral("AccGroupID"));
    const THashedStringList &links = table(QStringLiteral("AccDataLinkToAccArticleIDListPR"));
    const THashedStringList &articleLinks = table(QStringLiteral("AccDataArticleIDtoLink"));
    int withLinks = 0;
    for (int i = 1; i < articleLinks.Count(); ++i) {
        if (articleLinks[i].isEmpty())
            continue;
        ++withLinks;
        for (const QString &id : articleLinks[i].split(u',')) {
            bool ok = false;
            const int m = id.toInt(&ok);
            ASSERT_TRUE(ok && m >= 0 && m + 1 < links.Count()) << id.toStdString();
        }
    }
    EXPECT_GT(withLinks, kArticles / 3);
    EXPECT_LT(withLinks, kArticles); // often empty
    // The first field of a link names its group. A result of 0 would be the heading, so it counts
    // as a miss.
    for (int k = 1; k < links.Count(); ++k)
        ASSERT_GT(groups.IndexOf(links[k].section(u',', 0, 0)), 0) << k;
}

TEST(CatalogueSample, ColumnsAndLengthLimits)
{
    const THashedStringList &partNos = table(QStringLiteral("PARTNO_"));
    const THashedStringList &type = table(QStringLiteral("TYPE_"));
    const THashedStringList &kind = table(QStringLiteral("BTN_"));
    const THashedStringList &sym = table(QStringLiteral("SYM_"));
    const THashedStringList &sort = table(QStringLiteral("SORTTYPE_"));
    int emptySymbols = 0, emptyKinds = 0;
    // The null string here equals an empty line, so articles without a kind are accepted.
    const QSet<QString> kinds = {QString(), QStringLiteral("F"), QStringLiteral("X"),
                                 QStringLiteral("KZU")};
    QSet<int> ranks;
    QSet<QString> typeCodes;
    int repeated = 0;
    for (int i = 1; i < partNos.Count(); ++i) {
        emptySymbols += sym[i].isEmpty();
        emptyKinds += kind[i].isEmpty();
        ASSERT_TRUE(kinds.contains(kind[i])) << kind[i].toStdString();
        // A text that is not a number converts to 0 and collides with the real rank 0, so the
        // count checked after the loop would come out too low.
        ranks.insert(sort[i].toInt());
        repeated += typeCodes.contains(type[i]);
        typeCodes.insert(type[i]);
    }
    EXPECT_NEAR(emptySymbols * 100.0 / kArticles, 40.0, 5.0);
    EXPECT_GT(emptyKinds, kArticles * 8 / 10);
    // As many different ranks as articles means that no two share one.
    EXPECT_EQ(ranks.size(), kArticles);
    EXPECT_TRUE(ranks.contains(0) && ranks.contains(kArticles - 1));
    // Type codes are not unique, so one of them may stand for several articles. The part number is
    // what identifies an article.
    EXPECT_GT(repeated, 0);
    EXPECT_TRUE(table(QStringLiteral("PACKINGUNIT_")).contains(u"1;24"));

    // These four tables are parallel: row r of each belongs to the same part number, and row 0 is
    // a heading.
    const THashedStringList &xPart = table(QStringLiteral("X_PARTNO"));
    const THashedStringList &xMin = table(QStringLiteral("VALMIN"));
    const THashedStringList &xMax = table(QStringLiteral("VALMAX"));
    const THashedStringList &xUnit = table(QStringLiteral("UNITID"));
    EXPECT_EQ(xPart[0], QStringLiteral("partnoAsString"));
    EXPECT_EQ(xUnit[0], QStringLiteral("unitIdConverted"));
    int templates = 0;
    for (int r = 1; r < xPart.Count(); ++r) {
        // Leads from the row of the small tables to the article's line, which is then valid for
        // the kind and type columns too.
        const int line = partNos.IndexOf(xPart[r]);
        ASSERT_GT(line, 0) << xPart[r].toStdString();
        EXPECT_EQ(kind[line], QStringLiteral("X"));
        if (type[line].contains(QStringLiteral("    "))) { // a gap has a head and a tail
            ++templates;
            EXPECT_TRUE(type[line].contains(QStringLiteral("-    -"))) << type[line].toStdString();
            EXPECT_FALSE(type[line].endsWith(u' ')) << type[line].toStdString();
        }
        bool okMin = false, okMax = false;
        // The conversions set the two flags that the next check reads, so this comparison has to
        // come first. A failed conversion gives 0 and might still satisfy it.
        EXPECT_LT(xMin[r].toDouble(&okMin), xMax[r].toDouble(&okMax));
        EXPECT_TRUE(okMin && okMax && !xUnit[r].isEmpty());
    }
    // More than 400 of the 553 rows must have a gap in their type code, so the checks on its shape
    // are known to have run.
    EXPECT_GT(templates, 400);
}

} // namespace
