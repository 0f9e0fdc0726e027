// The CAD basket job of a list: its exact bytes, the web catalogue's CAD-parameter query
// over real HTTP, and the rows it leaves out.
#include "partslist/CadBasket.h"

#include "fakes/FakeHttpServer.h"
#include "partslist/RowFixtures.h"

#include <QUrlQuery>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace PartsListColumn;

// The path without the query: the query differs for each article, and the handlers read it from
// the request target.
const std::string kPath = "/cat/xvuq/xvuq.asp";

// Both arguments are put into the XML as they are, so a caller has to escape its own ampersands.
std::string answer(const std::string &parameters, const std::string &configured)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<Wemtal:Document xmlns:Wemtal=\"urn:wemtal\"><Wemtal:ApplicationParameter>"
           "<WemtalDocument><CADParameters>" +
           parameters + "</CADParameters><CADIsConfigured>" + configured +
           "</CADIsConfigured></WemtalDocument></Wemtal:ApplicationParameter>"
           "</Wemtal:Document>";
}

class CadBasketTest : public ::testing::Test
{
protected:
    // Creates the article or changes the one already there. The map's nodes do not move when more
    // are added, so the returned pointer stays valid as long as the entry does.
    const TProductData *article(const QString &partNo, const QString &kind)
    {
        TProductData &d = articles[partNo];
        d.PartNo = partNo;
        d.ButtonCode = kind;
        return &d;
    }
    // Gives null for a part number that was not registered, which is how a test makes a row
    // without a result row. It uses find because operator[] would create the missing article.
    CadBasket::RowLookup lookup()
    {
        return [this](const QString &partNo) -> const TProductData * {
            const auto it = articles.find(partNo);
            return it == articles.end() ? nullptr : &it->second;
        };
    }
    CadBasket::TParameterQuery query() const { return {server.url("/"), "ABCDEFG", "Pardex/7.1"}; }
    // Sends through the real HTTP client, so status codes and refused connections take the same
    // way as in the program.
    static CadBasket::Fetch send()
    {
        return [](const HttpRequest &r) { return HttpClient::send(r); };
    }

    std::map<QString, TProductData> articles;
    fakes::FakeHttpServer server;
};

TEST_F(CadBasketTest, GoldenJobOfOrdinaryConfigurableAndSkippedRows)
{
    // An empty button code makes an ordinary article that needs no query; "F" makes a configurable
    // one whose parameters are fetched.
    article("1001", "");
    article("2002", "F");
    article("3003", "F");
    article("4004", "F");
    article("5005", "F");
    // Each configurable article answers by its part number.
    server.expect("GET", kPath).replyWith([](const fakes::ReceivedRequest &r) {
        const QUrlQuery q(QUrl(QString::fromStdString(r.target)).query());
        const QString partNo = q.queryItemValue("PartNo");
        fakes::FakeAnswer a;
        a.contentType = "text/xml";
        // The ampersand is escaped twice. Parsing the XML gives "A=1&#x26;B=2 & C=#x2", and the
        // job holds "A=1&B=2 & C=#x2": the second escape is resolved as well, while the incomplete
        // "#x2" stays.
        if (partNo == "2002")
            a.body = answer("A=1&amp;#x26;B=2 &amp; C=#x2", "1");
        else if (partNo == "3003")
            a.status = 404;
        else if (partNo == "4004")
            a.body = answer("A=1", ""); // not configured
        else
            a.body = "no XML at all";
        return a;
    });
    // Part 9999 has no result row and is left out. Of the four configurable rows only 2002 gets
    // usable parameters; the others fail by status, by an empty configured mark and by a body that
    // is not XML, and each drops out without ending the job.
    const std::vector<TPartsListRow> rows{
        MakeRow({{PartNo, "1001"}, {Type, "DSBC-32"}, {ID1, "I1"}, {ID2, "I2"}, {AddInfo2, "77"}}),
        MakeRow({{PartNo, "9999"}, {Type, "not in the result list"}}),
        MakeRow({{PartNo, "2002"}, {Type, "CFG"}, {ID1, "C 1"}, {Stroke, "100"}}),
        MakeRow({{PartNo, "3003"}}),
        MakeRow({{PartNo, "4004"}}),
        MakeRow({{PartNo, "5005"}}),
        MakeRow({{PartNo, "1001"}, {Type, "Stück\r\nEND:"}, {Stroke, ""}}),
    };
    const QByteArray job =
        CadBasket::JobFile(CadBasket::ListBlocks(rows, lookup(), query(), send()));
    // In the last row the line break inside the type turns into two blanks, so its "END:" cannot
    // close the block early, and the umlaut is written as the single byte FC. The literal is split
    // after \xFC because the following "c" would be read as another hex digit. Ordinary rows fill
    // CA with the customer number from AddInfo2, configurable rows with the fetched parameters.
    EXPECT_EQ(job, QByteArray("FILETYPE=CADBasket_Tool_ASCII_File\r\n"
                              "START:\r\nPN:=1001\r\nO1:=I1\r\nO2:=I2\r\nFA:=DSBC-32\r\n"
                              "TB:=DSBC-32\r\nXH:=\r\nCA:=customer_number_cns=77\r\nEND:\r\n"
                              "START:\r\nPN:=2002\r\nO1:=C 1\r\nO2:=\r\nFA:=CFG\r\nTB:=CFG\r\n"
                              "XH:=\r\nCA:=A=1&B=2 & C=#x2\r\nEND:\r\n"
                              "START:\r\nPN:=1001\r\nO1:=\r\nO2:=\r\nFA:=St\xFC"
                              "ck  END:\r\nTB:=St\xFC"
                              "ck  END:\r\nXH:=\r\nCA:=customer_number_cns=\r\nEND:\r\n"));
    // One request for each of the four configurable rows; the ordinary rows and the one without a
    // result row cause none.
    EXPECT_EQ(server.received().size(), 4u);
}

TEST_F(CadBasketTest, QueryKeysInOrderWithUserAgent)
{
    server.expect("GET", kPath).header("User-Agent", "Pardex/7.1").reply(200, answer("P", "1"));
    // The values hold characters with a meaning of their own in a query: blank, ampersand, plus
    // and slash. They have to arrive as %20, %26, %2B and %2F, or the server would split or
    // misread them.
    const HttpRequest request = CadBasket::ParameterRequest(query(), "DSBC 32&x", "+0L/1", "80 12");
    EXPECT_EQ(request.url, server.url("/") +
                               "cat/xvuq/xvuq.asp?xR=VUQ3WebCadenasV2&xU=ABCDEFG&xP=ABCDEFG"
                               "&IDCODE1=DSBC%2032%26x&IDCODE2=%2B0L%2F1&PartNo=80%2012&XMLOnly=X");
    EXPECT_EQ(CadBasket::ReadParameters(HttpClient::send(request)), QString("P"));
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(CadBasketTest, TransportFailureEndsTheJob)
{
    article("2002", "F");
    CadBasket::TParameterQuery q = query();
    // Nothing listens at this address, so no HTTP status comes back. Unlike the 404 of a single
    // article, which only drops its row, this exception leaves ListBlocks and no job results.
    q.ShopBase = fakes::refusingUrl("/");
    EXPECT_THROW(CadBasket::ListBlocks({MakeRow({{PartNo, "2002"}})}, lookup(), q, send()),
                 EHttpTransportException);
}

TEST_F(CadBasketTest, RowsWithoutResultRowGiveTheFirstLineOnly)
{
    // No article is registered, so both lookups give null and no request is made.
    const auto blocks = CadBasket::ListBlocks({MakeRow({{PartNo, "1"}}), MakeRow({{PartNo, "2"}})},
                                              lookup(), query(), send());
    EXPECT_EQ(CadBasket::JobFile(blocks), QByteArray("FILETYPE=CADBasket_Tool_ASCII_File\r\n"));
}

TEST(CadBasket, SelectedArticlesOfTheMainWindow)
{
    std::deque<TProductData> d(6);
    // The kinds go by index: articles 1 to 3 carry F, A and O and are left out, article 4 carries
    // X and is kept.
    const QString kinds[] = {"", "F", "A", "O", "X", ""};
    for (size_t i = 0; i < d.size(); ++i) {
        d[i].PartNo = QString::number(100 + i);
        d[i].TypeCode = "T" + QString::number(i);
        d[i].ButtonCode = kinds[i];
    }
    // This article has the empty button code of an ordinary one, so being a group row is the only
    // reason why it is missing from the job.
    d[5].IsGroupRow = true;
    // Article 104 is passed before 100, and the blocks keep that order. Their CA is empty, without
    // the customer number key that ordinary list rows have.
    const auto blocks = CadBasket::ArticleBlocks({&d[4], &d[0], &d[1], &d[2], &d[3], &d[5]});
    EXPECT_EQ(CadBasket::JobFile(blocks),
              QByteArray("FILETYPE=CADBasket_Tool_ASCII_File\r\n"
                         "START:\r\nPN:=104\r\nO1:=\r\nO2:=\r\nFA:=T4\r\nTB:=T4\r\nXH:=\r\nCA:=\r\n"
                         "END:\r\n"
                         "START:\r\nPN:=100\r\nO1:=\r\nO2:=\r\nFA:=T0\r\nTB:=T0\r\nXH:=\r\nCA:=\r\n"
                         "END:\r\n"));
    EXPECT_EQ(CadBasket::JobFile(CadBasket::ArticleBlocks({})),
              QByteArray("FILETYPE=CADBasket_Tool_ASCII_File\r\n"));
}

} // namespace
