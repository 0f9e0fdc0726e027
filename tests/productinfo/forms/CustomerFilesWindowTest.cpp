// The main window with a customer folder: what its files show, the search-key dialog's
// write-backs and the scrambling menu, driven as a user drives them.
#include "app/Splash.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/PartsLists.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/forms/FileDialogs.h"
#include "productinfo/CustomerCipher.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFixtures.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/forms/CustNoBox.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace ProductListColumns;

class CustomerFilesWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        FileDialogs::ClearAnswers();
        CustomerFolder = ProgramFolder;
        MainFormFixture::TearDown();
    }

    // A start of the window with the customer folder and every article listed.
    TMainForm &startWith(const QString &folder, const QStringList &arguments = {})
    {
        create(arguments);
        CustomerFolder = folder;
        Settings->WW->setChecked(true);
        form->FormActivate();
        // The first activation shows the catalogue's article, which keys of the sample
        // folder name; these tests start with no key chosen.
        form->CustomerFiles().ResetCustNoBox();
        return *form;
    }

    // A copy of the shipped sample folder, so that edits leave the original alone.
    QString sampleCopy()
    {
        const QString from = QStringLiteral(PARDEX_SAMPLES_DIR "/customer");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = folder.Path(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).path());
            EXPECT_TRUE(QFile::copy(file, to)) << file.toStdString();
        }
        return folder.Folder();
    }

    const TProductData *row(const QString &partNo) const
    {
        const TProductNode *n = form->Search().FindProductNodeByPartNo(partNo);
        EXPECT_NE(n, nullptr) << partNo.toStdString();
        return n ? &n->Data : nullptr;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : messages)
            texts.append(m.title + QStringLiteral(": ") + m.text);
        return texts;
    }

    TCustomerFolderFixture folder;
};

// Everything the sample folder holds comes up: the keys and their box, the columns, the
// filter buttons, the additional products with their legends, the customer tree nodes and
// the messages; a customer part number is found by the search.
TEST_F(CustomerFilesWindow, SampleFolder)
{
    TMainForm &f = startWith(sampleCopy());
    EXPECT_TRUE(messages.isEmpty()) << messageTexts().join(u'\n').toStdString();

    // Search keys.
    EXPECT_FALSE(f.PanelAddSearchKey->isHidden());
    EXPECT_EQ(f.FCustomerData->SearchKeys().size(), 6);
    EXPECT_EQ(f.CustomerFiles().CustNoCB->count(), 6);
    EXPECT_EQ(f.CustomerFiles().CustNoCB->itemText(1),
              QStringLiteral("4711002 | EAS-63-200-16P-ZL | L1-ZUB"));
    EXPECT_EQ(f.CustomerFiles().CustNoCB->currentIndex(), -1);
    EXPECT_EQ(f.CustomerFiles().CustNoCB->currentText().toUpper(),
              f.FCustomerData->FSearchKeyDescription.toUpper());
    EXPECT_FALSE(f.CustomerFiles().BtnAdditionalSearchDocumentation->isHidden());
    EXPECT_EQ(f.LabelCustNoLegend->maximumHeight(), 22);
    EXPECT_EQ(f.CustomerFiles().FSearchKeyColumnWidth2, 130 + 230);
    EXPECT_TRUE(f.FCustomerData->FShowFastType);

    // Information columns 1 to 3; column 2 is scrambled for everybody.
    const QHeaderView *header = f.ProductList->header();
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(header->isSectionHidden(kFirstInfo + k - 1)) << k;
    EXPECT_TRUE(header->isSectionHidden(kFirstInfo + 3));
    EXPECT_EQ(f.FProductListModel->ColumnCaption(kFirstInfo), QStringLiteral("Holvenix stock"));
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("1002304"), 2), QStringLiteral("412.00 EUR"));
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("1002304"), 3), QStringLiteral("Plant 4"));
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("77"), 1), QStringLiteral("-"));
    EXPECT_EQ(row(QStringLiteral("10000"))->AddInfo[1], QStringLiteral("12 pcs"));
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 0),
              QStringLiteral("Holvenix standard part: order at least 10 pieces"));

    // Filter buttons 1, 2 and 9 with their files' captions and tree flags.
    EXPECT_FALSE(f.BtnFilterProductList[1]->isHidden());
    EXPECT_EQ(f.BtnFilterProductList[1]->text(), QStringLiteral("Pref"));
    EXPECT_EQ(f.BtnFilterProductList[1]->property("HelpKeyword").toString(),
              QStringLiteral("Holvenix preferred parts"));
    EXPECT_TRUE(f.BtnFilterProductList[1]->property("AltRender").toBool());
    EXPECT_FALSE(f.BtnFilterProductList[9]->property("AltRender").toBool());
    EXPECT_TRUE(f.BtnFilterProductList[3]->isHidden());
    EXPECT_TRUE(row(QStringLiteral("1002304"))->InFilterList[1]);
    EXPECT_FALSE(row(QStringLiteral("1002304"))->InFilterList[2]);

    // Additional products in two groups, their legends, the customer's tree nodes.
    EXPECT_EQ(row(QStringLiteral("-10"))->TreeNodeIds[1], 9001);
    EXPECT_EQ(f.CustomerFiles().FAdditionalProductsDescription[2],
              QStringLiteral("Holvenix spare kits"));
    EXPECT_EQ(f.CustomerFiles().LabelAddProductLegend[2]->text(),
              QStringLiteral(" Holvenix spare kits"));
    EXPECT_EQ(f.CustomerFiles().LabelAddProductLegend[1]->maximumHeight(), 22);
    EXPECT_EQ(f.PanelHintColorCodes->maximumHeight(), 22 + 111 + 10 * 22);
    EXPECT_TRUE(f.CustomerFiles().FCustomerTreeNodes.Loaded);
    EXPECT_EQ(f.CustomerFiles().FCustomerTreeNodes.Captions.first(),
              QStringLiteral("Holvenix plant 4"));
    EXPECT_EQ(row(QStringLiteral("1002304"))->TreeNodeIds[6], 8002);

    // A customer part number is searched like a part number.
    EXPECT_TRUE(f.Search().SearchProduct(QStringLiteral("4711002"), false));
    ASSERT_NE(f.Search().FocusedProductNode(), nullptr);
    EXPECT_EQ(f.Search().FocusedProductNode()->Data.PartNo, QStringLiteral("1002304"));
}

// The files are read while the window is made; what changes in the folder before the first
// activation is shown as it stands then.
TEST_F(CustomerFilesWindow, FilesChangedWhileTheWindowIsMadeAreReadAsTheyStand)
{
    const QString saved = SystemInfo::ProgramFolder();
    const auto restore = qScopeGuard([saved] { SystemInfo::SetProgramFolder(saved); });
    SystemInfo::SetProgramFolder(folder.Folder());
    const QString keys = QStringLiteral("[Settings]\nAdditionalSearchDescription=Ours\n"
                                        "[Additional_SearchKey]\nK1=10000;\n");
    folder.Write(QStringLiteral("AdditionalSearchkey.txt"), keys);
    create();
    folder.Write(QStringLiteral("AdditionalSearchkey.txt"), keys + QStringLiteral("K2=10000;\n"));
    folder.Write(QStringLiteral("AdditionalInformation2.txt"),
                 QStringLiteral("[Additional_Information]\n10000=new\n"));
    Settings->WW->setChecked(true);
    form->FormActivate();
    EXPECT_EQ(form->CustomerFiles().CustNoCB->count(), 2);
    EXPECT_TRUE(form->FCustomerData->FInfoColumns[2].Shown);
    EXPECT_EQ(row(QStringLiteral("10000"))->AddInfo[2], QStringLiteral("new"));
}

TEST_F(CustomerFilesWindow, ReadersLeaveOutWhatTheyCannotRead)
{
    folder.Write(QStringLiteral("AdditionalSearchkey.txt"),
                 QStringLiteral("[Settings]\nExpirationDate=soon\n[Additional_SearchKey]\n"
                                "4711=10000\n"));
    folder.Write(QStringLiteral("AdditionalMessage.txt"),
                 QStringLiteral("[Settings]\nExpirationDate=01-01-2020\nExpirationTitle=Old\n"
                                "[Additional_Information]\n10000=Still read\n"));
    folder.Write(QStringLiteral("AdditionalInformation1.txt"),
                 QStringLiteral("[Settings]\nExpirationDate=31-02-2030\n"));
    folder.Write(QStringLiteral("AdditionalInformation2.txt"),
                 QStringLiteral("[Settings]\nAdditionalInformationDescription=Two\nColor=pinkish\n"
                                "[Additional_Information]\n10000=two\n"));
    folder.Write(QStringLiteral("ProductFilter1.txt"),
                 QStringLiteral("[Settings]\nColorBack=navy blue\n[PartNumbers]\n10000\n"));
    TMainForm &f = startWith(folder.Folder());

    // The key file with a date that is no date: told, and left out; the others go on.
    EXPECT_TRUE(f.PanelAddSearchKey->isHidden());
    EXPECT_TRUE(f.FCustomerData->SearchKeys().isEmpty());
    // An expired file is told of and read all the same.
    EXPECT_TRUE(f.FCustomerData->FMessagesLoaded);
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 0), QStringLiteral("Still read"));
    EXPECT_FALSE(f.FCustomerData->FInfoColumns[1].Shown);
    EXPECT_TRUE(f.FCustomerData->FInfoColumns[2].Shown);
    // Colour texts that are no colours: the defaults, and one note naming file and key.
    EXPECT_FALSE(f.BtnFilterProductList[1]->isHidden());
    EXPECT_EQ(f.FCustomerData->FInfoColumns[2].Color, QColor(Qt::white));

    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 4) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("AdditionalSearchkey.txt")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Old: AdditionalMessage.txt is expired")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Point Overflow in AdditionalInformation1.TXT")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("AdditionalInformation2.txt: [Settings] Color")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("ProductFilter1.txt: [Settings] ColorBack")));

    // The next rebuild (a language switch, a group switched off) tells nothing new.
    f.LoadProductFiltersAndAdditionalProducts();
    EXPECT_EQ(messages.size(), 4);
}

// The start's notices wait until the splash, which stays above every window, has gone; a
// customer file beyond the reading limit is refused with its name, not read whole.
TEST_F(CustomerFilesWindow, StartNoticesComeAfterTheSplashAndHugeFilesAreRefused)
{
    folder.Write(QStringLiteral("AdditionalMessage.txt"),
                 QStringLiteral("[Settings]\nExpirationDate=01-01-2020\nExpirationTitle=Old\n"
                                "[Additional_Information]\n10000=Still read\n"));
    {
        QFile huge(
            folder.Write(QStringLiteral("AdditionalInformation1.txt"),
                         QStringLiteral("[Settings]\nAdditionalInformationDescription=One\n")));
        ASSERT_TRUE(huge.resize(300LL * 1024 * 1024)); // sparse: no disk, no memory
    }
    folder.Write(QStringLiteral("ProductFilter1.txt"),
                 QStringLiteral("[Settings]\nColorBack=navy blue\n[PartNumbers]\n10000\n"));
    QList<bool> splashShown;
    MessageDialogs::SetPresenter([&](QWidget *, const MessageDialogs::Message &m) {
        messages.append(m);
        splashShown.append(SplashScreen && !SplashScreen->isHidden());
    });
    SplashScreen = new TSplashScreen;
    SplashScreen->show();
    TMainForm &f = startWith(folder.Folder());

    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
    EXPECT_EQ(splashShown, (QList<bool>{false, false, false}));
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Old: AdditionalMessage.txt is expired")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Point Overflow in AdditionalInformation1.TXT")));
    EXPECT_TRUE(texts[1].contains(folder.Path(QStringLiteral("AdditionalInformation1.txt"))));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("larger than 64 MiB")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("ProductFilter1.txt: [Settings] ColorBack")));
    EXPECT_FALSE(f.FCustomerData->FInfoColumns[1].Shown);
    EXPECT_TRUE(f.FCustomerData->FMessagesLoaded);
}

TEST_F(CustomerFilesWindow, CommandLineLeavesColumnsOut)
{
    for (int k = 1; k <= 4; ++k)
        folder.Write(QStringLiteral("AdditionalInformation%1.txt").arg(k),
                     QStringLiteral("[Settings]\nForceColumnPosition=%1\n"
                                    "[Additional_Information]\n10000=c%2\n")
                         .arg(k == 4 ? 3 : 0)
                         .arg(k));
    TMainForm &f = startWith(folder.Folder(), {QStringLiteral("/3")});
    // Column 4 (result column 8) stands where its file puts it.
    EXPECT_EQ(f.ProductList->header()->visualIndex(kFirstInfo + 3), 3);
    EXPECT_TRUE(f.FCustomerData->FInfoColumns[1].Shown);
    EXPECT_FALSE(f.FCustomerData->FInfoColumns[3].Shown);
    EXPECT_TRUE(f.FCustomerData->FInfoColumns[4].Shown);
    EXPECT_TRUE(f.ProductList->header()->isSectionHidden(kFirstInfo + 2));
    EXPECT_EQ(f.Search().LookupAddInfo(QStringLiteral("10000"), 3), QString());

    close();
    startWith(folder.Folder(), {QStringLiteral("-N")});
    for (size_t k = 1; k <= 9; ++k)
        EXPECT_FALSE(form->FCustomerData->FInfoColumns[k].Shown) << k;
}

// The dialog for a chosen key: the key line replaced in its file, a filter ticked and an
// information text changed; the article's row follows at once.
TEST_F(CustomerFilesWindow, SearchKeyDialogWritesBack)
{
    TMainForm &f = startWith(sampleCopy());
    f.CustomerFiles().CustNoCB->setCurrentIndex(1); // 4711002, the key of 1002304
    const TProductNode *focused = f.Search().FocusedProductNode();
    ASSERT_NE(focused, nullptr);
    const QString partNo = focused->Data.PartNo;
    ASSERT_EQ(partNo, QStringLiteral("1002304"));

    ASSERT_EQ(Add2AdditionalSearchKeyForm, nullptr); // made by the click
    // The parts-list texts given to the windows before it was made reach it too.
    f.PartsListCommands().ApplyPartsListTexts();
    QTimer::singleShot(0, &f, [&f] {
        TAdd2AdditionalSearchKeyForm *dialog = Add2AdditionalSearchKeyForm;
        ASSERT_NE(dialog, nullptr);
        // Its captions and texts are those of the window's language.
        EXPECT_EQ(dialog->ButtonAdd->text(), Settings->ButtonOK->text()); // a key is chosen
        EXPECT_EQ(dialog->ButtonCancel->text(), f.Language().GetProgramString(119));
        EXPECT_EQ(dialog->LabelExample[2]->text(),
                  f.Language().GetProgramString(115) + QStringLiteral(" 2:"));
        EXPECT_EQ(dialog->EditCustPartNo->text(), QStringLiteral("4711002"));
        EXPECT_FALSE(dialog->ButtonAdd->isEnabled());
        EXPECT_FALSE(dialog->Filter[2]->isChecked());
        EXPECT_FALSE(dialog->Filter[2]->isHidden()); // filter 2 is editable
        EXPECT_TRUE(dialog->Filter[9]->isHidden());  // filter 9 is not
        dialog->LabelFilterClick(2);
        EXPECT_TRUE(dialog->ButtonAdd->isEnabled());
        dialog->EditAddInfo[1]->setText(QStringLiteral("7 pcs"));
        dialog->EditCustDocURL->setText(QStringLiteral("https://example.com/new.html"));
        dialog->ButtonAdd->click();
    });
    f.CustomerFiles().BtnAddToAddSearchKeyClick();

    const QString keys =
        QString::fromLatin1(folder.Read(QStringLiteral("AdditionalSearchkey.txt")));
    EXPECT_TRUE(keys.contains(QStringLiteral("\r\n4711002=1002304;EAS-63-200-16P-ZL;L1-ZUB;"
                                             "https://example.com/new.html;;;7 pcs;Rack C;")))
        << keys.toStdString();
    EXPECT_EQ(keys.count(QStringLiteral("4711002=")), 1);

    QStringList problems;
    const TInfoColumnFile stock =
        ReadInfoColumn(1, folder.Folder(), {QStringLiteral("AdditionalInformation1.txt")},
                       f.CustomerFiles().ScrambleKeys(), QDate::currentDate(), problems);
    EXPECT_EQ(stock.Entries[stock.Entries.Keys().indexOf(partNo)].Text, QStringLiteral("7 pcs"));
    const QString filter2 = QString::fromLatin1(folder.Read(QStringLiteral("ProductFilter2.txt")));
    EXPECT_TRUE(filter2.contains(QStringLiteral("1002308\r\n1002304\r\n")));
    ASSERT_NE(f.Search().FocusedProductNode(), nullptr);
    EXPECT_TRUE(f.Search().FocusedProductNode()->Data.InFilterList[2]);
    EXPECT_EQ(f.Search().FocusedProductNode()->Data.AddInfo[1], QStringLiteral("7 pcs"));
}

// A cancelled dialog still writes a changed filter membership, never the key line; a hidden
// filter or an unchanged text writes nothing; a ";" cannot be typed into a field.
TEST_F(CustomerFilesWindow, SearchKeyDialogCancelled)
{
    TMainForm &f = startWith(sampleCopy());
    ASSERT_TRUE(f.Search().SearchProduct(QStringLiteral("10000"), false));
    const QByteArray keysBefore = folder.Read(QStringLiteral("AdditionalSearchkey.txt"));
    const QByteArray infoBefore = folder.Read(QStringLiteral("AdditionalInformation1.txt"));
    const QByteArray filter9Before = folder.Read(QStringLiteral("ProductFilter9.txt"));

    QTimer::singleShot(0, &f, [&f] {
        TAdd2AdditionalSearchKeyForm *dialog = Add2AdditionalSearchKeyForm;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ButtonAdd->text(), f.Language().GetProgramString(105)); // no key
        EXPECT_TRUE(dialog->EditCustPartNo->text().isEmpty());
        EXPECT_TRUE(dialog->Filter[1]->isChecked()); // 10000 is a preferred part
        dialog->Filter[1]->click();
        dialog->Filter[9]->setChecked(true); // hidden: its file stays as it is
        QTest::keyClicks(dialog->EditCustPartNo, QStringLiteral("ab=9;1"));
        EXPECT_EQ(dialog->EditCustPartNo->text(), QStringLiteral("AB9;1"));
        QTest::keyClicks(dialog->EditPathToPhoto, QStringLiteral("a;b"));
        EXPECT_EQ(dialog->EditPathToPhoto->text(), QStringLiteral("ab"));
        dialog->ButtonCancel->click();
    });
    f.CustomerFiles().BtnAddToAddSearchKeyClick();

    EXPECT_EQ(folder.Read(QStringLiteral("AdditionalSearchkey.txt")), keysBefore);
    EXPECT_EQ(folder.Read(QStringLiteral("AdditionalInformation1.txt")), infoBefore);
    EXPECT_EQ(folder.Read(QStringLiteral("ProductFilter9.txt")), filter9Before);
    EXPECT_FALSE(QString::fromLatin1(folder.Read(QStringLiteral("ProductFilter1.txt")))
                     .contains(QStringLiteral("\r\n10000\r\n")));
    EXPECT_FALSE(f.Search().FindProductByPartNo(QStringLiteral("10000"))->InFilterList[1]);
}

TEST_F(CustomerFilesWindow, ScrambleMenu)
{
    TMainForm &f = startWith(folder.Folder());
    const QString path =
        folder.Write(QStringLiteral("Prices.txt"),
                     QStringLiteral("[Settings]\nAdditionalInformationDescription=Price\n"
                                    "[Additional_Information]\n10000=8.40 EUR\n"));

    // For everybody: no question, then the file.
    FileDialogs::QueueAnswer(path);
    f.CustomerFiles().EncryptTXTforEVERYBODY->trigger();
    QStringList problems;
    const TInfoColumnFile c = ReadInfoColumnData(1, folder.Read(QStringLiteral("Prices.txt")),
                                                 QStringLiteral("Prices.txt"), folder.Folder(),
                                                 TestKeys(1, 2), QDate::currentDate(), problems);
    EXPECT_TRUE(c.Markers.ECryptedX);
    ASSERT_EQ(c.Entries.size(), 1);
    EXPECT_EQ(c.Entries[0].Text, QStringLiteral("8.40 EUR"));
    EXPECT_FALSE(folder.Read(QStringLiteral("Prices.txt")).contains("8.40"));

    // For one user: the id is asked first; one that is no number stops with a message and
    // no file is asked for.
    const QByteArray before = folder.Read(QStringLiteral("Prices.txt"));
    FileDialogs::QueueAnswer(QStringLiteral("12ab"));
    FileDialogs::QueueAnswer(path);
    f.CustomerFiles().MenuItemEncode->trigger();
    EXPECT_EQ(FileDialogs::LastRequest().kind, FileDialogs::Request::Kind::Text);
    EXPECT_EQ(FileDialogs::LastRequest().prompt,
              QStringLiteral("Enter User ID as shown in Settings (4 digits):"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(folder.Read(QStringLiteral("Prices.txt")), before);
}

// The files read as the window is mapped, before its content is made (the program's way), show
// as files read at the first activation: the keys in the box, whose size is the one it
// measures itself, and the information column. When what the map found changes before the
// creation (the additional settings now name another folder), that folder's files are read.
TEST_F(CustomerFilesWindow, FilesReadAsTheWindowIsMappedShowAsFilesReadLater)
{
    const QString programFolder = SystemInfo::ProgramFolder();
    const auto restore = qScopeGuard([&] {
        SystemInfo::SetProgramFolder(programFolder);
        CustomerFolder = ProgramFolder;
    });
    const auto keys = [](const QString &prefix, int n) {
        QString text = QStringLiteral("[Settings]\nAdditionalSearchDescription=Our numbers\n"
                                      "[Additional_SearchKey]\n");
        for (int i = 0; i < n; ++i)
            text += prefix + QStringLiteral("-%1=1002304;ID-%1;;;;;a;b;c;d\n").arg(i);
        return text;
    };
    folder.Write(QStringLiteral("AdditionalSearchkey.txt"), keys(QStringLiteral("Cust"), 2500));
    folder.Write(QStringLiteral("AdditionalInformation1.txt"),
                 QStringLiteral("[Settings]\nAdditionalInformationDescription=Stock\n"
                                "[Additional_Information]\n1002304=12 pcs\n"));
    TCustomerFolderFixture other;
    other.Write(QStringLiteral("AdditionalSearchkey.txt"), keys(QStringLiteral("Other"), 2100));
    SystemInfo::SetProgramFolder(folder.Folder());
    for (const bool otherFolderLater : {false, true}) {
        SCOPED_TRACE(otherFolderLater);
        QFile::remove(folder.Path(QStringLiteral("AdditionalSettings.txt")));
        RegistryConfig::reset();
        TPartsLists lists;
        form = std::make_unique<TMainForm>(lists, TMainForm::TContentLater{});
        MainForm = form.get();
        form->FormCreatePlacement();
        form->CustomerFiles().StartReadingCustomerDataFilesAtTheMap();
        form->show();
        if (otherFolderLater)
            folder.Write(QStringLiteral("AdditionalSettings.txt"),
                         QStringLiteral("[Settings]\nFolderLocation=") + other.Folder() +
                             QStringLiteral("\n"));
        form->CreateContent();
        form->FormCreate();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !form->FirstActivation().FFirstActivationPending; }));

        TCustNoBox &box = *form->CustomerFiles().CustNoCB;
        ASSERT_EQ(box.count(), otherFolderLater ? 2100 : 2500);
        EXPECT_TRUE(box.itemText(0).startsWith(otherFolderLater ? u"Other-" : u"Cust-"));
        const QSize measured = box.sizeHint();
        box.SetKeys(form->FCustomerData->SearchKeys());
        EXPECT_EQ(measured, box.sizeHint());
        EXPECT_EQ(form->FProductListModel->ColumnCaption(kFirstInfo),
                  otherFolderLater ? QString() : QStringLiteral("Stock"));
        EXPECT_TRUE(messages.isEmpty()) << messageTexts().join(u'\n').toStdString();
        form.reset(); // before the lists it adds to
        MainForm = nullptr;
    }
}

} // namespace
