/*
 * Checks the net-price exchange from request to result: the address and JSON body built for a
 * customer's items, the reading of answers, and the full trip through a fake HTTP server. Small
 * helpers assemble the answer text, so a test can swap a single value or the whole item part.
 * Unreadable answers have to raise EPricingException, while an HTTP error status has to surface as
 * a plain Exception. The address test changes the shared Deployment settings and clears them again
 * before it ends.
 */
#include "services/Pricing.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "services/ServiceEndpoints.h"

#include <gtest/gtest.h>

namespace {

const std::string kBase = "/sales/prices/v2/products";
const QString kKey = QStringLiteral("Key0123456789abcdefABCDEF0123456");

// The quantity is inserted as raw JSON text, so a test can pass 1e3 or a quoted "1" and reach the
// reader's type checks. std::to_string writes six decimals, so 12.5 goes out as 12.500000 and
// still reads back as the same double.
std::string itemJson(double net, const char *currency = "EUR", const char *quantity = "1")
{
    return std::string(R"({"material":"1234567","icode1":"","icode2":"","quantity":)") + quantity +
           R"(,"unit":"PCE","net":)" + std::to_string(net) + R"(,"currency":")" + currency +
           R"(","pricedate":"2025-03-07","messages":""})";
}

// Takes the item value as raw JSON, which may be an object, an array, null or a bare number.
std::string answerWith(const std::string &item)
{
    return R"({"GetNetPriceResponse":{"materials":{"item":)" + item + "}}}";
}

TEST(PricingRequest, UrlAndBody)
{
    // The blanks around customer number and sales organisation must be gone from the address, but
    // the leading zeros stay: " 0001234567 " becomes 0001234567.
    TPricingRequest request(QStringLiteral(" 0001234567 "), QStringLiteral("0200 "),
                            QStringLiteral("EN"));
    // Item numbers are not passed in; they follow the order of the AddItem calls in steps of ten,
    // 10 for the first and 20 for the second. The second item also proves that quotes are escaped
    // and a quantity of 0 is still written.
    request.AddItem(QStringLiteral("1234567"), QString(), QString(), 3);
    request.AddItem(QStringLiteral("555"), QStringLiteral("DSBC \"32\""), QStringLiteral("+L"), 0);
    EXPECT_EQ(request.Body(),
              QByteArray(R"({"language": "EN","materials": {"item": [)"
                         R"({"material": "1234567","item": "10","icode1": "","icode2": "",)"
                         R"("quantity": 3},)"
                         R"({"material": "555","item": "20","icode1": "DSBC \"32\"",)"
                         R"("icode2": "+L","quantity": 0}]}})"));

    EXPECT_EQ(request.Url(QStringLiteral("https://gw.invalid/sales/prices/v2/products")),
              u"https://gw.invalid/sales/prices/v2/products/customer/0001234567/salesorg/0200");
    EXPECT_EQ(request.Url(QStringLiteral("https://gw.invalid/p/")),
              u"https://gw.invalid/p/customer/0001234567/salesorg/0200");
    // Path segments stay segments.
    EXPECT_EQ(PricingUrl(QStringLiteral("https://gw.invalid/p"), QStringLiteral("1/../2"),
                         QStringLiteral("a?b#c")),
              u"https://gw.invalid/p/customer/1%2F..%2F2/salesorg/a%3Fb%23c");

    Deployment::setOverride("ApiBaseUrl", "https://gateway.test.invalid");
    EXPECT_EQ(ServiceEndpoints::NetPricesBaseUrl(),
              u"https://gateway.test.invalid/sales/prices/v2/products");
    Deployment::clearOverrides();
}

TEST(PricingAnswer, ItemIsAnObjectOrAnArray)
{
    const auto one = ReadPricingAnswer(QString::fromStdString(answerWith(itemJson(12.5))));
    ASSERT_EQ(one->Items.size(), 1u);
    EXPECT_EQ(one->GetItem(0).Net, 12.5);
    EXPECT_EQ(one->GetItem(0).Currency, u"EUR");
    EXPECT_EQ(one->GetItem(0).Unit, u"PCE");

    const auto two = ReadPricingAnswer(QString::fromStdString(
        answerWith("[" + itemJson(1, "USD") + "," + itemJson(2, "CHF") + "]")));
    ASSERT_EQ(two->Items.size(), 2u);
    EXPECT_EQ(two->GetItem(1).Currency, u"CHF");

    // A value that holds no item object gives an empty list instead of an error, so the failure
    // shows up when GetItem asks for an index that is not there.
    for (const char *other : {"null", "\"x\"", "7", "[]"}) {
        const auto none = ReadPricingAnswer(QString::fromStdString(answerWith(other)));
        EXPECT_TRUE(none->Items.empty()) << other;
        EXPECT_THROW(none->GetItem(0), EPricingException) << other;
    }
    const auto missing =
        ReadPricingAnswer(QStringLiteral(R"({"GetNetPriceResponse":{"materials":{}}})"));
    EXPECT_TRUE(missing->Items.empty());
}

TEST(PricingAnswer, QuantityRoundsHalvesToEven)
{
    // A tie goes to the even neighbour, so 2.5 falls to 2 and 3.5 rises to 4. Rounding half up
    // would turn the first into 3. Exponent notation counts as a number as well.
    const std::pair<const char *, int> cases[] = {{"2.5", 2},  {"3.5", 4}, {"2.4999", 2},
                                                  {"-0.5", 0}, {"7", 7},   {"1e3", 1000}};
    for (const auto &[text, expected] : cases) {
        const auto r =
            ReadPricingAnswer(QString::fromStdString(answerWith(itemJson(1, "EUR", text))));
        EXPECT_EQ(r->GetItem(0).Quantity, expected) << text;
    }
}

TEST(PricingAnswer, UnreadableAnswersRaiseWithTheWholeAnswer)
{
    // One bad entry spoils the whole answer: the array with a valid item followed by 5 is refused,
    // not shortened to its first item.
    const std::string answers[] = {
        answerWith(R"({"material":"1"})"),
        answerWith(itemJson(1, "EUR", "\"1\"")),      // quantity is a JSON number
        answerWith(itemJson(1, "EUR", "3000000000")), // beyond 32 bits
        answerWith("[" + itemJson(1) + ",5]"),
        R"({"GetNetPriceResponse":{}})",
        R"({"GetNetPriceResponse":[]})",
        R"({"materials":{"item":[]}})",
        "Internal error",
    };
    for (const std::string &text : answers) {
        try {
            ReadPricingAnswer(QString::fromStdString(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const EPricingException &e) {
            EXPECT_EQ(e.Message(),
                      "Error processing pricing service result: " + QString::fromStdString(text));
        }
    }
}

TEST(PricingSend, PostsToTheCustomersAddressAndReportsStatuses)
{
    fakes::FakeHttpServer server;
    // The server answers this exact path, so a customer number that lost its zeros on the way
    // would not match the expectation.
    server.expect("POST", kBase + "/customer/0001234567/salesorg/0200")
        .header("Content-type", "application/json")
        .header("Authorization", kKey.toStdString())
        .noHeader("User-Agent")
        .noHeader("Cache-Control")
        .reply(200, answerWith(itemJson(99.95)));
    server.expect("POST", kBase + "/customer/1/salesorg/0200").reply(404, "{}");

    TPricingRequest request(QStringLiteral("0001234567"), QStringLiteral("0200"),
                            QStringLiteral("EN"));
    request.AddItem(QStringLiteral("1234567"), QString(), QString(), 1);
    EXPECT_EQ(request.Send(server.url(kBase), kKey, QStringLiteral(" "))->GetItem(0).Net, 99.95);

    TPricingRequest unknown(QStringLiteral("1"), QStringLiteral("0200"), QStringLiteral("EN"));
    try {
        unknown.Send(server.url(kBase), kKey, QString());
        ADD_FAILURE() << "404 accepted";
    } catch (const EPricingException &) {
        // Handlers are tried in order, so the specific type is sorted out here before the general
        // one below checks the status text.
        ADD_FAILURE() << "a status is no unreadable answer";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Error retrieving price: 404 Not Found");
    }
    EXPECT_TRUE(server.allExpectationsMet());
}

} // namespace
