// The main window's web links and the engineering menu, one table of cases over the link
// parts of one language and a set of deployment addresses.
#include "services/WebLinks.h"

#include "platform/Registry.h"
#include "productinfo/ArticlePanel.h"
#include "services/EngineeringTools.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace WebLinks;

namespace {

// The link parts the cases start from. A case passes its own index only where the link depends on
// the language entry: 20 for the feedback mail and 61 for the energy portal. The locale and
// country texts stay the same whatever the index is, so such a case shows the effect of the index
// alone.
TWebLinkParts parts(int languageIndex = 3)
{
    TWebLinkParts p;
    p.WebBase = QStringLiteral("https://shop.test/");
    p.LocaleSegment = QStringLiteral("gb/en");
    p.CountryCode = QStringLiteral("en-gb_gb");
    // The same id in two forms. The query form opens a query string, as in
    // /c/-id_pim4711?vkacid=Q, while the parameter form continues one, as in
    // ?articles=100,200,300&vkacid=Q.
    p.AnalyticsQuery = QStringLiteral("?vkacid=Q");
    p.AnalyticsParam = QStringLiteral("&vkacid=Q");
    p.LanguageIndex = languageIndex;
    return p;
}

TWebToolAddresses addresses()
{
    TWebToolAddresses a;
    a.MainSite = QStringLiteral("https://maker.test");
    a.EnergyPortal = QStringLiteral("https://energy.test/");
    a.EnergyPortalEntry61 = QStringLiteral("https://energy-cn.test/");
    a.MaintenanceService = QStringLiteral("https://maint.test/");
    // Ends in the open parameter, so the search term comes straight after it. The
    // information-system search and the solution database share this address and differ in the
    // filter and the sort order that follow.
    a.IntranetSearch = QStringLiteral("https://find.intra/CM_UI_Stilbern/index.html?searchquery=");
    a.FlowRateTool = QStringLiteral("https://muvran.intra/flow/");
    // The two literals join into one address ending in "Material:", to which the part number is
    // appended as it is, giving Material:538935.
    a.DeliveryApp = QStringLiteral("https://pad.intra/site/employees#Material-track&/Materials/"
                                   "Material:");
    a.FeedbackChat = QStringLiteral("https://chat.intra/feedback");
    // A bare mailbox; the expected feedback link puts mailto: in front of it.
    a.FeedbackMailbox = QStringLiteral("feedback@maker.test");
    a.InternalReleaseNotes = QStringLiteral("https://docs.intra/notes.pptx");
    a.DownloadServer = QStringLiteral("https://dl.test");
    return a;
}

// A row with just a part number and the group mark. The cases hand pointers to such rows to
// SelectedPartNos, so the rows are named locals that live until the link has been built.
TProductData row(const char *partNo, bool group = false)
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.IsGroupRow = group;
    return d;
}

// Local programs of the tests: a key names an installed program or none.
class ProgramsByKey : public EngineeringTools::IProgramFinder
{
public:
    // A key that is not in the map yields QHash's default value, a null string, which stands for a
    // program that is not installed.
    QString InstalledProgram(const QString &key) override
    {
        asked << key;
        return installed.value(key);
    }
    QHash<QString, QString> installed;
    QStringList asked;
};

// A small table handed to ActionOf, so the expected links of kToolCases rest on these rows and not
// on the deployment's table. It must stay without a tag 2, because the last of those cases expects
// no action for it. Only the local program has the fourth field, its settings key.
const std::vector<EngineeringTools::TTool> kTools = {
    {1, EngineeringTools::Kind::SiteTool, QStringLiteral("sizing-x"), {}},
    {13, EngineeringTools::Kind::EnergyPortal, {}, {}},
    {17, EngineeringTools::Kind::LocalProgram, QStringLiteral("12345"),
     QStringLiteral("Software\\Varko\\ToolA")},
    {20, EngineeringTools::Kind::ArticleConfigurator, QStringLiteral("8000001"), {}},
    {24, EngineeringTools::Kind::SizingTool, QStringLiteral("series"), {}},
    {29, EngineeringTools::Kind::ToolWithoutLocale, QStringLiteral("/path"), {}},
    {30, EngineeringTools::Kind::MaintenanceService, {}, {}},
    {31, EngineeringTools::Kind::SystemConfigurator, {}, {}},
};

// One row of the link table. The link is a function and not a finished string, so it is built
// while the test runs and not during static initialisation.
struct LinkCase
{
    const char *why;
    std::function<QString()> link;
    const char *expected;
};

// The lambdas capture nothing and build their own inputs, so cases can be added or reordered
// freely. In the new-products case the title is "New 4.07" with the & of the caption dropped and
// even letters and digits escaped: N becomes %4E, the blank %20 and the final 7 %37.
const LinkCase kLinks[] = {
    {"three selected rows are compared in order",
     [] {
         const TProductData a = row("100"), b = row("200"), c = row("300");
         return ProductCompareLink(parts(), SelectedPartNos({&a, &b, &c}));
     },
     "https://shop.test/gb/en/article-comparison?articles=100,200,300&vkacid=Q"},
    {"a group row among them adds nothing, the rows after it still count",
     [] {
         // From 100, G and 300 the expected list is 100,300. G disappears together with its comma,
         // and the 300 shows that a group row does not end the list.
         const TProductData a = row("100"), g = row("G", true), c = row("300");
         return ProductCompareLink(parts(), SelectedPartNos({&a, &g, &c}));
     },
     "https://shop.test/gb/en/article-comparison?articles=100,300&vkacid=Q"},
    {"no selection: the analytics parameter follows at once",
     [] { return ProductCompareLink(parts(), SelectedPartNos({})); },
     "https://shop.test/gb/en/article-comparison?articles=&vkacid=Q"},
    {"the shop's page of three articles and a group row (Show Online)",
     [] {
         // Four rows go in and three numbers come out. This page takes them as article=, where the
         // comparison page uses articles=.
         const TProductData a = row("100"), g = row("G", true), b = row("200"), c = row("300");
         return SearchSpecificLink(parts(), SelectedPartNos({&a, &g, &b, &c}));
     },
     "https://shop.test/gb/en/search/specific?article=100,200,300&vkacid=Q"},
    {"a heading node opens its category page",
     [] { return TreeNodeLink(parts(), true, QStringLiteral("4711")); },
     "https://shop.test/gb/en/c/-id_pim4711?vkacid=Q"},
    {"a leaf node opens its product page",
     [] { return TreeNodeLink(parts(), false, QStringLiteral("4711")); },
     "https://shop.test/gb/en/p/-id_4711?vkacid=Q"},
    {"fittings are category 447",
     [] {
         // The family is found by its item name, so its position in the table does not matter.
         for (const TProductFamily &f : ProductFamilies()) {
             if (QLatin1String(f.Item) == u"PFFittings")
                 return ProductFamilyLink(QStringLiteral("https://shop.test/gb/en/c/-id_pim"),
                                          f.Tag);
         }
         // Reached only when no family has that item; the null string then fails the comparison,
         // so a lost entry is noticed.
         return QString();
     },
     "https://shop.test/gb/en/c/-id_pim447"},
    {"before an article was shown the family link is the bare category id",
     [] { return ProductFamilyLink(QString(), 215); }, "215"},
    {"the connectivity finder carries no analytics id",
     [] { return ConnectivityFinderLink(parts()); },
     "https://shop.test/gb/en/s/connectivity-finder/"},
    {"new products: caption and version without accelerators, every byte encoded",
     [] { return NewProductsLink(parts(), QStringLiteral("&New"), QStringLiteral("4.07")); },
     "https://shop.test/gb/en/search/specific?product=%7E%3AvarkoSortOrder%7E%3AY02_MKZ_C_FP_"
     "GLOBAL%7E%3AY02_MKZ.CHA99&title=%4E%65%77%20%34%2E%30%37&vkacid=Q"},
    {"the app-portal button showing an order id searches it",
     [] {
         // The first member is 1 here and 0 in the next case. With 1 the caption becomes the
         // search text.
         return QuenlotLink(parts(), {1, QStringLiteral("C1234567"), true}, addresses());
     },
     "https://shop.test/gb/en/search?text=C1234567&vkacid=Q"},
    {"otherwise it opens the app portal",
     [] {
         // The caption "Apps" does not appear in the expected link, which is made of the main
         // site, /quenlot/ and the analytics query.
         return QuenlotLink(parts(), {0, QStringLiteral("Apps"), true}, addresses());
     },
     "https://maker.test/quenlot/?vkacid=Q"},
    {"feedback of an internal user goes to the chat channel",
     [] { return FeedbackLink(parts(), true, addresses()); }, "https://chat.intra/feedback"},
    {"an internal user with language entry 20 writes a mail",
     [] { return FeedbackLink(parts(20), true, addresses()); }, "mailto:feedback@maker.test"},
    {"everybody else reaches the contact page, also with entry 20",
     [] { return FeedbackLink(parts(20), false, addresses()); }, "https://shop.test/Contact"},
    {"public release notes lie on the download server",
     [] { return ReleaseNotesLink(false, addresses()); },
     "https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/ReleaseNotes/ReleaseNotes.pdf"},
    {"internal release notes", [] { return ReleaseNotesLink(true, addresses()); },
     "https://docs.intra/notes.pptx"},
    {"the information-system search: the type code up to its first dash and the filter",
     [] { return InformationSystemLink(addresses(), QStringLiteral("DSBC-32-100")); },
     // {"informationDomain":["kvird"]} percent-encoded, then Base64
     "https://find.intra/CM_UI_Stilbern/index.html?searchquery=DSBC&searchfilterquery="
     "JTdCJTIyaW5mb3JtYXRpb25Eb21haW4lMjIlM0ElNUIlMjJrdmlyZCUyMiU1RCU3RA=="},
    {"the solution database sorts by score",
     [] { return SolutionDatabaseLink(addresses(), QStringLiteral("VUVG")); },
     "https://find.intra/CM_UI_Stilbern/index.html?searchquery=VUVG&searchfilterquery="
     "JTdCJTIyaW5mb3JtYXRpb25Eb21haW4lMjIlM0ElNUIlMjJzb2x1dGlvbmRiJTIyJTVEJTJDJTIyY2hlY2tib3"
     "hGYWNldCUyMiUzQSU3QiUyMmxhbmd1YWdlJTIyJTNBJTVCJTIyRW5nbGlzaCUyMiU1RCU3RCU3RA=="
     "&sort=score%20desc"},
    {"the flow-rate tool",
     [] { return InternalToolLink(addresses(), InternalTool::FlowRate, parts().AnalyticsQuery); },
     "https://muvran.intra/flow/?vkacid=Q"},
    {"the delivery app of the shown part number",
     [] { return DeliveryAppLink(addresses(), QStringLiteral("538935")); },
     "https://pad.intra/site/employees#Material-track&/Materials/Material:538935"},
};

TEST(WebLinks, LinkTable)
{
    // EXPECT lets the loop go on after a failing case, and the text of the case tells which link
    // was wrong.
    for (const LinkCase &c : kLinks)
        EXPECT_EQ(c.link(), QString::fromLatin1(c.expected)) << c.why;
}

TEST(WebLinks, SearchFilterIsTheBase64OfThePercentEncodedText)
{
    const QString filter = SearchFilterQuery(QStringLiteral("{\"a\":[1]}"));
    // Decoding undoes only the outer Base64 layer, so the percent-encoded text can be compared
    // directly. Braces, brackets, quotes and the colon are escaped while the letter a and the
    // digit 1 stay as they are, unlike in the title of the new-products link.
    EXPECT_EQ(QByteArray::fromBase64(filter.toLatin1()), "%7B%22a%22%3A%5B1%5D%7D");
    // Bytes beyond ASCII are escaped byte by byte of their UTF-8 form.
    EXPECT_EQ(QByteArray::fromBase64(SearchFilterQuery(QStringLiteral("\u00E4")).toLatin1()),
              "%C3%A4");
}

// The search button's link of the focused row: the ident codes open the article from seven
// characters on, the part number's page otherwise, the shop's search for other texts.
TEST(WebLinks, SearchButtonLinkOfTheFocusedRow)
{
    const struct
    {
        const char *why;
        const char *kind;
        const char *picture;
        const char *id1;
        bool id2Shown;
        const char *link;
    } cases[] = {
        {"ident-code article, seven characters, ID2 hidden", "F", "p", "1234567", false,
         "https://shop.test/gb/en/a/538935?identCode1=1234567&autoShowConfigurator=true&vkacid=Q"},
        {"with ID2 shown its code follows", "F", "p", "1234567", true,
         "https://shop.test/gb/en/a/538935?identCode1=1234567&identCode2=%2B0"
         "&autoShowConfigurator=true&vkacid=Q"},
        {"six characters: the article page", "F", "p", "123456", false,
         "https://shop.test/gb/en/a/538935/?vkacid=Q"},
        {"another kind with a description word: the shop's search", "", "p", "Zylinder Rund", false,
         "https://shop.test/gb/en/search?text=Zylinder%20Rund&vkacid=Q"},
        {"the type code as typed: the article page", "", "p", "DSBC-32", false,
         "https://shop.test/gb/en/a/538935/?vkacid=Q"},
        {"a phased-out row without its own link: the online search", "O", "", "x", false,
         "https://shop.test/gb/en/search?text=sp"},
        {"a phased-out row with its own link", "O", "https://old.test/", "x", false,
         "https://old.test/"},
    };
    for (const auto &c : cases) {
        TProductData d;
        d.PartNo = QStringLiteral("538935");
        d.TypeCode = QStringLiteral("DSBC-32");
        d.ButtonCode = QString::fromLatin1(c.kind);
        d.PictureName = QString::fromLatin1(c.picture);
        TSearchLinkInput in;
        // The input holds a pointer to the row, so d has to outlive the call of BuildSearchLink;
        // both last until the end of this pass.
        in.Row = &d;
        in.PartNoCaption = d.PartNo;
        // The captions repeat the row's own number and code. In the case with DSBC-32 as ID1 the
        // typed text therefore equals the type code and leads to the article page instead of a
        // search.
        in.TypeCodeCaption = d.TypeCode;
        in.EditID1 = QString::fromLatin1(c.id1);
        // Set in all cases, but expected in the link only where EditID2Visible is true. It appears
        // there as %2B0, since a bare plus in a query is commonly read as a blank.
        in.EditID2 = QStringLiteral("+0");
        in.EditID2Visible = c.id2Shown;
        // A finished address: the expected link is this text unchanged, with no analytics
        // parameter added.
        in.SearchSPLink = QStringLiteral("https://shop.test/gb/en/search?text=sp");
        in.Base = parts().Base();
        // Both forms are handed over because the shape of the link decides between them:
        // /a/538935/ takes the query form, and a link that already has identCode1= takes the
        // parameter form.
        in.QuerySuffix = parts().AnalyticsQuery;
        in.AndSuffix = parts().AnalyticsParam;
        EXPECT_EQ(BuildSearchLink(in), QString::fromLatin1(c.link)) << c.why;
    }
}

// Link and program exclude each other: a case expects one of them at most, and the unknown tag
// expects neither.
struct ToolCase
{
    const char *why;
    int tag;
    int languageIndex;
    bool installed;
    const char *link;
    const char *program;
};

// Some expected links look odd but are exact. Tag 29 joins a base ending in a slash with "/path"
// and keeps both, and tag 20 has ?& before its parameter. The download page of tag 17 uses the
// country code en-gb_gb where the other shop links use the locale gb/en.
const ToolCase kToolCases[] = {
    {"a web tool of the site", 1, 3, false, "https://shop.test/gb/en/x/sizing-x?vkacid=Q", ""},
    {"the energy portal of most entries", 13, 3, false, "https://energy.test/gb/en?vkacid=Q", ""},
    {"entry 61 has a portal address of its own", 13, 61, false,
     "https://energy-cn.test/gb/en?vkacid=Q", ""},
    {"an installed local program starts and opens no page", 17, 3, true, "", "/opt/toola/toola"},
    {"without the program its download page opens", 17, 3, false,
     "https://shop.test/net/en-gb_gb/SupportPortal/Downloads/12345?vkacid=Q", ""},
    {"a configurator of an article page", 20, 3, false,
     "https://shop.test/gb/en/a/8000001?&autoShowConfigurator=true&vkacid=Q", ""},
    {"a sizing tool of a series", 24, 3, false, "https://shop.test/gb/en/s/series?vkacid=Q", ""},
    {"a tool without locale keeps both slashes", 29, 3, false, "https://shop.test//path?vkacid=Q",
     ""},
    {"the maintenance service", 30, 3, false, "https://maint.test/?vkacid=Q", ""},
    {"the system configurator", 31, 3, false, "https://maker.test/sc?vkacid=Q", ""},
    {"a tag the menu does not use does nothing", 2, 3, false, "", ""},
};

TEST(EngineeringTools, ActionOfEveryKind)
{
    for (const ToolCase &c : kToolCases) {
        // A new finder for each case, so a program installed for one case is not found by the
        // next.
        ProgramsByKey finder;
        // The key must match the one of tag 17 in kTools exactly; otherwise the download page
        // would be the answer.
        if (c.installed)
            finder.installed.insert(QStringLiteral("Software\\Varko\\ToolA"),
                                    QStringLiteral("/opt/toola/toola"));
        const EngineeringTools::TAction action =
            EngineeringTools::ActionOf(c.tag, parts(c.languageIndex), addresses(), finder, kTools);
        // Both results are checked, so a started program also proves that no page opens. QString
        // treats null and empty as equal, so "" matches either.
        EXPECT_EQ(action.Link, QString::fromLatin1(c.link)) << c.why;
        EXPECT_EQ(action.Program, QString::fromLatin1(c.program)) << c.why;
    }
}

// Every tag of the menu is a tool of the deployment's table, with a settings key for each
// local program.
TEST(EngineeringTools, DeploymentTableCoversTheMenu)
{
    // The tags are written out here, so one that vanishes from the table is reported, but a tag
    // newly added to the menu has to be added to this list as well.
    for (const int tag :
         {1, 3, 7, 8, 9, 10, 13, 16, 17, 18, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31}) {
        const auto tool = EngineeringTools::ToolOf(tag);
        // Has to be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(tool.has_value()) << tag;
        EXPECT_EQ(tool->kind == EngineeringTools::Kind::LocalProgram, tag == 17 || tag == 21);
        EXPECT_EQ(tool->RegistryKey.isEmpty(), tag != 17 && tag != 21) << tag;
    }
    EXPECT_FALSE(EngineeringTools::ToolOf(2).has_value());
}

// The installed program is the "Bin" value of the tool's key when that names a file.
TEST(EngineeringTools, ProgramFoundThroughItsSettingsKey)
{
    QTemporaryDir dir;
    // The keys below are written under the temporary folder from here on, so this must come before
    // the first seed call.
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    const QString program = dir.filePath(QStringLiteral("toola"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. The existing file is what sets ToolA apart from ToolB.
    QFile(program).open(QIODevice::WriteOnly);
    // A null bin creates the key without a "Bin" value. A failed ASSERT leaves just this lambda,
    // not the test.
    const auto seed = [](const char *key, const QString &bin) {
        TRegistry reg(RegistryRoot::CurrentUser);
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(key), true));
        if (!bin.isNull())
            reg.WriteString(QStringLiteral("Bin"), bin);
        reg.Flush();
    };
    // Together with the unseeded ToolD these are the four situations: an existing file, a missing
    // file, a key without the value and no key at all. Only the first yields a path.
    seed("Software\\Varko\\ToolA", program);
    seed("Software\\Varko\\ToolB", dir.filePath(QStringLiteral("missing")));
    seed("Software\\Varko\\ToolC", QString());

    EngineeringTools::TRegistryProgramFinder finder;
    EXPECT_EQ(finder.InstalledProgram(QStringLiteral("Software\\Varko\\ToolA")), program);
    EXPECT_EQ(finder.InstalledProgram(QStringLiteral("Software\\Varko\\ToolB")), QString());
    EXPECT_EQ(finder.InstalledProgram(QStringLiteral("Software\\Varko\\ToolC")), QString());
    EXPECT_EQ(finder.InstalledProgram(QStringLiteral("Software\\Varko\\ToolD")), QString());
    // The root folder is a setting shared by the process, and dir deletes its folder when the test
    // ends, so later tests must not go on using it.
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

} // namespace
