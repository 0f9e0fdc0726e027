#pragma once

// The screen-reader layer connects to the session bus when the first widget is made, and the
// window thread waits for the connection (several ms; longer where no bus runs, as the
// library then looks for one). Start() makes that connection on another core, so that the
// window thread can do work of its own meanwhile; its first widget then finds the connection
// made, or waits only for the rest of it.
namespace SessionBusWarmUp {

// Once the application object exists.
void Start();

} // namespace SessionBusWarmUp
