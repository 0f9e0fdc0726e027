// The configuration check of a list: which rows are sent, the verdicts in the Remarks, the
// codes a positive answer replaces, answers that do not parse, the offline configurator, and
// failures of single rows that the run goes past.
#include "partslist/ConfigCheckRun.h"

#include "core/Deployment.h"
#include "fakes/FakeConfigurationServices.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeOfflineComponents.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// An answer of the fake server.
fakes::FakeAnswer answerOf(int status, std::string body, std::string type = "application/json",
                           bool never = false)
{
    fakes::FakeAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(type);
    // With this set the fake server does not answer, so the client has to run into its time-out.
    a.never = never;
    return a;
}

using namespace ConfigCheck;
using Endpoint = fakes::FakeConfigurationServices::Endpoint;

const std::string kKey = "Key0123456789abcdefABCDEF0123456";

TPartsListRow row(const QString &partNo, const QString &id1, const QString &id2 = {})
{
    TPartsListRow r;
    r.Caption = "3";
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::Type] = "TYPE-" + partNo;
    r.SubItems[SubItem::ID1] = id1;
    r.SubItems[SubItem::ID2] = id2;
    // A text that no verdict contains, so a test can tell a Remark that was emptied or replaced
    // from one that was not touched.
    r.SubItems[SubItem::Remarks] = "old remark";
    return r;
}

// An omitted second code is passed on as an empty text, and such an answer clears the row's ID2.
// An answer without any ID2 node keeps it, so the case for that writes its XML by hand.
QString items(const QString &matNo, const QString &code1, const QString &code2 = {})
{
    return fakes::FakeConfigurationServices::ItemsXml({matNo, code1, code2});
}

TEST(ConfigCheckRow, PositiveAnswersReplaceCodesAndSayWhat)
{
    // Each case pairs a row and an answer with the four columns the check may change. The reason
    // is printed with a failure, since all cases share one loop.
    struct Case
    {
        const char *why;
        TPartsListRow row;
        TConfigCheckAnswer answer;
        const char *partNo, *id1, *id2, *remark;
    };
    // ID1 is compared without its outer blanks, so " DSBC-32 " equals "DSBC-32" and stays as
    // typed. If only the part number differs, the remark names it together with the ID1. If the
    // code differs too, both are replaced but the remark names the code alone. An answer that is
    // not consistent changes no code, whatever its items say, and one that does not parse still
    // counts as positive. The blank after "Config. OK" is part of the plain verdict.
    const Case cases[] = {
        {"the answer repeats the row",
         row("8012345", " DSBC-32 ", "R2"),
         {true, items("8012345", "DSBC-32", "R2")},
         "8012345",
         " DSBC-32 ",
         "R2",
         "Config. OK "},
        {"a new part number with the same ID1",
         row("8012345", "DSBC-32"),
         {true, items("8099999", "DSBC-32")},
         "8099999",
         "DSBC-32",
         "",
         "Config. OK - new Part no./Type 8099999 / DSBC-32"},
        {"a new code wins over a new part number",
         row("8012345", "DSBC-32", "R2"),
         {true, items("8099999", "DSBC-40", "R3")},
         "8099999",
         "DSBC-40",
         "R3",
         "Config. OK - new Code: DSBC-40"},
        {"a new code empties an ID2 the answer has not",
         row("8012345", "DSBC-32", "R2"),
         {true, items("8012345", "DSBC-40", "")},
         "8012345",
         "DSBC-40",
         "",
         "Config. OK - new Code: DSBC-40"},
        {"not consistent",
         row("8012345", "DSBC-32"),
         {false, items("1", "2")},
         "8012345",
         "DSBC-32",
         "",
         "Config. NOT OK"},
        {"items XML that does not parse keeps the row",
         row("8012345", "DSBC-32", "R2"),
         {true, "<Items><Item_Varko>"},
         "8012345",
         "DSBC-32",
         "R2",
         "Config. OK "},
        {"an empty items XML keeps the row",
         row("8012345", "DSBC-32", "R2"),
         {true, ""},
         "8012345",
         "DSBC-32",
         "R2",
         "Config. OK "},
        {"missing nodes replace nothing",
         row("8012345", "DSBC-32", "R2"),
         {true, "<Items><Item_Varko><MatNo/></Item_Varko></Items>"},
         "8012345",
         "DSBC-32",
         "R2",
         "Config. OK "},
        {"a code without an ID2 node keeps ID2",
         row("8012345", "DSBC-32", "R2"),
         {true, "<Items><Item_Varko><SAP_Configuration><OrderCode_01>DSBC-40</OrderCode_01>"
                "</SAP_Configuration></Item_Varko></Items>"},
         "8012345",
         "DSBC-40",
         "R2",
         "Config. OK - new Code: DSBC-40"},
    };
    for (const Case &c : cases) {
        // The result is a changed copy: the case's own row stays as it was and serves below as the
        // reference for the other columns.
        const TPartsListRow out = CheckedRow(c.row, c.answer);
        EXPECT_EQ(out.SubItems[SubItem::PartNo], QString::fromLatin1(c.partNo)) << c.why;
        EXPECT_EQ(out.SubItems[SubItem::ID1], QString::fromLatin1(c.id1)) << c.why;
        EXPECT_EQ(out.SubItems[SubItem::ID2], QString::fromLatin1(c.id2)) << c.why;
        EXPECT_EQ(out.SubItems[SubItem::Remarks], QString::fromLatin1(c.remark)) << c.why;
        EXPECT_EQ(out.Caption, c.row.Caption) << c.why;
        // The type text stays even where the part number or code was replaced, so after a change
        // it still shows the type from before the check.
        EXPECT_EQ(out.SubItems[SubItem::Type], c.row.SubItems[SubItem::Type]) << c.why;
    }
}

// A check service that answers each row by its ID1: known codes, "NOK" not consistent,
// "BAD" status 400, "ERR" status 500.
class ConfigCheckRunTest : public ::testing::Test
{
protected:
    ConfigCheckRunTest()
    {
        // One second instead of the normal limit keeps the test with the silent server short.
        Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
        server.expect("POST", "/check").replyWith([](const fakes::ReceivedRequest &r) {
            const QJsonObject body =
                QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
            // The row's codes travel inside this call XML, so the handler finds out which row it
            // is answering by searching the text for the marker that the test put into ID1.
            const QString call = body.value("callXml").toString();
            const auto answer = [](int status, const QJsonObject &o) {
                return answerOf(status,
                                QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
            };
            // The two failures are told apart by the run: status 500 ends as "Server Error", while
            // 400 counts as a negative verdict, "Config. NOT OK".
            if (call.contains("ERR"))
                return answerOf(500, "failed", "text/plain");
            if (call.contains("BAD"))
                return answerOf(400, "bad", "text/plain");
            if (call.contains("NOK"))
                return answer(200, {{"status", false}, {"itemsXML", ""}});
            // The one answer that differs from its row: it brings a new ID1 and a new ID2, so the
            // row is rewritten.
            if (call.contains("DSBC-OLD"))
                return answer(200,
                              {{"status", true}, {"itemsXML", items("8012345", "DSBC-NEW", "R9")}});
            // Every other row is answered with the same article, 8012345 with DSBC-32, so a row
            // with just these codes comes back unchanged.
            return answer(200, {{"status", true}, {"itemsXML", items("8012345", "DSBC-32")}});
        });
    }
    // The override outlives the fixture object, so without this the short time-out would also
    // apply to tests that run later.
    ~ConfigCheckRunTest() override { Deployment::clearOverrides(); }

    // Builds a run from the row count, the test for configurable part numbers and the online
    // check. The count is taken at the call, so the rows must be in the list before. The address
    // is captured by copy because the run keeps the check after this function has returned.
    TConfigCheckRun run(const QString &url)
    {
        return TConfigCheckRun(
            list.Count(),
            [](const QString &partNo) { return partNo != "123456" && partNo != "missing"; },
            [url](const QString &p, const QString &i1, const QString &i2) {
                return CheckOnline(url, QString::fromStdString(kKey), "Pardex", p, i1, i2);
            });
    }
    QStringList remarks() const
    {
        QStringList out;
        for (const TPartsListRow &r : list.Rows())
            out << r.SubItems[SubItem::Remarks];
        return out;
    }

    fakes::FakeHttpServer server;
    TPartsListModel list{1};
};

TEST_F(ConfigCheckRunTest, VerdictsOfAListWithConfigurableAndOtherRows)
{
    // Eight rows, two of them not configurable: the third by its part number 123456 and the
    // seventh by "missing". The other six are sent.
    for (const TPartsListRow &r :
         {row("8012345", "DSBC-32"), row("8012345", "DSBC-OLD", "R1"), row("123456", "ABC-12"),
          row("8012345", "NOK"), row("8012345", "BAD"), row("8012345", "ERR"),
          row("missing", "DSBC-32"), row("8012345", " DSBC-32 ")})
        list.AppendRow(r);
    QStringList counters;
    TRunHooks hooks;
    // Called with the position in the whole list, so the counter skips from 2/8 to 4/8 over a row
    // that is not sent.
    hooks.ShowCounter = [&](const QString &c) { counters << c; };
    run(server.url("/check")).Run(list, hooks);

    // The two rows that are not sent end with an empty Remark: their old text is removed although
    // they get no verdict. The failed sixth row does not keep the rows behind it from being
    // checked.
    EXPECT_EQ(remarks(),
              QStringList({"Config. OK ", "Config. OK - new Code: DSBC-NEW", "", "Config. NOT OK",
                           "Config. NOT OK", "Server Error", "", "Config. OK "}));
    // Row counts from 0, so this is the second row, the one that was sent as DSBC-OLD with R1.
    EXPECT_EQ(list.Row(1).SubItems[SubItem::ID1], "DSBC-NEW");
    EXPECT_EQ(list.Row(1).SubItems[SubItem::ID2], "R9");
    EXPECT_EQ(list.Row(5).SubItems[SubItem::ID1], "ERR") << "a failed row keeps its values";
    EXPECT_EQ(list.Row(7).SubItems[SubItem::ID1], " DSBC-32 ") << "an equal trimmed ID1 stays";
    EXPECT_EQ(server.received().size(), 6u) << "only the configurable rows are sent";
    EXPECT_EQ(counters, QStringList({"1/8", "2/8", "4/8", "5/8", "6/8", "8/8"}));

    // The Remarks survive the list stream (and so a restart).
    const ListStream::Content back = ListStream::Decode(ListStream::Encode(list.Rows(), {}));
    // The new code must come back unchanged from encoding and decoding, including the colon and
    // blanks in the text.
    EXPECT_EQ(back.Rows[1].SubItems[SubItem::Remarks], "Config. OK - new Code: DSBC-NEW");
}

TEST_F(ConfigCheckRunTest, NoConfigurableRowSendsNothingAndCancelStopsBetweenRows)
{
    list.AppendRow(row("123456", "ABC-12"));
    list.AppendRow(row("missing", "DSBC-32"));
    // Runs with no hook set, so the run has to do without the counter, the event processing and
    // the cancel question.
    run(server.url("/check")).Run(list, {});
    EXPECT_EQ(remarks(), QStringList({"", ""})) << "only the Remarks are emptied";
    EXPECT_TRUE(server.received().empty());

    // The list belongs to the fixture, so the two rows of the first part have to go before the
    // second part counts its own four.
    list.Clear();
    for (int i = 0; i < 4; ++i)
        list.AppendRow(row("8012345", "DSBC-32"));
    int events = 0;
    TRunHooks hooks;
    hooks.ProcessEvents = [&] { ++events; };
    // Becomes true at the third event round, when two rows have been checked. The remaining rows
    // are then not sent.
    hooks.Cancelled = [&] { return events == 3; };
    run(server.url("/check")).Run(list, hooks);
    // The last two rows were never reached, yet their "old remark" is gone: the Remarks of the
    // whole list are emptied before the first row is checked. A cancelled run therefore leaves no
    // old verdicts behind.
    EXPECT_EQ(remarks(), QStringList({"Config. OK ", "Config. OK ", "", ""}));
}

TEST_F(ConfigCheckRunTest, BrokenAnswersAreServerErrorsOfTheirRow)
{
    struct Case
    {
        const char *why;
        fakes::FakeAnswer answer;
    };
    // The first three answers have status 200, so the failure has to be noticed in the body: HTML,
    // nothing at all, and 20 MB of opening braces. The last one sends nothing and ends through the
    // one-second limit set by the fixture.
    const Case cases[] = {
        {"garbage", answerOf(200, "<html>gateway</html>", "text/html")},
        {"an empty body", answerOf(200, "")},
        {"20 MB", answerOf(200, std::string(20 * 1024 * 1024, '{'))},
        {"no answer before the time-out", answerOf(200, "", "application/json", true)},
    };
    for (const Case &c : cases) {
        // A new server for each case, so that only this one answer is set up for the path.
        fakes::FakeHttpServer broken;
        broken.expect("POST", "/check").reply(c.answer);
        list.Clear();
        list.AppendRow(row("8012345", "DSBC-OLD", "R1"));
        // The list is filled again before run() is called, because the number of rows is read at
        // that moment.
        run(broken.url("/check")).Run(list, {});
        // The row asks for DSBC-OLD, which a working answer would replace. Its codes must stay as
        // they were, and the failure shows in the Remark only.
        EXPECT_EQ(list.Row(0).SubItems[SubItem::Remarks], "Server Error") << c.why;
        EXPECT_EQ(list.Row(0).SubItems[SubItem::ID1], "DSBC-OLD") << c.why;
        EXPECT_EQ(list.Row(0).SubItems[SubItem::ID2], "R1") << c.why;
    }
}

TEST(ConfigCheckOffline, StatusesOfTheLocalConfigurator)
{
    auto starter = std::make_shared<fakes::FakeOfflineConfigStarter>();
    // One result for each row, used up in order: status 0 is a positive verdict, 3 a negative one,
    // and 2, which comes with a message and no items, a failure of the row.
    starter->results = QStringList{
        R"({"status":0,"message":"","itemsXml":"<Items><Item_Varko><MatNo>8012345</MatNo></Item_Varko></Items>","errors":[]})",
        R"({"status":3,"message":"","itemsXml":"<Items/>","errors":[]})",
        R"({"status":2,"message":"broken","itemsXml":null,"errors":[]})",
    };
    // The list does not exist yet, so the count is given as a number; it has to match the three
    // rows appended below.
    TConfigCheckRun run(
        3, [](const QString &) { return true; },
        [starter](const QString &, const QString &, const QString &) {
            // The row's values are ignored and each row sends the same call, so the verdicts
            // differ only through the prepared results.
            return CheckOffline(starter, "<call/>");
        });
    TPartsListModel list(1);
    for (int i = 0; i < 3; ++i)
        list.AppendRow(row("8012345", "DSBC-32"));
    run.Run(list, {});
    EXPECT_EQ(list.Row(0).SubItems[SubItem::Remarks], "Config. OK ");
    EXPECT_EQ(list.Row(1).SubItems[SubItem::Remarks], "Config. NOT OK");
    EXPECT_EQ(list.Row(2).SubItems[SubItem::Remarks], "Server Error");
    // Stops the test if the number of calls is wrong, since the checks below read the first call
    // by index.
    ASSERT_EQ(starter->calls.size(), 3);
    EXPECT_EQ(starter->calls[0].operation, "Check");
    EXPECT_EQ(starter->calls[0].callXml, "<call/>");
    // A plain check must leave all three options of the call switched off.
    EXPECT_FALSE(starter->calls[0].optionA || starter->calls[0].optionB ||
                 starter->calls[0].optionC);
}

} // namespace
