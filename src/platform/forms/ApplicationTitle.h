#pragma once

#include <QString>

// The program's title as the desktop shows it beside its windows (the task list); the
// main window sets it to its own caption. Kept apart from Qt's application display name,
// which Qt would append to every window title.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
