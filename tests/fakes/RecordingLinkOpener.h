#pragma once

#include "core/DesktopLinks.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

namespace fakes {

// Records what the desktop is asked to open and which browser is started with which link;
// browsers are "installed" when `programs` names them.
class RecordingLinkOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toString());
        return true;
    }
    QString BrowserProgram(int action) override { return programs.value(action); }
    bool StartBrowser(const QString &program, const QString &link) override
    {
        started.append(program + u' ' + link);
        return true;
    }

    QHash<int, QString> programs;
    QStringList opened;
    QStringList started;
};

} // namespace fakes
