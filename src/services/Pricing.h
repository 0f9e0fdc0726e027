#pragma once

#include "services/ServiceExceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The net-price service: a customer's net price of articles.
//
// Failures of Send: a status other than 200 raises Exception ("Error retrieving price:
// <status> <status text>"); an answer that is not the expected JSON raises EPricingException
// ("Error processing pricing service result: <whole answer>"); no answer at all raises
// EHttpTransportException (HttpClient.h).

struct TPricingRequestItem
{
    QString Material;
    QString IdentCode1;
    QString IdentCode2;
    std::int32_t Quantity = 0;
};

struct TPricingResponseItem
{
    QString Material;
    QString IdentCode1;
    QString IdentCode2;
    std::int32_t Quantity = 0;
    QString Unit;
    double Net = 0;
    QString Currency;
    QString PriceDate;
    QString Messages;
};

struct TPricingResponse
{
    std::vector<TPricingResponseItem> Items;

    // Item i (from 0); an answer without that item raises EPricingException.
    const TPricingResponseItem &GetItem(std::size_t i) const;
};

class TPricingRequest
{
public:
    // The texts are kept trimmed.
    TPricingRequest(const QString &customerNumber, const QString &salesOrg,
                    const QString &language);

    void AddItem(const QString &material, const QString &identCode1, const QString &identCode2,
                 std::int32_t quantity);

    const QString &CustomerNumber() const { return m_customerNumber; }
    const QString &SalesOrg() const { return m_salesOrg; }
    const QString &Language() const { return m_language; }
    const std::vector<TPricingRequestItem> &Items() const { return m_items; }

    // The price endpoint followed by "customer/<number>/salesorg/<organisation>", both
    // percent-encoded so that they stay one path segment each.
    QString Url(const QString &baseUrl) const;
    // One line, one blank after every colon, none after a comma.
    QByteArray Body() const;

    // Posts the request to Url(baseUrl); "User-Agent" is sent only when userAgent is not
    // blank.
    std::unique_ptr<TPricingResponse> Send(const QString &baseUrl, const QString &apiKey,
                                           const QString &userAgent) const;

private:
    QString m_customerNumber;
    QString m_salesOrg;
    QString m_language;
    std::vector<TPricingRequestItem> m_items;
};

// The price endpoint with the customer and sales-organisation segments.
QString PricingUrl(const QString &baseUrl, const QString &customerNumber, const QString &salesOrg);

// Reads the service's answer: GetNetPriceResponse.materials.item, one object or an array of
// them; any other kind of value there gives a response without items.
std::unique_ptr<TPricingResponse> ReadPricingAnswer(const QString &answer);
