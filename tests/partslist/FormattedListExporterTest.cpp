/*
 * Exports small parts lists to HTML and tab-separated text and compares both with fragments
 * written out here. The fixture's constructor fills context, captions, options, a lookup of
 * catalogue records and two rows; a test changes these and then calls run(), which builds a new
 * exporter from them. The helpers th, td, iconLink and linksCell put together the expected HTML
 * and take values and links that are already escaped. Later tests feed quick data from a stub or a
 * fake service, and the last one has a Python parser read the table back.
 */
#include "partslist/FormattedListExporter.h"

#include "fakes/FakeProductDataService.h"
#include "services/PdhDatasheet.h"
#include "support/OtherReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <map>

namespace {

const QByteArray kStyle = "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid";
// The first test compares the whole document byte by byte, so each blank in this style text
// counts.
const QByteArray kDocumentStart =
    "<html><head></head><body><table cellspacing=\"0\" cellpadding=\"10\" border=\"0\" "
    "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px "
    "solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">";

QByteArray th(const QByteArray &caption)
{
    // The blank after the bold part belongs to the cell's text, which is why the parser test at
    // the end expects a caption with a trailing blank.
    return "<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
           "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\"><b>" +
           caption + "</b> </th>";
}
// With an empty link the cell is plain text; otherwise the value stands inside an anchor. Nothing
// is escaped here, so callers pass text and links in their escaped form.
QByteArray td(const QByteArray &value, const QByteArray &link = {},
              const QByteArray &colour = "#FFFFFF")
{
    const QByteArray open = "<td bgcolor=\"" + colour + "\" style=\"" + kStyle + "\">";
    if (link.isEmpty())
        return open + value + "</td>";
    return open + "<a style=\"color: #0091DC;\" href=\"" + link + "\">" + value + "</a></td>";
}
QByteArray iconLink(const QByteArray &icon, const QByteArray &link)
{
    return "<a href=\"" + link + "\" target=\"_blank\"><img src=\"https://dl.test/icon/" + icon +
           "\"/></a>&nbsp;&nbsp;";
}
QByteArray linksCell(const QByteArray &links)
{
    // Unlike td, this cell carries no bgcolor attribute.
    return "<td style=\"" + kStyle + "\">" + links + "</td>";
}

class Lookup : public IListExportLookup
{
public:
    // Returns null for a part number without a record. The pointer goes into records, a std::map,
    // so adding further records leaves it valid.
    const TProductData *FindProductByPartNo(const QString &partNo) const override
    {
        const auto found = records.find(partNo);
        return found == records.end() ? nullptr : &found->second;
    }
    bool IsOutdatedProduct(const QString &partNo) const override
    {
        return outdated.contains(partNo);
    }
    std::map<QString, TProductData> records;
    QStringList outdated;
};

class ListExportTest : public ::testing::Test
{
protected:
    ListExportTest()
    {
        TLinkContext &c = context.Links;
        c.ShopBase = QStringLiteral("https://shop.test/");
        c.QuerySuffix = QStringLiteral("?vkacid=AID");
        c.AndSuffix = QStringLiteral("&vkacid=AID");
        c.DownloadServer = QStringLiteral("https://dl.test");
        c.Country = QStringLiteral("gb/en");
        // Link building and the exporter look articles up in the same records, so a record added
        // by a test counts for both.
        c.FindRow = [this](const QString &p) { return lookup.FindProductByPartNo(p); };
        c.HasRelDataSheet = [](const QString &p) { return p == QStringLiteral("538935"); };
        context.IconFolder = QStringLiteral("https://dl.test/icon/");
        // The position in this array is the column number the tests use: 1 is the part number, 4
        // and 5 are the ident codes, 9 is the first information column and 14 the fourth.
        const char *columns[] = {
            "Quantity", "Part no.",        "Type",           "Designation",   "ID1",
            "ID2",      " Stroke length ", "Remarks",        "Shipping date", "Info 1",
            "Info 2",   "Cust. part no.",  "Packaging Unit", "Info 3",        "Info 4",
            "Info 5",   "Info 6",          "Info 7",         "Info 8",        "Info 9"};
        for (size_t k = 0; k < 20; ++k)
            captions.Columns[k] = QString::fromLatin1(columns[k]);
        captions.Photo = QStringLiteral("Photo");
        captions.Drawing = QStringLiteral("Drawing");
        captions.Symbol = QStringLiteral("Symbol");
        captions.Links = QStringLiteral("Links");
        captions.Add2Basket = QStringLiteral("Add to Online Basket");
        captions.TabText = QStringLiteral("Project [2]");
        // Columns 0 to 4 are checked, so ID1 is shown without ID2; the ID1 cell then joins both,
        // as in "QH 5 | A1".
        for (int k = 0; k < 20; ++k)
            options.Columns.append({k, k <= 4});
        options.WithTableHeader = true;

        record(QStringLiteral("538935"), QString()).PictureName = QStringLiteral("pic1");
        // The type link of this article is expected with autoShowConfigurator=true, that of
        // 538935, whose code is empty, without it.
        record(QStringLiteral("1234"), QStringLiteral("F")).SymbolName = QStringLiteral("sym2");
        addRow({"2", "538935", "DSBC-32", "Cylinder"});
        addRow({"1", "1234", "QH", "Valve", "QH 5", "A1"});
    }

    TProductData &record(const QString &partNo, const QString &kind)
    {
        // Creates the record on first use and finds the existing one afterwards; the returned
        // reference stays valid because a std::map does not move its elements.
        TProductData &d = lookup.records[partNo];
        d.PartNo = partNo;
        d.ButtonCode = kind;
        return d;
    }
    // Columns 0.. of a new row, the rest empty.
    TPartsListRow &addRow(std::initializer_list<const char *> columns)
    {
        TPartsListRow row;
        int k = 0;
        for (const char *text : columns)
            row.Column(k++) = QString::fromUtf8(text);
        rows.push_back(row);
        // This reference is valid only until the next addRow, which may make the vector move its
        // rows.
        return rows.back();
    }
    TListExport run(IQuickDataSource *quickData = nullptr)
    {
        // A new exporter for each call lets a test change the options between two runs without
        // anything carried over from the first.
        FormattedListExporter exporter(options, captions, context, lookup, quickData);
        return exporter.Export(rows, selected);
    }
    // Body row n (from 0) of the HTML.
    static QByteArray bodyRow(const TListExport &e, int n)
    {
        // Starting at the table body skips the header's row. Each pass finds one row start and
        // steps over its four characters, so n = 1 takes two passes; a missing row turns from
        // negative and gives an empty result.
        qsizetype from = e.HtmlBuffer.indexOf("<tbody>");
        for (int i = 0; i <= n && from >= 0; ++i) {
            from = e.HtmlBuffer.indexOf("<tr>", from);
            if (from >= 0)
                from += 4;
        }
        return from < 0 ? QByteArray()
                        : e.HtmlBuffer.mid(from, e.HtmlBuffer.indexOf("</tr>", from) - from);
    }
    static QStringList lines(const TListExport &e)
    {
        // Header and body lines end in CR LF, so the split has one more piece than there are such
        // lines: the basket line, or an empty string without a basket link.
        return e.TextBuffer.split(QStringLiteral("\r\n"));
    }

    Lookup lookup;
    TListExportContext context;
    TListExportCaptions captions;
    TListExportOptions options;
    std::vector<TPartsListRow> rows;
    // One flag per row, by its index in rows, used with SelItemsOnly; left empty it means that
    // nothing is selected.
    std::vector<bool> selected;
};

TEST_F(ListExportTest, TwoRowsWithHeaderLineNumbersAndOneLinkKind)
{
    options.WithLineNumbers = true;
    options.Links[ListLinkKind::Documentation] = true;
    options.BasketLink = true;
    const TListExport e = run();

    const QByteArray type1 = "https://shop.test/gb/en/a/538935/?vkacid=AID";
    // The blank of "QH 5" is percent-encoded here, while the basket link below has it removed, as
    // ic1_2=QH5.
    const QByteArray type2 = "https://shop.test/gb/en/a/1234?identCode1=QH%205&amp;identCode2=A1"
                             "&amp;autoShowConfigurator=true&amp;vkacid=AID";
    const QByteArray doc1 = "https://shop.test/gb/en/a/538935?autoShowCatPDF=true&amp;vkacid=AID";
    const QByteArray doc2 = "https://shop.test/gb/en/a/1234?autoShowCatPDF=true&amp;vkacid=AID";
    // The number in each parameter name is the row's place in the list. Row 1 has no ident codes
    // and therefore no ic1_1 or ic2_1.
    const QByteArray basket = "https://shop.test/ols/addtobasket/wrap?&amp;m_1=538935&amp;q_1=2"
                              "&amp;m_2=1234&amp;q_2=1&amp;ic1_2=QH5&amp;ic2_2=A1&amp;vkacid=AID";
    // The line break and the basket link come after the end of the HTML document proper. The ID1
    // cell of row 1 is linked although its text is empty.
    const QByteArray expected =
        kDocumentStart + "<thead><tr>" + th("#") + th("Quantity") + th("Part no.") + th("Type") +
        th("Designation") + th("ID1") + th("Links") +
        "</tr></thead><tbody>"
        "<tr>" +
        td("1") + td("2") + td("538935") + td("DSBC-32", type1) + td("Cylinder") + td("", type1) +
        linksCell(iconLink("icon_doc.gif", doc1)) +
        "</tr>"
        "<tr>" +
        td("2") + td("1") + td("1234") + td("QH", type2) + td("Valve") + td("QH 5 | A1", type2) +
        linksCell(iconLink("icon_doc.gif", doc2)) +
        "</tr>"
        "</tbody></table></body></html><br>" +
        iconLink("icon_cart.gif", basket) + td("Add to Online Basket", basket);
    EXPECT_EQ(e.HtmlBuffer.toStdString(), expected.toStdString());
    // The text export carries the same links with a plain ampersand in place of the HTML entity.
    const QString unescaped =
        QString::fromLatin1(basket).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Each cell ends in a tab, the last one too, and the basket line ends without CR LF.
    EXPECT_EQ(
        e.TextBuffer,
        QStringLiteral("#\tQuantity\tPart no.\tType\tDesignation\tID1\tLinks\t\r\n"
                       "1\t2\t538935\tDSBC-32\tCylinder\t\t"
                       "https://shop.test/gb/en/a/538935?autoShowCatPDF=true&vkacid=AID\t\r\n"
                       "2\t1\t1234\tQH\tValve\tQH 5 | A1\t"
                       "https://shop.test/gb/en/a/1234?autoShowCatPDF=true&vkacid=AID\t\r\n") +
            unescaped + QStringLiteral("\tAdd to Online Basket\t"));
    EXPECT_EQ(e.Subject, QStringLiteral("Project [2]"));
    EXPECT_EQ(e.Rows, 2);
}

TEST_F(ListExportTest, SelectedRowsKeepTheirPlaces)
{
    addRow({"3", "3"});
    addRow({"4", "4"});
    // The stroke 12.5 of this row goes into the basket link as xm_5, and its ID1 "Q" then does not
    // appear there.
    addRow({"5", "5", "", "", "Q", "", "12.5"});
    record(QStringLiteral("5"), QStringLiteral("X"));
    options.SelItemsOnly = options.WithLineNumbers = options.BasketLink = true;
    selected = {false, true, false, false, true};
    TListExport e = run();
    // Line numbers keep the place in the full list, so the first exported row is number 2, here
    // followed by its quantity 1.
    EXPECT_EQ(lines(e)[1].section(u'\t', 0, 1), QStringLiteral("2\t1"));
    EXPECT_EQ(lines(e)[2].section(u'\t', 0, 1), QStringLiteral("5\t5"));
    EXPECT_TRUE(e.TextBuffer.contains(QStringLiteral(
        "wrap?&m_2=1234&q_2=1&ic1_2=QH5&ic2_2=A1&m_5=5&q_5=5&xm_5=12.5&vkacid=AID\t")));
    // With SelItemsOnly the subject is the number of exported rows in place of the tab text.
    EXPECT_EQ(e.Subject, QStringLiteral("2"));
    EXPECT_EQ(e.Rows, 2);

    // Nothing selected: the header and an empty body; the subject "0".
    selected.clear();
    options.BasketLink = false;
    e = run();
    EXPECT_TRUE(e.HtmlBuffer.endsWith("</tr></thead><tbody></tbody></table></body></html><br>"));
    // These are the header line and the empty piece after its CR LF.
    EXPECT_EQ(lines(e).size(), 2);
    EXPECT_EQ(e.Subject, QStringLiteral("0"));
}

TEST_F(ListExportTest, IdentCodeCell)
{
    const auto id1Cell = [&] { return lines(run())[2].section(u'\t', 4, 4); };
    // ID2 checked right after ID1: ID1 alone.
    options.Columns[5].Checked = true;
    EXPECT_EQ(id1Cell(), QStringLiteral("QH 5"));
    // ID1 moved to the last place: ID1 | ID2.
    options.Columns.move(4, 19);
    // The trailing tab leaves an empty last field, so the last cell is field -2. ID2 is still
    // checked but now stands ahead of ID1, so the ID1 cell joins both.
    EXPECT_EQ(lines(run())[2].section(u'\t', -2, -2), QStringLiteral("QH 5 | A1"));
    // An empty ID2 adds nothing.
    rows[1].Column(5).clear();
    EXPECT_EQ(lines(run())[2].section(u'\t', -2, -2), QStringLiteral("QH 5"));
}

TEST_F(ListExportTest, RowOutsideTheCatalogueUsesItsOwnLink)
{
    options.Columns[5].Checked = true;
    rows[0].Links.NonCatalogue = 1; // its Link empty: plain cells, also for a catalogue article
    rows[1].Links.NonCatalogue = 1;
    rows[1].Links.Link = QStringLiteral("https://partner.test/p?a=1&b=2");
    rows[1].Column(1) = QStringLiteral("-9"); // no catalogue row
    const TListExport e = run();
    EXPECT_EQ(bodyRow(e, 0),
              td("2") + td("538935") + td("DSBC-32") + td("Cylinder") + td("") + td(""));
    const QByteArray own = "https://partner.test/p?a=1&amp;b=2";
    // The type and both ident codes take the row's own link although -9 has no record; the part
    // number and the designation stay plain.
    EXPECT_EQ(bodyRow(e, 1),
              td("1") + td("-9") + td("QH", own) + td("Valve") + td("QH 5", own) + td("A1", own));
}

TEST_F(ListExportTest, AdditionalLanguagesAndPictures)
{
    options.Links[ListLinkKind::Documentation] = options.Links[ListLinkKind::Cad] = true;
    options.Links[ListLinkKind::RelDataSheet] = true;
    // The path es/es takes the place of the context's country in this language's links. The name
    // goes into the caption as it stands, tab included.
    options.Languages[1] = {true, QStringLiteral("ES \u2013 Espa\u00F1ol\t"),
                            QStringLiteral("es/es")};
    options.PhotoBig = options.PhotoSmall = options.Symbol = true;
    options.Columns = {{1, true}};
    TListExport e = run();
    // The item's tab stands between the language and "]".
    EXPECT_EQ(lines(e)[0], QStringLiteral("Part no.\tLinks\tLinks [ES \u2013 Espa\u00F1ol\t]\t"));
    // The picture columns have captions in the HTML alone; the text header checked above starts
    // with the part number.
    EXPECT_TRUE(e.HtmlBuffer.contains(th("Photo") + th("Drawing") + th("Symbol") + th("Part no.") +
                                      th("Links") +
                                      th("Links [ES \xE2\x80\x93 Espa\xC3\xB1ol\t]")));
    // The language cell repeats only its kinds (not CAD); the data sheet of reliability only
    // where the table lists the part number, an empty link elsewhere.
    const QByteArray cad1 = "https://shop.test/gb/en/a/538935?autoShowCad=true&amp;vkacid=AID";
    const QByteArray rel = "https://shop.test/gb/en/x/reliability-datasheet/538935?vkacid=AID";
    EXPECT_TRUE(bodyRow(e, 0).endsWith(
        linksCell(iconLink("icon_doc.gif",
                           "https://shop.test/gb/en/a/538935?autoShowCatPDF=true&amp;vkacid=AID") +
                  iconLink("icon_cad.gif", cad1) + iconLink("icon_file.gif", rel)) +
        linksCell(iconLink("icon_doc.gif",
                           "https://shop.test/es/es/a/538935?autoShowCatPDF=true&amp;vkacid=AID") +
                  iconLink("icon_file.gif", "https://shop.test/es/es/x/reliability-datasheet/"
                                            "538935?vkacid=AID"))))
        << bodyRow(e, 0).toStdString();
    EXPECT_TRUE(bodyRow(e, 1).endsWith("&nbsp;&nbsp;</td>")) << bodyRow(e, 1).toStdString();
    // Picture cells: big and small photo of the article's picture, its symbol; empty without.
    const QByteArray cell = "<td align=\"center\" style=\"" + kStyle + "\">";
    // The same address serves as link and as image source. A cell without a picture is the same
    // opening followed directly by its end.
    const auto picture = [&](const QByteArray &address) {
        return cell + "<a href=\"" + address + "\" target=\"_blank\"><img height=\"30\" src=\"" +
               address + "\"/></a></td>";
    };
    EXPECT_TRUE(bodyRow(e, 0).startsWith(
        picture("https://shop.test/media/catalog/pic1_378x283-j.jpg") +
        picture("https://shop.test/media/catalog/pic1_52x29-j.jpg") + cell + "</td>"));
    EXPECT_TRUE(
        bodyRow(e, 1).startsWith(cell + "</td>" + cell + "</td>" +
                                 picture("https://shop.test/media/catalog/sym2_378x283-j.jpg")));
    // As links: a linked cell where there is a picture, and its address in the text.
    options.AsLinks = true;
    e = run();
    const QByteArray small = "https://shop.test/media/catalog/pic1_52x29-j.jpg";
    EXPECT_TRUE(bodyRow(e, 0).contains(td(small, small)));
    // Article 538935 has no symbol, and the text goes straight from the small photo's address to
    // the part number, without an empty field between them.
    EXPECT_TRUE(lines(e)[1].startsWith(
        QStringLiteral("https://shop.test/media/catalog/pic1_378x283-j.jpg\t") + small + u'\t' +
        QStringLiteral("538935\t")));
}

TEST_F(ListExportTest, ColoursAndInformationColumns)
{
    // Red is in the lowest byte: 0x00F7FFF0 holds blue F7, green FF and red F0, so the HTML colour
    // reads #F0FFF7.
    rows[0].Links.RowColor = 0x00F7FFF0;
    rows[0].Column(14) = QStringLiteral("Alt 1;x;y");
    rows[0].Column(9) = QStringLiteral("info 1");
    options.Columns = {{0, true}, {9, true}, {14, true}};
    // Entry 4 belongs to column 14. The file of column 9 stays unloaded, so the text "info 1" must
    // not appear. The link of column 14 is the part before the first semicolon, "Alt 1".
    context.InfoLoaded[4] = true;
    context.Info4ShowAlternatives = true;
    options.ColourCodes = true;
    const TListExport e = run();
    // File 1 not loaded: an empty cell; file 4 with alternatives links to its first field.
    EXPECT_EQ(bodyRow(e, 0),
              td("2", {}, "#F0FFF7") + td("", {}, "#F0FFF7") + td("Alt 1;x;y", "Alt 1", "#F0FFF7"));
    // With the flag false the same row colour comes out as white.
    EXPECT_EQ(ListColorToHtml(0x00F7FFF0, false, QPalette()), QStringLiteral("#FFFFFF"));
}

TEST(PrepareTypeSearchTest, LaterFormsOverrideEarlierOnes)
{
    TLinkContext c;
    c.ShopBase = QStringLiteral("https://shop.test/");
    c.Country = QStringLiteral("de/de");
    c.QuerySuffix = QStringLiteral("?vkacid=AID");
    c.AndSuffix = QStringLiteral("&vkacid=AID");
    const QString base = QStringLiteral("https://shop.test/de/de/a/1234");
    // Without ident codes the configurator flag has no effect, and the address ends in a slash and
    // the suffix. An ID2 alone still writes an empty identCode1 in front of it. A stroke leaves
    // only identCode1 and drops both identCode2 and the configurator. "A&B" becomes A%26B, so its
    // ampersand cannot start another parameter.
    const struct
    {
        const char *id1, *id2, *stroke;
        bool configurable;
        const char *tail;
    } cases[] = {
        {"", "", "", true, "/?vkacid=AID"},
        {"QH 5", "", "", false, "?identCode1=QH%205&vkacid=AID"},
        {"QH", "", "", true, "?identCode1=QH&autoShowConfigurator=true&vkacid=AID"},
        {"QH", "A&B", "", true,
         "?identCode1=QH&identCode2=A%26B&autoShowConfigurator=true&vkacid=AID"},
        {"", "A1", "", false, "?identCode1=&identCode2=A1&vkacid=AID"},
        {"QH", "A1", "100", true, "?identCode1=QH&vkacid=AID"}, // the stroke wins
    };
    for (const auto &t : cases)
        EXPECT_EQ(PrepareTypeSearch(c, QStringLiteral("1234"), QString::fromUtf8(t.id1),
                                    QString::fromUtf8(t.id2), QString::fromUtf8(t.stroke),
                                    t.configurable),
                  base + QString::fromUtf8(t.tail))
            << t.id1 << "|" << t.id2 << "|" << t.stroke;
}

// Values and captions are escaped in the HTML, links in their attributes; the text stays raw.
TEST_F(ListExportTest, EscapedValues)
{
    rows[0].Column(3) = QStringLiteral("Valve <b>&");
    rows[0].Column(0) = QStringLiteral("1&2");
    // The quotation mark stays as it is in cell text; angle brackets and the ampersand are what
    // the other values show escaped.
    rows[1].Column(3) = QStringLiteral("1/4\" \u00E4");
    rows[1].Links.NonCatalogue = 1;
    // Article 1234 has a catalogue record, yet the refused link is not replaced by a catalogue
    // link: type and ID1 come out as plain cells.
    rows[1].Links.Link = QStringLiteral("javascript:alert(\"x\")");
    captions.Columns[3] = QStringLiteral("<Designation>");
    options.BasketLink = true;
    const TListExport e = run();
    const struct
    {
        QByteArray fragment;
        bool present;
    } cases[] = {
        {td("Valve &lt;b&gt;&amp;"), true},
        {td("1/4\" \xC3\xA4"), true},
        {th("&lt;Designation&gt;"), true},
        {"javascript", false}, // no anchor for the refused link
        {td("QH") + td("1/4\" \xC3\xA4") + td("QH 5 | A1"), true},
        {"&amp;m_1=538935&amp;q_1=1%262&amp;", true}, // the basket's quantity URL-encoded
    };
    for (const auto &c : cases)
        EXPECT_EQ(e.HtmlBuffer.contains(c.fragment), c.present) << c.fragment.toStdString();
    EXPECT_TRUE(e.TextBuffer.contains(QStringLiteral("\tValve <b>&\t")));
    EXPECT_TRUE(e.TextBuffer.contains(QStringLiteral("\t<Designation>\t")));
}

TEST_F(ListExportTest, OneQuickDataName)
{
    class OneName : public IQuickDataSource
    {
    public:
        // Fills entry 2 alone, and for one article, so the export has to find the name there and
        // leave the other row's cell empty.
        TQuickDataPairs Load(const QString &partNo) override
        {
            TQuickDataPairs pairs;
            if (partNo == QStringLiteral("1234"))
                pairs[2] = {QStringLiteral(" Stroke"), QStringLiteral("100 mm")};
            return pairs;
        }
    } quick;
    options.Columns = {{1, true}};
    options.QuickData = true;
    TListExport e = run(&quick);
    EXPECT_EQ(lines(e), QStringList({"Part no.\t Stroke\t", "538935\t\t", "1234\t100 mm\t", ""}));
    EXPECT_TRUE(bodyRow(e, 1).endsWith(td("100 mm")));
    // Without any name collected there is no quick-data column at all.
    options.QuickData = true;
    // The option stays on; a null source alone must be enough to leave the column out.
    e = run(nullptr);
    EXPECT_EQ(lines(e)[0], QStringLiteral("Part no.\t"));
}

// Quick data of the rows from the product-data service: one datasheet per exported row.
class ListQuickDataServiceTest : public ListExportTest
{
protected:
    using Service = fakes::FakeProductDataService;
    using Operation = Service::Operation;

    ListQuickDataServiceTest() : service("Key0123456789abcdefABCDEF0123456")
    {
        // The base constructor has already added its two rows, which would otherwise be exported
        // as well.
        rows.clear();
        for (int article : {101, 102, 103}) {
            const QString id = QString::number(article);
            service.addAttribute(article, Service::StringAttribute("COLOUR", 1, {{"EN", "Colour"}},
                                                                   {{"EN", "red " + id}}));
            service.setTopFeatures(article, {{"COLOUR", 1}});
            addRow({"1", article == 101 ? "101" : article == 102 ? "102" : "103"});
        }
        addRow({"1", "-5"}); // not an article number: never asked for
        options.Columns = {{1, true}};
        options.QuickData = true;
    }
    TServiceQuickData source()
    {
        // Called with the part number when a datasheet is needed. The lambda uses service and
        // units of the fixture, so the source must not outlive it; units is shared by all
        // requests.
        return TServiceQuickData([this](const QString &id) {
            return GetPdhDatasheet(service.url(), "Key0123456789abcdefABCDEF0123456", {}, id, "EN",
                                   TFormatSettings(), units);
        });
    }
    Service service;
    TPdhUnitCache units;
};

TEST_F(ListQuickDataServiceTest, OneRequestPerRow)
{
    TServiceQuickData quick = source();
    const TListExport e = run(&quick);
    EXPECT_EQ(lines(e), QStringList({"Part no.\t Colour\t", "101\tred 101\t", "102\tred 102\t",
                                     "103\tred 103\t", "-5\t\t", ""}));
    // Four rows but three requests, since -5 is never asked for.
    EXPECT_EQ(service.count(Operation::Attributes), 3);
    EXPECT_TRUE(service.noMismatches());
}

TEST_F(ListQuickDataServiceTest, AFailedRequestLeavesItsRowEmpty)
{
    service.failWith(Operation::Attributes, 500, {}, 1); // the second datasheet fails
    TServiceQuickData quick = source();
    const TListExport e = run(&quick);
    // The export goes on; the service counts as failed, so the third row is not asked for.
    EXPECT_EQ(lines(e), QStringList({"Part no.\t Colour\t", "101\tred 101\t", "102\t\t", "103\t\t",
                                     "-5\t\t", ""}));
    // Rows whose quick data is missing still count as exported.
    EXPECT_EQ(e.Rows, 4);
    // The failed request is counted too: one for 101 and one for 102.
    EXPECT_EQ(service.count(Operation::Attributes), 2);
    EXPECT_TRUE(quick.ServicesFailed());
}

// Markup, quotes, tabs, line breaks and other scripts in every column: an HTML parser that is
// not ours still finds one table, one row per list row and as many cells in each as in the
// header, with each value's text as it was.
TEST_F(ListExportTest, BadInputKeepsTheTableWhole)
{
    const QString nasty[] = {
        QStringLiteral("<td>x</td>"),         QStringLiteral("</table><table>"),
        QStringLiteral("\"q\" 'a'"),          QStringLiteral("a\tb"),
        QStringLiteral("line\r\nbreak"),      QStringLiteral("\u65E5\u672C \u00E4"),
        QStringLiteral("&amp; &#60;"),        QStringLiteral("<!-- x"),
        QStringLiteral("<script>x</script>"), QStringLiteral("<b>&"),
    };
    rows.clear();
    // Shifting by r puts each of the ten strings into each column once over the ten rows. Odd rows
    // are marked as outside the catalogue, so one of the strings is also tried as their own link.
    for (int r = 0; r < 10; ++r) {
        TPartsListRow row;
        for (int k = 0; k < 21; ++k)
            row.Column(k) = nasty[(r + k) % 10];
        row.Links.NonCatalogue = r % 2;
        row.Links.Link = nasty[r];
        rows.push_back(row);
    }
    // One real article brings catalogue pictures and links into the table, beside rows that have
    // no record.
    rows[0].Column(1) = QStringLiteral("538935");
    for (TListExportColumn &c : options.Columns)
        c.Checked = true;
    // An information column whose file is not loaded is written as an empty cell, so without this
    // the strings in those columns would not be tried.
    context.InfoLoaded.fill(true);
    context.Info4ShowAlternatives = true;
    options.WithLineNumbers = options.PhotoBig = options.Symbol = options.BasketLink = true;
    options.Links.fill(true);
    options.Languages[0] = {true, QStringLiteral("JP \u2013 \u65E5\u672C\u8A9E\t"),
                            QStringLiteral("jp/ja")};
    captions.Columns[3] = QStringLiteral("<th>\"Designation\"");
    const TListExport e = run();

    // The export has already run at this point, so without Python only the reading of its HTML is
    // skipped.
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    // The reader opens a cell at each td or th and adds text to the newest cell of the open row,
    // ignoring text outside a row. With convert_charrefs it decodes entities, so cells can be
    // compared with the raw values. It also counts table starts and collects the name of each
    // start tag it meets.
    const auto parsed = OtherReader::RunPython(QStringLiteral(R"(
import json, sys
from html.parser import HTMLParser
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.depth, self.rows, self.row, self.tags = 0, 0, [], None, set()
    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == 'table':
            self.tables += 1
            self.depth += 1
        elif self.depth and tag == 'tr':
            self.row = []
        elif self.depth and tag in ('td', 'th') and self.row is not None:
            self.row.append('')
    def handle_endtag(self, tag):
        if tag == 'table':
            self.depth -= 1
        elif tag == 'tr' and self.row is not None:
            self.rows.append(self.row)
            self.row = None
    def handle_data(self, data):
        if self.row:
            self.row[-1] += data
r = Reader()
r.feed(sys.stdin.buffer.read().decode('utf-8'))
r.close()
print(json.dumps({'tables': r.tables, 'rows': r.rows, 'tags': sorted(r.tags)}))
)"),
                                               {}, e.HtmlBuffer, error);
    // Has to stop the test on failure, since the next line dereferences parsed.
    ASSERT_TRUE(parsed) << error.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(*parsed).object();
    EXPECT_EQ(read[QStringLiteral("tables")].toInt(), 1);
    // No tag came from a value.
    EXPECT_EQ(read[QStringLiteral("tags")].toVariant().toStringList().join(u' ').toStdString(),
              "a b body br head html img table tbody td th thead tr");
    const QJsonArray tableRows = read[QStringLiteral("rows")].toArray();
    // One header row and ten list rows; the loop below indexes all of them, so a wrong number must
    // end the test here.
    ASSERT_EQ(tableRows.size(), 11);
    const qsizetype cells = tableRows[0].toArray().size();
    // Line number, two pictures, 20 columns, links and one language.
    EXPECT_EQ(cells, 1 + 2 + 20 + 2);
    // Index 6 is one line number, two pictures and columns 0 to 2 further on, which makes it
    // column 3.
    EXPECT_EQ(tableRows[0].toArray()[6].toString(), QStringLiteral("<th>\"Designation\" "));
    for (int r = 1; r <= 10; ++r) {
        // Table row r is list row r - 1, so table row 1 must hold nasty[3] in its designation
        // cell, with the tab between "a" and "b" intact.
        const QJsonArray row = tableRows[r].toArray();
        EXPECT_EQ(row.size(), cells) << r;
        // The designation cell (after the number, the pictures and three columns).
        EXPECT_EQ(row[6].toString(), nasty[(r - 1 + 3) % 10]) << r;
    }
}

} // namespace
