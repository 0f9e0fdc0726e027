/*
 * Checks how a customer number and sales organisation are derived from text, and how price and
 * delivery date become one display string. The fixture replaces both services with functions that
 * record each request and answer from members the tests change between calls. A delivery date call
 * settles the customer, asks for the price where the user may see it, then asks for the date and
 * joins the two texts. The format settings are passed along and altered by price requests, so the
 * order of calls within a test matters.
 */
#include "services/PriceQuery.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Entries are country=number. Numbers are padded to four digits, so "130" becomes "0130". XX is
// listed with no number, to test a country that is known but has no sales organisation.
const QStringList kSalesOrgs = {QStringLiteral("GB=130"), QStringLiteral("DE=200"),
                                QStringLiteral("PL=1400"), QStringLiteral("XX=")};

TEST(CustomerAndSalesOrg, FromTheCustomerBoxAndTheCountry)
{
    struct Case
    {
        const char *why;
        const char *custNo;
        const char *country;
        const char *customer;
        const char *salesOrg;
    };
    // The last field is the customer and the one before it may name a country. In "ACME Corp DE
    // 0001234567" DE is listed with 200, so "0200" replaces the "0130" of GB. Where that field
    // gives no number, the separate country field decides. A bad customer number comes back empty
    // but the sales organisation is still filled in, and an unknown country gives "000", with
    // three digits.
    const Case cases[] = {
        {"a number alone", "0001234567", "GB", "0001234567", "0130"},
        {"a customer-list line names its country", "ACME Corp DE 0001234567", "GB", "0001234567",
         "0200"},
        {"country codes without case", "ACME de 0001234567", "GB", "0001234567", "0200"},
        {"a field before that is no country code", "ACME Corp 0001234567", "GB", "0001234567",
         "0130"},
        {"a two-letter field that is not a country", "ACME ZZ 0001234567", "PL", "0001234567",
         "1400"},
        {"a country without a sales organisation", "ACME XX 77", "DE", "77", "0200"},
        {"a trailing blank adds no field", "ACME DE 123 ", "GB", "123", "0200"},
        {"last field not a number", "ACME DE 12A", "DE", "", "0200"},
        {"ten digits above 2147483647 are no whole number", "2147483648", "DE", "", "0200"},
        {"nor as the last field", "ACME DE 9999999999", "DE", "", "0200"},
        {"an empty box", "", "DE", "", "0200"},
        {"an unknown country field", "12", "", "12", "000"},
    };
    for (const Case &c : cases) {
        const TCustomerAndSalesOrg r = GetCustomerAndSalesOrg(
            QString::fromLatin1(c.custNo), QString::fromLatin1(c.country), kSalesOrgs);
        EXPECT_EQ(r.CustomerNo, QLatin1String(c.customer)) << c.why;
        EXPECT_EQ(r.SalesOrg, QLatin1String(c.salesOrg)) << c.why;
    }
}

// Services that answer as told and keep what they were asked.
class PriceQueryTest : public ::testing::Test
{
protected:
    // The default window belongs to a user without prices, whose requests use the customer and
    // sales organisation set here. Both service functions read the fixture's members when called,
    // so a test can change the next answer without installing them again.
    PriceQueryTest()
    {
        window.CustomerNo = QStringLiteral("0009876543");
        window.SalesOrg = QStringLiteral("0130");
        window.SalesOrgByCountry = kSalesOrgs;
        window.OnRequest = QStringLiteral("On request");
        window.UserLocale = QLocale(QLocale::German, QLocale::Germany);
        window.SystemLocale = QLocale(QLocale::German, QLocale::Germany);

        services.Price = [this](const TPricingRequest &r) {
            priceRequests.push_back(r);
            auto response = std::make_unique<TPricingResponse>();
            // Without a net value the response has no items, which the price code reports as an
            // exception.
            if (net)
                response->Items.push_back(
                    {r.Items()[0].Material, {}, {}, 1, "PCE", *net, currency, "2025-03-07", {}});
            return response;
        };
        services.DeliveryDate = [this](const TDeliveryDateRequest &r, const TFormatSettings &f) {
            dateRequests.push_back(r);
            // The body is rendered during the call because the format can change with a later
            // price request.
            dateBodies.push_back(r.Body(f));
            auto response = std::make_unique<TDeliveryDateResponse>();
            // Only a null date leaves the item out. A return code other than 0 still sends the
            // item, together with its date.
            if (!date.isNull())
                response->Items.push_back(
                    {r.Items()[0].Material, {}, {}, 0, 1, date, {}, {}, returnCode});
            return response;
        };
    }

    // Makes the user one who sees prices, with the customer taken from the box text. GB applies
    // unless that text names a country that has a sales organisation.
    void makePriceUser(const QString &custNo)
    {
        window.InternalUser = true;
        window.CustNoVisible = true;
        window.CustNoText = custNo;
        window.CountryText = QStringLiteral("GB");
    }

    QString deliveryDate(const QString &quantity = QStringLiteral("1"), bool suppress = false)
    {
        return RequestDeliveryDate(window, services, format, quantity, QStringLiteral("1234567"),
                                   QStringLiteral("ID1"), QString(), QStringLiteral("100"),
                                   suppress);
    }

    TPriceQueryWindow window;
    TPriceQueryServices services;
    TFormatSettings format;
    // Tests clear this to get an answer without items, which is different from a price of 0.
    std::optional<double> net = 1234.5;
    QString currency = QStringLiteral("EUR");
    QString date = QStringLiteral("2025-03-07");
    int returnCode = 0;
    std::vector<TPricingRequest> priceRequests;
    std::vector<TDeliveryDateRequest> dateRequests;
    std::vector<QByteArray> dateBodies;
};

TEST_F(PriceQueryTest, WrongCustomerNumbersAskNothing)
{
    for (const char *customer : {"12A", "", "2147483648"}) {
        window.CustomerNo = QString::fromLatin1(customer);
        // The message ends with the rejected text. In the price user's case below the box yields
        // an empty number, so nothing follows the colon and blank.
        EXPECT_EQ(deliveryDate(),
                  QStringLiteral("ERROR: Wrong Customer# ") + QString::fromLatin1(customer));
    }
    // A price user whose box holds no number: the price is not asked either.
    makePriceUser(QStringLiteral("ACME DE"));
    EXPECT_EQ(deliveryDate(), u"ERROR: Wrong Customer# ");
    EXPECT_TRUE(priceRequests.empty());
    EXPECT_TRUE(dateRequests.empty());
}

TEST_F(PriceQueryTest, UserWithoutPriceSeesABlankAndTheDate)
{
    // Both locales are American while the format is German, so 07.03.2025 can only come from the
    // format passed in, and the language EN only from a locale.
    window.UserLocale = window.SystemLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    format = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(deliveryDate(), u" 07.03.2025"); // the program-wide format as it stands
    EXPECT_TRUE(priceRequests.empty());
    ASSERT_EQ(dateRequests.size(), 1u);
    EXPECT_EQ(dateRequests[0].CustomerNumber(), u"0009876543");
    EXPECT_EQ(dateRequests[0].SalesOrg(), u"0130");
    EXPECT_EQ(dateRequests[0].Language(), u"EN");
    EXPECT_EQ(dateRequests[0].Items()[0].XLength, 100);
    EXPECT_EQ(dateRequests[0].Items()[0].IdentCode1, u"ID1");

    // No date found: the user who is not internal keeps "On request".
    returnCode = 4;
    EXPECT_EQ(deliveryDate(), u"On request");
    // The internal user without a chosen customer gets it after an empty price.
    window.InternalUser = true;
    EXPECT_EQ(deliveryDate(), u" On request");
}

TEST_F(PriceQueryTest, PriceUserSeesPriceAndDate)
{
    makePriceUser(QStringLiteral("ACME DE 0001234567"));
    // 1234.5 is shown with German separators and two decimals, then the currency, a blank and the
    // date.
    EXPECT_EQ(deliveryDate(QStringLiteral("2")), u"1.234,50 EUR 07.03.2025");
    ASSERT_EQ(priceRequests.size(), 1u);
    EXPECT_EQ(priceRequests[0].CustomerNumber(), u"0001234567");
    EXPECT_EQ(priceRequests[0].SalesOrg(), u"0200");
    EXPECT_EQ(priceRequests[0].Items()[0].Quantity, 2);
    ASSERT_EQ(dateRequests.size(), 1u);
    EXPECT_EQ(dateRequests[0].CustomerNumber(), u"0001234567"); // the box's customer
    EXPECT_EQ(dateRequests[0].SalesOrg(), u"0200");
    // The price left the German format in place; a whole quantity has no decimals in it.
    EXPECT_EQ(format.DecimalSeparator, u",");
    EXPECT_TRUE(dateBodies[0].contains(R"("REQ_QTY": "2")"));

    // The price is unaffected by a failed date: only the second half of the text changes.
    returnCode = 8;
    EXPECT_EQ(deliveryDate(), u"1.234,50 EUR On request");

    // Suppressed, the price is not asked and the language's customer is.
    priceRequests.clear();
    dateRequests.clear();
    returnCode = 0;
    EXPECT_EQ(deliveryDate(QStringLiteral("1"), true), u" 07.03.2025");
    EXPECT_TRUE(priceRequests.empty());
    EXPECT_EQ(dateRequests[0].CustomerNumber(), u"0009876543");
}

TEST_F(PriceQueryTest, PriceTextsAndTheFormatTheyLeave)
{
    makePriceUser(QStringLiteral("0001234567"));
    const auto price = [this] {
        return RequestPrice(window, services, format, QStringLiteral("1234567"), QString(),
                            QString(), QStringLiteral("x"));
    };

    // A price of 0 is "On request", and the user's format stays with a "." decimal separator.
    net = 0;
    // The request is still made when the quantity text is "x": it goes out as 0, whereas a
    // delivery date call with a bad quantity throws.
    EXPECT_EQ(price(), u"On request");
    EXPECT_EQ(format.DecimalSeparator, u".");
    EXPECT_EQ(format.ThousandSeparator, u".");
    EXPECT_EQ(priceRequests.back().Items()[0].Quantity, 0); // "x" is no whole number

    // Currency after the amount without a blank gets one; before it likewise.
    window.SystemLocale = QLocale::c(); // "1.00¤"
    net = 12.34565;
    currency = QStringLiteral("CHF");
    EXPECT_EQ(price(), u"12.35 CHF");
    window.SystemLocale = QLocale(QLocale::English, QLocale::UnitedStates); // "$1.00"
    EXPECT_EQ(price(), u"CHF 12.35");
    EXPECT_EQ(format.CurrencyString, u"CHF");
    // The format keeps the placement just used: 2 goes with the currency in front, followed by a
    // blank, as in "CHF 12.35".
    EXPECT_EQ(format.CurrencyFormat, 2);

    // No article or no customer: nothing is asked.
    const size_t asked = priceRequests.size();
    EXPECT_EQ(RequestPrice(window, services, format, QString(), {}, {}, QStringLiteral("1")),
              QString());
    // Text without a number leaves the customer empty, so the result is an empty string and not an
    // error text.
    window.CustNoText = QStringLiteral("ACME");
    EXPECT_EQ(price(), QString());
    EXPECT_EQ(priceRequests.size(), asked);
}

TEST_F(PriceQueryTest, AnswerFaultsAreReportedErrors)
{
    // clear() makes the string null, and that is what makes the date service answer without an
    // item.
    date.clear(); // no item in the answer
    EXPECT_THROW(deliveryDate(), EDeliveryDateException);
    // This has the right shape but February has no 30th day, so the date must be checked against
    // the calendar.
    date = QStringLiteral("2025-02-30");
    EXPECT_THROW(deliveryDate(), EDeliveryDateException);

    makePriceUser(QStringLiteral("0001234567"));
    // The date is still the invalid one, so a pricing exception here also shows that the price is
    // dealt with before the date.
    net.reset();
    EXPECT_THROW(deliveryDate(), EPricingException);

    // Price and date are valid again, leaving the quantity as the only cause of failure.
    net = 1;
    date = QStringLiteral("2025-03-07");
    dateRequests.clear();
    try {
        deliveryDate(QStringLiteral("1.5"));
        ADD_FAILURE() << "a quantity that is no whole number was sent";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u"'1.5' is not a valid integer value");
    }
    // The quantity is converted before the date service is called, so no request was recorded.
    EXPECT_TRUE(dateRequests.empty());
}

} // namespace
