/*
 * Runs the product table export on a few hand-made products and compares the HTML and the
 * tab-separated text with strings spelled out here. Small cell helpers rebuild the expected
 * markup, so a changed attribute or blank makes a test fail. The fixture owns the products, the
 * settings and both output strings: a test calls add() for its rows, sets options and quick data,
 * calls run(), then reads html and text directly or through rowAt() and lines(). Quick data comes
 * from a fake source in the fixture; TQuickDataTable, which limits the number of names, is also
 * tested by itself.
 */
#include "productinfo/ProductTableExport.h"

#include <gtest/gtest.h>
#include <map>

namespace {

const QByteArray kTableStart =
    "<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
    "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px "
    "solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">"
    "<thead><tr>";
// Shared by the data, link and picture cells; header cells have their own style with a thicker
// bottom line.
const QByteArray kStyle = "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid";

QByteArray th(const QByteArray &text)
{
    return "<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
           "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" "
           "width=\"50%\"><b>" +
           text + "</b> </th>";
}
// The white default serves plain cells as well as marker cells that hold no marker.
QByteArray td(const QByteArray &text, const QByteArray &colour = "#FFFFFF")
{
    return "<td bgcolor=\"" + colour + "\" style=\"" + kStyle + "\">" + text + "</td>";
}
// Unlike td(), a link cell has no bgcolor attribute. The link is inserted as it is, so callers
// pass it already escaped for HTML.
QByteArray linkTd(const QByteArray &text, const QByteArray &link)
{
    return "<td style=\"" + kStyle + "\"><a style=\"color: #0091DC;\" href=\"" + link + "\">" +
           text + "</a></td>";
}
QByteArray pictureTd(const QByteArray &address)
{
    const QByteArray open = "<td valign=\"center\" style=\"" + kStyle + "\">";
    // A product without a picture still needs its cell, or the cells after it would move one
    // column to the left.
    if (address.isEmpty())
        return open + "</td>";
    return open + "<a href=\"" + address + "\" target=\"_blank\"><img height=\"30\" src=\"" +
           address + "\"/></a></td>";
}
// The folder written here has to match IconFolder in the fixture. The two non-breaking spaces
// belong to the link's place, not to the icon: rows without links still show them.
QByteArray iconLink(const QByteArray &icon, const QByteArray &link)
{
    return "<a href=\"" + link + "\" target=\"_blank\"><img src=\"https://dl.test/icon/" + icon +
           "\"/></a>&nbsp;&nbsp;";
}

// Quick data by part number, counting the requests.
class QuickData : public IQuickDataSource
{
public:
    TQuickDataPairs Load(const QString &partNo) override
    {
        ++requests[partNo];
        // value() returns an empty set of pairs for an unknown part number and, unlike operator[],
        // adds no entry to the hash.
        return pairs.value(partNo);
    }
    QHash<QString, TQuickDataPairs> pairs;
    std::map<QString, int> requests;
};

// Googletest builds a new fixture for each test, so rows, quick data and both output strings start
// out empty and no test depends on another.
class ProductTableExportTest : public ::testing::Test
{
protected:
    ProductTableExportTest()
    {
        TLinkContext &c = context.Links;
        c.ShopBase = QStringLiteral("https://shop.test/");
        c.QuerySuffix = QStringLiteral("?vkacid=AID");
        // Continues a query that is already open, as in search?text=538935 followed by this
        // suffix. The ampersand stays plain in the text output and is escaped in the HTML.
        c.AndSuffix = QStringLiteral("&vkacid=AID");
        c.DownloadServer = QStringLiteral("https://dl.test");
        // Placed between ShopBase, which ends in a slash, and paths such as /search or /a/538935,
        // so it has no slash at either end.
        c.Country = QStringLiteral("gb/en");
        context.IconFolder = QStringLiteral("https://dl.test/icon/");
        TProductExportCaptions &k = context.Captions;
        k.Photo = QStringLiteral("Photo");
        k.Symbol = QStringLiteral("Symbol");
        k.TypeHeader = QStringLiteral("Type");
        k.PartNoHeader = QStringLiteral("Part no.");
        k.DescriptionHeader = QStringLiteral("Description");
        k.PackagingUnitHeader = QStringLiteral("PU");
        k.Links = QStringLiteral("Links");
        // The index ties three arrays together: this caption heads the column that
        // CB_AddInfoMulit[2] switches on and AddInfo[2] fills.
        context.Info[2] = {true, QStringLiteral("Colour")};
        // The leading blank is kept, so the legend line has two blanks after the equals sign:
        // "[S]=  Standard".
        input.StandardCaption = QStringLiteral(" Standard");
        input.OutdatedCaption = QStringLiteral("Outdated products");
        input.ConfigurableCaption = QStringLiteral(" Configurable");
        input.XStrokeCaption = QStringLiteral(" Variable stroke");
        // Groups count from 1. The lowest byte of a colour is red, so group 8 with 0x10 * 8 = 0x80
        // comes out as #800000.
        for (size_t g = 1; g <= 8; ++g)
            input.Groups[g] = {static_cast<std::uint32_t>(0x000010 * g),
                               QStringLiteral("Group %1").arg(g)};
        // Three different bytes reveal a wrong byte order: red 00, green 91 and blue DC, read from
        // the lowest byte up, must give #0091DC.
        input.Groups[1].Color = 0x00DC9100;
        panel.EditNo = QStringLiteral("1");
        // These six columns are on by default, as NoSelectedRow shows. Tests copy `none` and
        // switch on just the columns they look at.
        none.CB_PartNo = none.CB_Type = none.CB_Description = none.CB_PackagingUnit = false;
        none.CB_Drawing = none.CB_Symbol = false;
    }

    // Type and description are derived from the part number, so an expected cell can be written
    // without looking up the product. The returned reference stays valid when more rows are added,
    // because the vector moves the owning pointers and not the products.
    TProductData &add(const char *partNo, const char *kind = "")
    {
        auto d = std::make_unique<TProductData>();
        d->PartNo = QString::fromLatin1(partNo);
        d->ButtonCode = QString::fromLatin1(kind);
        d->TypeCode = QStringLiteral("T-") + d->PartNo;
        d->Description = QStringLiteral("Desc ") + d->PartNo;
        d->PackingUnit = QStringLiteral("1");
        rows.push_back(std::move(d));
        return *rows.back();
    }

    // The export receives plain pointers in the order of the add() calls, while `rows` keeps
    // ownership. A test may call run() again after changing its data; it then expects the output
    // of the last call alone.
    void run(const TMultiExportOptions &options)
    {
        std::vector<const TProductData *> selected;
        for (const auto &r : rows)
            selected.push_back(r.get());
        ExportProductTable(TExportBuffers(text, html), selected, options, context, input, panel,
                           &quick);
    }
    // The cells of body row `n` (from 0).
    QByteArray rowAt(int n) const
    {
        // Starting at the body skips the header's own row. Each pass stops behind one opening tag,
        // so n + 1 passes reach row n; an empty result means there are too few rows. The index
        // counts written rows, not line numbers.
        qsizetype from = html.indexOf("<tbody>");
        for (int i = 0; i <= n; ++i) {
            from = html.indexOf("<tr>", from);
            if (from < 0)
                return {};
            from += 4;
        }
        return html.mid(from, html.indexOf("</tr>", from) - from);
    }
    // Each line of the output ends with a line break, so the last element is an empty string.
    QStringList lines() const { return text.split(QStringLiteral("\r\n")); }

    std::vector<std::unique_ptr<TProductData>> rows;
    TProductExportContext context;
    TProductTableInput input;
    TProductInfoPanel panel;
    TMultiExportOptions none;
    QuickData quick;
    QString text;
    QByteArray html;
};

TEST_F(ProductTableExportTest, EveryColumn)
{
    TProductData &a = add("538935");
    // This range code produces the [S] marker in the second column; the kind "F" of the other
    // product produces [C] in the third.
    a.RangeCode = QStringLiteral("A");
    a.PictureName = QStringLiteral("pic1");
    // The ampersand must be escaped in the HTML cell and left alone in the text.
    a.AddInfo[2] = QStringLiteral("Red & blue");
    TProductData &b = add("1234", "F");
    // One product has only a picture and the other only a symbol, so both picture columns are seen
    // filled and empty.
    b.SymbolName = QStringLiteral("sym2");
    // Only the first product has quick data. The column exists for the whole table, and the second
    // row ends with an empty cell.
    quick.pairs[QStringLiteral("538935")][0] = {QStringLiteral(" Stroke"), QStringLiteral("100")};
    TMultiExportOptions o;
    o.CBWithLineNumbers = o.CB_Star = o.CB_ColourCodes = o.CB_QuickData = true;
    o.CB_AddInfoMulit[2] = o.CB_AddInfoMulit[3] = true; // column 3 is not loaded
    o.CB_Doku = o.CB_EPLAN = true;
    run(o);

    // The part number and the type link to the same search, which uses the part number for both.
    const QByteArray search1 = "https://shop.test/gb/en/search?text=538935&amp;vkacid=AID";
    const QByteArray search2 = "https://shop.test/gb/en/search?text=1234&amp;vkacid=AID";
    const QByteArray expected =
        kTableStart + th("") + th("\xE2\x8F\xB1 ") + th("") + th("Photo") + th("Symbol") +
        th("Part no.") + th("Type") + th("Description") + th("PU") + th("Colour") + th("Links") +
        th(" Stroke") +
        "</tr></thead><tbody>"
        "<tr>" +
        td("1") + td("[S]", "#0091DC") + td("") +
        pictureTd("https://shop.test/media/catalog/pic1_378x283-j.jpg") + pictureTd("") +
        linkTd("538935", search1) + linkTd("T-538935", search1) + td("Desc 538935") + td("1") +
        td("Red &amp; blue") + "<td style=\"" + kStyle + "\">" +
        iconLink("icon_doc.gif", "https://shop.test/gb/en/a/538935?autoShowCatPDF=true&amp;"
                                 "vkacid=AID") +
        iconLink("icon_link_external.gif", "/part-details/VRK.538935") + "</td>" + td("100") +
        "</tr>"
        "<tr>" +
        td("2") + td("") + td("[C]", "#00963C") + pictureTd("") +
        pictureTd("https://shop.test/media/catalog/sym2_378x283-j.jpg") + linkTd("1234", search2) +
        linkTd("T-1234", search2) + td("Desc 1234") + td("1") + td("") + "<td style=\"" + kStyle +
        "\">" +
        iconLink("icon_doc.gif", "https://shop.test/gb/en/a/1234?autoShowCatPDF=true&amp;"
                                 "vkacid=AID") +
        iconLink("icon_link_external.gif", "/part-details/VRK.1234") + "</td>" + td("") +
        "</tr></tbody></table>[S]=  Standard<br>[C]=  Configurable<br>";
    EXPECT_EQ(html.toStdString(), expected.toStdString());
    // The text has no fields for photo and symbol, gives the links as bare addresses, and puts a
    // tab after each field, the last one included.
    EXPECT_EQ(text.toStdString(),
              "Part no.\tType\tDescription\tPU\tColour\tLinks\t Stroke\t\r\n"
              "1\t[S]\t\t538935\tT-538935\tDesc 538935\t1\tRed & blue\t"
              "https://shop.test/gb/en/a/538935?autoShowCatPDF=true&vkacid=AID\t"
              "/part-details/VRK.538935\t100\t\r\n"
              "2\t\t[C]\t1234\tT-1234\tDesc 1234\t1\t\t"
              "https://shop.test/gb/en/a/1234?autoShowCatPDF=true&vkacid=AID\t"
              "/part-details/VRK.1234\t\t\r\n"
              "[S]=  Standard\r\n[C]=  Configurable\r\n");
    // Counts the different part numbers asked for, not the requests made for each.
    EXPECT_EQ(quick.requests.size(), 2u);
}

TEST_F(ProductTableExportTest, MarkersAndLegend)
{
    const struct
    {
        const char *kind;
        int node;
        const char *cell;
    } cases[] = {
        {"A", 9000, "[1]" /* on the group's own colour */},
        {"A", 9007, "[8]"},
        {"A", 9008, ""}, // groups 9 and 10: no marker
        {"A", 9009, ""},
        {"O", 9999, "[X]"},
        {"F", 0, "[C]"},
        {"X", 0, "[V]"},
        {"T", 0, "[T]"},
        {"KZU", 0, ""},
    };
    // All rows share one part number, so differences between them come from the kind and the tree
    // node. Node 9000 belongs to group 1 and 9007 to group 8.
    for (const auto &c : cases)
        add("1", c.kind).TreeNodeIds[1] = static_cast<std::int16_t>(c.node);
    TMultiExportOptions o = none;
    o.CB_ColourCodes = true;
    run(o);
    // Runs parallel to `cases`: a new case needs its colour at the same position and a higher loop
    // bound below.
    const QByteArray colours[] = {"#0091DC", "#800000", "#FFFFFF", "#FFFFFF", "#D00019",
                                  "#00963C", "#FF9600", "#FFEBF3", "#FFFFFF"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rowAt(i), td(cases[i].cell, colours[i])) << i;
    // One legend line per marker that occurred, in the legend's order.
    EXPECT_TRUE(html.endsWith("</table>[1]= Group 1<br>[8]= Group 8<br>[X]= Outdated products<br>"
                              "[C]=  Configurable<br>[V]=  Variable stroke<br>[T]= Fast Type<br>"))
        << html.toStdString();
}

TEST_F(ProductTableExportTest, GroupRowsKeepTheirNumberAndAdditionalRowsHaveNoLinks)
{
    add("1");
    // Takes number 2 without being written, so the next product is numbered 3.
    add("G").IsGroupRow = true;
    TProductData &additional = add("-7", "A");
    additional.PictureName = QStringLiteral("javascript:alert(1)"); // its product line's link
    add("8", "O");
    TMultiExportOptions o = none;
    o.CBWithLineNumbers = o.CB_PartNo = o.CB_Doku = o.CB_Manual = true;
    run(o);
    // The group row writes nothing; the others keep their places 1, 3 and 4.
    EXPECT_EQ(lines(),
              QStringList({"Part no.\tLinks\t",
                           "1\t1\thttps://shop.test/gb/en/a/1?autoShowCatPDF=true&vkacid=AID\t"
                           "https://shop.test/gb/en/a/1?tab=SUPPORT_PORTAL&jumpToAnchor=true&"
                           "supportPortalTab=technical_documentation&vkacid=AID\t",
                           "3\t-7\t", "4\t8\t", ""}));
    // Additional and outdated rows: a blank pair per ticked link, no icons; a refused link
    // leaves the part number as plain text in its link cell.
    EXPECT_EQ(rowAt(1), td("3") + "<td style=\"" + kStyle + "\">-7</td><td style=\"" + kStyle +
                            "\">&nbsp;&nbsp;&nbsp;&nbsp;</td>");
    // Row index 2 is the line numbered 4. Two ticked links give two pairs of non-breaking spaces,
    // four in all.
    EXPECT_TRUE(rowAt(2).endsWith("\">&nbsp;&nbsp;&nbsp;&nbsp;</td>"));
}

TEST_F(ProductTableExportTest, QuickDataColumns)
{
    // Without any feature: one unnamed column, one empty cell a row.
    add("1");
    add("2");
    TMultiExportOptions o = none;
    o.CB_QuickData = true;
    run(o);
    EXPECT_EQ(html, kTableStart + th("") + "</tr></thead><tbody><tr>" + td("") + "</tr><tr>" +
                        td("") + "</tr></tbody></table>");
    // The header and the two rows each consist of one empty field.
    EXPECT_EQ(text, QStringLiteral("\t\r\n\t\r\n\t\r\n"));

    // Names in the order of their first appearance; the rows' values under them; a pair with
    // an empty text is left out.
    quick.pairs[QStringLiteral("1")] = {TQuickDataPair{" A", "a1"}, {" B", ""}, {" C", "c1"}};
    // " C" is already known from the first product, so c2 goes under that column and only " D"
    // adds a new one. The second row therefore starts with an empty field for " A".
    quick.pairs[QStringLiteral("2")] = {TQuickDataPair{" C", "c2"}, {" D", "d2"}};
    run(o);
    EXPECT_EQ(lines(), QStringList({" A\t C\t D\t", "a1\tc1\t\t", "\tc2\td2\t", ""}));
}

TEST(QuickDataTableTest, KeepsTheFirst101Names)
{
    TQuickDataTable table;
    // Rows count from 1 and columns from 0, so value v100 stands in row 101, column 100. The last
    // pass offers a 102nd name, N101.
    for (int i = 0; i < 102; ++i)
        table.Put(i + 1, QStringLiteral("N%1").arg(i), QStringLiteral("v%1").arg(i));
    table.Put(102, QStringLiteral("N0"), QStringLiteral("again"));
    ASSERT_EQ(table.Names().size(), 101);
    EXPECT_EQ(table.Names().last(), QStringLiteral("N100"));
    EXPECT_EQ(table.Value(101, 100), QStringLiteral("v100"));
    // N101 and its value went nowhere; a known name still takes values.
    for (int column = 1; column <= 101; ++column)
        EXPECT_EQ(table.Value(102, column), QString()) << column;
    // Row 102 lost its value for N101, yet accepts one for N0 because that name already has a
    // column.
    EXPECT_EQ(table.Value(102, 0), QStringLiteral("again"));
    EXPECT_EQ(table.Value(1, 0), QStringLiteral("v0"));
}

TEST_F(ProductTableExportTest, NoSelectedRow)
{
    // Default options without products still give the complete header, an empty body and no
    // legend.
    run(TMultiExportOptions());
    EXPECT_EQ(html, kTableStart + th("Photo") + th("Symbol") + th("Part no.") + th("Type") +
                        th("Description") + th("PU") + "</tr></thead><tbody></tbody></table>");
    EXPECT_EQ(text, QStringLiteral("Part no.\tType\tDescription\tPU\t\r\n"));
}

} // namespace
