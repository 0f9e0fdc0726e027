#pragma once

class QMenu;
class QWidget;
class TMainForm;

// The pop-up menu of that name among the main window's menus; made when no concern of the
// window has made it yet, and then put on the right click of the component named owner.
QMenu *ButtonMenu(TMainForm &form, const char *menuName, const char *ownerName);
// The same for an owner the caller holds already.
QMenu *ButtonMenu(TMainForm &form, const char *menuName, QWidget *owner);
// The menu pops up where the component is right-clicked.
void PopupOnRightClick(QWidget *owner, QMenu *menu);
