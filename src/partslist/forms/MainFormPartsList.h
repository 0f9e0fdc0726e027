#pragma once

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

// The main window's controls and flags of the parts lists: the quantity field, the buttons
// and menu entries that add to a list, insert into it or replace a row, the entries that
// pick or empty a list, and the texts the lists' captions are made of. TMainForm inherits
// this state; its operations are in MainFormPartsList*.cpp.
struct TPartsListGlueState
{
    QWidget *PanelEditNo = nullptr;
    QLineEdit *EditNo = nullptr;
    QWidget *ToolBar01 = nullptr;
    QToolButton *BtnAddToPartsList = nullptr;
    // Shown while exactly one row of the current list is selected.
    QWidget *ToolBar8 = nullptr;
    QWidget *ToolBar12 = nullptr;
    QWidget *ToolBar13 = nullptr;
    QWidget *ToolBar14 = nullptr;
    QWidget *ToolBar15 = nullptr;
    QToolButton *BtnExchangeInPartslist = nullptr;
    QToolButton *BtnInsertAfterInPartslist = nullptr;
    QToolButton *BtnInsertBeforeInPartslist = nullptr;
    QToolButton *BtnInsertAfterInPartslistMulti = nullptr;
    QToolButton *BtnInsertBeforeInPartslistMulti = nullptr;

    QToolButton *ShowPartslist = nullptr;
    QMenu *PopupMenuPartslistSelect = nullptr;
    std::array<QAction *, 11> PL{}; // PL1 .. PL10
    QMenu *DeleteAllEntriesInPartsList = nullptr;
    QAction *DelAllItemsPartsList = nullptr;
    std::array<QAction *, 11> DelAllPL{}; // DelAllPL1 .. DelAllPL10
    QMenu *Add2PL = nullptr;
    std::array<QAction *, 11> DMAdd2Partslist{}; // DMAdd2Partslist1 .. 10 in PopupMenuDetails

    // Labels that only carry texts of the language.
    QLabel *Label_PartsList = nullptr;
    QLabel *Label_AddToPartsList = nullptr;
    QLabel *Label01 = nullptr; // the tabs' rename text
    QLabel *Label02 = nullptr; // the rename prompt

    // Set while the first activation restores the ten lists: no caption refresh meanwhile.
    bool FRestoringPartsLists = false;
    bool FPartsListShown = false;
};
