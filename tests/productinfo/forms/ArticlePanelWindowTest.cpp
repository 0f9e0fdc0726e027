// The article panel in the main window: a typed part number shows its panel with the
// picture and symbol of the sample picture package, the caption as composed, and the
// loaders write to a file without touching what is shown.
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeHttpServer.h"
#include "platform/forms/ApplicationTitle.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ArticlePanelWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // Every web request of these tests goes to the fake server, which expects none
        // unless a test says so.
        Deployment::setOverride("WebBase", server.url("/"));
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }

    // The window with the sample packages that the build writes next to the program.
    TMainForm &startWithPackages()
    {
        TMainForm &f = create();
        ProgramFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..") + u'/';
        f.Start().FLocalDataFolder = local.path() + u'/';
        f.FormActivate();
        f.Tree().ListFilterTimer->stop(); // no start-up filter pass in the middle of the test
        f.resize(1400, 900);
        // The first activation shows the last article; these tests type into an empty field.
        f.EditID1->clear();
        f.EditID2->clear();
        return f;
    }

    // A part number of the package with a picture, a symbol and a result row.
    QString packagedArticle(const TMainForm &f) const
    {
        const TPicturePackage &pictures = f.Language().FPackages.Pictures;
        for (const QString &partNo : pictures.FPicPartNos().lines()) {
            const PProductData row = f.Search().FindProductByPartNo(partNo);
            if (row && row->ButtonCode.isEmpty() &&
                !pictures.PictureMemberName(TPicturePackage::Kind::SmallSymbol, partNo).isEmpty())
                return partNo;
        }
        return QString();
    }

    fakes::FakeHttpServer server;
    QTemporaryDir local;
};

TEST_F(ArticlePanelWindow, TypedPartNumberShowsItsPanelFromThePackage)
{
    TMainForm &f = startWithPackages();
    ASSERT_TRUE(f.Language().FPackages.Pictures.available());
    const QString partNo = packagedArticle(f);
    ASSERT_FALSE(partNo.isEmpty());
    const PProductData row = f.Search().FindProductByPartNo(partNo);

    QTest::keyClicks(f.EditID1, partNo);
    EXPECT_EQ(f.LabelPartNo->text(), partNo);
    EXPECT_EQ(f.LabelTypeCode->text(), row->TypeCode);
    EXPECT_EQ(f.LabelDESCRIPTION->text(), row->Description);
    EXPECT_FALSE(f.Image_SI0->pixmap().isNull());
    EXPECT_EQ(f.Detail().FSmallPicture.size(), QSize(378, 283));
    EXPECT_LE(f.Image_SI0->pixmap().width(), f.Image_SI0->width()); // scaled into its place
    EXPECT_EQ(f.Detail().FSymbolPicture.size(), QSize(90, 67));
    EXPECT_EQ(f.Detail().Image_Sym->width(), 90);
    EXPECT_EQ(f.Detail().PictureLink,
              server.url("/media/catalog/") + row->PictureName + "_168x126-j.jpg");
    EXPECT_TRUE(server.received().empty()) << "the package holds every picture";

    // The caption exactly as composed, also as the application's title.
    const QString caption = partNo + " - " + row->TypeCode + "  " + row->Description + "        ";
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_EQ(ApplicationTitle(), caption);
    EXPECT_NE(QGuiApplication::applicationDisplayName(), caption);

    // The links the other windows read back.
    auto link = [&f](const char *name) {
        return f.findChild<TLnkLabel *>(QString::fromLatin1(name))->Link();
    };
    EXPECT_TRUE(
        link("LnkLabelDatasheet")
            .endsWith("/a/download-document/datasheet/" + partNo + f.User().FAnalyticsQuery));
    EXPECT_TRUE(link("LnkLabelAccessories").contains("/a/" + partNo + "?tab=ACCESSORIES"));
    EXPECT_TRUE(link("LabelSearch").startsWith(server.url("/")));
    EXPECT_FALSE(f.Detail().BtnDeliveryDate->isHidden());
    EXPECT_FALSE(f.ToolBarMain->isHidden());

    // Without a focused row the panel empties and the window keeps its caption.
    f.ProductList->setCurrentIndex(QModelIndex());
    f.Detail().ShowArticleDetails(false);
    EXPECT_TRUE(f.LabelPartNo->text().isEmpty());
    EXPECT_TRUE(f.Image_SI0->pixmap().isNull());
    EXPECT_TRUE(f.Detail().BtnDeliveryDate->isHidden());
    EXPECT_FALSE(f.findChild<QWidget *>("LabelSearchSP")->isHidden());
    EXPECT_EQ(f.windowTitle(), caption);
}

// The small picture is scaled to its place as that changes, and each picture shown is the
// one drawn, also one of the same size or changed where it stands.
TEST_F(ArticlePanelWindow, SmallPictureFollowsItsPlaceAndThePicture)
{
    TMainForm &f = startWithPackages();
    const QString partNo = packagedArticle(f);
    ASSERT_FALSE(partNo.isEmpty());
    QTest::keyClicks(f.EditID1, partNo);
    const QSize before = f.Image_SI0->pixmap().size();
    ASSERT_FALSE(before.isEmpty());

    const QSize half = f.Image_SI0->size() / 2;
    f.Image_SI0->resize(half);
    f.Detail().ShowSmallPicture(f.Detail().FSmallPicture);
    const QSize after = f.Image_SI0->pixmap().size();
    EXPECT_NE(after, before);
    EXPECT_LE(after.width(), half.width());
    EXPECT_LE(after.height(), half.height());

    QImage plain(f.Detail().FSmallPicture.size(), QImage::Format_RGB32);
    plain.fill(Qt::red);
    const auto shownColour = [&f] {
        const QImage shown = f.Image_SI0->pixmap().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    f.Detail().ShowSmallPicture(plain);
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    plain.fill(Qt::blue);
    f.Detail().ShowSmallPicture(plain);
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
}

// An article shown scales its picture to the place the picture has once the article's panel
// is laid out, also where showing it changes that place (a new window size, a higher panel).
TEST_F(ArticlePanelWindow, ShownArticleScalesItsPictureToTheFinalPlace)
{
    TMainForm &f = startWithPackages();
    const QString partNo = packagedArticle(f);
    ASSERT_FALSE(partNo.isEmpty());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto expectFitted = [&f] {
        const QImage shown = f.Image_SI0->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        f.Detail().ShowSmallPicture(f.Detail().FSmallPicture);
        EXPECT_EQ(shown, f.Image_SI0->pixmap().toImage());
    };
    QTest::keyClicks(f.EditID1, partNo);
    expectFitted();
    for (const QSize &window : {QSize(1000, 640), QSize(1500, 980)}) {
        SCOPED_TRACE(window.width());
        f.resize(window);
        f.PanelSubTop->setMinimumHeight(window.height() / 4);
        f.Detail().ShowArticleDetails(false);
        expectFitted();
    }
}

TEST_F(ArticlePanelWindow, LoadersWriteToAFileAndLeaveTheShownPicture)
{
    TMainForm &f = startWithPackages();
    const QString partNo = packagedArticle(f);
    ASSERT_FALSE(partNo.isEmpty());
    QTest::keyClicks(f.EditID1, partNo);
    const QImage shown = f.Image_SI0->pixmap().toImage();
    const QImage symbol = f.Detail().Image_Sym->pixmap().toImage();
    const PProductData row = f.Search().FindProductByPartNo(partNo);

    const QString pictureFile = local.filePath("export/picture.jpg");
    const QString symbolFile = local.filePath("export/symbol.png");
    f.Detail().LoadPicture(row, pictureFile);
    f.Detail().LoadSymbol(row, symbolFile);
    EXPECT_EQ(QImage(pictureFile).size(), QSize(378, 283));
    EXPECT_EQ(QImage(symbolFile, "PNG").size(), QSize(90, 67));
    EXPECT_EQ(f.Image_SI0->pixmap().toImage(), shown);
    EXPECT_EQ(f.Detail().Image_Sym->pixmap().toImage(), symbol);

    const QString photoFile = local.filePath("export/photo.jpg");
    EXPECT_FALSE(f.Detail().LoadPictureHiRes(row, photoFile).isNull());
    EXPECT_TRUE(QFileInfo::exists(photoFile));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ArticlePanelWindow, ThePhotoOpensOnAClickAndClosesOnTheNext)
{
    TMainForm &f = startWithPackages();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QString partNo = packagedArticle(f);
    QTest::keyClicks(f.EditID1, partNo);
    QTest::mouseClick(f.Image_SI0, Qt::LeftButton);
    ASSERT_FALSE(f.Detail().PanelPhotoHiRes->isHidden());
    EXPECT_EQ(f.Detail().ImagePICHiRes->size(), QSize(378, 283));
    EXPECT_EQ(f.Detail().PanelPhotoHiRes->width(), 378 + 30);
    EXPECT_TRUE(f.Detail().PhotoHiResLink.endsWith("_540x625-j.jpg"));
    QTest::mouseClick(f.Image_SI0, Qt::LeftButton);
    EXPECT_TRUE(f.Detail().PanelPhotoHiRes->isHidden());

    QTest::mouseClick(f.Detail().Image_Sym, Qt::LeftButton);
    ASSERT_FALSE(f.Detail().PanelSymHiRes->isHidden());
    EXPECT_EQ(f.Detail().ImageSymHiRes->size(), QSize(378, 283));
    QTest::mouseClick(f.Detail().PanelSymHiRes, Qt::LeftButton);
    EXPECT_TRUE(f.Detail().PanelSymHiRes->isHidden());
    EXPECT_TRUE(server.received().empty());
}

// The decisions name components by their names: those of the panel must exist, or their
// changes would be lost without a word. The others belong to windows and menus of other
// concerns and come with them.
TEST_F(ArticlePanelWindow, EveryComponentThePanelNamesExists)
{
    const QSet<QString> elsewhere = {"QuickDatasheet",
                                     "MenuItemCADOnline",
                                     "CopyA4O",
                                     "RightButton",
                                     "CopySearch",
                                     "OutlookSearch",
                                     "IESearch",
                                     "FFSearch",
                                     "CHSearch",
                                     "EDSearch",
                                     "CopyOnlineSearchFor",
                                     "OutlookOnlineSearchFor",
                                     "FFOnlineSearchFor",
                                     "CHOnlineSearchFor",
                                     "IEOnlineSearchFor",
                                     "ID1CopyCode",
                                     "ImageKVIRD",
                                     "MNUAlternativesCompare",
                                     "MNUAlternativesCompareCOPY",
                                     "Trenner1",
                                     "Trenner2",
                                     "MenuItemCopyAddInfo4"};
    TMainForm &f = create();
    f.User().FInternalUser = true;
    for (size_t k = 1; k <= 9; ++k)
        f.FCustomerData->FInfoColumns[k].Shown = true;
    f.FCustomerData->FInfoColumns[4].ShowAlternatives = true;
    const TProductNode *first = f.FProductListModel->Rows().RootCount() > 0
                                    ? f.FProductListModel->Rows().RootAt(0)
                                    : nullptr;
    TProductData row = first ? first->Data : TProductData();
    row.AddInfo[4] = QStringLiteral("1;A;2;B;3;C;4;D");
    for (const char *kind : {"", "F", "X", "A", "O"}) {
        row.ButtonCode = QString::fromLatin1(kind);
        const TProductData *const rows[] = {&row, nullptr};
        for (const TProductData *r : rows) {
            const TArticlePanelView view =
                BuildArticlePanelView(f.Detail().ArticlePanelInput(r, false));
            QStringList names = view.Changes.Visible.keys() + view.Changes.Enabled.keys() +
                                view.Changes.Text.keys() + view.Changes.Link.keys() +
                                view.Changes.Colour.keys() + view.Changes.Hint.keys();
            for (const QString &name : names) {
                if (elsewhere.contains(name) || name.startsWith("MenuItemCopy") ||
                    name.startsWith("MNUAlternativesCAD"))
                    continue;
                EXPECT_NE(f.Detail().PanelComponent(name), nullptr)
                    << qPrintable(name) << " " << kind;
            }
        }
    }
}

} // namespace
