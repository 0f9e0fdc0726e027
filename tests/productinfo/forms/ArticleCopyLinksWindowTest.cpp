// The article panel's copy items, link menus and buttons on the main window: what reaches
// the clipboard (and whether the clipboard monitor is to pass it over), and what the
// desktop is asked to open.
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeProductDataService.h"
#include "fakes/RecordingOfficeHandOver.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "productinfo/CustomerData.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ArticleLinkMenus.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/QuickDatasheetPanel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toString());
        return true;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return true; }
    QStringList opened;
};

class ArticleCopyLinks : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // No picture of these tests comes from the web.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FLinkOpener = opener;
            f.Clipboard().FOfficeHandOver = office;
        };
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }
    QAction *action(const char *name) const
    {
        auto *a = form->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QString link(const char *label) const
    {
        return form->findChild<TLnkLabel *>(QString::fromLatin1(label))->Link();
    }
    // The first article of the list with a plain row, shown as a user types it.
    QString showFirstArticle(TMainForm &f)
    {
        f.FProductListModel->ShowAllRows();
        const TProductNode *row = f.FProductListModel->Rows().FindFirst([](const TProductNode &n) {
            return n.Level() == 0 && n.Data.ButtonCode.isEmpty() && !n.Data.PartNo.isEmpty();
        });
        if (!row)
            return {};
        f.Tree().ListFilterTimer->stop();
        f.EditID1->clear();
        f.EditID2->clear();
        QTest::keyClicks(f.EditID1, row->Data.PartNo);
        return row->Data.PartNo;
    }
    // Triggers the item and tells what it wrote, and whether the write was marked as ours;
    // nothing when it left the clipboard alone.
    std::optional<std::pair<QString, bool>> copied(const char *item)
    {
        form->ClipboardMonitor().FIgnoreClipboardUpdate = false;
        const qsizetype before = clipboard->writes.size();
        action(item)->trigger();
        if (clipboard->writes.size() == before)
            return std::nullopt;
        return std::pair{clipboard->writes.last(), form->ClipboardMonitor().FIgnoreClipboardUpdate};
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<fakes::RecordingOfficeHandOver> office =
        std::make_shared<fakes::RecordingOfficeHandOver>();
};

struct TShown
{
    QString TypeCode, ID1, ID2;
    bool ID2Shown;
    QString Description;
};

void show(TMainForm &f, const TShown &s)
{
    f.LabelPartNo->setText(QStringLiteral("0538935"));
    f.LabelTypeCode->setText(s.TypeCode);
    f.LabelDESCRIPTION->setText(s.Description);
    f.EditID1->setText(s.ID1);
    f.EditID2->setText(s.ID2);
    f.EditID2->setVisible(s.ID2Shown);
}

} // namespace

TEST_F(ArticleCopyLinks, TextItemsCopyTheirFieldsWithTheirOwnMark)
{
    TMainForm &f = start();
    // As the maker's staff see them.
    f.CopyID1MatchCode->setVisible(true);
    f.CopyIDforSAP->setVisible(true);
    const QString sap = QString(250, u'S');
    const struct
    {
        TShown shown;
        const char *item;
        QString text; // without the CR LF every copy ends with
        bool own;
    } cases[] = {
        // Without ID2 the longer of type code and ID1 is the ident; equal lengths take T.
        {{"AB-12", "XY-34", "", false, "D"},
         "CopyPartNoandTypeToClipboard",
         "0538935\tAB-12",
         true},
        {{"AB-1", "XY-345", "", false, "D"}, "CopyTypeCodeToClipboard", "XY-345", true},
        {{"AB-12", "XY-34", "", false, "D"},
         "CopyPartNoandTypeAndRestToClipboard",
         "0538935\tAB-12\tD",
         true},
        // ID2 shown but empty: its field is still there.
        {{"T", "I1", "", true, "D"}, "CopyPartNoandTypeToClipboard", "0538935\tI1\t", true},
        {{"T", "I1", "", true, "D"},
         "CopyPartNoandTypeAndRestToClipboard",
         "0538935\tI1\t\tD",
         false},
        {{"T", "I1", "I2", true, "D"},
         "CopyTypeAndPartNoAndRestToClipboard",
         "I1\tI2\t0538935\tD",
         false},
        {{"T", "I1", "I2", true, "D"},
         "CopyDescrAndTypeAndPartNoToClipboard",
         "D\tI1\tI2\t0538935",
         false},
        {{"T", "I1", "", false, "D"},
         "CopyDescrAndPartNoAndTypeToClipboard",
         "D\t0538935\tI1",
         true},
        // Three "|" fields: tags 1 to 3 take them, 4 and 5 copy an empty text.
        {{"T", "I", "", false, "A|B|C"}, "CopyDescriptionToClipboard", "A", true},
        {{"T", "I", "", false, "A|B|C"}, "CopyROZ3", "C", true},
        {{"T", "I", "", false, "A|B|C"}, "CopyROZ4", "", true},
        {{"T", "I", "", false, "A|B|C"}, "CopyROZ5", "", true},
        {{"T", "I", "", false, "Whole"}, "CopyROZ2", "Whole", true},
        {{"A-B/C D.E", "I", "", false, "D"}, "CopyTypeCodeShortToClipboard", "ABCDE", true},
        // Only "+ - / space . ," go, wherever they stand.
        {{"T", "A+B-C/D E.F,G_H", "", false, "D"}, "CopyID1MatchCode", "ABCDEFG_H", true},
        {{"T", "A-1", "B.2", true, "D"}, "CopyID1MatchCode", "A1|B2", true},
        {{"T", "A", "B", true, "D"}, "ID1CopyCode", "A\tB", true},
        {{"T", "A", "", true, "D"}, "ID1CopyCode", "A", true},
        // 250 characters: lines 1-120, 121-240, 241-250 and four empty ones.
        {{"T", sap, "", false, "D"},
         "CopyIDforSAP",
         sap.left(120) + "\r\n" + sap.mid(120, 120) + "\r\n" + sap.mid(240) + "\r\n\r\n\r\n\r\n",
         true},
    };
    for (const auto &c : cases) {
        show(f, c.shown);
        const auto got = copied(c.item);
        ASSERT_TRUE(got) << c.item;
        EXPECT_EQ(got->first, c.text + "\r\n")
            << c.item << " " << c.shown.Description.toStdString();
        EXPECT_EQ(got->second, c.own) << c.item;
    }
}

TEST_F(ArticleCopyLinks, QuickDatasheetAlternativesAndAdditionalInformation)
{
    TMainForm &f = start();
    f.QuickDatasheetPanel().FQuickDatasheetModel->SetRows({{"Stroke", "50 mm"}, {"Bore", "32"}});
    EXPECT_EQ(copied("CopyQuickDataSheet2")->first, "Bore : 32\r\n");
    EXPECT_EQ(copied("CopyQuickDataSheetAll")->first, "Stroke : 50 mm\r\nBore : 32\r\n\r\n");
    // A line past the rows leaves the clipboard as it was.
    EXPECT_FALSE(copied("CopyQuickDataSheet3"));

    // The alternative's part number is its own text: leading zeros stay.
    action("MenuItemCopyPNAlternative1")->setProperty("Tag", QStringLiteral("0012345"));
    EXPECT_EQ(*copied("MenuItemCopyPNAlternative1"), std::pair(QString("0012345\r\n"), true));
    action("MenuItemCopyAllAlternative2")->setToolTip(QStringLiteral("0012345 Valve"));
    EXPECT_EQ(copied("MenuItemCopyAllAlternative2")->first, "0012345 Valve\r\n");

    // Column 4's items copy an alternative, not marked as ours, while it lists them.
    f.Detail().Label_Add_Info[4]->setText(QStringLiteral("Alternatives"));
    action("MenuItemCopyAlternative2")->setToolTip(QStringLiteral("4711 Other"));
    f.FCustomerData->FInfoColumns[4].ShowAlternatives = true;
    EXPECT_EQ(*copied("MenuItemCopyAlternative2"), std::pair(QString("4711 Other\r\n"), false));
    f.FCustomerData->FInfoColumns[4].ShowAlternatives = false;
    EXPECT_EQ(*copied("MenuItemCopyAlternative2"), std::pair(QString("Alternatives\r\n"), true));

    f.Detail().Label_Add_Info[7]->setText(QStringLiteral("IP65 Protection"));
    EXPECT_EQ(copied("MenuItemCopyAddInfo7")->first, "IP65 Protection\r\n");
    // No customer key chosen: the documentation link copies nothing.
    EXPECT_FALSE(copied("Copy_AdditionalSearchLink"));
}

TEST_F(ArticleCopyLinks, LabelClicksOpenTheirMenuAndDoubleClicksCopyTheLabel)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    show(f, {"T", "I", "", false, "A|B"});
    // The whole description, "|" and all.
    QTest::mouseDClick(f.LabelDESCRIPTION, Qt::LeftButton);
    EXPECT_EQ(clipboard->writes.last(), "A|B\r\n");
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_FALSE(f.DetailMenus().PopupMenuCopyDescription->isVisible());

    // A single click opens the menu once no second click can follow.
    const auto opensOnClick = [](QLabel *label, QMenu *menu) {
        QTest::mouseClick(label, Qt::LeftButton);
        const bool opened = QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
        menu->hide();
        return opened;
    };
    EXPECT_TRUE(opensOnClick(f.LabelPartNo, f.DetailMenus().PopupMenuCopyPartNo));
    EXPECT_TRUE(
        opensOnClick(f.Detail().Label_Add_Info[3], f.DetailMenus().PopupMenuCopyAddInfo[3]));
}

TEST_F(ArticleCopyLinks, PicturesGoToTheClipboardAsImages)
{
    TMainForm &f = start();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    f.Image_SI0->setPixmap(QPixmap::fromImage(picture));
    action("CopyItemDrawing")->trigger();
    ASSERT_EQ(clipboard->images.size(), 1);
    EXPECT_EQ(clipboard->images.last().size(), QSize(40, 30));
    EXPECT_EQ(clipboard->images.last().pixel(1, 1), QColor(Qt::red).rgb());

    // Without a small symbol there is nothing to copy.
    f.Detail().Image_Sym->clear();
    action("Copy_Symbol")->trigger();
    EXPECT_EQ(clipboard->images.size(), 1);

    // The large symbol while its panel shows; else the small one when no large one loads,
    // and the panel stays closed.
    const auto filled = [](QSize size, Qt::GlobalColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return QPixmap::fromImage(image);
    };
    f.Detail().Image_Sym->setPixmap(filled({9, 6}, Qt::blue));
    f.Detail().ImageSymHiRes->setPixmap(filled({37, 28}, Qt::green));
    f.Detail().PanelSymHiRes->show();
    action("Copy_Symbol")->trigger();
    ASSERT_EQ(clipboard->images.size(), 2);
    EXPECT_EQ(clipboard->images.last().size(), QSize(37, 28));
    f.Detail().PanelSymHiRes->hide();
    f.Detail().ImageSymHiRes->clear();
    f.ProductList->setCurrentIndex(QModelIndex());
    action("Copy_Symbol")->trigger();
    ASSERT_EQ(clipboard->images.size(), 3);
    EXPECT_EQ(clipboard->images.last().size(), QSize(9, 6));
    EXPECT_TRUE(f.Detail().PanelSymHiRes->isHidden());
}

TEST_F(ArticleCopyLinks, LinksAreBuiltAnewBeforeEveryUse)
{
    TMainForm &f = start();
    const QString partNo = showFirstArticle(f);
    ASSERT_FALSE(partNo.isEmpty());

    // A phased-out article's data sheet is its public page, whatever the label held.
    const QString outdated = f.FTables->FOutdatedProducts[0].section(u';', 0, 0);
    ASSERT_TRUE(f.Detail().IsOutdatedProduct(outdated));
    f.LabelPartNo->setText(outdated);
    f.findChild<TLnkLabel *>("LnkLabelDatasheet")->SetLink(QStringLiteral("stale"));
    const QString publicSheet =
        f.Detail().BuildDataSheetLink(outdated, true, f.Language().FLocaleSegment);
    EXPECT_EQ(*copied("CopyLinkDataSheet"), std::pair(publicSheet + "\r\n", false));
    EXPECT_EQ(link("LnkLabelDatasheet"), publicSheet);
    f.findChild<TLnkLabel *>("LnkLabelDatasheet")->SetLink(QStringLiteral("stale"));
    action("CopyDataSheet")->trigger(); // formatted: HTML and text
    EXPECT_TRUE(clipboard->writes.last().contains(publicSheet));
    EXPECT_FALSE(clipboard->html.last().isEmpty());
    EXPECT_EQ(link("LnkLabelDatasheet"), publicSheet);

    // The basket: a bare copy and a formatted one of the link built from the panel.
    f.LabelPartNo->setText(partNo);
    const auto bare = copied("CopyLinkAdd2Basket");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->first.contains(partNo));
    EXPECT_FALSE(bare->second);
    EXPECT_EQ(link("LabelAdd2OnlineBasket") + "\r\n", bare->first);
    action("CopyAdd2Basket")->trigger();
    EXPECT_TRUE(clipboard->writes.last().contains(link("LabelAdd2OnlineBasket")));

    // The search menu's "Link" is the product page alone, marked as ours.
    const auto page = copied("LinkSearch");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->first, link("LabelSearch") + "\r\n");
    EXPECT_TRUE(page->first.contains(partNo));
    EXPECT_TRUE(page->second);
}

TEST_F(ArticleCopyLinks, SymbolDxfAddressFromTheProductDataService)
{
    fakes::FakeProductDataService service("key");
    Deployment::setOverride("ApiBaseUrl", service.baseUrl());
    Deployment::setOverride("ApiKey", QStringLiteral("key"));
    using Service = fakes::FakeProductDataService;
    service.addAttribute(538935, Service::StringAttribute("MYCHAR_3073_01", 1, {{"EN", "Symbol"}},
                                                          {{"EN", "VALVE_5-2"}}));
    TMainForm &f = start();
    const QString folder = DownloadServerAddress() +
                           QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/DXF/");
    f.LabelPartNo->setText(QStringLiteral("538935"));
    EXPECT_EQ(*copied("Copy_SymbolDXF"), std::pair(folder + "VALVE_5-2.dxf\r\n", false));
    // No symbol: the folder and ".dxf" all the same.
    f.LabelPartNo->setText(QStringLiteral("538936"));
    EXPECT_EQ(copied("Copy_SymbolDXF")->first, folder + ".dxf\r\n");

    // A failing service is told, and nothing is copied.
    service.failWith(Service::Operation::Attributes, 500);
    messages.clear();
    EXPECT_FALSE(copied("Copy_SymbolDXF"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
}

TEST_F(ArticleCopyLinks, ButtonsOpenTheShownOrSelectedArticlesPages)
{
    TMainForm &f = start();
    const QString partNo = showFirstArticle(f);
    ASSERT_FALSE(partNo.isEmpty());
    ASSERT_EQ(f.LabelPartNo->text(), partNo);

    // One page per click.
    f.Detail().BtnSpareParts->setEnabled(true);
    QTest::mouseClick(f.Detail().BtnSpareParts, Qt::LeftButton);
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened[0], link("LnkLabelSpareParts"));
    EXPECT_TRUE(opener->opened[0].startsWith(f.Language().FWebBase));
    EXPECT_TRUE(opener->opened[0].contains(partNo));
    QTest::mouseClick(f.Detail().BtnSpareParts, Qt::LeftButton);
    EXPECT_EQ(opener->opened.size(), 2);

    f.Detail().BtnAccessories->setEnabled(true);
    QTest::mouseClick(f.Detail().BtnAccessories, Qt::LeftButton);
    ASSERT_EQ(opener->opened.size(), 3);
    EXPECT_EQ(opener->opened[2], link("LnkLabelAccessories"));
    EXPECT_TRUE(opener->opened[2].contains(partNo + "?tab=ACCESSORIES"));

    // Three articles and a group row: the three part numbers, in the list's order.
    TProductNode *withGroups = f.FProductListModel->Rows().FindFirst(
        [](const TProductNode &n) { return n.Level() == 0 && !n.Data.AccLinkIds.isEmpty(); });
    ASSERT_NE(withGroups, nullptr);
    f.ProductList->expand(f.FProductListModel->IndexFromNode(withGroups, 0));
    ASSERT_GT(withGroups->ChildCount(), 0);
    ASSERT_TRUE(withGroups->Child(0)->Data.IsGroupRow);
    QItemSelectionModel *selection = f.ProductList->selectionModel();
    selection->clearSelection();
    QStringList expected;
    const auto select = [&](const TProductNode *n) {
        selection->select(f.FProductListModel->IndexFromNode(n, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    for (int i = 2; i >= 0; --i) {
        const TProductNode *root = f.FProductListModel->Rows().RootAt(i);
        select(root);
        expected.prepend(root->Data.PartNo);
    }
    select(withGroups->Child(0));
    auto *showOnline = f.findChild<QToolButton *>("BtnShowOnline");
    ASSERT_NE(showOnline, nullptr);
    EXPECT_EQ(showOnline->parentWidget(), f.ToolBarMulitSelect);
    showOnline->click();
    ASSERT_EQ(opener->opened.size(), 4);
    EXPECT_EQ(opener->opened[3].toStdString(),
              (f.Language().FWebBase + f.Language().FLocaleSegment +
               "/search/specific?article=" + expected.join(u',') + f.User().FAnalyticsParam)
                  .toStdString());
    EXPECT_EQ(link("LnkLabelCompareMulti"), opener->opened[3]);
}

TEST_F(ArticleCopyLinks, PartsListChoiceAndTheExclusiveBringToFrontPair)
{
    TMainForm &f = start();
    f.PartsListCommands().PL[3]->trigger();
    EXPECT_EQ(f.PartsLists().Current(), 3);

    QAction *focused = f.QuickActions().MNU_BringToFront;
    QAction *unfocused = f.QuickActions().MNU_BringToFrontNotFocused;
    focused->setChecked(false);
    unfocused->setChecked(true);
    focused->trigger(); // now checked
    EXPECT_TRUE(focused->isChecked());
    EXPECT_FALSE(unfocused->isChecked());
    unfocused->trigger();
    EXPECT_TRUE(unfocused->isChecked());
    EXPECT_FALSE(focused->isChecked());
    // Unchecking one leaves the other as it is.
    unfocused->trigger();
    EXPECT_FALSE(unfocused->isChecked());
    EXPECT_FALSE(focused->isChecked());
    focused->trigger();
    focused->trigger();
    EXPECT_FALSE(focused->isChecked());
    EXPECT_FALSE(unfocused->isChecked());
}

TEST_F(ArticleCopyLinks, MailActionLogoLegendAndOutdatedStripe)
{
    TMainForm &f = start();
    const QString partNo = showFirstArticle(f);
    ASSERT_FALSE(partNo.isEmpty());

    // The mail of a link: the clipboard's HTML goes into a new mail.
    action("OutlookSpareParts")->trigger();
    ASSERT_EQ(office->calls.size(), 1);
    EXPECT_FALSE(office->calls[0].Word);
    EXPECT_EQ(office->calls[0].Html, f.Clipboard().FClipboardHtml);
    EXPECT_TRUE(clipboard->writes.last().contains(link("LnkLabelSpareParts")));
    EXPECT_TRUE(office->calls[0].Html.contains(partNo.toUtf8()));

    // The logo opens the country's site and keeps it as the product page's link.
    f.LOGO->click();
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened[0], f.Language().FCountrySite);
    EXPECT_EQ(link("LabelSearch"), f.Language().FCountrySite);

    // A click on the outdated-products stripe opens the online search.
    f.findChild<TLnkLabel *>("LabelSearchSP")->SetLink(QStringLiteral("https://x.invalid/sp"));
    QTest::mouseClick(f.PanelOutdatedProducts, Qt::LeftButton);
    ASSERT_EQ(opener->opened.size(), 2);
    EXPECT_EQ(opener->opened[1], "https://x.invalid/sp");

    // A click on the colour legend, or on one of its labels, hides it.
    f.PanelHintColorCodes->show();
    QTest::mouseClick(f.LabelCustNoLegend, Qt::LeftButton);
    EXPECT_TRUE(f.PanelHintColorCodes->isHidden());
}
