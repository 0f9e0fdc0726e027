#pragma once

#include <QAction>
#include <QMenu>

class TPopupForm;

// The pop-up menu of the program's windows. By default it pops up as a menu; in list style
// it shows its items in a small list window with a fixed number of visible rows and a
// scroll bar beyond them.
class TPopupMenu : public QMenu
{
    Q_OBJECT

public:
    enum Style : quint8 { StandardMenu = 0, ListWindow = 1 };

    explicit TPopupMenu(QWidget *parent = nullptr);

    // The window that keeps its activation while the list window is shown.
    QWidget *OwnerWindow = nullptr;
    // 0 standard menu, 1 list window, any other value shows nothing.
    quint8 PopupStyle = StandardMenu;
    // Rows the list window shows before it scrolls.
    int MaxRows = 5;

    // Pops up at (x, y) in screen coordinates and returns at once; the list window, when
    // one was made (it frees itself when it closes).
    TPopupForm *Popup(int x, int y);
};

// A menu item made at run time (the history entries).
class TMenuItem : public QAction
{
    Q_OBJECT

public:
    using QAction::QAction;
};
