/*
 * Popup hands back a form only for ListWindow, which gets this menu, OwnerWindow and MaxRows;
 * other styles return null, so callers must check.
 */
#include "core/forms/UnitPopupMenu.h"

#include "core/forms/PopupForm.h"

TPopupMenu::TPopupMenu(QWidget *parent) : QMenu(parent) {}

TPopupForm *TPopupMenu::Popup(int x, int y)
{
    switch (PopupStyle) {
    case StandardMenu:
        popup(QPoint(x, y));
        return nullptr;
    case ListWindow: {
        TPopupForm *form = TPopupForm::CreatePopup(OwnerWindow, this, MaxRows);
        form->move(x, y);
        form->show();
        return form;
    }
    default:
        return nullptr;
    }
}
