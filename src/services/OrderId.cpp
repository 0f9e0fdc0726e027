#include "services/OrderId.h"

#include "services/ServiceRequest.h"
#include "services/ServiceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <pugixml.hpp>

namespace {

// Compiled once and shared by every call.
const QRegularExpression &orderIdPattern()
{
    static const QRegularExpression pattern = [] {
        // Anchored at the very end: "$" alone would also accept a final line break.
        QRegularExpression re(QRegularExpression::anchoredPattern(
            QStringLiteral(R"(([C])(\d{4,12})(\-)?(\d{1,6})?(\/)?(\d{1,6})?)")));
        re.optimize();
        return re;
    }();
    return pattern;
}

// Signals an answer that does not have the form the service promises.
struct BadAnswer
{
};

QString stringMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    throw BadAnswer{};
}

// The text of the first node the path finds (its descendants' text, trimmed as a DOM reads
// it), or the default when there is none.
void GetNodeTextOrDefault(const pugi::xml_document &doc, const char *xpath,
                          const QString &defaultText, QString &text)
{
    const pugi::xpath_node found = doc.select_node(xpath);
    if (!found) {
        text = defaultText;
        return;
    }
    const pugi::xpath_query stringValue(".");
    text = QString::fromStdString(stringValue.evaluate_string(found)).trimmed();
}

} // namespace

bool IsOrderId(const QString &text)
{
    return orderIdPattern().match(text).hasMatch();
}

bool ParseOrderIdResult(const QString &answer, QString &ItemsXml, QStringList &Messages)
{
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BadAnswer{};
        const QJsonObject root = doc.object();
        const QString status = stringMember(root, QStringLiteral("STATUS"));
        ItemsXml = stringMember(root, QStringLiteral("ITEMSXML"));
        const bool resolved = status.toUpper() == u"TRUE";
        Messages.clear();
        if (!resolved) {
            const QJsonValue messages = root.value(QStringLiteral("MESSAGES"));
            if (!messages.isArray())
                throw BadAnswer{};
            for (const QJsonValue &entry : messages.toArray()) {
                if (!entry.isObject())
                    throw BadAnswer{};
                Messages.append(stringMember(entry.toObject(), QStringLiteral("MESSAGE")));
            }
        }
        return resolved;
    } catch (const BadAnswer &) {
        throw EOrderIdException(QStringLiteral("Error processing Order ID service result: ") +
                                answer);
    }
}

bool RequestOrderItemsXml(const QString &url, const QString &apiKey, const QString &orderId,
                          QString &ItemsXml)
{
    const QString id = orderId.trimmed();
    ServiceRequest request;
    request.url = url;
    request.contentType = "application/json";
    request.apiKey = apiKey;
    request.body = "{\"orderid\":\"" + EscapeJsonString(id).toUtf8() + "\"}";
    const QString answer = PostServiceRequest<Exception>(
        request,
        QStringLiteral("Error retrieving ItemsXML for order ID ") + id + QStringLiteral(": "));
    QStringList messages; // the service's reasons are not passed on
    return ParseOrderIdResult(answer, ItemsXml, messages);
}

void GetOrderItems(const QString &url, const QString &apiKey, const QString &orderId,
                   QString &OrderCode1, QString &OrderCode2, QString &HubId, QString &MatNo)
{
    MatNo.clear();
    OrderCode1.clear();
    OrderCode2.clear();
    HubId.clear();

    QString itemsXml;
    if (RequestOrderItemsXml(url, apiKey, orderId.trimmed(), itemsXml))
        ReadOrderItems(itemsXml, OrderCode1, OrderCode2, HubId, MatNo);
}

void ReadOrderItems(const QString &itemsXml, QString &OrderCode1, QString &OrderCode2,
                    QString &HubId, QString &MatNo)
{
    // A text that does not parse leaves the document empty: every path then finds nothing.
    pugi::xml_document doc;
    const QByteArray xml = itemsXml.toUtf8();
    // The text is already decoded: an encoding named in its declaration no longer applies.
    if (!doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()), pugi::parse_default,
                         pugi::encoding_utf8))
        doc.reset();

    GetNodeTextOrDefault(doc, "/Items/Item_Varko/MatNo", QString(), MatNo);
    GetNodeTextOrDefault(doc, "/Items/Item_Varko/SAP_Configuration/OrderCode_01", QString(),
                         OrderCode1);
    GetNodeTextOrDefault(doc, "/Items/Item_Varko/SAP_Configuration/OrderCode_02", QString(),
                         OrderCode2);
    GetNodeTextOrDefault(doc,
                         "/Items/Item_Varko/External_Configuration/ConfigAttributes/"
                         "ConfigAttribute[Name=\"HUB\"]/Values/Value/ID",
                         QString(), HubId);
}
