#pragma once

#include <array>

class QAction;
class QMenu;
class QToolButton;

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
    // The copy-link menus of the picture, the photo and the symbol (MainFormPictureMenus.cpp).
    QMenu *PopupMenuCopyDrawing = nullptr;
    QMenu *PopupMenuCopyPhoto = nullptr;
    QMenu *PopupMenuCopySymbol = nullptr;
    // The in-house tools, opened by ImageKVIRD.
    QMenu *PopupMenuVarkoTools = nullptr;
    QToolButton *ImageKVIRD = nullptr;
};
