// The main window's first activation over the sample catalogue: a first start with an
// empty settings store, a second start that brings everything back, the version-check
// rule, the parts-list window's restore and the customer files.
#include "core/forms/FirstActivation.h"

#include "MainFormFixture.h"
#include "app/Splash.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/VersionCheckThread.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeDirectoryService.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "platform/SystemInfo.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// An empty check object: the tests look at how often one is made and for which address, so it has
// nothing to do and delivers no answer.
class RecordedVersionCheck : public IVersionCheckThread
{
};

// Runs the program's start up to the end of the first activation on top of the shared main-window
// fixture. Anything the activation is to read (stored settings, deployment overrides, customer
// files) has to be in place before startUp(); changes to the windows themselves go into its
// callback. The version check is replaced by a counting factory for the length of the test.
class FirstActivation : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    bool startupWindows() const override { return true; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // SetFactory hands back the factory it replaces, which TearDown needs to put back. The new
        // one counts the call, keeps the address and drops the answer handler, so whatever the
        // tests see after a check was done without waiting for an answer.
        previousVersionCheck = VersionCheckThread::SetFactory(
            [this](const QString &url, const VersionCheckThread::AnswerHandler &) {
                ++versionChecks;
                versionServiceUrl = url;
                return std::make_unique<RecordedVersionCheck>();
            });
    }
    void TearDown() override
    {
        // The factory's lambda holds `this`, so it has to go before the fixture does. The
        // directory service, the overrides and the customer folder are global as well and would
        // otherwise carry over into the next test.
        VersionCheckThread::SetFactory(previousVersionCheck);
        AdsUtils::SetProgramDirectory(nullptr);
        Deployment::clearOverrides();
        CustomerFolder.clear();
        MainFormFixture::TearDown();
    }

    // A start of the program up to the end of the first activation; `beforeActivation`
    // runs between the creation of the windows and the activation.
    TMainForm &startUp(const std::function<void(TMainForm &)> &beforeActivation = {})
    {
        // The windows have to exist before the callback can change their controls, and
        // FormActivate has to come last because it reads what the callback left there.
        TMainForm &f = create();
        if (!customerFolder.isEmpty())
            CustomerFolder = customerFolder; // in place of AdditionalSettings.txt's folder
        // Each start gets a new splash screen; the first-start test expects the global pointer to
        // be null again once the activation is over.
        SplashScreen = new TSplashScreen;
        if (beforeActivation)
            beforeActivation(f);
        f.FormActivate();
        return f;
    }
    // The worldwide range, so that every sample article is a row.
    TMainForm &startWorldwide(const std::function<void(TMainForm &)> &beforeActivation = {})
    {
        // The range is chosen before the caller's callback runs, so a test can still change it.
        // Capturing the callback by reference holds because startUp() calls it before it returns.
        return startUp([&](TMainForm &f) {
            Settings->ProductRangeButton(2)->setChecked(true);
            if (beforeActivation)
                beforeActivation(f);
        });
    }
    // Midnight of the current day as a Delphi date, which counts days with the time as the
    // fraction. The result is thus a whole number, and `today() - 2.0` is midnight two days ago.
    static double today() { return ToDelphiDate(QDateTime(QDate::currentDate(), QTime(0, 0))); }
    double storedCheckDate()
    {
        RegistryConfig::reset();
        // The default of -1 tells a missing entry from a stored 0, a value that
        // ASecondActivationDoesNothing writes and expects to find again.
        return TRegistryIniFile(key()).ReadDate(QString(), QStringLiteral("LastUpdateChecked"), -1);
    }
    // Writes straight to the store, past the windows. To influence a start, it has to be called
    // before startUp().
    void storeDate(const QString &name, double value)
    {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        ini.WriteDate(QString(), name, value);
        ini.UpdateFile();
    }
    QString focusedPartNo() const
    {
        // With no focused row the result is an empty string, so a comparison fails with a readable
        // message instead of the test reading through a null pointer.
        const TProductNode *n = form->Search().FocusedProductNode();
        return n ? n->Data.PartNo : QString();
    }
    static TExportForm &exportForm() { return *ExportForm; }
    // One mark per entry in the order shown, so position n in the joined string is the place in
    // the list and not the column's id. The two differ once the columns have been rearranged.
    static QStringList checkedEntries(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked ? "x" : "-");
        return out;
    }
    // A customer folder of its own with these files.
    void customerFiles(const QHash<QString, QByteArray> &files)
    {
        const QString folder = dir.path() + QStringLiteral("/customer/");
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(folder + it.key());
            // A fatal assertion in a helper leaves the helper but not the test. As customerFolder
            // is set last, a file that cannot be opened leaves it unset, and the next start then
            // keeps the folder it would have had without this call.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        customerFolder = folder;
    }

    // Adds up over all starts of one test; a test that checks several starts one by one sets it
    // back to 0 itself.
    int versionChecks = 0;
    QString versionServiceUrl;
    VersionCheckThread::Factory previousVersionCheck;
    QString customerFolder;
};

// --- a first start ----------------------------------------------------------------------

TEST_F(FirstActivation, AFirstStartShowsTheCataloguesArticleAndTheDefaults)
{
    TMainForm &f = startUp();
    const TFixedArticles &fixed = f.FirstActivation().FFixedArticles;
    // Without a part number the checks below would mean little: every title contains the empty
    // string, and focusedPartNo() is empty too when no row has the focus.
    ASSERT_FALSE(fixed.PartNo.isEmpty());

    // The catalogue's article, shown and named in the title.
    EXPECT_EQ(focusedPartNo(), fixed.PartNo);
    EXPECT_EQ(f.LabelPartNo->text(), fixed.PartNo);
    EXPECT_EQ(f.EditID1->text(), fixed.TypeCode);
    EXPECT_TRUE(f.windowTitle().contains(fixed.PartNo));
    EXPECT_TRUE(f.windowTitle().contains(fixed.TypeCode));
    // At 100, 100, moved left as far as the screen needs.
    EXPECT_EQ(f.y(), 100);
    // QRect::right() is the last column inside the rectangle, hence the + 1. On a screen from 0 to
    // 1919, a frame 1900 wide gives min(100, 1919 + 1 - 1900) = 20, while one 1200 wide gives
    // min(100, 720) = 100.
    EXPECT_EQ(f.x(),
              qMin(100, f.screen()->availableGeometry().right() + 1 - f.frameGeometry().width()));

    // Clipboard monitoring and the Return key's action are on, their buttons say so.
    EXPECT_TRUE(f.QuickActions().ClipboardMonitoringOnOff->isChecked());
    EXPECT_TRUE(f.QuickActions().RET_Enabled->isChecked());
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().BtnClipBrdMonitoring), 1);
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().ButtonActionOnReturn), 3);

    // The version check ran and its date is stored at once.
    EXPECT_EQ(versionChecks, 1);
    EXPECT_NE(f.FirstActivation().FVersionThread, nullptr);
    EXPECT_EQ(versionServiceUrl,
              f.Language().FWebBase + "swd/00000000-0000-0000-0000-000000000000/version/");
    // The factory passes no answer back, so a date found here was written when the check was
    // started and did not depend on its result.
    EXPECT_EQ(storedCheckDate(), today());

    // The catalogue's two-line articles join the list.
    for (const QString &partNo : fixed.TwoLinePartNos)
        EXPECT_GE(f.FTables->FTwoLineIdCodeTable.IndexOf(partNo), 0);
    // The activation has disposed of the splash screen that startUp() made, as far as the global
    // pointer tells.
    EXPECT_EQ(SplashScreen, nullptr);
    EXPECT_TRUE(f.FTables->FPriceUsers.isEmpty());
    EXPECT_FALSE(f.PartsListCommands().FRestoringPartsLists);

    // No dealer: no branding, the web download page.
    EXPECT_TRUE(f.FirstActivation().ImageDealer->isHidden());
    EXPECT_TRUE(f.FirstActivation().Label_Dealer->text().isEmpty());
    // The address is put together from the web base and the country code of the chosen language. A
    // dealer's download address replaces it as a whole, as DealerBranding shows.
    EXPECT_EQ(NewVersiondialog->FDownloadUrl, f.Language().FWebBase + "net/" +
                                                  f.Language().FCountryCode +
                                                  "/SupportPortal/Downloads/000000/Pardex.exe");
    // Not an internal user: no country or customer-number field.
    EXPECT_TRUE(f.FirstActivation().EditCountry->isHidden());
    EXPECT_TRUE(f.FirstActivation().CBCustNo->isHidden());
}

TEST_F(FirstActivation, AFirstStartGivesThePartsListWindowItsDefaults)
{
    TMainForm &f = startUp();
    TPartListForm &p = *PartListForm;
    // Inside the main window, the default placement; out of it, the window takes the default
    // size of its own frame.
    const QSize size = QSize(500, 350).expandedTo(p.minimumSizeHint());
    EXPECT_EQ(p.parentWidget(), f.PanelPartsList);
    EXPECT_FALSE(p.isHidden());
    // The docked state has to be checked before this point, because the placement applied next
    // takes the window out of its panel and makes it a top-level one.
    Settings->PL_NONE->setChecked(true);
    f.ApplyPartsListPlacement();
    EXPECT_TRUE(p.isWindow());
    EXPECT_EQ(p.size(), size);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(p.Model(n)->Count(), 0);
        EXPECT_EQ(p.ListName(n),
                  f.PartsListCommands().Label_PartsList->text() + ' ' + QString::number(n));
    }
    EXPECT_EQ(p.CurrentList(), 1);
    // Lists are numbered from 1 and tabs from 0, so tab 2 belongs to list 3. The number in
    // brackets is the count of its rows.
    EXPECT_EQ(p.SmartTabs->tabText(2), "Parts list 3[0]");

    // The export columns in their own order, the first five chosen; the information and
    // customer columns are there but cannot be chosen without their files.
    const QListWidget *columns = exportForm().CBExport;
    ASSERT_EQ(columns->count(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(columns->item(i)->data(Qt::UserRole).toInt(), i);
        // This leaves ids 0 to 8 and 12 to choose from, ten of the twenty. Column 11 becomes
        // usable once there is a customer search description, which
        // ExportColumnsByTheirStoredOrder supplies.
        const bool unusable = i == 9 || i == 10 || i == 11 || i >= 13;
        EXPECT_EQ(!(columns->item(i)->flags() & Qt::ItemIsEnabled), unusable) << i;
    }
    EXPECT_EQ(checkedEntries(columns).join(""), "xxxxx---------------");
    EXPECT_EQ(exportForm().CBExportLinks->count(), 12);
    EXPECT_EQ(checkedEntries(exportForm().CBExportLinks).join(""), "------------");
    EXPECT_EQ(exportForm().CBExportLinks->item(10)->text(), "EPLAN Data Portal");

    // The options' defaults; the four languages are chosen but not used.
    const TExportForm &x = exportForm();
    EXPECT_TRUE(x.CB_Symbol->isChecked());
    EXPECT_TRUE(x.CB_Photo_SMALL->isChecked());
    EXPECT_FALSE(x.CB_Photo_BIG->isChecked());
    EXPECT_TRUE(x.CBWithTableHeader->isChecked());
    EXPECT_TRUE(x.CBBasketLink->isChecked());
    EXPECT_FALSE(x.CBWithLineNumbers->isChecked());
    EXPECT_FALSE(x.CB_ColourCodes->isChecked());
    // AddLinkLanguage is used from index 1, so the first element is a filler that keeps both
    // arrays in step: box 1 stands on entry 5 and box 4 on entry 10.
    const int languages[] = {0, 5, 6, 9, 10};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(x.AddLinkLanguage[i]->currentIndex(), languages[i]);
        EXPECT_FALSE(x.AddLinkLanguage[i]->isEnabled());
    }
    EXPECT_TRUE(QuickAddForm->RBTAB->isChecked());
    EXPECT_TRUE(QuickAddForm->RB1->isChecked());
    EXPECT_EQ(QuickAddForm->FieldSeparator(), "\t");
}

TEST_F(FirstActivation, TheUserCanTypeASearchAtOnce)
{
    // Uses create() and not startUp(), so that the activation comes from showing the window, as it
    // does for a user, and not from a direct call.
    TMainForm &f = create();
    f.show(); // showing the window runs the first activation
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // checks below need this.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !f.FirstActivation().FFirstActivationPending; }, 10000));
    // The focus starts in the product list and not in the search field. The key therefore goes to
    // the list, and the checks after it show that the list passes the character on and hands over
    // the focus.
    ASSERT_EQ(QApplication::focusWidget(), f.ProductList);
    QTest::keyClick(QApplication::focusWidget(), '7');
    EXPECT_EQ(f.EditID1->text(), "7");
    EXPECT_TRUE(f.EditID1->hasFocus());
}

TEST_F(FirstActivation, ASecondActivationDoesNothing)
{
    TMainForm &f = startUp();
    ASSERT_EQ(versionChecks, 1);
    // From here on the store and the windows are changed so that a repeated activation would leave
    // traces: a check that is due, a stored search that differs from the typed one, and a window
    // of another size.
    storeDate(QStringLiteral("LastUpdateChecked"), 0); // a check would be due again
    storeString(QStringLiteral("LastID1"), QStringLiteral("stored"));
    f.EditID1->setText(QStringLiteral("TYPED"));
    PartListForm->resize(700, 600);
    f.FormActivate();
    EXPECT_EQ(f.EditID1->text(), "TYPED");
    // A widget cannot be resized below its minimum size, so the expected size allows for a minimum
    // larger than 700 by 600.
    EXPECT_EQ(PartListForm->size(), QSize(700, 600).expandedTo(PartListForm->minimumSize()));
    EXPECT_EQ(versionChecks, 1);
    EXPECT_EQ(storedCheckDate(), 0);
}

TEST_F(FirstActivation, TheVersionCheckRunsAfterMoreThanTwoDays)
{
    // Delphi dates count in days, so one second is 1/86400. It is the smallest step used here to
    // get past the two-day limit.
    const double second = 1.0 / 86400;
    // Taking today as 45000, a stored 44998 is not less than 45000 - 2 and no check is due,
    // whereas 44998 minus one second is. The third case has that same due date with the offline
    // button pressed, which separates storing the date from running the check.
    const struct
    {
        double stored;
        bool offline;
        bool checked;
    } cases[] = {
        {today() - 2.0, false, false},         // exactly two days: nothing written
        {today() - 2.0 - second, false, true}, // two days and a second
        {today() - 2.0 - second, true, false}, // offline: the date only
        {today(), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        storeDate(QStringLiteral("LastUpdateChecked"), c.stored);
        // The counter adds up over starts, so without this a pass would also count the checks of
        // earlier ones.
        versionChecks = 0;
        TMainForm &f =
            startUp([&](TMainForm &w) { w.LocalTools().BtnOffline->setChecked(c.offline); });
        EXPECT_EQ(versionChecks, c.checked ? 1 : 0);
        EXPECT_EQ(f.FirstActivation().FVersionThread != nullptr, c.checked);
        // Whether the date is due does not depend on being offline: a due date is replaced by
        // today's even when no check runs. The comparison is exact, so a date that is not due has
        // to come back from the store unchanged.
        const bool due = c.stored < today() - 2.0;
        EXPECT_EQ(storedCheckDate(), due ? today() : c.stored);
        close();
    }
}

// --- a second start -----------------------------------------------------------------------

TEST_F(FirstActivation, ASecondStartRestoresTheSearchTheListsAndTheirWindow)
{
    TMainForm &a = startWorldwide();
    const QString article = a.FTables->FPartNoTable.Strings(5);
    Settings->PL_NONE->setChecked(true); // a window of its own from now on
    a.ApplyPartsListPlacement();
    // Adding takes the article that is current at that moment, so this has to come before the
    // search below moves on to another one. List 1 and list 3 thereby get different articles.
    a.PartsListCommands().Add2PartsListNew(1, -1, false, false); // the article of the first start
    ASSERT_TRUE(a.Search().SearchProduct(article, false));
    a.ProductListClick();
    a.PartsListCommands().Add2PartsListNew(3, -1, false, false);
    // The same article is added a second time on purpose: it makes a second row instead of merging
    // with the first, which is why list 3 is expected to hold two.
    a.PartsListCommands().Add2PartsListNew(3, -1, false, false);
    PartListForm->SetListName(3, QStringLiteral("Machine A"));
    PartListForm->SetCurrentList(3);
    PartListForm->move(20, 140); // where it fits on the screen beside the left edge
    PartListForm->resize(700, 450);
    TExportForm &x = exportForm();
    // The entry is taken out and put back at the top, so columns 0 to 11 each move down one place.
    // The five checked by default end up at places 1 to 5, and with place 0 checked next the first
    // six are on.
    x.CBExport->insertItem(0, x.CBExport->takeItem(12)); // the packing unit first
    x.CBExport->item(0)->setCheckState(Qt::Checked);
    x.CBExportLinks->item(2)->setCheckState(Qt::Checked);
    x.CBTypeLink->setChecked(false);
    x.CBAddLinkLanguage[2]->setChecked(true);
    QuickAddForm->RBSemicolon->setChecked(true);
    QuickAddForm->RB2->setChecked(true);
    a.QuickActions().ClipboardMonitoringOnOff->setChecked(false);
    // The size is read back from the window instead of repeating 700 by 450, because a larger
    // minimum size would have changed it.
    const QSize windowSize = PartListForm->size();
    close();

    // From here the expectations rest on what the first start stored. The windows are fetched
    // anew, since `a` and `x` belong to that first start.
    TMainForm &b = startWorldwide();
    EXPECT_FALSE(b.QuickActions().ClipboardMonitoringOnOff->isChecked());
    EXPECT_EQ(focusedPartNo(), article);
    EXPECT_EQ(b.LabelPartNo->text(), article);
    EXPECT_TRUE(b.windowTitle().contains(article));
    TPartListForm &p = *PartListForm;
    EXPECT_EQ(p.Model(1)->Count(), 1);
    EXPECT_EQ(p.Model(1)->Row(0).SubItems[SubItem::PartNo],
              b.FirstActivation().FFixedArticles.PartNo);
    EXPECT_EQ(p.Model(3)->Count(), 2);
    EXPECT_EQ(p.Model(3)->Row(1).SubItems[SubItem::PartNo], article);
    EXPECT_EQ(p.ListName(3), "Machine A");
    // A list that was not renamed still has its default name after a restart.
    EXPECT_EQ(p.ListName(2), "Parts list 2");
    EXPECT_EQ(p.CurrentList(), 3);
    EXPECT_EQ(p.SmartTabs->tabText(2), "Machine A[2]");
    EXPECT_EQ(p.pos(), QPoint(20, 140));
    EXPECT_EQ(p.size(), windowSize);

    const TExportForm &y = exportForm();
    // Each entry carries its column id as user data, so a column can be recognised wherever it
    // stands: place 0 now holds column 12.
    EXPECT_EQ(y.CBExport->item(0)->data(Qt::UserRole).toInt(), 12);
    EXPECT_EQ(y.CBExport->item(0)->text(),
              b.FProductListModel->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString());
    EXPECT_EQ(checkedEntries(y.CBExport).join(""), "xxxxxx--------------");
    EXPECT_EQ(checkedEntries(y.CBExportLinks).join(""), "--x---------");
    EXPECT_FALSE(y.CBTypeLink->isChecked());
    EXPECT_TRUE(y.AddLinkLanguage[2]->isEnabled());
    EXPECT_FALSE(y.AddLinkLanguage[1]->isEnabled());
    EXPECT_TRUE(QuickAddForm->RBSemicolon->isChecked());
    EXPECT_EQ(QuickAddForm->FieldSeparator(), ";");
    EXPECT_TRUE(QuickAddForm->RB2->isChecked());
}

TEST_F(FirstActivation, ADockedWindowLeavesTheStoredPlaceAlone)
{
    storeInteger(QStringLiteral("ClpBrdLeft"), 33);
    storeInteger(QStringLiteral("ClpBrdTop"), 122);
    startUp(); // docked: the integrated placement is the default
    EXPECT_NE(PartListForm->pos(), QPoint(33, 122));
    // Moving the docked window gives closing a position that must not replace the stored one.
    PartListForm->move(10, 10);
    close();
    RegistryConfig::reset();
    TRegistryIniFile ini(key());
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("ClpBrdLeft"), 0), 33);
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("ClpBrdTop"), 0), 122);

    // Free-floating, the stored place is the window's.
    storeString(QStringLiteral("PL_INTEGRATED"), QStringLiteral("0"));
    storeString(QStringLiteral("PL_NONE"), QStringLiteral("1"));
    startUp();
    EXPECT_EQ(PartListForm->pos(), QPoint(33, 122));
}

TEST_F(FirstActivation, AFreeFloatingWindowStandsOnTheScreen)
{
    // Beside a main window too near the screen's left edge for it, and stored on a screen
    // that is gone.
    storeString(QStringLiteral("PL_INTEGRATED"), QStringLiteral("0"));
    storeString(QStringLiteral("PL_NONE"), QStringLiteral("1"));
    // QPoint() is the null point and means that the test stores no place. It comes first, because
    // the other pass writes coordinates to the store.
    for (const QPoint stored : {QPoint(), QPoint(5000, 4000)}) {
        SCOPED_TRACE(stored.x());
        if (!stored.isNull()) {
            storeInteger(QStringLiteral("ClpBrdLeft"), stored.x());
            storeInteger(QStringLiteral("ClpBrdTop"), stored.y());
        }
        const TMainForm &f = startUp();
        const QWidget &p = *PartListForm;
        ASSERT_TRUE(p.isWindow());
        // The frame is tested, not just the client area, so the title bar has to be on the screen
        // too and the window can be grasped.
        EXPECT_TRUE(p.screen()->availableGeometry().contains(p.frameGeometry()));
        // Without a stored place the window is put beside the main one and shares its top edge. A
        // stored place that had to be corrected has no such relation.
        if (stored.isNull()) {
            EXPECT_EQ(p.y(), f.y());
        }
        close();
    }
}

TEST_F(FirstActivation, ExportColumnsByTheirStoredOrder)
{
    // Column id -> caption of its entry, and which places take their stored check.
    const auto start = [this](const QList<int> &order, const QList<bool> &states) {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        for (int i = 0; i < 20; ++i) {
            ini.WriteInteger(QString(), QStringLiteral("SortExp%1").arg(i), order.value(i, i));
            ini.WriteString(QString(), QStringLiteral("Exp%1").arg(i),
                            states.value(i) ? QStringLiteral("1") : QStringLiteral("0"));
        }
        ini.UpdateFile();
        // Returns a pointer because a lambda with a deduced return type would turn the reference
        // into a copy, and widgets cannot be copied.
        return &startUp([](TMainForm &f) {
            f.FCustomerData->FSearchKeyDescription = QStringLiteral("Customer part no.");
        });
    };

    const QList<bool> allChecked(20, true);
    TMainForm &f = *start({}, allChecked);
    // Takes the number of a product list column, which is not the export column's id: export
    // columns 1 and 2, for example, take their captions from list columns 2 and 1.
    const auto title = [&f](int c, int role = Qt::DisplayRole) {
        return f.FProductListModel->headerData(c, Qt::Horizontal, role).toString();
    };
    // Indexed by column id. The entries not given here, 13 to 19, are empty strings like those of
    // 9 and 10. The texts are copies, so they can still be compared after this start is closed.
    const QString captions[20] = {f.PartsListCommands().EditNo->toolTip(),
                                  title(2),
                                  title(1),
                                  title(3),
                                  "ID1",
                                  "ID2",
                                  f.Language().FTexts.FTextStrokeLength,
                                  f.Language().GetProgramString(206),
                                  f.Language().GetProgramString(117),
                                  {},
                                  {},
                                  "Customer part no.",
                                  title(4, Qt::ToolTipRole)};
    for (int id = 0; id < 20; ++id)
        EXPECT_EQ(exportForm().CBExport->item(id)->text(), captions[id]) << id;
    // The information columns are not loaded: their places stay unchecked.
    EXPECT_EQ(checkedEntries(exportForm().CBExport).join(""), "xxxxxxxxx--xx-------");
    close();

    // The packing unit first, checked by the stored state of place 0.
    QList<int> order = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
    start(order, {false, true});
    EXPECT_EQ(exportForm().CBExport->item(0)->data(Qt::UserRole).toInt(), 12);
    EXPECT_EQ(exportForm().CBExport->item(0)->text(), captions[12]);
    // The stored check belongs to the place: place 1 is on and holds column 0, while the packing
    // unit at place 0 stays off.
    EXPECT_EQ(checkedEntries(exportForm().CBExport).join(""), "-x------------------");
    close();

    // An order that is no arrangement of the twenty columns gives their own order.
    order[5] = 12;
    start(order, {true});
    QList<int> ids;
    for (int i = 0; i < exportForm().CBExport->count(); ++i)
        ids << exportForm().CBExport->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(ids.size(), 20);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(checkedEntries(exportForm().CBExport).join(""), "x-------------------");
}

TEST_F(FirstActivation, ThePartsListWindowMirrorsTheMainWindowsTools)
{
    // A pointer, because the action to watch exists only once the windows have been created. The
    // spy is therefore made in the callback, before the activation, and deleted at the end.
    QSignalSpy *cadItem = nullptr;
    startUp([&](TMainForm &f) {
        // No EPLAN data portal in the program folder: its items stay hidden.
        f.User().FInternalUser = true;
        f.LocalTools().FSorvaneFound = true;
        f.LocalTools().FSorvaneExe = QStringLiteral("/opt/sorvane/sorvane");
        f.LocalTools().FSorvaneProExe = QStringLiteral("/opt/sorvane/sorvanepro");
        cadItem = new QSignalSpy(PartListForm->findChild<QAction *>("MenuItemCADMultiPL"),
                                 &QAction::triggered);
    });
    TPartListForm &p = *PartListForm;
    // Without the EPLAN basket the CAD button is the CAD item, with no menu.
    EXPECT_EQ(p.BtnCADBasket->menu(), nullptr);
    p.BtnCADBasket->click();
    EXPECT_EQ(cadItem->count(), 1);
    // Menu items are actions and not widgets, so isVisible() here is the item's own setting and
    // does not depend on a window being shown.
    EXPECT_FALSE(p.findChild<QAction *>("MenuItemEPLANBasketPL")->isVisible());
    // One edition of the schematic tool: that one is started directly.
    EXPECT_EQ(form->LocalTools().FSorvaneChosenExe, "/opt/sorvane/sorvane");
    EXPECT_FALSE(p.SAPXLS_Export->isHidden());
    EXPECT_TRUE(p.PartsListExportToSap->isVisible());
    EXPECT_TRUE(p.Export_To_Wemtal->isHidden());
    delete cadItem;
}

// --- customer files and internal users ---------------------------------------------------

TEST_F(FirstActivation, AnUnreadableExpirationDateKeepsTheStoredLists)
{
    TMainForm &a = startWorldwide();
    a.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    PartListForm->SetListName(2, QStringLiteral("Kept"));
    const QByteArray partNo = a.FirstActivation().FFixedArticles.PartNo.toUtf8();
    close();
    RegistryConfig::reset();
    const QByteArray stored =
        TRegistryIniFile(key()).ReadBinaryStream(QString(), QStringLiteral("PartsListStream2"));
    // Two empty streams would be equal as well, so the comparison at the end needs a stored list
    // to start from.
    ASSERT_FALSE(stored.isEmpty());

    // The date has no month 13 and a broken year. A description and a key for an existing article
    // follow it, so the hidden search panel below shows that the rest of the file is not used
    // either.
    const QByteArray broken = "[Settings]\r\nExpirationDate=31-13-20x\r\n"
                              "AdditionalSearchDescription=Customer no.\r\n"
                              "[Additional_SearchKey]\r\nK-1=" +
                              partNo + ";;;\r\n";
    customerFiles({{"AdditionalSearchkey1.txt", broken}, {"AdditionalMessage1.txt", broken}});
    startWorldwide();
    // Each file is reported and left out; the sequence went on to the lists.
    QStringList told;
    for (const MessageDialogs::Message &m : messages)
        told << m.text;
    EXPECT_EQ(told.filter("AdditionalSearchkey1.txt").size(), 1) << told.join('\n').toStdString();
    EXPECT_EQ(told.filter("AdditionalMessage1.txt").size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(form->PanelAddSearchKey->isHidden());
    EXPECT_EQ(PartListForm->Model(2)->Count(), 1);
    EXPECT_EQ(PartListForm->ListName(2), "Kept");
    close();
    RegistryConfig::reset();
    TRegistryIniFile ini(key());
    // The list is compared byte for byte after the start with the broken files has closed, which
    // also covers what closing writes back.
    EXPECT_EQ(ini.ReadBinaryStream(QString(), QStringLiteral("PartsListStream2")), stored);
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("PartsList2"), {}), "Kept");
}

TEST_F(FirstActivation, InternalUsersGetTheirCountryAndCustomerNumbers)
{
    qputenv("USERDOMAIN", "VARKO");
    // The country is taken from the computer's name: XPL0042 gives PL. The second start uses
    // X00-77, which yields none, so the directory's entry decides and its "at" appears as AT.
    qputenv("COMPUTERNAME", "XPL0042");
    // A list separated by commas, with the current login second, so a match on more than the first
    // name is needed. Being in the list makes the country field visible; the second start clears
    // the list and the field is hidden although it has a text.
    Deployment::setOverride(QStringLiteral("CountryFieldLogins"),
                            QStringLiteral("someone,") + SystemInfo::UserName());
    customerFiles({{"Customers1.txt", "4711\r\n4712 a much longer customer number text\r\n"},
                   {"Customers2.txt", "9999\r\n"}});
    storeString(QStringLiteral("EditCustNo"), QStringLiteral("4712"));
    TMainForm &f = startUp();
    EXPECT_EQ(f.FirstActivation().EditCountry->text(), "PL");
    EXPECT_FALSE(f.FirstActivation().EditCountry->isHidden());
    EXPECT_TRUE(
        Settings->LabelWindowsLanguageID->text().endsWith('-' + SystemInfo::UserName().toUpper()));
    // Poland's users see the customer numbers of the first file.
    EXPECT_FALSE(f.FirstActivation().CBCustNo->isHidden());
    EXPECT_EQ(f.FirstActivation().CBCustNo->count(), 2)
        << f.FirstActivation().CBCustNo->itemText(0).toStdString();
    // The stored number is shown as it is, although the matching line of the file carries further
    // text. The count of 2 also shows that the number from the second file is not offered.
    EXPECT_EQ(f.FirstActivation().CBCustNo->currentText(), "4712");
    EXPECT_TRUE(f.FirstActivation().CBCustNo->isEditable()); // a number can be typed in
    close();

    // A computer named without a country asks the directory.
    qputenv("COMPUTERNAME", "X00-77");
    AdsUtils::SetProgramDirectory(
        std::make_unique<TFakeDirectoryService>(TFakeDirectoryService::withEntry({{"c", "at"}})));
    Deployment::clearOverrides();
    TMainForm &g = startUp();
    EXPECT_EQ(g.FirstActivation().EditCountry->text(), "AT");
    EXPECT_TRUE(g.FirstActivation().EditCountry->isHidden());
    EXPECT_TRUE(g.FirstActivation().CBCustNo->isHidden()); // not a price user, not Poland
    // The environment belongs to the whole process, so a name left here would be seen by later
    // tests.
    qunsetenv("COMPUTERNAME");
}

TEST_F(FirstActivation, DealerBranding)
{
    Deployment::setOverride(QStringLiteral("DealerString1000"), QStringLiteral("Acme Automation"));
    Deployment::setOverride(QStringLiteral("DealerString1001"),
                            QStringLiteral("https://dealer.example/%1"));
    Deployment::setOverride(QStringLiteral("DealerString1002"),
                            QStringLiteral("https://dealer.example/download"));
    Deployment::setOverride(QStringLiteral("DealerString1003"), QStringLiteral("Your dealer"));
    Deployment::setOverride(QStringLiteral("DealerString1004"), QStringLiteral("4660"));
    Deployment::setOverride(QStringLiteral("DealerString1005"), QStringLiteral("1"));
    TMainForm &f = startUp();
    // The label puts a space before the name, and its tooltip keeps the address with its %1
    // unfilled.
    EXPECT_EQ(f.FirstActivation().Label_Dealer->text(), " Acme Automation");
    EXPECT_EQ(f.FirstActivation().Label_Dealer->toolTip(), "https://dealer.example/%1");
    EXPECT_FALSE(f.FirstActivation().ImageDealer->isHidden());
    EXPECT_EQ(f.FirstActivation().ImageDealer->toolTip(), "Your dealer");
    // The override is text and arrives as a number. The "1" of the next string switches the
    // cross-reference on in the same start.
    EXPECT_EQ(f.CustomerFiles().FDealerKeyBase, 4660);
    EXPECT_TRUE(f.FDealerCrossReference);
    EXPECT_TRUE(f.CrossReferenceTool->isVisible());
    EXPECT_EQ(NewVersiondialog->FDownloadUrl, "https://dealer.example/download");
    EXPECT_EQ(NewVersiondialog->Label_Sharepoint->text(), "https://dealer.example/download");
    // With a dealer the basket goes away in both places that offer it, the main window's button
    // and the export dialog's option.
    EXPECT_TRUE(f.BtnAdd2BasketMulti->isHidden());
    EXPECT_TRUE(ExportFormMulit->CB_Add2Basket->isHidden());
}

} // namespace
