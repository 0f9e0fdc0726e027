#pragma once

#include <QString>
#include <QStringView>

// How outside texts go into the HTML the exports write: a text between tags, a value of an
// attribute in double quotes, and whether a link may become an href at all. Ordinary texts
// come out unchanged.
namespace HtmlEscape {

// "&", "<" and ">" as entities.
QString Text(QStringView text);

// "&" and '"' as entities.
QString Attribute(QStringView value);

// Whether a browser would follow the link only to a web page, a mail or a file: it has no
// scheme (a relative address), a drive letter (a Windows path) or one of http, https, mailto
// and file (any letter case).
// The scheme is read as a browser reads it: blanks and controls around the link and tabs
// and line breaks inside it do not count.
bool IsAllowedLink(QStringView link);

} // namespace HtmlEscape
