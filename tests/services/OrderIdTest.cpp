/*
 * Checks how order ids are recognised, how they are resolved through a POST to a local fake HTTP
 * server, and how the service's JSON answer is read. The server tests queue an expectation first,
 * then call GetOrderItems and look at its four output strings or at the exception it raises. The
 * answers come from answer(), which wraps a piece of items XML in the service's JSON.
 * ParseOrderIdResult is also called directly, with no server involved. The fixture removes
 * deployment overrides after each of its tests.
 */
#include "services/OrderId.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "services/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

const std::string kPath = "/products/config/orderid/v2/XML4OID";
const QString kKey = QStringLiteral("Key0123456789abcdefABCDEF0123456");

// STROKE_UNIT stands before HUB, so the hub must be found by its attribute name: taking the first
// attribute would give "mm" instead of "100".
const char *const kItemsXml = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<Items>
  <Item_Varko>
    <MatNo>8012345</MatNo>
    <SAP_Configuration>
      <OrderCode_01>DSBC-32-100-PPVA-N3</OrderCode_01>
      <OrderCode_02>+ØL</OrderCode_02>
    </SAP_Configuration>
    <External_Configuration>
      <ConfigAttributes>
        <ConfigAttribute><Name>STROKE_UNIT</Name><Values><Value><ID>mm</ID></Value></Values></ConfigAttribute>
        <ConfigAttribute><Name>HUB</Name><Values><Value><ID>100</ID></Value></Values></ConfigAttribute>
      </ConfigAttributes>
    </External_Configuration>
  </Item_Varko>
</Items>)";

// The second order code is an empty element and the HUB attribute is absent. Both must come out as
// empty text while the material number and the first code are still delivered.
const char *const kItemsXmlWithoutHub = R"(<Items><Item_Varko><MatNo>8012345</MatNo>
<SAP_Configuration><OrderCode_01>DSBC-32</OrderCode_01><OrderCode_02/></SAP_Configuration>
<External_Configuration><ConfigAttributes><ConfigAttribute><Name>STROKE_UNIT</Name>
<Values><Value><ID>mm</ID></Value></Values></ConfigAttribute></ConfigAttributes>
</External_Configuration></Item_Varko></Items>)";

// The status is a QJsonValue so that a test can send it as text or as a JSON Boolean. With no
// messages the MESSAGES member is left out altogether, not written as an empty array.
std::string answer(const QJsonValue &status, const QString &itemsXml,
                   const QStringList &messages = {})
{
    QJsonObject o{{"STATUS", status}, {"ITEMSXML", itemsXml}};
    if (!messages.isEmpty()) {
        QJsonArray list;
        for (const QString &m : messages)
            list.append(QJsonObject{{"MESSAGE", m}});
        o.insert("MESSAGES", list);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

struct Items
{
    // The outputs start with a value no answer contains. A test that expects empty text therefore
    // proves that the call cleared the output and did not just leave it alone.
    QString code1 = "old", code2 = "old", hub = "old", matNo = "old";
};

class OrderIdTest : public ::testing::Test
{
protected:
    // An override is set through a static call and not on the fixture, so the one-second timeout
    // of one test would otherwise still hold for the tests after it.
    void TearDown() override { Deployment::clearOverrides(); }

    // The items reach the caller only when the call returns. Tests that look at the outputs after
    // an exception call GetOrderItems themselves, with their own Items.
    Items resolve(const QString &orderId)
    {
        Items items;
        GetOrderItems(server.url(kPath), kKey, orderId, items.code1, items.code2, items.hub,
                      items.matNo);
        return items;
    }

    fakes::FakeHttpServer server;
};

TEST(OrderIdPattern, IsOrderId)
{
    struct Case
    {
        QString text;
        bool expected;
    };
    const QString digits24(24, u'7');
    const Case cases[] = {
        {"C1234", true},
        {"C1234-12/3", true},
        {"C123456789012", true}, // 12 digits
        {"C1234-", true},        // separators and their digits are each optional
        {"C" + digits24, true},  // 12 + 6 + 6 digits with no separators
        {"C" + digits24 + "7", false},
        {"c1234", false},  // case matters
        {"C123", false},   // three digits
        {" C1234", false}, // no trimming
        {"C1234 ", false},
        {"C1234\n", false}, // a final line break is no part of an order id
        {"C1234-12/3\r\n", false},
        {"C1234X", false},
        {"C1234-12/3/4", false},
        {QString::fromUtf16(u"C١٢٣٤"), false}, // only ASCII digits
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOrderId(c.text), c.expected) << c.text.toStdString();
}

TEST_F(OrderIdTest, ResolvesTheTrimmedIdWithTheServicesHeaders)
{
    // The id is passed with two spaces before and one after it, but the body must hold it trimmed.
    // The noHeader lines demand that these headers are absent, not merely empty.
    server.expect("POST", kPath)
        .header("Content-type", "application/json")
        .header("Authorization", kKey.toStdString())
        .noHeader("User-Agent")
        .noHeader("Cache-Control")
        .body(R"({"orderid":"C1234-12/3"})")
        .reply(200, answer("TRUE", QString::fromUtf8(kItemsXml)));

    const Items items = resolve(QStringLiteral("  C1234-12/3 "));
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_EQ(items.matNo, u"8012345");
    EXPECT_EQ(items.code1, u"DSBC-32-100-PPVA-N3");
    EXPECT_EQ(items.code2, QString::fromUtf8("+ØL")); // the declaration's encoding is moot
    EXPECT_EQ(items.hub, u"100");
}

TEST_F(OrderIdTest, AnswersTheServiceMayGive)
{
    struct Case
    {
        const char *why;
        std::string body;
        Items expected;
    };
    const QString full = QString::fromUtf8(kItemsXml);
    // The cut-off XML holds a complete MatNo, yet all outputs are expected empty: a text that does
    // not parse gives no partial result. A status of FALSE gives empty outputs too, even with
    // complete items XML beside it, and raises nothing.
    const Case cases[] = {
        {"status in lower case",
         answer("true", full),
         {"DSBC-32-100-PPVA-N3", "+ØL", "100", "8012345"}},
        {"status as a JSON true",
         answer(true, full),
         {"DSBC-32-100-PPVA-N3", "+ØL", "100", "8012345"}},
        {"no hub attribute", answer("TRUE", kItemsXmlWithoutHub), {"DSBC-32", "", "", "8012345"}},
        {"items XML cut off",
         answer("TRUE", "<Items><Item_Varko><MatNo>8012345</MatNo>"),
         {"", "", "", ""}},
        {"not resolved", answer("FALSE", full, {"Order ID unknown"}), {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        // A server of its own for each case keeps a queued reply from being used by the next one.
        fakes::FakeHttpServer s;
        s.expect("POST", kPath).reply(200, c.body);
        Items items;
        GetOrderItems(s.url(kPath), kKey, "C1234", items.code1, items.code2, items.hub,
                      items.matNo);
        EXPECT_EQ(items.matNo, c.expected.matNo) << c.why;
        EXPECT_EQ(items.code1, c.expected.code1) << c.why;
        EXPECT_EQ(items.code2, c.expected.code2) << c.why;
        EXPECT_EQ(items.hub, c.expected.hub) << c.why;
    }
}

TEST(OrderIdAnswer, MessagesOnlyWhenNotResolved)
{
    QString itemsXml;
    // The stale entry shows that the list is replaced and not appended to.
    QStringList messages{"stale"};
    EXPECT_FALSE(ParseOrderIdResult(
        QString::fromStdString(answer("False", "<Items/>", {"Order ID unknown", "Try later"})),
        itemsXml, messages));
    EXPECT_EQ(messages, QStringList({"Order ID unknown", "Try later"}));
    EXPECT_EQ(itemsXml, u"<Items/>");

    // The list still holds the two messages of the call before, so this also checks that a
    // resolved answer empties it.
    EXPECT_TRUE(
        ParseOrderIdResult(QString::fromStdString(answer("TRUE", "<Items/>")), itemsXml, messages));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(OrderIdAnswer, UnreadableAnswersRaiseWithTheWholeAnswer)
{
    // Each answer breaks one rule: STATUS must be there and be text or a Boolean (the number 1 is
    // refused), ITEMSXML must be a string, and a FALSE status needs MESSAGES made of objects with
    // a MESSAGE member. Text that is no JSON object is refused as well.
    const char *const answers[] = {
        R"({"STATUS":"FALSE","ITEMSXML":""})", // not resolved needs its messages
        R"({"STATUS":"FALSE","ITEMSXML":"","MESSAGES":[{"TEXT":"x"}]})",
        R"({"STATUS":"FALSE","ITEMSXML":"","MESSAGES":["x"]})",
        R"({"STATUS":"TRUE"})",
        R"({"ITEMSXML":"<Items/>"})",
        R"({"STATUS":1,"ITEMSXML":"<Items/>"})",
        R"({"STATUS":"TRUE","ITEMSXML":null})",
        R"(["STATUS","TRUE"])",
        "<html><body>Bad gateway</body></html>",
        "",
    };
    for (const char *text : answers) {
        QString itemsXml;
        QStringList messages;
        try {
            ParseOrderIdResult(QString::fromUtf8(text), itemsXml, messages);
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test at the first bad case.
            ADD_FAILURE() << "accepted " << text;
        } catch (const EOrderIdException &e) {
            EXPECT_EQ(e.Message(),
                      "Error processing Order ID service result: " + QString::fromUtf8(text));
        }
    }
}

TEST_F(OrderIdTest, FailingStatusRaisesTheGeneralException)
{
    for (int status : {401, 500}) {
        fakes::FakeHttpServer s;
        s.expect("POST", kPath).reply(status, R"({"error":"no"})");
        Items items;
        try {
            GetOrderItems(s.url(kPath), kKey, " C1234 ", items.code1, items.code2, items.hub,
                          items.matNo);
            ADD_FAILURE() << "no exception for " << status;
        } catch (const Exception &e) {
            // The handler also takes derived exceptions, so the dynamic type is compared to make
            // sure that it is the general class itself.
            EXPECT_EQ(typeid(e), typeid(Exception)) << status;
            // The message names the trimmed id, "C1234" for " C1234 ", and the status line, but
            // not the body of the reply.
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Error retrieving ItemsXML for order ID C1234: ") +
                          (status == 401 ? "401 Unauthorized" : "500 Internal Server Error"));
        }
        // The outputs are cleared even though the call raises, so a caller that handles the
        // exception does not go on with values from an earlier call.
        EXPECT_TRUE(items.matNo.isEmpty() && items.code1.isEmpty() && items.code2.isEmpty() &&
                    items.hub.isEmpty());
    }
}

TEST_F(OrderIdTest, GarbageBodyRaisesTheOrderIdException)
{
    // Status 200 lets the reply through as a success, so it is the reading of the body that fails.
    server.expect("POST", kPath).reply(200, "<html>Service down</html>");
    try {
        resolve(QStringLiteral("C1234"));
        FAIL() << "garbage accepted";
    } catch (const EOrderIdException &e) {
        EXPECT_EQ(e.Message(),
                  u"Error processing Order ID service result: <html>Service down</html>");
    }
}

TEST_F(OrderIdTest, NoAnswerRaisesTheTransportError)
{
    Items items;
    EXPECT_THROW(GetOrderItems(fakes::refusingUrl(kPath), kKey, "C1234", items.code1, items.code2,
                               items.hub, items.matNo),
                 EHttpTransportException);
    EXPECT_TRUE(items.matNo.isEmpty());

    // The limit must be set before the call. One second keeps the test short while the server
    // holds back its reply.
    Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
    server.expect("POST", kPath).neverReply();
    try {
        resolve(QStringLiteral("C1234"));
        FAIL() << "a server that never answers was waited for without end";
    } catch (const EHttpTransportException &e) {
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::Timeout);
        // The key travels in the request's Authorization header and must not turn up in the error
        // text.
        EXPECT_FALSE(e.Message().contains(kKey));
    }
}

} // namespace
