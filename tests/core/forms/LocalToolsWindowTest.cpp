// What the main window shows of the local tools, over a temporary program folder.
#include "MainFormFixture.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/forms/MainWindowTools.h"

#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the main window's local-tool detection against a throwaway program folder. SetUp makes
// the folder and points the machine-wide registry root at a subfolder of the base fixture's
// directory. The test creates the window first, then fills the folder and redirects the global
// ProgramFolder, so the detection methods it calls afterwards find the new files. TearDown puts
// the globals back, because they outlive the test.
class LocalToolsWindow : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        ASSERT_TRUE(program.isValid());
        folder = program.path() + u'/';
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
    }
    void TearDown() override
    {
        // The base frees the window first, while ProgramFolder and the machine root still hold the
        // test's values.
        MainFormFixture::TearDown();
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
        ProgramFolder = saved;
        CustomerFolder = saved;
    }
    void write(const QString &relative, const QByteArray &content = {})
    {
        // QFile does not create missing parent folders, so they are made first; with no content
        // given, the result is an empty file.
        QDir().mkpath(QFileInfo(folder + relative).path());
        QFile f(folder + relative);
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }

    QTemporaryDir program;
    QString folder;
    // Read when the fixture is constructed, before the test body changes ProgramFolder.
    QString saved = ProgramFolder;
};

TEST_F(LocalToolsWindow, QuickStartButtonsCustomerFolderAndTools)
{
    TMainForm &f = create();
    write("AdditionalSettings.txt", "[Settings]\nQuickStart2=notes.sh %1\nCloseOnStart2=0\n"
                                    "QuickStart3Description=No picture\nQuickStart3=x\n"
                                    "FolderLocation=" +
                                        folder.toUtf8() + "customers\nDescription=Dealer\n");
    // Only entry 2 gets a picture: entry 3 has a command and a description but stays hidden, as
    // does entry 1, which has no settings at all.
    QImage(8, 8, QImage::Format_RGB32).save(folder + "QuickStart2.bmp", "BMP");
    QDir().mkpath(folder + "customers");
    write("CAD/software/start.env", "[ENVIRONS]\nCADENAS_DATA=$CADENAS\n");
    write("CAD/Data/23d-libs/varko/script/vuq/compare.vbb");
    QDir().mkpath(folder + "Configurator/camos");
    ProgramFolder = folder;

    f.ReadAdditionalSettings();
    QToolButton *two = f.LocalTools().SpeedButtonAdd[2];
    EXPECT_FALSE(two->isHidden());
    EXPECT_EQ(two->toolTip(), "notes.sh %1"); // the command stands for the description
    EXPECT_EQ(two->text(), "notes.sh %1");
    EXPECT_FALSE(two->property("CloseOnStart").toBool());
    EXPECT_TRUE(f.LocalTools().SpeedButtonAdd[3]->isHidden());
    EXPECT_TRUE(f.LocalTools().SpeedButtonAdd[1]->isHidden());
    // FolderLocation was written without a final slash; the stored path has one. The description
    // likewise gains a leading space.
    EXPECT_EQ(CustomerFolder, folder + "customers/");
    EXPECT_EQ(f.LocalTools().FFolderDescription, " Dealer");

    // The offline configurator's button, down as stored.
    storeString("UseOfflineConfigurator", "0");
    // FSettingsValues is built on a reference to the object in FSettingsIni, so it goes first.
    // Both are then rebuilt after the registry reset, so that the window sees the value just
    // stored.
    f.Persistence().FSettingsValues.reset();
    f.Persistence().FSettingsIni.reset();
    RegistryConfig::reset();
    f.Persistence().FSettingsIni = std::make_unique<TRegistryIniFile>(key());
    f.Persistence().FSettingsValues =
        std::make_unique<SettingsStore>(*f.Persistence().FSettingsIni);
    f.DetectOfflineConfigurator();
    EXPECT_FALSE(f.LocalTools().BtnOffline->isHidden());
    EXPECT_FALSE(f.LocalTools().BtnOffline->isChecked());
    EXPECT_EQ(f.LocalTools().FOfflineConfiguratorDate, QDate(2025, 7, 1));

    // The part-data manager in the program folder, with its comparison script.
    f.DetectLocalTools();
    EXPECT_EQ(f.LocalTools().FCadInstallDir, folder + "CAD");
    EXPECT_EQ(f.LocalTools().FCadDataDir, folder + "CAD/Data");
    EXPECT_FALSE(f.BtnCADCompare->isHidden());
    EXPECT_TRUE(f.LocalTools().FCadBasketExe.isEmpty());
}

} // namespace
