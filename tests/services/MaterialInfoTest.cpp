/*
 * Exercises the material look-up on both of its routes: online through a fake gateway and offline
 * through a fake installed component, chosen by the last argument of MaterialInfo::Request. The
 * look-up reports failures as an empty text or as kErrorAnswer, while the offline functions
 * beneath it throw. The online tests share a fixture that points address, key and time-out at the
 * gateway. The offline folders and the activation context are global, so tests that touch them
 * release or restore them. The last test covers the XML indenting by itself.
 */
#include "core/Deployment.h"
#include "fakes/FakeConfigurationServices.h"
#include "fakes/FakeOfflineComponents.h"
#include "platform/Exceptions.h"
#include "platform/SystemInfo.h"
#include "services/MisClient.h"
#include "services/MisOffline.h"
#include "services/MisOnline.h"
#include "services/OfflineFolders.h"
#include "services/XmlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Endpoint = fakes::FakeConfigurationServices::Endpoint;

namespace {

const std::string kKey = "Key0123456789abcdefABCDEF0123456";

// Gives UTF-8 text, which googletest prints readably and which can be searched with plain
// literals.
std::string text(const QString &s)
{
    return s.toStdString();
}

// The first two values come back as Optimal and Variant, the last two as Part1 and Part2.
const fakes::FakeMaterialInfoClient::Article kArticle{"0008000000", "0008000001", "DSBC-32-100",
                                                      "+ØL"};

class MaterialInfoOnline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The gateway is a member and so exists before SetUp runs, which means its address is
        // already known here.
        Deployment::setOverride("ApiBaseUrl", gateway.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
        gateway.knowMaterial("DSBC-32-100", QString::fromUtf8("+ØL"), kArticle);
    }
    void TearDown() override { Deployment::clearOverrides(); }

    QString lookUp(const QString &id1, const QString &id2)
    {
        return MaterialInfo::Request(&client, "", id1, id2, false);
    }

    fakes::FakeConfigurationServices gateway{kKey};
    TMisClient client;
};

TEST_F(MaterialInfoOnline, AsksTheServiceWithTheRequestXmlAndIndentsTheAnswer)
{
    const QString answer = lookUp("DSBC-32-100", QString::fromUtf8("+ØL"));
    EXPECT_TRUE(gateway.noMismatches());
    // Two blanks for each level and no line break at the end; the Ø is compared as UTF-8.
    EXPECT_EQ(text(answer), "<Envelope>\n  <Response>\n    <Ordercode>\n"
                            "      <Part1>DSBC-32-100</Part1>\n      <Part2>+ØL</Part2>\n"
                            "    </Ordercode>\n    <Materials>\n"
                            "      <Optimal>0008000000</Optimal>\n"
                            "      <Variant>0008000001</Variant>\n    </Materials>\n"
                            "  </Response>\n</Envelope>");

    const auto sent = gateway.received();
    // Stops the test if nothing was sent, since the lines below index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hasHeader("User-Agent"));
    EXPECT_NE(sent[0].body.find("<Part1>DSBC-32-100</Part1>"), std::string::npos);
    EXPECT_EQ(sent[0].body.find("<Requested"), std::string::npos); // no material asked about
}

TEST_F(MaterialInfoOnline, FailuresGiveAnEmptyAnswerWithoutAMessage)
{
    // The service itself answers unknown codes with a text that holds ERROR, so this is no empty
    // answer.
    EXPECT_TRUE(text(lookUp("X", "")).find("ERROR") != std::string::npos); // unknown codes

    // The failure stays set for the next two calls: one through the look-up, one through the
    // function beneath it.
    gateway.failWith(Endpoint::MaterialInfo, 500, "<html>Internal Server Error</html>");
    EXPECT_EQ(lookUp("DSBC-32-100", ""), u"");
    EXPECT_EQ(SendMisOnlineRequest(gateway.url(Endpoint::MaterialInfo),
                                   QString::fromStdString(kKey), "<Envelope/>", "agent"),
              u"");
    // No server is reached at all here, and the caller still gets the same empty text as for
    // status 500.
    EXPECT_EQ(SendMisOnlineRequest(fakes::refusingUrl("/mis"), "k", "<Envelope/>", ""), u"");

    // An answer that is not XML cannot be indented: the look-up reads it as an error.
    gateway.answerGarbage(Endpoint::MaterialInfo, "<<not xml");
    EXPECT_EQ(lookUp("DSBC-32-100", ""), MaterialInfo::kErrorAnswer);
}

TEST_F(MaterialInfoOnline, ASlowServiceEndsInTheTimeOut)
{
    gateway.answerLate(Endpoint::MaterialInfo, 20s);
    QElapsedTimer clock;
    clock.start();
    // A time-out counts as a failed transfer and gives the empty text, not kErrorAnswer.
    EXPECT_EQ(lookUp("DSBC-32-100", ""), u"");
    EXPECT_LT(clock.elapsed(), 10000); // the one-second time-out, not the server's 20 s
}

TEST_F(MaterialInfoOnline, TheUserAgentGoesOnlyWhenNotBlank)
{
    const QString url = gateway.url(Endpoint::MaterialInfo);
    // Called directly because the agent is its last argument. The answers are ignored; only the
    // recorded headers matter.
    SendMisOnlineRequest(url, QString::fromStdString(kKey), "<Envelope/>", "  ");
    SendMisOnlineRequest(url, QString::fromStdString(kKey), "<Envelope/>", "Pardex 2026");
    const auto sent = gateway.received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].hasHeader("User-Agent"));
    EXPECT_EQ(sent[1].header("User-Agent"), "Pardex 2026");
}

TEST(MaterialInfoOffline, EachRequestStartsTheComponentAfresh)
{
    fakes::FakeOfflineInstallation installation;
    // Articles are found by the pair of codes; the second is empty here, as in the request below.
    installation.mis->articles.insert({"DSBC-32-100", ""}, kArticle);
    TMisClient client;

    const QString answer = MaterialInfo::Request(&client, "", "DSBC-32-100", "", true);
    EXPECT_NE(text(answer).find("<Optimal>0008000000</Optimal>"), std::string::npos);
    EXPECT_NE(text(MaterialInfo::Request(&client, "", "OTHER", "", true)).find("ERROR"),
              std::string::npos);

    // Two look-ups leave two entries, so the second one did not reuse the component started for
    // the first.
    EXPECT_EQ(installation.mis->inits, QList<bool>({true, true}));
    ASSERT_EQ(installation.misContexts.size(), 2);
    EXPECT_EQ(installation.misContexts[0].Manifest,
              installation.configuratorFolder() + "/OfflineMis/Varko.OfflineMis.Api.x86.manifest");
    EXPECT_EQ(installation.misContexts[0].AssemblyFolder,
              installation.configuratorFolder() + "/OfflineMis");
    ASSERT_EQ(installation.mis->requests.size(), 2);
    EXPECT_NE(text(installation.mis->requests[0]).find("\n      <Part1>DSBC-32-100</Part1>"),
              std::string::npos); // indented before it goes out

    // The component's failure must not escape as an exception: Request turns it into kErrorAnswer.
    installation.mis->fails = true;
    EXPECT_EQ(MaterialInfo::Request(&client, "", "DSBC-32-100", "", true),
              MaterialInfo::kErrorAnswer);
}

// Each installation lives in a block of its own, so the first is gone before the second is set up.
TEST(MaterialInfoOffline, AMissingInstallationIsReported)
{
    {
        // No manifest: the context cannot be made, and none stays held.
        fakes::FakeOfflineInstallation installation(false);
        try {
            StartMisOffline();
            FAIL();
        } catch (const Exception &e) {
            EXPECT_NE(text(e.Message()).find("cannot find the file"), std::string::npos);
            EXPECT_NE(text(e.Message()).find("Varko.OfflineMis.Api.x86.manifest"),
                      std::string::npos);
        }
        EXPECT_FALSE(MisActivationContext);
        TMisClient client;
        // The same missing manifest, seen through the look-up, becomes an answer instead of an
        // exception.
        EXPECT_EQ(MaterialInfo::Request(&client, "", "A", "", true), MaterialInfo::kErrorAnswer);
    }
    {
        // The manifest without the component: this system has none.
        fakes::FakeOfflineInstallation installation;
        // The manifest is present this time, so the failure comes from the empty factory and has
        // another message.
        OfflineComponents::SetMisFactory({});
        try {
            StartMisOffline();
            FAIL();
        } catch (const Exception &e) {
            EXPECT_NE(text(e.Message()).find("not installed on this system"), std::string::npos);
        }
    }
    // Drops any context that an earlier step left behind, because CreateMisOfflineApi refuses only
    // when none is held.
    ReleaseMisOfflineContext();
    try {
        CreateMisOfflineApi();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"MisOffline not initialized");
    }
    try {
        CreateMisOfflineContext(""); // beside the executable
        FAIL();
    } catch (const Exception &e) {
        // The message shows the path with native separators, so the expected one is converted too:
        // on Windows its slashes become backslashes.
        EXPECT_NE(
            text(e.Message())
                .find(text(QDir::toNativeSeparators(
                    SystemInfo::ProgramFolder() + "OfflineMis/Varko.OfflineMis.Api.x86.manifest"))),
            std::string::npos);
    }
}

TEST(MaterialInfoOffline, ManifestPathExpandsTheFolderVariables)
{
    // Both folders are global. They are saved here and put back at the end, followed by another
    // expansion so that OfflineManifestPath fits them again. The check in between is an EXPECT,
    // since a failed ASSERT would return before that.
    const QString folder = OfflineConfiguratorFolder, program = OfflineProgramFolder;
    OfflineConfiguratorFolder = "%MYDIR%Configurator/%PROCESS_ARCHITECTURE%/%MYDIR%";
    OfflineProgramFolder = "/opt/pardex/";
    ExpandOfflineManifestPath();
    // Both places of %MYDIR% become the program folder and the architecture becomes x86. The
    // double slash comes from "x86/" followed by "/opt/pardex/": the path is put together as text
    // and not tidied.
    EXPECT_EQ(OfflineManifestPath, u"/opt/pardex/Configurator/x86//opt/pardex/");
    OfflineConfiguratorFolder = folder;
    OfflineProgramFolder = program;
    ExpandOfflineManifestPath();
}

TEST(IndentXml, RewritesWithoutDeclarationAndKeepsWhatIsNotElements)
{
    struct Case
    {
        const char *why;
        QString xml;
        const char *expected;
    };
    // In the last case the document type is dropped and &x; comes out as &amp;x;, so the reference
    // stays as plain text and neither "boom" nor the named file gets in. The predefined &amp;
    // keeps its meaning.
    const Case cases[] = {
        {"empty", "", ""},
        {"blank: not parsed", " \r\n\t", ""},
        {"declaration dropped, comment and CDATA kept",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><!--c--><b><![CDATA[<x>]]></b></a>",
         "<a>\n  <!--c-->\n  <b><![CDATA[<x>]]></b>\n</a>"},
        {"entities of a document type are not expanded",
         "<!DOCTYPE a [<!ENTITY x \"boom\"><!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
         "<a>&x;&ext;&amp;</a>",
         "<a>&amp;x;&amp;ext;&amp;</a>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(IndentXml(c.xml)), c.expected) << c.why;
    // Badly nested or plain text throws, unlike the blank input above, which gives an empty text.
    EXPECT_THROW(IndentXml("<a><b></a>"), Exception);
    EXPECT_THROW(IndentXml("not xml"), Exception);
}

} // namespace
