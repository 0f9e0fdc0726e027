// The main window's text, link and clipboard helpers: the encoders for links, HTML and
// file names, the clipboard writers, the URL opener and the link actions of the article
// display's link menus, and the text copies of the shown article.
#include "core/ArticleCopyText.h"
#include "core/ClipboardBuffers.h"
#include "core/ClipboardPort.h"
#include "core/DesktopLinks.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/TextHelpers.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The program folder as the links' "%exedir%" names it: without a trailing separator.
QString exeDir()
{
    QString folder = ProgramFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The browser's name in the message when it is not installed.
const char *browserName(int action)
{
    return action == 2 ? "Firefox" : action == 3 ? "Chrome" : "Edge";
}

} // namespace

// --- encoders ------------------------------------------------------------------------------

QString TMainForm::ExpandExeDir(const QString &path) const
{
    return TextHelpers::ExpandExeDir(path, exeDir());
}

QString TMainForm::MakeValidFileName(const QString &text)
{
    return TextHelpers::MakeValidFileName(text);
}

QString TMainForm::EscapeHtml(const QString &text)
{
    return TextHelpers::EscapeHtml(text);
}

QString TMainForm::UrlEncode(const QString &text)
{
    return TextHelpers::UrlEncode(text);
}

QString TMainForm::PercentEncodeUtf8(const QString &text)
{
    return TextHelpers::PercentEncodeUtf8(text);
}

QByteArray TMainForm::UrlEncodeUtf8(const QString &text)
{
    return TextHelpers::UrlEncodeUtf8(text);
}

QByteArray TMainForm::BuildCFHtml(const QByteArray &fragment)
{
    return TextHelpers::BuildCFHtml(fragment);
}

bool TMainForm::IsUrlUnreservedChar(unsigned char byte)
{
    return TextHelpers::IsUrlUnreservedChar(byte);
}

// --- clipboard writers ---------------------------------------------------------------------

void TMainForm::CopyHTMLToClipboard(const QString &text, const QByteArray &html)
{
    if (!FClipboardPort)
        return;
    // Set right before the write: the change it makes is the one the monitor skips.
    FIgnoreClipboardUpdate = true;
    ++FClipboardWrites;
    if (html.isEmpty())
        FClipboardPort->SetText(text);
    else
        FClipboardPort->SetTextAndHtml(text, BuildCFHtml(html));
}

void TMainForm::CopyTextToClipboard(const QString &text, bool markAsOwn)
{
    if (!FClipboardPort)
        return;
    if (markAsOwn) {
        FWritingClipboard = true;
        FIgnoreClipboardUpdate = true;
    }
    ++FClipboardWrites;
    FClipboardPort->SetText(text + QStringLiteral("\r\n"));
    if (markAsOwn)
        FWritingClipboard = false;
}

// --- links ---------------------------------------------------------------------------------

void TMainForm::OpenLinkThroughDesktop(const QString &link)
{
    const DesktopLinks::Target target = DesktopLinks::Classify(link, exeDir());
    // A link the desktop may not open is dropped like a failed open: without a message.
    if (target.kind != DesktopLinks::Target::Kind::Refused && FLinkOpener)
        FLinkOpener->OpenUrl(target.url);
}

void TMainForm::OpenLinkInBrowser(const QString &link)
{
    const int action =
        DesktopLinks::BrowserAction(link, Settings ? Settings->CBBrowser->currentIndex() : 0);
    if (action == 0)
        OpenLinkThroughDesktop(link);
    else
        ExecuteLinkAction(QString(), link, QString(), action, false);
}

void TMainForm::AddLinkLine(const QString &caption, const QByteArray &linkUtf8,
                            const QString &iconFile)
{
    ClipboardBuffers::AddLinkLine(FClipboardText, FClipboardHtml, caption, linkUtf8, iconFile);
}

void TMainForm::ExecuteLinkAction(const QString &caption, const QString &link, const QString &extra,
                                  int action, bool withHeader)
{
    FClipboardText.clear();
    FClipboardHtml = ClipboardBuffers::LinkFontTag();
    if (withHeader)
        PrepareHeaderForClipboard();
    AddLinkLine(GetProgramString(12) + QStringLiteral(": ") + LanguageCB->currentText(), {});
    AddLinkLine(caption, link.toUtf8());
    // The lines are escaped for the HTML: the extra line's "<br>" marks become line breaks
    // of their own.
    for (const QString &line : extra.split(QStringLiteral("<br>")))
        AddLinkLine(line, {});

    switch (action) {
    case 0:
        CopyHTMLToClipboard(FClipboardText, FClipboardHtml);
        break;
    case 1:
        CopyHTMLToClipboard(FClipboardText, FClipboardHtml);
        ExportToWordOrOutlook(caption, withHeader, false);
        break;
    case 2:
    case 3:
    case 4:
    case 7: {
        const QString program = FLinkOpener ? FLinkOpener->BrowserProgram(action) : QString();
        if (program.isEmpty()) {
            MessageDialogs::Show(this, MessageDialogs::Kind::Warning, QStringLiteral("Error"),
                                 QStringLiteral("Couldn't start ") +
                                     QLatin1String(browserName(action)) +
                                     QStringLiteral(" - please change Browser."));
        } else {
            FLinkOpener->StartBrowser(program, link);
        }
        break;
    }
    case 8:
        CopyTextToClipboard(link, true);
        break;
    default:
        break; // the buffers stay filled
    }
}

// --- text copies of the shown article ------------------------------------------------------

namespace {

void copyShownArticle(TMainForm &form, int code)
{
    TShownArticle a;
    a.PartNo = form.LabelPartNo->text();
    a.TypeCode = form.LabelTypeCode->text();
    a.Description = form.LabelDESCRIPTION->text();
    a.ID1 = form.EditID1->text();
    a.ID2 = form.EditID2->text();
    a.ID2Shown = !form.EditID2->isHidden();
    if (const TProductNode *node = form.FocusedProductNode())
        a.PackingUnit = node->Data.PackingUnit;
    const TArticleCopy copy = ArticleCopyText::For(code, a);
    form.CopyTextToClipboard(copy.Text, copy.Own);
}

} // namespace

void TMainForm::CopyPartNoToClipboardClick()
{
    copyShownArticle(*this, 81);
}

void TMainForm::CopyPartNoandTypeToClipboardClick()
{
    copyShownArticle(*this, 82);
}

void TMainForm::CopyPartNoAndTypeAndRestToClipboardClick()
{
    copyShownArticle(*this, 83);
}

void TMainForm::CopyROZToClipboardClick()
{
    copyShownArticle(*this, 84);
}

void TMainForm::CopyTypeCodeToClipboardClick()
{
    copyShownArticle(*this, 85);
}

void TMainForm::CopyTypeAndPartNoToClipboardClick()
{
    copyShownArticle(*this, 97);
}

void TMainForm::CopyTypeAndPartNoAndRestToClipboardClick()
{
    copyShownArticle(*this, 98);
}

void TMainForm::CopyPartNoAndTypeAndRestAndPUToClipboardClick()
{
    copyShownArticle(*this, 99);
}
