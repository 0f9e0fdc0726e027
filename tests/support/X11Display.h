#pragma once

#include <QString>

// A private X server for the tests that exchange data with other programs: Xvfb on a free
// display, started before the application object and stopped at the end.
namespace X11Display {

// Starts Xvfb and points DISPLAY at it; false (with the reason) when Xvfb is missing or
// does not start.
bool Start(QString &reason);
void Stop();

// Whether the tests run on that server.
bool Running();
// Why not, when they do not.
QString SkipReason();

} // namespace X11Display
