/*
 * Checks how a product datasheet is fetched and turned into text: number formats, unit conversion,
 * paging, the order of features, caching of units and the wording of errors. Most tests fill a
 * fake service with units, attributes and top features, and then request a datasheet through the
 * fixture. Such a request asks for the top features first, then for the attributes they name, and
 * for the unit table when a numeric value needs it. The unit cache lives in the fixture, so
 * datasheets of one test share it. Numbers, conversions and single answer pages are also tested
 * without a service.
 */
#include "services/PdhDatasheet.h"

#include "fakes/FakeProductDataService.h"
#include "services/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using Operation = fakes::FakeProductDataService::Operation;
using Service = fakes::FakeProductDataService;

namespace {

const std::string kKey = "Key0123456789abcdefABCDEF0123456";
const QString kAgent = QStringLiteral("Pardex 2026.12 (ABCDEF01)");
// The two locales swap the decimal and the grouping sign, so a mix-up of the two shows at once.
const TFormatSettings kEnglish = TFormatSettings::FromLocale(QLocale(QLocale::English));
const TFormatSettings kGerman = TFormatSettings::FromLocale(QLocale(QLocale::German));

TEST(FeatureNumberText, ScientificBelowOneThousandthElseGrouped)
{
    struct Case
    {
        double value;
        const char *english;
        const char *german;
    };
    // Values other than zero whose magnitude is below 0.001 are written scientifically with up to
    // four decimals, the others with up to six. The choice is made before rounding: 0.00099999999
    // is 9.9999999E-4, which rounds to 10E-4 and is written as 1E-3, not as 0.001. In the same way
    // -999.9999999 rounds to -1000 and only then gets its grouping sign. Trailing zeros and the
    // sign of a negative zero are dropped.
    const Case cases[] = {
        {0.0005, "5E-4", "5E-4"},
        {0, "0", "0"},
        {1234.5, "1,234.5", "1.234,5"},
        {-0.0005, "-5E-4", "-5E-4"},
        {0.000123456, "1.2346E-4", "1,2346E-4"}, // four decimals, rounded
        {0.00099999999, "1E-3", "1E-3"},         // rounding carries into the exponent
        {1.5e-12, "1.5E-12", "1,5E-12"},
        {0.001, "0.001", "0,001"}, // a thousandth itself is no longer scientific
        {1234567.1234567, "1,234,567.123457", "1.234.567,123457"},
        {-999.9999999, "-1,000", "-1.000"},
        {20, "20", "20"},
        {-0.0, "0", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatFeatureNumber(c.value, kEnglish), c.english) << c.value;
        EXPECT_EQ(FormatFeatureNumber(c.value, kGerman), c.german) << c.value;
    }
}

TEST(UnitConversion, ThroughTheBaseUnitWithOffsets)
{
    // Every derived unit points to its base unit, so the base units have to be declared first. A
    // value in the base unit is the value times the factor plus the offset.
    TPdhDatasheetUnit kelvin{"K", "", nullptr, "K", 1, 0};
    TPdhDatasheetUnit celsius{"GC", "K", &kelvin, "°C", 1, PdhUnitOffset("GC")};
    TPdhDatasheetUnit fahrenheit{"FA", "K", &kelvin, "°F", 5.0 / 9, PdhUnitOffset("FA")};
    TPdhDatasheetUnit metre{"M", "", nullptr, "m", 1, 0};
    TPdhDatasheetUnit millimetre{"MM", "M", &metre, "mm", 0.001, 0};
    // A factor of zero can be stored, but converting to this unit divides by it.
    TPdhDatasheetUnit broken{"X", "M", &metre, "x", 0, 0};

    // The offset is held in the base unit: 459.67 degrees times 5/9 are about 255.372 K.
    EXPECT_DOUBLE_EQ(PdhUnitOffset("FA"), 459.67 * 5 / 9);
    EXPECT_DOUBLE_EQ(PdhUnitOffset("MM"), 0);
    EXPECT_NEAR(ConvertPdhUnit(293.15, &kelvin, &celsius), 20, 1e-9);   // to a unit of the base
    EXPECT_NEAR(ConvertPdhUnit(20, &celsius, &kelvin), 293.15, 1e-9);   // to the base
    // 100 °C are 373.15 K. Less the offset of about 255.372 that leaves 117.778, and divided by
    // 5/9 it gives 212.
    EXPECT_NEAR(ConvertPdhUnit(100, &celsius, &fahrenheit), 212, 1e-9); // between siblings
    // 2 m divided by the factor 0.001 are 2000 mm.
    EXPECT_NEAR(ConvertPdhUnit(2, &metre, &millimetre), 2000, 1e-9);
    // With no unit on either side the number passes through unchanged. A missing target alone is
    // an error, as the checks below show.
    EXPECT_DOUBLE_EQ(ConvertPdhUnit(7, nullptr, nullptr), 7);
    EXPECT_DOUBLE_EQ(ConvertPdhUnit(7, &millimetre, &millimetre), 7);

    // Returning a fixed text when nothing was raised makes a missing exception appear as an
    // ordinary mismatch of texts.
    const auto message = [](auto &&call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.Message().toStdString();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { ConvertPdhUnit(1, &metre, nullptr); }),
              "Unable to convert to unit: unit is unassigned");
    // One unit is based on K and the other on M, so there is no common base to convert through.
    EXPECT_EQ(message([&] { ConvertPdhUnit(1, &celsius, &millimetre); }),
              "Unable to convert from unit GC to MM");
    EXPECT_EQ(message([&] { ConvertPdhUnit(1, &metre, &broken); }),
              "Floating point division by zero");
}

// A service that knows units for temperatures and lengths, and one article.
class DatasheetService : public ::testing::Test
{
protected:
    static constexpr int kArticle = 8076;

    // A base unit may name no base, like K, or itself, like M; the tests below use both kinds. GC
    // has a French text besides the English one so that the language of a unit table can be told
    // from its values.
    DatasheetService() : service(kKey)
    {
        service.addUnit(Service::Unit("K", "", 1, {{"EN", "K"}, {"DE", "K"}}));
        service.addUnit(Service::Unit("GC", "K", 1, {{"EN", "°C"}, {"FR", "°C (fr)"}}));
        service.addUnit(Service::Unit("M", "M", 1, {{"EN", "m"}}));
        service.addUnit(Service::Unit("MM", "M", 0.001, {{"EN", "mm"}}));
    }

    std::unique_ptr<TPdhDatasheet> datasheet(const QString &articleId = QString::number(kArticle),
                                             const QString &language = "EN")
    {
        // The fixture's cache is passed to every call, so a second datasheet in the same test can
        // find the unit table already there. Tests that need a fresh read clear it first.
        return GetPdhDatasheet(service.url(), QString::fromStdString(kKey), kAgent, articleId,
                               language, kEnglish, units);
    }

    // The feature's values as one text per value.
    static QStringList values(const TPdhDatasheetFeature &feature)
    {
        QStringList out;
        for (qsizetype i = 0; i < feature.GetValueCount(); ++i)
            out.append(feature.GetValue(i).Text);
        return out;
    }

    // A body without variables gives an empty object, so a test can look up any name without
    // checking first.
    QJsonObject variablesOf(const fakes::ReceivedRequest &request)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
            .object()
            .value("variables")
            .toObject();
    }

    // Picks the requests of one operation by the name in their body and keeps the order of their
    // arrival, so the first entry is the first page and the last one the most recent.
    std::vector<fakes::ReceivedRequest> requestsOf(const char *operation)
    {
        std::vector<fakes::ReceivedRequest> out;
        for (const auto &r : service.received())
            if (QJsonDocument::fromJson(QByteArray::fromStdString(r.body))
                    .object()
                    .value("operationName")
                    .toString() == QLatin1String(operation))
                out.push_back(r);
        return out;
    }

    Service service;
    TPdhUnitCache units;
};

TEST_F(DatasheetService, ValueTextsInTheirUnits)
{
    // The value is given in the base unit K, and GC at the end asks for it to be shown in that
    // unit: 293.15 - 273.15 = 20.
    service.addAttribute(kArticle,
                         Service::NumericAttribute("TEMP", 1, "DOUBLE", "K",
                                                   {{"EN", "Temperature"}}, "293.15", {}, "GC"));
    service.addAttribute(kArticle,
                         Service::NumericAttribute("TEMP_BASE", 2, "DOUBLE", "K",
                                                   {{"EN", "Temperature (K)"}}, "293.15"));
    // Both ends are to be shown in millimetres: 0.01 / 0.001 = 10 and 0.02 / 0.001 = 20.
    service.addAttribute(kArticle,
                         Service::NumericAttribute("STROKE", 3, "RANGE", "M", {{"EN", "Stroke"}},
                                                   "0.01", "0.02", "MM", "MM"));
    // Only the lower end has a unit of its own. 0.5 m become 500 mm, while 1500 stays in metres.
    service.addAttribute(kArticle,
                         Service::NumericAttribute("LENGTH", 4, "RANGE", "M", {{"EN", "Length"}},
                                                   "0.5", "1500", "MM"));
    service.addAttribute(
        kArticle, Service::NumericAttribute("GAP", 5, "DOUBLE", "", {{"EN", "Gap"}}, "0.0005"));
    // The German text comes first, so "red" shows that the requested language decides.
    service.addAttribute(kArticle, Service::StringAttribute("COLOUR", 6, {{"EN", "Colour"}},
                                                            {{"DE", "rot"}, {"EN", "red"}}));
    // All attributes have to be listed here, because a datasheet holds only what the top features
    // name.
    service.setTopFeatures(
        kArticle,
        {{"TEMP", 1}, {"TEMP_BASE", 2}, {"STROKE", 3}, {"LENGTH", 4}, {"GAP", 5}, {"COLOUR", 6}});

    const auto sheet = datasheet();
    // Ends the test on a wrong count, since the loop below reads six features by index.
    ASSERT_EQ(sheet->GetFeatureCount(), 6);
    const std::pair<const char *, const char *> expected[] = {
        {"Temperature", "20 °C"},            // converted from the base unit K
        {"Temperature (K)", "293.15 K"},     // without a deviant unit: the base unit, unconverted
        {"Stroke", "10 \u2026 20 mm"},       // a range sharing one unit names it once
        {"Length", "500 mm \u2026 1,500 m"}, // ends in different units name both
        {"Gap", "5E-4"},                     // no unit at all
        {"Colour", "red"},
    };
    for (qsizetype i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet->GetFeature(i).LongText, expected[i].first);
        EXPECT_EQ(values(sheet->GetFeature(i)), QStringList{expected[i].second})
            << expected[i].first;
    }
    EXPECT_TRUE(sheet->GetFeature(0).IsNumeric());
    EXPECT_FALSE(sheet->GetFeature(5).IsNumeric());
    EXPECT_TRUE(service.noMismatches());
}

TEST_F(DatasheetService, TopFeatureRankOrdersTheFeaturesAndTheRequestsAreAsAsked)
{
    service.addAttribute(kArticle,
                         Service::StringAttribute("A", 1, {{"EN", "First"}}, {{"EN", "a"}}));
    service.addAttribute(kArticle,
                         Service::StringAttribute("B", 2, {{"EN", "Second"}}, {{"EN", "b"}}));
    service.addAttribute(kArticle,
                         Service::StringAttribute("C", 3, {{"EN", "Not top"}}, {{"EN", "c"}}));
    // The ranks run against the order in which the attributes were added: B with 10 comes before A
    // with 20. C has no rank and must not appear in the datasheet.
    service.setTopFeatures(kArticle, {{"B", 10}, {"A", 20}});

    const auto sheet = datasheet();
    ASSERT_EQ(sheet->GetFeatureCount(), 2);
    EXPECT_EQ(sheet->GetFeature(0).Name, "B");
    EXPECT_EQ(sheet->GetFeature(0).Order, 10);
    EXPECT_EQ(sheet->GetFeature(1).Name, "A");

    const auto top = requestsOf("ArticleTopFeatures");
    ASSERT_EQ(top.size(), 1u);
    // Variables are compared as whole objects, so an additional member such as a cursor would fail
    // the test as well.
    EXPECT_EQ(variablesOf(top[0]), (QJsonObject{{"articleId", kArticle}, {"pageSize", 100}}));
    EXPECT_EQ(top[0].header("User-Agent"), kAgent.toStdString());
    const auto attributes = requestsOf("ArticleAttributes");
    ASSERT_EQ(attributes.size(), 1u);
    // The names go out in rank order and not in alphabetical or stored order.
    EXPECT_EQ(variablesOf(attributes[0]), (QJsonObject{{"attributeNames", QJsonArray{"B", "A"}},
                                                       {"articleId", kArticle},
                                                       {"lang", "EN"},
                                                       {"pageSize", 1000}}));
    // Only string features: the unit table is not needed, so not asked for.
    EXPECT_EQ(service.count(Operation::Units), 0);
    EXPECT_TRUE(service.noMismatches());
}

TEST_F(DatasheetService, PagesAreFollowedToTheLastOne)
{
    // The service now sends one entry at a time, whatever page size the client asks for. The three
    // attribute entries below therefore take three requests.
    service.setPageSize(1);
    // One characteristic on two pages gives one feature with both values.
    service.addAttribute(kArticle,
                         Service::StringAttribute("V", 1, {{"EN", "Voltage"}}, {{"EN", "12 V"}}));
    service.addAttribute(kArticle,
                         Service::StringAttribute("V", 1, {{"EN", "ignored"}}, {{"EN", "24 V"}}));
    service.addAttribute(kArticle,
                         Service::NumericAttribute("T", 2, "DOUBLE", "K", {{"EN", "Temperature"}},
                                                   "273.15", {}, "GC"));
    service.setTopFeatures(kArticle, {{"V", 1}, {"T", 2}});

    const auto sheet = datasheet();
    ASSERT_EQ(sheet->GetFeatureCount(), 2);
    // The text of the first page stays. The one on the second page is passed over, and only its
    // value is added to the feature.
    EXPECT_EQ(sheet->GetFeature(0).LongText, "Voltage");
    EXPECT_EQ(values(sheet->GetFeature(0)), (QStringList{"12 V", "24 V"}));
    // 273.15 K less the offset of 273.15 is zero, which is still written with its unit.
    EXPECT_EQ(values(sheet->GetFeature(1)), QStringList{"0 °C"});
    EXPECT_EQ(service.count(Operation::Attributes), 3);
    EXPECT_EQ(service.count(Operation::Units), 4); // one unit per page
    const auto pages = requestsOf("ArticleAttributes");
    // The first page is asked for without a cursor. Each later request must carry the cursor of
    // the page before it, so the two differ.
    EXPECT_FALSE(variablesOf(pages[0]).contains("cursor"));
    EXPECT_NE(variablesOf(pages[1]).value("cursor"), variablesOf(pages[2]).value("cursor"));
}

TEST_F(DatasheetService, UnknownArticlesAndFailedTopFeatures)
{
    // An article the service does not know: an empty datasheet, no error.
    EXPECT_EQ(datasheet("4711")->GetFeatureCount(), 0);

    // Top features that fail are dropped: the names go out as an empty array.
    service.addAttribute(kArticle,
                         Service::StringAttribute("A", 1, {{"EN", "First"}}, {{"EN", "a"}}));
    for (const auto &fault : std::vector<std::function<void()>>{
             [&] { service.failWith(Operation::TopFeatures, 500); },
             [&] { service.answerGarbage(Operation::TopFeatures, "<html>"); }}) {
        // Faults last until they are cleared, so the previous one is removed before the next is
        // set.
        service.clearFaults();
        fault();
        // The article does have an attribute, so this also shows that an empty list of names
        // selects nothing rather than everything.
        EXPECT_EQ(datasheet()->GetFeatureCount(), 0);
        EXPECT_EQ(variablesOf(requestsOf("ArticleAttributes").back()).value("attributeNames"),
                  QJsonArray());
    }
}

TEST_F(DatasheetService, FailuresAndTheirMessages)
{
    // The attribute is numeric with a unit, which makes the client ask for the unit table. Without
    // that the faults set on the units would never be met.
    service.addAttribute(
        kArticle, Service::NumericAttribute("T", 1, "DOUBLE", "K", {{"EN", "Temperature"}}, "1"));
    service.setTopFeatures(kArticle, {{"T", 1}});
    const std::string prefix = "Error retrieving datasheet from ZUV UrodOvo: ";
    // Longer than the 1000 characters that a message quotes, so the cut and the dots after it can
    // be seen.
    const std::string longGarbage(5000, 'x');
    struct Case
    {
        const char *why;
        std::function<void()> fault;
        std::string message; // the whole message, or its start when it ends with "*"
    };
    // Texts are compared in full, including the difference between "HTTPS request failed" for
    // attribute pages and "HTTP request failed" for unit pages.
    const Case cases[] = {
        {"status of an attributes page", [&] { service.failWith(Operation::Attributes, 500); },
         prefix + "HTTPS request failed: 500 Internal Server Error"},
        {"status of a units page", [&] { service.failWith(Operation::Units, 503); },
         prefix + "HTTP request failed: 503 Service Unavailable"},
        {"GraphQL errors without data",
         [&] { service.answerGraphQLErrors(Operation::Attributes, "Internal error"); },
         prefix + "Error processing JSON: Value 'data.article' not found: "
                  R"({"data":null,"errors":[{"message":"Internal error"}]})"},
        {"garbage, shortened to 1000 characters",
         [&] { service.answerGarbage(Operation::Attributes, longGarbage); },
         prefix + "Error processing JSON: illegal value at offset 1: " + std::string(1000, 'x') +
             "..."},
        {"garbage in the unit table", [&] { service.answerGarbage(Operation::Units, "[]"); },
         prefix + "Error processing JSON: The answer is not a JSON object: []"},
        // A service that would page for ever is stopped.
        {"a new cursor on every page", [&] { service.pageForever(Operation::Attributes); },
         prefix + "HTTPS request failed: the service sent more than 100 pages"},
    };
    for (const Case &c : cases) {
        service.clearFaults();
        // A unit table left by an earlier case would be taken from the cache, and a fault on the
        // units would then have no effect.
        units.Clear();
        c.fault();
        try {
            datasheet();
            ADD_FAILURE() << c.why << ": no exception";
        } catch (const EPdhDatasheetException &e) {
            EXPECT_EQ(e.Message().toStdString(), c.message) << c.why;
        }
    }

    // Cursors that come round again end the query at the first repeat.
    service.clearFaults();
    units.Clear();
    datasheet(); // the unit table, read before the faulty pages
    // The service counts all requests since the test began, so the checks below work with
    // differences from these values.
    const int unitPages = service.count(Operation::Units);
    const int attributePages = service.count(Operation::Attributes);
    // The cursors repeat after three. The first request has no cursor and three more use one each;
    // the fourth answer names a cursor already used, so the query stops after four requests.
    service.pageForever(Operation::Attributes, 3);
    try {
        datasheet();
        ADD_FAILURE() << "no exception";
    } catch (const EPdhDatasheetException &e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromStdString(prefix) +
                                           "HTTPS request failed: the page cursor "))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(" came again")) << e.Message().toStdString();
    }
    EXPECT_EQ(service.count(Operation::Attributes) - attributePages, 4);
    // A new cursor on every page: a hundred pages and no more.
    service.clearFaults();
    service.pageForever(Operation::Attributes);
    const int before100 = service.count(Operation::Attributes);
    EXPECT_THROW(datasheet(), EPdhDatasheetException);
    EXPECT_EQ(service.count(Operation::Attributes) - before100, 100);
    // Neither failing run asked for units again: a failure on the attribute pages leaves the
    // cached table in place.
    EXPECT_EQ(service.count(Operation::Units), unitPages);

    // A transport failure is not the client's exception; an id that is no number is caught
    // before anything is sent.
    service.clearFaults();
    EXPECT_THROW(GetPdhDatasheet(fakes::refusingUrl(), "k", "", "1", "EN", kEnglish, units),
                 EHttpTransportException);
    const int before = service.count();
    // The id must convert to a number, and the unchanged request count below shows that the
    // conversion comes before the first request.
    EXPECT_THROW(datasheet("12A"), EConvertError);
    EXPECT_EQ(service.count(), before);
}

TEST(DatasheetAnswers, ReadingRules)
{
    TPdhDatasheetUnits table("EN");
    auto unit = std::make_unique<TPdhDatasheetUnit>();
    unit->Id = "MM";
    unit->Name = "mm";
    table.Add(std::move(unit));
    // The table lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object that was never allocated with new. The table must outlive
    // every copy of this pointer.
    std::shared_ptr<const TPdhDatasheetUnits> shared(&table, [](const TPdhDatasheetUnits *) {});
    // The units are handed over as a function and not as a table, which lets a reader fetch them
    // only when a value needs them.
    const TPdhAttributeReading reading{"EN", kEnglish, [&] { return shared; }};
    // Builds one answer page around the given nodes. The second argument goes in as raw JSON, so a
    // test can put something other than a Boolean there.
    const auto page = [](QJsonArray nodes, const char *more = "false") {
        return QStringLiteral(R"({"data":{"article":{"attributes":{"nodes":%1,)"
                              R"("pageInfo":{"hasNextPage":%2,"endCursor":null}}}}})")
            .arg(QString::fromUtf8(QJsonDocument(nodes).toJson(QJsonDocument::Compact)),
                 QLatin1String(more));
    };
    const auto message = [&](const QString &answer) {
        // A new datasheet for each call keeps the features of one answer out of the next.
        TPdhDatasheet sheet;
        try {
            ReadPdhAttributesPage(answer, sheet, reading);
        } catch (const EPdhDatasheetException &e) {
            return e.Message().toStdString();
        }
        return std::string("no exception");
    };
    const std::string prefix = "Error retrieving datasheet from ZUV UrodOvo: ";

    QJsonObject integer = Service::StringAttribute("N", 1, {{"EN", "Count"}}, {});
    // toObject returns a copy, so the changed object has to be inserted again for the new data
    // type to take effect.
    QJsonObject characteristic = integer.value("classificationCharacteristic").toObject();
    characteristic.insert("dataType", "INTEGER");
    integer.insert("classificationCharacteristic", characteristic);
    EXPECT_EQ(message(page({integer})), prefix + "Unknown feature data type: INTEGER");

    // Numbers are read in the invariant format only.
    EXPECT_EQ(
        message(page({Service::NumericAttribute("L", 1, "DOUBLE", "MM", {}, "1,5")})),
        prefix + "Error processing JSON: '1,5' is not a valid floating point value: " +
            page({Service::NumericAttribute("L", 1, "DOUBLE", "MM", {}, "1,5")}).toStdString());
    // A deviant unit that the table does not hold cannot be converted to.
    EXPECT_NE(message(page({Service::NumericAttribute("L", 1, "DOUBLE", "MM", {}, "1", {}, "KM")}))
                  .find("Unable to convert to unit: unit is unassigned"),
              std::string::npos);
    // hasNextPage must be a Boolean.
    EXPECT_NE(message(page({}, "\"yes\"")).find("JSONValueToBoolean: Not a valid parameter"),
              std::string::npos);

    TPdhDatasheet sheet;
    // Exponents are accepted, so "1e3" is read as 1000 and then written with the English grouping
    // sign. The page has only a German name, which stands in for the missing English one.
    const TPdhPageInfo info = ReadPdhAttributesPage(
        page({Service::NumericAttribute("L", 1, "DOUBLE", "MM", {{"DE", "Länge"}}, "1e3")}), sheet,
        reading);
    EXPECT_FALSE(info.HasNextPage);
    ASSERT_EQ(sheet.GetFeatureCount(), 1);
    EXPECT_EQ(sheet.GetFeature(0).LongText, "Länge");
    EXPECT_EQ(sheet.GetFeature(0).GetValue(0).Text, "1,000 mm");
    // An index past the last feature raises and does not give back an empty feature.
    EXPECT_THROW(sheet.GetFeature(1), EStringListError);
}

TEST_F(DatasheetService, UnitTableIsReadOncePerLanguageAndOnlyWhenComplete)
{
    service.addAttribute(kArticle,
                         Service::NumericAttribute("T", 1, "DOUBLE", "K", {{"EN", "Temperature"}},
                                                   "293.15", {}, "GC"));
    service.setTopFeatures(kArticle, {{"T", 1}});
    // Four units at two to a page make two requests for each complete read of the table, which is
    // the step the counts below rise by.
    service.setPageSize(2); // the units come on two pages

    EXPECT_EQ(values(datasheet()->GetFeature(0)), QStringList{"20 °C"});
    EXPECT_EQ(service.count(Operation::Units), 2);
    EXPECT_EQ(values(datasheet()->GetFeature(0)), QStringList{"20 °C"});
    EXPECT_EQ(service.count(Operation::Units), 2); // cached
    // The attribute has only an English name, but the unit's text comes from the French table.
    EXPECT_EQ(values(datasheet(QString::number(kArticle), "FR")->GetFeature(0)),
              QStringList{"20 °C (fr)"});
    EXPECT_EQ(service.count(Operation::Units), 4); // another language reads the table again
    // The cache now hands out the French table in place of the English one.
    EXPECT_EQ(units.Current()->Language, "FR");

    // The second page of a new read fails: the half-read table is not kept, so the next
    // datasheet reads the whole table again.
    units.Clear();
    service.answerGarbage(Operation::Units, "{}", service.count(Operation::Units) + 1);
    // The failure reaches the caller as the datasheet's own exception, even though it arose while
    // the units were read.
    EXPECT_THROW(datasheet(), EPdhDatasheetException);
    EXPECT_EQ(units.Current(), nullptr);
    service.clearFaults();
    const int read = service.count(Operation::Units);
    EXPECT_EQ(values(datasheet()->GetFeature(0)), QStringList{"20 °C"});
    // Both pages are read again, so nothing of the broken read was reused.
    EXPECT_EQ(service.count(Operation::Units), read + 2);
}

TEST_F(DatasheetService, SymbolNameOnlyWhenThereIsExactlyOne)
{
    service.addAttribute(kArticle, Service::StringAttribute("MYCHAR_3073_01", 1, {{"EN", "Symbol"}},
                                                            {{"EN", "SYM_4711"}}));
    service.addAttribute(kArticle,
                         Service::StringAttribute("OTHER", 2, {{"EN", "Other"}}, {{"EN", "x"}}));
    // No language is passed, and the request goes out with "EN". The empty agent text means that
    // the header is left out altogether, as checked below.
    EXPECT_EQ(GetPdhSymbolName(service.url(), QString::fromStdString(kKey), "",
                               QString::number(kArticle), kEnglish, units),
              "SYM_4711");
    const auto requests = requestsOf("ArticleAttributes");
    ASSERT_EQ(requests.size(), 1u);
    // Only the one characteristic is asked for, by its fixed name, so neither the other attribute
    // nor the top features play a part.
    EXPECT_EQ(variablesOf(requests[0]).value("attributeNames"), QJsonArray{"MYCHAR_3073_01"});
    EXPECT_EQ(variablesOf(requests[0]).value("lang"), "EN");
    EXPECT_FALSE(requests[0].hasHeader("User-Agent"));
    EXPECT_EQ(service.count(Operation::TopFeatures), 0);

    // The second entry has the same name, so the characteristic now has two values. Neither is
    // preferred: the result is empty text, not the first value and not an exception.
    service.addAttribute(kArticle, Service::StringAttribute("MYCHAR_3073_01", 1, {{"EN", "Symbol"}},
                                                            {{"EN", "SYM_4712"}}));
    EXPECT_EQ(GetPdhSymbolName(service.url(), QString::fromStdString(kKey), "",
                               QString::number(kArticle), kEnglish, units),
              "");
}

} // namespace
