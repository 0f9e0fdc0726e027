// The detail panel's copy menus on the main window: captions set as a menu opens, what
// their items copy, and the copy of an ID field's selection.
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "fakes/FakeClipboard.h"
#include "partslist/forms/PartsListCommands.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Drives the main window's copy and popup menus without a user: a test fills the detail labels or
// selects rows, emits a menu's aboutToShow, then reads the captions and visibility or triggers an
// item. What the items copy lands in a fake clipboard that the window and the test share, and the
// tests read its latest entry. The fake is handed over through a hook set in SetUp, so the window
// is started only after that. Labels must be filled before aboutToShow is emitted, because the
// captions are made from them at that moment.
class CopyMenusWindow : public MainFormFixture
{
protected:
    // Fixes the language, since some tests compare captions with English literals such as "Show
    // Varko Product".
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // This only stores the hook. The fake is assigned when the hook runs, so the window's
        // later writes go to the test's list instead of the desktop's clipboard.
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    }
    // Writes the labels directly instead of choosing a product, so the expected captions depend
    // only on these texts and the given description.
    TMainForm &showArticle(const QString &description)
    {
        TMainForm &f = start();
        f.LabelPartNo->setText("538935");
        f.LabelTypeCode->setText("A-B/C D.E");
        f.LabelDESCRIPTION->setText(description);
        f.EditID1->setText("X");
        f.EditID2->setText("Y");
        f.EditID2->show();
        return f;
    }
    // Looks the action up by object name among all descendants of the window. The check is EXPECT
    // because ASSERT cannot be used in a function that returns a value; a missing name is reported
    // and null is returned.
    QAction *action(const char *name) const
    {
        auto *a = form->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Shared ownership keeps the fake alive for both the window and the test. Each test has its
    // own fixture object and so its own record of writes.
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
};

} // namespace

TEST_F(CopyMenusWindow, CaptionsShowTheArticleAndItemsCopyItsFields)
{
    TMainForm &f = showArticle("Cylinder");
    emit f.DetailMenus().PopupMenuCopyPartNo->aboutToShow();
    QAction *partNoAndType = action("CopyPartNoandTypeToClipboard");
    EXPECT_EQ(partNoAndType->text(), f.Language().FTexts.FTextCopy + ": '538935 X Y Y'");
    // The copy itself is one field per value, for a spreadsheet's cells.
    partNoAndType->trigger();
    // Fields are separated by tabs and the row ends with CR LF.
    EXPECT_EQ(clipboard->writes.last(), "538935\tX\tY\r\n");

    f.EditID2->hide();
    emit f.DetailMenus().PopupMenuCopyTypeCode->aboutToShow();
    // The short form drops the hyphen, slash, space and dot: "A-B/C D.E" becomes "ABCDE".
    EXPECT_EQ(f.CopyTypeCodeShortToClipboard->text(), f.Language().FTexts.FTextCopy + ": 'ABCDE'");
    f.CopyTypeCodeShortToClipboard->trigger();
    EXPECT_EQ(clipboard->writes.last(), "ABCDE\r\n");

    f.Detail().Label_Add_Info[2]->setText("IP65");
    emit f.DetailMenus().PopupMenuCopyAddInfo[2]->aboutToShow();
    EXPECT_EQ(action("MenuItemCopyAddInfo2")->text(), f.Language().FTexts.FTextCopy + ": 'IP65'");
}

TEST_F(CopyMenusWindow, DescriptionOfSeveralProductsOffersEach)
{
    // The text splits at "|" into A, B, an empty part and D. The empty part keeps its place, so
    // item 3 is hidden and D stays on item 4 instead of moving up.
    TMainForm &f = showArticle("A|B||D");
    emit f.DetailMenus().PopupMenuCopyDescription->aboutToShow();
    EXPECT_EQ(action("CopyDescriptionToClipboard")->text(), "Show Varko Product: 'A'");
    EXPECT_TRUE(action("CopyROZ2")->isVisible());
    EXPECT_FALSE(action("CopyROZ3")->isVisible());
    EXPECT_EQ(action("CopyROZ4")->text(), "Show Varko Product: 'D'");
    EXPECT_FALSE(action("CopyROZ5")->isVisible());
    // The same window is opened again with one part, so items 2 and 4, shown before, must be
    // hidden again.
    f.LabelDESCRIPTION->setText("Single");
    emit f.DetailMenus().PopupMenuCopyDescription->aboutToShow();
    for (const char *name : {"CopyROZ2", "CopyROZ3", "CopyROZ4", "CopyROZ5"})
        EXPECT_FALSE(action(name)->isVisible()) << name;
}

TEST_F(CopyMenusWindow, CopyWithoutASenderTakesTheFocusedFieldsSelection)
{
    TMainForm &f = showArticle("Cylinder");
    // A field gets the keyboard focus only in an active window, so the window is really shown and
    // waited for.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditID1->setText("DSBC-32-50");
    f.EditID1->setFocus();
    f.EditID1->setSelection(0, 4);
    ASSERT_TRUE(f.EditID1->hasFocus());
    // Cleared first, so that the true expected at the end can only come from the copy.
    f.ClipboardMonitor().FIgnoreClipboardUpdate = false;
    const qsizetype before = clipboard->writes.size();
    // Called directly and not through a signal, so there is no sender and the focused field
    // decides: characters 0 to 3 of "DSBC-32-50" give "DSBC".
    f.DetailMenus().CopyAllClick(false);
    ASSERT_EQ(clipboard->writes.size(), before + 1);
    EXPECT_EQ(clipboard->writes.last(), "DSBC\r\n");
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
}

TEST_F(CopyMenusWindow, ResultListPopupHidesWhatALargeSelectionCannotDo)
{
    TMainForm &f = start();
    f.FProductListModel->ShowAllRows();
    QAbstractItemModel *model = f.ProductList->model();
    // The large selection below takes rows 0 to 149, so the list must be long enough for it.
    ASSERT_GT(model->rowCount(), 150);
    f.ProductList->setCurrentIndex(model->index(0, 1));
    QItemSelectionModel *selection = f.ProductList->selectionModel();
    // Selects exactly the first given number of rows and then announces the popup. The old
    // selection is cleared first so that counts do not add up; clearSelection leaves the current
    // index in place, and the Rows flag widens column 0 to whole rows.
    const auto select = [&](int rows) {
        selection->clearSelection();
        selection->select(QItemSelection(model->index(0, 0), model->index(rows - 1, 0)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        emit f.PopupMenuDetails->aboutToShow();
    };
    select(1);
    EXPECT_EQ(action("DMCopy")->isVisible(), f.Detail().BtnCopyAll->isEnabled());
    EXPECT_TRUE(f.PartsListCommands().DMAdd2Partslist[1]->isVisible());
    select(150);
    for (const char *name : {"DMSorvane", "DMAdd2Basket", "DMCompare"})
        EXPECT_FALSE(action(name)->isVisible()) << name;
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(f.PartsListCommands().DMAdd2Partslist[static_cast<size_t>(n)]->isVisible())
            << n;
}

TEST_F(CopyMenusWindow, PictureAndToolMenusOpenWhereTheUserRightClicks)
{
    TMainForm &f = start();
    const struct
    {
        QWidget *widget;
        QMenu *menu;
    } cases[] = {
        {f.Image_SI0, f.DetailMenus().PopupMenuCopyDrawing},
        {f.Detail().PanelPhotoHiRes, f.DetailMenus().PopupMenuCopyPhoto},
        {f.Detail().ImagePICHiRes, f.DetailMenus().PopupMenuCopyPhoto},
        {f.Detail().Image_Sym, f.DetailMenus().PopupMenuCopySymbol},
        {f.Detail().PanelSymHiRes, f.DetailMenus().PopupMenuCopySymbol},
        {f.Detail().ImageSymHiRes, f.DetailMenus().PopupMenuCopySymbol},
        {f.DetailMenus().ImageKVIRD, f.CustomerFiles().PopupMenuEncrypt},
    };
    for (const auto &c : cases) {
        // Checked before use, since the menu is dereferenced just below.
        ASSERT_NE(c.menu, nullptr) << c.widget->objectName().toStdString();
        // The signal stands in for the right click. The menu can be seen as open on the next line
        // only if its handler returns without waiting for the menu to close.
        emit c.widget->customContextMenuRequested(QPoint(1, 1));
        EXPECT_TRUE(c.menu->isVisible()) << c.widget->objectName().toStdString();
        // Several widgets share one menu, so it is closed here; otherwise the next case could pass
        // on a menu left open.
        c.menu->hide();
    }
    f.DetailMenus().ImageKVIRD->show();
    // A plain click on this button opens the tools menu, while its context menu request above
    // opens the scrambling menu.
    f.DetailMenus().ImageKVIRD->click();
    EXPECT_TRUE(f.DetailMenus().PopupMenuVarkoTools->isVisible());
    f.DetailMenus().PopupMenuVarkoTools->hide();
}

TEST_F(CopyMenusWindow, ToolsMenuOffersTheTypeCodesFamily)
{
    TMainForm &f = start();
    f.LabelTypeCode->setText("DSBC-32-50");
    emit f.DetailMenus().PopupMenuVarkoTools->aboutToShow();
    // The family is the type code up to its first hyphen: "DSBC-32-50" gives "DSBC".
    EXPECT_EQ(action("MenuItemKvirdPlus")->text(), "KVIRD+ ->DSBC");
    EXPECT_EQ(action("MenuItemAnR")->text(), "AnR ->DSBC");
}

TEST_F(CopyMenusWindow, PictureLinkItemsCopyTheirLinks)
{
    TMainForm &f = start();
    // The links are set before the table below, which copies them as the expected values.
    f.Detail().PictureLink = "https://media.example/p.jpg";
    f.Detail().PhotoHiResLink = "https://media.example/hires.jpg";
    f.Detail().SymbolLink = "https://media.example/s.png";
    const struct
    {
        QMenu *menu;
        const char *item;
        QString link;
    } cases[] = {
        {f.DetailMenus().PopupMenuCopyDrawing, "CopyItemDrawingLink", f.Detail().PictureLink},
        {f.DetailMenus().PopupMenuCopyPhoto, "CopyLinkPhoto", f.Detail().PhotoHiResLink},
        {f.DetailMenus().PopupMenuCopySymbol, "Copy_SymbolPhoto", f.Detail().SymbolLink},
    };
    for (const auto &c : cases) {
        emit c.menu->aboutToShow();
        QAction *a = action(c.item);
        ASSERT_TRUE(a->isVisible()) << c.item;
        a->trigger();
        ASSERT_FALSE(clipboard->writes.isEmpty());
        // Only the beginning is compared, so whatever follows the link is left open.
        EXPECT_TRUE(clipboard->writes.last().startsWith(c.link)) << c.item;
    }
}

TEST_F(CopyMenusWindow, AlternativesItemsFollowColumnFour)
{
    TMainForm &f = showArticle("Cylinder");
    f.LabelPartNo->setText("100");
    f.Language().FWebBase = "https://shop.example";
    f.Language().FLocaleSegment = "/en";
    f.User().FAnalyticsParam = "&a=1";
    f.FCustomerData->FInfoColumns[4].ShowAlternatives = true;
    // Part numbers and types alternate, separated by semicolons. The comparison link below takes
    // 200 and 300, skips T1 and T2 and ignores the empty fields at the end.
    f.Detail().Label_Add_Info_Helper[4]->setText("200;T1;300;T2;;;");
    // Item n carries the tag 2n - 1, giving 1, 3, 5 and 7. Counted from one, these are the places
    // of the part numbers: 200 is field 1 and 300 is field 3.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(action(QStringLiteral("MNUAlternativesCAD%1").arg(n).toLatin1())
                      ->property("Tag")
                      .toInt(),
                  2 * n - 1);
    // Triggered without opening a menu first. The shown article's number, 100, comes first in the
    // link, ahead of its alternatives, and the analytics parameter ends it.
    action("MNUAlternativesCompareCOPY")->trigger();
    ASSERT_FALSE(clipboard->writes.isEmpty());
    EXPECT_TRUE(clipboard->writes.last().startsWith(
        "https://shop.example/en/article-comparison?articles=100,200,300&a=1"));

    // An article without alternatives: plain column copy, no image, no alternatives' items.
    for (const char *name : {"CopySub", "MNUAlternativesCompare", "MNUAlternativesCAD1"})
        action(name)->setVisible(true);
    // The alternatives' items were just made visible by hand, so finding them hidden afterwards
    // proves that opening the menu hides them.
    f.FCustomerData->FInfoColumns[4].ShowAlternatives = false;
    f.Detail().Label_Add_Info[4]->setText("Stock item");
    emit f.DetailMenus().PopupMenuCopyAddInfo[4]->aboutToShow();
    QAction *copy = action("MenuItemCopyAddInfo4");
    EXPECT_EQ(copy->text(), f.Language().FTexts.FTextCopy + ": 'Stock item'");
    EXPECT_TRUE(copy->icon().isNull());
    for (const char *name : {"CopySub", "MNUAlternativesCompare", "MNUAlternativesCAD1"})
        EXPECT_FALSE(action(name)->isVisible()) << name;
    copy->trigger();
    EXPECT_TRUE(clipboard->writes.last().startsWith("Stock item"));
}

TEST_F(CopyMenusWindow, ResultListPopupOffersEplanOrTheCadBasketByTheToolBar)
{
    TMainForm &f = start();
    f.FProductListModel->ShowAllRows();
    f.ProductList->setCurrentIndex(f.ProductList->model()->index(0, 1));
    // Both states run on one window, so the second round shows that the item is set anew at each
    // opening.
    for (const bool toolBarShown : {true, false}) {
        f.ToolBarMain->setVisible(toolBarShown);
        emit f.PopupMenuDetails->aboutToShow();
        EXPECT_EQ(action("MNU_EPlan")->isVisible(), toolBarShown);
        EXPECT_FALSE(action("MnuCADBasket")->isVisible()); // no CAD-basket item on this window
    }
}
