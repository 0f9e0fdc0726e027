// The result list of the main window over the generated sample catalogue, driven as a user
// drives it.
#include "core/CatalogueTables.h"
#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/NaturalCompare.h"
#include "platform/Registry.h"
#include "productinfo/CustomerData.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace ProductListColumns;

// Drives a real main window with synthetic mouse and key events, plus some direct handler calls,
// and checks labels, rows, selection and panels against the model and the catalogue tables. Each
// fixture test calls start() first, because form is null until then and model() and view()
// dereference it. The helpers take tree nodes, turn them into model indexes and those into
// viewport positions, so clicks depend on the window being exposed and the row being scrolled into
// view. The two batch tests at the end need no main window and use a list view over a standard
// item model.
class ResultList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The per-user registry root moves to this test's own temporary folder before a window
        // exists, so settings stored on the machine or by another test cannot change the result.
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        qputenv("PARDEX_WINDOWS_LANGUAGE", "ENG"); // English GB, region EMEA
        qunsetenv("USERDOMAIN");
    }
    void TearDown() override
    {
        // The window goes first, while the registry root still points at the temporary folder, so
        // anything it stores while closing lands there and not in the user's settings.
        form.reset();
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
        qunsetenv("PARDEX_WINDOWS_LANGUAGE");
    }

    // The main window created and activated with a product range (2 worldwide, 3 DACH ...).
    TMainForm &start(int range = 2)
    {
        // An earlier window is destroyed before the registry state is reset and the next one is
        // built, so start() can be called again within one test.
        form.reset();
        RegistryConfig::reset();
        form = std::make_unique<TMainForm>();
        // The global pointer is set before FormCreate() runs. It is a plain pointer: form keeps
        // the ownership.
        MainForm = form.get();
        // An empty argument list keeps the test program's own command line out of the window's
        // start-up.
        form->Start().FCommandLineArguments = {};
        form->FormCreate();
        // The range is chosen after FormCreate() and before FormActivate(), so the activation
        // already runs with the wanted range.
        Settings->ProductRangeButton(range)->setChecked(true);
        form->resize(1200, 800);
        form->show();
        form->FormActivate();
        // This is an EXPECT because the fatal ASSERT macros need a function that returns void, and
        // start() returns a reference. The wait also runs the event loop, so the window has real
        // geometry before a test clicks into it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The first activation narrows the list to the last article's node of the tree;
        // these tests start from the whole range.
        form->FProductListModel->ShowAllRows();
        form->FTreeFilterApplied = false;
        form->Tree().ListFilterTimer->stop(); // nor does the start-up filter pass narrow it again
        return *form;
    }

    TProductListModel &model() { return *form->FProductListModel; }
    TProductListView &view() { return *form->ProductList; }

    // The column matters to callers that go on to a cell rectangle. Calls about expansion or
    // selected rows pass column 0, which stands for the whole row there.
    QModelIndex indexOf(const TProductNode *node, int column = kType)
    {
        return model().IndexFromNode(node, column);
    }

    // The first root row the predicate accepts, scrolled into view.
    TProductNode *firstRoot(const std::function<bool(const TProductData &)> &accept)
    {
        // Only root rows are tried, in their present order, so the result depends on the current
        // sorting and range. Without a match the result is null and the view is not scrolled.
        for (int i = 0; i < model().Rows().RootCount(); ++i) {
            TProductNode *n = model().Rows().RootAt(i);
            if (accept(n->Data)) {
                view().scrollTo(indexOf(n));
                return n;
            }
        }
        return nullptr;
    }

    void clickRow(const TProductNode *node, int column = kPartNo)
    {
        // The scroll comes before the rectangle is read: a row outside the viewport would give a
        // position where the click could not hit it.
        view().scrollTo(indexOf(node, column));
        const QRect r = view().visualRect(indexOf(node, column));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, r.center());
    }

    // The expand button lies in the indentation to the left of the Type cell, so the click goes
    // half an indentation left of the cell's edge: 10 pixels for an indentation of 20. If the view
    // does not see a button there, the ASSERT ends this helper without clicking, but not the
    // calling test.
    void clickExpandButton(const TProductNode *node)
    {
        view().scrollTo(indexOf(node, kType));
        const QRect r = view().visualRect(indexOf(node, kType));
        const QPoint button(r.left() - view().indentation() / 2, r.center().y());
        ASSERT_TRUE(view().IsOnExpandButton(button));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, button);
    }

    // Selects root rows 0 to count - 1, so 25 gives rows 0 to 24; count must be at least 1 and no
    // more than the number of rows. The current index is moved with NoUpdate, which leaves the
    // selection alone, and the second call then replaces the selection. No mouse event is
    // involved, so tests call ProductListClick() themselves afterwards.
    void selectRoots(int count)
    {
        const QModelIndex first = model().index(0, 0);
        view().selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        view().selectionModel()->select(QItemSelection(first, model().index(count - 1, 0)),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    }

    // Members are destroyed in reverse order, so the folder outlives the window even if TearDown()
    // did not release it.
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
};

TEST_F(ResultList, EveryArticleOfTheRangeIsARowSortedByType)
{
    TMainForm &f = start(2);
    // One entry of the part number table gives no row, hence the - 1. The DACH list further down
    // is compared with its full count.
    EXPECT_EQ(model().rowCount(), f.FTables->FPartNoTable.Count() - 1);
    EXPECT_EQ(view().header()->sectionSize(kStripe), 6);
    EXPECT_EQ(model().headerData(kPartNo, Qt::Horizontal).toString(), u"Part no.");
    // Equal sort keys are allowed, so the order among rows of the same key is left open. The first
    // 200 rows serve as the sample.
    for (int i = 1; i < 200; ++i)
        ASSERT_LE(model().Rows().RootAt(i - 1)->Data.SortKey,
                  model().Rows().RootAt(i)->Data.SortKey);
    EXPECT_EQ(f.Language().FSalesOrgByCountry.size(), 67);

    // The button alone is not relied on to change the list: the reload that follows rebuilds the
    // rows for the new range.
    Settings->PR_DACH->setChecked(true);
    f.LoadProductFiltersAndAdditionalProducts();
    EXPECT_EQ(model().rowCount(), f.FTables->FArticlesDACH.Count());
    EXPECT_NE(f.Search().FindProductByPartNo(f.FTables->FArticlesDACH[0]), nullptr);
}

TEST_F(ResultList, ClickPutsTheIdCodesIntoTheInputFields)
{
    TMainForm &f = start(2);
    const TProductNode *article =
        firstRoot([](const TProductData &d) { return d.ButtonCode == u"F"; });
    ASSERT_NE(article, nullptr);
    // The second field links the key to an existing article by its part number. The last two
    // fields come back joined as the row's type code, "123 | 456", which is how the test finds the
    // row after the reload.
    TAddSearchKey key;
    key.Fields = {QStringLiteral("C-1"), article->Data.PartNo, QStringLiteral("123"),
                  QStringLiteral("456")};
    f.FCustomerData->SetSearchKeyList({key});
    f.PanelAddSearchKey->show();
    f.LoadProductFiltersAndAdditionalProducts();

    const TProductNode *keyRow =
        firstRoot([](const TProductData &d) { return d.TypeCode == u"123 | 456"; });
    ASSERT_NE(keyRow, nullptr);
    // The click splits the type code at the bar: the part before it goes to the first input field
    // and the part after it to the second, without the blanks around the bar.
    clickRow(keyRow);
    EXPECT_EQ(f.EditID1->text(), u"123");
    EXPECT_EQ(f.EditID2->text(), u"456");
    EXPECT_EQ(f.LabelPartNo->text(), keyRow->Data.PartNo);
    EXPECT_FALSE(f.Start().FSearchFieldUntouched);
    EXPECT_TRUE(f.windowTitle().startsWith(keyRow->Data.PartNo + QStringLiteral(" - 123 | 456")));

    // A code without a bar goes whole into the first field. The second must become empty, or the
    // "456" of the click before would be combined with the new code.
    const TProductNode *plain =
        firstRoot([](const TProductData &d) { return !d.TypeCode.contains(u'|'); });
    clickRow(plain);
    EXPECT_EQ(f.EditID1->text(), plain->Data.TypeCode);
    EXPECT_EQ(f.EditID2->text(), u"");
    EXPECT_EQ(f.LabelTypeCode->text(), plain->Data.TypeCode);
}

TEST_F(ResultList, ExpandButtonExpandsWithoutShowingTheArticle)
{
    TMainForm &f = start(2);
    TProductNode *row = firstRoot([](const TProductData &d) { return !d.AccLinkIds.isEmpty(); });
    ASSERT_NE(row, nullptr);
    // This click makes the row the current one and shows its article. The label is then emptied as
    // a probe: if the article were shown again, the label would be filled again.
    clickRow(row);
    EXPECT_EQ(f.LabelPartNo->text(), row->Data.PartNo);
    f.LabelPartNo->clear();

    clickExpandButton(row);
    EXPECT_TRUE(view().isExpanded(indexOf(row, 0)));
    EXPECT_EQ(f.LabelPartNo->text(), u"");                  // not shown again
    EXPECT_FALSE(f.ResultList().FSuppressProductListClick); // the suppression was used up

    clickRow(row);
    EXPECT_EQ(f.LabelPartNo->text(), row->Data.PartNo); // the next click shows it

    // Expanding another row with its button shows that row.
    TProductNode *other = firstRoot([row](const TProductData &d) {
        return !d.AccLinkIds.isEmpty() && d.PartNo != row->Data.PartNo;
    });
    // Here the button belongs to a row that is not current, so the click also moves the focus. The
    // article is therefore shown, unlike for the row that already had the focus.
    clickExpandButton(other);
    EXPECT_EQ(f.LabelPartNo->text(), other->Data.PartNo);
    EXPECT_EQ(f.Search().FocusedProductNode(), other);
}

TEST_F(ResultList, ExpandingShowsEachGroupOnceWithItsCount)
{
    TMainForm &f = start(3); // DACH: some accessories are not in the range
    // AccLinkIds is a comma-separated list with one id for each group, so "4,17" means two groups.
    // At least two are wanted so that the loop below compares more than one.
    TProductNode *row = firstRoot(
        [](const TProductData &d) { return KV_Str::CountTokens(d.AccLinkIds, u",") >= 2; });
    ASSERT_NE(row, nullptr);
    const QModelIndex index = indexOf(row, 0);
    const int groups = KV_Str::CountTokens(row->Data.AccLinkIds, u",");
    // The second pass shows that expanding again replaces the groups: a row with 3 ids must still
    // have 3 children, not 6.
    for (int pass = 0; pass < 2; ++pass) {
        view().expand(index);
        ASSERT_EQ(row->ChildCount(), groups) << pass;
        view().collapse(index);
    }
    const QStringList ids = row->Data.AccLinkIds.split(u',');
    for (int g = 0; g < groups; ++g) {
        // Ids count from 0 while the table's matching entries start at 1, so id 4 reads entry 5.
        // The first token of a line selects the group's text and the rest are part numbers.
        const QStringList line = f.FTables->FAccGroupArticlesTable[ids[g].toInt() + 1].split(u',');
        const TProductNode *group = row->Child(g);
        EXPECT_TRUE(group->Data.IsGroupRow);
        EXPECT_NE(f.ResultList().GetAccessoryGroupText(line[0]), u"Error");
        EXPECT_EQ(group->Data.TypeCode, f.ResultList().GetAccessoryGroupText(line[0]) +
                                            QStringLiteral(" [%1]").arg(line.size() - 1));
        // The number in brackets counts all part numbers of the line, but child rows exist only
        // for those found in the current list. A line with 3 part numbers of which 2 are in the
        // range reads "[3]" and has 2 children.
        int inList = 0;
        for (int p = 1; p < line.size(); ++p)
            inList += f.Search().FindProductByPartNo(line[p]) != nullptr;
        EXPECT_EQ(group->ChildCount(), inList);
        for (int c = 0; c < group->ChildCount(); ++c)
            EXPECT_TRUE(group->Child(c)->Data.IsChildRow);
    }

    // Every row of a part number is selected, the accessory's own and its child copies,
    // and the selection so far stays.
    view().expand(index);
    // The checks below need a first group with at least one accessory in the range.
    ASSERT_GT(row->Child(0)->ChildCount(), 0);
    view().expand(indexOf(row->Child(0), 0));
    const TProductNode *child = row->Child(0)->Child(0);
    // The same part number occurs as a root row and as a child copy. Level 0 picks the root row,
    // so the test has both places to look for in the selection.
    const TProductNode *accessory = model().Rows().FindFirst([child](const TProductNode &n) {
        return n.Level() == 0 && n.Data.PartNo == child->Data.PartNo;
    });
    ASSERT_NE(accessory, nullptr);
    // The row is selected alone first, so finding it again afterwards shows that
    // SelectRowsByPartNo() adds to the selection and does not replace it.
    view().selectionModel()->select(indexOf(row, 0), QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    f.Search().SelectRowsByPartNo(child->Data.PartNo);
    const QModelIndexList selected = view().selectionModel()->selectedRows();
    EXPECT_TRUE(selected.contains(indexOf(row, 0)));
    EXPECT_TRUE(selected.contains(indexOf(child, 0)));
    EXPECT_TRUE(selected.contains(indexOf(accessory, 0)));

    // Expanding a group under a collapsed row expands the row first, which rebuilds its
    // groups: the group's own expansion then stops.
    view().collapse(indexOf(row->Child(0), 0));
    view().collapse(index);
    // The collapsed row is made current before its hidden group is expanded, so the focus does not
    // rest on a group that is about to be rebuilt.
    view().setCurrentIndex(index);
    view().expand(indexOf(row->Child(0), 0));
    EXPECT_TRUE(view().isExpanded(index));
    EXPECT_EQ(row->ChildCount(), groups);

    // A click on a group row shows nothing and swallows the next click.
    f.LabelPartNo->clear();
    // The group is fetched again through the row, because the expansion above rebuilt the groups
    // and earlier child pointers may no longer be valid.
    clickRow(row->Child(0), kType);
    EXPECT_TRUE(f.Search().FocusedProductNode()->Data.IsGroupRow);
    EXPECT_EQ(f.LabelPartNo->text(), u"");
}

TEST_F(ResultList, SelectingTwentyFiveRowsShowsTheMultiSelectPanel)
{
    TMainForm &f = start(2);
    selectRoots(25);
    // The selection was made in code, so the click handler is called directly to update the
    // panels.
    f.ProductListClick();
    EXPECT_FALSE(f.PanelMultiSelect->isHidden());
    EXPECT_TRUE(f.PanelInput->isHidden());
    // The list box stops at 20 lines: 19 products and a last line "..." at index 19. The label
    // still gives the real number, 25.
    ASSERT_EQ(f.ListBoxMultiSelect->count(), 20);
    EXPECT_EQ(f.ListBoxMultiSelect->item(19)->text(), u"...");
    const TProductData &first = model().Rows().RootAt(0)->Data;
    EXPECT_EQ(f.ListBoxMultiSelect->item(0)->text(),
              first.TypeCode + u'\t' + first.PartNo + u'\t' + first.Description);
    EXPECT_EQ(f.LabelMultiSelect->text(), u"25 products selected");
    // The buttons have different limits: 25 rows are too many to compare but can go into the
    // basket, while 100 rows are too many for the basket and can still go into the parts list.
    EXPECT_TRUE(f.BtnAdd2BasketMulti->isEnabled());
    EXPECT_FALSE(f.BtnCompareMulti->isEnabled());

    selectRoots(100);
    f.ProductListClick();
    EXPECT_FALSE(f.BtnAdd2BasketMulti->isEnabled());
    EXPECT_TRUE(f.BtnAddToPartsListMulti->isEnabled());

    // Ctrl+A selects everything; above 10000 rows the panel is not rebuilt.
    QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier);
    // All rows are selected, yet the label keeps the 100 of the previous call, which shows that
    // the panel was left as it was.
    EXPECT_EQ(view().selectionModel()->selectedRows().size(), model().rowCount());
    EXPECT_EQ(f.LabelMultiSelect->text(), u"100 products selected");

    // A single click leaves multi-select mode.
    clickRow(model().Rows().RootAt(3));
    EXPECT_TRUE(f.PanelMultiSelect->isHidden());
    EXPECT_FALSE(f.PanelInput->isHidden());
}

TEST_F(ResultList, HeaderClickSortsAndKeysReachTheSearchField)
{
    TMainForm &f = start(2);
    QHeaderView *header = view().header();
    // A point 5 pixels inside the section's left edge hits the part number header wherever the
    // columns before it end.
    const QPoint partNoHeader(header->sectionViewportPosition(kPartNo) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, partNoHeader);
    for (int i = 1; i < 300; ++i)
        ASSERT_LE(CompareNatural(model().Rows().RootAt(i - 1)->Data.PartNo,
                                 model().Rows().RootAt(i)->Data.PartNo),
                  0);

    clickRow(model().Rows().RootAt(2));
    QTest::keyClick(&view(), Qt::Key_Down); // the arrow keys show the row they move to
    EXPECT_EQ(f.LabelPartNo->text(), model().Rows().RootAt(3)->Data.PartNo);
    // The key is sent to the list, not to the field. The field then holds just "D", so the type
    // code put there by the row shown before is replaced and not extended.
    QTest::keyClick(&view(), Qt::Key_D);
    EXPECT_EQ(f.EditID1->text(), u"D"); // the field's input is upper case

    // Column 0 opens the colour legend, another column closes it.
    clickRow(model().Rows().RootAt(2), kStripe);
    EXPECT_FALSE(f.PanelHintColorCodes->isHidden());
    clickRow(model().Rows().RootAt(2), kDescription);
    EXPECT_TRUE(f.PanelHintColorCodes->isHidden());

    // Auto-fit widens the Type column on every use.
    const int width = header->sectionSize(kType);
    f.ResultList().MNUAutoFitColumnWidthProductListClick();
    const int once = header->sectionSize(kType);
    f.ResultList().MNUAutoFitColumnWidthProductListClick();
    EXPECT_GT(once, width);
    EXPECT_GT(header->sectionSize(kType), once);
}

TEST_F(ResultList, LookupAddInfoDefaults)
{
    TMainForm &f = start(2);
    // Keys and Entries belong together by position: the index of a part number in Keys selects its
    // entry. A new key therefore needs its entry at the same place.
    f.FCustomerData->FInfoColumns[2].Shown = true;
    f.FCustomerData->FInfoColumns[2].EmptyValue = QStringLiteral("n/a");
    f.FCustomerData->FInfoColumns[2].Keys = THashedStringList(QStringList{"10000"});
    f.FCustomerData->FInfoColumns[2].Entries = {
        TAddInfo{QStringLiteral("10000"), QStringLiteral("text"), QString()}};
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 2), u"text");
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("1002304"), 2),
              u"n/a");                                                    // no entry: the default
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 3), u""); // column not loaded
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 0), u""); // no message file

    // Column 0 does not use FInfoColumns: it has its own loaded flag, key list and entries, again
    // matched by position.
    f.FCustomerData->FMessagesLoaded = true;
    f.FCustomerData->FMessageDocumentLink = QStringLiteral("https://example.invalid/doc");
    f.FCustomerData->FMessageKeys = THashedStringList(QStringList{"10000"});
    f.FCustomerData->FMessages = {
        TAddInfo{QStringLiteral("10000"), QStringLiteral("note"), QString()}};
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 0), u"note");
    // The link is set as a side effect of the column 0 lookup just above, so this check has to
    // follow it.
    EXPECT_EQ(f.Label_Add_Message->property("Link").toString(),
              f.FCustomerData->FMessageDocumentLink);

    // The rows take the loaded column's texts when they are built.
    f.LoadProductFiltersAndAdditionalProducts();
    // Both outcomes of the lookup must reach the rows: the found text for one article and the
    // column's default for the one without an entry.
    EXPECT_EQ(f.Search().FindProductByPartNo(QStringLiteral("10000"))->AddInfo[2], u"text");
    EXPECT_EQ(f.Search().FindProductByPartNo(QStringLiteral("1002304"))->AddInfo[2], u"n/a");
}

TEST_F(ResultList, PicturePreviewStandsBesideThePictureColumn)
{
    TMainForm &f = start(2);
    f.resize(1900, 900);
    // The list reaches down to the integrated parts list, so a row near its bottom has no
    // room for the preview below it.
    f.QuickActions().PanelBottomBar->hide();
    QTemporaryDir local;
    // The temporary folder is set before the packages are opened, which keeps their working files
    // out of the user's own folder.
    f.Language().FPackages.TempFolder = local.path();
    // The build writes the sample packages into the program folder, one above the tests.
    f.Language().FPackages.OpenFirstActivationPackages(
        QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath(),
        local.filePath("Varko/Pardex"));
    ASSERT_TRUE(f.Language().FPackages.Pictures.available());
    // The picture column is updated after the packages are open, since whether pictures are
    // available is known only then.
    f.UpdatePictureColumn();
    // Only the type column before the pictures, so that the list ends well inside the window.
    for (int c = kPartNo; c < kPicture; ++c)
        view().header()->setSectionHidden(c, true);
    // Pending layout work is done here, so the cell rectangles read below match the hidden columns
    // and the new window size.
    QApplication::processEvents();

    const THashedStringList &pictures = f.Language().FPackages.Pictures.FPicPartNos();
    // A row qualifies if it names a picture and its part number is also in the picture package.
    // The search stops at 400 hits, which keeps it short on a large catalogue.
    std::vector<TProductNode *> withPicture;
    for (int i = 0; i < model().Rows().RootCount() && withPicture.size() < 400; ++i) {
        TProductNode *n = model().Rows().RootAt(i);
        if (!n->Data.PictureName.isEmpty() && pictures.IndexOf(n->Data.PartNo) >= 0)
            withPicture.push_back(n);
    }
    // Two rows are the least that allow one at the top and another further down.
    ASSERT_GE(withPicture.size(), 2u);

    // A row at the top shows the picture below it, one near the bottom above it.
    for (const bool nearBottom : {false, true}) {
        TProductNode *node = withPicture.front();
        view().scrollTo(indexOf(node, kPicture), QAbstractItemView::PositionAtTop);
        // The candidates are in list order, so the last one that passes is the lowest. Rows
        // scrolled out below fail the bottom test, which also rejects a row cut off by the
        // viewport's edge.
        if (nearBottom) {
            // The last row with a picture that is still wholly in view.
            for (TProductNode *n : withPicture) {
                const QRect r = view().visualRect(indexOf(n, kPicture));
                if (r.isValid() && r.bottom() < view().viewport()->height())
                    node = n;
            }
        }
        const QModelIndex cell = indexOf(node, kPicture);
        const QRect rect = view().visualRect(cell);
        ASSERT_TRUE(rect.isValid());
        // Hovering over the cell's centre is enough to open the preview; no click is needed.
        QTest::mouseMove(view().viewport(), rect.center());
        QApplication::processEvents();
        ASSERT_FALSE(f.PanelDetails->isHidden()) << nearBottom;

        // The cell is measured in viewport coordinates and the preview in those of the window, so
        // the cell's corner is mapped before the two are compared.
        const QPoint cellInWindow = view().viewport()->mapTo(&f, rect.topLeft());
        const QRect preview = f.PanelDetails->geometry();
        EXPECT_EQ(preview.size(), QSize(378, 283));
        // The preview starts one row height plus 18 pixels right of the cell's left edge: for a
        // cell at x = 60 and a row height of 20, at x = 98.
        EXPECT_EQ(preview.left(), cellInWindow.x() + rect.height() + 18);
        // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1. For a cell at
        // y = 600 the preview, 283 high, covers 317 to 599 and touches the cell without
        // overlapping it.
        if (nearBottom)
            EXPECT_EQ(preview.bottom() + 1, cellInWindow.y());
        else
            EXPECT_EQ(preview.top(), cellInWindow.y() + rect.height());
        EXPECT_TRUE(f.rect().contains(preview)) << nearBottom;
    }

    // Off the picture column the preview goes.
    QTest::mouseMove(view().viewport(),
                     view().visualRect(indexOf(withPicture.front(), kType)).center());
    // The first candidate was scrolled to the top in the last pass, so its Type cell is in view
    // for this move.
    QApplication::processEvents();
    EXPECT_TRUE(f.PanelDetails->isHidden());
}

TEST_F(ResultList, PhasedOutProductsHaveTheirLegend)
{
    TMainForm &f = start(2);
    // Without phased-out products the legend line is squeezed to height 0, and the panel has its
    // base height of 111.
    EXPECT_EQ(f.LabelOutdatedProductLegend->maximumHeight(), 0);
    EXPECT_EQ(f.PanelHintColorCodes->height(), 111);

    Settings->CheckBoxOutdatedProducts->setChecked(true);
    f.LoadProductFiltersAndAdditionalProducts();
    // Phased-out rows are recognised by the button code "O". Their number must equal the table's
    // count, so none may be missing or listed twice.
    int outdatedRows = 0;
    for (int i = 0; i < model().Rows().RootCount(); ++i)
        outdatedRows += model().Rows().RootAt(i)->Data.ButtonCode == u"O" ? 1 : 0;
    EXPECT_EQ(outdatedRows, f.FTables->FOutdatedProducts.Count());
    ASSERT_GT(outdatedRows, 0);

    const QLabel *legend = f.LabelOutdatedProductLegend;
    const QLabel *square = f.LabelOutdatedProductLegendSmall;
    EXPECT_EQ(legend->text(), Settings->CheckBoxOutdatedProducts->text() + u' ');
    EXPECT_FALSE(Settings->CheckBoxOutdatedProducts->text().isEmpty());
    EXPECT_EQ(legend->maximumHeight(), 22);
    EXPECT_EQ(square->maximumHeight(), 22);
    EXPECT_EQ(legend->palette().color(QPalette::Window), QColor(0xFF, 0xEB, 0xF3));
    EXPECT_EQ(square->palette().color(QPalette::Window), QColor(0xD0, 0x00, 0x19));
    // The panel grows by exactly the 22 pixels of the extra line, to 133, so the other lines keep
    // their space.
    EXPECT_EQ(f.PanelHintColorCodes->height(), 111 + 22);

    // Column 0 shows the legend with the line.
    clickRow(model().Rows().RootAt(0), kStripe);
    // The panel must be open before the next check, because isVisible() is false for a widget
    // while a parent is hidden.
    ASSERT_FALSE(f.PanelHintColorCodes->isHidden());
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->height(), 22);

    // Switching the option off and reloading must undo both changes, the line's height and the
    // panel's.
    Settings->CheckBoxOutdatedProducts->setChecked(false);
    f.LoadProductFiltersAndAdditionalProducts();
    EXPECT_EQ(legend->maximumHeight(), 0);
    EXPECT_FALSE(legend->isVisible());
    EXPECT_EQ(f.PanelHintColorCodes->height(), 111);
}

} // namespace

// A scroll asked for in a batch waits for the batch's end and is made once, the last one, on
// the rows as they are then; the rows are not laid out meanwhile.
TEST(ProductListViewBatch, ScrollWaitsForTheBatchAndTheLastOneIsMade)
{
    // A thousand rows are far more than a view 200 pixels high can show, so each scroll target
    // lies outside the first page.
    QStandardItemModel model(1000, 1);
    for (int r = 0; r < model.rowCount(); ++r)
        model.setItem(r, new QStandardItem(QString::number(r)));
    TProductListView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QCoreApplication::processEvents();

    view.BeginGeometryBatch();
    view.scrollTo(model.index(500, 0), QAbstractItemView::PositionAtTop);
    view.scrollTo(model.index(700, 0), QAbstractItemView::PositionAtTop);
    view.resize(300, 250);
    // The hidden rows 0 to 599 include the first target, 500, and move row 700 up to place 100
    // among the shown rows. A position worked out at the time of the scrollTo() call would be
    // wrong by the batch's end.
    for (int r = 0; r < 600; ++r)
        view.setRowHidden(r, QModelIndex(), true);
    // The scroll bar has not moved, so neither of the two scrolls has been made yet.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    view.EndGeometryBatch();
    EXPECT_EQ(view.visualRect(model.index(700, 0)).top(), 0);
    EXPECT_EQ(view.indexAt(QPoint(5, 2)).row(), 700);

    // Outside a batch the scroll is made at once.
    view.scrollTo(model.index(650, 0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(view.indexAt(QPoint(5, 2)).row(), 650);
}

namespace {
// Counts how often the view lays out its rows. doItemsLayout() is virtual in Qt's item views, so
// layouts started inside Qt are counted too, and the base call keeps the view working as usual.
class TCountingListView : public TProductListView
{
public:
    int Layouts = 0;
    void doItemsLayout() override
    {
        ++Layouts;
        TProductListView::doItemsLayout();
    }
};
} // namespace

// A selection made in a batch lays out no rows; the rows then show it as outside a batch.
TEST(ProductListViewBatch, SelectionInABatchLaysOutNoRows)
{
    QStandardItemModel model(1000, 2);
    for (int r = 0; r < model.rowCount(); ++r)
        model.setItem(r, new QStandardItem(QString::number(r)));
    TCountingListView view;
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    // The first layout after show() is finished here, so it cannot be counted later.
    QCoreApplication::processEvents();

    view.BeginGeometryBatch();
    // Hiding a row leaves a layout to be done, which a selection would otherwise force. The
    // counter is cleared after it, so what is counted comes from the selection and the change of
    // the current index.
    view.setRowHidden(3, QModelIndex(), true);
    view.Layouts = 0;
    view.selectionModel()->select(model.index(5, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(view.Layouts, 0);
    view.EndGeometryBatch();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.selectionModel()->isRowSelected(5, QModelIndex()));
    // Row 5 has moved up because row 3 is hidden. Going from its rectangle back to an index gives
    // row 5 only if the layout was made up after the batch.
    EXPECT_EQ(view.indexAt(view.visualRect(model.index(5, 0)).center()).row(), 5);

    // Outside a batch the selected rows' places are found as before.
    view.setRowHidden(4, QModelIndex(), true);
    view.Layouts = 0;
    view.selectionModel()->select(model.index(8, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The hidden row again leaves a layout to be done. Outside a batch the selection needs the
    // rows' places at once, so it makes that layout, and exactly once.
    EXPECT_EQ(view.Layouts, 1);
}
