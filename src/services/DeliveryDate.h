#pragma once

#include "core/FormatSettings.h"
#include "services/ServiceExceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The order-simulation service: when an article can be delivered to a customer.
//
// Failures of Send: a status other than 200 raises Exception ("Error retrieving delivery
// date: <status> <status text>"); an answer that is not the expected JSON raises
// EDeliveryDateException ("Error processing Delivery Date service result: <whole answer>");
// no answer at all raises EHttpTransportException (HttpClient.h).

struct TDeliveryDateRequestItem
{
    QString Material;
    QString IdentCode1;
    QString IdentCode2;
    std::int32_t XLength = 0; // 0: none
    double Quantity = 0;
};

struct TDeliveryDateResponseItem
{
    QString Material;
    QString IdentCode1;
    QString IdentCode2;
    std::int32_t XLength = 0;
    double Quantity = 0;
    QString DeliveryDate; // "yyyy-mm-dd": year at 1..4, month at 6..7, day at 9..10
    QString Plant;
    QString Message;
    std::int32_t ReturnCode = 0; // 0: a date was found
};

struct TDeliveryDateResponseMsg
{
    QString MessageId;
    std::int32_t MessageNumber = 0;
    QString SystemName;
    QString MessageType;
    QString MessageText;
};

struct TDeliveryDateResponse
{
    std::vector<TDeliveryDateResponseItem> Items;
    std::vector<TDeliveryDateResponseMsg> Messages;

    // Item i (from 0); an answer without that item raises EDeliveryDateException.
    const TDeliveryDateResponseItem &GetItem(std::size_t i) const;
};

class TDeliveryDateRequest
{
public:
    // The texts are kept trimmed.
    TDeliveryDateRequest(const QString &customerNumber, const QString &salesOrg,
                         const QString &language);

    void AddItem(const QString &material, const QString &identCode1, const QString &identCode2,
                 std::int32_t xLength, double quantity);

    const QString &CustomerNumber() const { return m_customerNumber; }
    const QString &SalesOrg() const { return m_salesOrg; }
    const QString &Language() const { return m_language; }
    const std::vector<TDeliveryDateRequestItem> &Items() const { return m_items; }

    // The request body as the service reads it: one line, one blank after every colon, none
    // after a comma. REQ_QTY is written with the format's decimal separator.
    QByteArray Body(const TFormatSettings &format) const;

    // Posts the request to the endpoint (the full delivery-date URL); "User-Agent" is sent
    // only when userAgent is not blank.
    std::unique_ptr<TDeliveryDateResponse> Send(const QString &url, const QString &apiKey,
                                                const QString &userAgent,
                                                const TFormatSettings &format) const;

private:
    QString m_customerNumber;
    QString m_salesOrg;
    QString m_language;
    std::vector<TDeliveryDateRequestItem> m_items;
};

// Reads the service's answer: its items in order, then its messages.
std::unique_ptr<TDeliveryDateResponse> ReadDeliveryDateAnswer(const QString &answer);

// The date of a response item ("yyyy-mm-dd"); an invalid one raises EDeliveryDateException.
QDate DeliveryDateOf(const TDeliveryDateResponseItem &item);
