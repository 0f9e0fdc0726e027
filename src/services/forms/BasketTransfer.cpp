// The transfer of articles to the online basket: the shop's page or the configurator basket.
#include "services/forms/BasketTransfer.h"

#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/SafeSave.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/forms/WebLinkActions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives it
// back on early returns and exceptions too; a copy would restore twice, hence the deleted copy
// operations.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The language entry whose shop form goes to the China shop.
constexpr int kSimplifiedChineseChina = 61;

// Without a settings dialog the answer is false, and the transfer goes to the shop.
bool cpqChosen()
{
    return Settings && Settings->RB_CPQ->isChecked();
}

} // namespace

TBasketTransfer::TBasketTransfer(TMainForm &form) : m_form(form) {}

// Both buttons share one handler, which tells a single article from a selection by the number of
// selected rows.
void TBasketTransfer::ConnectComponents()
{
    for (QToolButton *button : {m_form.Detail().BtnAdd2Basket, m_form.BtnAdd2BasketMulti})
        connect(button, &QToolButton::clicked, this, [this] { BtnAdd2BasketClick(); });
}

// Built afresh for the head and for the tail of the page, from the language, settings and captions
// of that moment. FBasketBase must be set before, as the form address is made from it.
OnlineBasket::Page TBasketTransfer::BasketPage(const QString &description) const
{
    const TMainForm &f = m_form;
    OnlineBasket::Page page;
    page.Title = f.Language().FTexts.FTextAddToBasket;
    page.Description = description;
    page.MakerWebAddress = OnlineBasket::MakerWebAddress();
    // The flag follows the language entry alone, the address also needs the shop option: with
    // entry 61 and RB_OLS unchecked the flag is true, yet the address is still the one under
    // FBasketBase.
    page.BlankBeforeFormAddress = f.LanguageCB->currentIndex() == kSimplifiedChineseChina;
    page.FormAddress = page.BlankBeforeFormAddress && Settings && Settings->RB_OLS->isChecked()
                           ? OnlineBasket::ChinaShopFormUrl()
                           : FBasketBase + QStringLiteral("/addtobasket/wrap");
    page.AnalyticsId = f.User().FAnalyticsId;
    const TProductListModel *columns = f.FProductListModel;
    // Without a list model the captions are empty, but the header keeps its seven cells.
    const auto caption = [columns](int column) {
        return columns ? columns->ColumnCaption(column) : QString();
    };
    page.HeaderCells = {QStringLiteral("No."),
                        f.PartsListCommands().EditNo->toolTip(),
                        caption(2),
                        caption(1),
                        caption(3),
                        QStringLiteral("ID1"),
                        QStringLiteral("ID2")};
    return page;
}

// Fixes the target for the whole transfer: the footer asks the buffers and not the settings again.
// Lists left from an unfinished transfer are discarded by the emplace.
bool TBasketTransfer::Add2BasketHTMLPrepareHeader(const QString &description)
{
    const auto target = cpqChosen() ? OnlineBasket::Target::Cpq : OnlineBasket::Target::Shop;
    FBasketBuffers.emplace(target, description);
    // Has to come before BasketPage, which builds the form address from it.
    FBasketBase = m_form.Language().FWebBase + QStringLiteral("ols");
    HTMLMemo.clear();
    if (target == OnlineBasket::Target::Shop)
        HTMLMemo = OnlineBasket::PageHead(BasketPage(description));
    return true;
}

// Lines outside a running transfer are ignored. After a refused article the buffers are gone, so
// later lines and the footer do nothing either.
void TBasketTransfer::Add2BasketHTMLAddLine(int lineNo, const QString &materialNo,
                                            const QString &quantity, const QString &typeCode,
                                            const QString &description, const QString &id1,
                                            const QString &id2, const QString &packSize,
                                            const QString &xStroke, bool isLast)
{
    if (!FBasketBuffers)
        return;
    try {
        FBasketBuffers->AddLine({lineNo, materialNo, quantity, typeCode, description, id1, id2,
                                 packSize, xStroke, isLast},
                                FRoundToPackSize);
    } catch (...) {
        // A refused article ends the transfer: nothing of it is sent.
        FBasketBuffers.reset();
        throw;
    }
}

// Sends the configurator request or completes and opens the shop page. The count serves the
// configurator's outcome message; the lines themselves come from the buffers.
void TBasketTransfer::Add2BasketHTMLPrepareFooterAndSave(int count)
{
    if (!FBasketBuffers)
        return;
    // The transfer's lists go whichever way it ends.
    const auto release = qScopeGuard([this] { FBasketBuffers.reset(); });
    const OnlineBasket::Buffers &basket = *FBasketBuffers;

    if (basket.target() == OnlineBasket::Target::Cpq) {
        const QByteArray body = basket.CpqBody(m_form.User().FUserName);
        // Stored before the request is sent, so that a failed transfer leaves its body behind.
        HTMLMemo = QStringList{QString::fromUtf8(body)};
        HttpResponse answer;
        {
            // The inner scope ends the wait cursor before the outcome dialog opens.
            const WaitCursor wait;
            // The body, address and agent are captured as copies, so the request uses no member of
            // this object while it runs.
            answer =
                ServiceCall::Run([body, url = OnlineBasket::CartItemsUrl(), agent = UserAgentText] {
                    return OnlineBasket::PostCartItems(url, body, agent);
                });
        }
        const OnlineBasket::Outcome outcome = OnlineBasket::CpqOutcome(
            answer.status, answer.statusText, count,
            Settings ? Settings->RB_CPQ->text() : QString(), m_form.User().FUserName);
        if (outcome.Success)
            HTMLMemo.clear();
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, outcome.Title, outcome.Text);
        return;
    }

    // Appended to the head that the header step stored; together they make the complete page.
    HTMLMemo +=
        OnlineBasket::PageTail(BasketPage(basket.description()), basket.inputs(), basket.rows());
    // The name is fixed, so each shop transfer replaces the page of the one before. When writing
    // fails the exception leaves here, and neither the link nor the browser gets the path.
    const QString path = m_form.Start().FTempFolder + QStringLiteral("Export.html");
    // The page lists what the customer orders: for this user's eyes only.
    SafeSave::WriteOrThrow(path, OnlineBasket::PageFile(HTMLMemo), SafeSave::Privacy::Private);
    if (TLnkLabel *label = m_form.WebLinks().LnkLabelCompareMulti)
        label->SetLink(path);
    m_form.Clipboard().OpenLinkInBrowser(path);
}

void TBasketTransfer::BtnAdd2BasketClick()
{
    // A focused product is required for a selection of several rows as well.
    if (!m_form.Search().FocusedProductNode())
        return;
    const std::vector<const TProductData *> rows = m_form.ResultList().SelectedProducts();
    if (rows.size() == 1) {
        // For one row the values come from the detail panel, with the quantity and codes the user
        // entered there, and not from the row's data.
        if (cpqChosen()) {
            Add2BasketHTMLPrepareHeader(m_form.LabelTypeCode->text());
            // The entered number serves as quantity and as pack size. The length is passed only
            // while its panel is not hidden, so a leftover value in Edit_X is not sent.
            Add2BasketHTMLAddLine(
                1, m_form.LabelPartNo->text(), m_form.PartsListCommands().EditNo->text(),
                m_form.LabelTypeCode->text(), m_form.LabelDESCRIPTION->text(),
                m_form.EditID1->text(), m_form.Search().GetEditID2IfVisible(QString()),
                m_form.PartsListCommands().EditNo->text(),
                m_form.Panel_XLength->isHidden() ? QString() : m_form.Edit_X->text(), true);
            Add2BasketHTMLPrepareFooterAndSave(1);
            return;
        }
        // The label is optional: without it the link is still opened in the browser.
        auto *label = m_form.findChild<TLnkLabel *>(QStringLiteral("LabelAdd2OnlineBasket"));
        const QString link =
            m_form.Detail().BuildAdd2BasketLink(m_form.LabelPartNo->text(), m_form.EditID1->text(),
                                                false, m_form.PartsListCommands().EditNo->text(),
                                                m_form.Edit_X->text(), m_form.EditID2->text());
        if (label)
            label->SetLink(link);
        const WaitCursor wait;
        m_form.Clipboard().OpenLinkInBrowser(link);
        return;
    }
    if (rows.empty())
        return;

    std::vector<const TProductData *> sent;
    for (const TProductData *row : rows) {
        if (row->IsGroupRow ||
            (row->ButtonCode == u"A" && m_form.CustomerFiles().FAddProductsProtected))
            continue;
        sent.push_back(row);
    }
    if (!Add2BasketHTMLPrepareHeader(m_form.LabelMultiSelect->text()))
        return;
    int n = 0;
    for (const TProductData *row : sent) {
        ++n;
        // Each selected article is ordered as one packing unit. The ID codes and the length stay
        // empty, because those edit fields belong to the shown article and not to the selected
        // rows.
        Add2BasketHTMLAddLine(n, m_form.Search().GetPartNoColumnText(*row), row->PackingUnit,
                              row->TypeCode, row->Description, QString(), QString(),
                              row->PackingUnit, QString(), n == static_cast<int>(sent.size()));
    }
    Add2BasketHTMLPrepareFooterAndSave(n);
}
