#include "partslist/forms/PartsListRunPanel.h"

#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <vector>

namespace {
constexpr QSize kLeastPanelSize(300, 110);
} // namespace

// The commands that change rows or lists, locked for the run: their controls disabled (and
// enabled again afterwards, those that were enabled), the lists' editing, keys and double
// clicks, files dropped on either window, and the function keys' quick actions. A close of
// the main window meanwhile cancels the run and closes the window once the run is over.
struct TListRunPanel::Lock : QObject
{
    Lock(TPartListForm &form, TMainForm *mainForm) : m_form(form), m_mainForm(mainForm)
    {
        TPartListForm &f = form;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 f.SmartTabs, f.Cut, f.DelAll, f.BtnConsolidate, f.BtnRoundPackagingUnits,
                 f.ButtonDeliveryDatePartsList, f.QuickAddButton, f.SortFirst, f.BtnSortUp,
                 f.BtnSortDown, f.SortLast, f.Import_From_Wemtal, f.ButtonLoadPL, f.ButtonICCheck,
                 f.BtnPartsListAlternatives, f.DownloadAllDatasheets})
            disable(w);
        for (QAction *a :
             {f.PartsListEdit, f.PartsListCut, f.PartsListDeleteAll, f.CopyToList->menuAction(),
              f.CurrentSelectionQuantity->menuAction(), f.ConsolidateSameItems,
              f.AdjusttoPackagingUnits, f.First, f.SortUp, f.SortDown, f.Last})
            disable(a);
        if (mainForm) {
            TMainForm &m = *mainForm;
            for (QWidget *w : std::initializer_list<QWidget *>{
                     m.BtnAddToPartsList, m.BtnAddToPartsListMulti, m.BtnInsertAfterInPartslist,
                     m.BtnInsertBeforeInPartslist, m.BtnInsertAfterInPartslistMulti,
                     m.BtnInsertBeforeInPartslistMulti, m.BtnExchangeInPartslist})
                disable(w);
            for (QMenu *menu : {m.DeleteAllEntriesInPartsList, m.Add2PL})
                disable(menu ? menu->menuAction() : nullptr);
            for (int n = 1; n <= TPartListForm::kListCount; ++n)
                disable(m.PL[static_cast<size_t>(n)]);
        }
        for (int n = 1; n <= TPartListForm::kListCount; ++n) {
            TEditableListView *view = f.ListView(n);
            m_triggers.push_back(view->editTriggers());
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        qApp->installEventFilter(this);
    }

    ~Lock() override
    {
        qApp->removeEventFilter(this);
        for (int n = 1; n <= TPartListForm::kListCount; ++n)
            m_form.ListView(n)->setEditTriggers(m_triggers[static_cast<size_t>(n - 1)]);
        for (const QPointer<QWidget> &w : m_widgets) {
            if (w)
                w->setEnabled(true);
        }
        for (const QPointer<QAction> &a : m_actions) {
            if (a)
                a->setEnabled(true);
        }
        if (m_closeAsked && m_mainForm)
            QMetaObject::invokeMethod(m_mainForm, "close", Qt::QueuedConnection);
    }

    void disable(QWidget *w)
    {
        if (w && !w->testAttribute(Qt::WA_ForceDisabled)) {
            w->setEnabled(false);
            m_widgets.emplace_back(w);
        }
    }
    void disable(QAction *a)
    {
        if (a && a->isEnabled()) {
            a->setEnabled(false);
            m_actions.emplace_back(a);
        }
    }

    bool inLists(QObject *watched) const
    {
        auto *w = qobject_cast<QWidget *>(watched);
        return w && m_form.ListArea->isAncestorOf(w);
    }
    bool inWindows(QObject *watched) const
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        QWidget *window = w->window();
        return window == &m_form || (m_mainForm && window == m_mainForm.data());
    }

    static bool isNavigation(int key)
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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: {
            const int key = static_cast<QKeyEvent *>(event)->key();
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
            m_form.FCancel = true;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

    TPartListForm &m_form;
    QPointer<TMainForm> m_mainForm;
    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<QPointer<QAction>> m_actions;
    std::vector<QAbstractItemView::EditTriggers> m_triggers;
    bool m_closeAsked = false;
};

TListRunPanel::TListRunPanel(TPartListForm &form, const QString &header, const QString &counter,
                             QToolButton *button, bool waitCursor)
    : m_form(form), m_button(button), m_waitCursor(waitCursor)
{
    if (m_button)
        m_button->setEnabled(false);
    form.QuickAddInProgessHeader->setText(header);
    form.QuickAddinProgressNoOfItemsProcessed->setText(counter);
    // A long header wraps; the panel grows to show it whole.
    form.QuickAddInProgessHeader->setWordWrap(true);
    QWidget *panel = form.PanelQuickAddInProgress;
    panel->adjustSize();
    panel->resize(panel->size().expandedTo(kLeastPanelSize));
    panel->move((form.width() - panel->width()) / 2, (form.height() - panel->height()) / 2);
    panel->show();
    panel->raise();
    form.FCancel = false;
    m_lock = std::make_unique<Lock>(form, MainForm);
    if (m_waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

TListRunPanel::~TListRunPanel()
{
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_lock.reset();
    m_form.PanelQuickAddInProgress->hide();
    if (m_button)
        m_button->setEnabled(true);
}

bool TListRunPanel::Cancelled() const
{
    return m_form.FCancel;
}

TRunHooks TListRunPanel::Hooks() const
{
    TRunHooks hooks;
    hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
    hooks.Cancelled = [this] { return Cancelled(); };
    hooks.ShowCounter = [this](const QString &counter) {
        m_form.QuickAddinProgressNoOfItemsProcessed->setText(counter);
    };
    return hooks;
}

void TListRunPanel::Pause(int milliseconds) const
{
    if (milliseconds <= 0 || Cancelled())
        return;
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    QObject::connect(m_form.ButtonCancel, &QPushButton::clicked, &wait, &QEventLoop::quit,
                     Qt::QueuedConnection);
    wait.exec();
}
