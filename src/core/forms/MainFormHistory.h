#pragma once

#include <QString>

class QAction;
class QMenu;
class QToolButton;

// The main window's controls and flags of the search history. TMainForm inherits this
// state; its operations are in MainFormHistory.cpp.
struct TSearchHistoryState
{
    QToolButton *ButtonHistory = nullptr;
    // The history button's own context menu, with its one item.
    QMenu *PopupMenuDeleteHistory = nullptr;
    QAction *MnuDeleteHistory = nullptr;
    // Part number and EditID1 text when the last entry was made.
    QString FLastHistoryPartNo;
    QString FLastHistoryID1;
};
