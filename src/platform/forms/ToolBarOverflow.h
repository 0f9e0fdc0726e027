#pragma once

class QMenu;
class QToolBar;

// A tool bar outside a main window hides what does not fit behind its extension button,
// which then only toggles a state that shows nothing. With Install the button opens a menu
// of the hidden controls instead: a button with a menu as that submenu, any other button as
// an item that clicks it.
namespace ToolBarOverflow {

void Install(QToolBar *bar);
// The menu the extension button opens (filled on each press); null before Install.
QMenu *Menu(const QToolBar *bar);

} // namespace ToolBarOverflow
