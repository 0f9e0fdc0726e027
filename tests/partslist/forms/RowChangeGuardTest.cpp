// While a run over a list holds the rows, the commands of both windows that change rows or
// lists do nothing and their controls are disabled; afterwards they come back as they were.
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListRowsFixture.h"
#include "partslist/forms/SmartTabs.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Checks the hold on the parts-list rows from two sides: what is refused and disabled while a
// TRowChangeGuard::Hold is alive, and what closing the program does meanwhile. Both tests fetch
// the guard from PartListForm->RowGuard() after start(), and end the hold by destroying it, one by
// leaving a scope and the other by reset(). The state after that point matters as much as the
// state during it, because the release has to give the controls back.
class RowChangeGuard : public PartsListRowsFixture
{
};

} // namespace

TEST_F(RowChangeGuard, HeldRowsRefuseEveryChangeAndGiveTheControlsBack)
{
    TMainForm &f = start();
    selectArticles({0, 1});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    f.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    selectRows(1, {0});
    ASSERT_TRUE(PartListForm->Cut->isEnabled());
    PartListForm->ButtonICCheck->setEnabled(false); // disabled for a reason of its own

    TRowChangeGuard &guard = PartListForm->RowGuard();
    QSignalSpy busy(&guard, &TRowChangeGuard::BusyChanged);
    {
        const TRowChangeGuard::Hold hold(guard);
        // A hold inside a hold must not signal again: the count stays at 1 here and is 2 after the
        // block, one signal for the start and one for the end.
        const TRowChangeGuard::Hold nested(guard);
        EXPECT_EQ(busy.count(), 1);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 PartListForm->Cut, PartListForm->DelAll, PartListForm->QuickAddButton,
                 PartListForm->SmartTabs, PartListForm->ButtonLoadPL,
                 f.PartsListCommands().BtnAddToPartsList,
                 f.PartsListCommands().BtnInsertAfterInPartslist,
                 f.PartsListCommands().BtnExchangeInPartslist})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QAction *a : {PartListForm->PartsListCut, PartListForm->CopyToList->menuAction(),
                           f.PartsListCommands().PL[3], f.PartsListCommands().Add2PL->menuAction()})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

        // Every way in, with and without a control.
        f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
        f.PartsListCommands().DMAdd2Partslist[1]->trigger();
        f.PartsListCommands().ExchangeInPartsList(0);
        f.PartsListCommands().DelAllPLClick(2);
        f.PartsListCommands().PL1Click(3);
        PartListForm->DeleteSelectedClick();
        EXPECT_FALSE(PartListForm->LoadListFile(dir.path() + "/any.PRX", 1));
        // A selection made meanwhile does not enable the row commands.
        selectRows(1, {1});
        EXPECT_FALSE(PartListForm->SortUp->isEnabled());
    }
    EXPECT_EQ(busy.count(), 2);
    // Both lists had two rows before the hold, so an add or a deletion that slipped through would
    // change a count.
    EXPECT_EQ(list(1).Count(), 2);
    EXPECT_EQ(list(2).Count(), 2);
    EXPECT_EQ(PartListForm->CurrentList(), 1);
    EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "100");
    for (QWidget *w : std::initializer_list<QWidget *>{PartListForm->Cut, PartListForm->SortFirst,
                                                       PartListForm->SmartTabs,
                                                       f.PartsListCommands().BtnAddToPartsList})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(PartListForm->SortUp->isEnabled());
    // It was off before the hold, so a release that simply enabled everything would fail here.
    EXPECT_FALSE(PartListForm->ButtonICCheck->isEnabled());
}

TEST_F(RowChangeGuard, AProgramCloseDuringARunStopsTheRunAndClosesAfterIt)
{
    TMainForm &f = start();
    f.show();
    TRowChangeGuard &guard = PartListForm->RowGuard();
    // On the heap, so that the hold can end between the close and the wait for it.
    auto hold = std::make_unique<TRowChangeGuard::Hold>(guard);
    // Cleared first, so that the true found below can only come from close().
    PartListForm->FCancel = false;
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(PartListForm->FCancel);
    hold.reset();
    QTRY_VERIFY(!f.isVisible());
}
