// The list operations of the parts-list window on its current list: what they take from the
// list and its selection and what they put back.
#include "core/forms/LanguageSwitch.h"
#include "partslist/forms/DeleteAll.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListRowsFixture.h"
#include "partslist/forms/SmartTabs.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class ListOperations : public PartsListRowsFixture
{
protected:
    // List 1 with these quantities; part number "P<i>" and ID1 "I<i>".
    void quantities(const QStringList &qs)
    {
        std::vector<TPartsListRow> rows;
        for (int i = 0; i < qs.size(); ++i) {
            TPartsListRow r =
                row(qs[i], QStringLiteral("P%1").arg(i), QStringLiteral("I%1").arg(i));
            r.SubItems[SubItem::RowNo] = QString::number(i + 1);
            rows.push_back(r);
        }
        fill(1, rows);
    }
    static void answer(bool yes, bool checked = false)
    {
        MessageDialogs::QueueAnswer({yes, checked});
    }
    static QAction *entry(QMenu *menu, const char *name)
    {
        return menu->findChild<QAction *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(ListOperations, SortingAsksFirstAndKeepsSelectionAndEveryRow)
{
    start();
    quantities({"10", "9", "abc"});
    selectRows(1, {1});
    form->EditID1->setText("UNTOUCHED");
    QHeaderView *header = view(1).horizontalHeader();

    // Answered No: nothing moves, no arrow.
    PartListForm->ListViewColumnClick(1, PartsListColumn::Quantity);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Really sort by >" +
                                    list(1).headerData(0, Qt::Horizontal).toString() +
                                    "<\r\n\r\nNote: there is no undo possible");
    EXPECT_EQ(column(1, 0), QStringList({"10", "9", "abc"}));
    EXPECT_FALSE(header->isSortIndicatorShown());

    // The first sort of column 0 is descending, the next one ascending.
    answer(true);
    PartListForm->ListViewColumnClick(1, PartsListColumn::Quantity);
    const QStringList descending = column(1, 0);
    EXPECT_EQ(descending.indexOf("10"), descending.indexOf("9") - 1);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    // A down arrow, which the header draws for Qt's ascending order.
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The selected row is still selected and shows no article.
    ASSERT_EQ(view(1).SelectedCount(), 1);
    EXPECT_EQ(list(1).Row(view(1).FirstSelectedRow()).Caption, "9");
    EXPECT_EQ(form->EditID1->text(), "UNTOUCHED");
    answer(true);
    PartListForm->ListViewColumnClick(1, PartsListColumn::Quantity);
    const QStringList ascending = column(1, 0);
    EXPECT_EQ(ascending.indexOf("9"), ascending.indexOf("10") - 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Texts that compare inconsistently: every row stays, once.
    for (const QStringList &set :
         {QStringList{"10", "9", "1a"}, QStringList{"b", "10", "A", "9", "", "a", "-1", "x1"}}) {
        quantities(set);
        answer(true);
        PartListForm->ListViewColumnClick(1, PartsListColumn::Quantity);
        QStringList sorted = column(1, 0);
        QStringList expected = set;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected);
    }
    // Another column sorts ascending first; the arrow moves there.
    answer(true);
    PartListForm->ListViewColumnClick(1, PartsListColumn::PartNo);
    EXPECT_EQ(header->sortIndicatorSection(), PartsListColumn::PartNo);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ListOperations, MovingRowsSelectsThemAtTheirNewPlace)
{
    start();
    quantities({"a", "b", "c", "d", "e"});
    form->EditID1->setText("UNTOUCHED");
    selectRows(1, {1, 2});
    PartListForm->SortUp->trigger();
    EXPECT_EQ(column(1, 0), QStringList({"b", "c", "a", "d", "e"}));
    EXPECT_EQ(view(1).SelectedRows(), std::vector<int>({0, 1}));
    EXPECT_FALSE(PartListForm->FMoved); // cleared by the selection it made
    PartListForm->SortLastClick();
    EXPECT_EQ(column(1, 0), QStringList({"a", "d", "e", "b", "c"}));
    EXPECT_EQ(view(1).SelectedRows(), std::vector<int>({3, 4}));
    EXPECT_EQ(form->EditID1->text(), "UNTOUCHED");
    // The row numbers stay with their rows.
    EXPECT_EQ(column(1, PartsListColumn::RowNo), QStringList({"1", "4", "5", "2", "3"}));

    // A held button moves at once and then every 350 ms until it is released.
    selectRows(1, {0});
    QTest::mousePress(PartListForm->BtnSortDown, Qt::LeftButton);
    EXPECT_EQ(column(1, 0), QStringList({"d", "a", "e", "b", "c"}));
    EXPECT_TRUE(PartListForm->Timer1->isActive());
    EXPECT_EQ(PartListForm->Timer1->interval(), 350);
    // Released after the timer's first tick, however late a loaded machine delivers it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(1, 0).indexOf("a") != 1; }, 30000));
    QTest::mouseRelease(PartListForm->BtnSortDown, Qt::LeftButton);
    EXPECT_FALSE(PartListForm->Timer1->isActive());
    EXPECT_EQ(column(1, 0).indexOf("a"), 2);
    EXPECT_EQ(PartListForm->FRepeatDirection, 0);
}

TEST_F(ListOperations, ConsolidateRoundUpAndMultiply)
{
    start();
    const auto rowWith = [](const char *q, const char *id1, const char *id2, const char *pu) {
        TPartsListRow r = row(q, "1", id1, id2);
        r.SubItems[SubItem::PU] = pu;
        return r;
    };
    const std::vector<TPartsListRow> rows = {
        rowWith("2", "ab", "x", ""), rowWith("3", "AB", "X", ""), rowWith("1", "", "", ""),
        rowWith("4", "", "", ""),    rowWith("5", "cd", "", "1"), rowWith("6", "cd", "", "1")};

    // Cancelled: nothing changes.
    fill(1, rows);
    answer(false);
    PartListForm->BtnConsolidate->click();
    EXPECT_EQ(list(1).Count(), 6);
    // "ab" and "AB" merge, empty ID1 never do; without the box the unit-1 rows merge too.
    answer(true, false);
    PartListForm->BtnConsolidate->click();
    EXPECT_EQ(column(1, 0), QStringList({"5", "1", "4", "11"}));
    // With the box a packaging unit of "1" takes nothing in, an empty one does.
    fill(1, rows);
    answer(true, true);
    PartListForm->ConsolidateSameItems->trigger();
    EXPECT_EQ(column(1, 0), QStringList({"5", "1", "4", "5", "6"}));
    EXPECT_EQ(PartListForm->SmartTabs->tabText(0), "Parts list 1[5]");
    // A quantity that is no number stops there with the conversion error; merged stays merged.
    fill(1, {rowWith("1", "a", "", ""), rowWith("2", "a", "", ""), rowWith("x", "b", "", ""),
             rowWith("3", "b", "", "")});
    answer(true);
    EXPECT_THROW(PartListForm->BtnConsolidateClick(), EConvertError);
    EXPECT_EQ(column(1, 0), QStringList({"3", "x", "3"}));

    // Rounding up to the packaging unit, every row, selected or not.
    fill(1, {rowWith("7", "", "", "5"), rowWith("10", "", "", "5"), rowWith("0", "", "", "5"),
             rowWith("7", "", "", "0"), rowWith("7", "", "", ""), rowWith("x", "", "", "5")});
    PartListForm->BtnRoundPackagingUnits->click();
    EXPECT_EQ(column(1, 0), QStringList({"10", "10", "0", "7", "7", "x"}));

    // Multiplying the selected rows.
    fill(1, {row("2", "a"), row("2147483647", "b"), row("abc", "c"), row("4", "d")});
    selectRows(1, {0, 1, 2});
    QMenu *menu = PartListForm->CurrentSelectionQuantity;
    entry(menu, "MnuMulitplyQuantity")->trigger();
    EXPECT_EQ(column(1, 0), QStringList({"4", "2147483647", "abc", "4"}));
    PartListForm->PopupMenuPartsListPopup();
    FileDialogs::QueueAnswer("3");
    entry(menu, "x0")->trigger();
    EXPECT_EQ(FileDialogs::LastRequest().prompt, "x");
    EXPECT_EQ(FileDialogs::LastRequest().title, menu->title().remove(u'&'));
    EXPECT_TRUE(FileDialogs::LastRequest().title.endsWith(
        "[3] > " + list(1).headerData(0, Qt::Horizontal).toString() + ".."));
    EXPECT_EQ(column(1, 0), QStringList({"12", "2147483647", "abc", "4"}));
    FileDialogs::QueueAnswer(std::nullopt);
    entry(menu, "x0")->trigger();
    EXPECT_EQ(column(1, 0), QStringList({"12", "2147483647", "abc", "4"}));
    EXPECT_EQ(view(1).SelectedRows(), std::vector<int>({0, 1, 2}));
}

TEST_F(ListOperations, CopyDeleteAndTheMenuCaptions)
{
    start();
    quantities({"1", "2", "3", "4"});
    selectRows(1, {1, 3});
    PartListForm->PopupMenuPartsListPopup();
    EXPECT_EQ(PartListForm->PartsListCut->text(), PartListForm->Cut->toolTip() + " [2]");
    EXPECT_EQ(PartListForm->CopyToList->title(), form->Language().GetProgramString(198) +
                                                     " [2] > " + form->Language().FTexts.FTextCopy +
                                                     "..");

    // Copies to the own list come at its end with their source's row numbers.
    PartListForm->CopyToListEntries[1]->trigger();
    EXPECT_EQ(column(1, 0), QStringList({"1", "2", "3", "4", "2", "4"}));
    EXPECT_EQ(column(1, PartsListColumn::RowNo), QStringList({"1", "2", "3", "4", "2", "4"}));
    PartListForm->CopyToListEntries[5]->trigger();
    EXPECT_EQ(column(5, 0), QStringList({"2", "4"}));
    EXPECT_EQ(PartListForm->SmartTabs->tabText(4), "Parts list 5[2]");

    // Deleting from the middle selects the row that moved up; the last rows leave none.
    selectRows(1, {1, 2});
    PartListForm->Cut->click();
    EXPECT_EQ(column(1, 0), QStringList({"1", "4", "2", "4"}));
    EXPECT_EQ(view(1).SelectedRows(), std::vector<int>({1}));
    selectRows(1, {2, 3});
    PartListForm->DeleteSelectedClick();
    EXPECT_EQ(list(1).Count(), 2);
    EXPECT_EQ(view(1).SelectedCount(), 0);
    EXPECT_FALSE(PartListForm->Cut->isEnabled());
}

TEST_F(ListOperations, TheDeleteListsDialogProposesTheCurrentList)
{
    start();
    for (int n : {2, 4, 6})
        fill(n, {row("1", "a"), row("2", "b")});
    PartListForm->SetCurrentList(2);
    PartListForm->SetListName(4, "Machine");
    TPartsListFormDeleteAllItems *dialog = nullptr;
    QTimer::singleShot(0, [&] {
        dialog = qobject_cast<TPartsListFormDeleteAllItems *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(dialog->CBPartslist(n)->isChecked(), n == 2) << n;
        EXPECT_EQ(dialog->CBPartslist(4)->text(), "Machine[2]");
        EXPECT_EQ(dialog->windowTitle(), PartListForm->DelAll->toolTip() + "?");
        dialog->CBPartslist(4)->setChecked(true);
        dialog->CheckBoxResetSelectedNames->setChecked(true);
        dialog->Button1->click();
    });
    PartListForm->DelAll->click();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(list(2).Count(), 0);
    EXPECT_EQ(list(4).Count(), 0);
    EXPECT_EQ(list(6).Count(), 2);
    EXPECT_EQ(PartListForm->ListName(4), form->PartsListCommands().Label_PartsList->text() + "4");
    EXPECT_EQ(PartListForm->SmartTabs->tabText(5), "Parts list 6[2]");

    // Select all, then cancelled: nothing is emptied.
    QTimer::singleShot(0, [&] {
        dialog->CheckBoxSelectAll->click();
        for (int n = 1; n <= 10; ++n)
            EXPECT_TRUE(dialog->CBPartslist(n)->isChecked());
        dialog->ButtonCancel->click();
    });
    PartListForm->DelAllClick();
    EXPECT_EQ(list(6).Count(), 2);
}
