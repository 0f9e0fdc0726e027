/*
 * Checks the client of the configuration service, from the JSON it sends and reads to the PDF it
 * saves. Free functions are tested directly; the fixture runs whole calls over HTTP against a fake
 * gateway that knows one configuration and records what it receives. Failures take separate forms:
 * an invalid configuration returns false, an unreadable answer raises EConfigCheckException, and
 * bad statuses or time-outs raise other exceptions. Each test sets the gateway's behaviour first,
 * makes the call and then inspects the outputs or the recorded requests.
 */
#include "services/ConfigOnline.h"

#include "core/Deployment.h"
#include "fakes/FakeConfigurationServices.h"
#include "services/HttpClient.h"
#include "services/RIZudBrowserUtils.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace std::chrono_literals;
using Endpoint = fakes::FakeConfigurationServices::Endpoint;

namespace {

// The fake gateway is constructed with this key and both call helpers send it, so the two sides
// agree.
const std::string kKey = "Key0123456789abcdefABCDEF0123456";
const QString kAgent = QStringLiteral("Pardex 2026.12 (ABCDEF01)");

// Turns the text into a standard string, which compares with plain literals and is printed
// readably when a check fails.
std::string text(const QString &s)
{
    return s.toStdString();
}

// Text that is not a JSON object gives an empty object here, so a broken body shows up as missing
// fields in the checks that follow.
QJsonObject jsonOf(const std::string &body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

TEST(ConfigServiceResult, StatusTable)
{
    struct Case
    {
        const char *why;
        const char *answer;
        const char *field;
        bool expected;
        const char *value;
        const char *errors; // ErrorText afterwards; it starts as "old"
    };
    // For itemsXML the status decides: JSON true or the text in upper or lower case counts, the
    // number 1 does not. For documentAsPDF the content decides, and the status is overruled in
    // both directions. Success clears the error text; a failure with messages replaces it, each
    // one ending in a line break, so "a" and "b" give "a\r\nb\r\n"; a failure without messages
    // leaves "old" standing.
    const Case cases[] = {
        {"JSON true", R"({"status":true,"itemsXML":"<Items/>"})", "itemsXML", true, "<Items/>", ""},
        {"the text TRUE", R"({"status":"TRUE","itemsXML":"<Items/>"})", "itemsXML", true,
         "<Items/>", ""},
        {"the text true", R"({"status":"true","itemsXML":"<Items/>"})", "itemsXML", true,
         "<Items/>", ""},
        {"false with errors: items XML still handed back",
         R"({"status":false,"itemsXML":"x","errors":[{"message":"a"},{"message":"b"}]})",
         "itemsXML", false, "x", "a\r\nb\r\n"},
        {"not valid without errors: the error text stays", R"({"status":"no"})", "itemsXML", false,
         "", "old"},
        {"a number is no TRUE", R"({"status":1,"itemsXML":"x"})", "itemsXML", false, "x", "old"},
        {"a document whatever the status says", R"({"status":false,"documentAsPDF":"JVBERg=="})",
         "documentAsPDF", true, "JVBERg==", ""},
        {"an empty document fails whatever the status says",
         R"({"status":true,"documentAsPDF":"","errors":[{"message":"no"}]})", "documentAsPDF",
         false, "", "no\r\n"},
        {"a null document is none", R"({"status":true,"documentAsPDF":null})", "documentAsPDF",
         false, "", "old"},
    };
    for (const Case &c : cases) {
        QString value, errors = "old";
        EXPECT_EQ(ReadConfigServiceResult(c.answer, c.field, value, errors), c.expected) << c.why;
        EXPECT_EQ(text(value), c.value) << c.why;
        EXPECT_EQ(text(errors), c.errors) << c.why;
    }
}

TEST(ConfigServiceResult, UnreadableAnswersRaiseWithTheWholeAnswer)
{
    // An answer this long would reveal any shortening, since the message has to repeat it in full.
    const std::string long5000(5000, 'x');
    // Some of these are valid JSON but have the wrong structure: an array at the top, no status,
    // an error without a message, or errors that are no list. They must raise just like HTML does,
    // and not pass as an invalid configuration.
    for (const std::string &answer :
         {std::string("<html>Bad Gateway</html>"), std::string(R"(["status"])"),
          std::string(R"({"itemsXML":"x"})"),                         // no status
          std::string(R"({"status":false,"errors":[{"text":"a"}]})"), // no message
          std::string(R"({"status":false,"errors":"a"})"),            // not a list
          std::string(R"({"status":{"ok":true}})"), long5000}) {
        QString value, errors;
        try {
            ReadConfigServiceResult(QString::fromStdString(answer), "itemsXML", value, errors);
            // This records the failure and lets the loop go on to the remaining answers, whereas
            // FAIL would leave the test.
            ADD_FAILURE() << answer;
        } catch (const EConfigCheckException &e) {
            EXPECT_EQ(text(e.Message()),
                      "Error processing ConsistencyCheck service result: " + answer);
        }
    }
}

class ConfigOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One second keeps the time-out test short. It applies to every test of the fixture and
        // has to be set before the first request.
        Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
        // The only configuration the gateway accepts; a code such as DSBC-99 is therefore answered
        // as not valid.
        gateway.knowConfiguration("DSBC-32-100-PPVA-N3", "",
                                  {"8012345", "DSBC-32-100-PPVA-N3", ""});
    }
    void TearDown() override { Deployment::clearOverrides(); }

    // Fixes everything but the codes and the flag for items on error. It passes a user agent,
    // which document() has no argument for, and leaves out language and country.
    bool check(const QString &code1, const QString &code2, QString &items, QString &errors,
               bool returnItemsOnError = false)
    {
        return CheckConfiguration(gateway.url(Endpoint::Check), QString::fromStdString(kKey),
                                  kAgent, "", code1, code2, "", "PRX", true, true, true,
                                  returnItemsOnError, items, errors);
    }

    // One function fetches both kinds of document; the endpoint's address alone decides which one
    // comes back.
    bool document(Endpoint endpoint, const QString &code1, QString &base64, QString &errors)
    {
        return GetConfigurationDatasheet(gateway.url(endpoint), QString::fromStdString(kKey), "",
                                         "8012345", code1, "", "", "PRX", "en", "us", false, base64,
                                         errors);
    }

    // Built anew for each test, so neither recorded requests nor planned failures reach the next
    // one.
    fakes::FakeConfigurationServices gateway{kKey};
};

TEST_F(ConfigOnlineTest, CheckSendsTheTrimmedCodesInItsBody)
{
    QString items, errors = "old";
    // The blanks around the first code must go before it is sent. The second consists of a blank
    // only, becomes empty and so loses its element, as checked below.
    EXPECT_TRUE(check("  DSBC-32-100-PPVA-N3 ", " ", items, errors));
    EXPECT_TRUE(gateway.noMismatches());
    EXPECT_EQ(items,
              fakes::FakeConfigurationServices::ItemsXml({"8012345", "DSBC-32-100-PPVA-N3", ""}));
    EXPECT_EQ(errors, u"");

    const auto sent = gateway.received();
    // A fatal check, because the lines after it use the first request and would read past the end
    // of an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("User-Agent"), text(kAgent));
    const QJsonObject body = jsonOf(sent[0].body);
    // The service takes its flags as the texts "True" and "False", so a JSON boolean would not
    // compare equal here.
    EXPECT_EQ(body.value("Characteristics"), QJsonValue("True"));
    EXPECT_EQ(body.value("VariantConditions"), QJsonValue("True"));
    EXPECT_EQ(body.value("ReturnItemsXMLOnError"), QJsonValue("False"));
    // Three flags and the call XML; any further field would be noticed.
    EXPECT_EQ(body.size(), 4);
    const QString callXml = body.value("callXml").toString();
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01", callXml),
              u"DSBC-32-100-PPVA-N3");
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/TYPEFINDING", callXml), u"Y");
    EXPECT_FALSE(callXml.contains("ORDERCODE_02"));
    EXPECT_FALSE(callXml.contains("LANGUAGE_GUI"));
}

TEST_F(ConfigOnlineTest, QuotesAndLineBreaksInTheCallXmlStayValidJson)
{
    // The call XML itself holds double quotes (its declaration); a code may add more, and a
    // line break.
    const QByteArray body = CheckRequestBody("<a x=\"1\">\"q\"\r\n\\</a>", false, true, true);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
    EXPECT_EQ(o.value("callXml").toString(), u"<a x=\"1\">\"q\"\r\n\\</a>");
    EXPECT_EQ(o.value("ReturnItemsXMLOnError"), QJsonValue("True"));
    // JSON allows a line break inside a string only as an escape sequence. A raw one would be
    // invalid, and this also shows that the body is written on one line.
    EXPECT_FALSE(body.contains('\n'));

    QString items, errors;
    // The code is unknown, so false is expected. What matters is that the quote and the line break
    // survive XML and JSON escaping on the way out and both decodings on the way back.
    EXPECT_FALSE(check("A\"B\nC", "", items, errors, true));
    EXPECT_TRUE(gateway.noMismatches());
    const QString sentCall = jsonOf(gateway.received().back().body).value("callXml").toString();
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01", sentCall),
              u"A\"B\nC");
}

TEST_F(ConfigOnlineTest, NotValidHandsBackTheMessages)
{
    QString items = "old", errors = "old";
    // With the last argument true, the items are handed back although the configuration is not
    // valid, so the caller can still show what was understood.
    EXPECT_FALSE(check("DSBC-99", "", items, errors, true));
    EXPECT_EQ(text(errors), "Configuration not valid\r\nUnknown code DSBC-99\r\n");
    EXPECT_TRUE(items.contains("<OrderCode_01>DSBC-99</OrderCode_01>"));
}

TEST_F(ConfigOnlineTest, StatusesOtherThan200)
{
    QString items = "old", errors = "old";
    // Status 400 counts as "not valid" and raises nothing. The items are cleared, but the error
    // text keeps its old value because the answer brings no messages.
    gateway.failWith(Endpoint::Check, 400, "Bad Request");
    EXPECT_FALSE(check("DSBC-32-100-PPVA-N3", "", items, errors));
    EXPECT_EQ(items, u"");
    EXPECT_EQ(errors, u"old");

    gateway.failWith(Endpoint::Check, 503);
    try {
        check("DSBC-32-100-PPVA-N3", "", items, errors);
        FAIL();
    } catch (const Exception &e) {
        // The handler would also catch derived classes; comparing the dynamic type makes sure it
        // is the plain exception and not, say, the one for unreadable answers.
        EXPECT_EQ(typeid(e), typeid(Exception));
        EXPECT_EQ(text(e.Message()), "Config check error: 503 Service Unavailable");
    }

    gateway.failWith(Endpoint::Datasheet, 503);
    QString base64;
    try {
        document(Endpoint::Datasheet, "DSBC-32-100-PPVA-N3", base64, errors);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(typeid(e), typeid(Exception));
        EXPECT_EQ(text(e.Message()), "GetConfigurationDatasheet: 503 Service Unavailable");
    }
    // Documents follow the same rule: 400 returns false and empties the output, while 503 above
    // raises.
    gateway.failWith(Endpoint::Overview, 400);
    base64 = "old";
    EXPECT_FALSE(document(Endpoint::Overview, "DSBC-32-100-PPVA-N3", base64, errors));
    EXPECT_EQ(base64, u"");
}

TEST_F(ConfigOnlineTest, ANonJsonAnswerOfStatus200Raises)
{
    gateway.answerGarbage(Endpoint::Check, "<html>maintenance</html>");
    QString items, errors;
    try {
        check("DSBC-32-100-PPVA-N3", "", items, errors);
        FAIL();
    } catch (const EConfigCheckException &e) {
        EXPECT_EQ(text(e.Message()),
                  "Error processing ConsistencyCheck service result: <html>maintenance</html>");
    }
    // The beginning of a raw PDF is no JSON either. The document is expected as Base64 inside a
    // JSON answer, so this must raise and not be taken for the file.
    gateway.answerGarbage(Endpoint::Overview, "%PDF");
    EXPECT_THROW(document(Endpoint::Overview, "DSBC-32-100-PPVA-N3", items, errors),
                 EConfigCheckException);
}

TEST_F(ConfigOnlineTest, ASlowServiceEndsInTheTimeOut)
{
    gateway.answerLate(Endpoint::Check, 20s);
    QString items, errors;
    QElapsedTimer clock;
    clock.start();
    try {
        check("DSBC-32-100-PPVA-N3", "", items, errors);
        FAIL();
    } catch (const EHttpTransportException &e) {
        // The kind tells a time-out from other transport failures, which arrive as the same
        // exception type.
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::Timeout);
    }
    EXPECT_LT(clock.elapsed(), 10000); // the one-second time-out, not the server's 20 s
}

TEST_F(ConfigOnlineTest, DocumentsComeBackAndAreSaved)
{
    QTemporaryDir dir;
    // Both rounds save under the same file name, so the second also shows that an existing file is
    // replaced completely.
    for (Endpoint endpoint : {Endpoint::Datasheet, Endpoint::Overview}) {
        QString base64, errors = "old";
        ASSERT_TRUE(document(endpoint, "DSBC-32-100-PPVA-N3", base64, errors));
        EXPECT_EQ(errors, u"");
        // The expected bytes are requested for the same endpoint, language, country and number as
        // the call, so the comparison also covers which document was delivered.
        const QByteArray pdf =
            fakes::FakeConfigurationServices::Document(endpoint, "en", "us", "8012345");
        EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), pdf);

        const QString file = dir.filePath("8012345-DSBC.pdf");
        // Line breaks in the Base64 text, as MIME writes it, do not matter.
        ASSERT_TRUE(WriteConfigurationDocument(base64.left(8) + "\r\n" + base64.mid(8), file));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), pdf);
    }
    // The last request recorded so far is the overview of the second round. It has to be examined
    // before the next call below adds another.
    const QJsonObject body = jsonOf(gateway.received().back().body);
    EXPECT_EQ(body.value("DocumentLanguage"), QJsonValue("en"));
    EXPECT_EQ(body.value("DocumentCountry"), QJsonValue("us"));
    const QString callXml = body.value("callXml").toString();
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/LANGUAGE_GUI", callXml), u"en");
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/TYPEFINDING", callXml), u"N");
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO", callXml), u"8012345");
    // The document helper supplies no user agent, and then the header must be missing altogether,
    // not just empty.
    EXPECT_FALSE(gateway.received().back().hasHeader("User-Agent"));

    QString base64, errors;
    EXPECT_FALSE(document(Endpoint::Datasheet, "DSBC-99", base64, errors));
    EXPECT_EQ(errors, u"Configuration not valid\r\n");

    // Empty content returns false, while text that is not Base64 raises. Qt's lenient decoding
    // skips foreign characters such as "*", so without a strict check a damaged file would be
    // written. In both cases no file may be left behind.
    EXPECT_FALSE(WriteConfigurationDocument("", dir.filePath("none.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    EXPECT_THROW(WriteConfigurationDocument("not*base64", dir.filePath("bad.pdf")), Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
}

TEST(ConfigOnlineBody, LanguageAndCountryAreEscapedLikeEveryValue)
{
    // Pasted in unescaped, the quote would end the JSON string early and the backslash would start
    // an escape sequence.
    const QByteArray body = DocumentRequestBody("<a/>", "e\"n", "u\\s");
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
    EXPECT_EQ(o.value("DocumentLanguage"), QJsonValue("e\"n"));
    EXPECT_EQ(o.value("DocumentCountry"), QJsonValue("u\\s"));
    // The capital letter matters, since these are the texts the check request carries as its
    // flags.
    EXPECT_EQ(BoolToText(true), u"True");
    EXPECT_EQ(BoolToText(false), u"False");
}

} // namespace
