#include "partslist/forms/RowChangeLock.h"

#include "core/forms/MainForm.h"
#include "partslist/RowChangeGuard.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TRowChangeLock::TRowChangeLock(TRowChangeGuard &guard, TPartListForm &form, TMainForm *mainForm)
    : m_form(form)
{
    TPartListForm &f = form;
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.SmartTabs, f.Cut, f.DelAll, f.BtnConsolidate, f.BtnRoundPackagingUnits,
             f.ButtonDeliveryDatePartsList, f.QuickAddButton, f.SortFirst, f.BtnSortUp,
             f.BtnSortDown, f.SortLast, f.Import_From_Wemtal, f.ButtonLoadPL, f.ButtonICCheck,
             f.BtnPartsListAlternatives})
        Add(w);
    for (QAction *a :
         {f.PartsListEdit, f.PartsListCut, f.PartsListDeleteAll, f.CopyToList->menuAction(),
          f.CurrentSelectionQuantity->menuAction(), f.ConsolidateSameItems,
          f.AdjusttoPackagingUnits, f.First, f.SortUp, f.SortDown, f.Last})
        Add(a);
    if (mainForm) {
        TMainForm &m = *mainForm;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m.BtnAddToPartsList, m.BtnAddToPartsListMulti, m.BtnInsertAfterInPartslist,
                 m.BtnInsertBeforeInPartslist, m.BtnInsertAfterInPartslistMulti,
                 m.BtnInsertBeforeInPartslistMulti, m.BtnExchangeInPartslist})
            Add(w);
        for (QMenu *menu : {m.DeleteAllEntriesInPartsList, m.Add2PL})
            Add(menu ? menu->menuAction() : nullptr);
        for (int n = 1; n <= TPartListForm::kListCount; ++n)
            Add(m.PL[static_cast<size_t>(n)]);
    }
    connect(&guard, &TRowChangeGuard::BusyChanged, this, &TRowChangeLock::busyChanged);
}

void TRowChangeLock::Add(QWidget *control)
{
    if (control)
        m_widgets.emplace_back(control);
}

void TRowChangeLock::Add(QAction *command)
{
    if (command)
        m_actions.emplace_back(command);
}

void TRowChangeLock::busyChanged(bool busy)
{
    if (busy) {
        for (const QPointer<QWidget> &w : m_widgets) {
            if (w && !w->testAttribute(Qt::WA_ForceDisabled)) {
                w->setEnabled(false);
                m_disabledWidgets.push_back(w);
            }
        }
        for (const QPointer<QAction> &a : m_actions) {
            if (a && a->isEnabled()) {
                a->setEnabled(false);
                m_disabledActions.push_back(a);
            }
        }
        return;
    }
    for (const QPointer<QWidget> &w : m_disabledWidgets) {
        if (w)
            w->setEnabled(true);
    }
    for (const QPointer<QAction> &a : m_disabledActions) {
        if (a)
            a->setEnabled(true);
    }
    m_disabledWidgets.clear();
    m_disabledActions.clear();
    m_form.UpdateSelectionCommands();
}
