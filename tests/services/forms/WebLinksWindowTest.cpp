// The main window's web links and tool menus as a user clicks them, through a recording
// link opener: the search button, the comparison and its menu, the tree node's shop page,
// the product families, the engineering menu with a local program of the maker, the app
// portal, feedback, release notes and the in-house tools.
#include "ToolLinksFixture.h"
#include "core/Deployment.h"
#include "core/ProductTreeModel.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultListHandlers.h"
#include "platform/Registry.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WebLinksWindow : public ToolLinksWindow
{
protected:
    void SetUp() override
    {
        ToolLinksWindow::SetUp();
        for (const auto &[name, value] :
             {std::pair{"MakerWebAddress", "https://maker.example"},
              std::pair{"EnergyPortal", "https://energy.example/"},
              std::pair{"EnergyPortalEntry61", "https://energy-61.example/"},
              std::pair{"FeedbackMailbox", "feedback@maker.example"},
              std::pair{"DownloadServer", "https://download.example"},
              std::pair{"IntranetSearchPortal", "https://search.example/i.html?searchquery="},
              std::pair{"WebConfiguratorFlowRate", "https://muvran.example/flow/"},
              std::pair{"DeliveryApp", "https://apps.example/Material:"}})
            Deployment::setOverride(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    void TearDown() override
    {
        ToolLinksWindow::TearDown();
        Deployment::clearOverrides();
    }
    TMainForm &start()
    {
        return startWith({{"100", "ABC-100", ""},
                          {"200", "ABC-200", ""},
                          {"5000000", "Group (2)", "", true},
                          {"300", "ABC-300", ""},
                          {"8000000", "AB-12", "F"},
                          {"7000000", "VALVE-1", "O"}});
    }
    // The one link opened by the action, none when it opened nothing.
    QString opened(const std::function<void()> &action)
    {
        opener->opened.clear();
        action();
        EXPECT_LE(opener->opened.size(), 1) << opener->opened.join(' ').toStdString();
        return opener->opened.value(0);
    }
    QAction *item(const char *name) const { return form->findChild<QAction *>(name); }
    void setLanguageEntry(int entry)
    {
        const QSignalBlocker block(form->LanguageCB);
        form->LanguageCB->setCurrentIndex(entry);
    }
};

TEST_F(WebLinksWindow, SearchButtonOpensTheShownArticlesPage)
{
    TMainForm &f = start();
    TWebLinkActions &w = f.WebLinks();
    const auto search = [&] { w.RightButton->click(); };
    // No focused row: the prepared online search.
    f.ProductList->selectionModel()->clear();
    f.Detail().LabelSearchSP->SetLink("https://shop.example/prepared");
    EXPECT_EQ(opened(search), "https://shop.example/prepared");

    show("8000000");
    const struct
    {
        const char *id1;
        QString link;
    } configurable[] = {
        // Seven characters that are neither type code nor part number: the ident codes.
        {"1234567", base() + "/a/8000000?identCode1=1234567&autoShowConfigurator=true" + p()},
        {"123456", base() + "/a/8000000/" + q()}, // too short: the article page
    };
    for (const auto &c : configurable) {
        f.EditID1->setText(c.id1);
        EXPECT_EQ(opened(search), c.link) << c.id1;
    }

    // A phased-out article without a page of its own takes the prepared search.
    show("7000000");
    f.Detail().LabelSearchSP->SetLink("https://shop.example/prepared-o");
    EXPECT_EQ(opened(search), "https://shop.example/prepared-o");

    // A dealer's template takes the place of the maker's search.
    f.FirstActivation().Label_Dealer->setToolTip("https://dealer.example/?p=%1");
    EXPECT_EQ(opened(search), "https://dealer.example/?p=7000000");
}

TEST_F(WebLinksWindow, ComparisonOfTheSelectedRowsAndItsMenu)
{
    TMainForm &f = start();
    TWebLinkActions &w = f.WebLinks();
    select({"100", "5000000", "200", "300"});
    f.ProductListClick();
    // The search button leaves with the search fields.
    EXPECT_TRUE(f.PanelInput->isHidden());
    EXPECT_TRUE(w.RightButton->isHidden());
    const QString link = base() + "/article-comparison?articles=100,200,300" + p();
    EXPECT_EQ(opened([&] { f.BtnCompareMulti->click(); }), link);
    EXPECT_EQ(w.LnkLabelCompareMulti->Link(), link);

    // The menu's copy puts the caption and the link on the clipboard; a browser's item
    // starts that browser.
    item("MenuItemProductCompare")->trigger();
    ASSERT_FALSE(clipboard->writes.isEmpty());
    EXPECT_TRUE(
        clipboard->writes.last().contains(f.Language().FTexts.FTextCompare + " 100,200,300"));
    EXPECT_TRUE(clipboard->writes.last().contains(link));
    opener->programs[2] = "firefox";
    item("FFProductCompare")->trigger();
    EXPECT_EQ(opener->started, QStringList{"firefox " + link});

    f.ProductList->selectionModel()->clearSelection();
    EXPECT_EQ(opened([&] { f.BtnCompareMulti->click(); }),
              base() + "/article-comparison?articles=" + p());
    f.ResultList().HideMultiSelectPanel();
    EXPECT_FALSE(w.RightButton->isHidden());
}

TEST_F(WebLinksWindow, TreeNodeProductFamiliesAndNewProducts)
{
    TMainForm &f = start();
    TWebLinkActions &w = f.WebLinks();
    TProductTreeModel &tree = *f.Tree().FProductTreeModel;
    tree.BeginRebuild();
    tree.Clear();
    TTreeNodeData heading;
    heading.NodeId = 1;
    heading.ShopNodeId = "77";
    heading.IsHeading = true;
    TProductTreeNode *top = tree.AddNode(nullptr, heading);
    TTreeNodeData leaf;
    leaf.NodeId = 2;
    leaf.ShopNodeId = "78";
    TProductTreeNode *child = tree.AddNode(top, leaf);
    tree.EndRebuild();
    const auto nodeLink = [&](TProductTreeNode *node) {
        f.ProductTree->setCurrentIndex(tree.IndexFromNode(node));
        return opened([&] { f.Tree().ButtonSearchTreeNodeInQuobel->click(); });
    };
    EXPECT_EQ(nodeLink(top), base() + "/c/-id_pim77" + q());
    EXPECT_EQ(nodeLink(child), base() + "/p/-id_78" + q());
    EXPECT_EQ(w.Engineering->Link(), base() + "/p/-id_78" + q());

    show("100");
    EXPECT_EQ(opened([&] { item("PFFittings")->trigger(); }), f.Detail().FCategoryLinkBase + "447");
    EXPECT_EQ(opened([&] { item("ApprovalsValves")->trigger(); }),
              f.Detail().FCategoryLinkBase + "23");
    EXPECT_EQ(opened([&] { w.CF1->trigger(); }), base() + "/s/connectivity-finder/");
    const QString newProducts = opened([&] { w.ButtonNewProducts->click(); });
    EXPECT_TRUE(newProducts.startsWith(base() + "/search/specific?product="))
        << newProducts.toStdString();
    EXPECT_TRUE(newProducts.endsWith(p()));
    // The label keeps the link as composed; the desktop is handed the same address.
    EXPECT_EQ(QUrl(w.LabelNewProducts->Link()).toString().toStdString(), newProducts.toStdString());
}

TEST_F(WebLinksWindow, EngineeringToolsOnlineOrTheLocalProgram)
{
    TMainForm &f = start();
    const auto tool = [&](int tag) {
        return opened(
            [&] { item(qPrintable(QStringLiteral("EngineeringTool%1").arg(tag)))->trigger(); });
    };
    // The local program not installed: its download page.
    EXPECT_EQ(tool(17), f.Language().FWebBase + "net/" + f.Language().FCountryCode +
                            "/SupportPortal/Downloads/000017" + q());
    EXPECT_TRUE(launcher->starts.empty());
    // Installed: it starts, and no page opens.
    {
        TRegistry reg(RegistryRoot::CurrentUser);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Varko\\EngineeringTool17"), true));
        reg.WriteString(QStringLiteral("Bin"), program("sizing.exe"));
        reg.Flush();
    }
    EXPECT_EQ(tool(17), QString());
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, tools.filePath("sizing.exe"));
    EXPECT_TRUE(launcher->starts[0].arguments.isEmpty());
    EXPECT_TRUE(f.WebLinks().Engineering->Link().isEmpty());

    // The portal of language entry 61 has an address of its own.
    EXPECT_EQ(tool(13), "https://energy.example/" + f.Language().FLocaleSegment + q());
    setLanguageEntry(61);
    EXPECT_EQ(tool(13), "https://energy-61.example/" + f.Language().FLocaleSegment + q());
    EXPECT_EQ(tool(31), "https://maker.example/sc" + q());
}

TEST_F(WebLinksWindow, PortalFeedbackReleaseNotesAndInHouseTools)
{
    TMainForm &f = start();
    TWebLinkActions &w = f.WebLinks();
    show("8000000");
    EXPECT_EQ(opened([&] { w.BtnFioriClick(); }), "https://apps.example/Material:8000000");
    f.ProductList->selectionModel()->clear();
    EXPECT_EQ(opened([&] { w.BtnFioriClick(); }), QString()); // no focused row

    const auto quenlot = [&] { f.BtnQuenlot->click(); };
    EXPECT_EQ(opened(quenlot), "https://maker.example/quenlot/" + q());
    f.BtnQuenlot->setText("C123456");
    TMainForm::SetImageIndex(f.BtnQuenlot, 1); // an order id
    EXPECT_EQ(opened(quenlot), base() + "/search?text=C123456" + p());

    const auto feedback = [&] { f.ButtonFeedback->click(); };
    EXPECT_EQ(opened(feedback), f.Language().FWebBase + "Contact");
    f.User().FInternalUser = true;
    setLanguageEntry(20);
    EXPECT_EQ(opened(feedback), "mailto:feedback@maker.example");
    f.User().FInternalUser = false;
    EXPECT_EQ(opened([&] { w.ButtonWhatsNew->click(); }),
              "https://download.example/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/ReleaseNotes/"
              "ReleaseNotes.pdf");

    // The in-house search for the type code before its first "-".
    EXPECT_EQ(opened([&] { f.WebLinks().ImageKVIRDClick(); }),
              "https://search.example/i.html?searchquery=AB&searchfilterquery="
              "JTdCJTIyaW5mb3JtYXRpb25Eb21haW4lMjIlM0ElNUIlMjJrdmlyZCUyMiU1RCU3RA==");
    EXPECT_EQ(w.LabelKVIRD->Link(), opener->opened.value(0));
    EXPECT_EQ(opened([&] { w.FlowrateTool1->trigger(); }), "https://muvran.example/flow/" + q());
}

TEST_F(WebLinksWindow, ButtonsWithTextItemSwitchesTheButtonCaptions)
{
    TMainForm &f = start();
    QAction *item = f.WebLinks().ButtonsWithText10;
    const bool before = Settings->CheckBoxButtonsWithText->isChecked();
    item->trigger();
    EXPECT_NE(Settings->CheckBoxButtonsWithText->isChecked(), before);
    EXPECT_EQ(item->isChecked(), !before);
    item->trigger();
    EXPECT_EQ(Settings->CheckBoxButtonsWithText->isChecked(), before);
    EXPECT_EQ(item->isChecked(), before);
}

} // namespace
