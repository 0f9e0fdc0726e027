// The local CAD start of the main window, with a part-data-manager installation in a
// temporary folder, the component as a stand-in and the configuration check on a fake
// gateway.
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeConfigurationServices.h"
#include "fakes/FakeOfflineComponents.h"
#include "fakes/FakePartDataMgr.h"
#include "partslist/forms/DrillTemp.h"
#include "platform/Exceptions.h"
#include "platform/forms/FileDialogs.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/forms/LocalCadStarter.h"
#include "services/forms/PDMNotFound.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Endpoint = fakes::FakeConfigurationServices::Endpoint;
// Drives the local CAD command through the main window and checks what reaches a fake CAD
// component. start() sets up an installation, creates the window and fills the product list;
// show() selects a row, sets its code and wipes the records, so the click that follows is judged
// alone. The click then runs through the code check, online at the fake gateway or offline, to the
// component's recorded calls, the clipboard and the message list. The last test works on the
// not-found window by itself, without start(). Registry root, deployment overrides and queued
// dialog answers are global, so they are reset when a test ends.
const std::string kKey = "Key0123456789abcdefABCDEF0123456";

std::string text(const QString &s)
{
    return s.toStdString();
}

class LocalCadWindow : public MainFormFixture
{
protected:
    // Fixes the language to English, since the message texts below are compared word for word.
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // Machine-wide keys go to a folder of the test, so the search for an installation does not
        // depend on the computer it runs on.
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
        Deployment::setOverride("ApiBaseUrl", gateway.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        // Gives the window the same clipboard object that the test inspects.
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
        TDrillTempForm::ClearAnswers();
    }
    void TearDown() override
    {
        pdm.reset();
        SetWindowsMadeOnFirstUse(false);
        // The notice hangs on a global pointer. Left in place, it would make the next test find a
        // window already made.
        delete PDMNotFoundForm;
        PDMNotFoundForm = nullptr;
        MainFormFixture::TearDown();
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
        Deployment::clearOverrides();
        TDrillTempForm::ClearAnswers();
    }

    TMainForm &start(const fakes::FakePdmInstallation::Options &options = {})
    {
        // Destroys the old installation before the new one is built. The assignment alone would do
        // it the other way round, and the old destructor would run after the new constructor.
        pdm.reset();
        pdm = std::make_unique<fakes::FakePdmInstallation>(options);
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        // The rows are swapped between BeginRebuild() and EndRebuild(), so the model announces one
        // finished list and not each step.
        model.BeginRebuild();
        model.Rows().Clear();
        const struct
        {
            // The kind decides the path of a click: F is checked, X takes a length, the empty kind
            // goes over unchecked and A is an additional product. The last row is a group.
            const char *partNo, *typeCode, *kind;
            bool group;
        } rows[] = {{"8000000", "AB-12", "F", false},
                    {"9000000", "DSBC-32-    -PPVA", "X", false},
                    {"7000000", "VALVE-1", "", false},
                    {"6000000", "ADD-1", "A", false},
                    {"5000000", "Group (2)", "", true}};
        for (const auto &r : rows) {
            TProductData d;
            d.PartNo = r.partNo;
            d.TypeCode = r.typeCode;
            d.ButtonCode = r.kind;
            d.IsGroupRow = r.group;
            // Kept because show() needs the node itself for a row that the search does not find;
            // each start() overwrites the entries.
            nodes[QString::fromLatin1(r.partNo)] = model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        // Makes AB-12 with an empty second code a known configuration of part 8000000. XX-1 is
        // never made known, so it serves as the invalid code.
        gateway.knowConfiguration("AB-12", "", {"8000000", "AB-12", ""});
        return *form;
    }
    // Brings one row into the state just before the click. It needs start() first, as it uses the
    // form, the nodes and the installation.
    void show(const QString &partNo, const QString &id1 = {})
    {
        // A group row is no search result: it is selected as the user selects it.
        if (!form->Search().SearchProduct(partNo, true)) {
            ASSERT_TRUE(form->Search().SelectProductNode(nodes[partNo])) << text(partNo);
        }
        form->EditID1->setText(id1);
        form->EditID2->hide();
        // Cleared after the selection, so that nothing the selection caused is counted against the
        // click. Switches of the component such as failing, cadData and drillTemplate are left as
        // they were.
        messages.clear();
        pdm->api->calls.clear();
        // Put there so that a test can tell whether the click emptied the clipboard.
        clipboard->Copy("copied before");
    }
    QAction *menuItem() const { return form->findChild<QAction *>("MenuItem6"); }
    // Collects the bodies sent to the check endpoint in the order received. show() does not reset
    // them, so tests look at back() or compare sizes.
    std::vector<std::string> checks() const
    {
        std::vector<std::string> b;
        for (const fakes::ReceivedRequest &r : gateway.received())
            if (r.path == fakes::FakeConfigurationServices::PathOf(Endpoint::Check))
                b.push_back(r.body);
        return b;
    }

    // Uses the key that SetUp() also gives the program, so that both sides agree.
    fakes::FakeConfigurationServices gateway{kKey};
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::unique_ptr<fakes::FakePdmInstallation> pdm;
    std::map<QString, TProductNode *> nodes;
    // Its type is what counts: the click handler chooses between strict and lenient by its sender.
    QPushButton pushButton; // the push button of the lenient start
};

TEST_F(LocalCadWindow, StrictAndLenientCheck)
{
    TMainForm &f = start();
    // Guards the rest of the test: with no assistant found, the click would show the not-found
    // notice instead.
    ASSERT_FALSE(f.LocalTools().FCadAssistantPath.isEmpty());

    // A valid code opens the model with the check's items XML.
    show("8000000", "AB-12");
    f.LocalCad().BtnLocalCADClick(menuItem());
    EXPECT_EQ(pdm->api->openings(), QStringList{"OpenCadModel"});
    EXPECT_TRUE(pdm->api->itemsXml.contains("<MatNo>8000000</MatNo>"));
    // The component gets the last two characters of the locale segment in upper case, so a segment
    // ending in en gives EN.
    EXPECT_EQ(pdm->api->language, f.Language().FLocaleSegment.right(2).toUpper());
    EXPECT_TRUE(pdm->api->calls.startsWith("SetInstallFolder(" + pdm->softwareFolder() + ")"));

    // An invalid code: the menu, a key (no sender) and a timer stop with the message...
    QTimer timer;
    for (QObject *sender : std::initializer_list<QObject *>{menuItem(), nullptr, &timer}) {
        show("8000000", "XX-1");
        f.LocalCad().BtnLocalCADClick(sender);
        EXPECT_TRUE(pdm->api->openings().isEmpty());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(text(messages[0].text), "Invalid Code:\r\nXX-1");
        EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
        // The request carries the mode: False asks for no items XML when the code is invalid, so
        // there is nothing to open a model with. The lenient click below sends True.
        EXPECT_NE(checks().back().find("\"ReturnItemsXMLOnError\":\"False\""), std::string::npos);
    }
    // ...while Shift+click (a push button) opens the CAD with the items XML of the codes.
    show("8000000", "XX-1");
    f.LocalCad().BtnLocalCADClick(&pushButton);
    EXPECT_EQ(pdm->api->openings(), QStringList{"OpenCadModel"});
    EXPECT_NE(checks().back().find("\"ReturnItemsXMLOnError\":\"True\""), std::string::npos);
    EXPECT_TRUE(pdm->api->itemsXml.contains("XX-1"));
    EXPECT_TRUE(messages.isEmpty());
    // Null means that no override cursor is left behind, after the failing clicks as well as the
    // successful ones.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LocalCadWindow, DrillTemplateChoice)
{
    TMainForm &f = start();
    // Makes the component report a drill template, which brings up the choice. It holds for all
    // three cases, since show() does not reset it.
    pdm->api->drillTemplate = true;
    const struct
    {
        // Result 1 confirms and 2 cancels; drillTemplate is the option picked. The first case has
        // it set to show that Cancel wins over it.
        TDrillTempForm::Answer answer;
        QStringList openings;
    } cases[] = {
        {{2, true}, {}}, // Cancel opens nothing
        {{1, true}, {"OpenDrillTemplate"}},
        {{1, false}, {"OpenCadModel"}},
    };
    for (const auto &c : cases) {
        show("8000000", "AB-12");
        TDrillTempForm::QueueAnswer(c.answer);
        f.LocalCad().BtnLocalCADClick(menuItem());
        EXPECT_EQ(pdm->api->openings(), c.openings) << c.answer.result << c.answer.drillTemplate;
        // Expected after Cancel too: a choice that opens nothing still has to end the work with
        // the component.
        EXPECT_TRUE(pdm->api->calls.contains("Finish()"));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LocalCadWindow, KindsWithoutCheck)
{
    TMainForm &f = start();
    // Baseline for the count further down, which shows that neither of the two kinds sent a check.
    const size_t before = checks().size();

    // The X length reads with a decimal point under any locale.
    const QLocale saved;
    // German writes a decimal comma, so a read that followed the default locale would not take
    // 12.5 as twelve and a half.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    show("9000000");
    f.Edit_X->setText("12.5");
    f.LocalCad().BtnLocalCADClick(menuItem());
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(saved);
    EXPECT_EQ(pdm->api->openings(), QStringList{"OpenCadModel"});
    EXPECT_DOUBLE_EQ(pdm->api->xLength, 12.5);
    EXPECT_TRUE(pdm->api->itemsXml.isEmpty());

    // Another kind: no check, no items XML, no length.
    show("7000000", "VALVE-1");
    f.LocalCad().BtnLocalCADClick(menuItem());
    // The 0 is the length: the 12.5 typed for the row before does not reach this one. The
    // one-element list also shows that the call was made once.
    EXPECT_EQ(pdm->api->calls.filter("HasCadData"), QStringList{"HasCadData(7000000,0)"});
    EXPECT_TRUE(pdm->api->itemsXml.isEmpty());
    EXPECT_EQ(checks().size(), before);

    // A length that is no number reaches the application.
    show("9000000");
    f.Edit_X->setText("abc");
    // The conversion error leaves the click handler, so the busy cursor has to be taken off on the
    // way out, which the next line checks.
    EXPECT_THROW(f.LocalCad().BtnLocalCADClick(menuItem()), EConvertError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Group rows and protected additional products are not handed over.
    f.CustomerFiles().FAddProductsProtected = true;
    for (const char *partNo : {"6000000", "5000000"}) {
        show(partNo);
        f.LocalCad().BtnLocalCADClick(menuItem());
        // Not even SetInstallFolder is recorded, so the click gives up before it touches the
        // component.
        EXPECT_TRUE(pdm->api->calls.isEmpty()) << partNo;
    }
}

TEST_F(LocalCadWindow, FailuresAndTheClipboard)
{
    TMainForm &f = start();
    // Messages about the installation end with these two paths; the one about an order id does
    // not.
    const QString folders = "CadenasDataDir: " + f.LocalTools().FCadDataDir +
                            "\r\nCadenasInstallDir: " + f.LocalTools().FCadInstallDir;

    // The component fails: the update message; the clipboard is empty all the same.
    show("8000000", "AB-12");
    // Makes the method of that name fail until the text is cleared, which show() does not do.
    pdm->api->failing = "HasCadData";
    f.LocalCad().BtnLocalCADClick(menuItem());
    // The text copied by show() is gone although the hand-over failed, and it was cleared just
    // once.
    EXPECT_EQ(clipboard->clears, 1);
    EXPECT_FALSE(clipboard->HasText());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith("Your PartDataManager needs an update."));
    EXPECT_TRUE(messages[0].text.endsWith(folders));

    // No CAD data for the configuration.
    pdm->api->failing.clear();
    pdm->api->cadData = false;
    show("8000000", "AB-12");
    f.LocalCad().BtnLocalCADClick(menuItem());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].text.startsWith("There is no CAD available for \r\nPart number: 8000000"));
    EXPECT_TRUE(messages[0].text.endsWith(folders));

    // An order id cannot be checked online.
    pdm->api->cadData = true;
    show("8000000", "AB-12");
    // A visible order id takes precedence over the code AB-12, which by itself would open the
    // model.
    f.BtnQuenlot->setText("C1234567");
    f.BtnQuenlot->show();
    f.LocalCad().BtnLocalCADClick(menuItem());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Confirmation);
    EXPECT_EQ(text(messages[0].text), "There is no offline CAD available for OrderID: C1234567"
                                      "\r\n\r\nPlease go online for CAD data.");
    EXPECT_TRUE(pdm->api->openings().isEmpty());
    // Hidden again, or the next case would still count as an order and end with the message above.
    f.BtnQuenlot->hide();

    // Outdated CAD data: the settings file of the script folder is missing.
    QFile::remove(pdm->scriptFolder() + "/Varko.PartDataMgr.Api.ini");
    show("8000000", "AB-12");
    f.LocalCad().BtnLocalCADClick(menuItem());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith("Your PartDataManager CAD data requires an update."));
    EXPECT_TRUE(messages[0].text.endsWith(folders));
    // The settings file is looked for before the component is used, so no call is recorded.
    EXPECT_TRUE(pdm->api->calls.isEmpty());
}

TEST_F(LocalCadWindow, OfflineCheck)
{
    TMainForm &f = start();
    // Has to live until the click is over, since its starter answers the check.
    fakes::FakeOfflineInstallation offline;
    f.LocalTools().BtnOffline->setChecked(true);
    show("8000000", "AB-12");
    // Status 0 lets the click go on. The word offline marks the items, so finding it at the
    // component below proves which check supplied them.
    offline.starter->results = {R"({"status":0,"itemsXml":"<Items>offline</Items>"})"};
    f.LocalCad().BtnLocalCADClick(menuItem());
    ASSERT_EQ(offline.starter->calls.size(), 1);
    const auto &call = offline.starter->calls[0];
    EXPECT_TRUE(call.optionA && call.optionB && call.optionC);
    EXPECT_EQ(pdm->api->itemsXml, "<Items>offline</Items>");
    EXPECT_EQ(pdm->api->openings(), QStringList{"OpenCadModel"});
}

TEST_F(LocalCadWindow, NotInstalled)
{
    // As in the program, the notice is made when it is first needed, once.
    SetWindowsMadeOnFirstUse(true);
    {
        TMainForm &f = start({.assistant = false});
        show("8000000", "AB-12");
        ASSERT_EQ(PDMNotFoundForm, nullptr);
        f.LocalCad().BtnLocalCADClick(menuItem());
        ASSERT_NE(PDMNotFoundForm, nullptr);
        // Remembered so that the comparison after the second click shows the same window being
        // used again.
        const TPDMNotFoundForm *made = PDMNotFoundForm;
        f.LocalCad().BtnLocalCADClick(menuItem());
        EXPECT_EQ(PDMNotFoundForm, made);
        EXPECT_FALSE(PDMNotFoundForm->isHidden());
        EXPECT_FALSE(PDMNotFoundForm->isModal());
        // With nothing to hand the article to, the clipboard keeps the text from show().
        EXPECT_EQ(clipboard->clears, 0);
        // Its two pictures are made as it shows.
        int pictures = 0;
        // A label without a picture returns a null pixmap and adds 0, so text labels do not
        // disturb the count.
        for (const QLabel *label : PDMNotFoundForm->findChildren<QLabel *>())
            pictures += label->pixmap().isNull() ? 0 : 1;
        EXPECT_EQ(pictures, 2);
        // Hidden but not deleted, so the second part can check that its click does not bring the
        // notice up again.
        PDMNotFoundForm->hide();
    }
    {
        // An installation without the component's manifest: nothing to hand the article to.
        TMainForm &f = start({.manifest = false});
        show("8000000", "AB-12");
        // A missing manifest ends in an exception and not in the notice, and the busy cursor is
        // still taken off.
        EXPECT_THROW(f.LocalCad().BtnLocalCADClick(menuItem()), Exception);
        EXPECT_TRUE(PDMNotFoundForm->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LocalCadWindow, CadButton)
{
    TMainForm &f = start();
    show("8000000", "AB-12");
    auto *menu = f.findChild<QMenu *>("PopupMenuCADOnlineOffline");
    ASSERT_NE(menu, nullptr);
    // With the online item the button offers both.
    f.LocalCad().BtnCADSelectMenuItem();
    // The call returns with the menu open, and the component has not been used yet.
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_TRUE(pdm->api->calls.isEmpty());
    // Without it the local CAD starts at once, strictly.
    f.findChild<QAction *>("MenuItemCADOnline")->setVisible(false);
    // An invalid code makes the mode visible: strict ends in a message, while a lenient start
    // would open the model without one.
    f.EditID1->setText("XX-1");
    f.LocalCad().BtnCADSelectMenuItem();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith("Invalid Code:"));
}

// --- the not-found window ------------------------------------------------------------------

class PdmNotFoundWindow : public LocalCadWindow
{
};

TEST_F(PdmNotFoundWindow, ManualRegistration)
{
    RegistryConfig::reset();
    TPDMNotFoundForm window;
    EXPECT_EQ(window.windowTitle(), "No valid installation of PartDataManager found.");
    // Present on disk but absent from the registry, which is the state this window is there to
    // mend.
    const fakes::FakePdmInstallation installed({.registered = false});
    // Reads back what the window wrote. The word none marks a missing key, which could otherwise
    // be mistaken for an empty value.
    const auto registered = [] {
        RegistryConfig::reset();
        TRegistry reg(RegistryRoot::CurrentUser);
        if (!reg.OpenKeyReadOnly("Software\\Varko\\CAD\\2025"))
            return QString("none");
        return reg.ReadString("InstallDir");
    };

    // Cancelled: nothing.
    FileDialogs::QueueAnswer(std::nullopt);
    // The queued nullopt plays a cancelled folder dialog. The request is recorded all the same, so
    // its title and button text can be checked here.
    window.LabelFindPDMInstallationClick();
    EXPECT_EQ(FileDialogs::LastRequest().title,
              "Select your PARTdataManager Directory (containing start.env file)");
    EXPECT_EQ(FileDialogs::LastRequest().acceptLabel, "Choose this directory");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(registered(), "none");

    // A folder without start.env.
    FileDialogs::QueueAnswer(installed.installDir());
    // start.env lies in the software folder below, so the installation folder itself is refused
    // and nothing is registered.
    window.LabelFindPDMInstallationClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text,
              "The file \"start.env\" cannot be found in the directory: " + installed.installDir());
    EXPECT_EQ(registered(), "none");

    // The software folder (any case of its name): registered without it, and found.
    messages.clear();
    // The new spelling shows that the folder name is matched without regard to case. Choosing the
    // SoftWare folder registers its parent, which is the installation folder.
    QDir(installed.installDir()).rename("software", "SoftWare");
    FileDialogs::QueueAnswer(installed.installDir() + "/SoftWare");
    window.LabelFindPDMInstallationClick();
    EXPECT_EQ(registered(), installed.installDir());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Information);
    EXPECT_EQ(messages[0].text, "Successfully connected PARTdataManager with Pardex. Please "
                                "restart Pardex to finalize.");

    // Another folder holding start.env is written as chosen; it is no complete installation
    // below, so no success is claimed.
    messages.clear();
    // The last part of this path is bin and not software, so it is written unchanged, without
    // going up to the parent.
    const QString other = installed.installDir() + "/SoftWare/bin";
    fakes::WriteTestFile(other + "/start.env", "[ENVIRONS]\r\n");
    FileDialogs::QueueAnswer(other);
    window.LabelFindPDMInstallationClick();
    EXPECT_EQ(registered(), other);
    ASSERT_EQ(messages.size(), 1);
    // The value stays registered although no installation is found with it; the error names the
    // chosen folder.
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_TRUE(messages[0].text.endsWith(other));
    // The queue of answers is global, so nothing left in it may reach the next test.
    FileDialogs::ClearAnswers();
}

} // namespace
