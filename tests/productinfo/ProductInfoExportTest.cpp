/*
 * Checks what is copied for an article: the complete information as HTML and as plain text, the
 * shorter header, and the plan that decides what is copied and where to. The fixture fills a panel
 * with the shown values, a context with captions, addresses and settings, and a set of option
 * boxes; a builder writes from these into the shared buffers text and html. A test changes panel,
 * context or options first, then calls complete() or header(), and compares the buffers. The last
 * test needs none of this, as the copy plan depends on its arguments alone.
 */
#include "productinfo/ProductInfoExport.h"

#include "platform/HashedStringList.h"
#include "productinfo/ProductInfoCopyPlan.h"

#include <gtest/gtest.h>

namespace {

const QString kShop = QStringLiteral("https://shop.test/");
const QString kIcons = QStringLiteral("https://dl.test/icon/");
// The panel's search link. It has no ampersand, so it reads the same in the HTML as in the plain
// text.
const char kSearch[] = "https://shop.test/gb/en/a/538935?vkacid=AID";

// The shown article: every link label set, one loaded information column with a value and one
// without, a selected customer number, and quick data with a half-empty pair.
class ProductInfoExportTest : public ::testing::Test
{
protected:
    ProductInfoExportTest()
    {
        row.PartNo = QStringLiteral("538935");
        // An empty button code marks an ordinary article, for which the complete information may
        // be copied.
        row.ButtonCode = QString();
        TLinkContext &c = context.Links;
        c.ShopBase = kShop;
        c.QuerySuffix = QStringLiteral("?vkacid=AID");
        c.AndSuffix = QStringLiteral("&vkacid=AID");
        c.DownloadServer = QStringLiteral("https://dl.test");
        c.Country = QStringLiteral("gb/en");
        // Knows the one fixture row and answers null for other part numbers, such as the outdated
        // 999.
        c.FindRow = [this](const QString &p) { return p == row.PartNo ? &row : nullptr; };
        context.IconFolder = kIcons;
        // Like FindRow, this points into the fixture, so row and outdated must live as long as
        // context is used.
        context.Outdated = &outdated;
        TProductExportCaptions &k = context.Captions;
        k.Documentation = QStringLiteral("Documentation");
        k.Manual = QStringLiteral("Operating instruct.");
        k.DataSheet = QStringLiteral("Data sheet");
        k.RelDataSheet = QStringLiteral("Datasheet Product Reliability");
        k.Accessories = QStringLiteral("Accessories");
        k.CAD = QStringLiteral("CAD");
        k.SpareParts = QStringLiteral("Spare parts");
        k.Add2Basket = QStringLiteral("Add to Online Basket");
        k.PartNoHeader = QStringLiteral("Part no.");
        k.PackagingUnitHeader = QStringLiteral("PU");
        // Three cases for the value table: column 1 is loaded and has a value, column 2 is loaded
        // without one, and column 3 has a value but is not loaded. Only the first may appear.
        context.Info[1] = {true, QStringLiteral("Colour")};
        context.Info[2] = {true, QStringLiteral("Weight")};
        context.Info[3] = {false, QStringLiteral("Unloaded")};

        panel.PartNo = QStringLiteral("538935");
        panel.TypeCode = QStringLiteral("DSBC-32-100-PPVA");
        panel.Description = QStringLiteral("Cylinder");
        panel.EditNo = QStringLiteral("1");
        panel.SearchLink = QString::fromLatin1(kSearch);
        panel.Documentation = QStringLiteral("https://shop.test/doc");
        panel.Manual = QStringLiteral("https://shop.test/man");
        // The panel gets no link for the plain data sheet: the builder makes that one from the
        // context and the part number.
        panel.RelDataSheet = QStringLiteral("https://shop.test/rel");
        panel.Eplan = QStringLiteral("https://eplan.test/p");
        panel.Accessories = QStringLiteral("https://shop.test/acc");
        panel.Cad = QStringLiteral("https://shop.test/cad");
        panel.SpareParts = QStringLiteral("https://shop.test/spc");
        panel.StarShown = true;
        panel.RelDataSheetShown = true;
        panel.Add2BasketShown = true;
        panel.HasFocusedRow = true;
        panel.InfoValues[1] = QStringLiteral("Red");
        panel.InfoValues[3] = QStringLiteral("not loaded");
        panel.SearchKeySelected = true;
        panel.SearchKeyDescription = QStringLiteral("Cust. no.");
        panel.CustomerPartNo = QStringLiteral("C-77");
        // A pair is shown only if both halves are filled, so of these three just Stroke appears.
        // Its leading space is kept in the output.
        panel.QuickData[0] = {QStringLiteral(" Stroke"), QStringLiteral("100 mm")};
        panel.QuickData[1] = {QStringLiteral(" Bore"), QString()};
        panel.QuickData[2] = {QString(), QStringLiteral("orphan")};

        // Boxes not named here keep their defaults. CB_Drawing and CB_Symbol are on by default, as
        // the full output contains both pictures.
        all.CB_AddInfoMulit.fill(true);
        all.CB_QuickData = all.CB_Doku = all.CB_Manual = all.CB_DataSheet = all.CB_RelDataSheet =
            all.CB_EPLAN = all.CB_Acc = all.CB_CAD = all.CB_Spare = all.CB_Add2Basket = true;
    }

    // Runs the full export and returns its result, the data sheet link, which is empty when that
    // box is off. The buffers are not cleared here: the export itself has to start them afresh,
    // which the second call in PicturesAndTheLogoLink relies on.
    QString complete(const QString &picture = QStringLiteral("pic1"),
                     const QString &symbol = QStringLiteral("sym1"))
    {
        TProductInfoBuilder builder(TExportBuffers(text, html), context);
        return builder.PrepareHTML_and_TXTStrings(panel, all, picture, symbol);
    }
    QString header()
    {
        // The cases call this one after another and compare the whole text, so what the last call
        // wrote must go first. The HTML stays in html for checks after the call.
        text.clear();
        html.clear();
        TProductInfoBuilder(TExportBuffers(text, html), context).PrepareHeaderForClipboard(panel);
        return text;
    }

    TProductData row;
    // The first field is the part number; it makes 999 an outdated article and leaves 538935 a
    // current one.
    TOutdatedProducts outdated{THashedStringList(QStringList{QStringLiteral("999;OLD;Old")})};
    TProductExportContext context;
    TProductInfoPanel panel;
    TMultiExportOptions all;
    QString text;
    QByteArray html;
};

// The fragments the complete information is made of.
const QByteArray kCell =
    "<td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">";
// Name and value go in as they are, so texts with special characters must be passed already
// escaped.
QByteArray tableLine(const QByteArray &name, const QByteArray &value)
{
    return "<tr>" + kCell + name + "</td>" + kCell + value + "</td></tr>";
}
// The link is used twice, around the icon and around the caption, and is not escaped here. A
// caller whose link holds an ampersand has to pass "&amp;", as the basket line below does.
QByteArray iconLinkRow(const QByteArray &icon, const QByteArray &caption, const QByteArray &link)
{
    return "<tr><td><a href=\"" + link + "\" target=\"_blank\"><img src=\"https://dl.test/icon/" +
           icon + "\"/></a></td><td><a style=\"color: #0091DC;\" href=\"" + link + "\">" + caption +
           "</a></td></tr>";
}
QByteArray searchLine(const QByteArray &caption)
{
    return "<a style=\"color: #0091DC;\" href=\"" + QByteArray(kSearch) + "\">" + caption +
           "</a><br>";
}
// Shop address, media folder, picture name and size ending; the name pic1 is what complete()
// passes by default.
const QByteArray kPicture = "https://shop.test/media/catalog/pic1_378x283-j.jpg";
const QByteArray kSymbol = "https://shop.test/media/catalog/sym1_378x283-j.jpg";
// Made of shop address, country, fixed path, part number and QuerySuffix. That suffix brings its
// own question mark, as the address has no query yet.
const QByteArray kDataSheet = "https://shop.test/gb/en/a/download-document/datasheet/538935"
                              "?vkacid=AID";
// This address already has a query, so AndSuffix with the ampersand is appended instead of
// QuerySuffix.
const QByteArray kBasket = "https://shop.test/ols/addtobasket/wrap?m_1=538935&q_1=1&ic1_1="
                           "&ic2_1=&xm_1=&vkacid=AID";
const QByteArray kValueTable =
    "<table cellpadding=\"1\" style=\"white-space:nowrap;border-collapse:collapse;"
    "border-color:black;border-bottom:2px solid; color:#000000;font-family: "
    "Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><tbody>";

TEST_F(ProductInfoExportTest, CompleteInformationWithEveryBox)
{
    EXPECT_EQ(complete(), QString::fromLatin1(kDataSheet));
    // Weight, Unloaded, Bore and "orphan" must not appear, so the value table ends with Stroke.
    // The logo links to the photo's address, and the caption set as "CAD" comes out as
    // "CAD/Eplan".
    const QByteArray expected =
        "<body><br><table border=\"0\"><tr>"
        "<td><a href=\"" +
        kPicture + "\" target=\"_blank\"><img height = \"150\" src=\"" + kPicture +
        "\"></a></td>"
        "<td valign=\"bottom\"><a href=\"" +
        kSymbol +
        "\" target=\"_blank\"><img height = "
        "\"100\"  src=\"" +
        kSymbol +
        "\"/></a></td>"
        "<td valign=\"top\"><a href=\"" +
        kPicture +
        "\" align=\"right\" target=\"_blank\">"
        "<img src=\"https://dl.test/icon/logo.png\"/></a></td>"
        "</tr></table><br><br><font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">" +
        searchLine("Cylinder DSBC-32-100-PPVA") + "<b>" + searchLine("DSBC-32-100-PPVA") +
        "538935 <img src=\"https://dl.test/icon/icon_seg_s_blue.png\"><br></b><br>" + kValueTable +
        tableLine("Part no.", "538935") + tableLine("PU", "1") + tableLine("Colour", "Red") +
        tableLine("Cust. no.", "C-77") + tableLine(" Stroke", "100 mm") +
        "</tbody> </table><br><table border=\"0\">" +
        iconLinkRow("icon_doc.gif", "Documentation", "https://shop.test/doc") +
        iconLinkRow("icon_catalog.gif", "Operating instruct.", "https://shop.test/man") +
        iconLinkRow("icon_file.gif", "Data sheet", kDataSheet) +
        iconLinkRow("icon_options.gif", "Datasheet Product Reliability", "https://shop.test/rel") +
        iconLinkRow("icon_link_external.gif", "EPLAN Data Portal", "https://eplan.test/p") +
        iconLinkRow("icon_accessories.gif", "Accessories", "https://shop.test/acc") +
        iconLinkRow("icon_cad.gif", "CAD/Eplan", "https://shop.test/cad") +
        iconLinkRow("icon_tool.gif", "Spare parts", "https://shop.test/spc") +
        iconLinkRow("icon_cart.gif", "Add to Online Basket",
                    QByteArray(kBasket).replace("&", "&amp;")) +
        "</table></Font></body>";
    // Compared as std::string so that googletest prints a failure as readable text.
    EXPECT_EQ(html.toStdString(), expected.toStdString());
    const QString search = QString::fromLatin1(kSearch);
    // The text form has the same content in the same order, with an arrow before each link. The
    // basket address keeps its plain ampersands here, while the HTML escapes them.
    EXPECT_EQ(text, QString::fromLatin1(kPicture) + "\r\n" + QString::fromLatin1(kSymbol) + "\r\n" +
                        "Cylinder DSBC-32-100-PPVA --> " + search +
                        "\r\n\r\nDSBC-32-100-PPVA --> " + search +
                        "\r\n538935\r\n\r\nPart no. : 538935\r\nPU : 1\r\nColour : Red\r\n"
                        "Cust. no. : C-77\r\n Stroke : 100 mm\r\n"
                        "------------------------------------\r\n"
                        "Documentation --> https://shop.test/doc\r\n"
                        "Operating instruct. --> https://shop.test/man\r\n"
                        "Data sheet --> " +
                        QString::fromLatin1(kDataSheet) +
                        "\r\n"
                        "Datasheet Product Reliability --> https://shop.test/rel\r\n"
                        "EPLAN Data Portal --> https://eplan.test/p\r\n"
                        "Accessories --> https://shop.test/acc\r\n"
                        "CAD/Eplan --> https://shop.test/cad\r\n"
                        "Spare parts --> https://shop.test/spc\r\n"
                        "Add to Online Basket --> " +
                        QString::fromLatin1(kBasket) + "\r\n");
}

TEST_F(ProductInfoExportTest, CondensedLayout)
{
    context.Condensed = true;
    // Starts from the default options, then leaves a single link row and takes the part number and
    // packaging unit out of the value table. The customer number stays, since it depends on the
    // selected search key on the panel and not on one of these boxes.
    all = TMultiExportOptions();
    all.CB_PartNo = all.CB_PackagingUnit = false;
    all.CB_Doku = true;
    complete();
    // No logo, pictures without links at heights 100 and 60, link rows without icons.
    const QByteArray expected =
        "<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>"
        "<td style=\"border: currentColor\"><img height = \"100\" src=\"" +
        kPicture + "\"></td><td style=\"border: currentColor\"><img height = \"60\"  src=\"" +
        kSymbol +
        "\"/></td></tr></table><br><br>"
        "<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">" +
        searchLine("Cylinder DSBC-32-100-PPVA") + "<b>" + searchLine("DSBC-32-100-PPVA") +
        "538935 <img src=\"https://dl.test/icon/icon_seg_s_blue.png\"><br></b><br>" + kValueTable +
        tableLine("Cust. no.", "C-77") +
        "</tbody> </table><br><table style=\"border: currentColor\" width=\"100%\">"
        "<tr><td style=\"border: currentColor\"><a style=\"color: #0091DC;\" "
        "href=\"https://shop.test/doc\">Documentation</a></td></tr></table></Font></body>";
    EXPECT_EQ(html.toStdString(), expected.toStdString());
}

TEST_F(ProductInfoExportTest, PicturesAndTheLogoLink)
{
    // The picture table comes first in the body, so the first "</tr></table>" is its end and
    // everything before it belongs to the pictures and the logo.
    const auto start = [&] { return html.left(html.indexOf("</tr></table>")); };
    // No picture name: no picture line or cell; the logo links to the empty name.
    complete(QString(), QString());
    // The logo's cell is written even without any picture, here with an empty link.
    EXPECT_EQ(start(), "<body><br><table border=\"0\"><tr><td valign=\"top\"><a href=\"\" "
                       "align=\"right\" target=\"_blank\"><img src=\"https://dl.test/icon/"
                       "logo.png\"/></a></td>");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cylinder")));
    // The photo not asked for: the logo links to the picture name as it stands.
    all.CB_Drawing = all.CB_Symbol = false;
    complete();
    // With the photo switched off, no address is made for it, so the logo's link holds the bare
    // name pic1.
    EXPECT_TRUE(start().endsWith("<td valign=\"top\"><a href=\"pic1\" align=\"right\" "
                                 "target=\"_blank\"><img src=\"https://dl.test/icon/logo.png\"/>"
                                 "</a></td>"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cylinder")));
}

TEST_F(ProductInfoExportTest, HeaderLines)
{
    const QString L = QString::fromLatin1(kSearch);
    // The expected text has two parts: the description line, then after a blank line the type and
    // part number lines. ID1 steers the first: DSX and DSBC-32 count as beginning alike although
    // they share no more than two letters, so the type code is left off, while QH 5 differs and it
    // is added. The kind steers the second: F takes ID1 in place of the type code, and X fills the
    // gap in it.
    const struct
    {
        const char *why;
        const char *id1;
        const char *typeCode;
        const char *kind;
        const char *id2;
        // ID2 counts only while its field is shown: A 1 becomes a line of its own, the hidden A1
        // does not.
        bool id2Shown;
        // Without a focused row the type and part number lines are dropped, but the description
        // line keeps its link.
        bool focused;
        QString text;
    } cases[] = {
        {"ID1 empty: description and type code, linked", "", "DSBC-32", "", "", false, true,
         "Cylinder DSBC-32 --> " + L + "\r\n\r\nDSBC-32 --> " + L + "\r\n538935\r\n\r\n"},
        {"ID1 and type code begin alike: the description alone", "DSX", "DSBC-32", "", "", false,
         true, "Cylinder\r\n\r\nDSBC-32 --> " + L + "\r\n538935\r\n\r\n"},
        {"two empty texts begin alike too", "", "", "", "", false, true,
         "Cylinder\r\n\r\n --> " + L + "\r\n538935\r\n\r\n"},
        {"ID1 of other beginning: the type code without a link", "QH 5", "DSBC-32", "", "", false,
         true, "Cylinder DSBC-32\r\n\r\nDSBC-32 --> " + L + "\r\n538935\r\n\r\n"},
        {"type code without white space", "DS", "DS BC-32 ", "", "", false, true,
         "Cylinder\r\n\r\nDSBC-32 --> " + L + "\r\n538935\r\n\r\n"},
        {"F: ID1 without white space, then the shown ID2", "QH 5", "DSBC-32", "F", "A 1", true,
         true, "Cylinder DSBC-32\r\n\r\nQH5 --> " + L + "\r\nA1 --> " + L + "\r\n538935\r\n\r\n"},
        {"F whose ID1 is its part number: the type code; hidden ID2 left out", "538935", "DSBC 32",
         "F", "A1", false, true, "Cylinder DSBC 32\r\n\r\nDSBC32 --> " + L + "\r\n538935\r\n\r\n"},
        {"X: the length filled in", "DS", "DSBC-32-    -PPVA", "X", "", false, true,
         "Cylinder\r\n\r\nDSBC-32-250-PPVA --> " + L + "\r\n538935\r\n\r\n"},
        {"no focused row: neither type nor part number", "", "DSBC-32", "", "", false, false,
         "Cylinder DSBC-32 --> " + L + "\r\n\r\n\r\n"},
    };
    for (const auto &c : cases) {
        // All cases share one panel, so each of these fields is set every time; a value left out
        // would carry over from the case before.
        panel.EditID1 = QString::fromUtf8(c.id1);
        panel.TypeCode = QString::fromUtf8(c.typeCode);
        panel.FocusedKind = QString::fromUtf8(c.kind);
        panel.EditID2 = QString::fromUtf8(c.id2);
        panel.EditID2Shown = c.id2Shown;
        panel.HasFocusedRow = c.focused;
        // Set for all cases, but it may show in the X case alone, where 250 takes the place of the
        // four blanks in "DSBC-32-    -PPVA".
        panel.EditX = QStringLiteral("250");
        EXPECT_EQ(header(), c.text) << c.why;
    }
    // The part number carries the star's icon only while the star is shown.
    panel.StarShown = false;
    // The last case left this false, and then no part number would be written at all.
    panel.HasFocusedRow = true;
    header();
    EXPECT_TRUE(html.endsWith("</a><br>538935<br></b><br>")) << html.toStdString();
}

// Outside texts are escaped in the HTML; a link of a refused scheme loses its anchors and keeps
// its caption; the text form stays as it was.
TEST_F(ProductInfoExportTest, EscapedTextsAndRefusedLinks)
{
    panel.Description = QStringLiteral("Valve <b>&");
    // An ID1 that begins unlike the type code makes the description line plain text without a
    // link, so the first fragment below can end directly in "<br>".
    panel.EditID1 = QStringLiteral("QH 5");
    // A quote is left alone in cell text but becomes "&quot;" inside an href, where it would end
    // the attribute. The Manual link below tests that other half.
    panel.InfoValues[1] = QStringLiteral("1/4\" & more");
    panel.Documentation = QStringLiteral("javascript:alert(1)");
    panel.Manual = QStringLiteral("https://shop.test/man?a=1&b=\"2\"");
    complete();
    // The documentation row must keep its icon and caption, and "javascript" may not occur
    // anywhere in the HTML.
    const struct
    {
        const char *fragment;
        bool present;
    } cases[] = {
        {"Valve &lt;b&gt;&amp; DSBC-32-100-PPVA<br>", true},
        {kCell.constData(), true},
        {"Colour</td><td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px "
         "solid\">1/4\" &amp; more</td>",
         true},
        {"<tr><td><img src=\"https://dl.test/icon/icon_doc.gif\"/></td><td>Documentation</td></tr>",
         true},
        {"javascript", false},
        {"href=\"https://shop.test/man?a=1&amp;b=&quot;2&quot;\"", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(html.contains(c.fragment), c.present) << c.fragment;
    // Plain text has no anchors or tags, so both the refused link and the angle brackets stay as
    // they were entered.
    EXPECT_TRUE(text.contains(QStringLiteral("Documentation --> javascript:alert(1)\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Valve <b>& DSBC-32-100-PPVA\r\n")));
}

TEST_F(ProductInfoExportTest, DataSheetOfAnOutdatedArticleIsThePublicPage)
{
    // 999 is on the outdated list, so the address leads to a page named after the part number on
    // the download server, and no longer to the shop.
    panel.PartNo = QStringLiteral("999");
    EXPECT_EQ(complete(), QStringLiteral("https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/"
                                         "DataSheet/999.html"));
    all.CB_DataSheet = false;
    // The link is handed back only when the data sheet box is on, even though the article has one.
    EXPECT_EQ(complete(), QString());
}

TEST(ProductInfoCopyPlanTest, LayoutsAndSelections)
{
    using Kind = TProductInfoCopyPlan::Kind;
    using T = TCopyTarget;
    // Layout 0 makes a table for the clipboard even if ID text is selected, 2 a table for Word and
    // 3 one for Outlook, each without a dialog. Layout 1 decides by the selection: one row gives
    // the selected ID text or else the complete information, several rows give the table. Without
    // a focused row nothing is copied.
    const struct
    {
        int layout;
        bool silent;
        int selected;
        bool focused;
        bool idText;
        Kind what;
        bool dialog;
        T target;
    } cases[] = {
        {1, false, 1, false, false, Kind::Nothing, false, T::Clipboard}, // no focused row
        {1, false, 1, true, true, Kind::SelectedIdText, false, T::Clipboard},
        {1, true, 1, true, true, Kind::SelectedIdText, false, T::Clipboard},
        {1, false, 1, true, false, Kind::Complete, true, T::Clipboard},
        {1, true, 1, true, false, Kind::Complete, false, T::Clipboard}, // silent: no dialog
        {1, true, 3, true, false, Kind::Table, true, T::Clipboard}, // silent does not suppress it
        {1, false, 3, true, true, Kind::Table, true, T::Clipboard},
        {0, true, 1, true, true, Kind::Table, false, T::Clipboard},
        {2, true, 3, true, false, Kind::Table, false, T::Word},
        {3, false, 3, true, false, Kind::Table, false, T::Outlook},
    };
    for (const auto &c : cases) {
        const TProductInfoCopyPlan plan =
            PlanProductInformationCopy(c.layout, c.silent, c.selected, c.focused, c.idText);
        EXPECT_EQ(plan.What, c.what) << c.layout << c.selected;
        EXPECT_EQ(plan.ShowDialog, c.dialog) << c.layout << c.selected;
        EXPECT_EQ(plan.Target, c.target) << c.layout << c.selected;
    }
    // Dialog results: any other than 1, 4 and 12 copies one article to the clipboard alone,
    // and the table nowhere.
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Complete, 4), T::Word);
    // For one article, 4 goes to Word and 12 to Outlook. Any result not listed falls back to the
    // clipboard, so closing the dialog still copies.
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Complete, 12), T::Outlook);
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Complete, 2), T::Clipboard);
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Table, 1), T::Clipboard);
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Table, 4), T::Word);
    // For the table the same result means that nothing is copied, so the caller has to check for a
    // value before using the target.
    EXPECT_EQ(CopyTargetAfterDialog(Kind::Table, 2), std::nullopt);

    TProductData d;
    // A fresh row has an empty button code and is no group row, which is the ordinary article.
    EXPECT_TRUE(CompleteInformationFor(d));
    for (const char *kind : {"A", "O"}) {
        d.ButtonCode = QString::fromLatin1(kind);
        EXPECT_FALSE(CompleteInformationFor(d)) << kind;
    }
    // Replaces the O left by the loop, which would give false by itself, so that the group flag is
    // what is tested.
    d.ButtonCode = QStringLiteral("F");
    d.IsGroupRow = true;
    EXPECT_FALSE(CompleteInformationFor(d));
}

} // namespace
