/*
 * Plays four POST endpoints on one fake HTTP server. The constructor registers an expectation per
 * endpoint, and its responder calls answer when a request arrives. answer looks for an injected
 * fault first and otherwise hands over to materialInfo, check or document, which parse the
 * request, look its two codes up in the maps and build XML or JSON. The maps are read on the
 * server's threads without a lock, so a test fills them before it sends the requests that need
 * them.
 */
#include "fakes/FakeConfigurationServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <pugixml.hpp>
#include <sstream>

namespace fakes {

namespace {

// Sets no content type, so the default of FakeAnswer applies.
FakeAnswer json(int status, const QJsonObject &object)
{
    FakeAnswer a;
    a.status = status;
    a.body = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    return a;
}

// For requests that cannot be read. Codes that are merely unknown do not come here: they get an
// ordinary answer with an error message inside.
FakeAnswer badRequest(const std::string &why)
{
    FakeAnswer a;
    a.status = 400;
    a.body = why;
    a.contentType = "text/plain";
    return a;
}

// pugixml gives a null node for a path that does not exist and an empty text for a null node, so a
// missing element and an empty one both come back as an empty string.
QString childText(const pugi::xml_node &node, const char *path)
{
    return QString::fromUtf8(node.first_element_by_path(path).text().get());
}

// The two codes are the lookup key; matNo is only echoed by check in the items XML of a refused
// configuration.
struct Call
{
    QString code1, code2, matNo;
};

// The call XML of a JSON body, or why the service would refuse it.
std::optional<Call> readCall(const QJsonObject &body, std::string &why)
{
    // An absent key gives an undefined value, which is no string either, so it is refused here
    // too.
    if (!body.value("callXml").isString()) {
        why = "no callXml";
        return std::nullopt;
    }
    const QByteArray xml = body.value("callXml").toString().toUtf8();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()))) {
        why = "callXml is not XML";
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("Y25VPC_EXT_CONF_CALL");
    if (!root) {
        why = "callXml has no Y25VPC_EXT_CONF_CALL";
        return std::nullopt;
    }
    // Missing elements do not fail the call. They give empty codes, which then count as an unknown
    // configuration unless one was registered under empty codes.
    return Call{childText(root, "SD_ITEM/ORDERCODE_01"), childText(root, "SD_ITEM/ORDERCODE_02"),
                childText(root, "SD_ITEM/HEADMATNO")};
}

// Malformed JSON and valid JSON that is no object, such as [1], both give nullopt, and the callers
// answer both with 400.
std::optional<QJsonObject> jsonBody(const ReceivedRequest &request)
{
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Only these two strings pass: a JSON true, the text "true" and a missing key all compare unequal.
bool isFlag(const QJsonValue &value)
{
    return value == QJsonValue("True") || value == QJsonValue("False");
}

} // namespace

// Serves both the registration in the constructor and url(), so the two cannot drift apart. A new
// endpoint needs its case here and its place in the constructor's list.
std::string FakeConfigurationServices::PathOf(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::MaterialInfo:
        return "/products/config/mis/v1/materialinfo";
    case Endpoint::Check:
        return "/products/config/cps/v1/CheckConsistency";
    case Endpoint::Datasheet:
        return "/products/config/cps/v1/CreateDatasheet";
    case Endpoint::Overview:
        return "/products/config/cps/v1/CreateOverview";
    }
    return {};
}

FakeConfigurationServices::FakeConfigurationServices(std::string apiKey)
{
    for (Endpoint e :
         {Endpoint::MaterialInfo, Endpoint::Check, Endpoint::Datasheet, Endpoint::Overview}) {
        // A wrong or missing header is refused by the server itself, before answer runs. The
        // lambda keeps this, so the object must stay where it is while the server runs.
        m_server.expect("POST", PathOf(e))
            .header("Content-type",
                    e == Endpoint::MaterialInfo ? "application/xml" : "application/json")
            .header("Authorization", apiKey)
            .noHeader("Cache-Control")
            .replyWith([this, e](const ReceivedRequest &request) { return answer(e, request); });
    }
}

void FakeConfigurationServices::knowMaterial(const QString &id1, const QString &id2,
                                             const FakeMaterialInfoClient::Article &article)
{
    m_articles.insert({id1, id2}, article);
}

// The key is what the client sends and result is what comes back, so the codes inside result may
// differ from the key. Registering the same pair again replaces the earlier result.
void FakeConfigurationServices::knowConfiguration(const QString &code1, const QString &code2,
                                                  const Configuration &result)
{
    m_configurations.insert({code1, code2}, result);
}

// An endpoint has one fault at a time: failWith, answerLate and answerGarbage overwrite each
// other's. The status must differ from 200 here, or answer ignores the body and replies normally.
void FakeConfigurationServices::failWith(Endpoint endpoint, int status, std::string body)
{
    m_faults[endpoint] = Fault{status, std::move(body), {}, false};
}

// Status 200 without the garbage flag leaves the normal answer in place and only adds the delay.
void FakeConfigurationServices::answerLate(Endpoint endpoint, std::chrono::milliseconds delay)
{
    m_faults[endpoint] = Fault{200, {}, delay, false};
}

// The flag is what makes answer send this body, as the status is the same 200 that a mere delay
// has.
void FakeConfigurationServices::answerGarbage(Endpoint endpoint, std::string body)
{
    m_faults[endpoint] = Fault{200, std::move(body), {}, true};
}

QString FakeConfigurationServices::url(Endpoint endpoint) const
{
    return m_server.url(PathOf(endpoint));
}

::testing::AssertionResult FakeConfigurationServices::noMismatches() const
{
    const std::vector<std::string> m = m_server.mismatches();
    if (m.empty())
        return ::testing::AssertionSuccess();
    // Only the earliest mismatch is reported.
    return ::testing::AssertionFailure() << m.front();
}

// Depends on nothing but its arguments, so a test can build the expected bytes itself and compare.
// Datasheet, "en", "DE" and "123" give the second line "% Datasheet en-DE 123".
QByteArray FakeConfigurationServices::Document(Endpoint endpoint, const QString &language,
                                               const QString &country, const QString &matNo)
{
    const QString kind = endpoint == Endpoint::Overview ? "Overview" : "Datasheet";
    return ("%PDF-1.4\n% " + kind + " " + language + "-" + country + " " + matNo + "\n%%EOF\n")
        .toUtf8();
}

// Going through pugixml means that characters such as & in a code are escaped when the document is
// saved.
QString FakeConfigurationServices::ItemsXml(const Configuration &c)
{
    pugi::xml_document doc;
    pugi::xml_node item = doc.append_child("Items").append_child("Item_Varko");
    item.append_child("MatNo").text().set(c.matNo.toUtf8().constData());
    pugi::xml_node sap = item.append_child("SAP_Configuration");
    sap.append_child("OrderCode_01").text().set(c.code1.toUtf8().constData());
    sap.append_child("OrderCode_02").text().set(c.code2.toUtf8().constData());
    std::ostringstream out;
    // format_raw leaves out indentation and line breaks; the XML declaration is still written.
    doc.save(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

FakeAnswer FakeConfigurationServices::answer(Endpoint endpoint,
                                             const ReceivedRequest &request) const
{
    const auto fault = m_faults.find(endpoint);
    // Such a fault answers before the request is looked at, so even a malformed body gets it
    // instead of a 400.
    if (fault != m_faults.end() && (fault->second.status != 200 || fault->second.garbage)) {
        FakeAnswer a;
        a.status = fault->second.status;
        a.body = fault->second.body;
        a.contentType = "text/html";
        return a;
    }
    // Datasheet and Overview share document, which takes the endpoint to tell the two apart.
    FakeAnswer a = endpoint == Endpoint::MaterialInfo ? materialInfo(request)
                   : endpoint == Endpoint::Check      ? check(request)
                                                      : document(endpoint, request);
    // The answer is complete by now; the server does the waiting before it sends it. A 400 for an
    // unreadable request is delayed as well.
    if (fault != m_faults.end())
        a.delay = fault->second.delay;
    return a;
}

FakeAnswer FakeConfigurationServices::materialInfo(const ReceivedRequest &request) const
{
    pugi::xml_document doc;
    if (!doc.load_string(request.body.c_str()) || !doc.child("Envelope"))
        return badRequest("request is not a material-information envelope");
    const pugi::xml_node data = doc.child("Envelope").child("Data");
    const QString id1 = childText(data, "Ordercode/Part1");
    const QString id2 = childText(data, "Ordercode/Part2");
    FakeAnswer a;
    a.contentType = "application/xml";
    const auto found = m_articles.constFind({id1, id2});
    // Unknown codes are no HTTP error: the status stays at its default and the ERROR text travels
    // in the response XML.
    a.body = (found == m_articles.constEnd()
                  ? QStringLiteral("<Envelope><Response><Message>ERROR: order code not valid"
                                   "</Message></Response></Envelope>")
                  : FakeMaterialInfoClient::Answer(*found))
                 .toStdString();
    // toStdString has produced UTF-8, which is the encoding this declaration names.
    a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + a.body;
    return a;
}

FakeAnswer FakeConfigurationServices::check(const ReceivedRequest &request) const
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body)
        return badRequest("body is not a JSON object");
    // The flags are checked before the call XML, so with several mistakes in one body the 400
    // names the first bad flag in this order.
    for (const char *flag : {"Characteristics", "ReturnItemsXMLOnError", "VariantConditions"}) {
        if (!isFlag(body->value(flag)))
            return badRequest(std::string(flag) + " is not \"True\" or \"False\"");
    }
    std::string why;
    const std::optional<Call> call = readCall(*body, why);
    if (!call)
        return badRequest(why);
    const auto found = m_configurations.constFind({call->code1, call->code2});
    if (found != m_configurations.constEnd())
        return json(200, {{"status", true}, {"itemsXML", ItemsXml(*found)}});
    const bool itemsOnError = body->value("ReturnItemsXMLOnError") == QJsonValue("True");
    // A refused configuration still has HTTP status 200. The itemsXML key is present either way,
    // as an empty string when the flag is "False". The braces fill Configuration in its field
    // order: matNo, code1, code2.
    return json(
        200,
        {{"status", false},
         {"itemsXML", itemsOnError ? ItemsXml({call->matNo, call->code1, call->code2}) : QString()},
         {"errors", QJsonArray{QJsonObject{{"message", "Configuration not valid"}},
                               QJsonObject{{"message", "Unknown code " + call->code1}}}}});
}

FakeAnswer FakeConfigurationServices::document(Endpoint endpoint,
                                               const ReceivedRequest &request) const
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body)
        return badRequest("body is not a JSON object");
    if (!body->value("DocumentLanguage").isString() || !body->value("DocumentCountry").isString())
        return badRequest("no DocumentLanguage or DocumentCountry");
    std::string why;
    const std::optional<Call> call = readCall(*body, why);
    if (!call)
        return badRequest(why);
    const auto found = m_configurations.constFind({call->code1, call->code2});
    // Here status is the text "true" or "false", while check sends a JSON boolean; a client has to
    // read both forms.
    if (found == m_configurations.constEnd())
        return json(200,
                    {{"status", "false"},
                     {"documentAsPDF", ""},
                     {"errors", QJsonArray{QJsonObject{{"message", "Configuration not valid"}}}}});
    // The material number comes from the registered configuration, not from the HEADMATNO that was
    // sent.
    const QByteArray pdf = Document(endpoint, body->value("DocumentLanguage").toString(),
                                    body->value("DocumentCountry").toString(), found->matNo);
    return json(200, {{"status", "true"}, {"documentAsPDF", QString::fromLatin1(pdf.toBase64())}});
}

} // namespace fakes
