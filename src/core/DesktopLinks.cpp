/*
 * Sorts a link into something the desktop may open or something refused, and picks the browser
 * program for a link action. Classify expands the folder placeholder, then tries the text as a web
 * address, a mail address and finally a path; whatever passes none of these keeps the Refused kind
 * that a new Target starts with. BrowserAction turns the settings' choice into an action number,
 * which BrowserProgram turns into a program path for StartBrowser. The opener's methods do not
 * call Classify, so a caller has to classify a link before it hands the URL to OpenUrl.
 */
#include "core/DesktopLinks.h"

#include "core/BrowserDetection.h"
#include "core/BrowserLauncher.h"
#include "core/TextHelpers.h"
#include "platform/PathCase.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

// Programs the desktop would run rather than show.
bool isProgram(const QFileInfo &file)
{
    static const QStringList programSuffixes = {
        QStringLiteral("desktop"), QStringLiteral("exe"), QStringLiteral("com"),
        QStringLiteral("bat"),     QStringLiteral("cmd"), QStringLiteral("msi"),
        QStringLiteral("sh"),      QStringLiteral("lnk"), QStringLiteral("appimage")};
    // Folders usually carry the executable bit on Unix, where it means they may be entered;
    // without this early answer they would count as programs.
    if (file.isDir())
        return false;
    // The suffix is what follows the last dot, so "setup.tar.SH" is caught as "sh" even when its
    // executable bit is not set.
    return file.isExecutable() || programSuffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

QString existingPath(const QString &path)
{
    // The path as written comes first, so an exact match wins over one found by ignoring letter
    // case.
    if (QFileInfo::exists(path))
        return path;
    // A path written for Windows: backslashes, names in any letter case.
    const QString resolved = PathCase::Resolve(QString(), path);
    return QFileInfo::exists(resolved) ? resolved : QString();
}

} // namespace

DesktopLinks::Target DesktopLinks::Classify(const QString &link, const QString &exeDir)
{
    const QString expanded = TextHelpers::ExpandExeDir(link, exeDir).trimmed();
    Target target;
    if (expanded.isEmpty())
        return target;
    QUrl url(expanded, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == u"http" || scheme == u"https";
    // Web links keep characters such as "|" unencoded (the ident-code searches do); the
    // browser gets them percent-encoded.
    if (web && !url.isValid())
        url = QUrl(expanded, QUrl::TolerantMode);
    // A web address needs a host as well: "http:page" parses but is refused further down, because
    // its scheme is neither "file" nor a single letter.
    if (url.isValid() && web && !url.host().isEmpty()) {
        target.kind = Target::Kind::Web;
        target.url = url;
        return target;
    }
    if (url.isValid() && scheme == u"mailto") {
        target.kind = Target::Kind::Web;
        target.url = url;
        return target;
    }
    QString path = expanded;
    if (scheme == u"file") {
        if (!url.isValid())
            return target;
        path = url.toLocalFile();
    } else if (!scheme.isEmpty() && scheme.size() > 1) {
        // Another scheme ("javascript:", "smb:", ...): not ours to open. A one-letter
        // "scheme" is a Windows drive.
        return target;
    }
    path = existingPath(path);
    if (path.isEmpty())
        return target;
    const QFileInfo file(path);
    if (isProgram(file))
        return target;
    target.kind = Target::Kind::Document;
    // The absolute form ties the URL to the file just checked, also when the link held a relative
    // path.
    target.url = QUrl::fromLocalFile(file.absoluteFilePath());
    return target;
}

int DesktopLinks::BrowserAction(const QString &link, int browserChoice)
{
    if (!link.startsWith(QLatin1String("http")) && !link.endsWith(QLatin1String("Export.html")))
        return 0;
    switch (browserChoice) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    // Choices 3 and 4 keep separate action numbers, 4 and 7, but BrowserProgram answers both with
    // Edge.
    case 4:
        return 7;
    default:
        return 0;
    }
}

bool TDesktopLinkOpener::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString TDesktopLinkOpener::BrowserProgram(int action)
{
    using namespace BrowserDetection;
    switch (action) {
    case 2:
        return IsFirefoxInstalled()     ? GetFirefoxPath()
               : IsFirefox64Installed() ? GetFirefox64Path()
                                        : QString();
    case 3:
        return IsChromeInstalled()     ? GetChromePath()
               : IsChrome64Installed() ? GetChrome64Path()
                                       : QString();
    case 4:
    case 7:
        return IsEdgeInstalled() ? GetEdgePath() : QString();
    default:
        return QString();
    }
}

bool TDesktopLinkOpener::StartBrowser(const QString &program, const QString &link)
{
    return BrowserLauncher::StartBrowser(program, link);
}
