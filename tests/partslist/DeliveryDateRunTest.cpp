// The delivery-date run over a list against a fake order-simulation service: the price rule
// by row, the cleared column, cancel between rows, failures that end the run, and answers
// that never come, are garbage or are too large.
#include "partslist/DeliveryDateRun.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "partslist/PartsListModel.h"
#include "services/HttpClient.h"
#include "services/PriceQuery.h"

#include <atomic>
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
    a.never = never;
    return a;
}

// The fixture's URL and every expectation are built from this one path, so the run and the fake
// server cannot drift apart.
const std::string kPath = "/sales/sales-document/v1/order_simulate";

std::string dateAnswer()
{
    // The same answer serves each row: MATERIAL stays "1" while the rows hold part numbers from
    // 1000 up, and the tests still expect its date in the row that asked. Under the German format
    // 2025-03-07 reads 07.03.2025.
    return R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"",)"
           R"("REQ_QTY":1,"SAP_DLV_DATE":"2025-03-07","SAP_DLV_PLANT":"DE01",)"
           R"("SAP_MESSAGE":"","SAP_RETCODE":0}],"SAP_RETURN_MESSAGES":[]})";
}

TEST(DeliveryDateRules, PriceByRowAndColumnWidth)
{
    struct Case
    {
        bool country, custNo;
        int rowNo;
        bool skip;
    };
    // Both sides of each limit are tried. With custNo alone row 26 still has a price and row 27
    // has none; with neither flag the change falls between rows 11 and 12; with country set, row
    // 12 keeps its price even without custNo.
    const Case cases[] = {
        {true, true, 500, false},  {true, false, 12, false}, // internal users: always a price
        {false, true, 26, false},  {false, true, 27, true},  // customers: rows 1 to 26
        {false, false, 11, false}, {false, false, 12, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeliveryDates::SkipPrice(c.rowNo, {c.country, c.custNo}), c.skip)
            << c.country << c.custNo << " row " << c.rowNo;
    EXPECT_EQ(DeliveryDates::DelTimeWidth(10, true), 150);
    EXPECT_EQ(DeliveryDates::DelTimeWidth(10, false), 90);
}

// Lets the run send HTTP requests to a fake server while prices come from a lambda in the test
// itself, so what the server received counts date requests alone. A test changes window and fills
// list first, then calls run() and hands list to Run.
class DeliveryDateRun : public ::testing::Test
{
protected:
    DeliveryDateRun()
    {
        // Without the one-second limit the answer that never comes would hold its test for the
        // normal time-out. The override outlives the fixture unless it is cleared, which the
        // destructor does.
        Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
        window.CustomerNo = "0009876543";
        window.SalesOrg = "0130";
        window.OnRequest = "On request";
        window.UserLocale = window.SystemLocale = QLocale(QLocale::German, QLocale::Germany);
        // Taken from window.UserLocale, so it must follow the line that sets the German locale;
        // fixing that locale keeps the expected dates independent of the machine.
        format = TFormatSettings::FromLocale(window.UserLocale);
        url = server.url(kPath);
    }
    ~DeliveryDateRun() override { Deployment::clearOverrides(); }

    void fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            TPartsListRow r;
            r.Caption = "1";
            r.SubItems[SubItem::PartNo] = QString::number(1000 + i);
            // A leftover text makes clearing visible: a cell the run never touched would still
            // read "old answer", not an empty string.
            r.SubItems[SubItem::DelTime] = "old answer";
            list.AppendRow(r);
        }
    }

    // list.Count() is read here, so fill() has to come first. The callbacks hold services by copy
    // but reach window, format and url through this, so the returned run is usable only while the
    // fixture lives.
    TDeliveryDateRun run(TDeliveryDateWindow shown = {})
    {
        TPriceQueryServices services;
        services.Price = [this](const TPricingRequest &) -> std::unique_ptr<TPricingResponse> {
            ++prices;
            auto response = std::make_unique<TPricingResponse>();
            response->Items.push_back({"1", {}, {}, 1, "PCE", 12.5, "EUR", "2025-03-07", {}});
            return response;
        };
        services.DeliveryDate = [this](const TDeliveryDateRequest &r, const TFormatSettings &f) {
            return r.Send(url, "key", QString(), f);
        };
        return TDeliveryDateRun(
            list.Count(), shown,
            [this, services](const QString &q, const QString &p, const QString &i1,
                             const QString &i2, const QString &x, bool skip) {
                return RequestDeliveryDate(window, services, format, q, p, i1, i2, x, skip);
            });
    }
    QStringList delTimes() const
    {
        QStringList out;
        for (const TPartsListRow &r : list.Rows())
            out << r.SubItems[SubItem::DelTime];
        return out;
    }

    fakes::FakeHttpServer server;
    QString url;
    TPriceQueryWindow window;
    TFormatSettings format;
    TPartsListModel list{1};
    int prices = 0;
};

TEST_F(DeliveryDateRun, EveryRowGetsItsAnswerAfterTheColumnWasCleared)
{
    std::atomic<int> requests{0};
    std::atomic<bool> cancel{false};
    server.expect("POST", kPath).replyWith([&](const fakes::ReceivedRequest &) {
        if (++requests == 3)
            cancel = true; // the user presses Cancel while row 3 waits for its answer
        return answerOf(200, dateAnswer());
    });
    fill(5);
    TDeliveryDateRun r = run();
    QStringList firstSeen;
    QStringList counters;
    TRunHooks hooks;
    // Only the first snapshot is kept: it holds five empty strings, so the list itself is no
    // longer empty and later calls leave it alone.
    hooks.ProcessEvents = [&] {
        if (firstSeen.isEmpty())
            firstSeen = delTimes();
    };
    hooks.Cancelled = [&] { return cancel.load(); };
    hooks.ShowCounter = [&](const QString &c) { counters << c; };
    r.Run(list, hooks);

    EXPECT_EQ(firstSeen, QStringList(5, QString())) << "cleared before the first request";
    EXPECT_EQ(delTimes(), QStringList({" 07.03.2025", " 07.03.2025", " 07.03.2025", "", ""}))
        << "row 3 still gets its answer, row 4 is never asked for";
    EXPECT_EQ(requests.load(), 3);
    // No "4/5" appears, so the cancel check comes before the counter of the next row.
    EXPECT_EQ(counters, QStringList({"1/5", "2/5", "3/5"}));
}

TEST_F(DeliveryDateRun, CustomersGetPricesOnTheFirst26Rows)
{
    server.expect("POST", kPath).reply(200, dateAnswer());
    window.InternalUser = true; // a price user with a customer chosen
    window.CustNoVisible = true;
    window.CustNoText = "0001234567";
    window.CountryText = "GB";
    fill(30);
    // The flags passed here, country off and customer number on, set the limit of 26 although
    // window.InternalUser is true.
    run({false, true}).Run(list, {});
    EXPECT_EQ(prices, 26);
    const QStringList texts = delTimes();
    // Index 25 is row 26: some text must stand before the date, but its wording is not fixed here.
    EXPECT_NE(texts[25], " 07.03.2025");
    EXPECT_TRUE(texts[25].endsWith(" 07.03.2025"));
    EXPECT_EQ(texts[26], " 07.03.2025") << "from row 27 the date alone";
    EXPECT_EQ(texts[29], " 07.03.2025");
}

TEST_F(DeliveryDateRun, AnEmptyCustomerNumberAsksNothing)
{
    window.CustomerNo.clear();
    fill(3);
    run().Run(list, {});
    // The missing number gives an error text in each row, not an exception, so the run goes
    // through all three rows.
    EXPECT_EQ(delTimes(), QStringList(3, "ERROR: Wrong Customer# "));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(DeliveryDateRun, AFailureEndsTheRunWithTheRowsAnsweredSoFar)
{
    std::atomic<int> requests{0};
    server.expect("POST", kPath).replyWith([&](const fakes::ReceivedRequest &) {
        return ++requests == 2 ? answerOf(500, "down") : answerOf(200, dateAnswer());
    });
    fill(4);
    TDeliveryDateRun r = run();
    try {
        r.Run(list, {});
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const Exception &e) {
        // The message takes the status and its reason phrase; the body "down" does not show up in
        // it.
        EXPECT_EQ(e.Message(), u"Error retrieving delivery date: 500 Internal Server Error");
    }
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(delTimes(), QStringList({" 07.03.2025", "", "", ""}));
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(DeliveryDateRun, SilentGarbageAndHugeAnswersAreReportedFailures)
{
    struct Case
    {
        const char *why;
        fakes::FakeAnswer answer;
    };
    // All four answers are built with status 200, so the failure has to come from the body or the
    // time-out. The large body is 20 * 1024 * 1024 = 20971520 blanks.
    const Case cases[] = {
        {"garbage", answerOf(200, "<html>Service unavailable</html>", "text/html")},
        {"an empty body", answerOf(200, "")},
        {"20 MB", answerOf(200, std::string(20 * 1024 * 1024, ' '))},
        {"no answer before the time-out", answerOf(200, "", "application/json", true)},
    };
    for (const Case &c : cases) {
        // A new server for each case keeps received() down to this case's requests. The list is
        // cleared below so that fill(2) leaves two rows, not four.
        fakes::FakeHttpServer broken;
        broken.expect("POST", kPath).reply(c.answer);
        url = broken.url(kPath);
        list.Clear();
        fill(2);
        TDeliveryDateRun r = run();
        try {
            r.Run(list, {});
            ADD_FAILURE() << c.why;
        } catch (const Exception &e) {
            EXPECT_FALSE(e.Message().isEmpty()) << c.why;
            // Only the time-out is tied to the transport exception type; the other cases need just
            // a message.
            if (c.answer.never) {
                EXPECT_NE(dynamic_cast<const EHttpTransportException *>(&e), nullptr) << c.why;
            }
        }
        EXPECT_EQ(delTimes(), QStringList(2, QString())) << c.why << ": no row half-written";
        // Two rows but one request: the run stops at the first failure and does not repeat it.
        EXPECT_EQ(broken.received().size(), 1u) << c.why;
    }
}

} // namespace
