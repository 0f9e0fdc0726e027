#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class TPopupMenu;

// The list window of a list-style pop-up menu: a borderless window over the other
// windows, one row per menu item (15 pixels high, the captions drawn from the menu with
// their tab stops), as many rows as the menu asks before it scrolls. Moving the mouse
// selects the row under it; releasing the button, or Return, runs the selected item and
// closes the window; Escape or a click anywhere else only closes it. A closed window
// frees itself. The program also creates one plain window of this class at start-up.
class TPopupForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPopupForm(QWidget *parent = nullptr);

    // The list window of `menu`, not yet shown; `ownerWindow` keeps its activation.
    static TPopupForm *CreatePopup(QWidget *ownerWindow, TPopupMenu *menu, int rows);

    QListWidget *List = nullptr;
    // The selected row, -1 for none.
    int SelectedRow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TPopupForm(QWidget *ownerWindow, TPopupMenu *menu, int rows);
    void ListMouseMove(const QPoint &pos);
    void ListMouseUp();
    bool ListKeyDown(int key);
    // Closes the window and then runs the item of `row` (none for -1).
    void CloseAndRun(int row);

    QPointer<QWidget> FOwnerWindow;
    QPointer<TPopupMenu> FMenu;
    int FRows = 0;
};
