/*
 * Makes the CAD and EPLAN buttons, menu items and timer of the main window and carries out their
 * clicks. The handlers gather what is needed from the form, such as the selected products and the
 * tool paths, and pass it to PanelCad, which does the work. PanelCad reaches the window through
 * two small interfaces implemented here, one for messages and one that also asks for the token and
 * opens folders and links. Programs are started through one launcher kept with the form's local
 * tools. CreateComponents has to run before the timer or the menu items are used.
 */
#include "productinfo/forms/ArticleCadActions.h"

#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "platform/ProgramLauncher.h"
#include "platform/SystemInfo.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/PanelCadActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/forms/LocalCadStarter.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kBringToFrontDelay = 2000;

void showMessage(QWidget *parent, const PanelCad::TMessage &message)
{
    MessageDialogs::Show(parent,
                         message.icon == PanelCad::TMessage::Icon::Warning
                             ? MessageDialogs::Kind::Warning
                             : MessageDialogs::Kind::Information,
                         message.Caption, message.Text);
}

// Made on the stack of a handler for a single call; the parent is borrowed, not owned.
class TWindowToolMessages : public PanelCad::IToolMessages
{
public:
    explicit TWindowToolMessages(QWidget *parent) : m_parent(parent) {}
    void ShowMessage(const PanelCad::TMessage &message) override { showMessage(m_parent, message); }

private:
    QWidget *m_parent;
};

// The window's side of the data-portal hand-over: the token asked in a masked input box,
// the DXF folder and the download page opened on the desktop.
class TWindowEplanUi : public PanelCad::IEplanPortalUi
{
public:
    explicit TWindowEplanUi(TMainForm &form) : m_form(form) {}
    void ShowMessage(const PanelCad::TMessage &message) override { showMessage(&m_form, message); }
    std::optional<QString> AskToken(const QString &current) override
    {
        FileDialogs::Request r;
        r.title = QStringLiteral("EPLAN Personal Access Token (PAT)");
        r.prompt = r.title;
        // The present token goes in as the proposal, so it has to be masked just like a newly
        // typed one.
        r.proposedName = current;
        r.masked = true;
        return FileDialogs::GetText(&m_form, r);
    }
    void OpenFolder(const QString &folder) override
    {
        m_form.Clipboard().OpenLinkThroughDesktop(folder);
    }
    void OpenLink(const QString &link) override
    {
        // The label is optional: without it the link is opened all the same.
        if (TLnkLabel *engineering = m_form.WebLinks().Engineering)
            engineering->SetLink(link);
        m_form.Clipboard().OpenLinkInBrowser(link);
    }

private:
    TMainForm &m_form;
};

QAction *namedItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Null when the detail panel has no component of that name or it is no TLnkLabel, so callers must
// test the result.
TLnkLabel *linkLabel(const TMainForm &form, const char *name)
{
    return qobject_cast<TLnkLabel *>(form.Detail().PanelComponent(QString::fromLatin1(name)));
}

} // namespace

TArticleCadActions::TArticleCadActions(TMainForm &form) : m_form(form) {}

// To be called once, after the multi-select bar and BtnCADCompare exist: both are used without a
// test. A second call would make a second set of components and connect BtnCADCompare again, so
// that one click would run two comparisons.
void TArticleCadActions::CreateComponents()
{
    // The multi-select bar's CAD button: a click hands the selection to the CAD basket, its
    // arrow offers the EPLAN data portal too (the arrow goes when the portal is missing).
    PopupMenuCADMulti = NewNamed<QMenu>(&m_form, "PopupMenuCADMulti");
    MenuItemCADMulti = namedItem(PopupMenuCADMulti, "MenuItemCADMulti", QStringLiteral("CAD"));
    MenuItemEPLANDXF =
        namedItem(PopupMenuCADMulti, "MenuItemEPLANDXF", QStringLiteral("EPLAN DXF Download"));
    MenuItemEPLANBasket =
        namedItem(PopupMenuCADMulti, "MenuItemEPLANBasket", QStringLiteral("EPLAN Basket"));
    BtnCADMulti = NewToolBarControl<QToolButton>("BtnCADMulti");
    BtnCADMulti->setText(QStringLiteral("CAD"));
    BtnCADMulti->setMenu(PopupMenuCADMulti);
    BtnCADMulti->setPopupMode(QToolButton::MenuButtonPopup);
    m_form.ToolBarMulitSelect->addWidget(BtnCADMulti);

    // The CAD button's menu offers the EPLAN actions for the shown article.
    QMenu *cadMenu = m_form.findChild<QMenu *>(QStringLiteral("PopupMenuCADOnlineOffline"));
    // The menu may have been made already; the EPLAN items then join it, where a second menu of
    // the same name would leave findChild with two to choose from.
    if (!cadMenu)
        cadMenu = NewNamed<QMenu>(&m_form, "PopupMenuCADOnlineOffline");
    cadMenu->addSeparator();
    EPLANDXF = namedItem(cadMenu, "EPLANDXF", QStringLiteral("EPLAN DXF Download"));
    EPLANBasket = namedItem(cadMenu, "EPLANBasket", QStringLiteral("EPLAN Basket"));
    // The EPLAN items start hidden and stay so until they are made visible elsewhere.
    for (QAction *a : {MenuItemEPLANDXF, MenuItemEPLANBasket, EPLANDXF, EPLANBasket})
        a->setVisible(false);

    connect(BtnCADMulti, &QToolButton::clicked, this, [this] { BtnCADMultiClick(); });
    connect(MenuItemCADMulti, &QAction::triggered, this, [this] { BtnCADMultiClick(); });
    // The items of both menus share one handler, which takes the products selected in the result
    // list whichever menu was used.
    for (QAction *a : {MenuItemEPLANDXF, EPLANDXF})
        connect(a, &QAction::triggered, this, [this] { BtnEplanDXFClick(); });
    for (QAction *a : {MenuItemEPLANBasket, EPLANBasket})
        connect(a, &QAction::triggered, this, [this] { BtnEplanBasketClick(); });
    // This item must exist by now to be connected; when it is null, the online entry is passed
    // over silently.
    if (QAction *online = m_form.LocalCad().MenuItemCADOnline)
        connect(online, &QAction::triggered, this, [this] { BtnCADClick(); });
    connect(m_form.BtnCADCompare, &QToolButton::clicked, this, [this] { BtnCADCompareClick(); });

    // Only set up here, not started: whoever starts a local CAD tool has to start the timer as
    // well. The form owns it.
    TimerBringToFrontAfterLocalCAD = new QTimer(&m_form);
    TimerBringToFrontAfterLocalCAD->setObjectName(QStringLiteral("TimerBringToFrontAfterLocalCAD"));
    TimerBringToFrontAfterLocalCAD->setInterval(kBringToFrontDelay);
    connect(TimerBringToFrontAfterLocalCAD, &QTimer::timeout, this,
            [this] { TimerBringToFrontAfterLocalCADTimer(); });
}

// The launcher is made on first use and then shared through LocalTools, so one that was put there
// earlier is used instead. The reference holds only as long as LocalTools keeps that launcher.
IProgramLauncher &TArticleCadActions::Launcher()
{
    if (!m_form.LocalTools().FProgramLauncher)
        m_form.LocalTools().FProgramLauncher = std::make_shared<TDetachedProgramLauncher>();
    return *m_form.LocalTools().FProgramLauncher;
}

// Works with two links: Open goes to the browser, and Keep is what stays on the label. The label
// carries Open only while the browser is being called, so the order of these steps matters.
// Without a label the link is still opened.
void TArticleCadActions::BtnCADClick()
{
    const TWaitCursor wait;
    const PanelCad::TCadLinks links = PanelCad::CadButtonLinks(
        m_form.Detail().LinkContext(), m_form.LabelPartNo->text(), m_form.EditID1->text(),
        m_form.User().FInternalUser, m_form.Edit_X->text(), m_form.EditID2->text());
    TLnkLabel *label = linkLabel(m_form, "LnkLabelCAD");
    if (label)
        label->SetLink(links.Open);
    m_form.Clipboard().OpenLinkInBrowser(links.Open);
    // Copies and QR codes of the link show the public page.
    if (label)
        label->SetLink(links.Keep);
}

void TArticleCadActions::BtnCADCompareClick()
{
    TWindowToolMessages messages(&m_form);
    PanelCad::CompareSelected(m_form.ResultList().SelectedProducts(), Launcher(), messages,
                              m_form.LocalTools().FCadAssistantPath,
                              m_form.LocalTools().FCadCompareScript);
}

// Compares two given part numbers, where BtnCADCompareClick takes them from the selection;
// launcher, tool path and script are the same.
void TArticleCadActions::RunCADCompare(const QString &partNoA, const QString &partNoB)
{
    TWindowToolMessages messages(&m_form);
    PanelCad::RunCADCompare(Launcher(), messages, m_form.LocalTools().FCadAssistantPath,
                            m_form.LocalTools().FCadCompareScript, partNoA, partNoB);
}

void TArticleCadActions::ShowCompareConfigurableHint()
{
    showMessage(&m_form, PanelCad::ConfigurableHintMessage());
}

void TArticleCadActions::ShowEditStrokeHint(const QString &typeCode)
{
    showMessage(&m_form, PanelCad::StrokeHintMessage(typeCode));
}

// A focused product node is only the condition for going on; what goes into the basket is the
// whole selection.
void TArticleCadActions::BtnCADMultiClick()
{
    if (!m_form.Search().FocusedProductNode())
        return;
    // Declared outside the block so that the result outlives the wait cursor, which is gone before
    // a message box waits for the user.
    ToolHandOver::TStart start;
    {
        const TWaitCursor wait;
        start = PanelCad::RunCadBasket(m_form.ResultList().SelectedProducts(),
                                       m_form.LocalTools().FCadBasketExe, Launcher(),
                                       SystemInfo::PrivateTempFolder());
    }
    if (!start.Started)
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, QStringLiteral("Error"),
                             start.Message);
}

void TArticleCadActions::BtnEplanBasketClick()
{
    // The last argument keeps the DXF folder closed, as a basket call is not a download;
    // BtnEplanDXFClick passes true.
    RunEplanDataPortal(PanelCad::kMethodAddToBasket,
                       PanelCad::EplanParts(m_form.ResultList().SelectedProducts()), false);
}

void TArticleCadActions::BtnEplanDXFClick()
{
    RunEplanDataPortal(PanelCad::kMethodGetDxf,
                       PanelCad::EplanParts(m_form.ResultList().SelectedProducts()), true);
}

// Common end of both EPLAN handlers, which differ in method and folder flag. The ui object ends
// with this call, so nothing may keep a reference to it.
void TArticleCadActions::RunEplanDataPortal(const QString &method, const QString &parts,
                                            bool openDxfFolder)
{
    TWindowEplanUi ui(m_form);
    // The three values in braces go by position: program folder, download server, DXF folder.
    PanelCad::RunEplanDataPortal(
        {ProgramFolder, DownloadServerAddress(), PanelCad::EplanDxfFolder()},
        m_form.LocalTools().FEplanAccessToken, method, parts, openDxfFolder, Launcher(), ui);
}

void TArticleCadActions::TimerBringToFrontAfterLocalCADTimer()
{
    // A QTimer repeats until stopped; without this the window would push itself to the front every
    // two seconds.
    TimerBringToFrontAfterLocalCAD->stop();
    // The local CAD tool started two seconds ago may have covered the window.
    if (m_form.isMinimized())
        m_form.showNormal();
    // Raising changes only the stacking order; activateWindow asks for the keyboard focus too. A
    // minimized window has to be restored first, and only then, since showNormal would also undo a
    // maximized one.
    m_form.raise();
    m_form.activateWindow();
}
