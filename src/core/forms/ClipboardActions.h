#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class IClipboardPort;
class ILinkOpener;
class IOfficeHandOver;
class QImage;
class TMainForm;

// The main window's clipboard writes and link opening: the buffers the copy routines
// collect, the writers, the URL opener and the link actions of the article display's link
// menus, and the text copies of the shown article. Its seams to the desktop's clipboard,
// link opener and word processor and mail program are set by tests before FormCreate.
class TClipboardActions
{
public:
    explicit TClipboardActions(TMainForm &form);

    // What the copy routines collect: FClipboardText (plain text) and FClipboardHtml (the
    // UTF-8 HTML fragment handed to CopyHTMLToClipboard).
    QString FClipboardText;
    QByteArray FClipboardHtml;
    // Counts the program's own clipboard writes, so a caller can tell whether one followed.
    int FClipboardWrites = 0;

    std::shared_ptr<IClipboardPort> FClipboardPort;
    std::shared_ptr<ILinkOpener> FLinkOpener;
    std::shared_ptr<IOfficeHandOver> FOfficeHandOver;

    // "%exedir%" in a path replaced by the program folder.
    QString ExpandExeDir(const QString &path) const;
    // Plain text and, when the fragment is not empty, its HTML as one clipboard entry.
    void CopyHTMLToClipboard(const QString &text, const QByteArray &html);
    // The text followed by CR LF; markAsOwn keeps the clipboard monitor from searching it.
    void CopyTextToClipboard(const QString &text, bool markAsOwn);
    // A picture alone; the clipboard monitor passes over it.
    void CopyImageToClipboard(const QImage &image);
    void OpenLinkInBrowser(const QString &link);
    void ExecuteLinkAction(const QString &caption, const QString &link, const QString &extra,
                           int action, bool withHeader);
    void AddLinkLine(const QString &caption, const QByteArray &linkUtf8,
                     const QString &iconFile = QString());
    // The desktop's opener for a link: web and mail addresses and documents only.
    void OpenLinkThroughDesktop(const QString &link);
    // Text copies of the shown article (codes 81 to 85 and 97 to 99 of the quick actions).
    void CopyPartNoToClipboardClick();
    void CopyPartNoandTypeToClipboardClick();
    void CopyPartNoAndTypeAndRestToClipboardClick();
    void CopyPartNoAndTypeAndRestAndPUToClipboardClick();
    void CopyROZToClipboardClick();
    void CopyTypeCodeToClipboardClick();
    void CopyTypeAndPartNoToClipboardClick();
    void CopyTypeAndPartNoAndRestToClipboardClick();

private:
    void CopyShownArticle(int code);

    TMainForm &FMain;
};
