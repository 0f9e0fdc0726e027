// The parts-list window's runs over its rows against fake services, as a user starts them:
// the configuration check, the delivery dates and the transfer to the online basket; what
// the services receive, what the rows show, and what the window looks like afterwards.
#include "ListActionsFixture.h"
#include "core/ProgramGlobals.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "fakes/FakeConfigurationServices.h"
#include "fakes/FakeOfflineComponents.h"
#include "partslist/forms/PartsListCommands.h"
#include "services/HttpClient.h"
#include "services/ServiceExceptions.h"
#include "services/forms/BasketTransfer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <atomic>

using namespace listactions;

namespace {

const std::string kCheckPath = "/products/config/cps/v1/CheckConsistency";
const std::string kDatePath = "/sales/sales-document/v1/order_simulate";
// Used as a prefix: the price test appends the customer number and the sales organisation to it,
// and later counts the requests whose path starts with it.
const std::string kPricePath = "/sales/prices/v2/products";
const std::string kCartPath = "/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items";

// The default type suits the JSON services. Refusals and crashes in the tests pass text/plain or
// text/html, so that the client also meets bodies it cannot parse.
fakes::FakeAnswer answerOf(int status, std::string body, std::string type = "application/json")
{
    fakes::FakeAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(type);
    return a;
}

std::string json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// A body that is no JSON object gives an empty object here, so a malformed request shows up as a
// failed comparison in the test instead of a crash.
QJsonObject parsed(const std::string &body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

// The item names material 1 whatever article was asked for; rows for article 100 are still
// expected to show its date. The date is spliced between two raw-string pieces and must be in ISO
// form, such as 2025-03-07.
std::string dateAnswer(const char *date = "2025-03-07")
{
    return std::string(R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"",)") +
           R"("XLENGTH":"","REQ_QTY":1,"SAP_DLV_DATE":")" + date +
           R"(","SAP_DLV_PLANT":"DE01","SAP_MESSAGE":"","SAP_RETCODE":0}],)"
           R"("SAP_RETURN_MESSAGES":[]})";
}

// The check is expected to send rows of the two articles with F in the third field. A row of 100,
// where that field is empty, is left unasked. The bar in "AB | CD" puts a special character into a
// type code.
const std::vector<Article> kArticles = {
    {"8012345", "DSBC-32-50", "F"},
    {"8020000", "VUVG-L14", "F"},
    {"100", "ABC-12", ""},
    {"101", "AB | CD", "X", "5"},
};

// Empty because the helpers and the fake services come from the base fixture; the class exists to
// give these tests a suite name of their own, which TEST_F takes from the fixture.
class ListRunsWindow : public ListActionsWindow
{
};

// One bad row must not stop a configuration check: the refusal of row 4 and the server failure of
// row 5 become remarks, and row 7 is still checked. The delivery-date run behaves differently and
// ends at its first failure.
TEST_F(ListRunsWindow, ConfigurationCheckAsANewUserWould)
{
    // Each row answered by its ID1: "OLD" codes are completed, "BAD" is refused, "ERR" fails.
    server.expect("POST", kCheckPath)
        .header("Authorization", "Key0123456789abcdefABCDEF0123456")
        .replyWith([](const fakes::ReceivedRequest &r) {
            // The configuration XML travels as a string inside the JSON body, so the row is
            // recognised by searching that string for its code rather than by counting requests.
            const QString call = parsed(r.body).value("callXml").toString();
            if (call.contains("ERR"))
                return answerOf(500, "failed", "text/plain");
            if (call.contains("BAD"))
                return answerOf(400, "refused", "text/plain");
            // For an old code the answer carries a different first code and a second one, R9; both
            // must land in the row. Otherwise it returns DSBC-32 unchanged, which counts as a
            // plain OK.
            const QString items =
                call.contains("DSBC-OLD")
                    ? fakes::FakeConfigurationServices::ItemsXml({"8012345", "DSBC-NEW", "R9"})
                    : fakes::FakeConfigurationServices::ItemsXml({"8012345", "DSBC-32", ""});
            return answerOf(200, json({{"status", true}, {"itemsXML", items}}));
        });
    start(kArticles);
    std::vector<TPartsListRow> rows = {
        listRow("1", "8012345", "DSBC-32-50", "DSBC-32"),
        listRow("2", "8012345", "DSBC-32-50", "DSBC-OLD", "R1"),
        listRow("3", "100", "ABC-12", "ABC-12"), // not configurable
        listRow("4", "8012345", "DSBC-32-50", "BAD"),
        listRow("5", "8012345", "DSBC-32-50", "ERR"),
        listRow("6", "999999", "GONE-1", "DSBC-OLD"), // not in the result list
        listRow("7", "8012345", "DSBC-32-50", "DSBC-32"),
    };
    // Old remarks are planted in all seven rows. Rows 3 and 6 are not sent, yet must end up with
    // an empty remark, which shows that the run clears the column even where it has no new result.
    for (TPartsListRow &r : rows)
        r.SubItems[SubItem::Remarks] = "earlier remark";
    fill(rows);

    PartListForm->ButtonICCheck->click();

    // Status 400 means that the configuration is refused, status 500 that the service failed, and
    // the two must stay distinguishable. The space after "Config. OK" belongs to the expected
    // text.
    EXPECT_EQ(column(PartsListColumn::Remarks),
              QStringList({"Config. OK ", "Config. OK - new Code: DSBC-NEW", "", "Config. NOT OK",
                           "Server Error", "", "Config. OK "}));
    EXPECT_EQ(list().Row(1).SubItems[SubItem::ID1], "DSBC-NEW");
    EXPECT_EQ(list().Row(1).SubItems[SubItem::ID2], "R9");
    // The quantities 1 to 7 double as row marks: if they are unchanged, no row was lost, moved or
    // overwritten by the run.
    EXPECT_EQ(column(PartsListColumn::Quantity), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // Rows 1, 2, 4, 5 and 7 make five requests; rows 3 and 6 are skipped.
    EXPECT_EQ(server.received().size(), 5u) << "only the configurable rows were sent";
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_EQ(PartListForm->QuickAddInProgessHeader->text(), "IC Check");
    // Skipped rows count as processed, so the counter reaches 7 although five requests were made.
    EXPECT_EQ(PartListForm->QuickAddinProgressNoOfItemsProcessed->text(), "7/7");
    EXPECT_TRUE(runIsOver());

    // The remarks have to outlast a restart of the window, those of failed rows as well as those
    // with a new code.
    restart(kArticles);
    EXPECT_EQ(column(PartsListColumn::Remarks)[1], "Config. OK - new Code: DSBC-NEW");
    EXPECT_EQ(column(PartsListColumn::Remarks)[4], "Server Error");
}

// With the offline button down, the same check must go to the local configurator and leave the web
// service alone. The three prepared results are used in row order, one per row.
TEST_F(ListRunsWindow, ConfigurationCheckThroughTheLocalConfigurator)
{
    TMainForm &f = start(kArticles);
    fakes::FakeOfflineInstallation installation;
    // Status 0 with items means OK, status 3 a refused configuration, and status 2 with a message
    // and no items a failure of the configurator itself.
    installation.starter->results = QStringList{
        R"({"status":0,"message":"","itemsXml":"<Items><Item_Varko><MatNo>8012345</MatNo><SAP_Configuration><OrderCode_01>DSBC-32</OrderCode_01></SAP_Configuration></Item_Varko></Items>","errors":[]})",
        R"({"status":3,"message":"","itemsXml":"<Items/>","errors":[]})",
        R"({"status":2,"message":"broken","itemsXml":null,"errors":[]})",
    };
    // Qt ignores setChecked on a button that is not checkable, so the order of these two lines
    // matters.
    f.LocalTools().BtnOffline->setCheckable(true);
    f.LocalTools().BtnOffline->setChecked(true);
    // The middle row differs from its neighbours in article and both codes, so finding its values
    // in the second call proves that calls are built from their own row.
    fill({listRow("1", "8012345", "DSBC-32-50", "DSBC-32"),
          listRow("1", "8020000", "VUVG-L14", "VUVG-X", "Q1"),
          listRow("1", "8012345", "DSBC-32-50", "DSBC-9")});

    PartListForm->ButtonICCheckClick();

    EXPECT_EQ(column(PartsListColumn::Remarks),
              QStringList({"Config. OK ", "Config. NOT OK", "Server Error"}));
    // A fatal check, because the next lines index into the calls.
    ASSERT_EQ(installation.starter->calls.size(), 3);
    // Each call XML names the row's article and codes.
    const QString second = installation.starter->calls[1].callXml;
    EXPECT_TRUE(second.contains("8020000")) << second.toStdString();
    EXPECT_TRUE(second.contains("VUVG-X")) << second.toStdString();
    EXPECT_TRUE(second.contains("Q1")) << second.toStdString();
    // The fake server has no expectation set in this test, and it must not have seen a request at
    // all.
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(runIsOver());
}

// Cancel does not abort the request under way: the third answer still arrives and is shown, and
// the run stops before asking for row 4.
TEST_F(ListRunsWindow, CancelDuringARequestEndsTheDeliveryDatesBeforeTheNextRow)
{
    std::atomic<int> asked{0};
    // The click is queued, not made from inside the handler, so it is carried out when the waiting
    // run next processes the window's events. The handler then returns its answer as usual, which
    // is why row 3 still gets a date.
    server.expect("POST", kDatePath).replyWith([&asked](const fakes::ReceivedRequest &) {
        if (++asked == 3) {
            // The user presses Cancel while row 3 waits for its answer.
            QMetaObject::invokeMethod(
                PartListForm, [] { PartListForm->ButtonCancel->click(); }, Qt::QueuedConnection);
        }
        return answerOf(200, dateAnswer());
    });
    TMainForm &f = start(kArticles);
    // Without a whole number as the customer number the rows would get an error text and nothing
    // would be asked, so the test could not reach its Cancel.
    ASSERT_TRUE(SearchText::IsWholeNumber(f.Language().FCustomerNo));
    std::vector<TPartsListRow> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(listRow("2", "100", "ABC-12"));
        // An old answer in each row makes the clearing visible: rows 4 and 5 are not reached by
        // the run and must nevertheless end up empty.
        rows.back().SubItems[SubItem::DelTime] = "earlier answer";
    }
    fill(rows);
    PartListForm->show();

    PartListForm->ButtonDeliveryDatePartsList->click();

    // A row without a price shows a space and then the date, formatted with the program's
    // settings, so the expected text is built the same way.
    const QString date = u' ' + DateToText(QDate(2025, 3, 7), FormatSettings());
    EXPECT_EQ(column(PartsListColumn::DelTime), QStringList({date, date, date, "", ""}));
    EXPECT_EQ(asked.load(), 3) << "row 4 was never asked for";
    EXPECT_EQ(PartListForm->QuickAddInProgessHeader->text(),
              PartListForm->ButtonDeliveryDatePartsList->toolTip());
    // The counter stays at the last finished row, 3 of 5, and does not jump to the end on Cancel.
    EXPECT_EQ(PartListForm->QuickAddinProgressNoOfItemsProcessed->text(), "3/5");
    // Nine zoom units are enough for a column of dates; once prices are shown as well, the price
    // test expects fifteen.
    EXPECT_EQ(PartListForm->ListView(1)->DesignWidth(PartsListColumn::DelTime),
              f.MainLayout().ZoomPosition() * 9);
    EXPECT_TRUE(runIsOver());
}

// Prices are fetched for the first 26 rows at most, while dates are fetched for all 30. The second
// half of the test covers the run that has no customer number to work with.
TEST_F(ListRunsWindow, PricesOnTheFirst26RowsOfACustomer)
{
    // The path is the proof of the lookup: 0001234567 comes from the end of the text in the
    // customer box, and 0130 from the entry GB=0130. A wrong number or organisation would miss
    // this expectation.
    server.expect("POST", kPricePath + "/customer/0001234567/salesorg/0130")
        .reply(200, R"({"GetNetPriceResponse":{"materials":{"item":{"material":"100",)"
                    R"("icode1":"","icode2":"","quantity":1,"unit":"PCE","net":12.5,)"
                    R"("currency":"EUR","pricedate":"2025-03-07","messages":""}}}})");
    server.expect("POST", kDatePath).reply(200, dateAnswer());
    TMainForm &f = start(kArticles);
    // A customer chosen in the box; the country field is the internal users' (hidden here).
    f.User().FInternalUser = true;
    f.Language().FSalesOrgByCountry = QStringList{"GB=0130"};
    f.FirstActivation().CBCustNo->show();
    f.FirstActivation().CBCustNo->setEditText("ACME Ltd GB 0001234567");
    f.FirstActivation().EditCountry->setText("GB");
    f.FirstActivation().EditCountry->hide();
    // Thirty equal rows put both sides of the limit into one run: indexes 0 to 25 get price and
    // date, 26 to 29 the date alone.
    fill(std::vector<TPartsListRow>(30, listRow("1", "100", "ABC-12")));

    PartListForm->ButtonDeliveryDatePartsListClick();

    const QStringList times = column(PartsListColumn::DelTime);
    const QString date = DateToText(QDate(2025, 3, 7), FormatSettings());
    for (int i = 0; i < 30; ++i) {
        if (i < 26) {
            // The net price 12.5 must appear with two decimals. Only its presence and the date at
            // the end are checked, so the wording between them may change without breaking the
            // test.
            EXPECT_TRUE(times[i].contains("12.50") && times[i].endsWith(date))
                << i << ": " << times[i].toStdString();
        } else {
            EXPECT_EQ(times[i], u' ' + date) << i;
        }
    }
    int prices = 0;
    // The date requests are in the same list, so the price requests are picked out by their path;
    // rfind from position 0 is a starts-with test, and its result adds 0 or 1.
    for (const fakes::ReceivedRequest &r : server.received())
        prices += r.path.rfind(kPricePath, 0) == 0;
    EXPECT_EQ(prices, 26);
    EXPECT_EQ(PartListForm->ListView(1)->DesignWidth(PartsListColumn::DelTime),
              f.MainLayout().ZoomPosition() * 15);

    // Without a customer number nothing is asked; every row says so.
    f.User().FInternalUser = false;
    f.FirstActivation().CBCustNo->hide();
    f.Language().FCustomerNo.clear();
    // The first run has already filled the server's list, so the second is judged by the list not
    // growing.
    const size_t before = server.received().size();
    PartListForm->ButtonDeliveryDatePartsListClick();
    // The error goes into all 30 rows, beyond the 26 that can have a price, and replaces the texts
    // of the first run.
    EXPECT_EQ(column(PartsListColumn::DelTime),
              QStringList(QList<QString>(30, "ERROR: Wrong Customer# ")));
    EXPECT_EQ(server.received().size(), before);
    EXPECT_TRUE(runIsOver());
}

// A failure in the delivery-date run is passed to the caller as an exception. By then the finished
// row keeps its date, the failed row and those after it are empty, and the window has left its
// running state.
TEST_F(ListRunsWindow, AFailingRequestEndsTheRunAndLeavesNothingBehind)
{
    struct Case
    {
        const char *why;
        fakes::FakeAnswer second; // the answer to row 2
    };
    // This flag makes the fake server hold the request open without an answer, so the client's own
    // time-out has to end it.
    fakes::FakeAnswer never;
    never.never = true;
    // The cases with status 200 matter as much as the 500: success at the HTTP level with an
    // unusable body must also count as a failed request.
    const Case cases[] = {
        {"status 500", answerOf(500, "down", "text/plain")},
        {"garbage", answerOf(200, "<html>gateway</html>", "text/html")},
        {"an empty body", answerOf(200, "")},
        {"20 MB", answerOf(200, std::string(20 * 1024 * 1024, '{'))},
        {"no answer before the time-out", never},
    };
    start(kArticles);
    PartListForm->show();
    for (const Case &c : cases) {
        // A new server for each case keeps its request count and expectation apart from the
        // previous one. The base address has to be redirected before the run starts, or the
        // requests would go elsewhere.
        fakes::FakeHttpServer broken;
        Deployment::setOverride("ApiBaseUrl", broken.url());
        std::atomic<int> asked{0};
        broken.expect("POST", kDatePath).replyWith([&](const fakes::ReceivedRequest &) {
            // Row 1 gets a good answer and row 2 the case's answer. A third request would succeed,
            // so a run that wrongly went on would be caught by the count and by the text in row 3.
            return ++asked == 2 ? c.second : answerOf(200, dateAnswer());
        });
        fill({listRow("1", "100", "ABC-12"), listRow("1", "101", "AB | CD"),
              listRow("1", "100", "ABC-12")});

        // The window keeps repainting while the request waits.
        int ticks = 0;
        // The timer fires only when events are processed, so its ticks measure whether the run
        // keeps the event loop going while it waits.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        QElapsedTimer clock;
        clock.start();
        // The handler is called directly instead of through click(), because Qt does not support
        // exceptions that pass through its signal delivery; called like this, the exception
        // reaches the test.
        try {
            PartListForm->ButtonDeliveryDatePartsListClick();
            ADD_FAILURE() << c.why << ": no error reached the caller";
        } catch (const Exception &e) {
            EXPECT_FALSE(e.Message().isEmpty()) << c.why;
        }
        // This bound covers the hung case too, so the time-out used in the tests has to stay well
        // below eight seconds.
        EXPECT_LT(clock.elapsed(), 8000) << c.why;
        // Checked for the hung request alone, as the other answers may come too fast for 20 ticks,
        // which at 20 ms need about 400 ms of waiting.
        if (c.second.never) {
            EXPECT_GE(ticks, 20) << "events went on during the hung request";
        }
        EXPECT_EQ(asked.load(), 2) << c.why << ": the run ended at row 2";
        const QStringList times = column(PartsListColumn::DelTime);
        EXPECT_FALSE(times[0].isEmpty()) << c.why;
        EXPECT_EQ(times[1], "") << c.why << ": the failed row is not half-changed";
        EXPECT_EQ(times[2], "") << c.why;
        EXPECT_TRUE(runIsOver()) << c.why;
    }
}

// In a configuration check a time-out is the result of a row, not an exception, so this test can
// press the real button. Compare the hung case of the delivery dates, which throws.
TEST_F(ListRunsWindow, ACheckThatNeverAnswersEndsItsRowAfterTheTimeOut)
{
    server.expect("POST", kCheckPath).neverReply();
    start(kArticles);
    PartListForm->show();
    fill({listRow("1", "8012345", "DSBC-32-50", "DSBC-32")});
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    PartListForm->ButtonICCheck->click();
    EXPECT_EQ(column(PartsListColumn::Remarks), QStringList({"Server Error"}));
    // As in the delivery-date test, 20 ticks stand for roughly 400 ms in which the window went on
    // handling events.
    EXPECT_GE(ticks, 20);
    EXPECT_TRUE(runIsOver());
}

// Counts the close events that reach a window.
class CloseCounter : public QObject
{
public:
    int closes = 0;

protected:
    // The event is counted and then passed on: returning true would swallow it, and the watched
    // window would not see its own close.
    bool eventFilter(QObject *, QEvent *event) override
    {
        closes += event->type() == QEvent::Close;
        return false;
    }
};

// A run processes events while it works, so the user could click elsewhere or close the program in
// the middle of it. Commands that change the rows must therefore be disabled until the run is
// over, and a close must wait.
TEST_F(ListRunsWindow, RowCommandsAreLockedWhileARunProcessesEvents)
{
    server.expect("POST", kDatePath).reply(200, dateAnswer());
    TMainForm &f = start(kArticles);
    fill({listRow("1", "100", "ABC-12"), listRow("1", "100", "ABC-12")});
    CloseCounter counter;
    f.installEventFilter(&counter);
    // What a user could reach while the run processes events.
    QStringList enabled;
    // The test does not return to the event loop before the run, so this zero timer fires during
    // the run's own event processing and sees the window in its locked state.
    QTimer::singleShot(0, [&] {
        // The list needs its type spelled out because the pointers are of different widget
        // classes, from which no common type can be deduced. Names are collected instead of
        // asserted, so a failure reports all widgets left open at once.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 PartListForm->DelAll, PartListForm->SortFirst, PartListForm->QuickAddButton,
                 PartListForm->ButtonLoadPL, PartListForm->SmartTabs,
                 f.PartsListCommands().BtnAddToPartsList,
                 f.PartsListCommands().BtnInsertAfterInPartslist,
                 f.PartsListCommands().BtnExchangeInPartslist})
            if (w->isEnabled())
                enabled << w->objectName();
        for (QAction *a : {PartListForm->PartsListCut, PartListForm->PartsListDeleteAll,
                           PartListForm->ConsolidateSameItems, f.PartsListCommands().PL[2]})
            if (a->isEnabled())
                enabled << a->objectName();
        f.close();
    });

    PartListForm->ButtonDeliveryDatePartsListClick();

    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(", ").toStdString();
    // The close ended the run before its first request, and comes once the run is over.
    EXPECT_TRUE(server.received().empty());
    // The close must still be pending here and arrive with the next event processing: the count
    // goes from 0 to 1 across that call. A close delivered earlier would reach the window in the
    // middle of its run.
    EXPECT_EQ(counter.closes, 0);
    EXPECT_TRUE(runIsOver());
    EXPECT_TRUE(PartListForm->PartsListCut->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.closes, 1);
    f.removeEventFilter(&counter);
}

// The shop route builds a local page with the rows as hidden form fields and opens it. Packaging
// units play no part in it, so neither the question nor the rounding of the configurator route may
// appear.
TEST_F(ListRunsWindow, TransferToTheShopsPage)
{
    TMainForm &f = start(kArticles);
    Settings->RB_OLS->setChecked(true);
    bool asked = false;
    // The answerer would agree to rounding if it were asked, so a stray question would be noticed
    // both by the flag and by a changed quantity.
    BasketQuestion::SetAnswerer([&](QWidget *, const BasketLines::TCpqQuestion &) {
        asked = true;
        return std::optional<bool>(true);
    });
    // Left on, this would turn 7 into 10 for packs of 5; the transfer has to reset it and send 7.
    f.Basket().FRoundToPackSize = true; // as an earlier transfer left it
    // The strokes cover three cases: "1.5,0" is passed on as typed, "100 mm" is not a number text
    // and becomes empty, and "250" goes through unchanged.
    fill({listRow("7", "8012345", "DSBC-32-50", "DSBC-32", "", "1.5,0", "5"),
          listRow("3", "100", "ABC-12", "", "", "100 mm", "5"),
          listRow("2", "101", "AB | CD", "", "", "250", "1")});
    // The angle brackets check that the name is escaped before it is written into the page.
    PartListForm->SetListName(1, "Machine <A>");

    PartListForm->BtnAddPartslistToOnlineBasket->click();

    EXPECT_FALSE(asked) << "the shop asks nothing";
    EXPECT_FALSE(f.Basket().FRoundToPackSize);
    ASSERT_EQ(opener->opened.size(), 1);
    QFile page(opener->opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("Machine &lt;A&gt;"));
    // The number in a field name is the row's position, counted from 1: m_3 is the part number of
    // the third row, q_1 the quantity of the first.
    for (const char *input : {
             R"(<input name="q_1" value="7" type="hidden">)", // not rounded up
             R"(<input name="xm_1" value="1.5,0" type="hidden">)",
             R"(<input name="xm_2" value="" type="hidden">)", // not a number text
             R"(<input name="m_3" value="101" type="hidden">)",
             R"(<input name="xm_3" value="250" type="hidden">)",
         })
        EXPECT_TRUE(html.contains(input)) << input;
    // Three rows must not produce a fourth set of fields.
    EXPECT_FALSE(html.contains(R"(name="m_4")"));
}

// Three transfers of one list, with the dialog answered differently: OK with the rounding box set,
// OK with it clear, and closed without OK. Rounding must affect what is sent and leave the list as
// it is.
TEST_F(ListRunsWindow, TransferToTheConfiguratorBasket)
{
    TMainForm &f = start(kArticles);
    Settings->RB_CPQ->setChecked(true);
    std::vector<std::optional<bool>> answers = {true, false, std::nullopt};
    QList<BasketLines::TCpqQuestion> questions;
    BasketQuestion::SetAnswerer([&](QWidget *parent, const BasketLines::TCpqQuestion &q) {
        EXPECT_EQ(parent, PartListForm);
        questions << q;
        const std::optional<bool> a = answers.front();
        // The answers are used up in order, so the test allows three questions; the empty list at
        // the end has to return before it asks.
        answers.erase(answers.begin());
        return a;
    });
    QList<QJsonObject> bodies;
    server.expect("POST", kCartPath).replyWith([&](const fakes::ReceivedRequest &r) {
        bodies << parsed(r.body);
        return answerOf(201, "{}");
    });
    // The last value is the packaging unit. With rounding, 7 in packs of 5 becomes 10 and 2 in
    // packs of 1 stays 2. "5 pcs" is no plain number, so 3 is not rounded up to 5.
    fill({listRow("7", "8012345", "DSBC-32-50", "DSBC-32", "R1", "250", "5"),
          listRow("3", "100", "ABC-12", "", "", "", "5 pcs"),
          listRow("2", "101", "AB | CD", "", "", "", "1")});

    for (int run = 0; run < 3; ++run)
        PartListForm->BtnAddPartslistToOnlineBasketClick();

    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[0].Caption, f.Language().GetProgramString(25));
    EXPECT_EQ(questions[0].Title,
              "Transfer 3 positions to " + Settings->RB_CPQ->text() + " basket of JDOE");
    EXPECT_EQ(questions[0].Text, "Check below to round up the quantity to fit the packaging unit");
    EXPECT_EQ(questions[0].CheckBoxCaption, PartListForm->AdjusttoPackagingUnits->text());
    ASSERT_EQ(bodies.size(), 2) << "nothing was sent when the dialog was not closed with OK";
    // toInt gives 0 for a value that is not a number, so a quantity sent as text would fail the
    // comparisons below.
    const auto quantities = [](const QJsonObject &body) {
        QList<int> out;
        for (const QJsonValue &item : body["items"].toArray())
            out << item["quantity"].toInt();
        return out;
    };
    EXPECT_EQ(quantities(bodies[0]), QList<int>({10, 3, 2})) << "box set: 7 in packs of 5";
    EXPECT_EQ(quantities(bodies[1]), QList<int>({7, 3, 2})) << "box clear";
    const QJsonObject first = bodies[0]["items"].toArray()[0].toObject();
    EXPECT_EQ(first["orderCode1"], "DSBC-32");
    EXPECT_EQ(first["orderCode2"], "R1");
    // The comparison is with a JSON number: the row holds the text "250", which must be converted
    // before it is sent.
    EXPECT_EQ(first["xstroke"], 250);
    EXPECT_EQ(bodies[0]["Description"], PartListForm->ListName(1));
    EXPECT_EQ(column(PartsListColumn::Quantity), QStringList({"7", "3", "2"}))
        << "the list itself stays";
    // One message for each of the two transfers sent; the run closed without OK reports nothing.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, "3 position(s) successfully transferred to " +
                                    Settings->RB_CPQ->text() + " basket of JDOE");

    // An empty list: no question, nothing sent.
    fill({});
    PartListForm->BtnAddPartslistToOnlineBasketClick();
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(bodies.size(), 2);
}

} // namespace
