// The QR codes of the article panel's link menus as a user sees them: the button's right
// click opens its link menu, the "QR-Code" submenu opens, and the picture it shows is read
// back by a standard QR reader (zbar).
#include "core/CatalogueTables.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "fakes/FakeClipboard.h"
#include "productinfo/QREncode.h"
#include "productinfo/forms/ArticleActionsFixture.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/LinkMenuQRCodes.h"
#include "support/QRTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

class LinkMenuQRWindow : public ArticleActionsFixture
{
protected:
    void SetUp() override
    {
        ArticleActionsFixture::SetUp();
        const auto installed = beforeCreate;
        beforeCreate = [this, installed](TMainForm &f) {
            installed(f);
            f.Clipboard().FClipboardPort = clipboard;
        };
    }

    // Opens the QR submenu again and triggers its copy item; the picture it put on the
    // clipboard (null when it left the clipboard alone).
    QImage copyFromSubmenu(const char *button, const char *menu, const char *parent,
                           const char *item, const char *copyItem)
    {
        openQRSubmenu(button, menu, parent, item);
        auto *copy = form->findChild<QAction *>(QString::fromLatin1(copyItem));
        EXPECT_NE(copy, nullptr) << copyItem;
        if (!copy)
            return {};
        EXPECT_EQ(copy->parent(), form->QRCodes().QRSubmenu(QString::fromLatin1(parent)));
        const qsizetype before = clipboard->images.size();
        copy->trigger();
        return clipboard->images.size() == before ? QImage() : clipboard->images.last();
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();

    // Opens the button's link menu and its QR submenu; the picture the submenu's first item
    // shows (null when it shows none).
    QImage openQRSubmenu(const char *button, const char *menu, const char *parent, const char *item)
    {
        auto *owner = form->findChild<QWidget *>(QString::fromLatin1(button));
        EXPECT_NE(owner, nullptr) << button;
        if (!owner)
            return {};
        emit owner->customContextMenuRequested(QPoint(2, 2));
        auto *linkMenu = form->findChild<QMenu *>(QString::fromLatin1(menu));
        EXPECT_TRUE(linkMenu && linkMenu->isVisible()) << menu;
        QAction *qrParent = nullptr;
        for (QAction *a : linkMenu->actions()) {
            if (a->objectName() == QLatin1String(parent))
                qrParent = a;
        }
        EXPECT_TRUE(qrParent && qrParent->menu()) << parent;
        if (!qrParent || !qrParent->menu())
            return {};
        EXPECT_EQ(qrParent->text(), "QR-Code");
        QMenu *submenu = qrParent->menu();
        submenu->popup(linkMenu->mapToGlobal(QPoint(linkMenu->width(), 0)));
        auto *drawn = submenu->findChild<QWidgetAction *>(QString::fromLatin1(item));
        EXPECT_NE(drawn, nullptr) << item;
        QImage shown;
        if (drawn && drawn->isVisible()) {
            auto *picture = qobject_cast<QLabel *>(drawn->defaultWidget());
            if (picture && !picture->pixmap().isNull())
                shown = picture->grab().toImage();
        }
        submenu->hide();
        linkMenu->hide();
        return shown;
    }

    QString link(const char *label) const
    {
        return form->findChild<TLnkLabel *>(QString::fromLatin1(label))->Link();
    }
};

} // namespace

TEST_F(LinkMenuQRWindow, EveryLinkMenusCodeScansToItsLink)
{
    TMainForm &f = startWithAllRows();
    // An article with a reliability data sheet, so that every menu has a link.
    const TProductNode *article = f.FProductListModel->Rows().FindFirst([&](const TProductNode &n) {
        return !n.Data.IsGroupRow && n.Data.ButtonCode.isEmpty() &&
               f.FTables->FRelDataSheetTable.IndexOf(n.Data.PartNo) >= 0;
    });
    ASSERT_NE(article, nullptr);
    select({article});
    ASSERT_EQ(f.LabelPartNo->text(), article->Data.PartNo);

    const struct
    {
        const char *button, *menu, *parent, *item, *label;
    } menus[] = {
        {"BtnDataSheet", "PopupMenu_DataSheet", "QRCodeDataSheetMain", "QRCodeDataSheet",
         "LnkLabelDatasheet"},
        {"BtnRelDataSheet", "PopUpMenu_RelDataSheet", "QRCodeRelDataSheetMain", "MenuItem24",
         "LnkLabelRelDatasheet"},
        {"BtnUserManual", "PopupMenu_UserManual", "QRUserManualMain", "QRUserManual",
         "LnkLabelManual"},
        {"BtnSpareParts", "PopupMenu_Spareparts", "QRCodeSparePartsMain", "QRSpareParts",
         "LnkLabelSpareParts"},
        {"BtnAccessories", "PopupMenu_Accessories", "QRAccessoriesMain", "QRAccessories",
         "LnkLabelAccessories"},
        {"BtnDocumentation", "PopupMenu_Documentation", "QRDocumentationMain", "QRDocumentation",
         "LnkLabelDocumentation"},
        {"BtnCAD", "PopupMenu_CAD", "QRCADMain", "QRCAD", "LnkLabelCAD"},
    };
    QList<QImage> images;
    QList<qsizetype> lengths;
    QList<QByteArray> expected;
    for (const auto &m : menus) {
        images << openQRSubmenu(m.button, m.menu, m.parent, m.item);
        const QString shownLink = link(m.label);
        EXPECT_FALSE(shownLink.isEmpty()) << m.menu;
        EXPECT_FALSE(images.last().isNull()) << m.menu;
        expected << shownLink.toLatin1();
        lengths << expected.last().size();
    }
    // The data sheet's link is built anew as its submenu opens.
    EXPECT_EQ(
        link("LnkLabelDatasheet"),
        f.Detail().BuildDataSheetLink(article->Data.PartNo, false, f.Language().FLocaleSegment));

    // The comparison of two selected articles: the shop's page of both.
    const auto two = articles("", 2);
    select({two[0], two[1]});
    images << openQRSubmenu("BtnCompareMulti", "PopupMenu_ProductCompare", "QRCompareMultiMain",
                            "QRCompareMulti");
    const std::vector<const TProductNode *> ordered = inListOrder({two[0], two[1]});
    const QString compare = f.Language().FWebBase + f.Language().FLocaleSegment +
                            "/search/specific?article=" + ordered[0]->Data.PartNo + "," +
                            ordered[1]->Data.PartNo + f.User().FAnalyticsParam;
    EXPECT_EQ(link("LnkLabelCompareMulti"), compare);
    expected << compare.toLatin1();
    lengths << expected.last().size();
    // Its copy item puts the same code on the clipboard as a picture.
    const QImage copied =
        copyFromSubmenu("BtnCompareMulti", "PopupMenu_ProductCompare", "QRCompareMultiMain",
                        "QRCompareMulti", "QRCopyProductCompare");
    EXPECT_EQ(form->findChild<QAction *>("QRCopyProductCompare")->text(),
              "QR " + f.BtnCompareMulti->text());
    images << copied;
    expected << compare.toLatin1();
    lengths << expected.last().size();

    const QRTestSupport::ScanResult scan = QRTestSupport::ZbarScan(images, lengths);
    ASSERT_TRUE(scan.Ran) << scan.Error.toStdString();
    EXPECT_EQ(scan.Payloads, expected);
}

TEST_F(LinkMenuQRWindow, PhasedOutDataSheetAndALinkWithoutCode)
{
    storeString("OutdatedProducts", "1"); // the phased-out articles are listed
    TMainForm &f = startWithAllRows();
    const auto outdated = articles("O", 1);
    select(outdated);
    const QString partNo = outdated[0]->Data.PartNo;
    ASSERT_TRUE(f.Detail().IsOutdatedProduct(partNo));
    const QImage shown = openQRSubmenu("BtnDataSheet", "PopupMenu_DataSheet", "QRCodeDataSheetMain",
                                       "QRCodeDataSheet");
    const QString publicPage =
        f.Detail().BuildDataSheetLink(partNo, true, f.Language().FLocaleSegment);
    ASSERT_NE(publicPage,
              f.Detail().BuildDataSheetLink(partNo, false, f.Language().FLocaleSegment));
    const QRTestSupport::ScanResult scan = QRTestSupport::ZbarScan({shown}, {publicPage.size()});
    ASSERT_TRUE(scan.Ran) << scan.Error.toStdString();
    EXPECT_EQ(scan.Payloads, QList<QByteArray>{publicPage.toLatin1()});

    // An article without a reliability data sheet: its submenu shows no code, not the data
    // sheet's of a moment ago, and the component holds none to copy.
    const TProductNode *without = f.FProductListModel->Rows().FindFirst([&](const TProductNode &n) {
        return !n.Data.IsGroupRow && n.Data.ButtonCode.isEmpty() && !n.Data.PartNo.isEmpty() &&
               f.FTables->FRelDataSheetTable.IndexOf(n.Data.PartNo) < 0;
    });
    ASSERT_NE(without, nullptr);
    select({without});
    ASSERT_TRUE(link("LnkLabelRelDatasheet").isEmpty());
    EXPECT_TRUE(openQRSubmenu("BtnRelDataSheet", "PopUpMenu_RelDataSheet", "QRCodeRelDataSheetMain",
                              "MenuItem24")
                    .isNull());
    EXPECT_TRUE(f.QRCodes().QRBarcode().GetQRBitmap().isNull());
    EXPECT_EQ(f.QRCodes().QRBarcode().Version(), 0);
    // Its copy item leaves the clipboard alone rather than copy the previous code.
    clipboard->images.clear();
    EXPECT_TRUE(copyFromSubmenu("BtnRelDataSheet", "PopUpMenu_RelDataSheet",
                                "QRCodeRelDataSheetMain", "MenuItem24", "QRCopyRelDataSheet")
                    .isNull());
    EXPECT_TRUE(clipboard->images.isEmpty());
}

// Several concerns add to one button's menu: each menu is made once under the window, and
// its button's right click opens that menu.
TEST_F(LinkMenuQRWindow, EachButtonsRightClickOpensItsOneMenu)
{
    start();
    const struct
    {
        const char *Owner;
        const char *Menu;
    } rows[] = {{"BtnDataSheet", "PopupMenu_DataSheet"},
                {"BtnRelDataSheet", "PopUpMenu_RelDataSheet"},
                {"BtnUserManual", "PopupMenu_UserManual"},
                {"BtnSpareParts", "PopupMenu_Spareparts"},
                {"BtnAccessories", "PopupMenu_Accessories"},
                {"BtnDocumentation", "PopupMenu_Documentation"},
                {"BtnCAD", "PopupMenu_CAD"},
                {"BtnAdd2Basket", "PopupMenu_Add2Basket"},
                {"BtnCompareMulti", "PopupMenu_ProductCompare"},
                {"LabelSearchSP", "PopupMenuSearchForOnline"},
                {"Image_SI0", "PopupMenuCopyDrawing"},
                {"PanelPhotoHiRes", "PopupMenuCopyPhoto"},
                {"BtnOffline", "PopupMenuOfflineConfigurator"}};
    for (const auto &row : rows) {
        const QList<QMenu *> menus = form->findChildren<QMenu *>(QString::fromLatin1(row.Menu));
        ASSERT_EQ(menus.size(), 1) << row.Menu;
        auto *owner = form->findChild<QWidget *>(QString::fromLatin1(row.Owner));
        ASSERT_NE(owner, nullptr) << row.Owner;
        EXPECT_EQ(owner->contextMenuPolicy(), Qt::CustomContextMenu) << row.Owner;
        emit owner->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(menus.front()->isVisible()) << row.Menu;
        menus.front()->hide();
    }
}
