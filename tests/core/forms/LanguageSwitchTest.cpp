/*
 * Switches the main window through the entries of its language box and checks what follows:
 * captions, language-dependent codes, text direction and the data packages that are opened. A test
 * first writes its packages into a folder of its own, then start() creates the window and points
 * the program at that folder, and select() runs the switch. The window, the settings dialog and
 * the package objects are shared through globals and the form, so the effect of one switch is
 * still there when the next begins, and several tests depend on that order. The first activation
 * is needed just where pictures and operating instructions come in.
 */
#include "core/forms/LanguageSwitch.h"

#include "MainFormFixture.h"
#include "core/CaptionTable.h"
#include "core/CatalogueTables.h"
#include "core/DataPackage.h"
#include "core/PackageDate.h"
#include "core/PackageFixtures.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/DrillTemp.h"
#include "platform/Registry.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The content of the sample documents. The tests look at names, dates and availability and not at
// pages, so a header and an end mark are enough.
const QByteArray kPdf = "%PDF-1.4\n% sample\n%%EOF\n";

// A main window created as the program does, over a settings store of its own, with a
// program folder of packages written by the test.
class LanguageSwitch : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    TMainForm &start()
    {
        create();
        // PackageFolder gives paths of files, so the folder is found through a made-up name:
        // absolutePath() drops the "x", and the slash it leaves out is added again.
        ProgramFolder = QFileInfo(packages.path(QStringLiteral("x"))).absolutePath() + u'/';
        return *form;
    }

    // The handler is called directly after setting the index, so selecting the entry that is
    // already current runs a full switch again.
    void select(int entry)
    {
        form->LanguageCB->setCurrentIndex(entry);
        form->Language().LanguageCB_Change(form->LanguageCB);
    }

    // The object name is what makes the action findable from the form, and the text is there to be
    // replaced. It has to be added before the select() that is expected to change it.
    QAction *addAction(const char *name)
    {
        auto *a = form->PopupMenuCopy->addAction(QStringLiteral("placeholder"));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    }

    // The two packages get different days and different date separators, 17 May with dashes and 18
    // May with slashes. A date read from the wrong package, or a form of date that is not
    // understood, therefore shows up. Writing the same code twice replaces the earlier package.
    void writeLanguagePackages(const QString &datasheetCode, const QString &catalogueCode)
    {
        packages.write("Datasheets." + datasheetCode + ".DAT",
                       {{"Version.txt", "2024-05-17\r\n"}, {"10000.pdf", kPdf}});
        packages.write("Catalog." + catalogueCode + ".CAT", {{"Version.txt", "2024/05/18"},
                                                             {"PDF.TXT", "CAT_A\r\n"},
                                                             {"PARTNO_.TXT", "10000\r\n"},
                                                             {"CAT_A.pdf", kPdf}});
    }

    PackageFolder packages;
};

// The column counts from 0 in the model, and the table's names use the same number: "column1" is
// the text of column 1 and "columnhint4" the tooltip of column 4.
QString headerText(const QTreeView *view, int column, int role = Qt::DisplayRole)
{
    return view->model()->headerData(column, Qt::Horizontal, role).toString();
}

// The texts that the language switch gives these components, by text number, written
// down here rather than read from the caption table under test.
struct NumberedText
{
    // A window's name followed by the component's, or the window's name alone when its own title
    // is meant.
    const char *target;
    // The name of the property in the caption table's terms; a component may appear several times
    // with different ones.
    const char *property;
    int number;
};
// Caption and hint of one component may share a number, as with 270 for the offline label, or
// differ, as with 182 and 175 for the outdated products.
const NumberedText kNumberedTexts[] = {
    {"MainForm.LabelSearchFor", "caption", 13},
    {"MainForm.EditID1", "texthint", 27},
    {"MainForm.BtnSettings", "hint", 49},
    {"MainForm.BtnAdd2BasketMulti", "HelpKeyword", 253},
    {"MainForm.ButtonAdd2SorvaneMulti", "hint", 136},
    {"MainForm.MNUAutoFitColumnWidthProductList", "caption", 209},
    {"MainForm.ProductList", "column1", 44},
    {"MainForm.ProductList", "column2", 14},
    {"MainForm.ProductList", "column3", 43},
    {"MainForm.ProductList", "column4", 144},
    {"MainForm.ProductList", "columnhint4", 143},
    {"MainForm.ProductList", "columnhint14", 229},
    {"Settings", "caption", 49},
    {"Settings.CheckBoxStayOnTop", "caption", 16},
    {"Settings.Label7", "caption", 33},
    {"Settings.ButtonCheckforNewVersion", "caption", 39},
    {"Settings.ButtonOK", "caption", 42},
    {"Settings.GroupBoxProductRange", "caption", 54},
    {"Settings.WW", "caption", 55},
    {"Settings.GroupBoxLanguageSettings", "caption", 58},
    {"Settings.OverwriteLanguage", "caption", 59},
    {"Settings.RB_OLS", "caption", 74},
    {"Settings.CBLiveIDCodeSearch", "caption", 155},
    {"Settings.LabelHint", "caption", 165},
    {"Settings.CheckBoxButtonsWithText", "caption", 168},
    {"Settings.CheckBoxOutdatedProducts", "caption", 182},
    {"Settings.CheckBoxOutdatedProducts", "hint", 175},
    {"Settings.GroupBox_PL_Alignment", "caption", 186},
    {"Settings.PL_TOP", "caption", 187},
    {"Settings.PL_LEFT", "caption", 188},
    {"Settings.PL_RIGHT", "caption", 189},
    {"Settings.PL_BOTTOM", "caption", 190},
    {"Settings.PL_INTEGRATED", "caption", 191},
    {"Settings.PL_NONE", "caption", 192},
    {"Settings.SpinEditMaxPhotoWidth", "hint", 259},
    {"Settings.GroupBoxOfflineFiles", "caption", 269},
    {"Settings.LabelOfflineUsage", "caption", 270},
    {"Settings.LabelOfflineUsage", "hint", 270},
    {"Settings.CheckBox_ShowTreePicPopup", "caption", 278},
    {"NewVersiondialog", "caption", 126},
    {"DrillTempForm.CBDrillTemplate", "caption", 111},
    {"DrillTempForm.CBFullCAD", "caption", 112},
    {"DrillTempForm.ButtonCancel", "caption", 119},
};

TEST_F(LanguageSwitch, AllEntriesRelabelTheWindowAndTheDialogs)
{
    TMainForm &f = start();
    // Made before the switches, the drill question follows each of them.
    f.Language().MadeOnFirstUse(DrillTempForm);
    // The binding is made after the drill dialog, so that the dialog is among the windows it
    // covers. Each target is looked up once with a fatal check, because the loops below use the
    // result of find() without testing it.
    const TCaptionBinding binding(f.Language().CaptionWindows());
    for (const NumberedText &t : kNumberedTexts)
        ASSERT_NE(binding.find(t.target), nullptr) << t.target;

    QSet<QString> searchCaptions;
    // Goes through all the entries in one window, without a restart, so a text left over from the
    // previous language counts as a failure too.
    for (int entry = 0; entry < 67; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_NO_THROW(select(entry));
        for (const NumberedText &t : kNumberedTexts) {
            EXPECT_EQ(TCaptionBinding::Text(binding.find(t.target), t.property),
                      f.Language().GetProgramString(t.number))
                << t.target << ' ' << t.property;
        }
        // Collected for the check after the loop. Comparing with GetProgramString() would also
        // succeed if that gave the same text for all the languages.
        searchCaptions.insert(f.LabelSearchFor->text());
        // Composed texts and texts taken from other components.
        EXPECT_EQ(f.EditID1->placeholderText(), f.Language().GetProgramString(27));
        EXPECT_EQ(f.LanguageCB->toolTip(), Settings->GroupBoxLanguageSettings->title());
        EXPECT_EQ(f.LOGO->toolTip(), f.Language().FCountrySite);
        // The title ends with a space that is added to the text and is not part of it.
        EXPECT_EQ(Settings->GroupBoxMatchCode->title(), f.Language().GetProgramString(34) + u' ');
        // Other users get text 74 here and internal ones 73, which FieldsOfTheEntry checks.
        EXPECT_EQ(Settings->GroupBox_ShopLink->title(),
                  f.Language().GetProgramString(74)); // not internal
        EXPECT_EQ(Settings->ButtonOfflinePictures->text(), f.Language().GetProgramString(21));
        EXPECT_EQ(Settings->ButtonOfflineDatasheets->toolTip(), f.Language().FTexts.FTextDatasheet);
        EXPECT_EQ(NewVersiondialog->windowTitle(), f.Language().GetProgramString(126));
        EXPECT_EQ(DrillTempForm->CBDrillTemplate->text(), f.Language().GetProgramString(111));
        const auto *drillOK = DrillTempForm->findChild<QPushButton *>(QStringLiteral("ButtonOK"));
        ASSERT_NE(drillOK, nullptr);
        EXPECT_EQ(drillOK->text(), Settings->ButtonOK->text());
        EXPECT_EQ(f.ButtonFeedback->toolTip(),
                  f.Language().GetProgramString(201) + u' ' + f.Language().GetProgramString(202));
        EXPECT_EQ(headerText(f.ProductList, 1), f.Language().GetProgramString(44));
        // This hint is put together from two texts, unlike that of column 14, which is a single
        // one.
        EXPECT_EQ(headerText(f.ProductList, 3, Qt::ToolTipRole),
                  f.Language().GetProgramString(228) + u' ' + f.Language().GetProgramString(43));
        EXPECT_EQ(headerText(f.ProductList, 14, Qt::ToolTipRole),
                  f.Language().GetProgramString(229));
        EXPECT_EQ(Settings->FLatestVersionText, f.Language().GetProgramString(41));
        EXPECT_EQ(f.Language().FTexts.FHintSuffix,
                  QStringLiteral("\r\n") + f.Language().GetProgramString(9));
        EXPECT_EQ(f.Language().FLanguageCode, f.Language().GetProgramString(5));
        // Entries 26 and 35 are the two that read from right to left.
        EXPECT_EQ(f.Language().FLeftToRightLayout, entry != 26 && entry != 35);
    }
    // The texts differ between the languages.
    EXPECT_GT(searchCaptions.size(), 30);

    // English GB gives the original's texts where they are known.
    select(10);
    // The loop compares the window with the same text source the switch uses. These literal texts
    // tie the numbers to what a user reads, so a shifted table would be noticed here.
    EXPECT_EQ(f.EditID1->placeholderText(), "Search");
    EXPECT_EQ(headerText(f.ProductList, 2), "Part no.");
    EXPECT_EQ(headerText(f.ProductList, 4, Qt::ToolTipRole), "Packaging Unit");
    EXPECT_EQ(HelpKeyword(binding.find("MainForm.BtnAdd2BasketMulti")), "in parts list");
    EXPECT_EQ(Settings->ButtonOK->text(), "OK");
    EXPECT_EQ(Settings->ButtonOfflineDocumentation->text(), "Documentation");
    EXPECT_EQ(Settings->ButtonOfflineDatasheets->text(), "Data sheet");
    EXPECT_EQ(Settings->ButtonOfflineOperatingInstructions->text(), "Operating instruct.");
    EXPECT_EQ(NewVersiondialog->windowTitle(), "There is a new version available for download");
    EXPECT_EQ(DrillTempForm->CBDrillTemplate->text(), "Drill template");
    EXPECT_EQ(DrillTempForm->CBFullCAD->text(), "Full featured CAD model");
}

TEST_F(LanguageSwitch, ADialogMadeAfterTheSwitchGetsItsCaptions)
{
    TMainForm &f = start();
    // The test is about a dialog that misses a switch, so it must not exist yet when the first
    // entry is selected.
    ASSERT_EQ(DrillTempForm, nullptr); // made when first asked
    for (const int entry : {4, 10}) {
        SCOPED_TRACE(entry);
        select(entry);
        // The dialog's OK button has no text number of its own and takes its caption from the
        // settings dialog.
        const QString settingsOK = Settings->ButtonOK->text();
        // Made after the first switch; the second finds it made.
        TDrillTempForm *dialog = f.Language().MadeOnFirstUse(DrillTempForm);
        ASSERT_EQ(dialog, DrillTempForm);
        EXPECT_EQ(dialog->CBDrillTemplate->text(), f.Language().GetProgramString(111));
        EXPECT_EQ(dialog->CBFullCAD->text(), f.Language().GetProgramString(112));
        EXPECT_EQ(dialog->ButtonCancel->text(), f.Language().GetProgramString(119));
        EXPECT_EQ(dialog->ButtonOK->text(), settingsOK);
    }
    EXPECT_EQ(DrillTempForm->CBDrillTemplate->text(), "Drill template");
}

TEST_F(LanguageSwitch, FieldsOfTheEntry)
{
    TMainForm &f = start();
    select(4); // text 3 "80", text 6 "81403"
    // Filled with zeros on the left to a fixed width: "80" becomes four digits, 0080, and "81403"
    // ten digits, 0000081403.
    EXPECT_EQ(f.Language().FSalesOrg, QStringLiteral("0080"));
    EXPECT_EQ(f.Language().FCustomerNo, QStringLiteral("0000081403"));
    select(24); // es-pe_pe
    EXPECT_EQ(f.Language().FCountryCode, QStringLiteral("es-pe_pe"));
    // An entry without a customer number stays empty and is not filled up to ten zeros.
    EXPECT_EQ(f.Language().FCustomerNo, QString());
    select(10);
    EXPECT_EQ(f.Language().FLocaleSegment, QStringLiteral("gb/en"));
    EXPECT_EQ(f.Language().FWebBase, MainWebBase());
    select(61);
    // Entry 61 uses the second web address. The switch to 62 afterwards checks that the main one
    // comes back and does not stay replaced.
    EXPECT_EQ(f.Language().FWebBase, SecondWebBase());
    EXPECT_NE(f.Language().FWebBase, MainWebBase());
    EXPECT_EQ(f.Language().FRegionIndex, 2);
    select(62);
    EXPECT_EQ(f.Language().FWebBase, MainWebBase());

    // The domain has to be set before the window is created for the new start to treat the user as
    // internal. The earlier `f` is not used after this.
    qputenv("USERDOMAIN", "VARKO");
    TMainForm &internal = start();
    select(24);
    // For the same entry other users had no customer number, so this one comes from being
    // internal.
    EXPECT_EQ(internal.Language().FCustomerNo, QStringLiteral("0002211045"));
    EXPECT_EQ(Settings->GroupBox_ShopLink->title(), internal.Language().GetProgramString(73));
    // An internal user keeps the feedback hint outside the Spanish-speaking support.
    internal.ButtonFeedback->setToolTip(QStringLiteral("kept"));
    select(10);
    EXPECT_EQ(internal.ButtonFeedback->toolTip(), QStringLiteral("kept"));
    select(21);
    EXPECT_TRUE(internal.ButtonFeedback->toolTip().startsWith(QStringLiteral("Soporte Tecnico")));
}

TEST_F(LanguageSwitch, RightToLeftEntriesMirrorTheWindowAndHideTheBasket)
{
    TMainForm &f = start();
    QToolButton *basket = f.Detail().BtnAdd2Basket;
    QToolButton *basketMulti = f.BtnAdd2BasketMulti;
    // Wide enough for the logo to change its place noticeably when the layout is mirrored.
    f.resize(900, 600);
    const auto logoLeft = [&f] {
        // Qt puts layout changes off until events are processed. Activating the layout here makes
        // it place its widgets at once, so the position read next belongs to the current
        // direction.
        f.PanelTop->layout()->activate();
        return f.LOGO->geometry().x();
    };
    select(10);
    // The position in a left-to-right language is the measure for both directions: mirrored, the
    // logo has to be further right, and back in entry 10 it has to be at exactly this place again.
    const int leftToRight = logoLeft();
    EXPECT_FALSE(basket->isHidden());
    for (int entry : {26, 35}) {
        SCOPED_TRACE(entry);
        select(entry);
        EXPECT_FALSE(f.Language().FLeftToRightLayout);
        EXPECT_EQ(f.layoutDirection(), Qt::RightToLeft);
        EXPECT_GT(logoLeft(), leftToRight);
        EXPECT_TRUE(basket->isHidden());
        EXPECT_TRUE(basketMulti->isHidden());
        // Going back between the two entries makes each start from a left-to-right window, so the
        // second cannot pass on what the first one left.
        select(10);
        EXPECT_TRUE(f.Language().FLeftToRightLayout);
        EXPECT_EQ(f.layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(logoLeft(), leftToRight);
        EXPECT_FALSE(basket->isHidden());
    }
    // The user's choice in the box runs the switch.
    f.LanguageCB->setCurrentIndex(25);
    f.Language().LanguageCB_Change(f.LanguageCB);
    QTest::keyClick(f.LanguageCB, Qt::Key_Down);
    EXPECT_EQ(f.LanguageCB->currentIndex(), 26);
    EXPECT_FALSE(f.Language().FLeftToRightLayout);

    // Beside a dealer's logo there is no basket either.
    f.FirstActivation().ImageDealer->show();
    select(17);
    EXPECT_TRUE(basket->isHidden());
}

TEST_F(LanguageSwitch, LanguagePackagesOpenAtEachSwitch)
{
    // The second code is chosen so that the catalogue's often differs from the datasheets':
    // Brazilian Portuguese has a catalogue for PT, traditional Chinese one for ZH and Dutch the
    // English one.
    writeLanguagePackages("EN_US", "EN_US");
    writeLanguagePackages("PT_BR", "PT");
    writeLanguagePackages("ZH_TW", "ZH");
    writeLanguagePackages("NL", "EN");
    TMainForm &f = start();
    QToolButton *datasheetButton = f.Detail().BtnDataSheet;
    QAction *datasheetVersion = addAction("MNUVersionDAT");

    // The expected names hold whether or not the file exists. Entry 61, for example, asks for
    // Datasheets.ZH.DAT, which was not written: the ZH_TW package of entry 62 does not take its
    // place, although both share Catalog.ZH.CAT.
    const struct
    {
        int entry;
        const char *datasheets;
        const char *catalogue;
        bool datasheetsThere;
    } cases[] = {
        {17, "Datasheets.EN_US.DAT", "Catalog.EN_US.CAT", true},
        {48, "Datasheets.PT_BR.DAT", "Catalog.PT.CAT", true},
        {62, "Datasheets.ZH_TW.DAT", "Catalog.ZH.CAT", true},
        {61, "Datasheets.ZH.DAT", "Catalog.ZH.CAT", false},
        {43, "Datasheets.NL.DAT", "Catalog.EN.CAT", true},
        {28, "Datasheets.FR.DAT", "Catalog.EN.CAT", false},
        {47, "Datasheets.PL.DAT", "Catalog.EN.CAT", false},
    };
    // The order matters: entry 61 follows one whose datasheets were open, and so does 28, so a
    // package that is not closed by the switch would be found in these passes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        select(c.entry);
        EXPECT_EQ(f.Language().FPackages.FDatasheetPackageName, QString(c.datasheets));
        EXPECT_EQ(f.Language().FPackages.FCatalogPackageName, QString(c.catalogue));
        EXPECT_EQ(f.Language().FPackages.Datasheets.available(), c.datasheetsThere);
        EXPECT_TRUE(f.Language().FPackages.Catalog.available());
        EXPECT_EQ(f.Language().FPackages.Catalog.date().date(), QDate(2024, 5, 18));
        EXPECT_EQ(f.Language().FPackages.Catalog.FCatalogPartNos().lines(), QStringList{"10000"});
        EXPECT_EQ(f.Language().FPackages.Catalog.path(), packages.path(c.catalogue));
        // The menu item that names the package's date is shown just while there is a package.
        EXPECT_EQ(datasheetVersion->isVisible(), c.datasheetsThere);
        if (c.datasheetsThere) {
            EXPECT_EQ(f.Language().FPackages.Datasheets.date().date(), QDate(2024, 5, 17));
            // The picture on the button tells the two sources apart: 13 while the datasheets are
            // in a package, 1 when there is none. In the second case the hint also gets the
            // suffix.
            EXPECT_EQ(TMainForm::ImageIndex(datasheetButton), 13);
            // The date appears as month, day and two-digit year: 2024-05-17 becomes 5/17/24.
            EXPECT_EQ(datasheetVersion->text(),
                      Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (5/17/24)"));
        } else {
            EXPECT_FALSE(f.Language().FPackages.Datasheets.archive().isOpen());
            EXPECT_EQ(TMainForm::ImageIndex(datasheetButton), 1);
            EXPECT_EQ(datasheetButton->toolTip(),
                      f.Language().FTexts.FTextDatasheet + f.Language().FTexts.FHintSuffix);
        }
    }
}

TEST_F(LanguageSwitch, BrokenPackagesLeaveTheSwitchGoingOn)
{
    QByteArray noise(3000, '\0');
    // A fixed pattern, so the file is the same in every run. Byte 1 is 7919 % 251 = 138 and byte 2
    // is 15838 % 251 = 25; the sequence repeats after 251 bytes.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    {
        // Written as a plain file because packages.write() would make a readable package.
        QFile broken(packages.path("Datasheets.EN.DAT"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(noise);
    }
    // This catalogue can be opened but has no PDF.TXT, which the usable catalogues of this test do
    // have.
    packages.write("Catalog.EN.CAT", {{"Version.txt", "2024-05-17"}, {"PARTNO_.TXT", "10000\r\n"}});
    packages.write("Datasheets.EN_US.DAT", {{"10000.pdf", kPdf}});
    packages.write("Catalog.EN_US.CAT", {{"PDF.TXT", "CAT_A\r\n"}, {"PARTNO_.TXT", "10000\r\n"}});
    packages.write("Datasheets.DE.DAT", {{"Version.txt", "24-05-17"}, {"10000.pdf", kPdf}});
    TMainForm &f = start();

    // Opens a usable pair first, so that the next switch has something to close and a
    // left-to-right layout to change.
    select(17);
    ASSERT_TRUE(f.Language().FPackages.Catalog.available());
    // Unreadable and incomplete packages: not available, and the rest of the switch runs.
    select(26);
    EXPECT_FALSE(f.Language().FPackages.Datasheets.available());
    EXPECT_FALSE(f.Language().FPackages.Catalog.available());
    EXPECT_FALSE(
        f.Language().FPackages.Catalog.archive().isOpen()); // the previous one is closed too
    // The captions, the direction and the region belong to the same switch as the packages. Their
    // values for entry 26 show that it ran to its end.
    EXPECT_EQ(f.LabelSearchFor->text(), f.Language().GetProgramString(13));
    EXPECT_FALSE(f.Language().FLeftToRightLayout);
    EXPECT_EQ(f.Language().FRegionIndex, 0);

    // Without "Version.txt" the packages are available with the date 0.
    select(17);
    EXPECT_TRUE(f.Language().FPackages.Datasheets.available());
    EXPECT_TRUE(f.Language().FPackages.Catalog.available());
    EXPECT_EQ(f.Language().FPackages.Datasheets.date(), PackageDateZero());
    EXPECT_EQ(f.Language().FPackages.Catalog.date(), PackageDateZero());
    EXPECT_EQ(f.LabelSearchFor->text(), f.Language().GetProgramString(13));
    EXPECT_TRUE(f.Language().FLeftToRightLayout);
    EXPECT_EQ(f.Language().FRegionIndex, 1);

    // A date that cannot be read is the date 0 too.
    select(4);
    // An unreadable date costs the package just its date: the datasheets can still be used.
    EXPECT_TRUE(f.Language().FPackages.Datasheets.available());
    EXPECT_EQ(f.Language().FPackages.Datasheets.date(), PackageDateZero());
    EXPECT_FALSE(f.Language().FPackages.Catalog.available()); // no Catalog.DE.CAT
}

TEST_F(LanguageSwitch, FirstActivationOpensPicturesAndInstructions)
{
    // The lists go together line by line: 10001 is the second part number, its picture is P1, and
    // the member si0/P1_30x30-j.jpg exists. 10000 leads to P0, which has no member. The byte order
    // mark stands in a literal of its own because a hexadecimal escape would otherwise take the
    // digits of the year as well.
    packages.write("Pictures.PIC", {{"Version.txt", "\xEF\xBB\xBF"
                                                    "2024-05-17\r\n"},
                                    {"PARTNO_.TXT", "10000\r\n10001\r\n"},
                                    {"PIC_.TXT", "P0\r\nP1\r\n"},
                                    {"SYM_.TXT", "S0\r\n\r\n"},
                                    {"si0/P1_30x30-j.jpg", jpeg()}});
    // Two steps lead to the document: part number 10000 gives the number 800000, and that gives
    // OI.pdf. There is no Version.txt in this package.
    packages.write("OperatingInstructions.CAT", {{"OPINSTRDOCIDS.TXT", "10000;800000\r\n"},
                                                 {"OPINSTRFILES.TXT", "H\r\n800000;OI.pdf;en\r\n"},
                                                 {"OI.pdf", kPdf}});
    writeLanguagePackages("EN", "EN");
    // Replaces the catalogue written one line above by one that also has a member with a path
    // leading out of its folder.
    packages.write("Catalog.EN.CAT", {{"PDF.TXT", "CAT_A\r\n"},
                                      {"PARTNO_.TXT", "10000\r\n"},
                                      {"CAT_A.pdf", kPdf},
                                      {"../CAT_A.pdf", kPdf}});
    TMainForm &f = start();
    QTemporaryDir local;
    QTemporaryDir temp;
    // Both folders are redirected after the window is made and before the activation, which copies
    // the pictures to the first. The temporary folders have to live until the end of the test.
    f.Start().FLocalDataFolder = local.path() + QStringLiteral("/Varko/Pardex/");
    f.Start().FTempFolder = temp.path() + u'/';
    select(10);
    f.FormActivate();

    EXPECT_TRUE(f.Language().FPackages.Pictures.available());
    EXPECT_EQ(f.Language().FPackages.Pictures.date().date(), QDate(2024, 5, 17));
    EXPECT_TRUE(QFileInfo::exists(f.Start().FLocalDataFolder + QStringLiteral("Pictures.PIC")));
    // The pictures are read from the local copy, not from the program folder.
    EXPECT_EQ(f.Language().FPackages.Pictures.path(),
              f.Start().FLocalDataFolder + QStringLiteral("Pictures.PIC"));
    EXPECT_TRUE(f.Language().FPackages.OpInstr.available());
    // Without Version.txt this package takes the date of its file, where datasheets and catalogue
    // get the date 0.
    EXPECT_EQ(f.Language().FPackages.OpInstr.date(),
              QFileInfo(packages.path("OperatingInstructions.CAT")).lastModified());

    // The member look-ups of the other windows.
    EXPECT_FALSE(
        f.Language()
            .FPackages.Pictures.LoadArchivePicture(TPicturePackage::Kind::Thumbnail, "10001")
            .isNull());
    EXPECT_TRUE(
        f.Language()
            .FPackages.Pictures.LoadArchivePicture(TPicturePackage::Kind::Thumbnail, "10000")
            .isNull());
    // The language code goes between the name and the ending, so 10000.pdf becomes 10000EN.pdf and
    // the datasheets of two languages do not overwrite each other. Operating instructions keep
    // their name.
    const QString datasheet = f.Language().FPackages.ExtractArchiveDocument(
        TDataPackages::DocumentKind::Datasheet, "10000.pdf");
    EXPECT_EQ(datasheet, f.Start().FTempFolder + QStringLiteral("10000EN.pdf"));
    EXPECT_EQ(f.Language().FPackages.ExtractArchiveDocument(TDataPackages::DocumentKind::OpInstr,
                                                            "OI.pdf"),
              f.Start().FTempFolder + QStringLiteral("OI.pdf"));
    // The member does exist in the package, so the exception is about its name and not about a
    // missing file. The listing below shows that no further file was left in the temporary folder.
    EXPECT_THROW(f.Language().FPackages.ExtractArchiveDocument(TDataPackages::DocumentKind::Catalog,
                                                               "../CAT_A.pdf"),
                 EPackageError);
    EXPECT_EQ(filesIn(f.Start().FTempFolder), (QStringList{"10000EN.pdf", "OI.pdf"}));

    // After the first activation a switch also rewrites the views.
    EXPECT_NO_THROW(select(4));
    EXPECT_EQ(f.FTables->FProgramStringsPerLanguage, 281);
}

TEST_F(LanguageSwitch, DropDownWidensOnlyForLongerItems)
{
    TMainForm &f = start();
    QComboBox *box = f.LanguageCB;
    box->view()->setMinimumWidth(0);
    // Far wider than the entries, so no widening is needed and the minimum stays at the 0 set
    // above.
    box->resize(3000, box->height());
    f.Language().AdjustDropDownWidth(box);
    EXPECT_EQ(box->view()->minimumWidth(), 0);
    box->resize(40, box->height());
    // Entering the box with the mouse does the same adjustment. At a width of 40 the list has to
    // become wider than 95.
    f.Language().LanguageCBMouseEnter(box);
    EXPECT_GT(box->view()->minimumWidth(), 40 + 55);
}

TEST_F(LanguageSwitch, StayOnTopAndButtonsWithText)
{
    TMainForm &f = start();
    Settings->CheckBoxStayOnTop->setChecked(true);
    // Setting the check mark and running its handler are separate steps here, and the window's
    // flag is compared after the handler.
    f.CheckBoxStayOnTopClick(Settings->CheckBoxStayOnTop);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Settings->CheckBoxStayOnTop->setChecked(false);
    f.CheckBoxStayOnTopClick(Settings->CheckBoxStayOnTop);
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QToolButton *cad = f.Detail().BtnCAD;
    QToolButton *sorvane = f.Detail().ButtonAdd2Sorvane;
    QWidget *toolBarMain = f.ToolBarMain; // the window has its own
    QAction *menuItem = addAction("ButtonsWithText3");
    // An action that is not checkable ignores setChecked(), so the checks of its state below would
    // mean nothing without this.
    menuItem->setCheckable(true);
    select(10);
    EXPECT_EQ(cad->text(), f.Language().GetProgramString(20));
    EXPECT_EQ(menuItem->text(), Settings->CheckBoxButtonsWithText->text());

    // Turning the texts off empties the captions, lowers the tool bar from 57 to 40 and clears the
    // menu item that mirrors the setting.
    Settings->CheckBoxButtonsWithText->setChecked(false);
    f.CheckBoxButtonsWithTextClick(Settings->CheckBoxButtonsWithText);
    EXPECT_TRUE(cad->text().isEmpty());
    EXPECT_EQ(toolBarMain->height(), 40);
    EXPECT_FALSE(menuItem->isChecked());
    // Without their captions the buttons still show what they are.
    int tiles = 0;
    for (const QString &name : ActionIcons::TextlessButtonNames()) {
        auto *button = f.findChild<QToolButton *>(name);
        // The names cover more than this window, so a missing button is skipped. The count after
        // the loop makes sure that enough of them were really examined.
        if (!button)
            continue;
        ++tiles;
        EXPECT_FALSE(button->icon().isNull()) << name.toStdString();
        // With an empty caption a text-only button would show nothing, even if it had an icon.
        EXPECT_NE(button->toolButtonStyle(), Qt::ToolButtonTextOnly) << name.toStdString();
        EXPECT_GE(button->sizeHint().width(), 16) << name.toStdString();
    }
    EXPECT_GE(tiles, 10);

    // The switch gives the captions back; with text the schematic button is named.
    Settings->CheckBoxButtonsWithText->setChecked(true);
    // The captions were cleared, so they have to come from a new switch. The handler afterwards
    // sets the bar's height and the menu item's check mark.
    select(4);
    f.CheckBoxButtonsWithTextClick(Settings->CheckBoxButtonsWithText);
    EXPECT_EQ(cad->text(), f.Language().GetProgramString(20));
    EXPECT_EQ(sorvane->text(), QStringLiteral("Sorvane"));
    EXPECT_EQ(toolBarMain->height(), 57);
    EXPECT_TRUE(menuItem->isChecked());
}

} // namespace
