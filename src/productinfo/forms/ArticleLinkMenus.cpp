/*
 * Builds the right-click link menus of the article buttons and the search menu of the ID fields,
 * and carries out their items. A click first gathers the panel's fields and label links into one
 * snapshot (ReadPanelLinks), LinkActions then decides the link from it, and a link that names a
 * label is written back there before it is copied or opened. The labels are thus shared state:
 * what one click stores, the next snapshot reads. CreateComponents comes first and needs the
 * panel, the quick actions and the multi-select toolbar in place, since it uses them unchecked.
 */
#include "productinfo/forms/ArticleLinkMenus.h"

#include "core/FormatSettings.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultListHandlers.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/Exceptions.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/PanelButtons.h"
#include "productinfo/forms/ArticleCopyActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ButtonMenus.h"
#include "services/PdhDatasheet.h"
#include "services/ServiceEndpoints.h"
#include "services/WebLinks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// The formatted actions of every link menu, by the items' name prefix and action code (the
// image index of the item).
constexpr struct
{
    // Joined with a menu's suffix to form the item's object name: "Outlook" and "CAD" give
    // OutlookCAD.
    const char *Prefix;
    // Handed to FormattedLinkAction when the item is triggered; the codes have gaps, so a row's
    // position must not be used in its place.
    int Code;
} kActionItems[] = {{"Copy", 0}, {"Outlook", 1}, {"FF", 2}, {"CH", 3}, {"IE", 4}, {"ED", 7}};

// The name serves as caption and object name alike. The object name must stay as given, because
// the copy items of the search menu are told apart by it.
QAction *namedItem(QMenu *menu, const QString &name)
{
    QAction *a = menu->addAction(name);
    a->setObjectName(name);
    return a;
}

// A component that does not exist and one that is not a link label both give an empty link, so
// callers need no check of their own.
QString labelLink(const TMainForm &form, const char *name)
{
    const auto *label =
        qobject_cast<const TLnkLabel *>(form.Detail().PanelComponent(QString::fromLatin1(name)));
    return label ? label->Link() : QString();
}

} // namespace

// Takes the snapshot at the moment of the call; later edits in the window do not reach it. The
// exception is IsOutdated, which asks the window when it is called and holds it by reference, so
// the snapshot must not outlive the window.
LinkActions::TPanelLinks ReadPanelLinks(TMainForm &form)
{
    LinkActions::TPanelLinks p;
    p.PartNo = form.LabelPartNo->text();
    p.ID1 = form.EditID1->text();
    p.ID2 = form.EditID2->text();
    p.XLength = form.Edit_X->text();
    // The parts list's quantity field may not exist yet; the quantity is then empty.
    p.Quantity =
        form.PartsListCommands().EditNo ? form.PartsListCommands().EditNo->text() : QString();
    p.Country = form.Language().FLocaleSegment;
    p.PictureLink = form.Detail().PictureLink;
    p.PhotoHiResLink = form.Detail().PhotoHiResLink;
    p.SymbolLink = form.Detail().SymbolLink;
    p.Documentation = labelLink(form, "LnkLabelDocumentation");
    p.Manual = labelLink(form, "LnkLabelManual");
    p.RelDataSheet = labelLink(form, "LnkLabelRelDatasheet");
    p.Accessories = labelLink(form, "LnkLabelAccessories");
    p.Cad = labelLink(form, "LnkLabelCAD");
    p.DataSheet = labelLink(form, "LnkLabelDatasheet");
    p.SpareParts = labelLink(form, "LnkLabelSpareParts");
    p.Basket = labelLink(form, "LabelAdd2OnlineBasket");
    p.Compare = labelLink(form, "LnkLabelCompareMulti");
    p.Search = labelLink(form, "LabelSearch");
    p.OnlineSearch = labelLink(form, "LabelSearchSP");
    p.SelectedPartNos = WebLinks::SelectedPartNos(form.ResultList().SelectedProducts());
    // The values are matched by position, and several of them are plain strings: a swapped pair
    // would still compile and give wrong addresses.
    p.Web = {form.Language().FWebBase,     form.Language().FLocaleSegment,
             form.Language().FCountryCode, form.User().FAnalyticsQuery,
             form.User().FAnalyticsParam,  form.LanguageCB->currentIndex()};
    p.DownloadServer = DownloadServerAddress();
    p.IsOutdated = [&form](const QString &partNo) {
        return form.Detail().IsOutdatedProduct(partNo);
    };
    // The service is asked only when a link really needs the symbol's name, not with each
    // snapshot. The closure given to Run owns copies of its inputs, so it refers to nothing in the
    // window. A failure comes out of this call as an exception, which Copy_SymbolDXFClick handles.
    p.SymbolName = [](const QString &partNo) {
        return ServiceCall::Run([url = ServiceEndpoints::ProductDataUrl(),
                                 key = ServiceEndpoints::ApiKey(), agent = UserAgentText, partNo,
                                 format = FormatSettings()] {
            return GetPdhSymbolName(url, key, agent, partNo, format);
        });
    };
    return p;
}

namespace {

// An empty StoredInto means that the link belongs to no label. A name that leads to no link label
// is passed over quietly, and the caller still has the link.
void storeTaken(TMainForm &form, const LinkActions::TTakenLink &taken)
{
    if (taken.StoredInto.isEmpty())
        return;
    if (auto *label = qobject_cast<TLnkLabel *>(form.Detail().PanelComponent(taken.StoredInto)))
        label->SetLink(taken.Link);
}

} // namespace

// Reads, decides and stores in one go, so asking for a link can change a label of the panel. The
// label is updated before the link is returned, and a later labelLink sees the new value.
QString TakePanelLink(TMainForm &form, LinkActions::Source source, bool forceShop)
{
    LinkActions::TPanelLinks panel = ReadPanelLinks(form);
    const LinkActions::TTakenLink taken =
        LinkActions::Take(source, form.Detail().LinkContext(), panel, forceShop);
    storeTaken(form, taken);
    return taken.Link;
}

TArticleLinkMenus::TArticleLinkMenus(TMainForm &form) : m_form(form) {}

// Each CreateLinkMenu call binds one button to the name suffix of its items and to its bare copy
// item.
void TArticleLinkMenus::CreateComponents()
{
    TArticleDetailPanel &detail = m_form.Detail();
    // Found by name inside its toolbar. If it is missing, ButtonMenu gets a null owner and makes
    // the menu without a right click to open it.
    QWidget *relDataSheet =
        detail.ToolBarRelDataSheet->findChild<QWidget *>(QStringLiteral("BtnRelDataSheet"));
    CreateLinkMenu("PopupMenu_DataSheet", detail.BtnDataSheet, "DataSheet", "CopyLinkDataSheet");
    CreateLinkMenu("PopUpMenu_RelDataSheet", relDataSheet, "RelDataSheet", "CopyLinkRelDataSheet");
    CreateLinkMenu("PopupMenu_UserManual", detail.BtnUserManual, "UserManual", "CopyLinkManual");
    CreateLinkMenu("PopupMenu_Spareparts", detail.BtnSpareParts, "SpareParts",
                   "CopyLinkSpareParts");
    CreateLinkMenu("PopupMenu_Accessories", detail.BtnAccessories, "Accessories",
                   "CopyLinkAccessories");
    CreateLinkMenu("PopupMenu_Documentation", detail.BtnDocumentation, "Documentation",
                   "CopyLinkDocumentation");
    CreateLinkMenu("PopupMenu_CAD", detail.BtnCAD, "CAD", "CopyLinkCAD");
    CreateLinkMenu("PopupMenu_Add2Basket", detail.BtnAdd2Basket, "Add2Basket",
                   "CopyLinkAdd2Basket");
    // This button belongs to the window, not to the detail panel. The last argument replaces the
    // usual name of the code 0 item: it is MenuItemProductCompare instead of CopyProductCompare.
    CreateLinkMenu("PopupMenu_ProductCompare", m_form.BtnCompareMulti, "ProductCompare",
                   "CopyLinkProductCompare", "MenuItemProductCompare");
    // The null pointer leaves out the bare copy item, so this menu has the formatted actions
    // alone.
    CreateLinkMenu("PopupMenuSearchForOnline", detail.LabelSearchSP, "SearchForOnline", nullptr);
    CreateSearchMenu();

    TMainForm &f = m_form;
    connect(f.Detail().BtnAccessories, &QToolButton::clicked, this,
            [this] { BtnAccessoriesClick(); });
    connect(f.Detail().BtnSpareParts, &QToolButton::clicked, this,
            [this] { BtnSparePartsClick(); });

    BtnShowOnline = NewToolBarControl<QToolButton>("BtnShowOnline");
    BtnShowOnline->setText(QStringLiteral("Show Online"));
    BtnShowOnline->setAccessibleName(BtnShowOnline->text());
    BtnShowOnline->setToolButtonStyle(Qt::ToolButtonTextOnly);
    f.ToolBarMulitSelect->addWidget(BtnShowOnline);
    connect(BtnShowOnline, &QToolButton::clicked, this, [this] { BtnShowOnlineClick(); });

    // The two ways of coming to the front exclude each other.
    for (QAction *a :
         {f.QuickActions().MNU_BringToFront, f.QuickActions().MNU_BringToFrontNotFocused})
        a->setCheckable(true);
    // The handlers hang on triggered, which setChecked does not emit. One handler can therefore
    // change the other action without setting off the other handler.
    connect(f.QuickActions().MNU_BringToFront, &QAction::triggered, this,
            [this] { MNU_BringToFrontClick(); });
    connect(f.QuickActions().MNU_BringToFrontNotFocused, &QAction::triggered, this,
            [this] { MNU_BringToFrontNotFocusedClick(); });
}

// Puts the link items in front of whatever the menu already holds. For the suffix DataSheet the
// order is CopyDataSheet, OutlookDataSheet, FFDataSheet, CHDataSheet, IEDataSheet, EDDataSheet,
// CopyLinkDataSheet, then a separator and the older items.
void TArticleLinkMenus::CreateLinkMenu(const char *menuName, QWidget *owner, const char *suffix,
                                       const char *bareItem, const char *copyItem)
{
    QMenu *menu = ButtonMenu(m_form, menuName, owner);
    // Fetched before anything is inserted, so that the new items line up ahead of the same old
    // item in the order they are made. In an empty menu it is null, and insertAction then appends.
    QAction *first = menu->actions().value(0);
    const QString menuKey = QString::fromLatin1(menuName);
    const auto insert = [menu, first](const QString &name) {
        auto *a = new QAction(name, menu);
        a->setObjectName(name);
        menu->insertAction(first, a);
        return a;
    };
    for (const auto &row : kActionItems) {
        // The code 0 item alone can have a name of its own; the other rows keep prefix and suffix.
        const QString name = row.Code == 0 && copyItem
                                 ? QString::fromLatin1(copyItem)
                                 : QString::fromLatin1(row.Prefix) + QLatin1String(suffix);
        QAction *a = insert(name);
        a->setProperty("ImageIndex", row.Code);
        // The key is captured as a QString because FormattedLinkAction takes only a view: the text
        // must live as long as the connection.
        connect(a, &QAction::triggered, this,
                [this, menuKey, code = row.Code] { FormattedLinkAction(menuKey, code); });
    }
    if (bareItem) {
        const QString bare = QString::fromLatin1(bareItem);
        connect(insert(bare), &QAction::triggered, this, [this, bare] { CopyBareLink(bare); });
    }
    // Without older items the separator would stand at the menu's end with nothing below it.
    if (first)
        menu->insertSeparator(first);
}

// Made from scratch rather than through CreateLinkMenu: it has a link item of its own, code 8,
// ahead of the shared actions, and the ID copy items below a separator.
void TArticleLinkMenus::CreateSearchMenu()
{
    TMainForm &f = m_form;
    PopupMenuSearch = NewNamed<QMenu>(&f, "PopupMenuSearch");
    QAction *link = namedItem(PopupMenuSearch, QStringLiteral("LinkSearch"));
    link->setProperty("ImageIndex", 8);
    connect(link, &QAction::triggered, this,
            [this] { FormattedLinkAction(u"PopupMenuSearch", 8); });
    for (const auto &row : kActionItems) {
        QAction *a =
            namedItem(PopupMenuSearch, QString::fromLatin1(row.Prefix) + QStringLiteral("Search"));
        a->setProperty("ImageIndex", row.Code);
        connect(a, &QAction::triggered, this,
                [this, code = row.Code] { FormattedLinkAction(u"PopupMenuSearch", code); });
    }
    PopupMenuSearch->addSeparator();
    // The ident codes of the ID fields; the match code and the SAP form are the window's
    // items for the maker's staff.
    QAction *code = namedItem(PopupMenuSearch, QStringLiteral("ID1CopyCode"));
    // These two actions stay the window's own. Adding them to the menu does not hand over
    // ownership, so a change to their text or state shows wherever else they are used.
    PopupMenuSearch->addAction(f.CopyID1MatchCode);
    PopupMenuSearch->addAction(f.CopyIDforSAP);
    f.CopyIDforSAP->setText(QStringLiteral("Copy ID for SAP =*"));
    // One handler serves the three items; CopyItem learns from the object name which was chosen,
    // so renaming an action changes what it copies.
    for (QAction *a : {code, f.CopyID1MatchCode, f.CopyIDforSAP})
        connect(a, &QAction::triggered, this,
                [this, a] { m_form.CopyActions().CopyItem(a->objectName()); });
    // Like the other two, the ident code's item is captioned for the maker's staff only.
    connect(PopupMenuSearch, &QMenu::aboutToShow, code,
            [this, code] { code->setVisible(m_form.User().FInternalUser); });
    // PopupOnRightClick sets a custom context menu policy, so this menu takes the place of the
    // fields' built-in one.
    for (QWidget *owner : {static_cast<QWidget *>(f.EditID1), static_cast<QWidget *>(f.EditID2)})
        PopupOnRightClick(owner, PopupMenuSearch);
}

// --- the link items ------------------------------------------------------------------------

void TArticleLinkMenus::CopyBareLink(QStringView item)
{
    // A name that LinkActions does not know as a bare copy gives no value, and the clipboard keeps
    // its content.
    const std::optional<LinkActions::TBareCopy> bare = LinkActions::BareCopyOf(item);
    if (!bare)
        return;
    m_form.Clipboard().CopyTextToClipboard(TakePanelLink(m_form, bare->source, bare->ForceShop),
                                           false);
}

void TArticleLinkMenus::FormattedLinkAction(QStringView menu, int code)
{
    // Must come before ReadPanelLinks, which copies the search label's link into the snapshot; the
    // other way round the action would work with the link from before the update.
    if (menu == u"PopupMenuSearch")
        m_form.Detail().UpdateSearchLink();
    LinkActions::TPanelLinks panel = ReadPanelLinks(m_form);
    // The label's visible text is wanted here, not its link, so a cast to QLabel is enough. A
    // missing label gives an empty text.
    const auto *online = qobject_cast<const QLabel *>(
        m_form.Detail().PanelComponent(QStringLiteral("LabelSearchSP")));
    const std::optional<LinkActions::TFormattedCall> call = LinkActions::FormattedCall(
        menu, code, m_form.Detail().LinkContext(), panel,
        [this](int n) { return m_form.Language().GetProgramString(n); },
        online ? online->text() : QString());
    // A menu and code that make no call end here, before a label or the clipboard is touched.
    if (!call)
        return;
    // Stored before the action runs, so the label already has the link while the action is carried
    // out.
    storeTaken(m_form, call->Link);
    m_form.Clipboard().ExecuteLinkAction(call->Caption, call->Link.Link, QString(), call->Code,
                                         call->Header);
}

// The one copy that handles a failing look-up itself, since the symbol's name may have to be
// fetched from the service first.
void TArticleLinkMenus::Copy_SymbolDXFClick()
{
    QString link;
    try {
        link = TakePanelLink(m_form, LinkActions::Source::SymbolDxf);
    } catch (const ECallAbandoned &) {
        // An abandoned call is not reported as an error: no message appears and nothing is copied.
        return;
    } catch (const Exception &e) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), e.Message());
        return;
    } catch (const std::exception &e) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when the link was taken without an exception, so a failed look-up does not
    // overwrite the clipboard.
    m_form.Clipboard().CopyTextToClipboard(link, false);
}

// --- the buttons ---------------------------------------------------------------------------

void TArticleLinkMenus::BtnAccessoriesClick()
{
    // A named object, so that the wait cursor lasts to the end of the method. The link is the
    // label's as it stands, without the decision step that the spare parts go through.
    const TWaitCursor wait(&m_form);
    m_form.Clipboard().OpenLinkInBrowser(labelLink(m_form, "LnkLabelAccessories"));
}

void TArticleLinkMenus::BtnSparePartsClick()
{
    const TWaitCursor wait(&m_form);
    // Goes through TakePanelLink, so the opened link may also be stored back into its label.
    m_form.Clipboard().OpenLinkInBrowser(TakePanelLink(m_form, LinkActions::Source::SpareParts));
}

// Builds a search link for the selected articles. It is also put into LnkLabelCompareMulti, the
// label ReadPanelLinks reads as Compare, so later snapshots carry this link there.
void TArticleLinkMenus::BtnShowOnlineClick()
{
    const LinkActions::TPanelLinks panel = ReadPanelLinks(m_form);
    const QString link = WebLinks::SearchSpecificLink(panel.Web, panel.SelectedPartNos);
    if (auto *label = qobject_cast<TLnkLabel *>(
            m_form.Detail().PanelComponent(QStringLiteral("LnkLabelCompareMulti"))))
        label->SetLink(link);
    m_form.Clipboard().OpenLinkInBrowser(link);
}

void TArticleLinkMenus::MNU_BringToFrontClick()
{
    // A checkable action has already changed its state when triggered arrives: the first argument
    // is the clicked action's new state, the second the state the other one still has.
    m_form.QuickActions().MNU_BringToFrontNotFocused->setChecked(PanelButtons::OtherOfExclusivePair(
        m_form.QuickActions().MNU_BringToFront->isChecked(),
        m_form.QuickActions().MNU_BringToFrontNotFocused->isChecked()));
}

void TArticleLinkMenus::MNU_BringToFrontNotFocusedClick()
{
    // The mirror image of MNU_BringToFrontClick; the argument order matters, with the clicked
    // action first.
    m_form.QuickActions().MNU_BringToFront->setChecked(PanelButtons::OtherOfExclusivePair(
        m_form.QuickActions().MNU_BringToFrontNotFocused->isChecked(),
        m_form.QuickActions().MNU_BringToFront->isChecked()));
}
