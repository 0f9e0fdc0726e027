// Small handlers around the article panel as a user reaches them: the dealer's picture, the
// window's close button and the internal web configurator's menu item.
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LanguageSwitch.h"
#include "productinfo/forms/ArticleActionsFixture.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/PanelHandlers.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class PanelHandlersWindow : public ArticleActionsFixture
{
protected:
    // A dealer-branded build: its name, its link template and its picture.
    TMainForm &startBranded(const QString &linkTemplate)
    {
        Deployment::setOverride("DealerString1000", "Dealer GmbH");
        Deployment::setOverride("DealerString1001", linkTemplate);
        TMainForm &f = startWithAllRows();
        EXPECT_FALSE(f.FirstActivation().ImageDealer->isHidden());
        return f;
    }
};

} // namespace

TEST_F(PanelHandlersWindow, DealerPictureOpensTheFilledInTemplate)
{
    TMainForm &f = startBranded("https://dealer.test/find?p=%1&len=%2&t=%3&again=%1");
    const TProductNode *plain = articles("", 1)[0];
    const TProductNode *stroke = articles("X", 1)[0];
    const auto typeCodeInUrl = [](const QString &typeCode) {
        return QUrl::toPercentEncoding(typeCode, "/:");
    };

    // Without the length panel "%2" stays as it is.
    select({plain});
    ASSERT_TRUE(f.Panel_XLength->isHidden());
    QTest::mousePress(f.FirstActivation().ImageDealer, Qt::LeftButton);
    ASSERT_EQ(opener->opened.size(), 1);
    const QUrl first(opener->opened[0]);
    EXPECT_EQ(first.host(), "dealer.test");
    EXPECT_EQ(first.query(QUrl::FullyDecoded), "p=" + plain->Data.PartNo +
                                                   "&len=%2&t=" + f.LabelTypeCode->text() +
                                                   "&again=" + plain->Data.PartNo);
    EXPECT_EQ(f.FirstActivation().Label_Dealer->property("Link").toString(),
              "https://dealer.test/find?p=" + plain->Data.PartNo +
                  "&len=%2&t=" + f.LabelTypeCode->text() + "&again=" + plain->Data.PartNo);

    // With it the length is filled in too.
    select({stroke});
    ASSERT_FALSE(f.Panel_XLength->isHidden());
    f.Edit_X->setText("125");
    QTest::mousePress(f.FirstActivation().ImageDealer,
                      Qt::RightButton); // a right click without Ctrl too
    ASSERT_EQ(opener->opened.size(), 2);
    EXPECT_EQ(QUrl(opener->opened[1]).query(QUrl::FullyDecoded),
              "p=" + stroke->Data.PartNo + "&len=125&t=" + f.LabelTypeCode->text() +
                  "&again=" + stroke->Data.PartNo);
    Q_UNUSED(typeCodeInUrl);

    // Ctrl with the right button: the customer-file tools, no link.
    QTest::mousePress(f.FirstActivation().ImageDealer, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(f.CustomerFiles().PopupMenuEncrypt->isVisible());
    f.CustomerFiles().PopupMenuEncrypt->hide();
    EXPECT_EQ(opener->opened.size(), 2);

    // No template: nothing to open.
    f.FirstActivation().Label_Dealer->setToolTip(QString());
    EXPECT_FALSE(f.WebLinks().OpenDealerLink());
    QTest::mousePress(f.FirstActivation().ImageDealer, Qt::LeftButton);
    EXPECT_EQ(opener->opened.size(), 2);
}

TEST_F(PanelHandlersWindow, CloseButtonAndWebConfiguratorItem)
{
    TMainForm &f = startWithAllRows();
    auto *item = f.findChild<QAction *>("WebMUVRAN1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(f.DetailMenus().PopupMenuVarkoTools->actions().contains(item));
    item->trigger();
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(QUrl(opener->opened[0]),
              QUrl("https://muvran.example.invalid/?vkacid=" + f.User().FAnalyticsId));

    // The close button closes the window as its frame's close does: the settings are saved.
    QPushButton *close = f.PanelHandlers().ButtonClose;
    EXPECT_EQ(close->text(), "&" + f.Language().GetProgramString(26));
    QSignalSpy closed(&f, &TMainForm::Closed);
    QFile::remove(iniPath());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(fileContents().contains("LastPartNo"));
}
