// The handlers of the main window's web links and tool menus; their components are made in
// WebLinkMenus.cpp.
#include "services/forms/WebLinkActions.h"

#include "core/ProductRows.h"
#include "core/ProductTreeModel.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/ProgramLauncher.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/PanelButtons.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/EngineeringTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

// Turns a click on a web link or tool item into an address and opens it. Most handlers gather the
// language and user values with LinkParts, let WebLinks compose the address and hand it to Open,
// which stores it in a link label before the browser gets it. The article search and the
// comparison call the clipboard part themselves, and an engineering item may start a local program
// instead. CreateComponents must have run first, since the handlers use its labels unchecked.
// Engineering, LabelSearch and LnkLabelCompareMulti serve several handlers, each overwriting the
// link before it.
TWebLinkActions::TWebLinkActions(TMainForm &form)
    : QObject(&form), ProgramFinder(std::make_shared<EngineeringTools::TRegistryProgramFinder>()),
      m_form(form)
{
}

TWebLinkActions::~TWebLinkActions() = default;

TWebLinkParts TWebLinkActions::LinkParts() const
{
    // Read afresh on each call, so a link follows a language switch or changed user values without
    // anything being kept in step.
    TWebLinkParts p;
    p.WebBase = m_form.Language().FWebBase;
    p.LocaleSegment = m_form.Language().FLocaleSegment;
    p.CountryCode = m_form.Language().FCountryCode;
    p.AnalyticsQuery = m_form.User().FAnalyticsQuery;
    p.AnalyticsParam = m_form.User().FAnalyticsParam;
    // A combo box with nothing selected gives -1 here, and that is passed on as it is.
    p.LanguageIndex = m_form.LanguageCB->currentIndex();
    return p;
}

void TWebLinkActions::Open(TLnkLabel *label, const QString &link)
{
    // Stored even when empty, so that the label does not keep the link of an earlier click.
    label->SetLink(link);
    if (!label->Link().isEmpty())
        m_form.Clipboard().OpenLinkInBrowser(label->Link());
}

// --- web search of the shown article ---------------------------------------------------------

void TWebLinkActions::ButtonSearchClick()
{
    // Lives until the method returns, so it covers all three ways out: the link without an
    // article, the dealer's link and the maker's search.
    const TWaitCursor wait(&m_form);
    if (!m_form.Search().FocusedProductNode()) {
        m_form.Clipboard().OpenLinkInBrowser(m_form.Detail().LabelSearchSP->Link());
        return;
    }
    // A dealer's own link template takes the place of the maker's search.
    if (OpenDealerLink())
        return;
    // Must come before the label is read: feedback and release notes store their links in
    // LabelSearch too, and without the update the search could open one of those.
    m_form.Detail().UpdateSearchLink();
    m_form.Clipboard().OpenLinkInBrowser(m_form.Detail().LabelSearch->Link());
}

bool TWebLinkActions::OpenDealerLink()
{
    // The dealer's link template is carried in this label's tooltip, not in its text.
    QLabel *dealer = m_form.FirstActivation().Label_Dealer;
    if (!dealer)
        return false;
    // The length in Edit_X comes with a flag telling whether its panel is switched on. isHidden
    // looks at the panel's own state, so a hidden parent window does not change the answer.
    const std::optional<QString> link = PanelButtons::DealerLink(
        dealer->toolTip(), m_form.LabelPartNo->text(), m_form.Edit_X->text(),
        !m_form.Panel_XLength->isHidden(), m_form.LabelTypeCode->text());
    // Only a missing value falls back to the maker's search; a link that is present but empty
    // still counts as the dealer's.
    if (!link)
        return false;
    dealer->setProperty("Link", *link);
    m_form.Clipboard().OpenLinkInBrowser(*link);
    return true;
}

// --- comparison of the selected articles -------------------------------------------------------

QString TWebLinkActions::BuildProductCompareLink()
{
    // The part numbers serve twice: they go into the link, and the caller gets them back for the
    // caption of a menu action.
    const QString partNos = WebLinks::SelectedPartNos(m_form.ResultList().SelectedProducts());
    LnkLabelCompareMulti->SetLink(WebLinks::ProductCompareLink(LinkParts(), partNos));
    return partNos;
}

void TWebLinkActions::BtnCompareMultiClick()
{
    // Built again on each click, because the selection may have changed since the label was last
    // filled.
    BuildProductCompareLink();
    m_form.Clipboard().OpenLinkInBrowser(LnkLabelCompareMulti->Link());
}

void TWebLinkActions::MenuItemProductCompareClick(int imageIndex)
{
    // Has to run before the label's link is read below, as it is what fills the label.
    const QString partNos = BuildProductCompareLink();
    QString compare = m_form.Language().FTexts.FTextCompare;
    // Takes out the mnemonic mark of the button text: "&Compare" with part number 123 gives the
    // caption "Compare 123".
    compare.remove(u'&');
    m_form.Clipboard().ExecuteLinkAction(compare + u' ' + partNos, LnkLabelCompareMulti->Link(),
                                         QString(), imageIndex, false);
}

// --- the product tree's node, product families, new products ------------------------------

void TWebLinkActions::ButtonSearchTreeNodeInQuobelClick()
{
    const TProductTreeNode *node = m_form.Tree().FocusedTreeNode();
    if (!node)
        return;
    Open(Engineering,
         WebLinks::TreeNodeLink(LinkParts(), node->Data.IsHeading, node->Data.ShopNodeId));
}

void TWebLinkActions::PFClick(const QAction *item)
{
    const TWaitCursor wait(&m_form);
    // Before the first article the base is empty and the link the bare category id.
    Open(LabelPF,
         WebLinks::ProductFamilyLink(m_form.Detail().FCategoryLinkBase, item->data().toInt()));
}

void TWebLinkActions::ConFinderClick()
{
    Open(Engineering, WebLinks::ConnectivityFinderLink(LinkParts()));
}

void TWebLinkActions::ButtonNewProducts2Click()
{
    Open(LabelNewProducts, WebLinks::NewProductsLink(LinkParts(), ButtonNewProducts->text(),
                                                     TSettings::GetFileVersionText()));
}

// --- engineering tools ----------------------------------------------------------------------

void TWebLinkActions::Engineering_Click(const QAction *item)
{
    // Cleared first, so that after the start of a local program the label does not still hold the
    // previous tool's link.
    Engineering->SetLink(QString());
    const EngineeringTools::TAction action = EngineeringTools::ActionOf(
        item->data().toInt(), LinkParts(), TWebToolAddresses::FromDeployment(), *ProgramFinder);
    // A program takes precedence over a link. The handler returns even when there is no launcher,
    // so no web page opens in its place.
    if (!action.Program.isEmpty()) {
        // The maker's program on this computer; one that does not start is dropped.
        if (m_form.LocalTools().FProgramLauncher)
            m_form.LocalTools().FProgramLauncher->Start(action.Program, {});
        return;
    }
    Open(Engineering, action.Link);
}

// --- app portal, feedback, release notes ----------------------------------------------------

void TWebLinkActions::BtnQuenlotClick()
{
    const QToolButton *b = m_form.BtnQuenlot;
    Open(Engineering,
         WebLinks::QuenlotLink(LinkParts(), {TMainForm::ImageIndex(b), b->text(), !b->isHidden()},
                               TWebToolAddresses::FromDeployment()));
}

void TWebLinkActions::FeedbackClick()
{
    const TWaitCursor wait(&m_form);
    // Borrows the label of the article search, which ButtonSearchClick refills before it opens an
    // article.
    Open(m_form.Detail().LabelSearch,
         WebLinks::FeedbackLink(LinkParts(), m_form.User().FInternalUser,
                                TWebToolAddresses::FromDeployment()));
}

void TWebLinkActions::ButtonWhatsNewClick()
{
    Open(m_form.Detail().LabelSearch,
         WebLinks::ReleaseNotesLink(m_form.User().FInternalUser,
                                    TWebToolAddresses::FromDeployment()));
}

// --- in-house tools ---------------------------------------------------------------------------

void TWebLinkActions::ImageKVIRDClick()
{
    const TWaitCursor wait(&m_form);
    Open(LabelKVIRD, WebLinks::InformationSystemLink(TWebToolAddresses::FromDeployment(),
                                                     m_form.LabelTypeCode->text()));
}

void TWebLinkActions::MenuItemAnRClick()
{
    Open(Engineering, WebLinks::SolutionDatabaseLink(TWebToolAddresses::FromDeployment(),
                                                     m_form.LabelTypeCode->text()));
}

void TWebLinkActions::FlowrateTool1Click()
{
    // This and the next two handlers differ only in the tool they name; address source and
    // analytics query are the same.
    Open(Engineering, WebLinks::InternalToolLink(TWebToolAddresses::FromDeployment(),
                                                 WebLinks::InternalTool::FlowRate,
                                                 m_form.User().FAnalyticsQuery));
}

void TWebLinkActions::AirSpring1Click()
{
    Open(Engineering, WebLinks::InternalToolLink(TWebToolAddresses::FromDeployment(),
                                                 WebLinks::InternalTool::AirSpring,
                                                 m_form.User().FAnalyticsQuery));
}

void TWebLinkActions::MenuItem12Click()
{
    Open(Engineering, WebLinks::InternalToolLink(TWebToolAddresses::FromDeployment(),
                                                 WebLinks::InternalTool::Telquor,
                                                 m_form.User().FAnalyticsQuery));
}

void TWebLinkActions::BtnFioriClick()
{
    // The part number is taken from the window's label, so a product node must have the focus
    // before it is used.
    if (!m_form.Search().FocusedProductNode())
        return;
    // Overwrites the comparison's link; the comparison handlers here rebuild theirs before reading
    // it.
    Open(LnkLabelCompareMulti, WebLinks::DeliveryAppLink(TWebToolAddresses::FromDeployment(),
                                                         m_form.LabelPartNo->text()));
}

// --- buttons with text ------------------------------------------------------------------------

void TWebLinkActions::ButtonsWithTextClick()
{
    if (!Settings)
        return;
    QCheckBox *withText = Settings->CheckBoxButtonsWithText;
    // The settings check box holds the state that is flipped, so it must change before the calls
    // below; the menu item's own check mark is not read.
    withText->setChecked(!withText->isChecked());
    m_form.Language().LanguageCB_Change(nullptr);
    // setChecked does not emit clicked, so the click handler is called by hand.
    m_form.CheckBoxButtonsWithTextClick(nullptr);
    m_form.Filters().LayoutFilterButtons();
}

// --- the window's names for the handlers ------------------------------------------------------

QString TMainForm::BuildProductCompareLink()
{
    // Lets code that knows only the main window reach the handler; FWebLinks must already exist.
    return FWebLinks->BuildProductCompareLink();
}

void TMainForm::ButtonsWithTextClick()
{
    FWebLinks->ButtonsWithTextClick();
}
