#pragma once

#include <QString>
#include <QUrl>

// Opening links: through the desktop's opener, or in the browser chosen in the settings.
// A link is never turned into a command: the desktop gets only web and mail addresses and
// existing documents, a browser gets the link as its one argument.
namespace DesktopLinks {

struct Target
{
    enum class Kind { Web, Document, Refused };
    Kind kind = Kind::Refused;
    QUrl url; // what the desktop opens (Web and Document)
};

// What the desktop may open for a link after "%exedir%" is expanded to `exeDir`: http,
// https and mailto addresses (any letter case), and existing files and folders, also
// "file:" ones and Windows-style paths with backslashes, that are neither programs (the
// executable bit, or a program or desktop-entry suffix) nor desktop entries. Anything
// else is refused.
Target Classify(const QString &link, const QString &exeDir);

// How a link is opened with the browser choice of the settings (0 the desktop's default,
// 1 Firefox, 2 Chrome, 3 Internet Explorer, 4 Edge): 0 through the desktop, otherwise the
// link action of that browser (2 Firefox, 3 Chrome, 4 and 7 Edge). Only links that begin
// with "http" (exactly so) or end with "Export.html" go to a browser.
int BrowserAction(const QString &link, int browserChoice);

} // namespace DesktopLinks

// The desktop's side of opening links, replaced by a recording stand-in in tests.
class ILinkOpener
{
public:
    virtual ~ILinkOpener() = default;
    // The desktop's opener for a web address or document; false when it failed.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // The program of the browser of a link action (2 Firefox, 3 Chrome, 4 and 7 Edge):
    // the 32-bit installation, else the 64-bit one; empty when none is installed.
    virtual QString BrowserProgram(int action) = 0;
    // The browser program with the link as its only argument; false when it failed.
    virtual bool StartBrowser(const QString &program, const QString &link) = 0;
};

class TDesktopLinkOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override;
    QString BrowserProgram(int action) override;
    bool StartBrowser(const QString &program, const QString &link) override;
};
