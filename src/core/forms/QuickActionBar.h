#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <array>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;
class TMainForm;

// One item of the function keys' menus (code -1: a separator) and one of their action
// groups, as the first activation names them.
struct TFunctionKeyItem
{
    int Code;
    QString Caption;
    bool Shown = true;
};
struct TFunctionKeyGroup
{
    int Code;
    QString Caption;
    QList<TFunctionKeyItem> Items;
};

// The menu of one function key: the key item, its action groups (each a submenu of
// radio items whose tag is the action code) and the no-action item. The groups and items
// are made when the function-key menu is first opened; until then only the key item and
// the chosen code exist.
struct TFunctionKeyMenu
{
    QMenu *Key = nullptr; // "F1" .. "F12", tag n
    QList<QMenu *> Groups;
    QList<QList<QAction *>> Items; // per group, its action items
    QAction *NoAction = nullptr;
    // The code of the checked item (QuickActions::kNoActionItem for the no-action item); a
    // code of no item checks none.
    int Checked = -1;
};

// The quick actions of the main window: the tool buttons of clipboard monitoring, the Return
// key and the function keys, their menus, and the application-wide key filter that runs the
// function keys in every window of the program.
class TQuickActionBar : public QObject
{
public:
    explicit TQuickActionBar(TMainForm &form);

    void CreateComponents();
    void BuildFunctionKeyMenus();
    // The groups and items offered for every key, with the captions they have now.
    void NameFunctionKeyActions();
    // The twelve keys' menus, made on their first use.
    void MakeFunctionKeyMenus();
    // The click handler of the function-key items; without a sender it refreshes the keys'
    // captions only.
    void SetFMenuCaptions(QObject *sender);
    void SaveFunctionKeyActions();
    void RunFunctionKeyAction(int key);
    void RunReturnKeyAction();
    void ActionOnClipboard();
    void UpdateActionButtons();
    void ClipboardMonitoringOnOffClick();
    void RET_EnabledClick();
    void ButtonActionOnReturnClick();
    void BtnClipBrdMonitoringClick();
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    // The menu item of a CB_, PR_, AT_, DO_ or RET_ name (any case); null when none.
    QAction *ActionItem(const QString &name) const;

    QWidget *PanelBottomBar = nullptr;
    QToolBar *ToolBarClipBoardMonitoring = nullptr;
    QToolBar *ToolBarActionOnReturn = nullptr;
    QToolBar *ToolBarFFunctionKey = nullptr;
    QToolButton *BtnClipBrdMonitoring = nullptr;
    QToolButton *ButtonActionOnReturn = nullptr;
    QToolButton *ToolButton7 = nullptr;
    QMenu *PopupMenuActionOnClipboard = nullptr;
    QMenu *PopupMenuActionOnReturn = nullptr;
    QMenu *PopupMenuActionOnF = nullptr;
    QAction *ClipboardMonitoringOnOff = nullptr;
    QAction *RET_Enabled = nullptr;
    QMenu *AT_Addto = nullptr;
    QMenu *DO_DirectlyOpen = nullptr;
    QMenu *CB_Copybacktoclipboard = nullptr;
    QMenu *RET_CopyToClip = nullptr;
    QAction *CB_DoNothing = nullptr;
    QAction *RET_NoAction = nullptr;
    QAction *MNU_WindowFlash = nullptr;
    QAction *MNU_BringToFront = nullptr;
    QAction *MNU_BringToFrontNotFocused = nullptr;
    QAction *MNU_ShowMessageWhenPhasedOut = nullptr;

    std::array<TFunctionKeyMenu, 13> FFunctionKeyMenus; // 1..12
    // The same for every key; empty until the first activation.
    QList<TFunctionKeyGroup> FFunctionKeyGroups;
    QString FFunctionKeyNoAction;
    // The CB_, PR_, AT_, DO_ and RET_ items by their names in lower case.
    QHash<QString, QAction *> FActionItems;
    // The application-wide filter that stands in for the keyboard hook.
    QObject *FKeyboardHook = nullptr;

private:
    TMainForm &m_form;
};
