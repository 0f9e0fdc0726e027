#pragma once

#include <QString>

// What a click on a link label opens. A link with a scheme ("https:", "mailto:",
// "file:") goes to the desktop's opener as it stands; anything else is a local path, with
// "\" read as the folder separator: a program is started directly, any other file or
// folder goes to the desktop's opener.
namespace LinkTarget {

enum class Kind { None, Url, Program, File };

struct Target
{
    Kind kind = Kind::None;
    QString target;        // the address or the path
    QString workingFolder; // the path without its last element (local paths only)
};

// Every "%exedir%" (any case) replaced by the program folder (no trailing separator).
QString ExpandLink(const QString &link, const QString &programFolder);

// The target of a link; Kind::None for an empty link and for a path that starts with "-",
// which a program would read as an option.
Target Resolve(const QString &link, const QString &programFolder);

} // namespace LinkTarget
