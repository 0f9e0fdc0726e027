// The product tree and the list and tree filters of the main window over the generated
// sample catalogue, driven as a user drives them.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/ProductListModel.h"
#include "core/ProductTreeModel.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Drives the main window with mouse clicks and key events, then compares what the list and the
// tree show with sets worked out from the row and node data themselves. A test calls start()
// first, because the other helpers reach the models through the form it creates. Expected rows
// come from rowsOf, shown rows from shownRows, and the counter label is held against counterOf.
// Filter delays are not waited for: the tests call the timers' handlers directly. The sets hold
// row pointers, so they must be taken after the last rebuild of the list.
class ProductTree : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    // The main window over the worldwide sample catalogue.
    TMainForm &start()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->resize(1200, 800);
        form->show();
        form->FormActivate();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference can't do. A failed wait is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The tree and the filters were applied once after the start.
        form->Tree().ListFilterTimer->stop();
        return *form;
    }

    TProductTreeModel &tree() { return *form->Tree().FProductTreeModel; }
    TProductListModel &list() { return *form->FProductListModel; }

    // Gives the first match in the order ForEach visits, or null when no node is accepted. The
    // visit isn't cut short, so the check of found keeps a later match from replacing the first.
    TProductTreeNode *findNode(const std::function<bool(const TProductTreeNode &)> &accept)
    {
        TProductTreeNode *found = nullptr;
        tree().ForEach([&](TProductTreeNode *n) {
            if (!found && accept(*n))
                found = n;
        });
        return found;
    }

    void clickNode(TProductTreeNode *node)
    {
        const QModelIndex index = tree().IndexFromNode(node);
        ASSERT_TRUE(index.isValid());
        // Scrolling comes before the rectangle is read: it opens closed parents and brings the row
        // into the viewport. Without it visualRect could be empty or lie outside, and the click
        // would miss the node.
        form->ProductTree->scrollTo(index);
        const QRect r = form->ProductTree->visualRect(index);
        QTest::mouseClick(form->ProductTree->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The root rows that belong to the node or a descendant, by their tree node ids.
    std::set<const TProductNode *> rowsOf(
        TProductTreeNode *node, const std::function<bool(const TProductData &)> &also =
                                    [](const TProductData &) { return true; })
    {
        // The ids of the whole subtree are gathered first, the node's own included, so each row
        // needs only lookups in the set.
        std::set<int> ids;
        TProductTreeModel::ForSubtree(node,
                                      [&](TProductTreeNode *n) { ids.insert(n->Data.NodeId); });
        std::set<const TProductNode *> rows;
        for (int i = 0; i < list().Rows().RootCount(); ++i) {
            const TProductNode *r = list().Rows().RootAt(i);
            // A row can name up to ten nodes, in slots 1 to 10, and one hit is enough. With ids
            // {12, 13} a row holding 0, 12, 0... is taken at slot 2. The id 0 is skipped as no
            // node, so empty slots can't match.
            for (size_t slot = 1; slot <= 10; ++slot) {
                if (r->Data.TreeNodeIds[slot] != 0 && ids.count(r->Data.TreeNodeIds[slot]) &&
                    also(r->Data)) {
                    rows.insert(r);
                    break;
                }
            }
        }
        return rows;
    }

    // Reads the Hidden flags of the model's root rows and not the view, so rows scrolled out of
    // sight count as shown.
    std::set<const TProductNode *> shownRows()
    {
        std::set<const TProductNode *> rows;
        for (int i = 0; i < list().Rows().RootCount(); ++i) {
            if (!list().Rows().RootAt(i)->Hidden)
                rows.insert(list().Rows().RootAt(i));
        }
        return rows;
    }

    QString counter() const { return form->Filters().NoOfItemsInProductList->text(); }
    // The label's text is the shown count, a slash and one less than the part number table's
    // count: 3 rows with a table count of 101 give "3/100". The total comes from the table, so it
    // stays the same whatever the list holds or hides.
    QString counterOf(size_t shown) const
    {
        return QString::number(shown) + u'/' +
               QString::number(form->FTables->FPartNoTable.Count() - 1);
    }
};

TEST_F(ProductTree, RootFamilyAndLeafNarrowTheList)
{
    TMainForm &f = start();
    ASSERT_EQ(tree().Count(), 1650 + 1); // the catalogue and the phased-out node
    TProductTreeNode *root = tree().First();
    EXPECT_TRUE(root->Data.Caption.endsWith(u" Product catalogue"))
        << root->Data.Caption.toStdString();
    // Top-level positions count from 0, so this is the node after the catalogue's root.
    EXPECT_EQ(tree().TopLevelAt(1)->Data.NodeId, 9999);
    EXPECT_TRUE(tree().TopLevelAt(1)->HasCheckBox);

    // An article of another family is the shown one.
    TProductTreeNode *family = findNode([](const TProductTreeNode &n) {
        return n.Data.IsHeading && n.Data.Caption.startsWith(u"Standard cylinders KZB");
    });
    ASSERT_NE(family, nullptr);
    TProductTreeNode *leaf = family->Child(0);
    const std::set<const TProductNode *> leafRows = rowsOf(leaf);
    ASSERT_FALSE(leafRows.empty());
    TProductNode *other = nullptr;
    for (int i = 0; i < list().Rows().RootCount() && !other; ++i) {
        TProductNode *r = list().Rows().RootAt(i);
        // The article must have a node in its first slot, which the focus check below compares,
        // and lie outside the family, so that the later click on the leaf is forced to replace it.
        if (r->Data.TreeNodeIds[1] != 0 && !rowsOf(family).count(r))
            other = r;
    }
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(f.Search().SearchProduct(other->Data.PartNo, false));
    // The focus of the list moved the tree's focus to the article's node.
    ASSERT_NE(f.Tree().FocusedTreeNode(), nullptr);
    EXPECT_EQ(f.Tree().FocusedTreeNode()->Data.NodeId, other->Data.TreeNodeIds[1]);

    // Read before the click, because the click also toggles the node and the check below compares
    // the two states.
    const bool rootOpen = f.ProductTree->isExpanded(tree().IndexFromNode(root));
    clickNode(root);
    EXPECT_EQ(shownRows(), rowsOf(root));
    // Shows that the filter really hides something: with equal counts the set comparison above
    // would also hold for a list left unfiltered.
    EXPECT_LT(shownRows().size(), static_cast<size_t>(list().Rows().RootCount()));
    EXPECT_EQ(counter(), counterOf(rowsOf(root).size()));
    EXPECT_TRUE(f.FTreeFilterApplied);
    EXPECT_EQ(f.Search().FocusedProductNode(), other); // still shown, still the shown article
    EXPECT_EQ(f.EditID1->text(), other->Data.TypeCode);
    EXPECT_NE(f.ProductTree->isExpanded(tree().IndexFromNode(root)), rootOpen); // toggled
    EXPECT_FALSE(f.Tree().ButtonSearchTreeNodeInQuobel->isHidden());
    EXPECT_TRUE(f.Tree().ButtonSearchTreeNodeInQuobel->toolTip().endsWith(
        QChar(u'"') + root->Data.Caption + QChar(u'"')));

    // The click on the root may have closed it; clickNode's scrolling opens the way to the family
    // again.
    clickNode(family);
    EXPECT_EQ(shownRows(), rowsOf(family));
    EXPECT_EQ(counter(), counterOf(rowsOf(family).size()));

    // The shown article is not in the leaf: the leaf's first row takes its place.
    clickNode(leaf);
    EXPECT_EQ(shownRows(), leafRows);
    EXPECT_EQ(counter(), counterOf(leafRows.size()));
    // The expected article is the first row in list order that the filter left visible.
    TProductNode *first = nullptr;
    for (int i = 0; i < list().Rows().RootCount() && !first; ++i) {
        if (!list().Rows().RootAt(i)->Hidden)
            first = list().Rows().RootAt(i);
    }
    EXPECT_EQ(f.Search().FocusedProductNode(), first);
    EXPECT_EQ(f.EditID1->text(), first->Data.TypeCode);
    EXPECT_EQ(f.LabelPartNo->text(), first->Data.PartNo);

    // A typed search shows every row again.
    f.EditID1->setFocus();
    // The End key changes no text, so the rows are expected back without the search text having
    // been edited.
    QTest::keyClick(f.EditID1, Qt::Key_End);
    EXPECT_EQ(shownRows().size(), static_cast<size_t>(list().Rows().RootCount()));
    EXPECT_FALSE(f.FTreeFilterApplied);
    EXPECT_EQ(counter(), counterOf(list().Rows().RootCount()));
    f.EditID1->clear();
    QTest::keyClick(f.EditID1, Qt::Key_End);
    // With the search box empty the counter starts at 0, although the total after the slash stays.
    EXPECT_EQ(counter(), counterOf(0));
}

TEST_F(ProductTree, WildcardFiltersCombineWithTheNode)
{
    TMainForm &f = start();
    TProductTreeNode *family = findNode([](const TProductTreeNode &n) {
        return n.Data.IsHeading && n.Data.Caption.startsWith(u"Standard cylinders KZB");
    });
    ASSERT_NE(family, nullptr);
    clickNode(family);
    const std::set<const TProductNode *> all = rowsOf(family);

    // Switched on with an empty box, the filter changes nothing until something is typed.
    QTest::mouseClick(f.Filters().ImageFilterTypeOFF, Qt::LeftButton);
    // The two images take turns in one panel: clicking the OFF image switches the filter on and
    // puts the ON image in its place. The panel widens to 122 for the text box and goes back to 22
    // when the filter is switched off.
    EXPECT_FALSE(f.Filters().ImageFilterTypeON->isHidden());
    EXPECT_TRUE(f.Filters().ImageFilterTypeOFF->isHidden());
    EXPECT_EQ(f.Filters().PanelFilterType->width(), 122);
    EXPECT_FALSE(f.Tree().ListFilterTimer->isActive());
    EXPECT_EQ(shownRows(), all);

    // Typed in lower case on purpose: the expected rows hold "KZB-12", so the match must not
    // depend on the case typed.
    QTest::keyClicks(f.Filters().EditFilterByType, QStringLiteral("kzb-12"));
    EXPECT_TRUE(f.Tree().ListFilterTimer->isActive());
    f.Tree().ListFilterTimerTimer();
    const auto kzb12 = [](const TProductData &d) { return d.TypeCode.contains(u"KZB-12"); };
    const std::set<const TProductNode *> matching = rowsOf(family, kzb12);
    // The sample must hold both matching and other rows in this family, or the comparison would
    // prove nothing. The first matching row is also read further down, which needs a set that
    // isn't empty.
    ASSERT_FALSE(matching.empty());
    ASSERT_LT(matching.size(), all.size());
    EXPECT_EQ(shownRows(), matching);
    EXPECT_EQ(counter(), counterOf(matching.size()));
    // Another node keeps the filter.
    clickNode(tree().First());
    EXPECT_EQ(shownRows(), rowsOf(tree().First(), kzb12));

    // The designation filter narrows further; its text is compared in upper case.
    clickNode(family);
    QTest::mouseClick(f.Filters().ImageFilterDesignationOFF, Qt::LeftButton);
    // The first word of a matching row's description, so "Standard cylinder" would give
    // "standard". The set is ordered by address, so the row picked can differ between runs; the
    // expected rows are worked out from the same word and hold for whichever it is.
    const QString word = (*matching.begin())->Data.Description.section(u' ', 0, 0).toLower();
    QTest::keyClicks(f.Filters().EditFilterByDesignation, word);
    f.Tree().ListFilterTimerTimer();
    EXPECT_EQ(shownRows(), rowsOf(family, [&](const TProductData &d) {
                  return kzb12(d) && d.Description.toLower().contains(word);
              }));

    // Switched off, the node's rows come back at once.
    QTest::mouseClick(f.Filters().ImageFilterTypeON, Qt::LeftButton);
    QTest::mouseClick(f.Filters().ImageFilterDesignationON, Qt::LeftButton);
    EXPECT_EQ(f.Filters().PanelFilterType->width(), 22);
    // No timer handler is called before this check: switching off has to take effect within the
    // click.
    EXPECT_EQ(shownRows(), all);

    // The core-range button applies at once.
    QTest::mouseClick(f.BtnFilterCoreRange, Qt::LeftButton);
    EXPECT_TRUE(f.BtnFilterCoreRange->isChecked());
    EXPECT_EQ(shownRows(),
              rowsOf(family, [](const TProductData &d) { return d.RangeCode == u"A"; }));
}

TEST_F(ProductTree, FilterNodeShowsItsListWhateverTheOtherFilters)
{
    TMainForm &f = start();
    QToolButton *button = f.BtnFilterProductList[2];
    button->setText(QStringLiteral("F2"));
    button->setProperty("AltRender", true);
    // This text, and not the button's own "F2", is expected as the caption of the button's tree
    // node.
    button->setProperty("HelpKeyword", QStringLiteral("Our valves"));
    button->show();
    std::set<const TProductNode *> listed;
    // Marks rows 0, 7, 14 and so on, under the same index 2 as the button. The marks are set
    // straight in the row data, and the pointers are compared later, so the list must not be
    // rebuilt from here on.
    for (int i = 0; i < list().Rows().RootCount(); i += 7) {
        TProductNode *r = list().Rows().RootAt(i);
        r->Data.InFilterList[2] = true;
        listed.insert(r);
    }
    // The button was set up after the tree was built, so the tree is built again before its node,
    // id 8502 for index 2, is looked up.
    f.Tree().BuildProductTree();
    TProductTreeNode *node =
        findNode([](const TProductTreeNode &n) { return n.Data.NodeId == 8502; });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Data.Caption, "Our valves");
    EXPECT_EQ(node->Parent(), nullptr);

    // Set by code, which emits no clicked signal, so the filter is on when the node is clicked and
    // the node's list must still come out whole.
    f.BtnFilterCoreRange->setChecked(true);
    clickNode(node);
    EXPECT_EQ(shownRows(), listed);
    EXPECT_TRUE(f.Tree().ButtonSearchTreeNodeInQuobel->isHidden());
    // The list-filter timer then applies the other filters too.
    f.Tree().ListFilterTimerTimer();
    std::set<const TProductNode *> quick;
    for (const TProductNode *r : listed) {
        if (r->Data.RangeCode == u"A")
            quick.insert(r);
    }
    // At least one listed row must fall to the core-range filter, otherwise the check below
    // couldn't tell whether it was applied.
    ASSERT_LT(quick.size(), listed.size());
    EXPECT_EQ(shownRows(), quick);
    EXPECT_EQ(counter(), counterOf(quick.size()));

    // Pressing the filter button itself filters the node's rows.
    f.BtnFilterCoreRange->setChecked(false);
    clickNode(tree().First());
    QTest::mouseClick(button, Qt::LeftButton);
    std::set<const TProductNode *> both;
    for (const TProductNode *r : rowsOf(tree().First())) {
        if (r->Data.InFilterList[2])
            both.insert(r);
    }
    EXPECT_EQ(shownRows(), both);
}

TEST_F(ProductTree, TreeFilterNarrowsTheTreeUntilTheBoxIsEmptied)
{
    TMainForm &f = start();
    QLineEdit *box = f.Filters().EditTreeSearch;
    EXPECT_TRUE(f.Filters().FTreeSearchHintShown);
    // The hint is real text in the box and not a placeholder, so it has to be gone before typing,
    // or it would become part of the filter.
    EXPECT_EQ(box->text(), f.LabelSearchFor->text() + QStringLiteral("..."));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(f.Filters().FTreeSearchHintShown);
    EXPECT_TRUE(box->text().isEmpty());
    f.Filters().TreeFilterTimerTimer(); // the emptied box applies no filter
    QTest::keyClicks(box, QStringLiteral("val"));
    EXPECT_TRUE(f.Filters().TreeFilterTimer->isActive());
    auto *clear = box->findChild<QAction *>(QStringLiteral("EditTreeSearchRightButton"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    f.Filters().TreeFilterTimerTimer();
    // The filter text is kept in upper case, "val" as "VAL", which is why the captions below are
    // raised to upper case before comparing.
    EXPECT_EQ(f.Filters().FTreeFilterText, "VAL");

    // Every shown node matches or leads to a match, and the whole filtered tree is open.
    int shown = 0;
    int hidden = 0;
    tree().ForEach([&](TProductTreeNode *n) {
        if (!n->IsShown()) {
            ++hidden;
            return;
        }
        ++shown;
        bool leads = n->Data.Caption.toUpper().contains(u"VAL");
        // A node whose own caption doesn't match may stay only as the way to a shown match below
        // it.
        TProductTreeModel::ForSubtree(n, [&](TProductTreeNode *d) {
            leads = leads || (d->IsShown() && d->Data.Caption.toUpper().contains(u"VAL"));
        });
        EXPECT_TRUE(leads) << n->Data.Caption.toStdString();
        // ChildCount counts the node's children, rowCount those the model gives the view. A match
        // whose children are all filtered out has nothing to open and is left out of the check.
        if (n->ChildCount() > 0 && tree().rowCount(tree().IndexFromNode(n)) > 0) {
            EXPECT_TRUE(f.ProductTree->isExpanded(tree().IndexFromNode(n)));
        }
    });
    // Keeps the loop above from passing on a tree that is empty or was hardly filtered; the whole
    // tree has 1651 nodes.
    EXPECT_GT(shown, 10);
    EXPECT_GT(hidden, 1000);

    // Emptying the box brings the whole tree back, open one level.
    box->selectAll();
    // One key press removes the selected text, so the box is emptied by typing as a user would and
    // not by a call.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(clear->isVisible());
    f.Filters().TreeFilterTimerTimer();
    EXPECT_TRUE(f.Filters().FTreeFilterText.isEmpty());
    int all = 0;
    tree().ForEach([&](TProductTreeNode *n) { all += n->IsShown() ? 1 : 0; });
    EXPECT_EQ(all, tree().Count());
    const QModelIndex root = tree().IndexFromNode(tree().First());
    EXPECT_TRUE(f.ProductTree->isExpanded(root));
    EXPECT_FALSE(f.ProductTree->isExpanded(tree().index(0, 0, root)));

    // A typed search resets an applied filter and shows the hint again.
    QTest::keyClicks(box, QStringLiteral("val"));
    f.Filters().TreeFilterTimerTimer();
    f.EditID1->setFocus();
    // The tree filter's handler isn't called after this key: typing in the search field must
    // itself drop the filter.
    QTest::keyClicks(f.EditID1, QStringLiteral("1"));
    EXPECT_TRUE(f.Filters().FTreeFilterText.isEmpty());
    EXPECT_TRUE(f.Filters().FTreeSearchHintShown);
    all = 0;
    tree().ForEach([&](TProductTreeNode *n) { all += n->IsShown() ? 1 : 0; });
    EXPECT_EQ(all, tree().Count());
}

TEST_F(ProductTree, PhasedOutNodeRebuildsListAndTree)
{
    TMainForm &f = start();
    const int rows = list().Rows().RootCount();
    // Looks the node up anew at each use, since a rebuild of the tree makes a pointer kept from
    // before unusable.
    const auto outdatedNode = [&] {
        return findNode([](const TProductTreeNode &n) { return n.Data.NodeId == 9999; });
    };
    ASSERT_FALSE(outdatedNode()->Checked);

    // Before the first click into the list nothing is rebuilt.
    f.Start().FSearchFieldUntouched = true;
    tree().setData(tree().IndexFromNode(outdatedNode()), Qt::Checked, Qt::CheckStateRole);
    // Lets queued work run first. Without it the row count below could be unchanged merely because
    // a rebuild was still waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Settings->CheckBoxOutdatedProducts->isChecked());
    EXPECT_EQ(list().Rows().RootCount(), rows);

    f.Search().ResetSearchFields();
    // Unchecked first so that the next check is a real change of state, this time after the search
    // fields were reset, when the rebuild is expected.
    tree().setData(tree().IndexFromNode(outdatedNode()), Qt::Unchecked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Settings->CheckBoxOutdatedProducts->isChecked());
    tree().setData(tree().IndexFromNode(outdatedNode()), Qt::Checked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Settings->CheckBoxOutdatedProducts->isChecked());
    const int withOutdated = list().Rows().RootCount();
    // The phased-out products come on top of the earlier rows, none of which may be lost or
    // replaced.
    EXPECT_EQ(withOutdated, rows + f.FTables->FOutdatedProducts.Count());
    // The tree was built again, its node checked like the setting.
    EXPECT_TRUE(outdatedNode()->Checked);

    // Clicking the node shows the phased-out rows.
    clickNode(outdatedNode());
    // Taken after the rebuild and the click, so the pointers belong to the rows now in the list.
    const std::set<const TProductNode *> shown = shownRows();
    EXPECT_EQ(shown.size(), static_cast<size_t>(f.FTables->FOutdatedProducts.Count()));
    for (const TProductNode *r : shown)
        EXPECT_EQ(r->Data.ButtonCode, u"O");
}

} // namespace
