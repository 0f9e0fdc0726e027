#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;

// The menu of one function key: the key item, its action groups (each a submenu of
// radio items whose tag is the action code) and the no-action item.
struct TFunctionKeyMenu
{
    QMenu *Key = nullptr; // "F1" .. "F12", tag n
    QList<QMenu *> Groups;
    QList<QList<QAction *>> Items; // per group, its action items
    QAction *NoAction = nullptr;
};

// The quick actions' components: the tool buttons of clipboard monitoring, the Return key
// and the function keys, and their menus.
struct TQuickActionsState
{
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
    // The CB_, PR_, AT_, DO_ and RET_ items by their names in lower case.
    QHash<QString, QAction *> FActionItems;
    // The application-wide filter that stands in for the keyboard hook.
    QObject *FKeyboardHook = nullptr;
};
