/*
 * Asks a web service for delivery dates and reads its JSON answer. A request is built with its
 * header texts, filled through AddItem and sent; Send writes the body, posts it and passes the
 * answer text to ReadDeliveryDateAnswer. While reading, a misshapen part throws BadAnswer, which
 * becomes one EDeliveryDateException carrying the whole answer. A date stays text in the response
 * until DeliveryDateOf converts it, so an item without a usable date does not spoil the others.
 */
#include "services/DeliveryDate.h"

#include "core/SearchText.h"
#include "services/AnswerMembers.h"
#include "services/ServiceRequest.h"
#include "services/ServiceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kUnreadable = QStringLiteral("Error processing Delivery Date service result: ");

// "name": "value"
QString member(const char *name, const QString &value)
{
    // Only the value is escaped, so the name must be plain text. Numbers are quoted too: a length
    // of 250 is written as "XLENGTH": "250".
    return u'"' + QLatin1String(name) + QStringLiteral("\": \"") + EscapeJsonString(value) + u'"';
}

// A missing member reads as undefined, which is no array either, so absent and wrongly typed
// members are refused alike. An empty array is accepted.
QJsonArray arrayMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (!value.isArray())
        throw AnswerMembers::BadAnswer{};
    return value.toArray();
}

QJsonObject entryObject(const QJsonValue &value)
{
    if (!value.isObject())
        throw AnswerMembers::BadAnswer{};
    return value.toObject();
}

} // namespace

const TDeliveryDateResponseItem &TDeliveryDateResponse::GetItem(std::size_t i) const
{
    // The index counts from 0 but the message from 1: asking for index 2 in an answer with two
    // items reports "no item 3".
    if (i >= Items.size())
        throw EDeliveryDateException(kUnreadable + QStringLiteral("the answer holds no item ") +
                                     QString::number(i + 1));
    return Items[i];
}

TDeliveryDateRequest::TDeliveryDateRequest(const QString &customerNumber, const QString &salesOrg,
                                           const QString &language)
    : m_customerNumber(customerNumber.trimmed()), m_salesOrg(salesOrg.trimmed()),
      m_language(language.trimmed())
{
}

// The order of the calls matters, since Body derives the item numbers from it.
void TDeliveryDateRequest::AddItem(const QString &material, const QString &identCode1,
                                   const QString &identCode2, std::int32_t xLength, double quantity)
{
    m_items.push_back(
        {material.trimmed(), identCode1.trimmed(), identCode2.trimmed(), xLength, quantity});
}

// The text is put together by hand, which fixes the member order and blanks; a QJsonObject would
// sort its members by name.
QByteArray TDeliveryDateRequest::Body(const TFormatSettings &format) const
{
    QString body = QStringLiteral("{\"HEADER\": {") + member("CUSTOMER_NUMBER", m_customerNumber) +
                   u',' + member("SALES_ORG", m_salesOrg) + u',' +
                   member("MESSAGE_LANGUAGE_ISO", m_language) + QStringLiteral("},\"ITEMS\": [");
    int position = 0;
    for (const TDeliveryDateRequestItem &item : m_items) {
        // Items are numbered 10, 20, 30 and so on. The first one has 10, so a comma goes in front
        // from 20 onwards.
        position += 10;
        if (position > 10)
            body += u',';
        // The quantity is a quoted string, so a decimal comma from the format, as in "2,5", does
        // not break the JSON.
        body += u'{' + member("ITM_NUMBER", QString::number(position)) + u',' +
                member("MATERIAL", item.Material) + u',' +
                member("REQ_QTY", FloatToText(item.Quantity, format));
        // Empty codes and a length of 0 are left out of the item altogether instead of being sent
        // as blank members.
        if (!item.IdentCode1.isEmpty())
            body += u',' + member("IDENTCODE1", item.IdentCode1);
        if (!item.IdentCode2.isEmpty())
            body += u',' + member("IDENTCODE2", item.IdentCode2);
        if (item.XLength != 0)
            body += u',' + member("XLENGTH", QString::number(item.XLength));
        body += u'}';
    }
    body += QStringLiteral("]}");
    return body.toUtf8();
}

std::unique_ptr<TDeliveryDateResponse>
TDeliveryDateRequest::Send(const QString &url, const QString &apiKey, const QString &userAgent,
                           const TFormatSettings &format) const
{
    ServiceRequest request;
    request.url = url;
    request.contentType = "application/json";
    request.apiKey = apiKey;
    request.userAgent = userAgent;
    request.body = Body(format);
    // The error prefix is completed by the status for an answer other than 200; a text that does
    // arrive is judged by ReadDeliveryDateAnswer alone.
    const QString answer =
        PostServiceRequest<Exception>(request, QStringLiteral("Error retrieving delivery date: "));
    return ReadDeliveryDateAnswer(answer);
}

std::unique_ptr<TDeliveryDateResponse> ReadDeliveryDateAnswer(const QString &answer)
{
    using namespace AnswerMembers;
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BadAnswer{};
        const QJsonObject root = doc.object();
        auto response = std::make_unique<TDeliveryDateResponse>();
        for (const QJsonValue &entry : arrayMember(root, QStringLiteral("ITEMS"))) {
            const QJsonObject o = entryObject(entry);
            TDeliveryDateResponseItem item;
            item.Material = Text(o, QStringLiteral("MATERIAL"));
            item.IdentCode1 = Text(o, QStringLiteral("IDENTCODE1"));
            item.IdentCode2 = Text(o, QStringLiteral("IDENTCODE2"));
            // The length comes as text. One that is not a whole number counts as 0 and does not
            // reject the answer.
            item.XLength =
                SearchText::ToWholeNumber(Text(o, QStringLiteral("XLENGTH"))).value_or(0);
            item.Quantity = Number(o, QStringLiteral("REQ_QTY"));
            item.DeliveryDate = Text(o, QStringLiteral("SAP_DLV_DATE"));
            item.Plant = Text(o, QStringLiteral("SAP_DLV_PLANT"));
            item.Message = Text(o, QStringLiteral("SAP_MESSAGE"));
            item.ReturnCode = Int32(o, QStringLiteral("SAP_RETCODE"));
            response->Items.push_back(std::move(item));
        }
        // This array must be there even when it has no entries; without it the items already read
        // are discarded with the response.
        for (const QJsonValue &entry : arrayMember(root, QStringLiteral("SAP_RETURN_MESSAGES"))) {
            const QJsonObject o = entryObject(entry);
            TDeliveryDateResponseMsg message;
            message.MessageId = Text(o, QStringLiteral("MESSAGE_ID"));
            message.MessageNumber = Int32(o, QStringLiteral("MESSAGE_NUMBER"));
            message.SystemName = Text(o, QStringLiteral("SAP_SYSTEM"));
            message.MessageType = Text(o, QStringLiteral("MESSAGE_TYPE"));
            message.MessageText = Text(o, QStringLiteral("MESSAGE_TEXT"));
            response->Messages.push_back(std::move(message));
        }
        return response;
    } catch (const BadAnswer &) {
        // Carries the complete answer text, since BadAnswer itself does not say which member
        // failed.
        throw EDeliveryDateException(kUnreadable + answer);
    }
}

QDate DeliveryDateOf(const TDeliveryDateResponseItem &item)
{
    const QString &text = item.DeliveryDate;
    // Offsets count from 0: "2024-03-15" gives 2024 from offset 0, 03 from offset 5 and 15 from
    // offset 8.
    const auto year = SearchText::ToWholeNumber(text.mid(0, 4));
    const auto month = SearchText::ToWholeNumber(text.mid(5, 2));
    const auto day = SearchText::ToWholeNumber(text.mid(8, 2));
    // QDate accepts negative years, so the year is tested separately. A day that does not exist,
    // as in "2024-02-30", gives an invalid date and raises below.
    const QDate date = year && *year >= 1 && month && day ? QDate(*year, *month, *day) : QDate();
    if (!date.isValid())
        throw EDeliveryDateException(kUnreadable + QStringLiteral("no valid delivery date in \"") +
                                     text + u'"');
    return date;
}
