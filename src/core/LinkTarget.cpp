#include "core/LinkTarget.h"

#include "core/TextHelpers.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace LinkTarget {

QString ExpandLink(const QString &link, const QString &programFolder)
{
    QString folder = programFolder;
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return TextHelpers::ExpandExeDir(link, folder);
}

Target Resolve(const QString &link, const QString &programFolder)
{
    const QString expanded = ExpandLink(link, programFolder).trimmed();
    if (expanded.isEmpty())
        return {};
    // A scheme of two letters or more; "C:" is a drive, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(expanded).hasMatch())
        return {Kind::Url, expanded, QString()};

    QString path = expanded;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'-'))
        return {};
    const QFileInfo info(path);
    const QString folder = path.contains(u'/') ? path.left(path.lastIndexOf(u'/')) : QString();
    const bool program = info.isFile() && info.isExecutable();
    return {program ? Kind::Program : Kind::File, path, folder};
}

} // namespace LinkTarget
