// The program-folder settings file and the detection of the local tools, against a
// temporary program folder and a seeded settings store.
#include "core/AdditionalSettings.h"
#include "core/LocalTools.h"
#include "platform/PathCase.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LocalToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(program);
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path() + "/user");
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
    }
    void TearDown() override
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
    }

    QString write(const QString &relative, const QByteArray &content = {})
    {
        const QString path = program + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    void picture(const QString &relative)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(program + relative, "BMP");
    }
    static void seed(RegistryRoot root, const QString &key,
                     const QList<QPair<QString, QString>> &values)
    {
        TRegistry reg(root);
        ASSERT_TRUE(reg.OpenKey(key, true));
        for (const auto &[name, value] : values)
            reg.WriteString(name, value);
        reg.Flush();
    }

    QTemporaryDir dir;
    QString program;
};

TEST_F(LocalToolsTest, NoSettingsFile)
{
    const TAdditionalSettings s = TAdditionalSettings::Read(program);
    EXPECT_EQ(s.CustomerFolder, program);
    EXPECT_TRUE(s.FolderDescription.isEmpty());
    for (int n = 1; n <= 20; ++n)
        EXPECT_FALSE(s.QuickStart[n].Shown) << n;
}

TEST_F(LocalToolsTest, QuickStartButtonsAndCustomerFolder)
{
    const QString customers = dir.path() + QStringLiteral("/customers");
    QDir().mkpath(customers);
    write("additionalsettings.TXT", // written on Windows: any letter case
          "[Settings]\r\n"
          "QuickStart1=tool.exe %1\r\nQuickStart1Description=Tool\r\nCloseOnStart1=0\r\n"
          "QuickStart3=other.exe %2\r\n"
          "QuickStart4=third.exe\r\nQuickStart4Description=Third\r\n"
          "QuickStart5Description=Only described\r\n"
          "FolderLocation=" +
              customers.toUtf8() + "\r\nDescription=Dealer files\r\n");
    picture("QuickStart1.bmp");
    picture("quickstart3.bmp");
    picture("QuickStart5.bmp");
    const TAdditionalSettings s = TAdditionalSettings::Read(program);

    EXPECT_TRUE(s.QuickStart[1].Shown);
    EXPECT_EQ(s.QuickStart[1].Command, "tool.exe %1");
    EXPECT_EQ(s.QuickStart[1].Description, "Tool");
    EXPECT_FALSE(s.QuickStart[1].CloseOnStart);
    // No description: the command is the hint; close-on-start by default.
    EXPECT_TRUE(s.QuickStart[3].Shown);
    EXPECT_EQ(s.QuickStart[3].Description, "other.exe %2");
    EXPECT_TRUE(s.QuickStart[3].CloseOnStart);
    EXPECT_EQ(QFileInfo(s.QuickStart[3].PicturePath).fileName(), "quickstart3.bmp");
    // A description without a picture stays hidden, as does a picture without a command.
    EXPECT_FALSE(s.QuickStart[4].Shown);
    EXPECT_TRUE(s.QuickStart[4].Command.isEmpty());
    EXPECT_TRUE(s.QuickStart[5].Shown); // a description alone is enough
    EXPECT_FALSE(s.QuickStart[2].Shown);

    // FolderLocation without a trailing delimiter gets one.
    EXPECT_EQ(s.CustomerFolder, customers + u'/');
    EXPECT_EQ(s.FolderDescription, " Dealer files");

    // A folder that does not exist: the program folder and the local-usage text.
    write("AdditionalSettings.txt", "[Settings]\nFolderLocation=" + customers.toUtf8() +
                                        "/gone\nDescription=Dealer files\n"
                                        "DescriptionLocalUsage=Local copy\n");
    QFile::remove(program + "additionalsettings.TXT");
    const TAdditionalSettings gone = TAdditionalSettings::Read(program);
    EXPECT_EQ(gone.CustomerFolder, program);
    EXPECT_EQ(gone.FolderDescription, " Local copy");
}

TEST_F(LocalToolsTest, OfflineConfigurator)
{
    EXPECT_FALSE(LocalTools::DetectOfflineConfigurator(program).Present);
    QDir().mkpath(program + "Configurator");
    EXPECT_FALSE(LocalTools::DetectOfflineConfigurator(program).Present);
    QDir().mkpath(program + "Configurator/CAMOS"); // written on Windows: any letter case
    LocalTools::TOfflineConfigurator c = LocalTools::DetectOfflineConfigurator(program);
    EXPECT_TRUE(c.Present);
    EXPECT_EQ(c.Date, QDate(2025, 7, 1)); // no Version.txt
    write("Configurator/Version.txt", "2026-03-14 build 7");
    EXPECT_EQ(LocalTools::DetectOfflineConfigurator(program).Date, QDate(2026, 3, 14));
    write("Configurator/Version.txt", "not a date");
    EXPECT_EQ(LocalTools::DetectOfflineConfigurator(program).Date, QDate(2025, 7, 1));
}

TEST_F(LocalToolsTest, SchematicToolAndInterfaceServer)
{
    EXPECT_FALSE(LocalTools::DetectSchematicTool().Found);
    EXPECT_FALSE(LocalTools::DetectWemtalServer());

    // Only the professional demo of the machine: that one is used.
    const QString proDemo = write("sorvane/ProDemo.exe");
    seed(RegistryRoot::CurrentUser, "Software\\Varko\\Sorvane", {{"ExePathP", program + "gone"}});
    seed(RegistryRoot::LocalMachine, "Software\\Varko\\Sorvane", {{"ExePathPDemo", proDemo}});
    LocalTools::TSchematicTool t = LocalTools::DetectSchematicTool();
    EXPECT_TRUE(t.ProFound);
    EXPECT_FALSE(t.Found);
    EXPECT_EQ(t.ProExe, proDemo);
    EXPECT_EQ(t.ChosenExe(), proDemo);

    // Both editions: the standard one would be chosen; the user's entries win.
    const QString pro = write("sorvane/Pro.exe");
    const QString standard = write("sorvane/Standard.exe");
    seed(RegistryRoot::CurrentUser, "Software\\Varko\\Sorvane",
         {{"ExePathP", pro}, {"ExePath", standard}});
    t = LocalTools::DetectSchematicTool();
    EXPECT_TRUE(t.ProFound && t.Found);
    EXPECT_EQ(t.ProExe, pro);
    EXPECT_EQ(t.ChosenExe(), standard);

    // The interface server, its name in another letter case.
    write("wemtal/bin/wemtalserver.EXE");
    seed(RegistryRoot::CurrentUser, "Software\\Varko\\Wemtal\\App",
         {{"BinDirectory", program + "wemtal/bin"}});
    EXPECT_TRUE(LocalTools::DetectWemtalServer());
}

TEST_F(LocalToolsTest, PartDataManagerRegistered)
{
    EXPECT_TRUE(LocalTools::DetectPartDataManager(program).AssistantPath.isEmpty());

    // Registered for the machine with only the 64-bit assistant, an older version with a
    // CAD basket and a data folder named through $CADENAS.
    const QString install = dir.path() + QStringLiteral("/pdm");
    const auto pdmFile = [&](const QString &relative, const QByteArray &content = {}) {
        QDir().mkpath(QFileInfo(install + u'/' + relative).path());
        QFile f(install + u'/' + relative);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    };
    const QString x64 = pdmFile("software/bin/x86/64/assistantredirector.exe");
    pdmFile("Software/start.env", "[ENVIRONS]\nCADENAS_DATA=$CADENAS\\data\n");
    const QString basket = pdmFile("data/23d-libs/varko/script/vuq/cadbasket.exe");
    pdmFile("data/23d-libs/varko/script/vuq/compare.vbb");
    seed(RegistryRoot::LocalMachine, "Software\\Varko\\CAD", {{"Version", "2022"}});
    seed(RegistryRoot::LocalMachine, "Software\\Varko\\CAD\\2022", {{"InstallDir", install}});

    LocalTools::TPartDataManager m = LocalTools::DetectPartDataManager(program);
    EXPECT_EQ(m.AssistantPath, x64);
    EXPECT_EQ(m.InstallDir, install);
    EXPECT_EQ(m.DataDir, install + "/data");
    EXPECT_EQ(m.BasketExe, basket);
    EXPECT_TRUE(m.CompareScriptExists);

    // The 32-bit assistant wins when it is there; 2023 and later have no CAD basket.
    const QString x32 = pdmFile("software/bin/x86/32/assistantredirector.exe");
    seed(RegistryRoot::LocalMachine, "Software\\Varko\\CAD", {{"Version", "2023"}});
    seed(RegistryRoot::LocalMachine, "Software\\Varko\\CAD\\2023", {{"InstallDir", install}});
    m = LocalTools::DetectPartDataManager(program);
    EXPECT_EQ(m.AssistantPath, x32);
    EXPECT_TRUE(m.BasketExe.isEmpty());

    // A data folder of its own in start.env.
    pdmFile("Software/start.env", "[ENVIRONS]\nCADENAS_DATA=" + install.toUtf8() + "/elsewhere\n");
    EXPECT_EQ(LocalTools::DetectPartDataManager(program).DataDir, install + "/elsewhere");
    EXPECT_FALSE(LocalTools::DetectPartDataManager(program).CompareScriptExists);
}

TEST_F(LocalToolsTest, PartDataManagerInTheProgramFolderIsRegistered)
{
    write("CAD/software/start.env", "[ENVIRONS]\nCADENAS_DATA=$CADENAS\n");
    write("CAD/data/23d-libs/varko/script/vuq/cadbasket.exe");
    const LocalTools::TPartDataManager m = LocalTools::DetectPartDataManager(program);
    EXPECT_EQ(m.Version, "2025");
    EXPECT_EQ(m.InstallDir, program + "CAD");
    // Taken without a test of the file.
    EXPECT_EQ(m.AssistantPath, program + "CAD/software/bin/x86/64/assistantredirector.exe");
    EXPECT_TRUE(m.BasketExe.isEmpty()); // 2025 is not below 2023

    RegistryConfig::reset();
    TRegistry reg(RegistryRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Varko\\CAD"));
    EXPECT_EQ(reg.ReadString("Version"), "2025");
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Varko\\CAD\\2025"));
    EXPECT_EQ(reg.ReadString("InstallDir"), program + "CAD");

    // The older layout is registered as 2022 and keeps its CAD basket.
    QDir(program + "CAD").removeRecursively();
    write("CAD/data/23d-libs/varko/script/vuq/Varko.PartDataMgr.Api.ini");
    write("CAD/data/23d-libs/varko/script/vuq/cadbasket.exe");
    QDir().mkpath(dir.path() + "/user2");
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path() + "/user2");
    const LocalTools::TPartDataManager older = LocalTools::DetectPartDataManager(program);
    EXPECT_EQ(older.Version, "2022");
    EXPECT_TRUE(older.BasketExe.isEmpty()); // no start.env: no data folder is known
}

TEST(PathCaseTest, WindowsPathsFoundInAnyCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Configurator/camos");
    QFile f(dir.filePath("Configurator/camos/Version.TXT"));
    f.open(QIODevice::WriteOnly);
    const QString base = dir.path() + u'/';
    EXPECT_EQ(PathCase::Resolve(base, "configurator\\CAMOS\\version.txt"), f.fileName());
    EXPECT_TRUE(PathCase::FolderExists(base, "CONFIGURATOR"));
    EXPECT_FALSE(PathCase::FileExists(base, "CONFIGURATOR"));
    // Missing: the path as written, with "/" separators.
    EXPECT_EQ(PathCase::Resolve(base, "configurator\\missing\\x.txt"),
              base + "configurator/missing/x.txt");
}

} // namespace
