/*
 * Works out which customer and sales organisation to ask for, puts the price and delivery-date
 * questions to the services and builds the one text to show. RequestDeliveryDate is the wider
 * path: for internal users it first calls RequestPrice, then asks for the date with the same
 * customer. The caller's format is shared state: RequestPrice overwrites it, and the date request
 * and date text that follow use what it left.
 */
#include "services/PriceQuery.h"

#include "core/KV_Str.h"
#include "core/SearchText.h"
#include "platform/Exceptions.h"

#include <cmath>

namespace {

// The value of a name in a "name=value" list (names without case); empty when absent.
QString valueOf(const QStringList &list, const QString &name)
{
    // The first matching line wins; lines without "=" are passed over.
    for (const QString &line : list) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

// Pads to four digits: "200" becomes "000200" and then "0200", while "1234" stays "1234". A
// country without an entry leaves just "000".
QString salesOrgOf(const QStringList &list, const QString &country)
{
    return (QStringLiteral("000") + valueOf(list, country)).right(4);
}

} // namespace

// "Sample DE 12345" has three fields: the last is the number, the one before it the country. With
// "DE=200" in the list the result is customer 12345 and organisation 0200, whatever the country
// field says.
TCustomerAndSalesOrg GetCustomerAndSalesOrg(const QString &custNoText, const QString &countryText,
                                            const QStringList &salesOrgByCountry)
{
    TCustomerAndSalesOrg result;
    result.SalesOrg = salesOrgOf(salesOrgByCountry, countryText);
    if (SearchText::IsWholeNumber(custNoText)) {
        result.CustomerNo = custNoText;
        return result;
    }
    const std::int32_t count = KV_Str::CountTokens(custNoText, u" ");
    // A field number past 255 does not exist for the field helper: no number then.
    if (count < 1 || count > 255)
        return result;
    // The range check above keeps the cast exact; 256 would wrap to 0.
    const QString last = KV_Str::GetField(custNoText, u' ', static_cast<std::uint8_t>(count));
    if (!SearchText::IsWholeNumber(last))
        return result;
    result.CustomerNo = last;
    const QString country =
        KV_Str::GetField(custNoText, u' ', static_cast<std::uint8_t>(count - 1));
    // Only a two-character field with an entry in the list counts as a country; otherwise the
    // organisation of the country field, set at the start, stays.
    if (country.size() == 2 && !valueOf(salesOrgByCountry, country).isEmpty())
        result.SalesOrg = salesOrgOf(salesOrgByCountry, country);
    return result;
}

QString RequestPrice(const TPriceQueryWindow &window, const TPriceQueryServices &services,
                     TFormatSettings &format, const QString &partNo, const QString &id1,
                     const QString &id2, const QString &quantityText)
{
    // Both early returns leave the format untouched and ask nothing.
    if (partNo.isEmpty())
        return QString();
    const TCustomerAndSalesOrg customer =
        GetCustomerAndSalesOrg(window.CustNoText, window.CountryText, window.SalesOrgByCountry);
    if (customer.CustomerNo.isEmpty())
        return QString();

    TPricingRequest request(customer.CustomerNo, customer.SalesOrg, QStringLiteral("EN"));
    // A quantity that is not a whole number is asked as 0 here, whereas RequestDeliveryDate raises
    // for it.
    request.AddItem(partNo, id1, id2, SearchText::ToWholeNumber(quantityText).value_or(0));
    const std::unique_ptr<TPricingResponse> response = services.Price(request);

    format = TFormatSettings::FromLocale(window.UserLocale);
    format.DecimalSeparator = QStringLiteral(".");

    const TPricingResponseItem &item = response->GetItem(0);
    QString text;
    // A net price of 0 means no price: the text stays empty and the on-request text is returned.
    if (item.Net != 0) {
        format = TFormatSettings::FromLocale(window.SystemLocale);
        format.CurrencyString = item.Currency;
        // Amount and currency always stand a blank apart.
        if (format.CurrencyFormat == 0)
            format.CurrencyFormat = 2;
        else if (format.CurrencyFormat == 1)
            format.CurrencyFormat = 3;
        // Rounds to four decimals: 12.34567 gives 123456.7, rounded 123457, so 12.3457.
        text = CurrencyToText(std::round(item.Net * 10000.0) / 10000.0, format);
    }
    return text.isEmpty() ? window.OnRequest : text;
}

QString RequestDeliveryDate(const TPriceQueryWindow &window, const TPriceQueryServices &services,
                            TFormatSettings &format, const QString &quantityText,
                            const QString &partNo, const QString &id1, const QString &id2,
                            const QString &xLengthText, bool suppressPrice)
{
    QString customerNo = window.CustomerNo;
    QString salesOrg = window.SalesOrg;
    QString result = window.OnRequest;
    QString priceText;

    if (window.CustNoVisible && !window.CustNoText.isEmpty() && !window.CountryText.isEmpty() &&
        !suppressPrice && window.InternalUser) {
        priceText = RequestPrice(window, services, format, partNo, id1, id2, quantityText);
        result = priceText;
        // The date must be asked for the customer the price was asked for, not for the window's
        // own one set above.
        const TCustomerAndSalesOrg customer =
            GetCustomerAndSalesOrg(window.CustNoText, window.CountryText, window.SalesOrgByCountry);
        customerNo = customer.CustomerNo;
        salesOrg = customer.SalesOrg;
    }

    // Covers both sources of the number. With an empty customer RequestPrice has asked nothing
    // either.
    if (customerNo.isEmpty() || !SearchText::IsWholeNumber(customerNo))
        return QStringLiteral("ERROR: Wrong Customer# ") + customerNo;

    TDeliveryDateRequest request(customerNo, salesOrg, QStringLiteral("EN"));
    const auto quantity = SearchText::ToWholeNumber(quantityText);
    if (!quantity)
        throw EConvertError(u'\'' + quantityText +
                            QStringLiteral("' is not a valid integer value"));
    request.AddItem(partNo, id1, id2, SearchText::ToWholeNumber(xLengthText).value_or(0),
                    static_cast<double>(*quantity));
    const std::unique_ptr<TDeliveryDateResponse> response = services.DeliveryDate(request, format);

    const TDeliveryDateResponseItem &item = response->GetItem(0);
    // Return code 0 is the only one whose date is shown. Without a price the text starts with the
    // blank.
    if (item.ReturnCode == 0)
        return priceText + u' ' + DateToText(DeliveryDateOf(item), format);
    if (window.InternalUser)
        return priceText + u' ' + window.OnRequest;
    // Reached only by users who are not internal; no price was asked for them, so this is the
    // on-request text.
    return result;
}
