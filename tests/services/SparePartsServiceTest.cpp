// The product-key query of the spare-parts service over real HTTP.
#include "services/SparePartsService.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "platform/Exceptions.h"
#include "services/HttpClient.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const std::string kPath = "/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml";
const QString kKey = QStringLiteral("0000000001J");

// As the service writes it: CR LF line ends, an apostrophe in a text.
std::string answer(const std::string &partNo, const std::string &id1, const std::string &id2)
{
    // Without a part number there is no ROW in the Parts dataset at all. The dataset named Other
    // always holds a row with part number 1, so a reader that took the first ROW it met would
    // return the wrong part or resolve a key that has none.
    std::string rows =
        partNo.empty() ? "" : "<ROW PARTNO_=\"" + partNo + "\" NAME=\"Cylinder's seal\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<Wemtal:Document xmlns:Wemtal=\"urn:wemtal\">\r\n"
           " <Wemtal:ApplicationParameter>\r\n"
           "  <WemtalDocument>\r\n"
           "   <Main_InputProductKey Value=\"" +
           id1 +
           "\"/>\r\n"
           "   <Main_Input2ProductKey Value=\"" +
           id2 +
           "\"/>\r\n"
           "   <WemtalDataset Name=\"Other\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"1\"/>"
           "</ROWDATA></DATAPACKET></WemtalDataset>\r\n"
           "   <WemtalDataset Name=\"Parts\"><DATAPACKET><ROWDATA>" +
           rows +
           "</ROWDATA></DATAPACKET></WemtalDataset>\r\n"
           "  </WemtalDocument>\r\n"
           " </Wemtal:ApplicationParameter>\r\n"
           "</Wemtal:Document>\r\n";
}

// Gives each test its own fake server and removes changed settings afterwards.
class SparePartsServiceTest : public ::testing::Test
{
protected:
    // Runs even when a fatal assertion has left the test early, so a shortened time-out cannot
    // reach later tests.
    void TearDown() override { Deployment::clearOverrides(); }
    QString webBase() const { return server.url("/"); }

    fakes::FakeHttpServer server;
};

TEST_F(SparePartsServiceTest, ResolvesAProductKey)
{
    server.expect("GET", kPath)
        .header("User-Agent", "Pardex/7.1")
        .reply(200, answer("8012345", "DSBC-32-100-PPVA-N3", "+0L"));
    const auto a = SparePartsService::RequestProductKey(webBase(), kKey, "Pardex/7.1");
    EXPECT_TRUE(a.Resolved);
    EXPECT_EQ(a.PartNo, "8012345");
    EXPECT_EQ(a.ID1, "DSBC-32-100-PPVA-N3");
    EXPECT_EQ(a.ID2, "+0L");
    EXPECT_TRUE(server.allExpectationsMet());
    // The expectation names the path without its query, so the recorded request is needed to check
    // how the key was sent.
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, kPath + "?item1=0000000001J");
    EXPECT_TRUE(received[0].body.empty());
}

TEST_F(SparePartsServiceTest, NotResolved)
{
    // The 404 and 500 cases carry a body that would resolve with status 200. They prove that the
    // status decides before the content does.
    struct Case
    {
        const char *name;
        int status;
        std::string body;
    } cases[] = {
        {"NoPartNumber", 200, answer("", "DSBC-32", "")},
        {"NotXml", 200, "<html>Service unavailable"},
        {"Empty", 200, ""},
        {"NotFound", 404, answer("8012345", "DSBC-32", "")},
        {"ServerError", 500, answer("8012345", "DSBC-32", "")},
        {"NoContent", 204, ""},
    };
    for (const Case &c : cases) {
        // Hides the fixture's server, so each case starts with a server that knows a single
        // expectation and the reply to one case cannot answer the next.
        fakes::FakeHttpServer server;
        server.expect("GET", kPath).reply(c.status, c.body);
        EXPECT_FALSE(SparePartsService::RequestProductKey(server.url("/"), kKey, "UA").Resolved)
            << c.name;
    }
    // A refused connection also ends as not resolved here, without an exception. The ident-code
    // query further down treats the same situation as an error.
    EXPECT_FALSE(
        SparePartsService::RequestProductKey(fakes::refusingUrl("/"), kKey, "UA").Resolved);
}

TEST_F(SparePartsServiceTest, HangingServerEndsInTheTimeOut)
{
    // Shortens the total limit to one second, because the server accepts the request and never
    // answers. The bound of 5000 ms below leaves room for a slow machine while still catching a
    // limit that is ignored.
    Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
    server.expect("GET", kPath).neverReply();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SparePartsService::RequestProductKey(webBase(), kKey, "UA").Resolved);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(SparePartsServiceTest, KeyAndLinksEncoded)
{
    // The key is encoded as given: the leading blank becomes %20 and the small j stays small.
    // Neither trimming nor a change of case happens at this step.
    EXPECT_EQ(SparePartsService::ProductKeyUrl("https://www.example.test/", " 0000000001j"),
              "https://www.example.test/spc/de_de/spare-parts-catalogue-backend/v1/"
              "partsLegacyXml?item1=%200000000001j");
    // The search link keeps de/de as a path, while the spare-parts link needs it as de_de. The
    // extra parameter brings its own ampersand and is appended to both links as it is.
    const auto links =
        SparePartsService::ProductKeyLinks("https://www.example.test/", "de/de", "&vkacid=1", kKey);
    EXPECT_EQ(links.SearchLink, "https://www.example.test/de/de/search?text=0000000001J"
                                "&tab=DOWNLOADS&supportPortalTab=technical_documentation"
                                "&vkacid=1");
    EXPECT_EQ(
        links.SparePartsLink,
        "https://www.example.test/spc/de_de/SparePartsCatalogue/?search=0000000001J&vkacid=1");
    // Two different codes show what de/de hides: the parts are swapped, so gb/en becomes en_gb. An
    // empty extra parameter adds nothing to the address.
    EXPECT_EQ(
        SparePartsService::ProductKeyLinks("https://w.test/", "gb/en", "", kKey).SparePartsLink,
        "https://w.test/spc/en_gb/SparePartsCatalogue/?search=0000000001J");
}

// --- the spare parts of an article -----------------------------------------------------

const std::string kIdentCodePath =
    "/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService";

// Covers the step from the service's semicolon-separated text to the lines to show. Lines with the
// same part number and type code are merged into the first, and their quantities are added.
TEST(SparePartLines, HeaderSkippedDuplicatesMerged)
{
    const QString header = QStringLiteral("PartNo;x;Type;Designation;Quantity\r\n");
    const struct
    {
        const char *why;
        QString answer;
        // No value means that no group is to be shown, whereas an empty list means a group without
        // rows. The two must not be confused.
        std::optional<QStringList> kept;
    } cases[] = {
        {"a header and one line: no group", header + "100;x;T-1;Screw;2\r\n", std::nullopt},
        {"nothing at all", QString(), std::nullopt},
        {"same part number and type code: quantities added",
         header + "100;x;T-1;Screw;2\r\n100;x;T-1;Screw;3\r\n200;x;T-2;Nut;1",
         QStringList{"100;x;T-1;Screw;5", "200;x;T-2;Nut;1"}},
        {"the quantity before a final separator",
         header + "100;x;T-1;Screw;2;\r\n100;x;T-1;Screw;3;\r\n",
         QStringList{"100;x;T-1;Screw;5;"}},
        {"another type code stays a line of its own",
         header + "100;x;T-1;Screw;2\r\n100;x;T-9;Screw;3",
         QStringList{"100;x;T-1;Screw;2", "100;x;T-9;Screw;3"}},
        {"type codes compare with case", header + "100;x;T-1;Screw;2\r\n100;x;t-1;Screw;3",
         QStringList{"100;x;T-1;Screw;2", "100;x;t-1;Screw;3"}},
        {"empty lines and lines without a part number skipped",
         header + "\r\n;x;T-1;Screw;2\r\n300;x;T-3;Washer;4\r\n",
         QStringList{"300;x;T-3;Washer;4"}},
        {"only lines to skip: a group without rows", header + "\r\n;x;T-1;Screw;2", QStringList{}},
        {"another field equal to the quantity changes with it",
         header + "100;2;T-1;Screw;2;\r\n100;x;T-1;Screw;3;", QStringList{"100;5;T-1;Screw;5;"}},
        {"a bare line feed does not end a line", header + "100;x;T-1;Screw;2\n200;x;T-2;Nut;1",
         std::nullopt},
    };
    // Merging replaces text, not just the last field. For 100;2;T-1;Screw;2; plus a quantity of 3
    // the sum is 5, and both fields that read 2 become 5. A line end after the last line does not
    // count as a further line, which is why one line after the header still gives no group.
    for (const auto &c : cases)
        EXPECT_EQ(SparePartsService::KeptSparePartLines(c.answer), c.kept) << c.why;
}

TEST(SparePartLines, QuantityThatIsNoNumberFailsTheMerge)
{
    // The two lines share part number and type code, so their quantities have to be added, and the
    // word two cannot be converted.
    const QString answer = QStringLiteral("H\r\n100;x;T-1;Screw;two\r\n100;x;T-1;Screw;3");
    EXPECT_THROW(SparePartsService::KeptSparePartLines(answer), EConvertError);
    // A sum beyond 32 bits is no quantity either (found by the fuzzer: it overflowed).
    EXPECT_THROW(SparePartsService::KeptSparePartLines(QStringLiteral(
                     "H\r\n100;x;T-1;Screw;2000000000\r\n100;x;T-1;Screw;2000000000")),
                 EConvertError);
    // Without a duplicate the quantity is never read.
    EXPECT_EQ(SparePartsService::KeptSparePartLines(
                  QStringLiteral("H\r\n100;x;T-1;Screw;two\r\n200;x;T-2;Nut;3")),
              (QStringList{"100;x;T-1;Screw;two", "200;x;T-2;Nut;3"}));
}

// The answer comes back as raw text, header included. Dropping the header and merging lines is
// left to KeptSparePartLines.
TEST(SparePartLines, IdentCodeQueryOverHttp)
{
    fakes::FakeHttpServer server;
    server.expect("GET", kIdentCodePath)
        .header("User-Agent", "Pardex/7.1")
        .reply(200, "H\r\n100;x;T-1;Screw;2\r\n");
    // The first item holds a blank and a slash, which must arrive as %20 and %2F. An unencoded
    // slash or blank would change how the address is read.
    const auto answer = SparePartsService::RequestIdentCodeSpareParts(server.url("/"), "AB-12 x/y",
                                                                      "", "Pardex/7.1");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "H\r\n100;x;T-1;Screw;2\r\n");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    // Both items are sent, the empty second one too.
    EXPECT_EQ(received[0].target,
              kIdentCodePath + "?item1=AB-12%20x%2Fy&item2=&typeOfService=IDENTCODE");
    EXPECT_TRUE(received[0].body.empty());
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST(SparePartLines, OtherStatusIsNoAnswerAndNoConnectionAnError)
{
    fakes::FakeHttpServer server;
    // The body would be a usable list with status 200, so the missing result can come from nothing
    // but the status.
    server.expect("GET", kIdentCodePath).reply(404, "H\r\n100;x;T-1;Screw;2\r\n1;2;3;4;5");
    EXPECT_EQ(SparePartsService::RequestIdentCodeSpareParts(server.url("/"), "A", "B", "UA"),
              std::nullopt);
    // An answer with another status and a failed connection are reported differently: the first
    // returns no value, the second throws. Callers therefore need a handler besides the check for
    // a value.
    EXPECT_THROW(
        SparePartsService::RequestIdentCodeSpareParts(fakes::refusingUrl("/"), "A", "B", "UA"),
        EHttpTransportException);
}

} // namespace
