// The product-key query of the spare-parts service over real HTTP.
#include "services/SparePartsService.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const std::string kPath = "/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml";
const QString kKey = QStringLiteral("0000000001J");

// As the service writes it: CR LF line ends, an apostrophe in a text.
std::string answer(const std::string &partNo, const std::string &id1, const std::string &id2)
{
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

class SparePartsServiceTest : public ::testing::Test
{
protected:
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
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, kPath + "?item1=0000000001J");
    EXPECT_TRUE(received[0].body.empty());
}

TEST_F(SparePartsServiceTest, NotResolved)
{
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
        fakes::FakeHttpServer server;
        server.expect("GET", kPath).reply(c.status, c.body);
        EXPECT_FALSE(SparePartsService::RequestProductKey(server.url("/"), kKey, "UA").Resolved)
            << c.name;
    }
    EXPECT_FALSE(
        SparePartsService::RequestProductKey(fakes::refusingUrl("/"), kKey, "UA").Resolved);
}

TEST_F(SparePartsServiceTest, HangingServerEndsInTheTimeOut)
{
    Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
    server.expect("GET", kPath).neverReply();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SparePartsService::RequestProductKey(webBase(), kKey, "UA").Resolved);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(SparePartsServiceTest, KeyAndLinksEncoded)
{
    EXPECT_EQ(SparePartsService::ProductKeyUrl("https://www.example.test/", " 0000000001j"),
              "https://www.example.test/spc/de_de/spare-parts-catalogue-backend/v1/"
              "partsLegacyXml?item1=%200000000001j");
    const auto links =
        SparePartsService::ProductKeyLinks("https://www.example.test/", "de/de", "&vkacid=1", kKey);
    EXPECT_EQ(links.SearchLink, "https://www.example.test/de/de/search?text=0000000001J"
                                "&tab=DOWNLOADS&supportPortalTab=technical_documentation"
                                "&vkacid=1");
    EXPECT_EQ(
        links.SparePartsLink,
        "https://www.example.test/spc/de_de/SparePartsCatalogue/?search=0000000001J&vkacid=1");
    EXPECT_EQ(
        SparePartsService::ProductKeyLinks("https://w.test/", "gb/en", "", kKey).SparePartsLink,
        "https://w.test/spc/en_gb/SparePartsCatalogue/?search=0000000001J");
}

} // namespace
