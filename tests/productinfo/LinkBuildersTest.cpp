// The article's web links, one table of cases over a small set of result rows.
#include "productinfo/LinkBuilders.h"

#include "platform/HashedStringList.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>

using namespace LinkBuilders;

namespace {

// The shop address ends in a slash, so paths are appended without one.
const QString kShop = QStringLiteral("https://shop.test/");
const QString kCountry = QStringLiteral("au/en");
// The same parameter in two forms: this one continues a query that a link already has, kQuery
// starts one. A link with the wrong form would have two question marks or none.
const QString kAnd = QStringLiteral("&vkacid=ID");
const QString kQuery = QStringLiteral("?vkacid=ID");

// The kind is stored as ButtonCode, which the CAD and basket cases turn on. The default picture
// and symbol names are the ones the photo, symbol and drawing case expects.
TProductData row(const char *partNo, const char *typeCode, const char *kind,
                 const char *picture = "pic1", const char *symbol = "sym1")
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.TypeCode = QString::fromUtf8(typeCode);
    d.ButtonCode = QString::fromLatin1(kind);
    d.PictureName = QString::fromLatin1(picture);
    d.SymbolName = QString::fromLatin1(symbol);
    return d;
}

// The result rows the links look up, and a window's values around them.
struct Fixture
{
    // One row for each kind the links treat differently. The type code of 200 has a gap of four
    // blanks that the length fills: with "100" it becomes DSBC-32-100-PPVA, with no blank left
    // over. 999 has to stay out of this table, since several cases use it as the part number
    // without a row.
    QHash<QString, TProductData> rows = {
        {"100", row("100", "AB-1", "")},
        {"200", row("200", "DSBC-32-    -PPVA", "X")},
        {"300", row("300", "VUVG-L14", "F")},
        {"400", row("400", "KZU-1", "KZU")},
    };

    // Builds the context of an ordinary window; a case passes a function that alters just the
    // values it is about. FindRow captures this fixture and returns pointers into its rows, so the
    // fixture must outlive the context and the rows must not change while a link is being built.
    TLinkContext context(const std::function<void(TLinkContext &)> &change = {}) const
    {
        TLinkContext c;
        c.ShopBase = kShop;
        c.QuerySuffix = kQuery;
        c.AndSuffix = kAnd;
        c.DownloadServer = QStringLiteral("https://dl.test");
        c.EplanDataPortal = QStringLiteral("https://eplan.test");
        c.InternalCadService = QStringLiteral("https://cad.intra");
        // Used in the path of the internal CAD link, while the shop links take the "au/en" form.
        c.CountryCode = QStringLiteral("en-au_au");
        c.Country = kCountry;
        // Customer part number C-300 stands for 300 (fast types on).
        c.ResolveCustomerPartNo = [](const QString &p) {
            // Other numbers come back unchanged, so the builders can pass every part number
            // through here.
            return p == u"C-300" ? QStringLiteral("300") : p;
        };
        c.FindRow = [this](const QString &p) -> const TProductData * {
            const auto it = rows.constFind(p);
            return it == rows.constEnd() ? nullptr : &it.value();
        };
        // Only 100 has a reliability data sheet; the case for 200 relies on the answer being no.
        c.HasRelDataSheet = [](const QString &p) { return p == u"100"; };
        c.IsIdCodeToolPartNo = [](const QString &p) { return p == u"300"; };
        // Runs last so that a case can override any value set above. The default argument holds no
        // function, and calling an empty std::function would throw.
        if (change)
            change(c);
        return c;
    }
};

// The link is a function and not a finished text because it needs the fixture, which exists only
// once the test runs. The description serves as the failure message.
struct LinkCase
{
    const char *why;
    std::function<QString(const Fixture &)> link;
    QString expected;
};

// With this button the manual, CAD and spare-parts links carry C123456 in place of what the
// article itself would supply. The second button differs in its first value and its caption, and
// is used for the KZU basket.
const TQuenlotButton kConfigured{1, QStringLiteral("C123456"), true};
const TQuenlotButton kAppPortal{0, QStringLiteral("Quenlot"), true};

// Each expected link is written out in full, so the order of the parameters, the encoding and the
// empty parameters are tested too. Some rows join two or more links with a blank to compare
// related forms in one go.
const LinkCase kCases[] = {
    {"data sheet of an outdated article: the public page",
     [](const Fixture &f) { return BuildDataSheetLink(f.context(), "100", true, kCountry); },
     "https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/100.html"},
    {"data sheet of any other article: the shop's download with the query suffix",
     [](const Fixture &f) { return BuildDataSheetLink(f.context(), "100", false, kCountry); },
     "https://shop.test/au/en/a/download-document/datasheet/100?vkacid=ID"},
    {"documentation, public and shop form",
     [](const Fixture &f) {
         return BuildDocumentationLink(f.context(), "100", kCountry, true) + u' ' +
                BuildDocumentationLink(f.context(), "100", kCountry, false);
     },
     "https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Documentation/100.html "
     "https://shop.test/au/en/a/100?autoShowCatPDF=true&vkacid=ID"},
    {"user manual, ID1 of 9 characters: no ident codes",
     [](const Fixture &f) {
         // Nine characters are one too few, so the second code "X" is left out along with the
         // first.
         return BuildUserManualLink(f.context(), "300", "123456789", kCountry, "X");
     },
     "https://shop.test/au/en/a/300?tab=SUPPORT_PORTAL&jumpToAnchor=true"
     "&supportPortalTab=technical_documentation&vkacid=ID"},
    {"user manual, ID1 of 10 characters: both ident codes encoded, customer number resolved",
     [](const Fixture &f) {
         // The ten characters include the blank, which is kept and encoded as %20, unlike in the
         // CAD and basket links. The plus sign becomes %2B and the slash %2F.
         return BuildUserManualLink(f.context(), "C-300", "12345 7+90", kCountry, "A/B");
     },
     "https://shop.test/au/en/a/300?identCode1=12345%207%2B90&identCode2=A%2FB"
     "&tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation&vkacid=ID"},
    {"user manual of a configured article: its configuration code is searched",
     [](const Fixture &f) {
         // ID1 has ten characters here and would otherwise put the ident codes into the link, so
         // this shows that the configuration code takes precedence.
         return BuildUserManualLink(f.context([](TLinkContext &c) { c.Quenlot = kConfigured; }),
                                    "300", "1234567890", kCountry, "");
     },
     "https://shop.test/au/en/search?text=C123456&vkacid=ID"},
    {"EPLAN data portal", [](const Fixture &f) { return BuildEplanLink(f.context(), "100"); },
     "https://eplan.test/part-details/VRK.100"},
    {"reliability data sheet, page and PDF form",
     [](const Fixture &f) {
         return BuildRelDataSheetLink(f.context(), "100", false, kCountry) + u' ' +
                BuildRelDataSheetLink(f.context(), "100", true, kCountry);
     },
     "https://shop.test/au/en/x/reliability-datasheet/100?vkacid=ID "
     "https://shop.test/au/en/x/pdf-reliability-datasheet/100?vkacid=ID"},
    {"reliability data sheet of an article without one: empty",
     [](const Fixture &f) { return BuildRelDataSheetLink(f.context(), "200", false, kCountry); },
     ""},
    {"accessories",
     [](const Fixture &f) { return BuildAccessoriesLink(f.context(), "100", kCountry); },
     "https://shop.test/au/en/a/100?tab=ACCESSORIES&jumpToAnchor=true&vkacid=ID"},
    {"CAD of an F article with an empty ID1: the plain form",
     [](const Fixture &f) { return BuildCADLink(f.context(), "300", "", false, "", ""); },
     "https://shop.test/au/en/a/300?autoShowCad=true&vkacid=ID"},
    {"CAD of an F article with ID1: codes without blanks, encoded, show-CAD at the end",
     [](const Fixture &f) {
         // Blanks are removed before encoding: "VUVG L14 5" becomes VUVGL145, and "+0 L" becomes
         // +0L and then %2B0L. Encoding first would leave %20 in the codes.
         return BuildCADLink(f.context(), "300", "VUVG L14 5", false, "", "+0 L");
     },
     "https://shop.test/au/en/a/300/?identCode1=VUVGL145&identCode2=%2B0L&autoShowCad=true"
     "&vkacid=ID"},
    {"CAD of an X article: the completed type code, the and-suffix, and again at the end",
     [](const Fixture &f) { return BuildCADLink(f.context(), "200", "", false, "100", ""); },
     "https://shop.test/au/en/a/200/?identCode1=DSBC-32-100-PPVA&vkacid=ID&identCode2="
     "&autoShowCad=true&vkacid=ID"},
    {"CAD for internal users: the intranet service with the country code",
     [](const Fixture &f) { return BuildCADLink(f.context(), "300", "A1", true, "", ""); },
     "https://cad.intra/eap/en-au_au/VUQ3CAD2Internal/start.do?PartNo=300&IDCODE1=A1&IDCODE2="
     "&vkacid=ID"},
    {"CAD of a configured article carries its code",
     [](const Fixture &f) {
         // ID1 is empty and 100 is a plain article, so the code in identCode1 can only come from
         // the button.
         return BuildCADLink(f.context([](TLinkContext &c) { c.Quenlot = kConfigured; }), "100", "",
                             false, "", "");
     },
     "https://shop.test/au/en/a/100/?identCode1=C123456&identCode2=&autoShowCad=true&vkacid=ID"},
    {"CAD of a part number without a row: empty",
     [](const Fixture &f) { return BuildCADLink(f.context(), "999", "", false, "", ""); }, ""},
    {"spare parts of an order id in the search field: ID1 | ID2",
     [](const Fixture &f) {
         // The order id applies when the search field holds the same text as ID1. Part number 100
         // then does not appear in the link, the bar between the codes stays unencoded and the
         // blank in "X Y" becomes %20. The locale turns from "au/en" into "en_au" for this
         // catalogue.
         return BuildSparePartsLink(
             f.context([](TLinkContext &c) { c.EditID1 = QStringLiteral("C1234567"); }), "100",
             "C1234567", kCountry, "X Y");
     },
     "https://shop.test/spc/en_au/SparePartsCatalogue/?search=C1234567|X%20Y&vkacid=ID"},
    {"spare parts of an ident-code-tool article searches the ident codes",
     [](const Fixture &f) { return BuildSparePartsLink(f.context(), "300", "A1", kCountry, ""); },
     "https://shop.test/spc/en_au/SparePartsCatalogue/?search=A1|&vkacid=ID"},
    {"spare parts of a configured article, and of a plain one",
     [](const Fixture &f) {
         // The second link passes the ID1 "AB-1", but 100 is not an ident-code-tool article and
         // the search field is empty, so the part number is searched.
         return BuildSparePartsLink(f.context([](TLinkContext &c) { c.Quenlot = kConfigured; }),
                                    "100", "", kCountry, "") +
                u' ' + BuildSparePartsLink(f.context(), "100", "AB-1", kCountry, "");
     },
     "https://shop.test/spc/en_au/SparePartsCatalogue/?search=C123456&vkacid=ID "
     "https://shop.test/spc/en_au/SparePartsCatalogue/?search=100&vkacid=ID"},
    {"basket of an article without a row: empty ident codes and length",
     [](const Fixture &f) { return BuildAdd2BasketLink(f.context(), "999", "X", "5", "7", "Y"); },
     "https://shop.test/ols/addtobasket/wrap?m_1=999&q_1=5&ic1_1=&ic2_1=&xm_1=&vkacid=ID"},
    {"basket of an F article: both ident codes without blanks",
     [](const Fixture &f) {
         // The customer number has to be resolved before the row is looked up. C-300 has no row of
         // its own, and without one the ident codes would be left empty, as in the case for 999.
         return BuildAdd2BasketLink(f.context(), "C-300", "VUVG L14", "1", "", "+0");
     },
     "https://shop.test/ols/addtobasket/wrap?m_1=300&q_1=1&ic1_1=VUVGL14&ic2_1=%2B0&xm_1="
     "&vkacid=ID"},
    {"basket of an F article with the app-portal button: its caption, no second code",
     [](const Fixture &f) {
         // ID1 "X" gives way to the caption. The parameter ic2_1 is missing altogether here,
         // whereas the cases without a button keep it even when it is empty.
         return BuildAdd2BasketLink(f.context([](TLinkContext &c) { c.Quenlot = kConfigured; }),
                                    "300", "X", "1", "", "Y");
     },
     "https://shop.test/ols/addtobasket/wrap?m_1=300&q_1=1&ic1_1=C123456&xm_1=&vkacid=ID"},
    {"basket of an X article: the length",
     [](const Fixture &f) { return BuildAdd2BasketLink(f.context(), "200", "X", "1", "250", ""); },
     "https://shop.test/ols/addtobasket/wrap?m_1=200&q_1=1&ic1_1=&ic2_1=&xm_1=250&vkacid=ID"},
    {"basket of a KZU article: the app-portal caption",
     [](const Fixture &f) {
         // The caption is taken although this button is not the configured one, and again there is
         // no ic2_1.
         return BuildAdd2BasketLink(f.context([](TLinkContext &c) { c.Quenlot = kAppPortal; }),
                                    "400", "", "2", "", "");
     },
     "https://shop.test/ols/addtobasket/wrap?m_1=400&q_1=2&ic1_1=Quenlot&xm_1=&vkacid=ID"},
    {"photo, symbol and drawing of a row; none without one",
     [](const Fixture &f) {
         // Photo and drawing share the picture name and differ only in the size suffix; the symbol
         // has its own name. Behind the bar follow the three links for 999, and since each is
         // empty, the expected text ends with the bar.
         return BuildPhotoLink(f.context(), "100") + u' ' + BuildSymbolLink(f.context(), "100") +
                u' ' + BuildDrawingLink(f.context(), "100") + u'|' +
                BuildPhotoLink(f.context(), "999") + BuildSymbolLink(f.context(), "999") +
                BuildDrawingLink(f.context(), "999");
     },
     "https://shop.test/media/catalog/pic1_540x625-j.jpg "
     "https://shop.test/media/catalog/sym1_378x283-j.jpg "
     "https://shop.test/media/catalog/pic1_90x67-j.jpg|"},
};

class Links : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(Links, AreBuiltAsTheShopExpects)
{
    // Lives until the end of the test, so the rows that FindRow points into are still there while
    // the link is built.
    const Fixture fixture;
    EXPECT_EQ(GetParam().link(fixture), GetParam().expected) << GetParam().why;
}

// Runs every row of kCases as a test of its own, so a new case needs nothing but a new row.
INSTANTIATE_TEST_SUITE_P(Article, Links, ::testing::ValuesIn(kCases));

// The set answers as the scan of the table's lines did: first field, exact, every line.
TEST(OutdatedProducts, AnswerAsTheScanOfTheTable)
{
    // Holds what could tell a set from a scan: the header line, a number with a leading zero, a
    // line without semicolons, a repeated part number and an empty line.
    const THashedStringList table(QStringList{"partno;type;designation", "100;AB-1;Cylinder",
                                              "0200;CD;Valve", "300", "100;AB-1;again", ""});
    const TOutdatedProducts set(table);
    // The reference answer. For a line without a semicolon, section returns the whole line, so
    // "300" is found as its own first field.
    const auto scan = [&table](const QString &partNo) {
        for (const QString &line : table.lines()) {
            if (line.section(u';', 0, 0) == partNo)
                return true;
        }
        return false;
    };
    // "200" must not match "0200", nor "10" match "100", and "Partno" differs from the header in
    // case. "100;AB-1" starts a line but is longer than the first field. The header word and the
    // empty text follow the scan as well, with no special treatment.
    for (const char *p : {"100", "0200", "200", "300", "10", "Partno", "partno", "", "100;AB-1"})
        EXPECT_EQ(set.Contains(QString::fromLatin1(p)), scan(QString::fromLatin1(p))) << p;
    // The count is that of the table's lines, not of the distinct part numbers, so the second line
    // for 100 counts too.
    EXPECT_EQ(set.SourceLines(), table.Count());
}

} // namespace
