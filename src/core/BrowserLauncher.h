#pragma once

#include <QString>

namespace BrowserLauncher {

// Starts the browser program with the link as its only argument (no shell, so nothing in
// the link is split off or interpreted). A link that begins with "-" would reach the
// browser as a switch and is refused. False when the program is empty, the link is
// empty or refused, or the program could not be started.
bool StartBrowser(const QString &browserPath, const QString &link);

} // namespace BrowserLauncher
