/*
 * Blocks the user's ways of changing rows while a run holds the row guard. The constructor
 * collects the controls and actions concerned and connects to the guard; on busy, busyChanged()
 * disables the ones that are enabled, records them, and installs an application-wide event filter
 * for input that has no control. When the guard is released it reverses this from the recorded
 * lists. A close request for the main window is held back in between and sent again at the end.
 */
#include "partslist/forms/RowChangeLock.h"

#include "core/forms/MainForm.h"
#include "partslist/RowChangeGuard.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ServiceCall.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <utility>

namespace {

// Looks at the key alone, not at modifiers, so Shift+Down for extending a selection passes as
// well.
bool isNavigation(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

TRowChangeLock::TRowChangeLock(TRowChangeGuard &guard, TPartListForm &form, TMainForm *mainForm)
    : m_guard(guard), m_form(form), m_mainForm(mainForm)
{
    TPartListForm &f = form;
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.SmartTabs, f.Cut, f.DelAll, f.BtnConsolidate, f.BtnRoundPackagingUnits,
             f.ButtonDeliveryDatePartsList, f.QuickAddButton, f.SortFirst, f.BtnSortUp,
             f.BtnSortDown, f.SortLast, f.Import_From_Wemtal, f.ButtonLoadPL, f.ButtonICCheck,
             f.BtnPartsListAlternatives, f.DownloadAllDatasheets})
        Add(w);
    for (QAction *a :
         {f.PartsListEdit, f.PartsListCut, f.PartsListDeleteAll, f.CopyToList->menuAction(),
          f.CurrentSelectionQuantity->menuAction(), f.ConsolidateSameItems,
          f.AdjusttoPackagingUnits, f.First, f.SortUp, f.SortDown, f.Last})
        Add(a);
    if (mainForm) {
        TMainForm &m = *mainForm;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m.PartsListCommands().BtnAddToPartsList, m.BtnAddToPartsListMulti,
                 m.PartsListCommands().BtnInsertAfterInPartslist,
                 m.PartsListCommands().BtnInsertBeforeInPartslist,
                 m.PartsListCommands().BtnInsertAfterInPartslistMulti,
                 m.PartsListCommands().BtnInsertBeforeInPartslistMulti,
                 m.PartsListCommands().BtnExchangeInPartslist})
            Add(w);
        // The menus may be null, and menuAction() must not be called on a null menu. Add() skips
        // the null action.
        for (QMenu *menu :
             {m.PartsListCommands().DeleteAllEntriesInPartsList, m.PartsListCommands().Add2PL})
            Add(menu ? menu->menuAction() : nullptr);
        // The entries are numbered from 1, so slot 0 of PL is not used here.
        for (int n = 1; n <= TPartListForm::kListCount; ++n)
            Add(m.PartsListCommands().PL[static_cast<size_t>(n)]);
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

bool TRowChangeLock::inLists(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    // isAncestorOf() is false for ListArea itself and for widgets in another window, so a dialog
    // opened over the lists keeps its keys.
    return w && m_form.ListArea->isAncestorOf(w);
}

bool TRowChangeLock::inWindows(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // window() gives the nearest top-level widget. A dialog is its own window even when it is a
    // child of one of the two, and so does not count.
    const QWidget *window = w->window();
    return window == &m_form || (m_mainForm && window == m_mainForm.data());
}

bool TRowChangeLock::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Function keys are stopped wherever the focus is, other keys just inside the lists: F5 is
        // swallowed everywhere, Delete in a list is swallowed, Down in a list goes through.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return true;
        return inLists(watched) && !isNavigation(key);
    }
    case QEvent::MouseButtonDblClick:
        return inLists(watched);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (!inWindows(watched))
            return false;
        event->ignore();
        return true;
    case QEvent::Close:
        if (!m_mainForm || watched != m_mainForm.data())
            return false;
        m_closeAsked = true;
        m_guard.RequestStop();
        // A web request the run waits for is given up as well.
        if (ServiceCall::Busy())
            ServiceCall::AbandonAll();
        // A close event starts out accepted, so returning true without ignore() would let the
        // window close in the middle of the run.
        event->ignore();
        return true;
    default:
        return false;
    }
}

void TRowChangeLock::busyChanged(bool busy)
{
    if (busy) {
        qApp->installEventFilter(this);
        for (const QPointer<QWidget> &w : m_widgets) {
            // WA_ForceDisabled marks a widget that was disabled itself, while isEnabled() is also
            // false when just a parent is disabled. A control greyed through its parent is thus
            // still locked and recorded, and stays locked if the parent is enabled during the run.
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
    // Comes after the enabling loops, because rows and selection may have changed and the recorded
    // states may no longer fit them.
    m_form.UpdateSelectionCommands();
    qApp->removeEventFilter(this);
    // The exchange clears the request, so that a later run does not close the window again. The
    // call is queued, so the close happens from the event loop and not inside the guard's signal,
    // with the filter already removed.
    if (std::exchange(m_closeAsked, false) && m_mainForm)
        QMetaObject::invokeMethod(m_mainForm, "close", Qt::QueuedConnection);
}
