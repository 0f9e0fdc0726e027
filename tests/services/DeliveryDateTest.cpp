/*
 * Covers the delivery date service from the request text to the parsed answer. A request collects
 * items, writes them as JSON and posts them; the answer is read into items and messages, and a
 * date is parsed only when it is asked for. The first tests work on strings alone, while the
 * sending tests use a local fake HTTP server that states the expected request and the reply.
 * Unreadable answers and unusable dates raise EDeliveryDateException, whereas HTTP statuses and
 * transport failures raise other exceptions, and the tests keep these apart.
 */
#include "services/DeliveryDate.h"

#include "fakes/FakeHttpServer.h"
#include "services/HttpClient.h"

#include <gtest/gtest.h>

namespace {

const std::string kPath = "/sales/sales-document/v1/order_simulate";
const QString kKey = QStringLiteral("Key0123456789abcdefABCDEF0123456");

// A complete, valid item that the failure cases damage one member at a time. XLENGTH is text while
// REQ_QTY and SAP_RETCODE are numbers, and the reader insists on those types.
const char *const kItem = R"({"MATERIAL":"1234567","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"",)"
                          R"("REQ_QTY":2,"SAP_DLV_DATE":"2025-03-07","SAP_DLV_PLANT":"DE01",)"
                          R"("SAP_MESSAGE":"","SAP_RETCODE":0})";
const char *const kMessage = R"({"MESSAGE_ID":"V1","MESSAGE_NUMBER":12,"SAP_SYSTEM":"P01",)"
                             R"("MESSAGE_TYPE":"I","MESSAGE_TEXT":"Simulated"})";

// Wraps item and message texts into a whole answer. Several items have to be joined with commas by
// the caller, and an empty text gives an empty array.
std::string answerWith(const std::string &items, const std::string &messages = {})
{
    return R"({"ITEMS":[)" + items + R"(],"SAP_RETURN_MESSAGES":[)" + messages + "]}";
}

// Swaps the separators so that a quantity written with the wrong format settings shows up.
TFormatSettings commaDecimals()
{
    TFormatSettings f;
    f.DecimalSeparator = QStringLiteral(",");
    f.ThousandSeparator = QStringLiteral(".");
    return f;
}

TEST(DeliveryDateRequest, BodyIsOneLineWithTheServicesSpacing)
{
    struct Case
    {
        const char *why;
        QString id1, id2;
        int xLength;
        double quantity;
        TFormatSettings format;
        const char *item;
    };
    // Optional members are left out instead of being sent empty. Only a length of 0 counts as not
    // set, so -5 is still written. The quantity goes out as text in the given format: 2 gives "2"
    // with either separator, and 2.5 gives "2,5" with a comma.
    const Case cases[] = {
        {"no ident codes and no length: three members", "", "", 0, 2, TFormatSettings(),
         R"({"ITM_NUMBER": "10","MATERIAL": "1234567","REQ_QTY": "2"})"},
        {"a whole quantity has no decimals under a comma separator", "", "", 0, 2, commaDecimals(),
         R"({"ITM_NUMBER": "10","MATERIAL": "1234567","REQ_QTY": "2"})"},
        {"decimals take the format's separator", "", "", 0, 2.5, commaDecimals(),
         R"({"ITM_NUMBER": "10","MATERIAL": "1234567","REQ_QTY": "2,5"})"},
        {"ident codes and length when set", "DSBC-32", "+L", 100, 1, TFormatSettings(),
         R"({"ITM_NUMBER": "10","MATERIAL": "1234567","REQ_QTY": "1","IDENTCODE1": "DSBC-32",)"
         R"("IDENTCODE2": "+L","XLENGTH": "100"})"},
        {"only the second ident code", "", "+L", -5, 1, TFormatSettings(),
         R"({"ITM_NUMBER": "10","MATERIAL": "1234567","REQ_QTY": "1","IDENTCODE2": "+L",)"
         R"("XLENGTH": "-5"})"},
    };
    for (const Case &c : cases) {
        // Surrounding blanks are trimmed from the customer number, but its leading zeros stay. The
        // material of the item is trimmed as well.
        TDeliveryDateRequest request(QStringLiteral(" 0001234567 "), QStringLiteral("0200"),
                                     QStringLiteral("EN"));
        request.AddItem(QStringLiteral(" 1234567"), c.id1, c.id2, c.xLength, c.quantity);
        const QByteArray expected = QByteArray(R"({"HEADER": {"CUSTOMER_NUMBER": "0001234567",)"
                                               R"("SALES_ORG": "0200","MESSAGE_LANGUAGE_ISO": )"
                                               R"("EN"},"ITEMS": [)") +
                                    c.item + "]}";
        // The body is compared byte by byte, so the blank after each colon and the missing blank
        // after each comma count too.
        EXPECT_EQ(request.Body(c.format), expected) << c.why;
    }
}

TEST(DeliveryDateRequest, ItemsAreNumberedAndTextsEscaped)
{
    TDeliveryDateRequest request(QStringLiteral("1"), QStringLiteral("0200"), QStringLiteral("EN"));
    // Item numbers go up in tens in the order of adding: 10, 20, 30.
    request.AddItem(QStringLiteral("A\"B\\C"), QString(), QString(), 0, 1);
    // The trailing line break is removed rather than escaped, and the umlaut goes out as UTF-8.
    request.AddItem(QStringLiteral("Ä\r\n"), QString(), QString(), 0, 3);
    request.AddItem(QStringLiteral("3"), QString(), QString(), 0, 4);
    EXPECT_EQ(request.Body(TFormatSettings()),
              QByteArray(R"({"HEADER": {"CUSTOMER_NUMBER": "1","SALES_ORG": "0200",)"
                         R"("MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [)"
                         R"({"ITM_NUMBER": "10","MATERIAL": "A\"B\\C","REQ_QTY": "1"},)"
                         R"({"ITM_NUMBER": "20","MATERIAL": "Ä","REQ_QTY": "3"},)"
                         R"({"ITM_NUMBER": "30","MATERIAL": "3","REQ_QTY": "4"}]})"));
}

TEST(DeliveryDateAnswer, ReadsItemsThenMessages)
{
    // Differs from the first item where it matters: a length that is filled, a fractional
    // quantity, an empty date and a return code other than 0. The empty date does not stop the
    // answer from being read.
    const std::string second = R"({"MATERIAL":"555","IDENTCODE1":"X1","IDENTCODE2":"X2",)"
                               R"("XLENGTH":"250","REQ_QTY":1.5,"SAP_DLV_DATE":"",)"
                               R"("SAP_DLV_PLANT":"","SAP_MESSAGE":"no stock","SAP_RETCODE":4})";
    const auto response = ReadDeliveryDateAnswer(
        QString::fromStdString(answerWith(std::string(kItem) + "," + second, kMessage)));
    ASSERT_EQ(response->Items.size(), 2u);
    const TDeliveryDateResponseItem &first = response->GetItem(0);
    EXPECT_EQ(first.Material, u"1234567");
    EXPECT_EQ(first.XLength, 0); // "" is no whole number
    EXPECT_EQ(first.Quantity, 2);
    EXPECT_EQ(first.Plant, u"DE01");
    EXPECT_EQ(first.ReturnCode, 0);
    // The item keeps the date as text; it becomes a QDate only here.
    EXPECT_EQ(DeliveryDateOf(first), QDate(2025, 3, 7));
    const TDeliveryDateResponseItem &other = response->GetItem(1);
    EXPECT_EQ(other.XLength, 250);
    EXPECT_EQ(other.Quantity, 1.5);
    EXPECT_EQ(other.Message, u"no stock");
    EXPECT_EQ(other.ReturnCode, 4);
    ASSERT_EQ(response->Messages.size(), 1u);
    EXPECT_EQ(response->Messages[0].MessageNumber, 12);
    EXPECT_EQ(response->Messages[0].MessageText, u"Simulated");
}

TEST(DeliveryDateAnswer, UnreadableAnswersRaiseWithTheWholeAnswer)
{
    const std::string item(kItem);
    // Cuts from the member's opening quote through the next comma and returns the changed copy. It
    // relies on values without commas and on a member that is not the last one, because the last
    // has no comma after it.
    const auto without = [&item](const std::string &member) {
        std::string s = item;
        const size_t at = s.find("\"" + member + "\"");
        const size_t comma = s.find(',', at);
        s.erase(at, comma - at + 1);
        return s;
    };
    // Besides missing members, the answers have a quantity given as text, a return code of 0.5, an
    // incomplete message, an array in place of an item, an object in place of the item list, and
    // texts that are no JSON at all.
    const std::string answers[] = {
        answerWith(without("SAP_DLV_PLANT")), // every member must be there
        answerWith(without("MATERIAL")),
        answerWith(R"({"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":"2",)"
                   R"("SAP_DLV_DATE":"","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":0})"),
        answerWith(R"({"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":2,)"
                   R"("SAP_DLV_DATE":"","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":0.5})"),
        answerWith(item, R"({"MESSAGE_ID":"V1"})"),
        answerWith("[]"),
        R"({"ITEMS":[])"
        "]}",
        R"({"SAP_RETURN_MESSAGES":[]})",
        R"({"ITEMS":{},"SAP_RETURN_MESSAGES":[]})",
        "<html>Gateway</html>",
        "",
    };
    for (const std::string &text : answers) {
        try {
            ReadDeliveryDateAnswer(QString::fromStdString(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const EDeliveryDateException &e) {
            // The message ends with the answer exactly as received, even when that is empty.
            EXPECT_EQ(e.Message(), "Error processing Delivery Date service result: " +
                                       QString::fromStdString(text));
        }
    }
}

TEST(DeliveryDateAnswer, NoItemAndBadDatesAreErrorsNotCrashes)
{
    // An empty item list is a readable answer; the error comes only when an item is fetched.
    const auto empty = ReadDeliveryDateAnswer(QString::fromStdString(answerWith("")));
    EXPECT_TRUE(empty->Items.empty());
    EXPECT_THROW(empty->GetItem(0), EDeliveryDateException);

    // The texts fail for different reasons: a day or month that does not exist, slashes instead of
    // hyphens, a word, nothing, and year 0, which QDate does not accept.
    for (const char *text :
         {"2025-02-30", "2025-13-01", "2025/03/0", "tomorrow", "", "0000-01-01"}) {
        TDeliveryDateResponseItem item;
        item.DeliveryDate = QString::fromLatin1(text);
        EXPECT_THROW(DeliveryDateOf(item), EDeliveryDateException) << text;
    }
}

class DeliveryDateSend : public ::testing::Test
{
protected:
    // Sends a fixed request with one item to the fixture's server, so that the tests vary only the
    // user agent and the replies.
    std::unique_ptr<TDeliveryDateResponse> send(const QString &userAgent)
    {
        TDeliveryDateRequest request(QStringLiteral("0001234567"), QStringLiteral("0200"),
                                     QStringLiteral("EN"));
        request.AddItem(QStringLiteral("1234567"), QString(), QString(), 0, 2);
        return request.Send(server.url(kPath), kKey, userAgent, TFormatSettings());
    }
    fakes::FakeHttpServer server;
};

TEST_F(DeliveryDateSend, PostsWithTheServicesHeaders)
{
    // Belongs to the first send below. A user agent of blanks counts as none, so the header is
    // absent, and the key is sent as the whole Authorization value with no scheme in front.
    server.expect("POST", kPath)
        .header("Content-type", "application/json")
        .header("Authorization", kKey.toStdString())
        .noHeader("User-Agent")
        .noHeader("Cache-Control")
        .body(R"({"HEADER": {"CUSTOMER_NUMBER": "0001234567","SALES_ORG": "0200",)"
              R"("MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [{"ITM_NUMBER": "10",)"
              R"("MATERIAL": "1234567","REQ_QTY": "2"}]})")
        .reply(200, answerWith(kItem));
    // Answers the second send, whose user agent arrives trimmed.
    server.expect("POST", kPath).header("User-Agent", "Pardex/1.0").reply(200, answerWith(kItem));

    EXPECT_EQ(send(QStringLiteral("   "))->GetItem(0).DeliveryDate, u"2025-03-07");
    EXPECT_EQ(send(QStringLiteral(" Pardex/1.0 "))->Items.size(), 1u);
    // Both replies look alike, so this is what proves that each expected request arrived.
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(DeliveryDateSend, FailuresCarryTheServicesTexts)
{
    // The body is a valid answer on purpose, so only the status can cause the failure.
    server.expect("POST", kPath).reply(201, answerWith(kItem)); // only 200 is success
    try {
        send(QString());
        ADD_FAILURE() << "201 accepted";
    } catch (const EDeliveryDateException &) {
        ADD_FAILURE() << "a status is no unreadable answer";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Error retrieving delivery date: 201 Created");
    }

    // A reply of 200 with unreadable text gets past the status check and fails in the reader. The
    // request is sent directly, as the helper above is tied to the fixture's server.
    fakes::FakeHttpServer garbage;
    garbage.expect("POST", kPath).reply(200, "Service unavailable");
    TDeliveryDateRequest request(QStringLiteral("1"), QStringLiteral("0200"), QStringLiteral("EN"));
    try {
        request.Send(garbage.url(kPath), kKey, QString(), TFormatSettings());
        ADD_FAILURE() << "garbage accepted";
    } catch (const EDeliveryDateException &e) {
        EXPECT_EQ(e.Message(),
                  u"Error processing Delivery Date service result: Service unavailable");
    }

    // The same request object is sent again after its earlier failure. No connection comes about
    // here, so there is neither a status nor an answer to report, and the transport's own
    // exception reaches the caller.
    EXPECT_THROW(request.Send(fakes::refusingUrl(kPath), kKey, QString(), TFormatSettings()),
                 EHttpTransportException);
}

} // namespace
