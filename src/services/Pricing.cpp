/*
 * Builds the net-price request as a URL and a JSON body, posts it and reads the answer into items.
 * A TPricingRequest collects trimmed texts and items; Send joins Url, Body and ReadPricingAnswer.
 * The reading helpers signal any misfit by throwing BadAnswer, which ReadPricingAnswer turns into
 * one EPricingException carrying the whole answer. An answer without items is still a valid
 * response; the failure then comes from GetItem.
 */
#include "services/Pricing.h"

#include "services/AnswerMembers.h"
#include "services/ServiceRequest.h"
#include "services/ServiceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kUnreadable = QStringLiteral("Error processing pricing service result: ");

// Only the value is escaped; the name goes in as it stands and must be plain Latin-1 without
// quotes or backslashes.
QString textMember(const char *name, const QString &value)
{
    return u'"' + QLatin1String(name) + QStringLiteral("\": \"") + EscapeJsonString(value) + u'"';
}

// Percent-encoding covers the slash too: "12/3" becomes "12%2F3" and cannot open a further path
// segment.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The text of the messages member: a text as it stands, anything else as its JSON.
QString messagesText(const QJsonObject &o)
{
    // The member must be there, but may be null, which gives an empty text. Objects and arrays are
    // handled apart because QJsonDocument can wrap only these two.
    const QJsonValue value = o.value(QStringLiteral("messages"));
    if (value.isUndefined())
        throw AnswerMembers::BadAnswer{};
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isNull())
        return QString();
    return AnswerMembers::Text(o, QStringLiteral("messages"));
}

// One entry that cannot be read fails the whole answer: BadAnswer leaves the loop in
// ReadPricingAnswer and the items read so far are dropped.
TPricingResponseItem readItem(const QJsonValue &entry)
{
    using namespace AnswerMembers;
    if (!entry.isObject())
        throw BadAnswer{};
    const QJsonObject o = entry.toObject();
    TPricingResponseItem item;
    item.Material = Text(o, QStringLiteral("material"));
    item.IdentCode1 = Text(o, QStringLiteral("icode1"));
    item.IdentCode2 = Text(o, QStringLiteral("icode2"));
    item.Quantity = RoundedInt32(o, QStringLiteral("quantity"));
    item.Unit = Text(o, QStringLiteral("unit"));
    item.Net = Number(o, QStringLiteral("net"));
    item.Currency = Text(o, QStringLiteral("currency"));
    item.PriceDate = Text(o, QStringLiteral("pricedate"));
    item.Messages = messagesText(o);
    return item;
}

} // namespace

// The message counts from 1, so GetItem(0) on an empty response reports "no item 1". The reference
// points into Items and holds only while the response lives and the list is not changed.
const TPricingResponseItem &TPricingResponse::GetItem(std::size_t i) const
{
    if (i >= Items.size())
        throw EPricingException(kUnreadable + QStringLiteral("the answer holds no item ") +
                                QString::number(i + 1));
    return Items[i];
}

TPricingRequest::TPricingRequest(const QString &customerNumber, const QString &salesOrg,
                                 const QString &language)
    : m_customerNumber(customerNumber.trimmed()), m_salesOrg(salesOrg.trimmed()),
      m_language(language.trimmed())
{
}

void TPricingRequest::AddItem(const QString &material, const QString &identCode1,
                              const QString &identCode2, std::int32_t quantity)
{
    m_items.push_back({material.trimmed(), identCode1.trimmed(), identCode2.trimmed(), quantity});
}

QString PricingUrl(const QString &baseUrl, const QString &customerNumber, const QString &salesOrg)
{
    QString url = baseUrl;
    // Adds the slash only when it is missing, so a base address works with or without it.
    if (!url.endsWith(u'/'))
        url += u'/';
    return url + QStringLiteral("customer/") + segment(customerNumber) +
           QStringLiteral("/salesorg/") + segment(salesOrg);
}

QString TPricingRequest::Url(const QString &baseUrl) const
{
    return PricingUrl(baseUrl, m_customerNumber, m_salesOrg);
}

// Written by hand, which fixes the member order and the blanks; a QJsonObject would sort its
// members by name. Without items the body still holds an empty "item" array.
QByteArray TPricingRequest::Body() const
{
    QString body =
        u'{' + textMember("language", m_language) + QStringLiteral(",\"materials\": {\"item\": [");
    int position = 0;
    for (const TPricingRequestItem &item : m_items) {
        // Items are numbered 10, 20, 30 in the order added, sent as text, while the quantity is a
        // bare number. The first one has position 10, so the comma comes only before later items.
        position += 10;
        if (position > 10)
            body += u',';
        body += u'{' + textMember("material", item.Material) + u',' +
                textMember("item", QString::number(position)) + u',' +
                textMember("icode1", item.IdentCode1) + u',' +
                textMember("icode2", item.IdentCode2) + QStringLiteral(",\"quantity\": ") +
                QString::number(item.Quantity) + u'}';
    }
    body += QStringLiteral("]}}");
    return body.toUtf8();
}

// Changes nothing in the request, so the same one can be sent again.
std::unique_ptr<TPricingResponse>
TPricingRequest::Send(const QString &baseUrl, const QString &apiKey, const QString &userAgent) const
{
    ServiceRequest request;
    request.url = Url(baseUrl);
    request.contentType = "application/json";
    request.apiKey = apiKey;
    request.userAgent = userAgent;
    request.body = Body();
    const QString answer =
        PostServiceRequest<Exception>(request, QStringLiteral("Error retrieving price: "));
    return ReadPricingAnswer(answer);
}

std::unique_ptr<TPricingResponse> ReadPricingAnswer(const QString &answer)
{
    using namespace AnswerMembers;
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
        // Valid JSON with an array at the top is refused as well, since the members below are
        // looked up in an object.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BadAnswer{};
        const QJsonObject materials =
            Object(Object(doc.object(), QStringLiteral("GetNetPriceResponse")),
                   QStringLiteral("materials"));
        auto response = std::make_unique<TPricingResponse>();
        // A missing member gives an undefined value, which is neither object nor array: the
        // response then stays empty without an error.
        const QJsonValue item = materials.value(QStringLiteral("item"));
        if (item.isObject()) {
            response->Items.push_back(readItem(item));
        } else if (item.isArray()) {
            for (const QJsonValue &entry : item.toArray())
                response->Items.push_back(readItem(entry));
        }
        return response;
    } catch (const BadAnswer &) {
        // BadAnswer carries no reason, so the text of the answer is what there is to diagnose
        // from.
        throw EPricingException(kUnreadable + answer);
    }
}
