#pragma once

#include <QString>

// What a click on a link label opens: the web and mail addresses and the existing
// documents and folders that the desktop's opener may show (DesktopLinks), nothing else. A
// link comes from customer files and from what the user types, so a link that names a
// program never starts it. Paths may be written the Windows way (backslashes, names in any
// letter case).
namespace LinkTarget {

enum class Kind { None, Url, File };

struct Target
{
    Kind kind = Kind::None;
    QString target;        // the address or the path
    QString workingFolder; // the path without its last element (local paths only)
};

// Every "%exedir%" (any case) replaced by the program folder (no trailing separator).
QString ExpandLink(const QString &link, const QString &programFolder);

// The target of a link; Kind::None for an empty link and for one the desktop may not open
// (a program or desktop entry among them).
Target Resolve(const QString &link, const QString &programFolder);

} // namespace LinkTarget
