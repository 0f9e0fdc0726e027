// The main window's hand-over to the circuit-drawing program as a user reaches it: both
// editions registered, the edition menus, the symbol names from a fake product-data service,
// the file read back by Python's XML reader, and what stops the hand-over.
#include "ToolLinksFixture.h"
#include "core/Deployment.h"
#include "core/forms/MainWindowTools.h"
#include "fakes/FakeProductDataService.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/forms/ShownFlag.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/PdhCommon.h"
#include "services/PdhDatasheetTypes.h"
#include "services/forms/SchematicExport.h"
#include "support/OtherReader.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Service = fakes::FakeProductDataService;
const std::string kKey = "Key0123456789abcdefABCDEF0123456";

// The fake product-data service stands in for the real one, startWith() puts known rows in the
// result list, and the recording launcher keeps the started program and its file argument, which
// itemsOfFile() then reads back.
class SchematicExportWindow : public ToolLinksWindow
{
protected:
    void SetUp() override
    {
        ToolLinksWindow::SetUp();
        // The overrides are set before start() creates the window, and the key equals the one the
        // fake service was built with.
        Deployment::setOverride("ApiBaseUrl", service.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        // Cleared here and again in TearDown, so units gathered in one test do not reach the next.
        PdhUnits().Clear();
        symbol(8000000, "SYM-A");
        // The "&" has to be escaped in the XML; the test expects the reader to give back "SYM & B"
        // unchanged.
        symbol(6000000, "SYM & B");
    }
    void TearDown() override
    {
        // The base tears down first, so the overrides still hold while it runs.
        ToolLinksWindow::TearDown();
        Deployment::clearOverrides();
        PdhUnits().Clear();
    }
    void symbol(int article, const QString &name)
    {
        service.addAttribute(article,
                             Service::StringAttribute("MYCHAR_3073_01", 1,
                                                      {{"EN", "Circuit symbol"}}, {{"EN", name}}));
    }
    // The editions as their installers register them.
    void registerEditions(bool professional, bool starter)
    {
        TRegistry reg(RegistryRoot::CurrentUser);
        // Call this before start(): the tests expect the buttons' visibility to be settled once
        // the window is up.
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Varko\\Sorvane\\"), true));
        if (professional)
            reg.WriteString(QStringLiteral("ExePathP"), program("professional.exe"));
        if (starter)
            reg.WriteString(QStringLiteral("ExePath"), program("starter.exe"));
        reg.Flush();
    }
    TMainForm &start()
    {
        // One row per case: 5000000 is a group row, 7000000 is phased out by its code "O", and the
        // other two can be exported.
        return startWith({{"8000000", "AB-12", "F"},
                          {"5000000", "Group (2)", "", true},
                          {"7000000", "VALVE-1", "O"},
                          {"6000000", "CD-6", ""}});
    }
    // The items of the handed-over file as Python's XML reader reads them.
    QJsonArray itemsOfFile(const QString &file)
    {
        QString error;
        // The path arrives as sys.argv[1]. A wrong root tag or creator trips the assert, so the
        // script fails instead of printing items. Each item becomes an object of its attributes,
        // all of them strings.
        const auto out = OtherReader::RunPython(QStringLiteral(R"(
import json, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == 'parts-list' and root.get('creator') == 'Pardex'
print(json.dumps([dict(item.attrib) for item in root.findall('item')]))
)"),
                                                {file}, {}, error);
        EXPECT_TRUE(out) << error.toStdString();
        // After a failed read the array is empty, so the caller's size check stops the test.
        return out ? QJsonDocument::fromJson(*out).array() : QJsonArray();
    }
    static QStringList handOverFiles()
    {
        return QDir(SystemInfo::PrivateTempFolder())
            .entryList({QStringLiteral("tmp*.tmp")}, QDir::Files);
    }

    Service service{kKey};
};

TEST_F(SchematicExportWindow, TheChosenEditionGetsTheShownOrTheSelectedArticles)
{
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    registerEditions(true, true);
    TMainForm &f = start();
    TSchematicExport &e = f.SchematicExport();
    EXPECT_TRUE(ShownFlag::Get(f.Detail().ButtonAdd2Sorvane));
    EXPECT_TRUE(ShownFlag::Get(f.ButtonAdd2SorvaneMulti));

    // With both editions the button offers them and starts nothing itself.
    show("8000000");
    // The quantity is taken from this field, and the blank typed into "AB C" is gone in the file,
    // where id1 is "ABC".
    f.PartsListCommands().EditNo->setText("2");
    f.EditID1->setText("AB C");
    f.Detail().ButtonAdd2Sorvane->click();
    EXPECT_TRUE(e.PopupMenuSorvane->isVisible());
    // The menu is only checked for being open; the edition is then chosen by triggering its action
    // directly.
    e.PopupMenuSorvane->hide();
    EXPECT_TRUE(launcher->starts.empty());

    e.SorvaneStarter1->trigger();
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, tools.filePath("starter.exe"));
    ASSERT_EQ(launcher->starts[0].arguments.size(), 1);
    const QJsonArray single = itemsOfFile(launcher->starts[0].arguments[0]);
    ASSERT_EQ(single.size(), 1);
    // Whole objects are compared, so an additional or missing attribute fails too; the empty id2
    // is still written.
    EXPECT_EQ(single[0].toObject(), QJsonObject({{"quantity", "2"},
                                                 {"part-no", "8000000"},
                                                 {"type", "AB-12"},
                                                 {"symbol", "SYM-A"},
                                                 {"id1", "ABC"},
                                                 {"id2", ""}}));

    // Several rows: the group and the phased-out article stay out, each takes quantity 1.
    select({"8000000", "5000000", "7000000", "6000000"});
    f.ButtonAdd2SorvaneMulti->click();
    EXPECT_TRUE(e.PopupMenuSorvaneMulti->isVisible());
    e.PopupMenuSorvaneMulti->hide();
    e.SorvaneProfessional2->trigger();
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(launcher->starts[1].program, tools.filePath("professional.exe"));
    // value(0) yields an empty string when there is no argument, so the read fails with a message
    // instead of indexing out of range.
    const QJsonArray several = itemsOfFile(launcher->starts[1].arguments.value(0));
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[0].toObject().value("part-no").toString(), "8000000");
    // The fields still hold "2" and "AB C" from the single export, yet this item has quantity 1
    // and no id1 or id2.
    EXPECT_EQ(
        several[1].toObject(),
        QJsonObject(
            {{"quantity", "1"}, {"part-no", "6000000"}, {"type", "CD-6"}, {"symbol", "SYM & B"}}));
    // The window keeps the full path of the edition chosen last, here the professional one after
    // the starter.
    EXPECT_EQ(f.LocalTools().FSorvaneChosenExe, tools.filePath("professional.exe"));
}

TEST_F(SchematicExportWindow, FailuresStopTheHandOverWithTheirMessage)
{
    registerEditions(false, true);
    TMainForm &f = start();
    // One edition: the button exports at once.
    show("8000000");
    // Taken before the click, so files already in the temp folder do not count against the export.
    const QStringList before = handOverFiles();
    // The symbol request is answered with status 500, so the export ends before any program start,
    // and the error text must carry that number.
    service.failWith(Service::Operation::Attributes, 500);
    f.Detail().ButtonAdd2Sorvane->click();
    EXPECT_TRUE(launcher->starts.empty());
    EXPECT_EQ(handOverFiles(), before); // nothing half-written is left
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_TRUE(messages[0].text.contains("500")) << messages[0].text.toStdString();

    // With the service answering again the export gets as far as the start, which is now the step
    // that fails. Emptying the messages lets the next count cover this click alone.
    service.clearFaults();
    messages.clear();
    launcher->succeed = false;
    f.Detail().ButtonAdd2Sorvane->click();
    // The launcher records the attempt even though it reports failure.
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, tools.filePath("starter.exe"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].text, "Couldn't start Sorvane");
}

TEST_F(SchematicExportWindow, WithoutTheProgramItsButtonsAreHidden)
{
    // No edition is registered here, so both the single and the multi-selection button must stay
    // hidden.
    TMainForm &f = start();
    EXPECT_FALSE(ShownFlag::Get(f.Detail().ButtonAdd2Sorvane));
    EXPECT_FALSE(ShownFlag::Get(f.ButtonAdd2SorvaneMulti));
}

} // namespace
