/*
 * Runs the offline configurator's calls against a fake installation and checks what comes back to
 * the caller. A test queues the component's JSON result or makes it fail, calls an operation
 * through the global starter, and then looks at the answer, the items XML, the exception or the
 * recorded call. Starting the configurator has to come first, because it creates the context and
 * the starter that the operations use. The floating-point exception mask is shared by the whole
 * thread, so the tests that change it put the earlier mask back at the end.
 */
#include "services/CppOffline.h"

#include "fakes/FakeOfflineComponents.h"
#include "platform/FpuExceptions.h"
#include "services/MisOffline.h"

#include <QFile>
#include <cfenv>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

// Gives each test its own fake installation with the configurator already started.
class CppOfflineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installation member is constructed before SetUp runs, so the fake starter is in
        // place when the start asks for one. The assertion makes sure that the global really is
        // the fake whose results and calls the tests use.
        StartOfflineConfigurator();
        ASSERT_EQ(OfflineConfigStarter, installation.starter);
    }

    fakes::FakeOfflineInstallation installation;
};

TEST_F(CppOfflineTest, ResultTable)
{
    enum Op { Configure, Check, Overview, Datasheet };
    struct Case
    {
        Op op;
        const char *result;
        bool expected;      // the operation's answer when it does not raise
        const char *items;  // ItemsXml afterwards; it starts as "old"
        const char *raised; // the message of ECppOfflineException, or none
    };
    // Both errors land in one text, each closed by a line break, which is why the expected message
    // ends in "e2\r\n".
    const char *const m2 = R"({"status":2,"message":"m","itemsXml":null,"errors":["e1","e2"]})";
    const char *const e2 = "Unexpected error during configuration: m\r\nErrors: e1\r\ne2\r\n";
    // The same status means different things per operation. Status 1 is a quiet false for
    // Configure but unexpected for Check; status 3 is a false answer with new items for Check, an
    // invalid configuration for Overview and unexpected for the other two. A null itemsXml on
    // success empties the items. The last rows have the wrong shape, such as a status given as
    // text or as 0.5, and raise with the raw result quoted.
    const Case cases[] = {
        {Configure, R"({"status":0,"message":"","itemsXml":null,"errors":[]})", true, "", nullptr},
        {Configure, R"({"status":0,"message":"","itemsXml":"<Items/>","errors":[]})", true,
         "<Items/>", nullptr},
        {Configure, R"({"status":1})", false, "old", nullptr}, // the user cancelled
        {Configure, m2, false, "old", e2},
        {Configure, R"({"status":3,"message":"m"})", false, "old",
         "Unexpected status during configuration: 3"},
        {Check, R"({"status":0,"message":"","itemsXml":"<Items>ok</Items>","errors":[]})", true,
         "<Items>ok</Items>", nullptr},
        {Check, R"({"status":3,"message":"","itemsXml":"<Items>bad</Items>","errors":[]})", false,
         "<Items>bad</Items>", nullptr},
        {Check, m2, false, "old", e2},
        {Check, R"({"status":1})", false, "old", "Unexpected status during configuration: 1"},
        {Overview, R"({"status":0})", true, "old", nullptr},
        {Overview, m2, false, "old", e2},
        {Overview, R"({"status":3,"message":"m"})", false, "old", "Invalid configuration: m"},
        {Overview, R"({"status":5,"message":"m"})", false, "old", "Functon/data not available: m"},
        {Overview, R"({"status":6,"message":"m"})", false, "old", "Cannot create file: m"},
        {Overview, R"({"status":7,"message":"m"})", false, "old",
         "Unexpected status during configuration: 7"},
        {Datasheet, R"({"status":0})", true, "old", nullptr},
        {Datasheet, R"({"status":3,"message":"m"})", false, "old",
         "Unexpected status during configuration: 3"},
        {Datasheet, R"({"status":5,"message":"m"})", false, "old",
         "Unexpected status during configuration: 5"},
        {Datasheet, R"({"status":6,"message":"m"})", false, "old", "Cannot create file: m"},
        {Configure, "Access violation", false, "old",
         "Error processing configuration result: Access violation"},
        {Check, R"({"status":"0"})", false, "old",
         R"(Error processing configuration result: {"status":"0"})"},
        {Check, R"({"status":0.5})", false, "old",
         R"(Error processing configuration result: {"status":0.5})"},
        {Configure, R"({"status":0,"itemsXml":7})", false, "old",
         R"(Error processing configuration result: {"status":0,"itemsXml":7})"},
        {Configure, R"({"status":2,"errors":[1]})", false, "old",
         R"(Error processing configuration result: {"status":2,"errors":[1]})"},
    };
    for (const Case &c : cases) {
        installation.starter->results = QStringList{c.result};
        // The marker shows whether a call wrote to the items: "old" must survive a cancel and
        // every row that raises.
        QString items = "old";
        const QString file = installation.programFolder() + "doc.pdf";
        // Overview and Datasheet assign no answer here, so their successful rows expect this
        // initial true.
        bool answer = true;
        try {
            switch (c.op) {
            case Configure:
                answer = OfflineConfigure(OfflineConfigStarter, "<call/>", items);
                break;
            case Check:
                answer = OfflineCheckConfiguration(OfflineConfigStarter, "<call/>", items, false,
                                                   true, false);
                break;
            case Overview:
                OfflineCreateOverview(OfflineConfigStarter, "<call/>", "", file);
                break;
            case Datasheet:
                OfflineCreateDatasheet(OfflineConfigStarter, "<call/>", "", file);
                break;
            }
            // Reached only when the call returned, so a row that names a message fails here.
            EXPECT_EQ(c.raised, nullptr) << c.result;
            EXPECT_EQ(answer, c.expected) << c.result;
        } catch (const ECppOfflineException &e) {
            EXPECT_NE(c.raised, nullptr) << c.result;
            // EXPECT_NE does not stop the test, so the null message is replaced before it is
            // compared as a string.
            EXPECT_EQ(text(e.Message()), c.raised ? c.raised : "") << c.result;
        }
        // Runs after a normal return and after a caught exception alike, so the items are checked
        // on both paths.
        EXPECT_EQ(text(items), c.items) << c.result;
    }
}

TEST_F(CppOfflineTest, PassesItsArgumentsOn)
{
    QString items = "<Items>before</Items>";
    // Neighbouring flags differ, so shifting them by one place would show in the recorded call.
    OfflineCheckConfiguration(OfflineConfigStarter, "<call/>", items, true, false, true);
    const QString file = installation.programFolder() + "overview.pdf";
    OfflineCreateOverview(OfflineConfigStarter, "<call/>", "", file);
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(installation.starter->calls.size(), 2);
    const auto &check = installation.starter->calls[0];
    EXPECT_EQ(check.operation, u"Check");
    EXPECT_EQ(check.itemsXml, u"<Items>before</Items>");
    EXPECT_TRUE(check.optionA && !check.optionB && check.optionC);
    EXPECT_EQ(check.reserved, 0);
    EXPECT_EQ(installation.starter->calls[1].fileName, file);
    EXPECT_TRUE(QFile::exists(file)); // the component wrote it
}

TEST_F(CppOfflineTest, TheCallersFloatingPointMaskReturnsAfterEveryCall)
{
    // On x87 a flag that is already raised traps once its exception is unmasked, so old flags are
    // cleared before the strict mask is set.
    std::feclearexcept(FE_ALL_EXCEPT);
    // A set bit suppresses its exception. This mask lets division by zero and overflow through, so
    // it differs from the full mask used during the calls.
    const unsigned strict =
        FpuException::All & ~(FpuException::ZeroDivide | FpuException::Overflow);
    // Setting a mask returns the previous one, which is kept for the end of the test.
    const unsigned before = MaskFpuExceptions(strict);
    QString items;

    OfflineConfigure(OfflineConfigStarter, "<call/>", items); // returns normally
    EXPECT_EQ(GetFpuExceptionMask(), strict);

    // Here the component returns and the wrapper raises from its status, so the mask must come
    // back on the exception path too.
    installation.starter->results = QStringList{R"({"status":2,"message":"m"})"};
    EXPECT_THROW(OfflineConfigure(OfflineConfigStarter, "<call/>", items), ECppOfflineException);
    EXPECT_EQ(GetFpuExceptionMask(), strict);

    installation.starter->fails = true; // the component's own failure passes unchanged
    try {
        OfflineCheckConfiguration(OfflineConfigStarter, "<call/>", items, false, false, false);
        ADD_FAILURE();
    } catch (const Exception &e) {
        // The exact type is compared because the handler would also accept a derived exception
        // such as ECppOfflineException.
        EXPECT_EQ(typeid(e), typeid(Exception));
    }
    EXPECT_EQ(GetFpuExceptionMask(), strict);

    MaskFpuExceptions(before);
    // The fake noted the mask in force during each call: everything was masked inside the
    // component, although the caller's mask was strict.
    for (const auto &call : installation.starter->calls)
        EXPECT_EQ(call.fpuMask, FpuException::All) << text(call.operation);

    // Creating the component leaves everything masked.
    MaskFpuExceptions(strict);
    // Unlike the operations, creation does not bring the strict mask back, so the test has to
    // restore the earlier one itself.
    CreateOfflineConfigStarter();
    EXPECT_EQ(GetFpuExceptionMask(), FpuException::All);
    MaskFpuExceptions(before);
}

// Stands outside the fixture because each scope needs an installation of its own, and the last
// check needs none.
TEST(CppOfflineInstall, ContextsAndMissingComponents)
{
    {
        fakes::FakeOfflineInstallation installation;
        StartOfflineConfigurator();
        ASSERT_EQ(installation.starterContexts.size(), 1);
        EXPECT_EQ(installation.starterContexts[0].Manifest,
                  installation.configuratorFolder() +
                      "/OfflineConfigurationStarter/Varko.OfflineConfigStarter.x86.manifest");

        // A manifest path of its own wins over the default one.
        const QString own =
            installation.configuratorFolder() + "/OfflineMis/Varko.OfflineMis.Api.x86.manifest";
        CreateOfflineConfiguratorContext(installation.configuratorFolder(), own);
        EXPECT_EQ(OfflineConfiguratorContext->Manifest, own);

        // An empty factory stands for a starter that is not installed; the context can still be
        // created, but the start raises.
        OfflineComponents::SetConfigStarterFactory({});
        try {
            StartOfflineConfigurator();
            FAIL();
        } catch (const Exception &e) {
            EXPECT_NE(text(e.Message()).find("offline configuration starter is not installed"),
                      std::string::npos);
        }
    }
    {
        // With false the start fails earlier and leaves no context behind, so creating the starter
        // afterwards reports that nothing is initialized.
        fakes::FakeOfflineInstallation installation(false);
        EXPECT_THROW(StartOfflineConfigurator(), Exception);
        EXPECT_FALSE(OfflineConfiguratorContext);
        try {
            CreateOfflineConfigStarter();
            FAIL();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), u"CppOffline not initialized");
        }
    }
    QString items;
    // A null starter raises an exception instead of being dereferenced.
    EXPECT_THROW(OfflineConfigure(nullptr, "<call/>", items), Exception);
}

TEST(FpuExceptionMask, EachBitSetsAndReadsBack)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const unsigned before = GetFpuExceptionMask();
    // Walks the single bits 1, 2, 4 and so on up to Precision, unmasking one exception at a time.
    // Masking everything again at the end of the pass keeps the bits from adding up.
    for (unsigned bit = 1; bit <= FpuException::Precision; bit <<= 1) {
        MaskFpuExceptions(FpuException::All & ~bit);
        EXPECT_EQ(GetFpuExceptionMask(), FpuException::All & ~bit) << bit;
        MaskFpuExceptions(FpuException::All);
    }
    const unsigned strict = FpuException::All & ~FpuException::ZeroDivide;
    {
        MaskFpuExceptions(strict);
        // The guard masks everything when it is built and brings the strict mask back when the
        // inner scope ends, so it has to be declared after that mask is set.
        const TFpuExceptionGuard guard;
        EXPECT_EQ(GetFpuExceptionMask(), FpuException::All);
    }
    EXPECT_EQ(GetFpuExceptionMask(), strict);
    MaskFpuExceptions(before);
}

} // namespace
