#pragma once

#include "core/FormatSettings.h"
#include "services/DeliveryDate.h"
#include "services/Pricing.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The main window's price and delivery-date questions for one article: which customer and
// sales organisation to ask for, and the one text the window shows for the answers.

// What the questions read of the main window.
struct TPriceQueryWindow
{
    QString CustomerNo; // the language's own customer (FCustomerNo)
    QString SalesOrg;   // and its sales organisation (FSalesOrg)
    // The price users' customer box (CBCustNo) and country field (EditCountry).
    bool CustNoVisible = false;
    QString CustNoText;
    QString CountryText;
    QStringList SalesOrgByCountry; // "DE=200": country code = sales organisation
    bool InternalUser = false;
    QString OnRequest; // program text 116
    // The locales whose number formats the price request puts in place.
    QLocale UserLocale;
    QLocale SystemLocale;
};

// The two services. The window runs them off the user-interface thread; tests answer them.
struct TPriceQueryServices
{
    std::function<std::unique_ptr<TPricingResponse>(const TPricingRequest &)> Price;
    std::function<std::unique_ptr<TDeliveryDateResponse>(const TDeliveryDateRequest &,
                                                         const TFormatSettings &)>
        DeliveryDate;
};

struct TCustomerAndSalesOrg
{
    QString CustomerNo; // empty: no customer to ask for
    QString SalesOrg;
};

// The customer of the customer box's text and its sales organisation. The text is a
// customer number, or a line of the customer list ending with "<country> <number>"; the
// sales organisation is that country's, else the country field's ("000" when it has none).
TCustomerAndSalesOrg GetCustomerAndSalesOrg(const QString &custNoText, const QString &countryText,
                                            const QStringList &salesOrgByCountry);

// The customer's net price of the article as a currency text, program text 116 when the
// service has no price, empty when there is no article or no customer. Leaves `format` set
// to the user's number format with a "." decimal separator, or, when a price came, to the
// system's format with the price's currency. Failures of the service reach the caller.
QString RequestPrice(const TPriceQueryWindow &window, const TPriceQueryServices &services,
                     TFormatSettings &format, const QString &partNo, const QString &id1,
                     const QString &id2, const QString &quantityText);

// The text of the delivery-date button: the price (for internal users with a customer
// chosen, unless suppressed) and the delivery date, or "ERROR: Wrong Customer# <number>"
// without asking when the customer is not a whole number. A quantity that is not a whole
// number raises EConvertError; failures of the services reach the caller.
QString RequestDeliveryDate(const TPriceQueryWindow &window, const TPriceQueryServices &services,
                            TFormatSettings &format, const QString &quantityText,
                            const QString &partNo, const QString &id1, const QString &id2,
                            const QString &xLengthText, bool suppressPrice);
