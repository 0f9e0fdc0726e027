/*
 * Posts a product's codes to a configuration service and turns the JSON answer into a result text,
 * an error text and a bool. CheckConfiguration and GetConfigurationDatasheet follow the same path:
 * fill an online call XML, wrap it in a JSON body, send it, then branch on the HTTP status.
 * ReadConfigServiceResult reads the answers of both, and the field name it is given selects the
 * rule for success. WriteConfigurationDocument is a separate later step that takes the Base64 text
 * of a document answer. The results travel through reference parameters; nothing is stored between
 * calls.
 */
#include "services/ConfigOnline.h"

#include "platform/SafeSave.h"
#include "platform/TrimText.h"
#include "services/CallXml.h"
#include "services/ServiceRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An internal signal for an unreadable answer. ReadConfigServiceResult catches it and raises one
// public exception instead, so the places that detect a problem need not know the answer text.
struct BadAnswer
{
};

// A member's value as text, as the answers are read: a string as it is, true and false as
// those words, a number in its shortest form, null as empty.
QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Null:
        return QString();
    default:
        // An array, an object or an undefined value has no text form here and makes the whole
        // answer unreadable.
        throw BadAnswer{};
    }
}

QByteArray jsonLine(const QJsonObject &object)
{
    // The JSON writer escapes the quotes and line breaks of the call XML. QJsonObject keeps its
    // members sorted by key, so the order of the lists below does not decide the order sent: in a
    // document request DocumentCountry comes first and callXml last.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

ServiceRequest jsonRequest(const QString &url, const QString &apiKey, const QString &userAgent,
                           QByteArray body)
{
    ServiceRequest request;
    request.url = url;
    request.contentType = "application/json";
    request.apiKey = apiKey;
    request.userAgent = userAgent;
    request.body = std::move(body);
    return request;
}

} // namespace

QString BoolToText(bool Flag)
{
    return Flag ? QStringLiteral("True") : QStringLiteral("False");
}

QByteArray CheckRequestBody(const QString &callXml, bool Characteristics, bool VariantConditions,
                            bool ReturnItemsXMLOnError)
{
    // The flags are sent as the strings "True" and "False", not as JSON booleans.
    return jsonLine({
        {QStringLiteral("Characteristics"), BoolToText(Characteristics)},
        {QStringLiteral("ReturnItemsXMLOnError"), BoolToText(ReturnItemsXMLOnError)},
        {QStringLiteral("VariantConditions"), BoolToText(VariantConditions)},
        {QStringLiteral("callXml"), callXml},
    });
}

QByteArray DocumentRequestBody(const QString &callXml, const QString &LanguageGui,
                               const QString &Country)
{
    return jsonLine({
        {QStringLiteral("callXml"), callXml},
        {QStringLiteral("DocumentLanguage"), LanguageGui},
        {QStringLiteral("DocumentCountry"), Country},
    });
}

bool ReadConfigServiceResult(const QString &AnswerText, const QString &FieldName,
                             QString &FieldValue, QString &ErrorText)
{
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(AnswerText.toUtf8(), &error);
        // Valid JSON with an array at the top level is refused too, since the members are looked
        // up by name.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BadAnswer{};
        const QJsonObject root = doc.object();
        // The status is required for document answers as well, although their success does not
        // depend on its value.
        if (!root.contains(QStringLiteral("status")))
            throw BadAnswer{};
        const QString status = valueText(root.value(QStringLiteral("status")));
        // This comes before success is decided, because the document rule tests the value and an
        // invalid check still returns its items.
        if (root.contains(FieldName))
            FieldValue = valueText(root.value(FieldName));

        // A JSON true becomes "true" and then "TRUE", so it counts as success; a number 1 becomes
        // "1" and does not.
        const bool success =
            FieldName == u"itemsXML" ? status.toUpper() == u"TRUE" : !FieldValue.isEmpty();
        if (success) {
            ErrorText.clear();
            return true;
        }
        if (root.contains(QStringLiteral("errors"))) {
            const QJsonValue errors = root.value(QStringLiteral("errors"));
            if (!errors.isArray())
                throw BadAnswer{};
            // Messages are gathered in a local text and assigned after the loop, so an unreadable
            // entry leaves ErrorText as it was. Messages "A" and "B" give "A\r\nB\r\n"; an empty
            // array gives an empty ErrorText.
            QString messages;
            for (const QJsonValue &entry : errors.toArray()) {
                // toObject returns an empty object for an entry of another type, so the isObject
                // test can follow it.
                const QJsonObject object = entry.toObject();
                if (!entry.isObject() || !object.contains(QStringLiteral("message")))
                    throw BadAnswer{};
                messages +=
                    valueText(object.value(QStringLiteral("message"))) + QStringLiteral("\r\n");
            }
            ErrorText = messages;
        }
        return false;
    } catch (const BadAnswer &) {
        throw EConfigCheckException(
            QStringLiteral("Error processing ConsistencyCheck service result: ") + AnswerText);
    }
}

bool CheckConfiguration(const QString &Url, const QString &ApiKey, const QString &UserAgent,
                        const QString &HeadMatNo, const QString &OrderCode01,
                        const QString &OrderCode02, const QString &Oid, const QString &CallerId,
                        bool TypeFinding, bool Characteristics, bool VariantConditions,
                        bool ReturnItemsXMLOnError, QString &ItemsXml, QString &ErrorText)
{
    // LanguageGui and Country are left empty, so the call XML of a check has no LANGUAGE_GUI and
    // COUNTRY elements.
    ConfigOnline::TCallXmlBuilder builder;
    builder.CallerId = TrimControls(CallerId);
    builder.HeadMatNo = TrimControls(HeadMatNo);
    builder.OrderCode01 = TrimControls(OrderCode01);
    builder.OrderCode02 = TrimControls(OrderCode02);
    builder.Oid = TrimControls(Oid);
    builder.TypeFinding = TypeFinding;

    const HttpResponse response =
        SendServiceRequest(jsonRequest(Url, ApiKey, UserAgent,
                                       CheckRequestBody(builder.GetCallXml(), Characteristics,
                                                        VariantConditions, ReturnItemsXMLOnError)));
    if (response.isOk())
        return ReadConfigServiceResult(response.text(), QStringLiteral("itemsXML"), ItemsXml,
                                       ErrorText);
    // The body of a 400 answer is not read. Clearing ItemsXml keeps the caller from taking the
    // items of an earlier check for this one's.
    if (response.status == 400) {
        ItemsXml.clear();
        return false;
    }
    throw Exception(QStringLiteral("Config check error: ") + response.statusLine());
}

bool GetConfigurationDatasheet(const QString &Url, const QString &ApiKey, const QString &UserAgent,
                               const QString &HeadMatNo, const QString &OrderCode01,
                               const QString &OrderCode02, const QString &Oid,
                               const QString &CallerId, const QString &LanguageGui,
                               const QString &Country, bool TypeFinding, QString &DocumentBase64,
                               QString &ErrorText)
{
    ConfigOnline::TCallXmlBuilder builder;
    builder.CallerId = TrimControls(CallerId);
    builder.HeadMatNo = TrimControls(HeadMatNo);
    builder.OrderCode01 = TrimControls(OrderCode01);
    builder.OrderCode02 = TrimControls(OrderCode02);
    builder.Oid = TrimControls(Oid);
    builder.TypeFinding = TypeFinding;
    // Both values are sent twice, in the call XML and as JSON members. When empty, the XML
    // elements disappear while the JSON members stay with empty text.
    builder.LanguageGui = LanguageGui;
    builder.Country = Country;

    const HttpResponse response = SendServiceRequest(jsonRequest(
        Url, ApiKey, UserAgent, DocumentRequestBody(builder.GetCallXml(), LanguageGui, Country)));
    // With this field name a non-empty document means success, even when the status reads "False".
    if (response.isOk())
        return ReadConfigServiceResult(response.text(), QStringLiteral("documentAsPDF"),
                                       DocumentBase64, ErrorText);
    if (response.status == 400) {
        DocumentBase64.clear();
        return false;
    }
    throw Exception(QStringLiteral("GetConfigurationDatasheet: ") + response.statusLine());
}

bool WriteConfigurationDocument(const QString &documentBase64, const QString &fileName)
{
    QByteArray base64 = documentBase64.toLatin1();
    // The strict decoding below stops at a character outside the Base64 alphabet, so line breaks
    // must go first: "QU\r\nJD" becomes "QUJD" and decodes to "ABC".
    base64.removeIf([](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; });
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw Exception(QStringLiteral("The document is not valid Base64"));
    // An empty text decodes without error, so it passes the test above and needs this one.
    if (decoded.decoded.isEmpty())
        return false;
    // Writing starts only after decoding has succeeded, so an invalid or empty document leaves an
    // existing file untouched.
    SafeSave::WriteOrThrow(fileName, decoded.decoded);
    return true;
}
