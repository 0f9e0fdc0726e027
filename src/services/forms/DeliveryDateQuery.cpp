// The delivery-date button of the article panel, with the customer's net price in front for
// the internal price users.
#include "services/forms/DeliveryDateQuery.h"

#include "core/FormatSettings.h"
#include "core/ProductRows.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/PriceQuery.h"
#include "services/ServiceEndpoints.h"
#include "services/forms/BasketTransfer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Qt stacks override cursors, so this guard may nest: a click on the button sets one and the
// service call inside sets a second, and each destructor takes back one. Copying is deleted
// because a copy would restore a cursor it never set.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The shipping date's colour once a date or price is shown.
const QColor kAnswerColour(0x00, 0x91, 0xDC);

// The price users' customer box and country field (made by the first activation).
QComboBox *customerBox(const QObject *window)
{
    // Found by object name, so the result is null until the box has been made; callers test for
    // that.
    return window->findChild<QComboBox *>(QStringLiteral("CBCustNo"));
}

QLineEdit *countryField(const QObject *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("EditCountry"));
}

// The services off the user-interface thread, each with its own copy of what it sends.
TPriceQueryServices webServices()
{
    // Bundles the two web calls as functions, so that the price and date logic gets its answers
    // without knowing about threads, cursors or addresses.
    TPriceQueryServices services;
    services.Price = [](const TPricingRequest &request) {
        const WaitCursor wait;
        // The address and the key are read while the lambda is being built, on the calling thread,
        // and the request is captured by value. The work therefore holds no reference to the
        // caller's objects.
        return ServiceCall::Run(
            [request, base = ServiceEndpoints::NetPricesBaseUrl(),
             key = ServiceEndpoints::ApiKey()] { return request.Send(base, key, QString()); });
    };
    services.DeliveryDate = [](const TDeliveryDateRequest &request, const TFormatSettings &format) {
        const WaitCursor wait;
        return ServiceCall::Run([request, format, url = ServiceEndpoints::DeliveryDateUrl(),
                                 key = ServiceEndpoints::ApiKey()] {
            return request.Send(url, key, QString(), format);
        });
    };
    return services;
}

// Takes a snapshot of what the query needs from the window. Each request makes a new one, so a
// changed customer, country or language counts from the next request on. Without the box or the
// country field their members keep the defaults.
TPriceQueryWindow queryWindow(const TMainForm &f)
{
    TPriceQueryWindow w;
    w.CustomerNo = f.Language().FCustomerNo;
    w.SalesOrg = f.Language().FSalesOrg;
    if (const QComboBox *box = customerBox(&f)) {
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // whenever a parent is not shown.
        w.CustNoVisible = !box->isHidden();
        w.CustNoText = box->currentText();
    }
    if (const QLineEdit *country = countryField(&f))
        w.CountryText = country->text();
    w.SalesOrgByCountry = f.Language().FSalesOrgByCountry;
    w.InternalUser = f.User().FInternalUser;
    w.OnRequest = f.Language().GetProgramString(116);
    // The user's locale is the system's here: both formats come from it.
    w.UserLocale = QLocale();
    w.SystemLocale = QLocale();
    return w;
}

} // namespace

TDeliveryDateQuery::TDeliveryDateQuery(TMainForm &form) : m_form(form) {}

// Fills both output parameters from the same snapshot that the requests use, so they agree with
// what a request made now would read.
void TDeliveryDateQuery::GetCustomerAndSalesOrg(QString &customerNo, QString &salesOrg) const
{
    const TPriceQueryWindow w = queryWindow(m_form);
    const TCustomerAndSalesOrg c =
        ::GetCustomerAndSalesOrg(w.CustNoText, w.CountryText, w.SalesOrgByCountry);
    customerNo = c.CustomerNo;
    salesOrg = c.SalesOrg;
}

QString TDeliveryDateQuery::RequestPrice(const QString &partNo, const QString &id1,
                                         const QString &id2, const QString &quantity)
{
    // The leading :: is needed: without it the name would find this member function instead of the
    // free function that does the work.
    return ::RequestPrice(queryWindow(m_form), webServices(), FormatSettings(), partNo, id1, id2,
                          quantity);
}

QString TDeliveryDateQuery::RequestDeliveryDate(const QString &quantity, const QString &partNo,
                                                const QString &id1, const QString &id2,
                                                const QString &xLength, bool suppressPrice)
{
    // The quantity comes first here but last in RequestPrice. All of them are strings, so the
    // compiler would not notice a mix-up.
    return ::RequestDeliveryDate(queryWindow(m_form), webServices(), FormatSettings(), quantity,
                                 partNo, id1, id2, xLength, suppressPrice);
}

// Collects the codes of the focused article, requests the text and shows it on the button itself.
// Without a focused row, or on a group row, nothing happens.
void TDeliveryDateQuery::BtnDeliveryDateClick()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node || node->Data.IsGroupRow)
        return;
    const WaitCursor wait;
    const TProductData &row = node->Data;
    QString id1;
    QString id2;
    QString xLength;
    // Which codes are sent depends on the row's button code. "F" sends the two ID fields, the
    // second one empty when its field is not shown. "X" sends the type code with the entered
    // length worked in, plus the length by itself. Any other row sends all three empty.
    if (row.ButtonCode == u"F") {
        id1 = m_form.EditID1->text();
        id2 = m_form.Search().GetEditID2IfVisible(QString());
    } else if (row.ButtonCode == u"X") {
        id1 = SearchText::InsertXLength(row.TypeCode, m_form.Edit_X->text());
        xLength = m_form.Edit_X->text();
    }
    // An exception here leaves the button with its former text and look, because everything below
    // is skipped; the cursor is still restored.
    const QString text = RequestDeliveryDate(m_form.PartsListCommands().EditNo->text(), row.PartNo,
                                             id1, id2, xLength, false);

    m_form.Detail().BtnDeliveryDate->setText(text);
    QFont bold = m_form.Detail().BtnDeliveryDate->font();
    bold.setBold(true);
    m_form.Detail().BtnDeliveryDate->setFont(bold);
    QPalette palette = m_form.Detail().BtnDeliveryDate->palette();
    palette.setColor(QPalette::ButtonText, kAnswerColour);
    m_form.Detail().BtnDeliveryDate->setPalette(palette);
    // Measured with the bold font, since the regular one would give too small a width. A text 140
    // pixels wide gives a minimum width of 240.
    m_form.Detail().BtnDeliveryDate->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(text) +
                                                     100);
}

void TDeliveryDateQuery::ConnectComponents()
{
    // With this object as context, Qt drops the connection when it is destroyed. Call this once,
    // after the panel's button exists: a second call would send two requests for each click.
    connect(m_form.Detail().BtnDeliveryDate, &QToolButton::clicked, this,
            [this] { BtnDeliveryDateClick(); });
}
