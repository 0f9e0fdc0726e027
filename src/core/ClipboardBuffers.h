#pragma once

#include <QByteArray>
#include <QString>

// The two forms of what the main window puts on the clipboard are collected side by side:
// plain text (lines ending with CR LF) and an HTML fragment in UTF-8.
namespace ClipboardBuffers {

// The opening font element the link copies start their HTML with (it is never closed).
QByteArray LinkFontTag();

// Where the maker's link icons lie: a folder of its download server (ending in "/").
QString IconFolder();

// One line in both buffers. With a link: "caption --> link" in the text, an anchor in the
// HTML; without one the caption alone. An icon name adds the icon after the line's HTML.
// Caption and link are escaped where they go into HTML (TExportBuffers::AddLinkLine).
void AddLinkLine(QString &text, QByteArray &html, const QString &caption,
                 const QByteArray &linkUtf8, const QString &iconFile,
                 const QString &iconFolder = IconFolder());

} // namespace ClipboardBuffers
