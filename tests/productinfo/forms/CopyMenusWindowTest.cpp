// The detail panel's copy menus on the main window: captions set as a menu opens, what
// their items copy, and the copy of an ID field's selection.
#include "core/ProductListModel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "fakes/FakeClipboard.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

class CopyMenusWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) { f.FClipboardPort = clipboard; };
    }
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
    QAction *action(const char *name) const
    {
        auto *a = form->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
};

} // namespace

TEST_F(CopyMenusWindow, ItemsCopyWhatTheirCaptionsShow)
{
    TMainForm &f = showArticle("Cylinder");
    emit f.PopupMenuCopyPartNo->aboutToShow();
    QAction *partNoAndType = action("CopyPartNoandTypeToClipboard");
    EXPECT_EQ(partNoAndType->text(), f.FTextCopy + ": '538935 X Y Y'");
    partNoAndType->trigger();
    EXPECT_EQ(clipboard->writes.last(), "538935 X Y Y\r\n");

    f.EditID2->hide();
    emit f.PopupMenuCopyTypeCode->aboutToShow();
    EXPECT_EQ(f.CopyTypeCodeShortToClipboard->text(), f.FTextCopy + ": 'ABCDE'");
    f.CopyTypeCodeShortToClipboard->trigger();
    EXPECT_EQ(clipboard->writes.last(), "ABCDE\r\n");

    f.Label_Add_Info[2]->setText("IP65");
    emit f.PopupMenuCopyAddInfo[2]->aboutToShow();
    EXPECT_EQ(action("MenuItemCopyAddInfo2")->text(), f.FTextCopy + ": 'IP65'");
}

TEST_F(CopyMenusWindow, DescriptionOfSeveralProductsOffersEach)
{
    TMainForm &f = showArticle("A|B||D");
    emit f.PopupMenuCopyDescription->aboutToShow();
    EXPECT_EQ(action("CopyDescriptionToClipboard")->text(), "Show Varko Product: 'A'");
    EXPECT_TRUE(action("CopyROZ2")->isVisible());
    EXPECT_FALSE(action("CopyROZ3")->isVisible());
    EXPECT_EQ(action("CopyROZ4")->text(), "Show Varko Product: 'D'");
    EXPECT_FALSE(action("CopyROZ5")->isVisible());
    f.LabelDESCRIPTION->setText("Single");
    emit f.PopupMenuCopyDescription->aboutToShow();
    for (const char *name : {"CopyROZ2", "CopyROZ3", "CopyROZ4", "CopyROZ5"})
        EXPECT_FALSE(action(name)->isVisible()) << name;
}

TEST_F(CopyMenusWindow, CopyWithoutASenderTakesTheFocusedFieldsSelection)
{
    TMainForm &f = showArticle("Cylinder");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditID1->setText("DSBC-32-50");
    f.EditID1->setFocus();
    f.EditID1->setSelection(0, 4);
    ASSERT_TRUE(f.EditID1->hasFocus());
    f.FIgnoreClipboardUpdate = false;
    const qsizetype before = clipboard->writes.size();
    f.CopyAllClick(false);
    ASSERT_EQ(clipboard->writes.size(), before + 1);
    EXPECT_EQ(clipboard->writes.last(), "DSBC\r\n");
    EXPECT_TRUE(f.FIgnoreClipboardUpdate);
}

TEST_F(CopyMenusWindow, ResultListPopupHidesWhatALargeSelectionCannotDo)
{
    TMainForm &f = start();
    f.FProductListModel->ShowAllRows();
    QAbstractItemModel *model = f.ProductList->model();
    ASSERT_GT(model->rowCount(), 150);
    f.ProductList->setCurrentIndex(model->index(0, 1));
    QItemSelectionModel *selection = f.ProductList->selectionModel();
    const auto select = [&](int rows) {
        selection->clearSelection();
        selection->select(QItemSelection(model->index(0, 0), model->index(rows - 1, 0)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        emit f.PopupMenuDetails->aboutToShow();
    };
    select(1);
    EXPECT_EQ(action("DMCopy")->isVisible(), f.BtnCopyAll->isEnabled());
    EXPECT_TRUE(f.DMAdd2Partslist[1]->isVisible());
    select(150);
    for (const char *name : {"DMSorvane", "DMAdd2Basket", "DMCompare"})
        EXPECT_FALSE(action(name)->isVisible()) << name;
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(f.DMAdd2Partslist[static_cast<size_t>(n)]->isVisible()) << n;
}
