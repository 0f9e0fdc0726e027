// The main window's clipboard writers, the URL opener and the link actions of the article
// display's link menus, and the text copies of the shown article.
#include "core/forms/ClipboardActions.h"

#include "core/ArticleCopyText.h"
#include "core/ClipboardBuffers.h"
#include "core/ClipboardPort.h"
#include "core/DesktopLinks.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/TextHelpers.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "productinfo/forms/ProductInfoExporter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The program folder as the links' "%exedir%" names it: without a trailing separator.
QString exeDir()
{
    QString folder = ProgramFolder;
    // The loop leaves at least one character, so "C:/App//" becomes "C:/App" but a folder that is
    // just "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The browser's name in the message when it is not installed.
const char *browserName(int action)
{
    // Codes other than 2 and 3 read as Edge, so 4 and 7 share that name in the message.
    return action == 2 ? "Firefox" : action == 3 ? "Chrome" : "Edge";
}

} // namespace

// The form is kept by reference and used in nearly every later call, so it must outlive this
// object.
TClipboardActions::TClipboardActions(TMainForm &form) : FMain(form) {}

QString TClipboardActions::ExpandExeDir(const QString &path) const
{
    // The folder has the same form here as in the link classification below, so "%exedir%" expands
    // alike for paths and links.
    return TextHelpers::ExpandExeDir(path, exeDir());
}

// --- clipboard writers ---------------------------------------------------------------------

void TClipboardActions::CopyHTMLToClipboard(const QString &text, const QByteArray &html)
{
    // Leaving before the flag is set matters: with no write to follow, a flag left standing would
    // make the monitor skip the next copy from another program.
    if (!FClipboardPort)
        return;
    // Set right before the write: the change it makes is the one the monitor skips.
    FMain.ClipboardMonitor().FIgnoreClipboardUpdate = true;
    // Counted for each write handed to a port, whatever the port then makes of it; without a port
    // the count stands still.
    ++FClipboardWrites;
    if (html.isEmpty())
        FClipboardPort->SetText(text);
    else
        FClipboardPort->SetTextAndHtml(text, TextHelpers::BuildCFHtml(html));
}

void TClipboardActions::CopyTextToClipboard(const QString &text, bool markAsOwn)
{
    if (!FClipboardPort)
        return;
    // With markAsOwn false neither flag is touched, so the monitor handles the change like a copy
    // from another program.
    if (markAsOwn) {
        // The two flags differ in lifetime. This one covers just the SetText call and is cleared
        // below, while FIgnoreClipboardUpdate stays set, because the change reaches the monitor's
        // handler only after this code has returned.
        FMain.ClipboardMonitor().FWritingClipboard = true;
        FMain.ClipboardMonitor().FIgnoreClipboardUpdate = true;
    }
    ++FClipboardWrites;
    FClipboardPort->SetText(text + QStringLiteral("\r\n"));
    if (markAsOwn)
        FMain.ClipboardMonitor().FWritingClipboard = false;
}

void TClipboardActions::CopyImageToClipboard(const QImage &image)
{
    if (!FClipboardPort)
        return;
    FMain.ClipboardMonitor().FIgnoreClipboardUpdate = true;
    ++FClipboardWrites;
    FClipboardPort->SetImage(image);
}

// --- links ---------------------------------------------------------------------------------

void TClipboardActions::OpenLinkThroughDesktop(const QString &link)
{
    const DesktopLinks::Target target = DesktopLinks::Classify(link, exeDir());
    // A link the desktop may not open is dropped like a failed open: without a message.
    if (target.kind != DesktopLinks::Target::Kind::Refused && FLinkOpener)
        FLinkOpener->OpenUrl(target.url);
}

void TClipboardActions::OpenLinkInBrowser(const QString &link)
{
    // Without a settings dialog the browser index counts as 0. Any action but 0 goes through
    // ExecuteLinkAction, which also refills both clipboard buffers, so text collected there
    // earlier is lost even when only a browser is started.
    const int action =
        DesktopLinks::BrowserAction(link, Settings ? Settings->CBBrowser->currentIndex() : 0);
    if (action == 0)
        OpenLinkThroughDesktop(link);
    else
        ExecuteLinkAction(QString(), link, QString(), action, false);
}

void TClipboardActions::AddLinkLine(const QString &caption, const QByteArray &linkUtf8,
                                    const QString &iconFile)
{
    // Both buffers are passed together, so the plain text and the HTML gain the same line and stay
    // in step.
    ClipboardBuffers::AddLinkLine(FClipboardText, FClipboardHtml, caption, linkUtf8, iconFile);
}

void TClipboardActions::ExecuteLinkAction(const QString &caption, const QString &link,
                                          const QString &extra, int action, bool withHeader)
{
    // Both buffers start afresh, and the font tag has to be in place before the header and the
    // lines are added behind it.
    FClipboardText.clear();
    FClipboardHtml = ClipboardBuffers::LinkFontTag();
    if (withHeader)
        FMain.ProductInfoExport().PrepareHeaderForClipboard();
    AddLinkLine(FMain.Language().GetProgramString(12) + QStringLiteral(": ") +
                    FMain.LanguageCB->currentText(),
                {});
    // Only this line carries the link; the language line above and the extra lines below pass
    // empty link bytes. An extra of "a<br>b" adds two lines, and an empty one still makes one call
    // with an empty line, since the split keeps empty parts.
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
        // The clipboard is written before the export is called, so the export already runs with
        // the new entry handed over.
        CopyHTMLToClipboard(FClipboardText, FClipboardHtml);
        FMain.ProductInfoExport().ExportToWordOrOutlook(caption, withHeader, false);
        break;
    case 2:
    case 3:
    case 4:
    case 7: {
        // A missing opener and a browser that is not found both give an empty program and so the
        // same warning. A program that is not empty therefore implies an opener, which is why
        // StartBrowser is called without another null check.
        const QString program = FLinkOpener ? FLinkOpener->BrowserProgram(action) : QString();
        if (program.isEmpty()) {
            MessageDialogs::Show(&FMain, MessageDialogs::Kind::Warning, QStringLiteral("Error"),
                                 QStringLiteral("Couldn't start ") +
                                     QLatin1String(browserName(action)) +
                                     QStringLiteral(" - please change Browser."));
        } else {
            FLinkOpener->StartBrowser(program, link);
        }
        break;
    }
    case 8:
        // Copies the bare link with its CR LF, not the collected buffers, and marks it as the
        // program's own.
        CopyTextToClipboard(link, true);
        break;
    default:
        break; // the buffers stay filled
    }
}

// --- text copies of the shown article ------------------------------------------------------

void TClipboardActions::CopyShownArticle(int code)
{
    // The values are read from the widgets at the moment of the copy, so the text follows what the
    // window displays.
    TShownArticle a;
    a.PartNo = FMain.LabelPartNo->text();
    a.TypeCode = FMain.LabelTypeCode->text();
    a.Description = FMain.LabelDESCRIPTION->text();
    a.ID1 = FMain.EditID1->text();
    a.ID2 = FMain.EditID2->text();
    // isHidden tells whether the field itself was hidden; isVisible would also be false while a
    // parent window is not shown.
    a.ID2Shown = !FMain.EditID2->isHidden();
    // Without a focused product node, PackingUnit keeps the value a new TShownArticle has.
    if (const TProductNode *node = FMain.Search().FocusedProductNode())
        a.PackingUnit = node->Data.PackingUnit;
    // The code decides both the wording and, through Own, whether the monitor passes over the
    // copy.
    const TArticleCopy copy = ArticleCopyText::For(code, a);
    CopyTextToClipboard(copy.Text, copy.Own);
}

void TClipboardActions::CopyPartNoToClipboardClick()
{
    // This handler and those below differ only in the code they pass, so a change to how the
    // article is read or copied belongs in CopyShownArticle.
    CopyShownArticle(81);
}

void TClipboardActions::CopyPartNoandTypeToClipboardClick()
{
    CopyShownArticle(82);
}

void TClipboardActions::CopyPartNoAndTypeAndRestToClipboardClick()
{
    CopyShownArticle(83);
}

void TClipboardActions::CopyROZToClipboardClick()
{
    CopyShownArticle(84);
}

void TClipboardActions::CopyTypeCodeToClipboardClick()
{
    CopyShownArticle(85);
}

void TClipboardActions::CopyTypeAndPartNoToClipboardClick()
{
    CopyShownArticle(97);
}

void TClipboardActions::CopyTypeAndPartNoAndRestToClipboardClick()
{
    CopyShownArticle(98);
}

void TClipboardActions::CopyPartNoAndTypeAndRestAndPUToClipboardClick()
{
    CopyShownArticle(99);
}
