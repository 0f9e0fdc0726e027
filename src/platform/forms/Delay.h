#pragma once

// A pause of the user-interface thread during which the application goes on handling its
// events (input included): callers must expect any handler to run meanwhile. It ends when
// the time is over or the application is terminating (its main window has closed); once it
// is terminating, a pause returns at once.
namespace Delay {

void WithMessages(int milliseconds);

// The main window has closed: pauses running now end, later ones do not wait.
void SetTerminating();
bool Terminating();
// A new main window: pauses wait again.
void ClearTerminating();

} // namespace Delay
