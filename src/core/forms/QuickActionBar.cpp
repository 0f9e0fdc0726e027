// The quick actions of the main window: the menus and tool buttons of clipboard monitoring
// and the Return key, their check marks and button images, the Return-key actions, and the
// application-wide key filter that runs the function keys in every window of the program.
#include "core/forms/QuickActionBar.h"

#include "core/QuickActions.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormActionTargets.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingTargets.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/NamedWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A tool-bar picture: the glyph on a light square, greyed while the switch is off.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption, bool checked = false)
{
    // The object name is the key under which CreateComponents registers the item and by which
    // ActionItem finds it later, so renaming one here means renaming it in each list of names that
    // looks it up.
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

QMenu *subMenu(QMenu *menu, const char *name, const QString &caption)
{
    auto *sub = new QMenu(caption, menu);
    sub->setObjectName(QString::fromLatin1(name));
    menu->addMenu(sub);
    // The entry that opens the submenu gets a check mark of its own, which ActionOnClipboard sets
    // as a summary of the items inside. The object name goes to the menu and not to this entry,
    // which is why the registration loop in CreateComponents passes over it.
    sub->menuAction()->setCheckable(true);
    return sub;
}

// Stands in for the thread keyboard hook: it sees the keys of every window of the program,
// dialogs and open menus included, once each (as their window receives them), and passes
// every key on.
class TKeyboardHook : public QObject
{
public:
    TKeyboardHook(TMainForm &form) : QObject(&form), m_form(form) {}

protected:
    // Sorts key events by receiver. Qt delivers a key to the window object first and then to
    // widgets, so testing for the window type counts each function key once, however many widgets
    // see it afterwards. Return is taken at the main form itself, which it reaches only when the
    // focused control and its parents left it unhandled.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (watched->isWindowType()) {
            // A function key runs when it is released or repeats, never at its first press.
            const int k = key->key();
            // True when the key was already down before this event. Tapping F3 gives a press
            // (false) and a release (true), so the action runs once. Holding it through two
            // repeats runs it at each repeated press and at the final release, three times in all;
            // the releases that belong to repeats do not count.
            const bool wasDown =
                type == QEvent::KeyRelease ? !key->isAutoRepeat() : key->isAutoRepeat();
            // Qt numbers the function keys consecutively, so the subtraction maps F1 to 1 and F12
            // to 12.
            if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && wasDown)
                m_form.QuickActions().RunFunctionKeyAction(k - Qt::Key_F1 + 1);
        } else if (watched == &m_form && type == QEvent::KeyPress &&
                   (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Return that no control of the window took: the window's dialog key.
            if (!m_form.Search().FOrderIdPending)
                m_form.QuickActions().RunReturnKeyAction();
        }
        // False lets the event go on to its receiver, also after an action was run.
        return false;
    }

private:
    TMainForm &m_form;
};

} // namespace

// Only keeps the form. The menus, items and buttons that the other methods use without a null
// check exist after CreateComponents, which therefore has to run first.
TQuickActionBar::TQuickActionBar(TMainForm &form) : m_form(form) {}

// --- components ----------------------------------------------------------------------------

void TQuickActionBar::CreateComponents()
{
    PanelBottomBar = NewNamed<QWidget>(m_form.PanelClient, "PanelBottomBar");
    auto *bar = new QHBoxLayout(PanelBottomBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    if (auto *client = qobject_cast<QVBoxLayout *>(m_form.PanelClient->layout()))
        client->addWidget(PanelBottomBar);

    // Each call adds its bar to the right of the earlier ones, so the order of the calls below is
    // the order on screen.
    const auto toolBar = [this, bar](const char *name) {
        auto *t = NewNamed<QToolBar>(PanelBottomBar, name);
        t->setIconSize(QSize(24, 24));
        t->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->addWidget(t);
        return t;
    };
    const auto toolButton = [](QToolBar *t, const char *name, const QString &caption, QMenu *menu,
                               QToolButton::ToolButtonPopupMode mode) {
        auto *b = NewToolBarControl<QToolButton>(name);
        b->setText(caption);
        b->setAccessibleName(caption);
        b->setToolTip(caption);
        b->setMenu(menu);
        b->setPopupMode(mode);
        t->addWidget(b);
        return b;
    };

    // Clipboard monitoring.
    PopupMenuActionOnClipboard = NewNamed<QMenu>(&m_form, "PopupMenuActionOnClipboard");
    QMenu *m = PopupMenuActionOnClipboard;
    ClipboardMonitoringOnOff =
        menuItem(m, "ClipboardMonitoringOnOff", QStringLiteral("Clipboard monitoring"), true);
    m->addSeparator();
    // The items of this submenu and of the next one are in no action group, so several can be
    // checked at a time.
    AT_Addto = subMenu(m, "AT_Addto", QStringLiteral("If a product is found on clipboard.."));
    menuItem(AT_Addto, "AT_ShippingDate", QStringLiteral("Delivery date"));
    menuItem(AT_Addto, "AT_Partslist", QStringLiteral("Add to parts list"));
    menuItem(AT_Addto, "AT_OnlineBasket", QStringLiteral("Add to basket"));
    menuItem(AT_Addto, "AT_Sorvane", QStringLiteral("Sorvane"));
    DO_DirectlyOpen = subMenu(m, "DO_DirectlyOpen", QStringLiteral("Show.."));
    menuItem(DO_DirectlyOpen, "DO_Documentation", QStringLiteral("Documentation"));
    menuItem(DO_DirectlyOpen, "DO_Datasheet", QStringLiteral("Datasheet"));
    menuItem(DO_DirectlyOpen, "DO_Spareparts", QStringLiteral("Spare parts"));
    menuItem(DO_DirectlyOpen, "DO_Accessories", QStringLiteral("Accessories"));
    menuItem(DO_DirectlyOpen, "DO_LocalCAD", QStringLiteral("CAD"));
    CB_Copybacktoclipboard =
        subMenu(m, "CB_Copybacktoclipboard", QStringLiteral("Copy back to clipboard"));
    {
        // An action group is exclusive by default, so checking one item unchecks the others. The
        // [No action] item belongs to the group and starts checked: picking another item clears
        // it, and ActionOnClipboard needs to look at that one item only.
        auto *group = new QActionGroup(CB_Copybacktoclipboard);
        for (const char *name :
             {"CB_PartNo", "CB_PartNoType", "CB_PartNotypeDesignation",
              "CB_PartNoTypeDesignationPU", "CB_Type", "CB_TypePartNo", "CB_TypePartNoDesignation",
              "CB_Designation", "CB_LineDrawing", "CB_Photo", "CB_Symbol",
              "CB_FullProductinformation", "CB_FullProductinformationTableLine", "PR_Worddocument",
              "PR_Outlookfullinfo", "PR_Outlookmailtableline"})
            group->addAction(menuItem(CB_Copybacktoclipboard, name, QString::fromLatin1(name)));
        CB_DoNothing =
            menuItem(CB_Copybacktoclipboard, "CB_DoNothing", QStringLiteral("[No action]"), true);
        group->addAction(CB_DoNothing);
    }
    m->addSeparator();
    MNU_WindowFlash = menuItem(m, "MNU_WindowFlash", QStringLiteral("Flash window"), true);
    MNU_BringToFront = menuItem(m, "MNU_BringToFront", QStringLiteral("Bring to front"));
    MNU_BringToFrontNotFocused =
        menuItem(m, "MNU_BringToFrontNotFocused", QStringLiteral("Bring to front (not focused)"));
    MNU_ShowMessageWhenPhasedOut = menuItem(m, "MNU_ShowMessageWhenPhasedOut",
                                            QStringLiteral("Message for phased-out products"));

    // Return key.
    PopupMenuActionOnReturn = NewNamed<QMenu>(&m_form, "PopupMenuActionOnReturn");
    m = PopupMenuActionOnReturn;
    RET_Enabled = menuItem(m, "RET_Enabled", QStringLiteral("Action on Return"), true);
    m->addSeparator();
    menuItem(m, "RET_Search", QStringLiteral("Search online"), true);
    for (const char *name :
         {"RET_ShippingDate", "RET_PDF", "RET_CAD", "RET_PDM", "RET_Accessories", "RET_Datasheet",
          "RET_SPC", "RET_UserManual", "RET_Add2Basket", "RET_PL", "RET_Sorvane"})
        menuItem(m, name, QString::fromLatin1(name));
    RET_CopyToClip = subMenu(m, "RET_CopyToClip", QStringLiteral("Copy to clipboard"));
    {
        // Exclusive like the group of the clipboard menu: one copy format at most, or [No action].
        // The other Return items stand outside it and can be combined freely.
        auto *group = new QActionGroup(RET_CopyToClip);
        for (const char *name : {"RET_PartNo", "RET_PartNoType", "RET_PartNoTypeDes",
                                 "RET_PartNoTypeDesPU", "RET_Type", "RET_Des", "RET_LineDrawing",
                                 "RET_Photo", "RET_Symbol", "RET_Complete", "RET_CompleteTableline",
                                 "RET_WordComplete", "RET_OutlookComplete", "RET_OutlookTableLine"})
            group->addAction(menuItem(RET_CopyToClip, name, QString::fromLatin1(name)));
        RET_NoAction =
            menuItem(RET_CopyToClip, "RET_NoAction", QStringLiteral("[No action]"), true);
        group->addAction(RET_NoAction);
    }

    // The action items by name; each click refreshes the group check marks.
    for (QMenu *menu : {AT_Addto, DO_DirectlyOpen, CB_Copybacktoclipboard, RET_CopyToClip,
                        PopupMenuActionOnReturn}) {
        for (QAction *a : menu->actions()) {
            // Separators and submenu entries have no object name and drop out here. RET_Enabled is
            // left out because it switches the whole feature and has its own handler.
            const QString name = a->objectName();
            if (name.isEmpty() || a == RET_Enabled)
                continue;
            // Stored in lower case, as ActionItem looks it up, so the case of a name does not
            // matter.
            FActionItems.insert(name.toLower(), a);
            // triggered comes from the user's click and not from setChecked, so code that sets the
            // marks itself must call ActionOnClipboard afterwards.
            connect(a, &QAction::triggered, this, [this] { ActionOnClipboard(); });
        }
    }
    connect(ClipboardMonitoringOnOff, &QAction::triggered, this,
            [this] { ClipboardMonitoringOnOffClick(); });
    connect(RET_Enabled, &QAction::triggered, this, [this] { RET_EnabledClick(); });

    // Function keys: the twelve key items; their menus are built at the first activation.
    PopupMenuActionOnF = NewNamed<QMenu>(&m_form, "PopupMenuActionOnF");
    // The slot in FFunctionKeyMenus is the key's own number, 1 to 12, and the same number goes
    // into the entry's "tag" property. Separators after F4 and F8 split the list into three groups
    // of four.
    for (int n = 1; n <= 12; ++n) {
        auto *key = new QMenu(QStringLiteral("F%1").arg(n), PopupMenuActionOnF);
        key->setObjectName(QStringLiteral("F%1").arg(n));
        key->menuAction()->setProperty("tag", n);
        PopupMenuActionOnF->addMenu(key);
        FFunctionKeyMenus[n].Key = key;
        if (n == 4 || n == 8)
            PopupMenuActionOnF->addSeparator();
    }

    ToolBarClipBoardMonitoring = toolBar("ToolBarClipBoardMonitoring");
    // With MenuButtonPopup the button face and its arrow act separately: the face toggles the
    // switch through the clicked handler, the arrow opens the menu. ToolButton7 uses InstantPopup
    // instead, opens its menu at once and needs no handler.
    BtnClipBrdMonitoring = toolButton(ToolBarClipBoardMonitoring, "BtnClipBrdMonitoring",
                                      QStringLiteral("Clipboard monitoring"),
                                      PopupMenuActionOnClipboard, QToolButton::MenuButtonPopup);
    connect(BtnClipBrdMonitoring, &QToolButton::clicked, this,
            [this] { BtnClipBrdMonitoringClick(); });
    ToolBarActionOnReturn = toolBar("ToolBarActionOnReturn");
    ButtonActionOnReturn = toolButton(ToolBarActionOnReturn, "ButtonActionOnReturn",
                                      QStringLiteral("Action on Return"), PopupMenuActionOnReturn,
                                      QToolButton::MenuButtonPopup);
    connect(ButtonActionOnReturn, &QToolButton::clicked, this,
            [this] { ButtonActionOnReturnClick(); });
    ToolBarFFunctionKey = toolBar("ToolBarFFunctionKey");
    ToolButton7 =
        toolButton(ToolBarFFunctionKey, "ToolButton7", QStringLiteral("Action on function keys"),
                   PopupMenuActionOnF, QToolButton::InstantPopup);
    ToolButton7->setIcon(ActionIcons::Tile(QStringLiteral("F"), true));
    m_form.SetImageIndex(ToolButton7, 0);
    bar->addStretch(1);
    // Comes last because it reads the two switches and touches all three buttons. It gives the
    // first two their pictures for the initial check marks.
    UpdateActionButtons();
}

// Gives null for a name that was not registered, so callers check the result before using it.
QAction *TQuickActionBar::ActionItem(const QString &name) const
{
    return FActionItems.value(name.toLower());
}

// --- check marks and buttons ---------------------------------------------------------------

void TQuickActionBar::ActionOnClipboard()
{
    // A name without an item counts as unchecked.
    const auto anyChecked = [this](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (const QAction *a = ActionItem(QString::fromLatin1(name)); a && a->isChecked())
                return true;
        }
        return false;
    };
    // The marks of the two copy submenus follow from their [No action] item: checked as soon as a
    // real format is chosen. The other two submenus have no such item, so their marks are worked
    // out from the items listed.
    CB_Copybacktoclipboard->menuAction()->setChecked(!CB_DoNothing->isChecked());
    DO_DirectlyOpen->menuAction()->setChecked(anyChecked(
        {"DO_Documentation", "DO_LocalCAD", "DO_Accessories", "DO_Spareparts", "DO_Datasheet"}));
    AT_Addto->menuAction()->setChecked(
        anyChecked({"AT_Partslist", "AT_OnlineBasket", "AT_Sorvane", "AT_ShippingDate"}));
    RET_CopyToClip->menuAction()->setChecked(!RET_NoAction->isChecked());
}

// Derives the button pictures from the two switches, so it has to run after each change of either.
// Image indexes come in pairs, off before on: 0 and 1 for clipboard monitoring, 2 and 3 for the
// Return key.
void TQuickActionBar::UpdateActionButtons()
{
    const bool monitoring = ClipboardMonitoringOnOff->isChecked();
    m_form.SetImageIndex(BtnClipBrdMonitoring, monitoring ? 1 : 0);
    BtnClipBrdMonitoring->setIcon(ActionIcons::Tile(QStringLiteral("\u2398"), monitoring));
    const bool onReturn = RET_Enabled->isChecked();
    m_form.SetImageIndex(ButtonActionOnReturn, onReturn ? 3 : 2);
    ButtonActionOnReturn->setIcon(ActionIcons::Tile(QStringLiteral("\u21B5"), onReturn));
    // The hints come in the window's language; the buttons are named after them.
    for (QToolButton *b : {BtnClipBrdMonitoring, ButtonActionOnReturn, ToolButton7}) {
        // An empty hint is passed over, so the button keeps the accessible name it had.
        if (!b->toolTip().isEmpty())
            b->setAccessibleName(b->toolTip());
    }
}

// A checkable action has already flipped its mark when triggered arrives, so only the pictures
// need to follow; toggling here again would undo the click. The same holds for RET_EnabledClick.
void TQuickActionBar::ClipboardMonitoringOnOffClick()
{
    UpdateActionButtons();
}

void TQuickActionBar::RET_EnabledClick()
{
    UpdateActionButtons();
}

// The button has no check state of its own, so the click flips the menu item. setChecked does not
// emit triggered, hence the direct call that refreshes the picture.
void TQuickActionBar::BtnClipBrdMonitoringClick()
{
    ClipboardMonitoringOnOff->setChecked(!ClipboardMonitoringOnOff->isChecked());
    UpdateActionButtons();
}

void TQuickActionBar::ButtonActionOnReturnClick()
{
    RET_Enabled->setChecked(!RET_Enabled->isChecked());
    UpdateActionButtons();
}

// --- the Return key ------------------------------------------------------------------------

void TQuickActionBar::RunReturnKeyAction()
{
    // Return belongs to a parts list's cell or caption editor and to the product tree.
    const QWidget *focus = QApplication::focusWidget();
    // Includes descendants, because an open editor is a child of the list and holds the focus in
    // its place. A null widget or no focus at all gives false, so the lookups below can pass their
    // results unchecked.
    const auto holdsFocus = [focus](const QWidget *w) {
        return w && focus && (w == focus || w->isAncestorOf(focus));
    };
    // The parts list form may not exist, and its lists are numbered from 1. ListViewIfMade can
    // give null for a list, which holdsFocus takes as no focus.
    if (PartListForm) {
        for (int n = 1; n <= TPartListForm::kListCount; ++n) {
            if (holdsFocus(PartListForm->ListViewIfMade(n)))
                return;
        }
        if (holdsFocus(qobject_cast<QWidget *>(
                SettingTargets::FindComponent(PartListForm, QStringLiteral("SmartTabs")))))
            return;
    }
    // The tree handles Return by itself, so the actions are skipped while it has the focus, as
    // they are when the switch is off.
    if (m_form.ProductTree->hasFocus() || !RET_Enabled->isChecked())
        return;
    TMainFormActionTargets targets(m_form);
    // Runs each checked item and does not stop at the first: with "RET_Search" and "RET_PDF" both
    // checked, the steps of both run if the order lists them. ReturnKeyOrder sets the sequence,
    // not the menu, and an entry whose item is not registered is skipped.
    for (const QuickActions::OrderedAction &action : QuickActions::ReturnKeyOrder()) {
        const QAction *item = ActionItem(QString::fromLatin1(action.item));
        if (!item || !item->isChecked())
            continue;
        for (const QuickActions::Step &step : action.steps)
            targets.Run(step);
    }
}

// --- the keyboard hook ---------------------------------------------------------------------

void TQuickActionBar::InstallKeyboardHook()
{
    // A second call changes nothing. Two hooks on the application would run each function key's
    // action twice.
    if (FKeyboardHook)
        return;
    FKeyboardHook = new TKeyboardHook(m_form);
    // A filter on the application object sees events before their receivers do, which is how one
    // hook covers the dialogs as well as the main form.
    qApp->installEventFilter(FKeyboardHook);
}

// Can be called without a hook installed, and more than once. The hook is a child of the form, so
// this has to run before the form deletes its children; otherwise the pointer deleted here would
// already be stale.
void TQuickActionBar::RemoveKeyboardHook()
{
    if (!FKeyboardHook)
        return;
    qApp->removeEventFilter(FKeyboardHook);
    delete FKeyboardHook;
    // Back to null, so that InstallKeyboardHook can make a new hook later.
    FKeyboardHook = nullptr;
}
