// The configurator actions of the main window, with the gateway's services on a fake
// server, the material information, the offline components and the web configurator as
// stand-ins.
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeConfigurationServices.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "fakes/FakeOfflineComponents.h"
#include "platform/Exceptions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/BrowserConfigurator.h"
#include "services/forms/ConfiguratorCalls.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Endpoint = fakes::FakeConfigurationServices::Endpoint;
// The fake gateway is built with this key and SetUp gives the same one to the deployment settings,
// so both sides have to go on using the one constant.
const std::string kKey = "Key0123456789abcdefABCDEF0123456";

std::string text(const QString &s)
{
    return s.toStdString();
}

// Stands in for the desktop: nothing is launched, and each OpenUrl call leaves its file path in
// opened, including a call that is told to fail.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        // Keeps the plain path without the file scheme, which is the form the tests build from the
        // temporary folder. A URL that is not a local file would be recorded as an empty string.
        opened.append(url.toLocalFile());
        return opens;
    }
    QString BrowserProgram(int) override { return QString(); }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    // Set to false, this plays a desktop that refuses the document; the window then has to report
    // it in a message.
    bool opens = true;
    QStringList opened;
};

// The web configurator: answers as told and records how it was called.
class FakeBrowserConfigurator : public IBrowserConfigurator
{
public:
    // Returned by Main as it stands. The tests keep 1 where the answer is to be taken over and set
    // 0 where only the values passed in matter.
    int result = 1;
    QString productId, code1, code2;
    // A text here makes Main throw an Exception with that message instead of filling the buffers;
    // empty means a normal answer.
    QString raises;
    QList<TBrowserConfiguratorCall> calls;

    // Works in three steps: note the call, throw if told to, otherwise fill the caller's three
    // buffers. On a throw the buffers stay untouched.
    int Main(const TBrowserConfiguratorCall &call, char16_t *id, int idSize, char16_t *c1,
             int c1Size, char16_t *c2, int c2Size) override
    {
        // Noted before the possible throw, so a call that fails is counted as well.
        calls.append(call);
        if (!raises.isEmpty())
            throw Exception(raises);
        // Each size counts UTF-16 units including the terminator, so it has to be at least 1. With
        // 32 units and a text of 40, n becomes 31: 31 units are copied and the zero goes to index
        // 31, the last one.
        const auto put = [](const QString &s, char16_t *buffer, int size) {
            const int n = std::min<int>(static_cast<int>(s.size()), size - 1);
            std::copy_n(reinterpret_cast<const char16_t *>(s.utf16()), n, buffer);
            buffer[n] = 0;
        };
        put(productId, id, idSize);
        put(code1, c1, c1Size);
        put(code2, c2, c2Size);
        return result;
    }
};

// One line of the result list. The button code decides how an article is checked: the tests see
// "F" checked by its code fields, "X" by its type code with the length put in, and an empty one
// not at all.
struct Row
{
    QString partNo;
    QString typeCode;
    QString buttonCode;
};

class ConfiguratorWindow : public MainFormFixture
{
protected:
    // Pins the Windows language the fixture reports, so the tests do not depend on the machine
    // they run on.
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The overrides are set before any test calls start(), so the window already finds the
        // fake gateway when it is built.
        Deployment::setOverride("ApiBaseUrl", gateway.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        // Only stored here; the window does not exist yet. The pointers are shared, so a test can
        // still change an answer or read a recording after the window has taken them.
        beforeCreate = [this](TMainForm &f) {
            f.Search().FMaterialInfoClient = mis;
            f.Clipboard().FLinkOpener = opener;
            f.Configurator().FBrowserConfigurator = browser;
        };
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        // The overrides are static and outlive the fixture; left in place they would point later
        // tests to a gateway that is gone.
        Deployment::clearOverrides();
    }

    // The window with these rows in its result list, the first one shown.
    TMainForm &start(const std::vector<Row> &rows = {{"8000000", "AB-12", "F"},
                                                     {"8000001", "AB-13", "F"},
                                                     {"9000000", "DSBC-32-    -PPVA", "X"},
                                                     {"7000000", "VALVE-1", ""}})
    {
        create();
        // The range is chosen before FormActivate, so the activation already runs with it.
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // Documents go to a directory of this test alone, which QTemporaryDir removes together
        // with the fixture.
        form->Start().FTempFolder = temp.path() + u'/';
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        // The rows are replaced between BeginRebuild and EndRebuild, so the view learns of the
        // change as one rebuild; show() may search only after the end.
        model.BeginRebuild();
        model.Rows().Clear();
        for (const Row &r : rows) {
            TProductData d;
            d.PartNo = r.partNo;
            d.TypeCode = r.typeCode;
            d.ButtonCode = r.buttonCode;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        // Needs at least one row. A failed assertion inside show() leaves only show(), so start()
        // still returns the window and the test carries on with the failure recorded.
        show(rows.front().partNo);
        return *form;
    }
    // Shows the article with these codes in the fields.
    void show(const QString &partNo, const QString &id1 = {}, const QString &id2 = {},
              bool id2Shown = false)
    {
        // The search comes first and the fields are filled afterwards, so whatever the search
        // writes into them, the codes passed in are what the action finds.
        ASSERT_TRUE(form->Search().SearchProduct(partNo, true)) << text(partNo);
        form->EditID1->setText(id1);
        form->EditID2->setText(id2);
        // Visibility is set apart from the text, which lets a test leave a stale code in a hidden
        // ID2.
        form->EditID2->setVisible(id2Shown);
        // Cleared last, so a count of messages after the next action covers that action alone.
        messages.clear();
    }
    // Gives an empty string when no product has the focus, so a comparison fails instead of
    // following a null pointer.
    QString focused() const
    {
        const TProductNode *n = form->Search().FocusedProductNode();
        return n ? n->Data.PartNo : QString();
    }
    // The picture on the check button carries the result: 11 for a valid configuration, 10 for an
    // invalid one.
    int checkImage() const { return TMainForm::ImageIndex(form->BtnCheckConfiguration); }
    QString header(int column) const
    {
        return form->FProductListModel->headerData(column, Qt::Horizontal).toString();
    }
    // Collects the bodies sent to one endpoint in the order they arrived. The gateway keeps its
    // requests for the whole test, so later steps compare with an earlier count or look at a
    // particular index.
    std::vector<std::string> bodies(Endpoint endpoint) const
    {
        std::vector<std::string> b;
        for (const fakes::ReceivedRequest &r : gateway.received())
            if (r.path == fakes::FakeConfigurationServices::PathOf(endpoint))
                b.push_back(r.body);
        return b;
    }
    // No hourglass is left, neither on the screen nor on the window.
    void expectNoHourglass() const
    {
        // Qt keeps the application's override cursor apart from a widget's own cursor, so clearing
        // one would not clear the other; both are looked at.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_NE(form->cursor().shape(), Qt::WaitCursor);
    }

    // Built with the fixture and therefore already there in SetUp, which asks it for its base URL.
    fakes::FakeConfigurationServices gateway{kKey};
    std::shared_ptr<fakes::FakeMaterialInfoClient> mis =
        std::make_shared<fakes::FakeMaterialInfoClient>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<FakeBrowserConfigurator> browser = std::make_shared<FakeBrowserConfigurator>();
    QTemporaryDir temp;
};

// --- check ---------------------------------------------------------------------------------

TEST_F(ConfiguratorWindow, CheckOnline)
{
    TMainForm &f = start();
    // The codes come first, then the answer: part number and both codes. AB-12 comes back as
    // AB-12-N, which lets the test tell a normalised code from an echo of the one sent.
    gateway.knowConfiguration("AB-12", "", {"8000000", "AB-12-N", ""});
    gateway.knowConfiguration("AB-13", "Z1", {"8000001", "AB-13", "Z1"});

    // A hidden ID2 holding text sends ID1 alone; the normalised code is reported under the
    // type column's header.
    show("8000000", "AB-12", "STALE", false);
    f.Configurator().BtnCheckConfigurationClick();
    // Asserted rather than expected, since the next lines index the first body.
    ASSERT_EQ(bodies(Endpoint::Check).size(), 1u);
    EXPECT_EQ(bodies(Endpoint::Check)[0].find("STALE"), std::string::npos);
    // The element itself has to be absent, not just its text: an empty ORDERCODE_02 would fail
    // here too.
    EXPECT_EQ(bodies(Endpoint::Check)[0].find("ORDERCODE_02"), std::string::npos);
    EXPECT_EQ(checkImage(), 11);
    EXPECT_EQ(f.EditID1->text(), "AB-12-N");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, header(1));
    // The old code stands under a cross and the new one under a tick. Two blanks separate the
    // first code from the second, so they remain at the end when there is no second code.
    EXPECT_EQ(text(messages[0].text),
              "\u2716 8000000\r\nAB-12  \r\n\r\n\u2714 8000000\r\nAB-12-N  ");
    expectNoHourglass();

    // A configuration of another part shows that part and reports it under the part-number
    // column's header.
    show("8000000", "AB-13", "Z1", true);
    f.Configurator().BtnCheckConfigurationClick();
    EXPECT_EQ(focused(), "8000001");
    EXPECT_EQ(f.LabelPartNo->text(), "8000001");
    ASSERT_EQ(messages.size(), 1);
    // The other part number decides the title: the first step kept 8000000 and used column 1, this
    // one moved from 8000000 to 8000001 and uses column 2.
    EXPECT_EQ(messages[0].title, header(2));
    // The new article has no second code line: its ID2 is not reported.
    EXPECT_EQ(text(messages[0].text), "\u2716 8000000 - AB-13  Z1\r\n\u2714 8000001 - AB-13  ");
    EXPECT_EQ(checkImage(), 11);

    // Not valid: red, no message.
    show("8000000", "XX-1");
    // XX-1 was never made known to the gateway, so it answers that the configuration is not valid.
    f.Configurator().BtnCheckConfigurationClick();
    EXPECT_EQ(checkImage(), 10);
    EXPECT_TRUE(messages.isEmpty());

    // An article with an X length checks its type code with the length.
    gateway.knowConfiguration("DSBC-32-100-PPVA", "", {"9000000", "DSBC-32-100-PPVA", ""});
    // Both code fields are left empty, so the code sent can come only from the type code and the
    // length.
    show("9000000");
    f.Edit_X->setText("100");
    f.Configurator().CheckConfigurationConsistency();
    EXPECT_EQ(checkImage(), 11);
    EXPECT_EQ(f.EditID1->text(), "DSBC-32-100-PPVA");

    // Another kind is not checked at all.
    const size_t checks = bodies(Endpoint::Check).size();
    show("7000000", "VALVE-1");
    f.Configurator().BtnCheckConfigurationClick();
    // Compared with the count taken just before, as the earlier steps have already left requests
    // at this endpoint.
    EXPECT_EQ(bodies(Endpoint::Check).size(), checks);
    EXPECT_TRUE(messages.isEmpty());

    // A service failure reaches the application; the cursor is back.
    gateway.failWith(Endpoint::Check, 503);
    show("8000000", "AB-12");
    // The check lets the exception pass to its caller, so the cursor has to be restored on that
    // way out as well.
    EXPECT_THROW(f.Configurator().CheckConfigurationConsistency(), Exception);
    expectNoHourglass();
}

// With the offline button checked the same check goes to the local component. The shown ID2 is
// sent along this time, unlike the hidden one in the online test.
TEST_F(ConfiguratorWindow, CheckOfflineKeepsTheShownCodes)
{
    TMainForm &f = start();
    fakes::FakeOfflineInstallation offline;
    f.LocalTools().BtnOffline->setChecked(true);
    show("8000000", "AB-12", "Z1", true);
    // Status 0 with the same material number and no order codes: a valid answer that has nothing
    // to put in the fields.
    offline.starter->results = {
        R"({"status":0,"itemsXml":"<Items><Item_Varko><MatNo>8000000</MatNo></Item_Varko></Items>"})"};
    f.Configurator().CheckConfigurationConsistency();
    ASSERT_EQ(offline.starter->calls.size(), 1);
    const auto &call = offline.starter->calls[0];
    EXPECT_EQ(call.operation, "Check");
    EXPECT_FALSE(call.optionA || call.optionB || call.optionC);
    EXPECT_TRUE(call.callXml.contains("<ORDERCODE_01>AB-12</ORDERCODE_01>"));
    EXPECT_TRUE(call.callXml.contains("<ORDERCODE_02>Z1</ORDERCODE_02>"));
    // The answer's empty codes leave the fields as they were.
    EXPECT_EQ(f.EditID1->text(), "AB-12");
    // Taking over the empty codes blindly would wipe both fields, although the configuration was
    // accepted.
    EXPECT_EQ(f.EditID2->text(), "Z1");
    EXPECT_EQ(checkImage(), 11);
    // The gateway is running and would have recorded a request, so an empty list shows that
    // nothing went online.
    EXPECT_TRUE(gateway.received().empty());
}

// --- configurators -------------------------------------------------------------------------

TEST_F(ConfiguratorWindow, OfflineConfigurator)
{
    TMainForm &f = start();
    fakes::FakeOfflineInstallation offline;
    f.LocalTools().BtnOffline->setChecked(true);

    // Unknown codes: the material information answers "ERROR", the codes go, the shown part
    // number stays the head material. The user cancels: nothing changes.
    show("8000000", "QQ-9");
    // Status 1 is the user's cancel. It is no error, so the typed code QQ-9 has to survive it.
    offline.starter->results = {R"({"status":1})"};
    f.Configurator().BtnConfigureClick();
    ASSERT_EQ(offline.starter->calls.size(), 1);
    QString call = offline.starter->calls[0].callXml;
    EXPECT_TRUE(call.contains("<HEADMATNO>8000000</HEADMATNO>")) << text(call);
    EXPECT_FALSE(call.contains("ORDERCODE_01")) << text(call);
    // Exactly one query was made, and it was marked as offline.
    EXPECT_EQ(mis->offline, QList<bool>{true});
    EXPECT_EQ(f.EditID1->text(), "QQ-9");
    expectNoHourglass();

    // Known codes: the material information's values go to the configurator, its result into
    // the fields.
    mis->know("AB-12", "", {"0008000001", "", "AB-12", ""});
    show("8000000", "AB-12");
    offline.starter->results = {
        R"({"status":0,"itemsXml":"<Items><Item_Varko><MatNo>8000001</MatNo><SAP_Configuration><OrderCode_01>AB-13</OrderCode_01></SAP_Configuration></Item_Varko></Items>"})"};
    f.Configurator().BtnConfigureClick();
    // The cancelled call is still recorded as the first one, so the newest is read.
    call = offline.starter->calls.last().callXml;
    EXPECT_TRUE(call.contains("<HEADMATNO>8000001</HEADMATNO>")) << text(call);
    EXPECT_TRUE(call.contains("<ORDERCODE_01>AB-12</ORDERCODE_01>")) << text(call);
    // The result names another part than the one shown, so the window has to search for it before
    // it fills in AB-13.
    EXPECT_EQ(focused(), "8000001");
    EXPECT_EQ(f.EditID1->text(), "AB-13");
    EXPECT_EQ(checkImage(), 11);
    expectNoHourglass();
}

// One window goes through the kinds of answer in turn. The fake keeps its values from step to
// step, so each step sets only what differs from the one before.
TEST_F(ConfiguratorWindow, WebConfiguratorAnswers)
{
    TMainForm &f = start();
    mis->know("AB-12", "", {"0008000000", "", "AB-12", ""});
    // The first two letters of the setting are the language and the last two the country; the
    // configurator expects both in capitals.
    const QString language = f.Language().FCountryCode.left(2).toUpper();
    const QString country = f.Language().FCountryCode.right(2).toUpper();

    // An order id: shown on its button, valid, no search.
    show("8000000", "AB-12");
    browser->productId = "8000000";
    browser->code1 = "C1234567";
    f.Configurator().BtnConfigureClick();
    ASSERT_EQ(browser->calls.size(), 1);
    // The material information gave 0008000000; the configurator receives it without the leading
    // zeros.
    EXPECT_EQ(browser->calls[0].ProductId, "8000000");
    EXPECT_EQ(browser->calls[0].IdCode1, "AB-12");
    EXPECT_EQ(browser->calls[0].Language, language);
    EXPECT_EQ(browser->calls[0].Country, country);
    EXPECT_EQ(browser->calls[0].CallerId, "PRX");
    // C1234567 is recognised as an order id and goes to its own button instead of being treated as
    // a code for ID1.
    EXPECT_EQ(f.BtnQuenlot->text(), "C1234567");
    EXPECT_EQ(TMainForm::ImageIndex(f.BtnQuenlot), 1);
    EXPECT_EQ(checkImage(), 11);
    EXPECT_EQ(focused(), "8000000");
    expectNoHourglass();

    // The same product: its codes go into the fields.
    show("8000000", "AB-12");
    // The product id is still 8000000, the shown article, so only the codes change.
    browser->code1 = "AB-12-N";
    browser->code2 = "Z2";
    f.Configurator().BtnConfigureClick();
    EXPECT_EQ(f.EditID1->text(), "AB-12-N");
    EXPECT_EQ(f.EditID2->text(), "Z2");
    EXPECT_EQ(checkImage(), 11);

    // Another product, found by its code.
    show("8000000", "AB-12");
    browser->productId = "8000001";
    browser->code1 = "AB-13";
    // Otherwise Z2 from the step before would be returned as the second code of the new product.
    browser->code2.clear();
    f.Configurator().BtnConfigureClick();
    EXPECT_EQ(focused(), "8000001");
    EXPECT_EQ(checkImage(), 11);

    // Unknown codes that are no order id go to the configurator as empty codes.
    show("8000000", "QQ-9");
    browser->result = 0;
    f.Configurator().BtnConfigureClick();
    EXPECT_EQ(browser->calls.last().IdCode1, "");
    EXPECT_EQ(browser->calls.last().ProductId, "8000000"); // the shown part number
    EXPECT_TRUE(messages.isEmpty());

    // A failure inside is shown under "Exception".
    browser->raises = "page failed";
    // Unlike the check, which throws to its caller, this click turns the failure into a message
    // and returns normally.
    f.Configurator().BtnConfigureClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "Exception");
    EXPECT_EQ(messages[0].text, "page failed");
    expectNoHourglass();
}

// Calls the entry function without a window, to pin what it makes of the buffers and of an
// exception.
TEST(BrowserConfiguratorEntry, BuffersEndWhereTheyEnd)
{
    FakeBrowserConfigurator b;
    b.productId = QString(40, u'9'); // longer than its buffer
    b.code1 = QStringLiteral("AB");
    // Starts with an old text to show that a successful call empties it.
    QString id, c1, c2, error = "old";
    EXPECT_TRUE(RunBrowserConfigurator(b, false, "u", "p", "1", "2", "DE", "DE", "0001", "PRX", id,
                                       c1, c2, error));
    // Of the 40 nines 31 arrive: the id buffer has 32 units and the last one holds the terminator.
    EXPECT_EQ(id, QString(31, u'9'));
    EXPECT_EQ(c1, "AB");
    EXPECT_EQ(c2, "");
    EXPECT_EQ(error, "");
    b.raises = "broken";
    // The exception does not leave the function; the caller sees false and finds the message in
    // error.
    EXPECT_FALSE(RunBrowserConfigurator(b, false, "u", "p", "1", "2", "DE", "DE", "0001", "PRX", id,
                                        c1, c2, error));
    EXPECT_EQ(error, "broken");
}

// --- documents -----------------------------------------------------------------------------

TEST_F(ConfiguratorWindow, ConfigurationDocuments)
{
    TMainForm &f = start();
    // A slash cannot stand in a file name, so this code shows how the name is built: 8000000 and
    // AB/C give 8000000-ABC.
    gateway.knowConfiguration("AB/C", "", {"8000000", "AB/C", ""});

    // The datasheet of a hidden ID2, written to the temporary folder and opened.
    show("8000000", "AB/C", "STALE", false);
    // One handler serves both documents; the button passed as the sender decides which is fetched.
    f.Configurator().GetConfigOverviewClick(f.BtnGetConfigDatasheet);
    const QString sheet =
        f.Start().FTempFolder + "8000000-ABC" + f.Language().FTexts.FTextDatasheet + ".pdf";
    // With an empty text the datasheet and the overview would have the same file name and the
    // comparisons of names would tell nothing.
    EXPECT_FALSE(f.Language().FTexts.FTextDatasheet.isEmpty());
    ASSERT_EQ(opener->opened, QStringList{sheet});
    QFile pdf(sheet);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The signature at the start shows that the gateway's bytes were really written, not just an
    // empty file created.
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_EQ(bodies(Endpoint::Datasheet)[0].find("STALE"), std::string::npos);
    EXPECT_TRUE(messages.isEmpty());

    // The overview has no datasheet text in its name.
    f.Configurator().GetConfigOverviewClick(f.BtnGetConfigOverview);
    // The fields still hold AB/C from the datasheet step; only the button differs.
    EXPECT_EQ(opener->opened.last(), f.Start().FTempFolder + "8000000-ABC.pdf");
    EXPECT_EQ(bodies(Endpoint::Overview).size(), 1u);

    // Not delivered, not opened.
    const struct
    {
        const char *id1;
        bool opens;
        // Just the beginning of the message, as the second one goes on after the colon.
        const char *message;
    } failures[] = {
        {"XX-1", true, "Datasheet not implemented, invalid configuration, or server not reachable"},
        {"AB/C", false, "Cannot open configuration PDF: "},
    };
    for (const auto &c : failures) {
        // Clears the messages too, so each case has to bring exactly one of its own.
        show("8000000", c.id1);
        opener->opens = c.opens;
        f.Configurator().GetConfigOverviewClick(f.BtnGetConfigDatasheet);
        ASSERT_EQ(messages.size(), 1) << c.id1;
        EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8(c.message)))
            << text(messages[0].text);
    }
    expectNoHourglass();
}

TEST_F(ConfiguratorWindow, OfflineDocuments)
{
    TMainForm &f = start();
    fakes::FakeOfflineInstallation offline;
    f.LocalTools().BtnOffline->setChecked(true);
    show("8000000", "AB-12");
    // No result is set here, so the fake answers with its default, which the window takes as
    // success.
    f.Configurator().GetConfigOverviewClick(f.BtnGetConfigOverview);
    ASSERT_EQ(offline.starter->calls.size(), 1);
    EXPECT_EQ(offline.starter->calls[0].operation, "CreateOverview");
    // The target path is handed to the component, and the opener gets the same one. The hyphen of
    // AB-12 stays in the name, where a slash would be dropped.
    EXPECT_EQ(offline.starter->calls[0].fileName, f.Start().FTempFolder + "8000000-AB-12.pdf");
    EXPECT_EQ(opener->opened, QStringList{f.Start().FTempFolder + "8000000-AB-12.pdf"});

    // Status 3 marks an invalid configuration; its message is added to the window's own text.
    offline.starter->results = {R"({"status":3,"message":"bad code"})"};
    f.Configurator().GetConfigOverviewClick(f.BtnGetConfigOverview);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(text(messages[0].text),
              "Error saving configuration PDF: Invalid configuration: bad code");
    // Still the one document from the first click: after an error nothing is opened.
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(ConfiguratorWindow, StateCaptionAndOfflineSwitch)
{
    TMainForm &f = start();
    show("8000000", "12345");
    f.Configurator().LayoutConfigureButtons();
    // The code 12345 does not appear on the button; the caption falls back to the type code of the
    // shown article. With AB-12 below, the code itself is used.
    EXPECT_EQ(f.Detail().BtnConfigure->text(),
              f.Language().FTexts.FTextConfigure + " " + f.LabelTypeCode->text());
    show("8000000", "AB-12", "Z1", false);
    f.Configurator().LayoutConfigureButtons();
    EXPECT_EQ(f.Detail().BtnConfigure->text(), f.Language().FTexts.FTextConfigure + " AB-12");
    // The leading "-" is left out as well when ID2 is hidden, so callers can append the result
    // without a check of their own.
    EXPECT_EQ(f.Search().GetEditID2IfVisible("-"), "");

    f.Configurator().SetConfigureButtonState(2);
    EXPECT_EQ(checkImage(), 10);
    EXPECT_EQ(f.Detail().BtnConfigure->palette().color(QPalette::ButtonText),
              QColor(0xD0, 0x00, 0x19));
    // 7 is no known state. The button is red from the call before, so an unwanted reset would
    // show.
    f.Configurator().SetConfigureButtonState(7); // changes nothing
    EXPECT_EQ(checkImage(), 10);

    f.LocalTools().BtnOffline->setChecked(true);
    // Qt's setChecked does not emit clicked, so the handler is called by hand after the state has
    // changed.
    f.Configurator().BtnOfflineClick();
    EXPECT_EQ(f.LocalTools().BtnOffline->text(), "\u2716");
    EXPECT_TRUE(f.LocalTools().BtnOffline->toolTip().startsWith(
        "\u2716 Offline Configurator \u2716\r\n\r\n"));
    f.LocalTools().BtnOffline->setChecked(false);
    f.Configurator().BtnOfflineClick();
    EXPECT_EQ(f.LocalTools().BtnOffline->text(), "\u2714");
    EXPECT_EQ(f.LocalTools().BtnOffline->palette().color(QPalette::ButtonText),
              QColor(0x00, 0x80, 0x00));
}

} // namespace
