#pragma once

class QWidget;

// Qt asks every new widget to be polished from the event loop. At the start those requests
// reach the windows made ahead and kept hidden (dialogs, menus) before the main window's
// first frame, which then waits for their style work. Until the window given here is first
// drawn on the screen (or goes), the requests of widgets whose window is hidden are held;
// then they are posted again in their order, so that each widget is polished as before, right
// after the frame. A window shown meanwhile is polished by its show, as always.
namespace HeldPolish {

void UntilFirstDrawing(QWidget *window);
bool Holding();

} // namespace HeldPolish
