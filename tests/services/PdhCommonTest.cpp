/*
 * Checks the parts from which product-data requests are made and their answers read: the GraphQL
 * body builder, the stored query texts, the choice of a text by language and the strict reading of
 * Booleans. The body cases set up a builder, send its output to a fake server and compare the
 * bytes that arrive. The other tests call the functions directly. No state is shared between
 * tests.
 */
#include "services/PdhCommon.h"

#include "fakes/FakeHttpServer.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The body as the server receives it, sent with the product-data frame.
std::string sentBody(const TGraphQLRequestBuilder &builder)
{
    fakes::FakeHttpServer server;
    // The empty JSON object is just a reply that lets the request finish; nothing reads it.
    server.expect("POST", "/graphql").reply(200, "{}");
    ServiceRequest request = PdhServiceRequest(server.url("/graphql"), "key", QString());
    request.body = builder.Build();
    SendServiceRequest(request);
    const auto received = server.received();
    // If nothing arrived the result is empty and the comparison fails, whereas front() on an empty
    // list would be undefined.
    return received.empty() ? std::string() : received.front().body;
}

TEST(GraphQLRequestBody, LinesAsTheServerReceivesThem)
{
    struct Case
    {
        const char *why;
        std::function<void(TGraphQLRequestBuilder &)> setUp;
        std::string expected;
    };
    // The bodies are compared byte for byte, line ends included. The comma between members stands
    // at the start of the following line, so a body without variables is just the brace, the query
    // and the closing brace.
    const Case cases[] = {
        {"no variables and no operation name: exactly three lines",
         [](TGraphQLRequestBuilder &b) { b.Query = "{ units }"; },
         "{\r\n\"query\":\"{ units }\"\r\n}\r\n"},
        {"every kind of value, in the order first set, and the operation name",
         [](TGraphQLRequestBuilder &b) {
             b.Query = "query Q";
             b.OperationName = "Q";
             b.AddIntegerVariable("articleId", -42);
             b.AddStringVariable("lang", "FR");
             b.SetVariable("flag", true);
             // The values hold a quote and a backslash, which JSON must escape: A"1 goes out as
             // A\"1 and B\2 as B\\2.
             b.AddStringArrayVariable("names", {"A\"1", "B\\2"});
         },
         "{\r\n\"query\":\"query Q\"\r\n,\"variables\":{\r\n\"articleId\":-42\r\n"
         ",\"lang\":\"FR\"\r\n,\"flag\":true\r\n,\"names\":[\"A\\\"1\",\"B\\\\2\"]\r\n}\r\n"
         ",\"operationName\":\"Q\"\r\n}\r\n"},
        {"a variable set twice is one member with the last value, in its first place",
         [](TGraphQLRequestBuilder &b) {
             b.Query = "q";
             b.AddStringVariable("lang", "DE");
             b.AddIntegerVariable("pageSize", 1000);
             // This replaces "DE" but keeps the place, so "lang" still comes before "pageSize".
             b.AddStringVariable("lang", "EN");
         },
         "{\r\n\"query\":\"q\"\r\n,\"variables\":{\r\n\"lang\":\"EN\"\r\n,\"pageSize\":1000\r\n}"
         "\r\n}\r\n"},
        {"an empty array",
         [](TGraphQLRequestBuilder &b) {
             b.Query = "q";
             b.AddStringArrayVariable("attributeNames", {});
         },
         "{\r\n\"query\":\"q\"\r\n,\"variables\":{\r\n\"attributeNames\":[]\r\n}\r\n}\r\n"},
        {"the query's CR LF becomes \\n; non-ASCII goes as UTF-8",
         [](TGraphQLRequestBuilder &b) {
             // The carriage returns are dropped and each line feed is written as an escape. The
             // expected literal is split after \x9F because the "e" that follows is a hexadecimal
             // digit and would be read as part of the escape.
             b.Query = QStringLiteral("query Q {\r\n  größe\r\n}\r\n");
         },
         "{\r\n\"query\":\"query Q {\\n  gr\xC3\xB6\xC3\x9F"
         "e\\n}\\n\"\r\n}\r\n"},
    };
    for (const Case &c : cases) {
        TGraphQLRequestBuilder builder;
        c.setUp(builder);
        EXPECT_EQ(sentBody(builder), c.expected) << c.why;
    }
}

TEST(GraphQLRequestBody, AQueryTextIsOneJsonString)
{
    TGraphQLRequestBuilder builder;
    builder.Query = LoadQueryText("PDH_DSH_QRY_ATTRSPEC");
    builder.OperationName = "ArticleAttributes";
    builder.AddStringArrayVariable("attributeNames", {"A", "B"});
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(builder.Build(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // The builder drops carriage returns, so they are also taken out of the loaded text before
    // comparing.
    EXPECT_EQ(doc.object().value("query").toString(),
              LoadQueryText("PDH_DSH_QRY_ATTRSPEC").remove(u'\r'));
}

TEST(QueryTexts, EveryQueryComesWithCrLfLineEnds)
{
    // The opening of each query names the variables it declares, which must match what the callers
    // set.
    const std::pair<const char *, const char *> queries[] = {
        {"PDH_DSH_QRY_ATTR", "query ArticleAttributes($articleId: Int!, $lang: Language!, "
                             "$pageSize: Int!, $cursor: Cursor)"},
        {"PDH_DSH_QRY_ATTRSPEC",
         "query ArticleAttributes($articleId: Int!, $lang: Language!, $attributeNames: "
         "[String!], $pageSize: Int!, $cursor: Cursor)"},
        {"PDH_DSH_QRY_TOPFEAT", "query ArticleTopFeatures($articleId: Int!)"},
        {"PDH_DSH_QRY_UNIT", "query Units($lang: Language!, $pageSize: Int!, $cursor: Cursor)"},
        {"PDH_MAS_QRY_ARTPDF", "query ArticlePdfs($articleId: Int!, $lang: Language!, "
                               "$pageSize: Int!, $cursor: Cursor)"},
    };
    for (const auto &[name, head] : queries) {
        const QString text = LoadQueryText(name);
        EXPECT_TRUE(text.startsWith(QLatin1String(head))) << name;
        EXPECT_TRUE(text.endsWith("}\r\n")) << name;
        // Equal counts here mean that no line feed stands alone, and the next line says the same
        // of carriage returns. Together with the check for doubled line ends this leaves no blank
        // lines.
        EXPECT_EQ(text.count("\n"), text.count("\r\n")) << name;
        EXPECT_EQ(text.count("\r"), text.count("\r\n")) << name;
        EXPECT_FALSE(text.contains("\r\n\r\n")) << name;
    }
    EXPECT_THROW(LoadQueryText("PDH_NO_SUCH_QUERY"), EResNotFound);
}

// Text that does not parse gives an empty object here, not an error, so a typing mistake in a case
// shows up only in its result.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(PickLanguageValue, WantedThenFirstEnglishThenFirstGerman)
{
    struct Case
    {
        const char *why;
        const char *object;
        const char *wanted;
        const char *expected;
    };
    // German stands before English, so a result of "Stroke" for FR shows that the language decides
    // and not the position. The French text is only spaces and is passed over.
    const char *hubStroke =
        R"({"nodes":[{"language":"FR","value":"  "},{"language":"DE","value":"Hub"},)"
        R"({"language":"EN","value":"Stroke"}]})";
    const Case cases[] = {
        {"English stands in; a blank text of the wanted language does not count", hubStroke, "FR",
         "Stroke"},
        {"the exact match ends the search", hubStroke, "DE", "Hub"},
        {"the match is case-sensitive", hubStroke, "de", "Stroke"},
        {"only another language gives nothing", R"({"nodes":[{"language":"IT","value":"Corsa"}]})",
         "FR", ""},
        {"the first English text wins over a later one and over German",
         R"({"nodes":[{"language":"EN","value":" One "},{"language":"DE","value":"Eins"},)"
         R"({"language":"EN","value":"Two"}]})",
         "FR", "One"},
        {"German only when no English comes",
         R"({"nodes":[{"language":"DE","value":"Eins"},{"language":"DE","value":"Zwei"}]})", "FR",
         "Eins"},
        {"no nodes", R"({"nodes":[]})", "EN", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PickLanguageValue(object(c.object), c.wanted, "value"), c.expected) << c.why;

    // A missing "nodes" array or a node without the asked member is an error, while an empty
    // array, as in the last case above, just gives empty text.
    EXPECT_THROW(PickLanguageValue(object(R"({"list":[]})"), "EN", "value"), Exception);
    EXPECT_THROW(PickLanguageValue(object(R"({"nodes":[{"language":"EN"}]})"), "EN", "value"),
                 Exception);
}

TEST(JSONValueToBoolean, OnlyJsonBooleans)
{
    EXPECT_TRUE(JSONValueToBoolean(QJsonValue(true)));
    EXPECT_FALSE(JSONValueToBoolean(QJsonValue(false)));
    // Nothing is converted: the text "true" and the number 1 raise, as do null and a missing
    // value.
    for (const QJsonValue &v : {QJsonValue("true"), QJsonValue(1), QJsonValue(QJsonValue::Null),
                                QJsonValue(QJsonValue::Undefined)}) {
        try {
            JSONValueToBoolean(v);
            ADD_FAILURE() << "no exception";
        } catch (const EArgumentException &e) {
            EXPECT_EQ(e.Message(), "JSONValueToBoolean: Not a valid parameter");
        }
    }
}

} // namespace
