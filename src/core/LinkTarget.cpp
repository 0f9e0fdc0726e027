/*
 * Prepares the program folder by cutting its trailing separators, then either fills it into a link
 * or lets DesktopLinks::Classify judge the link. Resolve only translates that verdict into an
 * address, or a path with its folder.
 */
#include "core/LinkTarget.h"

#include "core/DesktopLinks.h"
#include "core/TextHelpers.h"

#include <QFileInfo>

namespace LinkTarget {

namespace {

QString withoutTrailingSeparator(QString folder)
{
    // The size check keeps a lone "/" as the root folder.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString ExpandLink(const QString &link, const QString &programFolder)
{
    return TextHelpers::ExpandExeDir(link, withoutTrailingSeparator(programFolder));
}

Target Resolve(const QString &link, const QString &programFolder)
{
    const QString folder = withoutTrailingSeparator(programFolder);
    const DesktopLinks::Target shown = DesktopLinks::Classify(link, folder);
    switch (shown.kind) {
    case DesktopLinks::Target::Kind::Web:
        return {Kind::Url, shown.url.toString(), QString()};
    case DesktopLinks::Target::Kind::Document: {
        const QString path = shown.url.toLocalFile();
        return {Kind::File, path, folderOf(path)};
    }
    case DesktopLinks::Target::Kind::Refused:
        // Leaves the switch for the empty target, whose kind is None.
        break;
    }
    return {};
}

} // namespace LinkTarget
