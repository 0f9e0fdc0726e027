// The main window's first activation: everything that takes time or needs the visible
// window, once, in a fixed order that later concerns rely on (the search needs the tables
// and the customer keys before the last search is restored, the parts lists are restored
// after the zoom and before their window is placed, and the splash goes only after them).
#include "app/Splash.h"
#include "core/AdsUtils.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/FirstActivationRules.h"
#include "core/LinkTarget.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/VersionCheck.h"
#include "core/VersionCheckThread.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/StartupHeap.h"
#include "platform/SystemInfo.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/PendingLayouts.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <optional>

namespace {

// After the first activation, by when the window has been drawn.
constexpr int kStartSettledMs = 1000;

// Runs from the program's start (its static initialisation), for the start-up report.
const QElapsedTimer &programClock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}
[[maybe_unused]] const QElapsedTimer &startedWithTheProgram = programClock();

} // namespace

void TMainForm::FormActivate()
{
    // Not before the window is made: the start shows it before its creation has ended, and a
    // start that failed there leaves it hidden, unactivated.
    if (!FirstActivation().FFirstActivationPending || !FSetupFinished)
        return;
    // An error from here on ends the sequence where it happens and reaches the
    // application's handler; the close then leaves what was not restored as it was stored.

    // The notices of the start (expired customer files, unreadable ones, colours) wait until
    // the splash, which stays above every window, has gone.
    std::optional<MessageDialogs::Hold> startNotices;
    if (SplashScreen)
        startNotices.emplace();

    // 1.-2. (The window's position was restored before it was first shown.)
    FirstActivation().FFirstActivationPending = false;
    PartsListCommands().FRestoringPartsLists = true;
    MainLayout().FPreviousZoom = 0;
    // The filter row over the list is placed once the columns, the zoom and the panels it
    // follows are set and the content is shown; not drawn before, and no dialog comes between.
    Filters().BeginLayoutBatch();
    auto filterBatch = qScopeGuard([this] { Filters().EndLayoutBatch(); });

    // 3.-7. The logo, the packages of the first activation, the picture column, the download
    // link of a new version and the dealer's branding.
    FirstActivation().LoadLogo();
    Language().OpenFirstActivationPackages();
    UpdatePictureColumn();
    FirstActivation().SetNewVersionDownloadLink();
    FirstActivation().ApplyDealerBranding();

    // 8. The tables of the first activation and the fixed articles.
    FTables->LoadFirstActivationTables(FCustomerData->FXLengthInfos);
    FirstActivation().LoadFixedArticles();

    // 9.-14. The customer's search keys, messages and information columns; a file that
    // cannot be read is reported and left out, and the sequence goes on.
    CustomerFiles().ReadCustomerDataFiles();

    // 15.-16. The result list's rows.
    LoadProductFiltersAndAdditionalProducts();

    // 17.-19. The zoom comes before the last search: the search lays out the list's rows to
    // show the article found, and a zoom after it would lay them out again in its fonts.
    // The list's rows are laid out once, after the tree's node has filtered them.
    ProductList->BeginGeometryBatch();
    auto listBatch = qScopeGuard([this] { ProductList->EndGeometryBatch(); });
    Persistence().RestoreActionSwitches();
    Persistence().RestoreZoom();
    Persistence().RestoreLastSearch();
    // The first tree's captions are measured while the rest of the window is made.
    Tree().MeasureCaptionsAhead();

    // 20.-21. The parts-list window with its lists, then its placement.
    PartsListCommands().RestorePartsListWindow();
    FirstActivation().ShowPartsListWindow();

    // 22.-24. The stored choices of the PDF viewer and of QuickAdd, and the columns' order.
    Persistence().RestorePdfChoice();
    PartsListCommands().RestoreQuickAddChoices();
    Persistence().RestoreColumnPositions();

    // 25. The window's content is shown and the splash screen goes.
    PanelClient->show();
    if (SplashScreen) {
        SplashScreen->hide();
        SplashScreen->deleteLater();
        SplashScreen = nullptr;
    }
    filterBatch.dismiss();
    Filters().EndLayoutBatch();
    // Now that the splash is gone, the start's notices and the message of a store that could
    // not be read.
    startNotices.reset();
    Persistence().ReportDamagedSettings();

    // 26.-27. The settings dialog's two switches applied, and the version check when due.
    CheckBoxStayOnTopClick(nullptr);
    CheckBoxButtonsWithTextClick(nullptr);
    Persistence().CheckForNewVersionIfDue();

    // 28. The product tree and the focused row's details.
    Tree().BuildProductTree();
    FTreeFilterApplied = false;
    ResultList().ProductListFocusChanged(ProductList->currentIndex().siblingAtColumn(1));
    History().RestartHistoryTimer();
    History().ForgetLastHistoryEntry();

    // 29.-30. The fields of an internal user; the price users' table is no longer needed.
    if (User().FInternalUser)
        FirstActivation().SetUpInternalUserFields();
    FTables->FPriceUsers.Clear();

    // 31. The restored article, shown; the user can type a search at once.
    Tree().ProductTreeWasClicked(false, false);
    listBatch.dismiss();
    ProductList->EndGeometryBatch();
    QuickActions().BuildFunctionKeyMenus();
    ProductListClick();
    ProductList->setFocus();
    // The window's first paint shows the layout that the restored settings give.
    PendingLayouts::Settle(this);
    // Once the window has been drawn, the start's heap set-up ends, and the tables that the
    // rows were built from leave the memory.
    QTimer::singleShot(kStartSettledMs, [] {
        StartupHeap::End();
        CatalogueTables::ReleaseReadPages();
    });

    // How long the start took, for a measurement that asks for it.
    if (qEnvironmentVariableIsSet("PARDEX_STARTUP_TIMING"))
        std::fprintf(stderr, "Pardex: first article shown %lld ms after the start\n",
                     static_cast<long long>(programClock().elapsed()));
}

// --- the last search and the version check --------------------------------------------------

void TMainForm::ShowLastArticle(const QString &partNo)
{
    if (Search().SearchProduct(partNo, false))
        return;
    // An article the catalogue no longer has gives way to the catalogue's own.
    Search().SearchProduct(FirstActivation().FFixedArticles.PartNo, false);
    EditID1->setText(FirstActivation().FFixedArticles.TypeCode);
}

QString TMainForm::DefaultArticlePartNo() const
{
    return FirstActivation().FFixedArticles.PartNo;
}

void TMainForm::StartVersionCheck()
{
    FirstActivation().FVersionThread = VersionCheckThread::Start(
        VersionServiceUrl(Language().FWebBase, VersionDownloadId()),
        [this](const QString &version, bool notConnected) {
            // Not in the middle of a web request that the window waits for.
            ServiceCall::DeferWhileBusy(
                this, [this, version, notConnected] { WMUser(version, notConnected); })();
        });
}

void TMainForm::WMUser(const QString &version, bool notConnected)
{
    if (!Settings || !NewVersiondialog)
        return;
    Settings->FOnlineVersion = version;
    if (notConnected)
        MessageDialogs::Show(this, MessageDialogs::Kind::Information,
                             QApplication::applicationDisplayName(),
                             QString::fromLatin1(kNotConnectedMessage));
    const TNewVersionNotice notice =
        NewVersionNotice(Settings->FInstalledVersion, version, CanWriteToFolder(ProgramFolder),
                         !FirstActivation().ImageDealer->isHidden());
    if (notice.Show)
        NewVersiondialog->ShowNotice(notice, ProgramFolder, false);
}
