// The article panel's decisions for each kind of row, over the cases that tell them apart.
#include "productinfo/ArticlePanel.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace C = ArticlePanelColors;

// The trailing slash is needed: the expected links continue with "au/en" or "ols" directly behind
// it.
const QString kShop = QStringLiteral("https://shop.test/");

// Gives the panel its captions by number. A number outside the table comes back as "T" and the
// number, for example T19 for 19, so a caption built from an unlisted text shows in a failure
// which number was asked for.
QString programText(int number)
{
    static const QHash<int, QString> texts = {{11, "Stroke length"},
                                              {18, "Data sheet"},
                                              {20, "CAD"},
                                              {28, "Copy"},
                                              {117, "Shipping date"},
                                              {176, "Phased-out - click here for alternatives"},
                                              {202, "Australia"},
                                              {208, "Compare"}};
    return texts.value(number, QStringLiteral("T%1").arg(number));
}

// Builds a row that counts as an ordinary article as long as kind stays empty; kind ends up in
// ButtonCode, where the cases use "O", "A", "F", "X" and "KZU". The packing unit of 1, the picture
// and the symbol are defaults that a case overwrites when its decision depends on them.
TProductData article(const char *partNo, const char *typeCode, const char *kind = "")
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.TypeCode = QString::fromUtf8(typeCode);
    d.ButtonCode = QString::fromLatin1(kind);
    d.PackingUnit = QStringLiteral("1");
    d.Description = QStringLiteral("Cylinder");
    d.PictureName = QStringLiteral("pic");
    d.SymbolName = QStringLiteral("sym");
    return d;
}

// A window with one result row and the state around it; each case changes what it needs.
struct Panel
{
    // Part number 100 is the one HasRelDataSheet accepts below, and the type code equals the text
    // in EditID1, so the untouched row looks as if the user had typed exactly this article.
    TProductData row = article("100", "AB-1");
    // Set to false, it makes view() pass a null row, which is how a window without a focused row
    // is described.
    bool hasRow = true;
    QList<TAddSearchKey> keys;
    // A member and not a local of view(), because the input keeps a pointer to it.
    TSearchKeyTable table;
    TArticlePanelInput in;

    // Fills the parts of the input that don't depend on the row. Row, SearchKeys and FindRow are
    // left to view(), since a case may still replace the row or the keys.
    Panel()
    {
        in.EditID1 = QStringLiteral("AB-1");
        in.EditID1TextHint = QStringLiteral("Search");
        in.Text = programText;
        in.RBOLSCaption = QStringLiteral("Online Shop");
        in.LabelSearchForCaption = QStringLiteral("Search for");
        in.TitleSuffix = QStringLiteral(" Dealer X");
        // The predicates here each accept a single part number, so a case picks the behaviour
        // through its row: 777 has an ident code of two lines, 400 is the app-portal article, 100
        // has the reliability data sheet.
        in.IsTwoLineIdCode = [](const QString &p) { return p == u"777"; };
        in.IsQuenlotPartNo = [](const QString &p) { return p == u"400"; };
        in.CustNoLegendColor = QColor(0xFF, 0xCE, 0x00);
        in.PartNoColumnText = [](const TProductData &r) { return r.PartNo; };
        // The cases expect the first colour behind the banner and the second both as the banner's
        // text colour and as the colour of PanelSingleSelect. Two different colours make a mix-up
        // visible.
        in.Groups[2] = {QStringLiteral("Our valves"), QColor(Qt::yellow), QColor(Qt::darkBlue)};
        in.Links.ShopBase = kShop;
        in.Links.Country = QStringLiteral("au/en");
        // The two suffixes carry the same parameter: this one goes behind a link that already has
        // a query, QuerySuffix behind one that has none. Using the wrong one would give a link
        // with two question marks or with none.
        in.Links.AndSuffix = QStringLiteral("&vkacid=ID");
        in.Links.QuerySuffix = QStringLiteral("?vkacid=ID");
        in.Links.DownloadServer = QStringLiteral("https://dl.test");
        in.Links.HasRelDataSheet = [](const QString &p) { return p == u"100"; };
    }

    // Call it after the case's setup: the row, hasRow and the keys are read here, and later
    // changes to the keys would not reach the table. The input then points into this Panel, so the
    // Panel has to stay alive and in place while the view is built.
    TArticlePanelView view()
    {
        in.Row = hasRow ? &row : nullptr;
        table = TSearchKeyTable(keys);
        in.SearchKeys = &table;
        // Knows no row but the shown one. With the alternatives 100, 200 and 0300 the first is
        // found and the other two give null, so both outcomes occur in one case.
        in.Links.FindRow = [this](const QString &p) -> const TProductData * {
            return p == row.PartNo ? &row : nullptr;
        };
        return BuildArticlePanelView(in);
    }
};

// Puts the values in the order of a key's fields: customer's number, part number, first ident
// code, second ident code. Swapping two arguments would still compile, since all four are plain
// strings.
TAddSearchKey key(const char *customerPartNo, const char *partNo, const char *id1,
                  const char *id2 = "")
{
    TAddSearchKey k;
    k.Fields[0] = QString::fromLatin1(customerPartNo);
    k.Fields[1] = QString::fromLatin1(partNo);
    k.Fields[2] = QString::fromLatin1(id1);
    k.Fields[3] = QString::fromLatin1(id2);
    return k;
}

// One row of the table. The test runs setup on a fresh Panel, builds the view from it and hands
// the view to check; setup must do all its changes before that, because check sees the result
// alone.
struct PanelCase
{
    // Printed with each failure of the case, so it should name the rule and not the data.
    const char *why;
    std::function<void(Panel &)> setup;
    std::function<void(const TArticlePanelView &)> check;
};

// Shortens the checks. The changes are keyed by control name, and a name may be absent: then the
// control is left as it was, which is different from being switched off. Cases that mean this ask
// contains() and don't compare with false.
const TPanelChanges &changes(const TArticlePanelView &v)
{
    return v.Changes;
}

// Each entry states its deviation from the default Panel and nothing else, so changing a default
// in Panel or article() affects all entries that don't set that value themselves.
const PanelCase kCases[] = {
    {"a packing unit of 1 shows the quantity white, of 10 pale",
     [](Panel &p) { p.row.PackingUnit = QStringLiteral("10"); },
     [](const TArticlePanelView &v) {
         EXPECT_EQ(changes(v).Text["EditNo"], u"10");
         // The white half of the rule is checked in the next case, whose packing unit is the
         // default 1.
         EXPECT_EQ(changes(v).Colour["EditNo"], C::Pale);
     }},
    {"an ordinary article: its actions, compare and CAD online, no configuration", [](Panel &) {},
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Colour["EditNo"], C::White);
         EXPECT_EQ(c.Colour["PanelSingleSelect"], C::PanelDefault);
         // The name is streamed into the message because all these checks share one line of code.
         for (const char *n :
              {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnCopyAll", "BtnAdd2Basket",
               "BtnSpareParts", "BtnCompareMulti", "MenuItemCADOnline"})
             EXPECT_TRUE(c.Enabled[n]) << n;
         EXPECT_TRUE(c.Visible["BtnDeliveryDate"]);
         EXPECT_FALSE(c.Visible["BtnFiori"]);
         EXPECT_FALSE(c.Visible["BtnConfigure"]);
         EXPECT_TRUE(c.Visible["ToolBarRelDataSheet"]); // 100 has a reliability data sheet
         EXPECT_FALSE(c.Visible["LabelSearchSP"]);
         EXPECT_TRUE(c.Visible["QuickDatasheet"]);
         EXPECT_FALSE(c.Enabled["BtnAccessories"]); // no accessory links
         // The path has no query of its own, so the link takes the suffix that starts with a
         // question mark.
         EXPECT_EQ(c.Link["LnkLabelDatasheet"],
                   u"https://shop.test/au/en/a/download-document/datasheet/100?vkacid=ID");
         // ic1_1, ic2_1 and xm_1 stay empty although EditID1 holds "AB-1": an ordinary article is
         // ordered by its part number, without ident codes or a length.
         EXPECT_EQ(c.Link["LabelAdd2OnlineBasket"],
                   u"https://shop.test/ols/addtobasket/wrap?m_1=100&q_1=1&ic1_1=&ic2_1=&xm_1="
                   "&vkacid=ID");
         // The base carries no suffix: it ends where more of the address can be appended.
         EXPECT_EQ(v.CategoryLinkBase, u"https://shop.test/au/en/c/-id_pim");
         EXPECT_FALSE(v.EditID2Visible);
         EXPECT_TRUE(v.LoadPictures);
         EXPECT_TRUE(v.CheckOLS);
     }},
    {"the window caption ends with the title suffix",
     [](Panel &p) {
         // The four values are whether the column is in use, its colour, the text that counts as
         // empty, and the caption put behind the value. "6" with the caption "bar" therefore reads
         // "6 bar".
         p.in.InfoColumns[1] = {true, C::White, "-", "bar"};
         p.row.AddInfo[1] = QStringLiteral("6");
     },
     [](const TArticlePanelView &v) {
         // Part number, type code, description and the used column come first, then six blanks,
         // then the title suffix, which brings a blank of its own. The caption is optional, so it
         // has to be dereferenced.
         EXPECT_EQ(*v.Caption, u"100 - AB-1  Cylinder  6 bar"
                               "      "
                               " Dealer X");
     }},
    {"an outdated article: red banner, public data sheet, no datasheet or delivery date",
     [](Panel &p) { p.row.ButtonCode = QStringLiteral("O"); },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_TRUE(c.Visible["PanelOutdatedProducts"]);
         // Text 176 with blanks on both sides; the padding is part of the expected value.
         EXPECT_EQ(c.Text["PanelOutdatedProducts"],
                   u"      Phased-out - click here for alternatives      ");
         EXPECT_EQ(c.Colour["PanelOutdatedProducts"], C::Red);
         EXPECT_EQ(c.TextColour["PanelOutdatedProducts"], C::Pale);
         EXPECT_FALSE(c.Visible["QuickDatasheet"]);
         EXPECT_FALSE(c.Visible["BtnDeliveryDate"]);
         // The phased-out article's data sheet comes from the download server and not from the
         // shop, so neither the country nor the vkacid suffix appears in the link.
         EXPECT_EQ(c.Link["LnkLabelDatasheet"],
                   u"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/100.html");
         EXPECT_FALSE(c.Enabled["BtnAdd2Basket"]); // the user is not internal
         EXPECT_FALSE(c.Enabled["BtnCopyAll"]);
         EXPECT_FALSE(c.Enabled["BtnCompareMulti"]);
         // With a row the link opens the article's own page at its downloads, here for 100;
         // without a row the same label searches for the typed text instead.
         EXPECT_EQ(c.Link["LabelSearchSP"], u"https://shop.test/au/en/a/100?tab=DOWNLOADS"
                                            "&supportPortalTab=technical_documentation&vkacid=ID");
     }},
    {"an outdated article for an internal user: the basket stays",
     [](Panel &p) {
         p.row.ButtonCode = QStringLiteral("O");
         p.in.InternalUser = true;
     },
     [](const TArticlePanelView &v) {
         // The one difference from the case before is InternalUser, and it alone turns the basket
         // from disabled to enabled.
         EXPECT_TRUE(changes(v).Enabled["BtnAdd2Basket"]);
         EXPECT_FALSE(v.CheckOLS);
         EXPECT_TRUE(changes(v).Visible["ImageKVIRD"]);
         EXPECT_EQ(changes(v).Text["ID1CopyCode"], u"Copy: 'AB-1' '");
     }},
    {"an additional product of group 2: its banner and colours, links from the row",
     [](Panel &p) {
         // A negative part number marks a row that has no real number to show, so the group's
         // description takes its place in LabelPartNo.
         p.row = article("-17", "Valve V1", "A");
         // The node picks the group: 9000 belongs to group 1, as the GetDisplayPartNo test below
         // shows, so 9001 leads to Groups[2].
         p.row.TreeNodeIds[1] = 9001;
         // For this kind of row the picture name holds a link. The banner shows its last part,
         // "manual.pdf", and LabelSearchSP opens the whole address.
         p.row.PictureName = QStringLiteral("https://example.test/docs/manual.pdf");
         p.row.SymbolName.clear();
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Text["LabelPartNo"], u"Our valves");
         EXPECT_EQ(c.Text["PanelOutdatedProducts"], u"manual.pdf");
         EXPECT_EQ(c.Colour["PanelOutdatedProducts"], QColor(Qt::yellow));
         EXPECT_EQ(c.TextColour["PanelOutdatedProducts"], QColor(Qt::darkBlue));
         EXPECT_EQ(c.Colour["PanelSingleSelect"], QColor(Qt::darkBlue));
         EXPECT_FALSE(c.Enabled["BtnDataSheet"]); // no DataSheetLink
         EXPECT_TRUE(c.Link["LnkLabelDatasheet"].isEmpty());
         EXPECT_FALSE(c.Enabled["BtnUserManual"]);
         EXPECT_FALSE(c.Enabled["BtnCAD"]);
         EXPECT_FALSE(c.Visible["BtnDeliveryDate"]);
         EXPECT_EQ(c.Link["LabelSearchSP"], u"https://example.test/docs/manual.pdf");
         EXPECT_FALSE(c.Enabled.contains("BtnCompareMulti")); // left as it was
     }},
    {"an article configured by ident codes: configuration buttons, manual with its codes",
     [](Panel &p) {
         p.row = article("300", "VUVG-L14", "F");
         // The codes of the link come from the search fields, not from the row: its type code is
         // the shorter "VUVG-L14".
         p.in.EditID1 = QStringLiteral("VUVG-L14-M52-1234");
         // Filled on purpose although the field isn't shown, because an empty value could not
         // prove that hidden text is left out of the link.
         p.in.EditID2 = QStringLiteral("+0L");
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Colour["PanelSingleSelect"], C::IdentCodeArticle);
         EXPECT_TRUE(c.Visible["BtnConfigure"]);
         EXPECT_TRUE(c.Visible["BtnCheckConfiguration"]);
         EXPECT_TRUE(v.ResetConfigureState);
         EXPECT_TRUE(v.LayoutConfigureButtons);
         // The second field is hidden for this article: its code stays out of the link.
         EXPECT_EQ(c.Link["LnkLabelManual"],
                   u"https://shop.test/au/en/a/300?identCode1=VUVG-L14-M52-1234&identCode2="
                   "&tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation"
                   "&vkacid=ID");
         EXPECT_FALSE(c.Enabled.contains("MenuItemCADOnline"));
     }},
    {"offline, no quick datasheet",
     [](Panel &p) {
         p.row.ButtonCode = QStringLiteral("F");
         p.in.OfflineDown = true;
     },
     [](const TArticlePanelView &v) { EXPECT_FALSE(changes(v).Visible["QuickDatasheet"]); }},
    {"an article with a variable length: the length goes into the type code and back",
     [](Panel &p) {
         // The four blanks are the gap for the length. "125" replaces the whole gap, giving
         // "DSBC-32-125-PPVA" with no blank left over from the fourth place.
         p.row = article("200", "DSBC-32-    -PPVA", "X");
         p.in.EditX = QStringLiteral("125");
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Colour["PanelSingleSelect"], C::LengthArticle);
         EXPECT_TRUE(c.Visible["Panel_XLength"]);
         EXPECT_EQ(c.Text["Label_X"], u"Stroke length");
         EXPECT_EQ(c.Text["LabelTypeCode"], u"DSBC-32-125-PPVA");
         EXPECT_EQ(v.EditX, u"125");
         EXPECT_TRUE(v.CheckXLength);
         // The length travels in xm_1 while both ident code parameters stay empty.
         EXPECT_EQ(c.Link["LabelAdd2OnlineBasket"],
                   u"https://shop.test/ols/addtobasket/wrap?m_1=200&q_1=1&ic1_1=&ic2_1=&xm_1=125"
                   "&vkacid=ID");
     }},
    {"a quick-delivery article: its colour and stars",
     [](Panel &p) { p.row.RangeCode = QStringLiteral("A"); },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Colour["PanelSingleSelect"], C::QuickDelivery);
         EXPECT_TRUE(c.Visible["LabelStar"]);
         EXPECT_TRUE(c.Visible["LabelStar2"]);
         EXPECT_TRUE(c.Visible["LabelStar3"]);
     }},
    {"a quick-delivery article with configuration: the third star gives way to the button",
     [](Panel &p) {
         // Same range code as in the case before; the added "F" brings the configuration button,
         // and LabelStar3 has to go.
         p.row.RangeCode = QStringLiteral("A");
         p.row.ButtonCode = QStringLiteral("F");
     },
     [](const TArticlePanelView &v) { EXPECT_FALSE(changes(v).Visible["LabelStar3"]); }},
    {"a KZU article of the app portal: the button shows \"Quenlot\"",
     [](Panel &p) { p.row = article("400", "KZU-1", "KZU"); },
     [](const TArticlePanelView &v) {
         // Image 0 together with the caption "Quenlot" is the state the button gets from the
         // article itself. A later case starts from exactly this state to see it removed.
         EXPECT_EQ(v.Quenlot.ImageIndex, 0);
         EXPECT_EQ(v.Quenlot.Caption, u"Quenlot");
         EXPECT_TRUE(v.Quenlot.Visible);
         // The link passes "Quenlot" as the first ident code and has no ic2_1 parameter at all,
         // unlike the links of the other articles, which hold it empty.
         EXPECT_EQ(changes(v).Link["LabelAdd2OnlineBasket"],
                   u"https://shop.test/ols/addtobasket/wrap?m_1=400&q_1=1&ic1_1=Quenlot&xm_1="
                   "&vkacid=ID");
     }},
    {"a configuration code on the app-portal button stays; its own caption goes",
     [](Panel &p) {
         // Describes the button as an earlier row left it: image, caption, visible. The row is the
         // ordinary article 100, so the button is not set anew, and the code it shows must
         // survive.
         p.in.Links.Quenlot = {1, QStringLiteral("C123456"), true};
     },
     [](const TArticlePanelView &v) {
         EXPECT_EQ(v.Quenlot.ImageIndex, 1);
         EXPECT_TRUE(v.Quenlot.Visible);
     }},
    {"the app-portal button's own caption on another article goes with its image",
     [](Panel &p) {
         // Same row as in the case before, but with the button's own image and caption. That state
         // belongs to the previous article, so it is reset: image -1, no caption, hidden.
         p.in.Links.Quenlot = {0, QStringLiteral("Quenlot"), true};
     },
     [](const TArticlePanelView &v) {
         EXPECT_EQ(v.Quenlot.ImageIndex, -1);
         EXPECT_TRUE(v.Quenlot.Caption.isEmpty());
         EXPECT_FALSE(v.Quenlot.Visible);
     }},
    {"an article whose ident code has two lines shows the second field",
     [](Panel &p) { p.row.PartNo = QStringLiteral("777"); },
     [](const TArticlePanelView &v) { EXPECT_TRUE(v.EditID2Visible); }},
    {"column 2 coloured, a dash as its empty value: the dash takes the panel's colour",
     [](Panel &p) {
         // Columns 2, 3 and 6 get the same colour and the same empty value, so the differences in
         // the checks come from the column and its value alone.
         p.in.InfoColumns[2] = {true, QColor(Qt::yellow), "-", "Stock"};
         p.in.InfoColumns[3] = {true, QColor(Qt::yellow), "-", "Lead time"};
         p.in.InfoColumns[6] = {true, QColor(Qt::yellow), "-", "Note"};
         p.row.AddInfo[2] = QStringLiteral("-");
         p.row.AddInfo[3] = QStringLiteral("12");
         p.row.AddInfo[6] = QStringLiteral("-");
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         // The value equals the column's empty value, so yellow is dropped and the label blends
         // into the panel.
         EXPECT_EQ(c.Colour["Label_Add_Info2"], C::PanelDefault);
         EXPECT_EQ(c.Colour["Label_Add_Info3"], QColor(Qt::yellow));
         // Column 6 holds the same dash as column 2 but turns white, so the colour for an empty
         // value depends on the column.
         EXPECT_EQ(c.Colour["Label_Add_Info6"], C::White);
         EXPECT_EQ(c.Text["Label_Add_Info3"], u"12 Lead time");
         // The helper holds the bare value without the caption.
         EXPECT_EQ(c.Text["Label_Add_Info3_Helper"], u"12");
         EXPECT_FALSE(c.Text.contains("Label_Add_Info1")); // not in use
     }},
    {"three alternatives in column 4: two lines, the fourth's menu items hidden",
     [](Panel &p) {
         // The column's caption "Alt" becomes the prefix of each line; its white is the
         // background, while the text colour is expected red.
         p.in.InfoColumns[4] = {true, C::White, "", "Alt"};
         p.in.Info4ShowAlternatives = true;
         // Pairs of part number and type code, separated by semicolons: 100 with A-1, 200 with
         // B-2, 0300 with C-3.
         p.row.AddInfo[4] = QStringLiteral("100;A-1;200;B-2;0300;C-3");
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         // The first alternative has a line to itself and the others share the second, where the
         // caption is not repeated for number 3.
         EXPECT_EQ(c.Text["Label_Add_Info4"], u"Alt 1: A-1\r\nAlt 2: B-2 3:C-3");
         EXPECT_TRUE(c.Visible["Label_Add_Info4"]);
         EXPECT_EQ(c.TextColour["Label_Add_Info4"], C::Red);
         EXPECT_FALSE(c.Visible["CopyA4O"]);
         EXPECT_TRUE(c.Visible["MenuItemCopyPNAlternative3"]);
         EXPECT_FALSE(c.Visible["MenuItemCopyPNAlternative4"]);
         EXPECT_FALSE(c.Visible["MenuItemCopyAlternative4"]);
         EXPECT_FALSE(c.Visible["MNUAlternativesCAD4"]);
         EXPECT_EQ(c.Tag["MenuItemCopyPNAlternative3"].toString(), u"0300"); // text, zero kept
         EXPECT_EQ(c.Text["MenuItemCopyAllAlternative2"], u"Copy: '200 B-2'");
         EXPECT_EQ(c.Text["MNUAlternativesCAD1"], u"CAD:  AB-1 \U0001F504\uFE0F"
                                                  "A-1");
         // Counted from zero, C-3 stands at place 5 of the list: 100 is 0, A-1 is 1, and so on.
         // The tag leads to the alternative's type code, not to its part number at place 4.
         EXPECT_EQ(c.Tag["MNUAlternativesCAD3"].toInt(), 5);
         // Texts 18 and 208 joined by a blank.
         EXPECT_EQ(c.Text["MNUAlternativesCompare"], u"Data sheet Compare");
         EXPECT_TRUE(v.Caption->contains(u"Alt 1: A-1"));
     }},
    {"fast types: a key whose ID1 is the search field's text names the customer's number",
     [](Panel &p) {
         p.row = article("300", "VUVG-L14", "F");
         p.in.SearchKeyPanelVisible = true;
         p.in.ShowFastType = true;
         p.in.EditID1 = QStringLiteral("VUVG-L14-A");
         // Both keys belong to part number 300, so the part number can't decide; only the second
         // one's first ident code equals the search field. Placing it second shows that the first
         // key for the part number isn't simply taken.
         p.keys = {key("CX-1", "300", "VUVG-L14-B"), key("CX-2", "300", "VUVG-L14-A")};
     },
     [](const TArticlePanelView &v) {
         EXPECT_EQ(changes(v).Text["LabelPartNo"], u"CX-2");
         EXPECT_TRUE(v.CustNoReset);
         // The index in the key list counts from zero, so 1 means CX-2.
         EXPECT_EQ(v.CustNoSelect, 1);
         EXPECT_EQ(v.CustNoColour, QColor(0xFF, 0xCE, 0x00));
         // The catalogue is searched for the customer's number and not for 300. Its path also
         // turns the country "au/en" round to "en_au".
         EXPECT_EQ(changes(v).Link["LnkLabelSpareParts"],
                   u"https://shop.test/spc/en_au/SparePartsCatalogue/?search=CX-2&vkacid=ID");
     }},
    {"a key of an ordinary article is taken at once and gives the length",
     [](Panel &p) {
         p.in.SearchKeyPanelVisible = true;
         p.in.KeepCustomerKey = true;
         p.in.CustNoIndex = 0;
         // The key's ident code differs from the "AB-1" in the search field, yet the key is taken,
         // because an ordinary article needs no match there. Its "80" between the dashes becomes
         // the length.
         p.keys = {key("CX-1", "100", "DSBC-32-80-PPVA")};
     },
     [](const TArticlePanelView &v) {
         // No reset and no new selection: the key at CustNoIndex 0 stays selected.
         EXPECT_FALSE(v.CustNoReset);
         EXPECT_FALSE(v.CustNoSelect.has_value());
         EXPECT_EQ(v.EditX, u"80");
     }},
    {"keeping the key when none is taken: the type code goes into the search field",
     [](Panel &p) {
         p.row = article("300", "VUVG-L14", "F");
         p.in.SearchKeyPanelVisible = true;
         p.in.KeepCustomerKey = true;
         p.in.EditID1 = QStringLiteral("OTHER");
         p.in.EditID2 = QStringLiteral("X");
         p.in.EditX = QStringLiteral("10");
         // The part number fits but "VUVG-L14-B" is not the typed "OTHER", so for this kind of
         // article no key is taken.
         p.keys = {key("CX-1", "300", "VUVG-L14-B")};
     },
     [](const TArticlePanelView &v) {
         // The type code replaces the typed text, and the second code and the length are emptied
         // with it, since they belonged to the old input.
         EXPECT_EQ(v.EditID1, u"VUVG-L14");
         EXPECT_TRUE(v.EditID2.isEmpty());
         EXPECT_TRUE(v.EditX.isEmpty());
         EXPECT_FALSE(v.CustNoColour.has_value());
     }},
    {"no focused row: the online search for the typed text, everything else closed",
     [](Panel &p) {
         p.hasRow = false;
         p.in.EditID1 = QStringLiteral("XYZ 1");
         // The two columns have the same settings, so the pale and the white expected below come
         // from their position.
         p.in.InfoColumns[2] = {true, C::White, "", ""};
         p.in.InfoColumns[5] = {true, C::White, "", ""};
     },
     [](const TArticlePanelView &v) {
         const TPanelChanges &c = changes(v);
         EXPECT_EQ(c.Text["LabelSearchSP"], u"Search for >XYZ 1< Online");
         // The blank in the typed text is written as a plus sign here, whereas BuildSearchLink
         // writes it as %20.
         EXPECT_EQ(c.Link["LabelSearchSP"],
                   u"https://shop.test/au/en/search?text=XYZ+1&tab=DOWNLOADS"
                   "&supportPortalTab=technical_documentation&vkacid=ID");
         EXPECT_TRUE(c.Visible["LabelSearchSP"]);
         EXPECT_EQ(c.Text["FFOnlineSearchFor"], u"Search for >XYZ 1< Online -> Firefox");
         EXPECT_EQ(c.Hint["RightButton"], u"Search (Support Portal):\n\rXYZ 1\n\r");
         EXPECT_FALSE(c.Enabled["BtnDocumentation"]);
         EXPECT_FALSE(c.Visible["ToolBarMain"]);
         EXPECT_FALSE(c.Visible["BtnDeliveryDate"]);
         EXPECT_EQ(c.Colour["PanelSingleSelect"], C::Pale);
         EXPECT_EQ(c.Colour["EditID1"], C::Pale);
         EXPECT_EQ(c.Colour["Label_Add_Info2"], C::Pale);
         EXPECT_EQ(c.Colour["Label_Add_Info5"], C::White);
         EXPECT_TRUE(c.Text["LabelPartNo"].isEmpty());
         // Without a row the second field is shown, although the ordinary article hides it.
         EXPECT_TRUE(v.EditID2Visible);
         EXPECT_EQ(v.Quenlot.ImageIndex, -1);
         EXPECT_TRUE(v.ClearPictures);
         // An absent caption means no change; an empty one would be a change.
         EXPECT_FALSE(v.Caption.has_value()); // the window keeps its caption
     }},
};

// Adds no state; it exists so that the test can take a PanelCase as its parameter.
class ArticlePanelView : public ::testing::TestWithParam<PanelCase>
{
};

// Each case gets its own Panel, so nothing a setup changes can reach the next one. The Panel
// outlives the check, which matters should the view refer to its row.
TEST_P(ArticlePanelView, FollowsTheRow)
{
    SCOPED_TRACE(GetParam().why);
    Panel panel;
    GetParam().setup(panel);
    GetParam().check(panel.view());
}

INSTANTIATE_TEST_SUITE_P(RowKinds, ArticlePanelView, ::testing::ValuesIn(kCases));

// A negative number is replaced by the description of the group its node belongs to: node 9000
// gives group 1, while 9500 matches no group and gives an empty text. A real number such as
// 8012345 comes back unchanged even with node 9000.
TEST(ArticlePanel, DisplayPartNoAndUrlFileName)
{
    TAdditionalProductsGroups groups;
    groups[1].Description = QStringLiteral("First");
    EXPECT_EQ(GetDisplayPartNo("-5", 9000, groups), u"First");
    EXPECT_EQ(GetDisplayPartNo("-5", 9500, groups), u"");
    EXPECT_EQ(GetDisplayPartNo("8012345", 9000, groups), u"8012345");
    EXPECT_EQ(ExtractUrlFileName("https://x.test/docs/manual.pdf"), u"manual.pdf");
    EXPECT_EQ(ExtractUrlFileName("C:\\docs\\a.pdf"), u"a.pdf");
    // Both kinds of slash separate, and the last one of either kind counts. Without any separator
    // the whole text is the name.
    EXPECT_EQ(ExtractUrlFileName("dir\\x/b.pdf"), u"b.pdf");
    EXPECT_EQ(ExtractUrlFileName("plain.pdf"), u"plain.pdf");
}

// The customer's number appears when the flag is set and the number isn't empty. If either fails,
// the country from text 202 stands in brackets.
TEST(ArticlePanel, ShippingDateCaptionNamesTheCustomerOrTheCountry)
{
    EXPECT_EQ(ShippingDateCaption(true, "12345", programText), u"Shipping date  \U0001F4B2"
                                                               "12345  ");
    EXPECT_EQ(ShippingDateCaption(true, "", programText), u"Shipping date [Australia]");
    EXPECT_EQ(ShippingDateCaption(false, "12345", programText), u"Shipping date [Australia]");
}

// One input is changed step by step, so the order matters: each expectation rests on what the
// earlier steps left in place.
TEST(ArticlePanel, SearchLinkOfTheShownArticle)
{
    TProductData f = article("300", "VUVG-L14", "F");
    TSearchLinkInput in;
    // The input points to the row, so later changes to a row count in the next call without
    // setting it again.
    in.Row = &f;
    in.PartNoCaption = QStringLiteral("300");
    in.TypeCodeCaption = QStringLiteral("VUVG-L14");
    in.Base = QStringLiteral("https://shop.test/au/en");
    in.QuerySuffix = QStringLiteral("?q");
    in.AndSuffix = QStringLiteral("&a");
    // Ident codes of 7 or more characters open the article with them.
    in.EditID1 = QStringLiteral("VUVG-L14-M52");
    in.EditID2 = QStringLiteral("+0 L");
    in.EditID2Visible = true;
    // The second code is percent-encoded, "+0 L" becoming "%2B0%20L"; a bare plus sign would be
    // read as a blank in a query.
    EXPECT_EQ(*BuildSearchLink(in), u"https://shop.test/au/en/a/300?identCode1=VUVG-L14-M52"
                                    "&identCode2=%2B0%20L&autoShowConfigurator=true&a");
    // A short code searches the part number's page.
    in.EditID1 = QStringLiteral("VUVG");
    // The second code still holds its text; hiding the field is what keeps it out.
    in.EditID2Visible = false;
    EXPECT_EQ(*BuildSearchLink(in), u"https://shop.test/au/en/a/300/?q");
    // An ordinary article typed differently: the shop's search for the typed text.
    TProductData plain = article("100", "AB-1");
    in.Row = &plain;
    in.PartNoCaption = QStringLiteral("100");
    in.EditID1 = QStringLiteral("AB 1");
    EXPECT_EQ(*BuildSearchLink(in), u"https://shop.test/au/en/search?text=AB%201&a");
    in.MatchCode = true; // the same code apart from separators
    EXPECT_EQ(*BuildSearchLink(in), u"https://shop.test/au/en/a/100/?q");
    // Phased-out and additional rows: their own link, else the online search.
    plain.ButtonCode = QStringLiteral("O");
    in.SearchSPLink = QStringLiteral("https://sp.test");
    // MatchCode is still set from the step before, yet the row's own picture link wins: the kind
    // of row is decided before the typed text is compared.
    EXPECT_EQ(*BuildSearchLink(in), u"pic");
    plain.PictureName.clear();
    EXPECT_EQ(*BuildSearchLink(in), u"https://sp.test");
    plain.IsGroupRow = true;
    // A group row gets no link, even though SearchSPLink is still filled.
    EXPECT_FALSE(BuildSearchLink(in).has_value());
}

} // namespace
