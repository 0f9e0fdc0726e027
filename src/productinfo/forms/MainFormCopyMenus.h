#pragma once

#include <array>

class QMenu;

// The detail panel's copy menus; their items are found by name. TMainForm inherits this
// state; its operations are in MainFormCopyMenus.cpp.
struct TCopyMenusState
{
    QMenu *PopupMenuCopyDescription = nullptr;
    QMenu *PopupMenuCopyTypeCode = nullptr;
    QMenu *PopupMenuCopyPartNo = nullptr;
    QMenu *PopupMenuCopyQuickDataSheet = nullptr;
    // PopupMenuCopyAddInfo (column 1), PopupMenuCopyAddInfo2 .. 9.
    std::array<QMenu *, 10> PopupMenuCopyAddInfo{};
};
