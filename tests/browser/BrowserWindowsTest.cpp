// The web configurator and the CAD preview on the program's web engine, against the fake
// server as the maker's web base.
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeConfiguratorPage.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "services/BrowserConfigurator.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/MainFormCadPreview.h"
#include "services/forms/RIZudBrowserMain.h"
#include "services/forms/RIZudBrowserMainF.h"
#include "services/forms/UnitCADPreview.h"
#include "support/X11Display.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The one result both confirming tests use: MatNo has to come back as the article number and
// OrderCode_01 as the first order code. OrderCode_02 is an empty element.
const std::string kItems =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Varko><MatNo>8000000</MatNo>"
    "<SAP_Configuration><OrderCode_01>DSBC-32-100-PPVA-N3</OrderCode_01><OrderCode_02/>"
    "</SAP_Configuration></Item_Varko></Items>";

// The page of the preview, as the maker's server sends it.
fakes::FakeAnswer previewStub(const fakes::ReceivedRequest &request)
{
    // The body repeats the request target, and the icon is an inline empty data address, so the
    // engine has no icon to fetch from the server. The preview test needs that, as it takes the
    // last request received for the page's own.
    fakes::FakeAnswer a;
    a.contentType = "text/html; charset=utf-8";
    a.body = "<!DOCTYPE html><html><head><link rel=\"icon\" href=\"data:,\"></head>"
             "<body><h1>3D preview</h1><p>" +
             request.target + "</p></body></html>";
    return a;
}

// A configurator window that is still open after the time a test gives it is closed (the
// test then fails), so that no test waits for ever.
class Watchdog
{
public:
    // The timer fires inside the event loop of the blocking configurator call, so the object has
    // to be made before that call. Leaving the test destroys the timer, and a window closed in
    // time never sees it fire.
    explicit Watchdog(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            // The window is created inside the call under test and no test holds a pointer to it,
            // so it is looked for among all top-level widgets. Hidden ones are passed over: they
            // have already been closed.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *c = qobject_cast<TRIZudBrowser_MainFForm_Edge *>(w);
                    c && c->isVisible()) {
                    ADD_FAILURE() << "the configurator window did not close by itself";
                    c->ButtonCloseWindowClick();
                }
            }
        });
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

class BrowserWindows : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        // The skip leaves SetUp before the base class has set up anything, and the test body is
        // then not run.
        if (!X11Display::Running())
            GTEST_SKIP() << X11Display::SkipReason().toStdString();
        MainFormFixture::SetUp();
        // Set before start() calls create(). The form gets the fake client but a real web engine
        // configurator. The client is shared with the fixture, so a test can still teach it
        // answers once the form exists.
        beforeCreate = [this](TMainForm &f) {
            f.Search().FMaterialInfoClient = mis;
            f.Configurator().FBrowserConfigurator = std::make_shared<TWebBrowserConfigurator>();
        };
    }

    // The window with a configurable article and another one, the first one shown, the
    // fake server as its web base.
    TMainForm &start()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // Stopped after the activation, so that a pending timeout cannot work on the list while
        // the two rows below are put in by hand.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        // The rows are changed directly in the store behind the model, so the change has to stand
        // between BeginRebuild and EndRebuild. The two articles differ in their part number only.
        model.BeginRebuild();
        model.Rows().Clear();
        for (const char *partNo : {"8000000", "8000001"}) {
            TProductData d;
            d.PartNo = QString::fromLatin1(partNo);
            d.TypeCode = QStringLiteral("DSBC-32");
            d.ButtonCode = QStringLiteral("F");
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        // These three values make up the preview address: the base "/" and "us/en" lead to
        // "/us/en/cax/cad-preview/", and "&cid=pardex" stands unchanged between identCode2 and
        // caller.
        form->Language().FWebBase = server.url("/");
        form->Language().FLocaleSegment = QStringLiteral("us/en");
        form->User().FAnalyticsParam = QStringLiteral("&cid=pardex");
        return *form;
    }
    // The article shown as a click on its row shows it: the only row selected.
    void show(const QString &partNo, const QString &id1)
    {
        // Without this the row of an earlier call could stay selected beside the new one. A failed
        // ASSERT below leaves only this helper, not the test that called it.
        form->ProductList->clearSelection();
        ASSERT_TRUE(form->Search().SearchProduct(partNo, true));
        // Set after the search, so that the field holds the given code whatever the search has put
        // there.
        form->EditID1->setText(id1);
    }
    std::vector<std::string> previewTargets() const
    {
        // The path is compared without the query, while the whole target with its query is
        // returned. Requests for other addresses do not count, so the size tells how often the
        // preview page was loaded.
        std::vector<std::string> targets;
        for (const fakes::ReceivedRequest &r : server.received())
            if (r.path == "/us/en/cax/cad-preview/")
                targets.push_back(r.target);
        return targets;
    }

    fakes::FakeHttpServer server;
    std::shared_ptr<fakes::FakeMaterialInfoClient> mis =
        std::make_shared<fakes::FakeMaterialInfoClient>();
};

TEST_F(BrowserWindows, AnArticleConfiguredInThePageComesBackToTheSearchField)
{
    TMainForm &f = start();
    show("8000000", "DSBC-32-100");
    mis->know("DSBC-32-100", "", {"8000000", "", "DSBC-32-100", ""});
    // The reply below holds the page by reference, so its settings can be made first and it has to
    // live until the window has closed.
    fakes::ConfiguratorPage page;
    page.resultXml = kItems;
    server.expect("POST", "/cfp/npc-csl/NpcCsl.do")
        .header("Content-Type", "application/x-www-form-urlencoded")
        .bodyMatches("the form-encoded call XML of the shown article",
                     [](const std::string &body) {
                         // The call XML is one value of the form-encoded body, so it is taken out
                         // before its elements are compared. HEADMATNO and ORDERCODE_01 have to be
                         // those of the article put in by show().
                         const std::string xml = fakes::CallXmlOfBody(body);
                         return fakes::ElementText(xml, "HEADMATNO") == "8000000" &&
                                fakes::ElementText(xml, "ORDERCODE_01") == "DSBC-32-100" &&
                                fakes::ElementText(xml, "POST_URL") == "http://localhost" &&
                                fakes::ElementText(xml, "CALLERID") == "PRX";
                     })
        .replyWith([&page](const fakes::ReceivedRequest &r) { return page.answer(r); });

    // The window shows the page, which posts its result at once; the window closes by itself.
    const Watchdog watchdog(30000);
    // Returns only when the window has closed, which is why the results can be checked straight
    // away without waiting.
    f.Configurator().BtnConfigureClick();
    EXPECT_EQ(f.EditID1->text(), "DSBC-32-100-PPVA-N3");
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_TRUE(messages.isEmpty());
    // A wait cursor left behind would show here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BrowserWindows, AResultPostedByTheScriptIsTakenAsWell)
{
    fakes::ConfiguratorPage page;
    page.resultXml = kItems;
    page.fetches = true;
    server.expect("POST", "/cfp/npc-csl/NpcCsl.do").replyWith([&page](const auto &r) {
        return page.answer(r);
    });
    // The configurator is called directly, without start() and the main form, so the outputs can
    // be checked as they leave the call.
    TWebBrowserConfigurator configurator;
    QString productId, code1, code2, error;
    const Watchdog watchdog(30000);
    EXPECT_TRUE(RunBrowserConfigurator(configurator, false, server.url("/"), "8000000", "", "",
                                       "EN", "US", "1000", "PRX", productId, code1, code2, error));
    EXPECT_EQ(productId, "8000000");
    EXPECT_EQ(code1, "DSBC-32-100-PPVA-N3");
    EXPECT_EQ(error, "");
}

TEST_F(BrowserWindows, ThePagesCancelClosesTheWindowAndNothingElseOfThisMachineIsReached)
{
    // Another server of the user's machine, which the page tries to reach.
    fakes::FakeHttpServer local;
    fakes::ConfiguratorPage page;
    page.cancels = true;
    page.extraHtml = "<img src=\"" + local.url("/probe.png").toStdString() +
                     "\"><img src=\"/pixel.png?next=http://localhost\">";
    server.expect("POST", "/cfp/npc-csl/NpcCsl.do").replyWith([&page](const auto &r) {
        return page.answer(r);
    });
    // A picture of the page's own server whose query names the loop-back address loads.
    server.expect("GET", "/pixel.png").reply(404, "");

    TWebBrowserConfigurator configurator;
    // The outputs start with a text of their own, so that an untouched value can be told from an
    // emptied one. A cancel returns false but is no error, so the error text has to stay empty.
    QString productId = "old", code1 = "old", code2 = "old", error;
    const Watchdog watchdog(30000);
    EXPECT_FALSE(RunBrowserConfigurator(configurator, false, server.url("/"), "8000000", "AB", "",
                                        "EN", "US", "1000", "PRX", productId, code1, code2, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(productId, "old"); // nothing confirmed: the outputs are not touched
    EXPECT_TRUE(local.received().empty());
    EXPECT_TRUE(server.allExpectationsMet());
    // The cancel is to be handled in the window, so no address with this word may get as far as
    // the server.
    for (const fakes::ReceivedRequest &r : server.received())
        EXPECT_EQ(r.target.find("onloadclose"), std::string::npos) << r.target;
}

TEST_F(BrowserWindows, ThePreviewShowsTheShownArticleAndLoadsAgainWhenShownAgain)
{
    TMainForm &f = start();
    // The space in the code shows the encoding: it has to arrive as %20 in the address but stays a
    // space in the window title.
    show("8000000", "AB C");
    server.expect("GET", "/us/en/cax/cad-preview/").replyWith(previewStub);

    QToolButton *button = f.CadPreview().ButtonCADPreview;
    button->click();
    TFormCADPreview *preview = f.CadPreview().Window();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    // The page loads asynchronously, so the request is waited for. ASSERT is needed because the
    // next line reads the first element.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewTargets().size() == 1; }, 20000));
    EXPECT_EQ(previewTargets()[0],
              "/us/en/cax/cad-preview/?part=8000000&identCode1=AB%20C&identCode2=&cid=pardex"
              "&caller=pr");
    EXPECT_EQ(server.received().back().header("User-Agent"), UserAgentText.toStdString());
    EXPECT_EQ(preview->windowTitle(), "8000000 | AB C");
    EXPECT_EQ(button->text(), "\u25C4\n3D\n\u25C4");

    // The same button hides the window again and its arrows turn round. The window is only hidden,
    // so the pointer stays usable for the second part.
    button->click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(button->text(), "\u25BA\n3D\n\u25BA");
    // The article changes while the preview is hidden. Showing the window then has to load the
    // page for the new article, which makes two requests in all.
    show("8000001", "XY-1");
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewTargets().size() == 2; }, 20000));
    EXPECT_EQ(previewTargets()[1],
              "/us/en/cax/cad-preview/?part=8000001&identCode1=XY-1&identCode2=&cid=pardex"
              "&caller=pr");
    EXPECT_TRUE(server.allExpectationsMet());
    preview->hide();
}

} // namespace
