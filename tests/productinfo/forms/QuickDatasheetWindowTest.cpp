/*
 * Runs the main window against a fake product data service and checks when the quick datasheet is
 * asked for, shown, dropped or refused. A click on a row starts a timer, the timer leads to a
 * background request, and its answer fills the grid's model; LoadQuickDatasheet instead does the
 * whole load before it returns. Tests therefore call start(), then either select() and settled(),
 * or LoadQuickDatasheet alone. The deployment overrides, the unit store, the exception presenter
 * and the list of shown errors are shared by the whole process, so the fixture sets or empties
 * them around each test.
 */
#include "app/PardexApplication.h"
#include "core/Deployment.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeProductDataService.h"
#include "platform/ConnectionState.h"
#include "platform/WorkPool.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "productinfo/forms/QuickDatasheetRequests.h"
#include "productinfo/forms/QuickDatasheetView.h"

#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using Operation = fakes::FakeProductDataService::Operation;
using Service = fakes::FakeProductDataService;

namespace {

// Given both to the fake service and to the ApiKey override, so the two sides agree on it.
const std::string kKey = "Key0123456789abcdefABCDEF0123456";

// The answer is fixed for the object's life; a test goes offline or online by putting a new object
// into the window's FConnectionState.
class FixedConnection : public IConnectionState
{
public:
    explicit FixedConnection(bool connected) : m_connected(connected) {}
    bool Connected() const override { return m_connected; }

private:
    bool m_connected;
};

// Reads the model rather than the painted grid, so it gives the rows even when the box is hidden
// or too low to show text. Without a datasheet the list is empty.
QStringList shownRows(const TMainForm &f)
{
    QStringList out;
    for (const TQuickDatasheetRow &row : f.QuickDatasheetPanel().FQuickDatasheetModel->Rows())
        out.append(row.Name + " = " + row.Value);
    return out;
}

class QuickDatasheetWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        // The base is set up first; everything after it must be in place before a test calls
        // start().
        MainFormFixture::SetUp();
        Deployment::setOverride("ApiBaseUrl", service.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        // The articles' pictures are not to be had: the panel goes on without them.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        // Messages are collected instead of being presented, so that a test can count them. The
        // lambda captures nothing, which is why the list is reached through a static function.
        TPardexApplication::SetExceptionPresenter(
            [](const QString &message) { shownErrors().append(message); });
        shownErrors().clear();
        PdhUnits().Clear();
        service.addUnit(Service::Unit("MM", "MM", 1, {{"EN", "mm"}}));
        // Only these three articles have a datasheet from the start. 8078 is in the result list
        // too but gets its attributes in the label test, and V-1 has none.
        for (int article : {8076, 8077, 8079}) {
            const QString tag = QString::number(article);
            service.addAttribute(article, Service::StringAttribute("COLOUR", 1, {{"EN", "Colour"}},
                                                                   {{"EN", "red " + tag}}));
            service.addAttribute(article,
                                 Service::NumericAttribute("STROKE", 2, "RANGE", "MM",
                                                           {{"EN", "Stroke"}}, "10", "20"));
            // The numbers give the features' places: the colour comes first and the stroke second,
            // the order in which the tests expect the rows.
            service.setTopFeatures(article, {{"COLOUR", 1}, {"STROKE", 2}});
        }
    }
    void TearDown() override
    {
        // The base goes first, so its own clean-up still runs with the overrides and the
        // collecting presenter in place.
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
        TPardexApplication::SetExceptionPresenter(nullptr);
        PdhUnits().Clear();
    }

    // The list outlives each fixture object, so SetUp empties it before a test looks at it.
    static QStringList &shownErrors()
    {
        static QStringList errors;
        return errors;
    }

    // The window with only these articles in its result list, its top panel open far enough
    // for the quick datasheet.
    TMainForm &start(bool connected = true)
    {
        // The order counts: the window is created, shown and activated first, and only then are
        // its connection state and rows replaced, so that nothing done at start-up overwrites
        // them.
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->resize(1200, 800);
        form->show();
        form->FormActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->FConnectionState = std::make_shared<FixedConnection>(connected);
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        // The rows are exchanged between BeginRebuild and EndRebuild. Clear() drops the old nodes,
        // so no node pointer from before may be used afterwards.
        model.BeginRebuild();
        model.Rows().Clear();
        for (const char *partNo : {"8076", "8077", "8078", "V-1", "8079"}) {
            TProductData d;
            d.PartNo = partNo;
            d.TypeCode = QStringLiteral("TYPE-") + partNo;
            // 8079 has no picture of its own.
            if (d.PartNo != u"8079")
                d.PictureName = QStringLiteral("P") + partNo;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        // 150 above the minimum height is well over the limit of 90 at which the grid stops
        // showing its text, as the last test checks. The rest of the splitter's height goes to the
        // lower part: with a minimum of 100 and a height of 700 the sizes are 250 and 450.
        const int open = form->PanelSubTop->minimumHeight() + 150;
        form->SplitterTop->setSizes({open, form->SplitterTop->height() - open});
        return *form;
    }

    // As a user selects an article: by clicking its row in the result list.
    void select(const QString &partNo)
    {
        TProductListModel &model = *form->FProductListModel;
        for (int i = 0; i < model.Rows().RootCount(); ++i) {
            const TProductNode *node = model.Rows().RootAt(i);
            if (node->Data.PartNo != partNo)
                continue;
            const QModelIndex index = model.IndexFromNode(node, ProductListColumns::kPartNo);
            // The row must be scrolled into view first, since the rectangle of a row outside the
            // viewport would make the click miss it.
            form->ProductList->scrollTo(index);
            QTest::mouseClick(form->ProductList->viewport(), Qt::LeftButton, {},
                              form->ProductList->visualRect(index).center());
            return;
        }
        // Reached only when no root row has the part number; the test is marked as failed but goes
        // on.
        ADD_FAILURE() << "no row " << partNo.toStdString();
    }

    // Until no quick datasheet is awaited any more.
    bool settled()
    {
        // Both halves are needed: while the timer still runs nothing is pending yet, so asking for
        // Pending() alone would end the wait before the request was made. It returns true at once
        // if nothing was started, and false after 30 seconds.
        return QTest::qWaitFor(
            [&] {
                return !form->QuickDatasheetPanel().TimerQuickDataSheet->isActive() &&
                       !form->QuickDatasheetPanel().FQuickDatasheetRequests->Pending();
            },
            30000);
    }

    Service service{kKey};
};

TEST_F(QuickDatasheetWindow, SelectingAnArticleShowsItsDatasheet)
{
    TMainForm &f = start();
    select("8076");
    EXPECT_TRUE(f.QuickDatasheetPanel()
                    .TimerQuickDataSheet->isActive()); // asked for only once the selection rests
    EXPECT_EQ(service.count(), 0);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.QuickDatasheetPanel().QuickDatasheet->isHidden());
    EXPECT_GT(f.QuickDatasheetPanel().QuickDatasheet->maximumHeight(), 0);
    // The stroke's text is put together from the range's two values, 10 and 20, and the English
    // text of the unit MM set up in SetUp.
    EXPECT_EQ(shownRows(f), (QStringList{"Colour = red 8076", "Stroke = 10 \u2026 20 mm"}));
    ASSERT_TRUE(f.QuickDatasheetPanel().CurrentPdhDatasheet);
    EXPECT_EQ(f.QuickDatasheetPanel().CurrentPdhDatasheet->GetFeatureCount(), 2);
    // The last request's body is parsed to see that the texts are asked for in the window's own
    // language.
    const auto received = service.received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(received.back().body))
                  .object()
                  .value("variables")
                  .toObject()
                  .value("lang")
                  .toString(),
              f.Language().FLanguageCode);
    EXPECT_FALSE(f.Start().FWebServicesFailed);
    EXPECT_TRUE(service.noMismatches());
}

// An article without a picture of its own gets its quick datasheet too.
TEST_F(QuickDatasheetWindow, AnArticleWithoutAPictureShowsItsDatasheet)
{
    TMainForm &f = start();
    select("8079");
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownRows(f).value(0), "Colour = red 8079");
    // Exactly one request: the lacking picture neither prevents the datasheet nor makes it load
    // twice.
    EXPECT_EQ(service.count(Operation::Attributes), 1);
}

// A datasheet asked for here and now is always left: a service that pages for ever ends
// with its failure, and Esc leaves one that does not answer without marking the service.
TEST_F(QuickDatasheetWindow, ADatasheetAskedForAtOnceCanAlwaysBeLeft)
{
    TMainForm &f = start();
    service.pageForever(Operation::Attributes);
    f.LoadQuickDatasheet("8076");
    EXPECT_TRUE(f.Start().FWebServicesFailed);
    // The paging is cut off after 100 requests, and the pages read until then are not shown as a
    // datasheet.
    EXPECT_EQ(service.count(Operation::Attributes), 100);
    EXPECT_FALSE(f.QuickDatasheetPanel().CurrentPdhDatasheet);

    // The mark left by the first half has to go, since a window that carries it does not ask the
    // service again.
    f.Start().FWebServicesFailed = false;
    service.clearFaults();
    service.answerLate(Operation::Attributes, 90s);
    const QObject scope;
    // The key press arrives while LoadQuickDatasheet is still waiting, so that wait has to go on
    // handling events. The scope object drops the timer if the test ends before it fires.
    QTimer::singleShot(200, &scope, [&] { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_THROW(f.LoadQuickDatasheet("8077"), ECallAbandoned);
    EXPECT_FALSE(f.Start().FWebServicesFailed);
    EXPECT_FALSE(f.QuickDatasheetPanel().CurrentPdhDatasheet);
}

TEST_F(QuickDatasheetWindow, ALaterSelectionSupersedesAnUnfinishedRequest)
{
    TMainForm &f = start();
    service.answerLate(Operation::Attributes, 500ms);
    select("8076");
    // Waits until the first request has reached the service; otherwise the second click would
    // merely replace a selection whose timer was still running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(Operation::Attributes) == 1; }, 30000));
    // The user goes on while the first answer is awaited; the second comes first.
    service.clearFaults();
    select("8077");
    EXPECT_EQ(f.LabelPartNo->text(), "8077");
    EXPECT_TRUE(shownRows(f).isEmpty()); // nothing of the article before meanwhile
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownRows(f).value(0), "Colour = red 8077");
    // 600 ms is longer than the 500 ms delay of the first answer, so that answer has had its time
    // to arrive before the checks below.
    QTest::qWait(600); // the first answer comes late, and is dropped
    EXPECT_EQ(service.count(Operation::Attributes), 2);
    EXPECT_EQ(shownRows(f).value(0), "Colour = red 8077");
    EXPECT_EQ(f.QuickDatasheetPanel().CurrentPdhDatasheet->GetFeature(0).GetValue(0).Text,
              "red 8077");
}

TEST_F(QuickDatasheetWindow, AnAnswerWaitsWhileTheWindowWaitsForAnotherRequest)
{
    TMainForm &f = start();
    service.answerLate(Operation::Attributes, 100ms);
    select("8076");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(Operation::Attributes) == 1; }, 30000));
    // The answer comes while the window's code waits for a web request of its own: it is
    // shown once that code has gone back to the event loop, not in the middle of it. The
    // request lasts until the answer has reached the window: the datasheet's worker is done
    // and what it posted to the window has been delivered.
    std::atomic<bool> delivered = false;
    // Fires in the window's thread while ServiceCall::Run waits there, which is why the flag it
    // shares with the call's function is atomic.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The pool has to be idle before the posted events are sent, or the worker might post its
        // answer after them. The call below must not count as a thread of this pool, or the timer
        // would never get past this line.
        if (WorkPool::Instance()->activeThreadCount() > 0)
            return;
        QCoreApplication::sendPostedEvents();
        delivered = true;
        watch.stop();
    });
    watch.start(10);
    ServiceCall::Run([&delivered] {
        // At most 3000 rounds of 10 ms, so a missing answer ends the wait after about 30 seconds
        // and fails the check below instead of hanging.
        for (int i = 0; i < 3000 && !delivered; ++i)
            std::this_thread::sleep_for(10ms);
    });
    EXPECT_TRUE(delivered);
    // The answer has been delivered by now, yet the rows stay empty until settled() lets the event
    // loop run.
    EXPECT_TRUE(shownRows(f).isEmpty());
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownRows(f).size(), 2);
}

TEST_F(QuickDatasheetWindow, AFailingServiceIsNotAskedAgain)
{
    struct Case
    {
        const char *why;
        std::function<void()> fault;
    };
    // Three ways to fail although the service is reached: an HTTP error, an answer that reports
    // errors, and a body that is not JSON.
    const Case cases[] = {
        {"error status", [&] { service.failWith(Operation::Attributes, 503); }},
        {"GraphQL errors", [&] { service.answerGraphQLErrors(Operation::Attributes, "down"); }},
        {"garbage", [&] { service.answerGarbage(Operation::Attributes, "<html>Bad gateway"); }},
    };
    for (const Case &c : cases) {
        // Each case starts without the fault of the one before and with a new window, as the
        // failure mark is kept by the window.
        service.clearFaults();
        c.fault();
        TMainForm &f = start();
        select("8076");
        ASSERT_TRUE(settled()) << c.why;
        EXPECT_TRUE(f.Start().FWebServicesFailed) << c.why;
        EXPECT_TRUE(shownRows(f).isEmpty()) << c.why;
        // The empty box takes no room under the article's actions.
        EXPECT_EQ(f.QuickDatasheetPanel().QuickDatasheet->maximumHeight(), 0) << c.why;
        EXPECT_TRUE(shownErrors().isEmpty()) << c.why; // no message for the service's failure
        // Counted after the first failure: two further clicks and one direct load must leave the
        // number unchanged.
        const int asked = service.count();
        for (const char *partNo : {"8077", "8078"}) {
            select(partNo);
            ASSERT_TRUE(settled()) << c.why;
        }
        f.LoadQuickDatasheet("8076");
        EXPECT_EQ(service.count(), asked) << c.why;
        EXPECT_TRUE(shownRows(f).isEmpty()) << c.why;
        close();
    }
}

TEST_F(QuickDatasheetWindow, OtherFailuresAreShownAndDoNotMarkTheServices)
{
    TMainForm &f = start();
    // Set after the window has started and still effective for the next request. A refused
    // connection gives no answer at all, so it is shown as one message and does not mark the
    // services as failed.
    Deployment::setOverride("ApiBaseUrl", fakes::refusingUrl());
    select("8076");
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.Start().FWebServicesFailed);
    EXPECT_EQ(shownErrors().size(), 1);
}

TEST_F(QuickDatasheetWindow, NothingIsAskedWithoutAConnectionOrForAPartNumberTheServiceCannotKnow)
{
    TMainForm &f = start();
    select("8076");
    ASSERT_TRUE(settled());
    ASSERT_EQ(shownRows(f).size(), 2);
    // Neither the selection made offline nor V-1 made online may raise this number. The connection
    // is restored before V-1 is selected, so the part number alone has to hold the request back.
    const int asked = service.count();

    f.FConnectionState = std::make_shared<FixedConnection>(false);
    select("8077");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownRows(f).isEmpty()); // the previous article's rows are not kept
    EXPECT_FALSE(f.QuickDatasheetPanel().CurrentPdhDatasheet);

    f.FConnectionState = std::make_shared<FixedConnection>(true);
    select("V-1");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownRows(f).isEmpty());
    EXPECT_EQ(service.count(), asked);
    EXPECT_TRUE(shownErrors().isEmpty());
}

TEST_F(QuickDatasheetWindow, LoadingAtOnceFillsTheLabelPairsUnderThePhoto)
{
    TMainForm &f = start();
    // The photo panel laid out for a photo of 200 x 100.
    f.Detail().ImagePICHiRes->resize(200, 100);
    f.Detail().PanelPhotoHiRes->resize(230, 130);
    f.Detail().LayoutPhotoHiResPanel();
    QWidget *panel = f.Detail().PanelPhotoHiRes;
    // The labels are used from index 1 in pairs: the name of feature k is label 2k-1 and its value
    // label 2k. Feature 3 thus has labels 5 and 6, and the fifth and last pair is 9 and 10.
    const auto label = [&](int n) {
        return f.Detail().QuickDatasheetLabels[static_cast<size_t>(n)];
    };
    for (int i = 3; i <= 7; ++i)
        service.addAttribute(8078,
                             Service::StringAttribute(QStringLiteral("F%1").arg(i), i,
                                                      {{"EN", QStringLiteral("Feature %1").arg(i)}},
                                                      {{"EN", QStringLiteral("v%1").arg(i)}}));
    service.addAttribute(8078, Service::StringAttribute("EMPTY", 3, {{"EN", "Empty"}}, {}));
    service.addAttribute(
        8078, Service::StringAttribute("COLOUR", 1, {{"EN", "Colour"}}, {{"EN", "red"}}));
    // The same attribute a second time with another value: the two become one feature with two
    // values, not two rows.
    service.addAttribute(
        8078, Service::StringAttribute("COLOUR", 1, {{"EN", "Colour"}}, {{"EN", "blue"}}));
    service.setTopFeatures(
        8078, {{"COLOUR", 1}, {"EMPTY", 2}, {"F3", 3}, {"F4", 4}, {"F5", 5}, {"F6", 6}, {"F7", 7}});

    f.LoadQuickDatasheet("8078");
    // The grid holds every feature, two values on two lines of one row.
    EXPECT_EQ(shownRows(f).size(), 7);
    EXPECT_EQ(shownRows(f).value(0), "Colour = red\r\nblue");
    // The labels the first five: the empty feature hides its pair, and the next pair takes
    // its place.
    const int top = f.Detail().ImagePICHiRes->height() + 10;
    EXPECT_EQ(label(1)->text(), " Colour");
    EXPECT_EQ(label(2)->text(), "red\nblue");
    EXPECT_EQ(label(1)->y(), top);
    EXPECT_EQ(label(2)->y(), top + 19);
    EXPECT_GE(label(2)->height(), 2 * label(2)->fontMetrics().height());
    EXPECT_EQ(label(2)->toolTip(), "Colour\r\nred\r\nblue");
    EXPECT_TRUE(label(3)->isHidden());
    EXPECT_TRUE(label(4)->text().isEmpty());
    EXPECT_EQ(label(5)->text(), " Feature 3");
    // One value label and one name line below the top, with nothing added for the hidden second
    // pair. If the two-line value is 32 high, this is 110 + 32 + 19 = 161.
    EXPECT_EQ(label(5)->y(), top + label(2)->height() + 19);
    EXPECT_EQ(label(9)->text(), " Feature 5");
    // The stored position is the lower edge of the last value label, and the panel ends 5 below
    // it.
    EXPECT_EQ(f.QuickDatasheetPanel().FQuickDatasheetLabelTop,
              label(10)->y() + label(10)->height());
    EXPECT_EQ(panel->height(), f.QuickDatasheetPanel().FQuickDatasheetLabelTop + 5);

    // The next article empties the labels before it is asked for.
    service.failWith(Operation::Attributes, 500);
    // The request fails, so nothing new is filled in and any text left in the labels would be that
    // of 8078.
    f.LoadQuickDatasheet("8076");
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(label(n)->text().isEmpty()) << n;
        EXPECT_TRUE(label(n)->isHidden()) << n;
    }
}

TEST_F(QuickDatasheetWindow, RowsAreAsHighAsTheirValuesAndShowNoTextWhileThePanelIsClosed)
{
    TMainForm &f = start();
    f.QuickDatasheetPanel().QuickDatasheet->show();
    // The rows go straight into the model, so this test needs no request.
    f.QuickDatasheetPanel().FQuickDatasheetModel->SetRows({{"One", "a"}, {"Two", "a\r\nb"}});
    auto *delegate = f.QuickDatasheetPanel().QuickDatasheet->itemDelegate();
    const QStyleOptionViewItem option;
    const int one =
        delegate->sizeHint(option, f.QuickDatasheetPanel().FQuickDatasheetModel->index(0, 0))
            .height();
    const int two =
        delegate->sizeHint(option, f.QuickDatasheetPanel().FQuickDatasheetModel->index(1, 0))
            .height();
    const int line = f.QuickDatasheetPanel().QuickDatasheet->fontMetrics().height();
    // A row is its number of text lines times the line height, plus 1: with a line height of 15,
    // one line gives 16 and two give 31.
    EXPECT_EQ(one, line + 1);
    EXPECT_EQ(two, 2 * line + 1);
    // The value's column asks for the same height as the name's, so both cells of a row agree.
    EXPECT_EQ(delegate->sizeHint(option, f.QuickDatasheetPanel().FQuickDatasheetModel->index(1, 1))
                  .height(),
              two);

    auto *look = qobject_cast<TQuickDatasheetDelegate *>(delegate);
    ASSERT_TRUE(look);
    // The limit is tested from both sides: 91 above the minimum height still shows the text, 90 no
    // longer does.
    f.PanelSubTop->resize(f.PanelSubTop->width(), f.PanelSubTop->minimumHeight() + 91);
    EXPECT_TRUE(look->Look().TextShown);
    EXPECT_EQ(look->Look().GridLines, QColor(0xC0, 0xC0, 0xC0));
    f.PanelSubTop->resize(f.PanelSubTop->width(), f.PanelSubTop->minimumHeight() + 90);
    EXPECT_FALSE(look->Look().TextShown);
}

} // namespace
