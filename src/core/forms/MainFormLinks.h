#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class IClipboardPort;
class ILinkOpener;
class IOfficeHandOver;

// The main window's clipboard buffers and its seams to the desktop's clipboard, link opener
// and word processor and mail program (tests put their own in place before FormCreate).
struct TClipboardHelperState
{
    // What the copy routines collect: FClipboardText (plain text) and FClipboardHtml (the
    // UTF-8 HTML fragment handed to CopyHTMLToClipboard).
    QString FClipboardText;
    QByteArray FClipboardHtml;
    // Counts the program's own clipboard writes, so a caller can tell whether one followed.
    int FClipboardWrites = 0;

    std::shared_ptr<IClipboardPort> FClipboardPort;
    std::shared_ptr<ILinkOpener> FLinkOpener;
    std::shared_ptr<IOfficeHandOver> FOfficeHandOver;
};
