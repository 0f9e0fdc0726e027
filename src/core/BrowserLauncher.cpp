/*
 * Launches a browser process that outlives this program.
 */
#include "core/BrowserLauncher.h"

#include <QProcess>

bool BrowserLauncher::StartBrowser(const QString &browserPath, const QString &link)
{
    if (browserPath.isEmpty() || link.isEmpty() || link.startsWith(u'-'))
        return false;
    // True means the process started, not that the page loaded.
    return QProcess::startDetached(browserPath, {link});
}
