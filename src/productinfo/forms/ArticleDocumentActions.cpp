/*
 * Opens and saves an article's documents from the detail panel's buttons and their menus. A click
 * on the data sheet or documentation button collects the focused row and the links held by the
 * panel's labels, has a plan made from them, and carries that plan out in one shared routine.
 * Media assets are fetched in a second stage, and a checkable menu choice decides between showing
 * them in the browser and saving them. The save commands take their article from the form's labels
 * instead and share one remembered folder. Web requests run through ServiceCall, while widgets are
 * touched only outside those calls.
 */
#include "productinfo/forms/ArticleDocumentActions.h"

#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "platform/SystemInfo.h"
#include "platform/ViewerWindow.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/ArticleDocuments.h"
#include "productinfo/PanelButtons.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ButtonMenus.h"
#include "services/PdhMediaAssets.h"
#include "services/ServiceEndpoints.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// The object name is separate from the caption, so the item keeps its identity when its text
// changes. The menu owns the returned action.
QAction *namedItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Callers evaluate this in the lambda's capture list, so the global user agent is read before the
// work is handed over, and the work itself uses a copy.
TDownloadOptions downloadOptions()
{
    TDownloadOptions options;
    options.UserAgent = UserAgentText;
    return options;
}

// An empty text means success and shows nothing, so callers can pass on a result without testing
// it.
void reportFailure(QWidget *parent, const QString &error)
{
    if (!error.isEmpty())
        MessageDialogs::Show(parent, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), error);
}

} // namespace

TArticleDocumentActions::TArticleDocumentActions(TMainForm &form)
    : DownloadsFolder(SystemInfo::DownloadsFolder()), m_form(form)
{
}

TArticleDocumentActions::~TArticleDocumentActions() = default;

// Looked up by name on each call. The result is null when no component has that name or it is of
// another type, so every caller tests it before use.
TLnkLabel *TArticleDocumentActions::label(const char *name) const
{
    return qobject_cast<TLnkLabel *>(m_form.Detail().PanelComponent(QString::fromLatin1(name)));
}

// The three buttons taken from the detail panel must exist before this runs, as they are connected
// without a test; BtnRelDataSheet is looked up and may be absent.
void TArticleDocumentActions::CreateComponents()
{
    TMainForm &f = m_form;
    connect(f.Detail().BtnDataSheet, &QToolButton::clicked, this, [this] { BtnDataSheetClick(); });
    connect(f.Detail().BtnDocumentation, &QToolButton::clicked, this,
            [this] { BtnDocumentationClick(); });
    connect(f.Detail().BtnUserManual, &QToolButton::clicked, this, [this] { BtnUserClick(); });
    if (auto *rel = component<QToolButton>(&f, "BtnRelDataSheet"))
        connect(rel, &QToolButton::clicked, this, [this] { BtnRelDataSheetClick(); });

    QMenu *dataSheet = ButtonMenu(f, "PopupMenu_DataSheet", "BtnDataSheet");
    DownloadDatasheet =
        namedItem(dataSheet, "DownloadDatasheet", QStringLiteral("Data sheet -> Download"));
    connect(DownloadDatasheet, &QAction::triggered, this, [this] { DownloadDatasheetClick(); });
    QMenu *relDataSheet = ButtonMenu(f, "PopUpMenu_RelDataSheet", "BtnRelDataSheet");
    DownloadRelDatasheet = namedItem(relDataSheet, "DownloadRelDatasheet",
                                     QStringLiteral("Reliability data sheet -> Download"));
    connect(DownloadRelDatasheet, &QAction::triggered, this,
            [this] { DownloadRelDatasheetClick(); });

    // How media assets are shown: a choice of two under the documentation's menu.
    QMenu *documentation = ButtonMenu(f, "PopupMenu_Documentation", "BtnDocumentation");
    ShowPDFIn = new QMenu(QStringLiteral("PDF Viewer Settings.."), documentation);
    ShowPDFIn->setObjectName(QStringLiteral("ShowPDFIn"));
    documentation->addMenu(ShowPDFIn);
    // An action group is exclusive by default: checking one of the two items unchecks the other,
    // so exactly one stays checked once the first has been set.
    auto *group = new QActionGroup(ShowPDFIn);
    MNUShowPDFInBrowser = namedItem(ShowPDFIn, "MNUShowPDFInBrowser", QStringLiteral("Show"));
    MNUShowPDFInDownloadsFolder =
        namedItem(ShowPDFIn, "MNUShowPDFInDownloadsFolder", QStringLiteral("save"));
    for (QAction *a : {MNUShowPDFInBrowser, MNUShowPDFInDownloadsFolder}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Setting the check mark from code emits toggled but not triggered, so this default does not
    // run the click handlers.
    MNUShowPDFInBrowser->setChecked(true);
    connect(MNUShowPDFInBrowser, &QAction::triggered, this, [this] { MNUShowPDFInBrowserClick(); });
    connect(MNUShowPDFInDownloadsFolder, &QAction::triggered, this,
            [this] { MNUShowPDFInDownloadsFolderClick(); });
}

// --- the buttons ---------------------------------------------------------------------------

void TArticleDocumentActions::carryOut(const TDocumentPlan &plan, TLnkLabel *carrier,
                                       const QString &partNo)
{
    // The carrier gets its link before anything is opened. A plan that does not set it leaves the
    // label's former link in place, which the next click passes to the planner again.
    if (plan.SetsCarrier && carrier)
        carrier->SetLink(plan.CarrierLink);
    if (plan.NoLocalPdfWarning)
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning,
                             QString::fromLatin1(kNoLocalPdfCaption),
                             QString::fromLatin1(kNoLocalPdfText));
    // Targets are opened in the plan's order. Local files go through a link label, everything else
    // through the browser routine.
    for (const TDocumentOpen &open : plan.Opens) {
        if (open.Via == TDocumentOpen::How::Shell)
            openLocalFile(open.Target);
        else
            m_form.Clipboard().OpenLinkInBrowser(open.Target);
    }
    // Comes after the loop, so that the viewer is brought forward once the files have been handed
    // over for opening.
    if (!plan.ActivateViewer.isEmpty())
        AcrobatWindowActivate(plan.ActivateViewer);
    // The part number is needed only here; the rest of the plan already carries finished targets.
    if (plan.MediaAssets)
        OpenMediaAssetDocuments(partNo);
}

// The label does the opening, so its link is replaced by the path first; without that label
// nothing is opened.
void TArticleDocumentActions::openLocalFile(const QString &path)
{
    if (TLnkLabel *local = label("LnkLabelLocalFile")) {
        local->SetLink(path);
        local->OpenLink();
    }
}

// Only gathers the input; which source is used is decided by PlanDataSheet. Both links are built
// up front, the shop's with false and the public one with true, the same flags as in
// DownloadDatasheetClick. A missing carrier counts as an empty link.
void TArticleDocumentActions::BtnDataSheetClick()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    const TProductData &row = node->Data;
    TLnkLabel *carrier = label("LnkLabelDatasheet");
    const QString country = m_form.Language().FLocaleSegment;
    const TDocumentPlan plan =
        PlanDataSheet(m_form.Language().FPackages, {row.PartNo, row.ButtonCode},
                      carrier ? carrier->Link() : QString(),
                      m_form.Detail().BuildDataSheetLink(row.PartNo, false, country),
                      m_form.Detail().BuildDataSheetLink(row.PartNo, true, country));
    carryOut(plan, carrier, row.PartNo);
}

// Uses the link the label holds at the moment and does not look at the focused row, unlike the
// data sheet and documentation buttons.
void TArticleDocumentActions::BtnRelDataSheetClick()
{
    if (const TLnkLabel *rel = label("LnkLabelRelDatasheet"))
        m_form.Clipboard().OpenLinkInBrowser(rel->Link());
}

// Works like BtnDataSheetClick, but the planner also gets the link of a second label,
// LabelSearchSP. That label is only read; the plan's link is written to the carrier alone.
void TArticleDocumentActions::BtnDocumentationClick()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    const TProductData &row = node->Data;
    TLnkLabel *carrier = label("LnkLabelDocumentation");
    const TLnkLabel *searchSp = label("LabelSearchSP");
    const TDocumentPlan plan = PlanDocumentation(
        m_form.Language().FPackages, {row.PartNo, row.ButtonCode},
        carrier ? carrier->Link() : QString(), searchSp ? searchSp->Link() : QString(),
        m_form.Detail().BuildDocumentationLink(row.PartNo, m_form.Language().FLocaleSegment, true));
    carryOut(plan, carrier, row.PartNo);
}

// An available package of operating instructions takes precedence, and the web link is then not
// used at all.
void TArticleDocumentActions::BtnUserClick()
{
    if (m_form.Language().FPackages.OpInstr.available()) {
        m_form.ButtonOpInstrLocalClick();
        return;
    }
    if (const TLnkLabel *manual = label("LnkLabelManual")) {
        const TWaitCursor wait;
        m_form.Clipboard().OpenLinkInBrowser(manual->Link());
    }
}

void TArticleDocumentActions::OpenMediaAssetDocuments(const QString &partNo)
{
    // Read once, before the requests, so that a change of the menu choice while waiting does not
    // affect this run. Without the menu item the browser is assumed.
    const bool inBrowser = !MNUShowPDFInBrowser || MNUShowPDFInBrowser->isChecked();
    QList<TMediaAssetOpen> opens;
    {
        const TWaitCursor wait;
        // Dropped before the request: if that throws, no assets of a previously opened article
        // remain.
        m_mediaAssets.reset();
        // All arguments are captured by value on the calling side, so the request needs neither
        // the form nor its labels while it runs.
        std::shared_ptr<TPdhMediaAssets> assets = ServiceCall::Run(
            [url = ServiceEndpoints::ProductDataUrl(), key = ServiceEndpoints::ApiKey(),
             agent = UserAgentText, partNo, language = m_form.Language().FLanguageCode] {
                return std::shared_ptr<TPdhMediaAssets>(
                    GetPdhMediaAssets(url, key, agent, partNo, language));
            });
        // Ownership is shared between the member and the download's lambda below, so resetting the
        // member does not destroy assets that a running download still uses.
        m_mediaAssets = assets;
        // Shown in the browser, nothing is fetched here; saved, each is downloaded.
        if (inBrowser)
            opens = ::OpenMediaAssetDocuments(*assets, true, DownloadsFolder);
        else
            opens =
                ServiceCall::Run([assets, folder = DownloadsFolder, options = downloadOptions()] {
                    return ::OpenMediaAssetDocuments(*assets, false, folder, options);
                });
    }
    // The wait cursor's block has ended here, so messages and opened documents appear with the
    // normal cursor.
    TLnkLabel *documentation = label("LnkLabelDocumentation");
    // A failed entry does not stop the others. With three entries of which the second has an
    // error, the first and third are opened, one message is shown, and the label ends with the
    // third's final link.
    for (const TMediaAssetOpen &open : opens) {
        if (!open.Error.isEmpty()) {
            reportFailure(&m_form, open.Error);
        } else if (documentation) {
            // The label holds the target only while it is being opened; FinalLink replaces it
            // right after, also for an entry that failed.
            documentation->SetLink(open.Target);
            m_form.Clipboard().OpenLinkInBrowser(open.Target);
        }
        if (documentation)
            documentation->SetLink(open.FinalLink);
    }
}

// --- saving a data sheet -----------------------------------------------------------------

QString TArticleDocumentActions::chooseFile(const QString &proposedName, const QString &title)
{
    // Starts in the folder remembered from the last save. A cancelled dialog gives an empty
    // string, which both callers take as the signal to stop before changing anything.
    FileDialogs::Request request;
    request.kind = FileDialogs::Request::Kind::Save;
    request.title = title;
    request.folder = FLastDownloadFolder;
    request.proposedName = proposedName;
    request.filter = QStringLiteral("pdf (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    return FileDialogs::GetSaveFileName(&m_form, request).value_or(QString());
}

// The article is the one shown in the form's labels. The name is proposed from those labels, and
// nothing is built or fetched until a file has been chosen.
void TArticleDocumentActions::DownloadDatasheetClick()
{
    TMainForm &f = m_form;
    const QString partNo = f.LabelPartNo->text();
    const QString chosen =
        chooseFile(DataSheetSaveName(partNo, f.EditID1->text(), f.LabelDESCRIPTION->text(),
                                     f.Language().GetProgramString(4)),
                   DownloadDatasheet ? DownloadDatasheet->text() : QString());
    if (chosen.isEmpty())
        return;
    TDataSheetSave save;
    save.Outdated = f.Detail().IsOutdatedProduct(partNo);
    save.PartNo = partNo;
    save.ShopLink = f.Detail().BuildDataSheetLink(partNo, false, f.Language().FLocaleSegment);
    save.PublicLink = f.Detail().BuildDataSheetLink(partNo, true, f.Language().FLocaleSegment);
    save.ChosenFile = chosen;
    QString error;
    {
        const TWaitCursor wait;
        // An outdated product goes to the web branch even when the package is available.
        if (!save.Outdated && f.Language().FPackages.Datasheets.available()) {
            // Copied from the open package here; only web pages are fetched on a worker.
            error = SaveDataSheet(f.Language().FPackages, save, FLastDownloadFolder);
        } else {
            // The shop's data sheet makes its folder the next initial one, also when the
            // download is left.
            if (!save.Outdated)
                FLastDownloadFolder = FolderOfFile(chosen);
            // The worker gets an empty package set and a folder variable of its own, so it touches
            // neither the open package nor FLastDownloadFolder; what it writes to that variable is
            // discarded.
            error = ServiceCall::Run([save, options = downloadOptions()] {
                const TDataPackages none;
                QString folder;
                return SaveDataSheet(none, save, folder, options);
            });
        }
    }
    // Reported after the block, so the wait cursor is gone before the message shows. An exception
    // from the call skips this line.
    reportFailure(&f, error);
}

// Unlike the data sheet, this one has no package branch and no test for outdated products: it is
// fetched from its link in each case.
void TArticleDocumentActions::DownloadRelDatasheetClick()
{
    TMainForm &f = m_form;
    const QString partNo = f.LabelPartNo->text();
    const QString chosen =
        chooseFile(RelDataSheetSaveName(partNo, f.LabelTypeCode->text(), f.LabelDESCRIPTION->text(),
                                        f.Language().GetProgramString(4)),
                   DownloadRelDatasheet ? DownloadRelDatasheet->text() : QString());
    if (chosen.isEmpty())
        return;
    const QString link =
        f.Detail().BuildRelDataSheetLink(partNo, true, f.Language().FLocaleSegment);
    // Set before the download, because the worker's own folder variable is thrown away and an
    // abandoned call would not get past it.
    FLastDownloadFolder = FolderOfFile(chosen);
    QString error;
    {
        const TWaitCursor wait;
        error = ServiceCall::Run([link, chosen, options = downloadOptions()] {
            QString folder;
            return SaveRelDataSheet(link, chosen, folder, options);
        });
    }
    reportFailure(&f, error);
}

// --- the PDF option ------------------------------------------------------------------------

void TArticleDocumentActions::MNUShowPDFInBrowserClick()
{
    // Does nothing after a click on the item, which is checked by then, but keeps the mark right
    // when the method is called directly, as TMainForm does.
    MNUShowPDFInBrowser->setChecked(true);
    ShowPDFIn->setProperty("imageIndex", PanelButtons::PdfOptionImage(true));
}

// The counterpart of MNUShowPDFInBrowserClick. The check mark set here is what
// OpenMediaAssetDocuments reads through the other item, which the group unchecks; the image index
// is for display only.
void TArticleDocumentActions::MNUShowPDFInDownloadsFolderClick()
{
    MNUShowPDFInDownloadsFolder->setChecked(true);
    ShowPDFIn->setProperty("imageIndex", PanelButtons::PdfOptionImage(false));
}

void TMainForm::MNUShowPDFInBrowserClick()
{
    DocumentActions().MNUShowPDFInBrowserClick();
}

void TMainForm::MNUShowPDFInDownloadsFolderClick()
{
    DocumentActions().MNUShowPDFInDownloadsFolderClick();
}
