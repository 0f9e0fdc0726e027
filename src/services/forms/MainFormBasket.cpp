// The transfer of articles to the online basket: the shop's page or the configurator basket.
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "platform/SafeSave.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/MainFormDetail.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Shows the wait cursor for the length of a scope, also when an exception leaves it. It cannot be
// copied, as each restore must match one set.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The language entry whose shop form goes to the China shop.
constexpr int kSimplifiedChineseChina = 61;

// Before the settings dialog exists the answer is false, so the shop is the default target.
bool cpqChosen()
{
    return Settings && Settings->RB_CPQ->isChecked();
}

} // namespace

QString TMainForm::EscapeString(const QString &text)
{
    return OnlineBasket::EscapeString(text);
}

namespace {

// Called for the head and again for the tail of the page, each time from the window's current
// state. FBasketBase must be set before, as the form address is built from it.
OnlineBasket::Page basketPage(const TMainForm &f, const QString &description)
{
    OnlineBasket::Page page;
    page.Title = f.FTexts.FTextAddToBasket;
    page.Description = description;
    page.MakerWebAddress = OnlineBasket::MakerWebAddress();
    // Compares a position in the language box, so inserting or reordering languages means adapting
    // the constant.
    page.BlankBeforeFormAddress = f.LanguageCB->currentIndex() == kSimplifiedChineseChina;
    // The China form needs both the language and the shop option. In all other cases the address
    // is the base plus the path: a web base ending in "/" gives ".../ols/addtobasket/wrap".
    page.FormAddress = page.BlankBeforeFormAddress && Settings && Settings->RB_OLS->isChecked()
                           ? OnlineBasket::ChinaShopFormUrl()
                           : f.FBasketBase + QStringLiteral("/addtobasket/wrap");
    page.AnalyticsId = f.FAnalyticsId;
    const TProductListModel *columns = f.FProductListModel;
    // Without a list model the captions are empty, and the page still gets all its header cells.
    const auto caption = [columns](int column) {
        return columns ? columns->ColumnCaption(column) : QString();
    };
    page.HeaderCells = {
        QStringLiteral("No."), f.EditNo->toolTip(),  caption(2), caption(1), caption(3),
        QStringLiteral("ID1"), QStringLiteral("ID2")};
    return page;
}

} // namespace

// Starts a transfer. The calls must come in the order header, lines, footer, and share
// FBasketBuffers. The target is fixed here, so changing the option later does not affect a running
// transfer. The shop page gets its head at once; the configurator basket needs none.
bool TMainForm::Add2BasketHTMLPrepareHeader(const QString &description)
{
    const auto target = cpqChosen() ? OnlineBasket::Target::Cpq : OnlineBasket::Target::Shop;
    // Replaces whatever an earlier transfer may have left, so no old article gets into this one.
    FBasketBuffers.emplace(target, description);
    FBasketBase = FWebBase + QStringLiteral("ols");
    HTMLMemo.clear();
    if (target == OnlineBasket::Target::Shop)
        HTMLMemo = OnlineBasket::PageHead(basketPage(*this, description));
    return true;
}

// Only collects the article; nothing is sent before the footer call. Without a started transfer it
// does nothing.
void TMainForm::Add2BasketHTMLAddLine(int lineNo, const QString &materialNo,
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
        // The caller learns of the refusal. Should it still go on, the missing buffers turn
        // further line calls and the footer into calls without effect.
        throw;
    }
}

// Ends the transfer: posts the collected items to the configurator basket, or completes the page,
// saves it and opens it in the browser. The count is used only for the message about the
// configurator basket.
void TMainForm::Add2BasketHTMLPrepareFooterAndSave(int count)
{
    if (!FBasketBuffers)
        return;
    // The transfer's lists go whichever way it ends.
    const auto release = qScopeGuard([this] { FBasketBuffers.reset(); });
    // Refers into FBasketBuffers and is valid until the guard above empties it on return.
    const OnlineBasket::Buffers &basket = *FBasketBuffers;

    if (basket.target() == OnlineBasket::Target::Cpq) {
        const QByteArray body = basket.CpqBody(FUserName);
        HTMLMemo = QStringList{QString::fromUtf8(body)};
        HttpResponse answer;
        {
            // The inner braces end the wait cursor before the message box opens.
            const WaitCursor wait;
            answer =
                ServiceCall::Run([body, url = OnlineBasket::CartItemsUrl(), agent = UserAgentText] {
                    return OnlineBasket::PostCartItems(url, body, agent);
                });
        }
        const OnlineBasket::Outcome outcome =
            OnlineBasket::CpqOutcome(answer.status, answer.statusText, count,
                                     Settings ? Settings->RB_CPQ->text() : QString(), FUserName);
        if (outcome.Success)
            HTMLMemo.clear();
        // Shown after success and failure alike; the outcome supplies the fitting title and text.
        MessageDialogs::Show(this, MessageDialogs::Kind::Warning, outcome.Title, outcome.Text);
        return;
    }

    HTMLMemo += OnlineBasket::PageTail(basketPage(*this, basket.description()), basket.inputs(),
                                       basket.rows());
    // The name is fixed, so each shop transfer overwrites the page before it. If writing throws,
    // neither the link nor the browser gets the path.
    const QString path = FTempFolder + QStringLiteral("Export.html");
    // The page lists what the customer orders: for this user's eyes only.
    SafeSave::WriteOrThrow(path, OnlineBasket::PageFile(HTMLMemo), SafeSave::Privacy::Private);
    if (auto *label = findChild<TLnkLabel *>(QStringLiteral("LnkLabelCompareMulti")))
        label->SetLink(path);
    OpenLinkInBrowser(path);
}

// One selected article goes to the configurator basket as a transfer of one line, or to the shop
// as a plain link without a page. Several articles go through the three transfer calls for either
// target.
void TMainForm::BtnAdd2BasketClick()
{
    if (!FocusedProductNode())
        return;
    const std::vector<const TProductData *> rows = SelectedProducts();
    if (rows.size() == 1) {
        if (cpqChosen()) {
            Add2BasketHTMLPrepareHeader(LabelTypeCode->text());
            // A single article takes its values from the panel, including the codes and length
            // entered there. The quantity also serves as the pack size, so rounding up to whole
            // packs cannot change it: 7 in packs of 7 stays 7.
            Add2BasketHTMLAddLine(1, LabelPartNo->text(), EditNo->text(), LabelTypeCode->text(),
                                  LabelDESCRIPTION->text(), EditID1->text(),
                                  GetEditID2IfVisible(QString()), EditNo->text(),
                                  Panel_XLength->isHidden() ? QString() : Edit_X->text(), true);
            Add2BasketHTMLPrepareFooterAndSave(1);
            return;
        }
        auto *label = findChild<TLnkLabel *>(QStringLiteral("LabelAdd2OnlineBasket"));
        const QString link = BuildAdd2BasketLink(LabelPartNo->text(), EditID1->text(), false,
                                                 EditNo->text(), Edit_X->text(), EditID2->text());
        if (label)
            label->SetLink(link);
        const WaitCursor wait;
        OpenLinkInBrowser(link);
        return;
    }
    if (rows.empty())
        return;

    // The rows are filtered first, because numbering and the last-line flag need the final count.
    // Of five selected rows with two kept out, the lines are numbered 1 to 3 and the third is
    // flagged as last.
    std::vector<const TProductData *> sent;
    for (const TProductData *row : rows) {
        if (row->IsGroupRow || (row->ButtonCode == u"A" && FAddProductsProtected))
            continue;
        sent.push_back(row);
    }
    if (!Add2BasketHTMLPrepareHeader(LabelMultiSelect->text()))
        return;
    int n = 0;
    for (const TProductData *row : sent) {
        ++n;
        // With several articles the panel's entries belong to none of them in particular. Each
        // goes in with one packing unit as its quantity, and with empty codes and length.
        Add2BasketHTMLAddLine(n, GetPartNoColumnText(*row), row->PackingUnit, row->TypeCode,
                              row->Description, QString(), QString(), row->PackingUnit, QString(),
                              n == static_cast<int>(sent.size()));
    }
    Add2BasketHTMLPrepareFooterAndSave(n);
}
