// The web configurator's window and entry over a stand-in browser: what the page posts,
// the close, the debug panels and the failures.
#include "FakeEmbeddedBrowser.h"
#include "core/forms/MessageDialogs.h"
#include "services/BrowserConfigurator.h"
#include "services/BrowserConfiguratorResult.h"
#include "services/RIZudBrowserUtils.h"
#include "services/WindowPlacement.h"
#include "services/forms/RIZudBrowserMain.h"
#include "services/forms/RIZudBrowserMainF.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the web configurator from its entry function down to the request filter and capture signals
// of a fake browser, with no web engine. A test sets the page script and calls configure(); the
// window opens, posts the call XML, and the script then plays the page's requests from the event
// loop. What the window accepted comes back as an Outcome. Browser maker, page script and message
// presenter are global state, so the fixture installs and clears them around each test. The script
// has to be set before configure(), which returns once the window is closed.
const QString kBase = QStringLiteral("http://127.0.0.1:4567/");
const QString kItems = QStringLiteral(
    "<?xml version=\"1.0\"?><Items><Item_Varko><MatNo>8000000</MatNo><SAP_Configuration>"
    "<OrderCode_01>DSBC-32-100-PPVA-N3</OrderCode_01><OrderCode_02>R3</OrderCode_02>"
    "</SAP_Configuration></Item_Varko></Items>");

// Builds the form body of a result. The field name stays plain while the XML is encoded, so an =
// or & inside the XML cannot be read as a field separator.
QByteArray xmlParam(const QString &xml)
{
    return "xmlParam=" + UrlEncodeForm(xml).toUtf8();
}

class EmbeddedConfigurator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records messages in place of real boxes, which would block the test. The lambda captures
        // this, so TearDown() has to remove it before the fixture is destroyed.
        MessageDialogs::SetPresenter(
            [this](QWidget *, const MessageDialogs::Message &m) { messages.append(m); });
    }
    void TearDown() override { MessageDialogs::SetPresenter({}); }

    struct Outcome
    {
        bool confirmed = false;
        QString productId, code1, code2, error;
    };
    // The entry as the main window runs it; `whileOpen` runs once the window is up.
    Outcome configure(std::function<void(TRIZudBrowser_MainFForm_Edge &)> whileOpen = {})
    {
        QTimer poll;
        if (whileOpen) {
            poll.setInterval(10);
            // The entry does not return while the window is open, so a test can reach the window
            // only from the event loop. The timer looks for a visible window of this type whose
            // browser member is set.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    auto *window = qobject_cast<TRIZudBrowser_MainFForm_Edge *>(w);
                    if (window && window->isVisible() && window->WebBrowser) {
                        // Stopped first, because whileOpen may run the event loop itself and a
                        // further tick would call it a second time.
                        poll.stop();
                        whileOpen(*window);
                        return;
                    }
                }
            });
            poll.start();
        }
        TWebBrowserConfigurator configurator;
        Outcome o;
        // The return value says whether a result was received, not whether it held any ids; those
        // and the error come back through the last four arguments.
        o.confirmed =
            RunBrowserConfigurator(configurator, false, kBase, "8000000", "AB&C", "", "EN", "US",
                                   "1000", "PRX", o.productId, o.code1, o.code2, o.error);
        return o;
    }

    FakeBrowsers browsers;
    QList<MessageDialogs::Message> messages;
};

TEST_F(EmbeddedConfigurator, ThePostedResultComesBackInTheCallersBuffers)
{
    // The page is opened with the form-encoded call XML.
    TFakeBrowser::page = [](TFakeBrowser &b) { b.post("http://localhost", xmlParam(kItems)); };
    const Outcome items = configure();
    ASSERT_EQ(TFakeBrowser::made().size(), 0u); // the window and its browser are gone
    EXPECT_TRUE(items.confirmed);
    EXPECT_EQ(items.productId, "8000000");
    EXPECT_EQ(items.code1, "DSBC-32-100-PPVA-N3");
    EXPECT_EQ(items.code2, "R3");

    struct Case
    {
        const char *why;
        QByteArray body;
        QString productId, code1, code2;
    };
    // Forty digits against an expected 31: the id is cut to what its buffer holds and not
    // rejected.
    const QString longId(40, u'9');
    const Case cases[] = {
        {"order id when the first code is empty",
         xmlParam("<Items><Item_Varko><MatNo>8000001</MatNo><SAP_Configuration><OrderCode_01/>"
                  "</SAP_Configuration><External_Configuration><Order_ID>C7654321</Order_ID>"
                  "</External_Configuration></Item_Varko></Items>"),
         "8000001", "C7654321", ""},
        {"parameters form",
         xmlParam("<Parameters><Product><Property Name=\"PRODUCTID\" Value=\"574321\"/>"
                  "<IDCODE1>VUVG-L14</IDCODE1><IDCODE2>Q</IDCODE2></Product></Parameters>"),
         "574321", "VUVG-L14", "Q"},
        {"encoded twice", "xmlParam=" + UrlEncodeForm(UrlEncodeForm(kItems)).toUtf8(), "8000000",
         "DSBC-32-100-PPVA-N3", "R3"},
        {"contentxml", "session=1&contentxml=" + UrlEncodeForm(kItems).toUtf8(), "8000000",
         "DSBC-32-100-PPVA-N3", "R3"},
        {"a product id longer than its buffer",
         xmlParam("<Parameters><Product><Property Name=\"PRODUCTID\" Value=\"" + longId +
                  "\"/></Product></Parameters>"),
         longId.left(31), "", ""},
        {"a result that does not parse", "xmlParam=%3CItems%3E%3Cbroken", "", "", ""},
    };
    for (const Case &c : cases) {
        // Replaces the script of the case before. Capturing c by reference holds, since
        // configure() returns before the loop moves on.
        TFakeBrowser::page = [&c](TFakeBrowser &b) { b.post("http://localhost/", c.body); };
        const Outcome o = configure();
        // Expected for the broken case too: %3CItems%3E%3Cbroken decodes to <Items><broken, which
        // gives three empty ids and no error.
        EXPECT_TRUE(o.confirmed) << c.why;
        EXPECT_EQ(o.productId, c.productId) << c.why;
        EXPECT_EQ(o.code1, c.code1) << c.why;
        EXPECT_EQ(o.code2, c.code2) << c.why;
        EXPECT_EQ(o.error, "") << c.why;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EmbeddedConfigurator, ThePageIsOpenedWithThePostOfTheCallXml)
{
    // Copied out of the browser inside the script, since the browser is destroyed before
    // configure() returns.
    std::vector<TFakeBrowser::Navigation> opened;
    TRequestAnswer ownServer{}, elsewhereOnThisMachine{};
    TFakeBrowser::page = [&](TFakeBrowser &b) {
        opened = b.navigations;
        // Host and port match kBase, so the filter lets this through. The next request goes to
        // port 631 instead of 4567 and has to be stopped.
        ownServer = b.request("GET", kBase + "cfp/style.css");
        elsewhereOnThisMachine = b.request("GET", "http://127.0.0.1:631/");
        // Asking for this page ends the window without a result; otherwise the run would wait for
        // a user to close it.
        b.request("GET", kBase + "cfp/onloadclose.html");
    };
    const Outcome o = configure();
    EXPECT_FALSE(o.confirmed);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].method, "POST");
    EXPECT_EQ(opened[0].url, QUrl(kBase + "cfp/npc-csl/NpcCsl.do"));
    EXPECT_EQ(opened[0].contentType, "application/x-www-form-urlencoded");
    // The expected body comes from the helpers themselves, so this checks that the arguments land
    // in the right places, not the encoding as such.
    EXPECT_EQ(opened[0].body, BrowserConfiguratorCallBody(BuildBrowserCallXml(
                                  "8000000", "AB&C", "", "", "EN", "US", "1000", "PRX")));
    EXPECT_EQ(ownServer, TRequestAnswer::Proceed);
    EXPECT_EQ(elsewhereOnThisMachine, TRequestAnswer::Block);
}

TEST_F(EmbeddedConfigurator, WithTheDebugPanelsTheWindowStaysAndExecuteAgainTakesTheNextResult)
{
    // Built directly and not through configure(), so the test keeps the window and can step
    // through two results.
    TRIZudBrowser_MainFForm_Edge w;
    const QString callXml = BuildBrowserCallXml("8000000", "", "", "", "EN", "US", "1000", "PRX");
    w.InitConfigurator(true, kBase + "cfp/npc-csl/NpcCsl.do", callXml);
    w.show();
    // Without a filter the fake answers Proceed and captures nothing, so the posts below have to
    // wait for both browser and filter.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return TFakeBrowser::last() && TFakeBrowser::last()->filter; }));
    TFakeBrowser &b = *TFakeBrowser::last();
    EXPECT_FALSE(w.PanelClose->isHidden());
    EXPECT_FALSE(w.PanelInput->isHidden());
    EXPECT_FALSE(w.PanelOutput->isHidden());
    // QPlainTextEdit returns its text with \n alone, so the \r\n of the call XML is reduced before
    // comparing.
    EXPECT_EQ(w.MemoInput->toPlainText(), QString(callXml).replace("\r\n", "\n"));

    // Capture means the filter took the request as the result. The fake delivers the body from a
    // zero timer, which is why the text is waited for.
    EXPECT_EQ(b.post("http://localhost/", xmlParam(kItems)), TRequestAnswer::Capture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ResultText().isEmpty(); }));
    QTest::qWait(300); // the close timer has run: the window stays
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(
        w.MemoOutput->toPlainText().startsWith("BeforeNavigate http://localhost/\n   <?xml"));
    // Until "Execute again" every request is stopped.
    EXPECT_EQ(b.post("http://localhost/", xmlParam("<Items/>")), TRequestAnswer::Block);

    // Arms the filter again, so the next post is captured where the one above was blocked.
    w.ButtonExecuteAgain->click();
    const QString second =
        QStringLiteral("<Items><Item_Varko><MatNo>8000002</MatNo></Item_Varko></Items>");
    EXPECT_EQ(b.post("http://localhost/", xmlParam(second)), TRequestAnswer::Capture);
    // Waits for the new number and not just for some text, which the first result could already
    // satisfy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ResultText().contains(u"8000002"); }));
    w.ButtonCloseWindow->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(ReadBrowserConfiguratorResult(ExtractPostedXml(w.ResultText())).ProductId, "8000002");

    // The window's place is kept for the next one.
    const std::optional<TWindowPlacement> kept =
        ReadWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, kBrowserWindowName);
    ASSERT_TRUE(kept.has_value());
    // The placement stores edges, so the width is right minus left.
    EXPECT_EQ(QPoint(kept->NormalLeft, kept->NormalTop), w.pos());
    EXPECT_EQ(kept->NormalRight - kept->NormalLeft, w.width());
}

TEST_F(EmbeddedConfigurator, APageThatNeverPostsStaysUntilTheUserClosesIt)
{
    TFakeBrowser::page = [](TFakeBrowser &) {};
    bool stayedAfterNo = false;
    const Outcome o = configure([&](TRIZudBrowser_MainFForm_Edge &w) {
        MessageDialogs::QueueAnswer({false});
        w.close();
        // Read here, since the window is gone once configure() returns.
        stayedAfterNo = w.isVisible();
        MessageDialogs::QueueAnswer({true});
        w.close();
    });
    EXPECT_TRUE(stayedAfterNo);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Question);
    EXPECT_EQ(messages[0].text, "Really close configurator?\r\n\r\nAll changes will be lost.");
    EXPECT_FALSE(o.confirmed);
    EXPECT_EQ(o.productId, "");
    EXPECT_EQ(o.error, "");
}

TEST_F(EmbeddedConfigurator, AnUnreadableResultEndsTheConfigurationWithTheMessage)
{
    TFakeBrowser::page = [](TFakeBrowser &b) {
        // The result's request is taken, but its body never arrives whole.
        b.request("POST", "http://localhost/");
        // The script calls request() and not post(), which would also send Captured. With the
        // browser as context, the timer is dropped if the browser is destroyed first.
        QTimer::singleShot(0, &b, [&b] { b.failCapture(); });
    };
    const Outcome o = configure();
    EXPECT_FALSE(o.confirmed);
    // The failure reaches the caller as error text and an unconfirmed run, unlike an unparsable
    // result, which counts as confirmed with empty ids.
    EXPECT_EQ(o.error, "A problem occured: The stream could not be read");
    EXPECT_EQ(o.code1, "");
}

TEST_F(EmbeddedConfigurator, WithoutAnEngineTheWindowSaysSoAndStaysEmpty)
{
    // Takes back the maker the fixture installed, so the window has nothing to make its browser
    // with.
    EmbeddedBrowser::SetMaker({});
    const Outcome o = configure([this](TRIZudBrowser_MainFForm_Edge &w) {
        // The error has to come first: an answer queued earlier could be used up by it instead of
        // by the question on closing.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }));
        MessageDialogs::QueueAnswer({true});
        w.close();
    });
    ASSERT_GE(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_FALSE(o.confirmed);
}

} // namespace
