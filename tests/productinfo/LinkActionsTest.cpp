// The link menus of the article panel: the link each item takes (built anew where the
// panel's label may be stale), the formatted actions' captions and headers, the buffers of a
// link action, and the QR codes of the link menus read back by a real decoder.
#include "productinfo/LinkActions.h"

#include "productinfo/QREncode.h"
#include "support/QRTestSupport.h"

#include <QHash>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace LinkActions;

namespace {

TProductData article(const char *partNo, const char *kind = "")
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.ButtonCode = QString::fromLatin1(kind);
    return d;
}

class LinkActionsTest : public ::testing::Test
{
protected:
    LinkActionsTest()
    {
        context.ShopBase = QStringLiteral("https://shop.test/");
        context.QuerySuffix = QStringLiteral("?vkacid=Q");
        context.AndSuffix = QStringLiteral("&vkacid=Q");
        context.DownloadServer = QStringLiteral("https://dl.test");
        context.Country = QStringLiteral("gb/en");
        context.FindRow = [this](const QString &p) -> const TProductData * {
            const auto it = rows.constFind(p);
            return it == rows.constEnd() ? nullptr : &it.value();
        };

        panel.PartNo = QStringLiteral("999");
        panel.Quantity = QStringLiteral("1");
        panel.Country = QStringLiteral("gb/en");
        panel.DataSheet = QStringLiteral("https://stale.test/datasheet");
        panel.Documentation = QStringLiteral("https://shop.test/doc");
        panel.Search = QStringLiteral("https://shop.test/gb/en/a/999/?vkacid=Q");
        panel.OnlineSearch = QStringLiteral("https://shop.test/gb/en/search?text=x");
        panel.SelectedPartNos = QStringLiteral("100,200,300");
        panel.Web.WebBase = QStringLiteral("https://shop.test/");
        panel.Web.LocaleSegment = QStringLiteral("gb/en");
        panel.Web.AnalyticsParam = QStringLiteral("&vkacid=Q");
        panel.DownloadServer = QStringLiteral("https://dl.test");
        panel.IsOutdated = [](const QString &p) { return p == u"999"; };
    }

    QHash<QString, TProductData> rows = {{"999", article("999")}, {"300", article("300", "F")}};
    TLinkContext context;
    TPanelLinks panel;
};

TEST_F(LinkActionsTest, LinksBuiltAnewBeforeEveryUse)
{
    // A phased-out article's data sheet is the public page, whatever its label held; the new
    // link goes back into the label.
    const TTakenLink sheet = Take(Source::DataSheet, context, panel);
    EXPECT_EQ(sheet.Link, u"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/999.html");
    EXPECT_EQ(sheet.StoredInto, u"LnkLabelDatasheet");
    EXPECT_EQ(panel.DataSheet, sheet.Link);
    // Every item of the data-sheet menu takes it so: the bare copy, the formatted action and
    // the QR code.
    EXPECT_EQ(BareCopyOf(u"CopyLinkDataSheet")->source, Source::DataSheet);
    EXPECT_EQ(FormattedOf(u"PopupMenu_DataSheet")->source, Source::DataSheet);
    EXPECT_EQ(QRParentSource(u"QRCodeDataSheetMain"), Source::DataSheet);
    EXPECT_EQ(QRItemSource(u"QRCodeDataSheet"), Source::DataSheet);
    panel.PartNo = QStringLiteral("300");
    EXPECT_EQ(Take(Source::DataSheet, context, panel).Link,
              u"https://shop.test/gb/en/a/download-document/datasheet/300?vkacid=Q");

    // Spare parts follow the ident codes typed in.
    panel.ID1 = QStringLiteral("VUVG-L14");
    const TTakenLink spare = Take(Source::SpareParts, context, panel);
    EXPECT_EQ(spare.Link, u"https://shop.test/spc/en_gb/SparePartsCatalogue/?search=300&vkacid=Q");
    EXPECT_EQ(spare.StoredInto, u"LnkLabelSpareParts");
    // The QR code of the spare parts shows the label as it stands.
    panel.SpareParts = QStringLiteral("https://label.test/spc");
    EXPECT_EQ(Take(*QRParentSource(u"QRCodeSparePartsMain"), context, panel).Link,
              u"https://label.test/spc");
}

TEST_F(LinkActionsTest, BasketOfTheBareCopyAndOfTheFormattedActions)
{
    // The bare copy forces the shop's basket, the formatted actions follow the settings'
    // target; both targets are the shop's basket, so the links agree.
    const TBareCopy bare = *BareCopyOf(u"CopyLinkAdd2Basket");
    EXPECT_TRUE(bare.ForceShop);
    panel.PartNo = QStringLiteral("300");
    panel.ID1 = QStringLiteral("VUVG L14");
    panel.ID2 = QStringLiteral("+0");
    const TTakenLink forced = Take(bare.source, context, panel, bare.ForceShop);
    const auto call = FormattedCall(u"PopupMenu_Add2Basket", 0, context, panel, {}, {});
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(forced.Link, u"https://shop.test/ols/addtobasket/wrap?m_1=300&q_1=1"
                           "&ic1_1=VUVGL14&ic2_1=%2B0&xm_1=&vkacid=Q");
    EXPECT_EQ(call->Link.Link, forced.Link);
    EXPECT_EQ(call->Link.StoredInto, u"LabelAdd2OnlineBasket");
}

TEST_F(LinkActionsTest, ComparisonCopyAndItsQRCode)
{
    // The bare copy copies the article comparison, the QR parent encodes the shop's page of
    // the same articles; both are stored into the comparison's label.
    const TTakenLink copy = Take(BareCopyOf(u"CopyLinkProductCompare")->source, context, panel);
    EXPECT_EQ(copy.Link,
              u"https://shop.test/gb/en/article-comparison?articles=100,200,300&vkacid=Q");
    const TTakenLink qr = Take(*QRParentSource(u"QRCompareMultiMain"), context, panel);
    EXPECT_EQ(qr.Link, u"https://shop.test/gb/en/search/specific?article=100,200,300&vkacid=Q");
    EXPECT_EQ(qr.StoredInto, u"LnkLabelCompareMulti");
    // The drawn item keeps its parent's code, like the reliability data sheet's.
    EXPECT_EQ(QRItemSource(u"QRCompareMulti"), Source::KeepQRText);
    EXPECT_EQ(QRItemSource(u"MenuItem24"), Source::KeepQRText);

    TQRBarcode code;
    code.SetQRText(qr.Link);
    const QRTestSupport::ScanResult scan =
        QRTestSupport::ZbarScan({code.GetQRBitmap()}, {qr.Link.size()});
    ASSERT_TRUE(scan.Ran) << scan.Error.toStdString();
    EXPECT_EQ(scan.Payloads, QList<QByteArray>{qr.Link.toLatin1()});
    // A parent whose link is empty (no reliability data sheet) shows and copies no code,
    // never the previous one.
    code.SetQRText(Take(*QRParentSource(u"QRCodeRelDataSheetMain"), context, panel).Link);
    EXPECT_TRUE(code.GetQRBitmap().isNull());
}

TEST_F(LinkActionsTest, FormattedActionsCaptionsAndHeaders)
{
    const ProgramTextSource text = [](int n) {
        return n == 47 ? QStringLiteral("Com&pare") : QStringLiteral("T") + QString::number(n);
    };
    const struct
    {
        const char *menu;
        const char *caption;
        bool header;
    } cases[] = {
        {"PopupMenu_Documentation", "T17", true},
        {"PopupMenu_UserManual", "T29", true},
        {"PopupMenu_DataSheet", "T18", false},
        {"PopUpMenu_RelDataSheet", "T216", true},
        {"PopupMenu_Spareparts", "T24", true},
        {"PopupMenu_Accessories", "T19", true},
        {"PopupMenu_CAD", "T20", true},
        {"PopupMenu_Add2Basket", "T25", true},
        {"PopupMenuSearch", "T27", true},
        {"PopupMenuSearchForOnline", "Search for", true},
        {"PopupMenu_ProductCompare", "Compare 100,200,300", false},
    };
    for (const auto &c : cases) {
        const auto call = FormattedCall(QString::fromLatin1(c.menu), 3, context, panel, text,
                                        QStringLiteral("Search for"));
        ASSERT_TRUE(call.has_value()) << c.menu;
        EXPECT_EQ(call->Caption, QLatin1String(c.caption)) << c.menu;
        EXPECT_EQ(call->Header, c.header) << c.menu;
        EXPECT_EQ(call->Code, 3);
    }
    EXPECT_EQ(FormattedCall(u"CopyD1", 0, context, panel, text, {}), std::nullopt);
    // The search menu's link is the one the window updated for the focused row.
    EXPECT_EQ(FormattedCall(u"PopupMenuSearch", 8, context, panel, text, {})->Link.Link,
              panel.Search);

    // The codes are the items' image indexes; 5 and 6 fill the buffers and do nothing else.
    const std::pair<int, Action> codes[] = {
        {0, Action::Copy},    {1, Action::CopyAndMail}, {2, Action::Browser},
        {3, Action::Browser}, {4, Action::Browser},     {5, Action::Nothing},
        {6, Action::Nothing}, {7, Action::Browser},     {8, Action::BareLink}};
    for (const auto &[code, action] : codes)
        EXPECT_EQ(ActionOf(code), action) << code;
    EXPECT_EQ(BrowserNameOf(2), u"Firefox");
    EXPECT_EQ(BrowserNameOf(3), u"Chrome");
    EXPECT_EQ(BrowserNameOf(4), u"Edge");
    EXPECT_EQ(BrowserNameOf(7), u"Edge");
}

TEST_F(LinkActionsTest, SymbolDxfAddress)
{
    const TTakenLink none = Take(Source::SymbolDxf, context, panel);
    EXPECT_EQ(none.Link, u"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/DXF/.dxf");
    panel.SymbolName = [](const QString &p) { return p + QStringLiteral("_sym"); };
    EXPECT_EQ(BareCopyOf(u"Copy_SymbolDXF")->source, Source::SymbolDxf);
    EXPECT_EQ(Take(Source::SymbolDxf, context, panel).Link,
              u"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/DXF/999_sym.dxf");
    // A failing service call reaches the caller: nothing is taken.
    panel.SymbolName = [](const QString &) -> QString { throw std::runtime_error("down"); };
    EXPECT_THROW(Take(Source::SymbolDxf, context, panel), std::runtime_error);
}

TEST_F(LinkActionsTest, BuffersOfALinkAction)
{
    TProductExportContext exportContext;
    exportContext.IconFolder = QStringLiteral("https://dl.test/icon/");
    QString textBuffer = QStringLiteral("old");
    QByteArray htmlBuffer = "old";
    TProductInfoBuilder builder(TExportBuffers(textBuffer, htmlBuffer), exportContext);
    FillBuffers(builder, TProductInfoPanel(), QStringLiteral("Language: English"),
                QStringLiteral("Data sheet"), QStringLiteral("https://x.test/a?b=1&c=2"), QString(),
                false);
    EXPECT_EQ(textBuffer, u"Language: English\r\nData sheet --> https://x.test/a?b=1&c=2\r\n\r\n");
    EXPECT_EQ(htmlBuffer, "<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">"
                          "Language: English<br>"
                          "<a style=\"color: #0091DC;\" href=\"https://x.test/a?b=1&amp;c=2\">"
                          "Data sheet</a><br><br>");
    // With the header the article's heading comes first.
    TProductInfoPanel shown;
    shown.Description = QStringLiteral("Cylinder");
    FillBuffers(builder, shown, QStringLiteral("Language: English"), QStringLiteral("Data sheet"),
                QString(), QString(), true);
    EXPECT_TRUE(textBuffer.startsWith(u"Cylinder")) << textBuffer.toStdString();
    EXPECT_TRUE(textBuffer.endsWith(u"Language: English\r\nData sheet\r\n\r\n"));
}

} // namespace
