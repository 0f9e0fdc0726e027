/*
 * Checks the expansion of variables in configuration text, the search for an installed part data
 * manager in the registry, and the creation of its context and component. Expansion is tested on
 * plain strings and on a small start.env file. The search is tested first with a callback in place
 * of the registry, then on registry roots that lie in a temporary folder. The last test follows
 * the order callers must keep: the context has to be created before the component can be, and a
 * failed context leaves none behind.
 */
#include "fakes/FakePartDataMgr.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "services/PartDataMgrApi.h"
#include "services/PartDataMgrUtils.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Converts to std::string, which gtest prints as readable text when a comparison fails.
std::string text(const QString &s)
{
    return s.toStdString();
}

// Registry roots in a temporary folder, for the machine and the user.
class PdmRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary folder has an empty path, and the roots would then become "/user"
        // and "/machine". The assertion ends the set-up before that can happen.
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path() + "/user");
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
        RegistryConfig::reset();
    }
    // An empty folder name takes the redirection back. The temporary folder is a member and so is
    // deleted only after this has run.
    void TearDown() override
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
        RegistryConfig::reset();
    }
    QTemporaryDir dir;
};

TEST(PdmExpansion, DollarVariables)
{
    TMemIniFile ini;
    // Besides plain values the section holds three that never settle: A and B name each other,
    // SELF puts an "x" before itself, and TWICE names itself two times. They exercise the limits
    // on depth and length.
    ini.SetText(QStringLiteral("[ENVIRONS]\nCADENAS=/opt/pdm\nA=$B\nB=$A\nSELF=x$SELF\n"
                               "NESTED=$CADENAS/data\nTWICE=$TWICE/$TWICE\n"));
    const QString s = QStringLiteral("ENVIRONS");
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"$CADENAS/data", "/opt/pdm/data"},
        {"$NESTED/x", "/opt/pdm/data/x"},         // values are expanded in turn
        {"$UNKNOWN/x", "$UNKNOWN/x"},             // no value: stays
        {"$DirOfThisFile/x", "$DirOfThisFile/x"}, // only "%" knows the predefined names
        {"a$ b", "a$ b"},                         // no name after "$"
        {"$$CADENAS", "$/opt/pdm"},
        {"$CADENAS$CADENAS", "/opt/pdm$CADENAS"}, // the "$" that ends a name starts none
        {"x$CADENAS", "x/opt/pdm"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(ExpandDollarVariables(QString::fromUtf8(c.in), ini, s)), c.out) << c.in;

    // Values that refer to each other end as a reference.
    const QString cycle = ExpandDollarVariables(QStringLiteral("$A"), ini, s);
    // Which of the two names is left depends on whether the depth limit is odd or even, so both
    // are accepted.
    EXPECT_TRUE(cycle == u"$A" || cycle == u"$B") << text(cycle);
    const QString self = ExpandDollarVariables(QStringLiteral("$SELF"), ini, s);
    EXPECT_TRUE(self.endsWith(u"$SELF")) << text(self);
    // Each replacement puts one more "x" in front, and the first one happens before any nesting. A
    // limit of 2 would thus give "xxx$SELF", which is 2 + 1 times "x".
    EXPECT_EQ(self.count(u'x'), kMaxDollarDepth + 1);
    // A value that names itself twice would double at every level: the expansion ends at
    // its length limit.
    const QString twice = ExpandDollarVariables(QStringLiteral("$TWICE"), ini, s);
    // The size is exactly the limit, and the text still begins with unexpanded references: it is
    // what was reached when the expansion stopped, not an error or an empty string.
    EXPECT_EQ(twice.size(), kMaxExpandedLength);
    EXPECT_TRUE(twice.startsWith(u"$TWICE/$TWICE/")) << text(twice.left(40));
}

TEST(PdmExpansion, PercentVariables)
{
    // The environment belongs to the whole process, so the variable is removed again at the end of
    // the test.
    qputenv("PDX_TEST_SET", "set-value");
    qunsetenv("PDX_TEST_UNSET");
    // The names in the list stand without their percent signs.
    const TPercentValues values = {{QStringLiteral("DirOfThisFile"), QStringLiteral("/inst/sw")}};
    // A doubled percent sign gives a single one. In "%%%DirOfThisFile%" the first two signs become
    // "%" and the third opens the name, which gives "%/inst/sw". A name with no value stays as
    // written, with both of its signs.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"%DirOfThisFile%\\..\\data", "/inst/sw\\..\\data"},
        {"%dirofthisfile%", "/inst/sw"}, // the list is read without regard to case
        {"%PDX_TEST_SET%/x", "set-value/x"},
        {"%pdx_test_set%", "set-value"}, // the variable of the upper-cased name
        {"%PDX_TEST_UNSET%/x", "%PDX_TEST_UNSET%/x"},
        {"100%%", "100%"},
        {"%%%DirOfThisFile%", "%/inst/sw"},
        {"a%open", "a%open"}, // left open at the end
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(ExpandPercentVariables(QString::fromUtf8(c.in), values)), c.out) << c.in;
    qunsetenv("PDX_TEST_SET");
}

TEST(PdmExpansion, StartEnvValueDollarsThenPercents)
{
    QTemporaryDir dir;
    const QString env = dir.path() + "/start.env";
    // CADENAS_DATA first becomes "%DirOfThisFile%\data" through $ROOT, and only then is the
    // percent name replaced by the file's folder. In the reverse order the percent name brought in
    // by $ROOT would remain.
    fakes::WriteTestFile(env, "[ENVIRONS]\r\nROOT=%DirOfThisFile%\r\n"
                              "CADENAS_DATA=$ROOT\\data\r\nPLAIN=$DirOfThisFile\\data\r\n");
    const QString s = QStringLiteral("ENVIRONS");
    EXPECT_EQ(ReadStartEnvValue(env, s, QStringLiteral("CADENAS_DATA")), dir.path() + "\\data");
    EXPECT_EQ(ReadStartEnvValue(env, s, QStringLiteral("PLAIN")), "$DirOfThisFile\\data");
    // A missing key and a missing file both give empty text and raise nothing.
    EXPECT_EQ(ReadStartEnvValue(env, s, QStringLiteral("MISSING")), "");
    EXPECT_EQ(ReadStartEnvValue(dir.path() + "/none.env", s, QStringLiteral("ROOT")), "");
}

TEST(PdmDiscovery, ViewsAskedInOrderUntilOneFinds)
{
    struct Asked
    {
        RegistryRoot root;
        RegistryView view;
    };
    // findsAt is the number, counted from 1, of the question that gets a folder as its answer.
    // With 0 none does, because the list already holds the current question when its size is
    // compared. The software folder is taken by value and returned as the search left it.
    const auto run = [](bool wow64, int findsAt, QString software = {}) {
        QList<Asked> asked;
        QString script;
        FindPartDataMgr(software, script, wow64,
                        [&](RegistryRoot root, RegistryView view, const QString &key) {
                            EXPECT_EQ(key, "\\SOFTWARE\\Varko\\CAD");
                            asked.append({root, view});
                            return asked.size() == findsAt ? QStringLiteral("/nowhere") : QString();
                        });
        return std::make_pair(asked, software);
    };
    const auto lm = RegistryRoot::LocalMachine;
    const auto cu = RegistryRoot::CurrentUser;
    const auto v64 = RegistryView::View64;
    const auto v32 = RegistryView::View32;

    auto [asked, software] = run(true, 0);
    // An assertion that ends the test, since the lines below index three entries.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].root == lm && asked[0].view == v64);
    EXPECT_TRUE(asked[1].root == lm && asked[1].view == v32);
    EXPECT_TRUE(asked[2].root == cu && asked[2].view == v32);
    EXPECT_TRUE(software.isEmpty());

    // A 32-bit system has no 64-bit view to ask.
    std::tie(asked, software) = run(false, 0);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].root == lm && asked[0].view == v32);
    EXPECT_TRUE(asked[1].root == cu && asked[1].view == v32);

    // The second question is answered, so the user's root is no longer asked.
    std::tie(asked, software) = run(true, 2);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(software, "/nowhere");

    // A given folder is not looked for.
    std::tie(asked, software) = run(true, 1, QStringLiteral("/given"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(software, "/given");
}

TEST_F(PdmRegistry, RegisteredInstallationAndItsScriptFolder)
{
    // The fake registers itself for the current user only, which is why the same key under the
    // machine's root gives nothing below.
    const fakes::FakePdmInstallation pdm;
    EXPECT_EQ(FindPartDataMgrInRegistry(RegistryRoot::CurrentUser, RegistryView::View32,
                                        QStringLiteral("\\SOFTWARE\\Varko\\CAD")),
              pdm.softwareFolder());
    EXPECT_EQ(FindPartDataMgrInRegistry(RegistryRoot::LocalMachine, RegistryView::View32,
                                        QStringLiteral("\\SOFTWARE\\Varko\\CAD")),
              "");
    QString software, script;
    FindPartDataMgr(software, script);
    EXPECT_EQ(software, pdm.softwareFolder());
    EXPECT_EQ(script, pdm.scriptFolder());

    // Written for Windows: separators and letter case are found.
    fakes::FakePdmInstallation::Register("2026", QString(pdm.installDir()).replace(u'/', u'\\'));
    QDir(pdm.installDir()).rename("software", "Software");
    // Both must be emptied first: a software folder that is already given is not looked for, and
    // the old result would pass unchanged.
    software.clear();
    script.clear();
    FindPartDataMgr(software, script);
    // The folder comes back with forward slashes and with the letter case it has on disk.
    EXPECT_EQ(software, pdm.installDir() + "/Software");
    EXPECT_EQ(script, pdm.scriptFolder());
}

TEST_F(PdmRegistry, IncompleteInstallationsAreNotFound)
{
    const auto find = [] {
        return FindPartDataMgrInRegistry(RegistryRoot::CurrentUser, RegistryView::View32,
                                         QStringLiteral("\\SOFTWARE\\Varko\\CAD"));
    };
    {
        // start.env without the assistant.
        const fakes::FakePdmInstallation pdm({.assistant = false});
        EXPECT_EQ(find(), "");
    }
    {
        const fakes::FakePdmInstallation pdm({.registered = false});
        EXPECT_EQ(find(), "");
        // A version without its subkey.
        TRegistry reg(RegistryRoot::CurrentUser);
        reg.OpenKey(QStringLiteral("Software\\Varko\\CAD"), true);
        // The Version value names 2030, but no such subkey is created, so there is no entry to
        // take an install folder from.
        reg.WriteString(QStringLiteral("Version"), QStringLiteral("2030"));
        reg.Flush();
        EXPECT_EQ(find(), "");
    }
    {
        // A data folder without the script folder.
        const fakes::FakePdmInstallation pdm;
        // The software folder is still in place; only the folder that its start.env leads to is
        // gone. The result is empty text, not an exception.
        QDir(pdm.dataDir()).removeRecursively();
        EXPECT_EQ(ReadCadenasDataScriptFolder(pdm.softwareFolder()), "");
    }
}

TEST_F(PdmRegistry, ContextAndComponent)
{
    {
        fakes::FakePdmInstallation pdm;
        // Empty arguments mean that both the manifest and the software folder are searched for.
        // The folder found is left in PdmSoftwareFolder.
        ASSERT_TRUE(CreatePartDataMgrContext(QString(), QString()));
        EXPECT_TRUE(IsPartDataMgrContextCreated());
        EXPECT_EQ(PdmSoftwareFolder, pdm.softwareFolder());
        const std::shared_ptr<IPartDataMgrApi> api = CreatePartDataMgrApi();
        EXPECT_EQ(api, pdm.api);
        ASSERT_EQ(pdm.contexts.size(), 1);
        EXPECT_EQ(pdm.contexts[0].Manifest, pdm.scriptFolder() + "/" + kPartDataMgrManifest);
        // The installation folder is the first thing the component hears.
        EXPECT_EQ(pdm.api->calls, QStringList{"SetInstallFolder(" + pdm.softwareFolder() + ")"});

        // A given manifest that is not there.
        const QString missing = pdm.installDir() + "/missing.manifest";
        try {
            // A manifest named by the caller must exist, so its absence raises. One that was only
            // searched for, as in the next block, makes the call return false instead. The failed
            // call also ends the context created earlier.
            CreatePartDataMgrContext(missing, pdm.softwareFolder());
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), "Activation manifest not found: " + missing);
        }
        EXPECT_FALSE(IsPartDataMgrContextCreated());

        // The component's failure to take the folder reaches the caller.
        pdm.api->failing = QStringLiteral("SetInstallFolder");
        ASSERT_TRUE(CreatePartDataMgrContext(QString(), QString()));
        EXPECT_THROW(CreatePartDataMgrApi(), Exception);
    }
    {
        // No manifest in the script folder: no context.
        fakes::FakePdmInstallation pdm({.manifest = false});
        EXPECT_FALSE(CreatePartDataMgrContext(QString(), QString()));
        EXPECT_FALSE(IsPartDataMgrContextCreated());
        try {
            CreatePartDataMgrApi();
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), "PartDataManager API not available");
        }
    }
    {
        fakes::FakePdmInstallation pdm({.registered = false});
        EXPECT_FALSE(CreatePartDataMgrContext(QString(), QString()));
    }
    {
        // This system has no component: the context is made, the creation says so.
        const fakes::FakePdmInstallation pdm;
        PartDataMgrComponent::SetFactory({});
        ASSERT_TRUE(CreatePartDataMgrContext(QString(), QString()));
        try {
            CreatePartDataMgrApi();
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(u"not installed")) << text(e.Message());
        }
    }
}

} // namespace
