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
#include "core/VersionCheck.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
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

template <typename T> T *component(const QObject *window, const char *name)
{
    return window ? TComponentIndex::Of(window).Find<T>(QString::fromLatin1(name)) : nullptr;
}

// A control of the top panel: the one another concern made already, or a new one.
template <typename T>
T *ensureControl(TMainForm &form, const char *name, const QString &spokenName = QString())
{
    if (T *existing = component<T>(&form, name))
        return existing;
    T *control = NewNamed<T>(form.PanelTop, name);
    control->setAccessibleName(spokenName.isEmpty() ? QString::fromLatin1(name) : spokenName);
    if (auto *row = qobject_cast<QHBoxLayout *>(form.PanelTop->layout()))
        row->insertWidget(row->count() - 3, control);
    control->hide();
    return control;
}

// A text of the dealer branding; the standard build has none.
QString dealerText(int number)
{
    return Deployment::value(QStringLiteral("DealerString%1").arg(number), QString());
}

} // namespace

void CreateFirstActivationComponents(TMainForm &form)
{
    form.Label_Dealer = ensureControl<QLabel>(form, "Label_Dealer");
    form.ImageDealer = ensureControl<QLabel>(form, "ImageDealer");
    form.EditCountry = ensureControl<QLineEdit>(form, "EditCountry", QStringLiteral("Country"));
    form.EditCountry->setMaximumWidth(40);
    form.CBCustNo = ensureControl<QComboBox>(form, "CBCustNo", QStringLiteral("Customer number"));
    form.CBCustNo->setEditable(true);
}

void TMainForm::FormActivate()
{
    if (!FFirstActivationPending)
        return;
    // An error from here on ends the sequence where it happens and reaches the
    // application's handler; the close then leaves what was not restored as it was stored.

    // The notices of the start (expired customer files, unreadable ones, colours) wait until
    // the splash, which stays above every window, has gone.
    std::optional<MessageDialogs::Hold> startNotices;
    if (SplashScreen)
        startNotices.emplace();

    // 1.-2. (The window's position was restored before it was first shown.)
    FFirstActivationPending = false;
    PartsListCommands().FRestoringPartsLists = true;
    MainLayout().FPreviousZoom = 0;

    // 3.-7.
    LoadLogo();
    OpenFirstActivationPackages();
    UpdatePictureColumn();
    SetNewVersionDownloadLink();
    ApplyDealerBranding();

    // 8. The tables of the first activation and the fixed articles.
    FTables->LoadFirstActivationTables(FCustomerData->FXLengthInfos);
    LoadFixedArticles();

    // 9.-14. The customer's search keys, messages and information columns; a file that
    // cannot be read is reported and left out, and the sequence goes on.
    CustomerFiles().ReadCustomerDataFiles();

    // 15.-16. The result list's rows.
    LoadProductFiltersAndAdditionalProducts();

    // 17.-19.
    RestoreLastSearch();
    RestoreActionSwitches();
    RestoreZoom();

    // 20.-21. The parts-list window with its lists, then its placement.
    PartsListCommands().RestorePartsListWindow();
    ShowPartsListWindow();

    // 22.-24.
    RestorePdfChoice();
    PartsListCommands().RestoreQuickAddChoices();
    RestoreColumnPositions();

    // 25. The window's content is shown and the splash screen goes.
    PanelClient->show();
    if (SplashScreen) {
        SplashScreen->hide();
        SplashScreen->deleteLater();
        SplashScreen = nullptr;
    }
    // Now that the splash is gone, the start's notices and the message of a store that could
    // not be read.
    startNotices.reset();
    ReportDamagedSettings();

    // 26.-27.
    CheckBoxStayOnTopClick(nullptr);
    CheckBoxButtonsWithTextClick(nullptr);
    CheckForNewVersionIfDue();

    // 28. The product tree and the focused row's details.
    Tree().BuildProductTree();
    FTreeFilterApplied = false;
    ResultList().ProductListFocusChanged(ProductList->currentIndex().siblingAtColumn(1));
    History().RestartHistoryTimer();
    History().ForgetLastHistoryEntry();

    // 29.-30.
    if (FInternalUser)
        SetUpInternalUserFields();
    FTables->FPriceUsers.Clear();

    // 31. The restored article, shown; the user can type a search at once.
    Tree().ProductTreeWasClicked(false, false);
    QuickActions().BuildFunctionKeyMenus();
    ProductListClick();
    ProductList->setFocus();
    // The window's first paint shows the layout that the restored settings give.
    PendingLayouts::Settle(this);
    // Once the window has been drawn, the start's heap set-up ends.
    QTimer::singleShot(kStartSettledMs, [] { StartupHeap::End(); });

    // How long the start took, for a measurement that asks for it.
    if (qEnvironmentVariableIsSet("PARDEX_STARTUP_TIMING"))
        std::fprintf(stderr, "Pardex: first article shown %lld ms after the start\n",
                     static_cast<long long>(programClock().elapsed()));
}

// --- steps -----------------------------------------------------------------------------------

void TMainForm::LoadLogo()
{
    const QPixmap logo(ProgramFolder + QStringLiteral("Logo.jpg"), "JPG");
    if (logo.isNull())
        return;
    LOGO->setIcon(logo);
    LOGO->setIconSize(logo.size().boundedTo(QSize(160, 48)));
    SetImageIndex(LOGO, 1);
}

void TMainForm::SetNewVersionDownloadLink()
{
    if (!NewVersiondialog)
        return;
    NewVersiondialog->FDownloadUrl =
        FWebBase + QStringLiteral("net/") + FCountryCode +
        QStringLiteral("/SupportPortal/Downloads/") +
        Deployment::value(QStringLiteral("DownloadNumber"), QStringLiteral("000000")) +
        QStringLiteral("/Pardex.exe");
}

void TMainForm::ApplyDealerBranding()
{
    const QString dealer = dealerText(1000);
    Label_Dealer->setText(dealer);
    if (dealer.isEmpty())
        return;
    ImageDealer->show();
    if (auto *basket = component<QWidget>(this, "BtnAdd2Basket"))
        basket->setVisible(LanguageCB->currentIndex() == 25);
    BtnAdd2BasketMulti->hide();
    if (ExportFormMulit)
        ExportFormMulit->CB_Add2Basket->hide();
    Label_Dealer->setText(u' ' + dealer);
    Label_Dealer->setToolTip(dealerText(1001));
    Label_Dealer->show();
    if (NewVersiondialog) {
        NewVersiondialog->Label_Sharepoint->setText(dealerText(1002));
        NewVersiondialog->FDownloadUrl = dealerText(1002);
    }
    if (CustomerFiles().MenuEncodeTXT)
        CustomerFiles().MenuEncodeTXT->setText(QStringLiteral("Encrypt TXT file for customers of") +
                                               Label_Dealer->text());
    ImageDealer->setToolTip(dealerText(1003));
    CustomerFiles().FDealerKeyBase = static_cast<quint16>(dealerText(1004).trimmed().toUInt());
    const QString crossReference = dealerText(1005).trimmed();
    FDealerCrossReference = crossReference == QLatin1String("1") ||
                            crossReference.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    CrossReferenceTool->setVisible(FDealerCrossReference);
    const QString bitmap = Deployment::value(QStringLiteral("DealerBitmap"), QString());
    if (!bitmap.isEmpty())
        ImageDealer->setPixmap(QPixmap(LinkTarget::ExpandLink(bitmap, ProgramFolder)));
}

void TMainForm::LoadFixedArticles()
{
    FFixedArticles =
        TFixedArticles::FromTable(CatalogueTables::Load(QStringLiteral("FixedArticles")));
    for (const QString &partNo : FFixedArticles.TwoLinePartNos)
        FTables->FTwoLineIdCodeTable.Add(partNo);
}

void TMainForm::ShowPartsListWindow()
{
    // 21.1 Ident codes over 255 characters survive the re-placement of the window.
    const bool integrated = Settings && Settings->PL_INTEGRATED->isChecked();
    QStringList longIdCodes;
    if (integrated && PartListForm)
        FPartsLists.SaveLongIdCodes(longIdCodes);
    // 21.2-21.3
    PanelPartsList->hide();
    if (auto *splitter = component<QWidget>(this, "SplitterPartsList"))
        splitter->hide();
    const SettingsCatalogue::Entry &shown = *SettingsCatalogue::Find(u"Show_ClipBoard");
    PartsListCommands().FPartsListShown = FSettingsValues->Read(shown).toBool() || integrated;
    // 21.4 The placement shows it, inside the main window or in the frame of its own: a
    // window shown before would get a second frame, placed by its client area.
    ApplyPartsListPlacement();
    if (PartListForm)
        FPartsLists.RestoreLongIdCodes(longIdCodes);
}

void TMainForm::SetUpInternalUserFields()
{
    // 29.1-29.2 The country from the computer name, or from the directory entry of a
    // computer named without one.
    QString computer = SystemInfo::EnvironmentVariable("COMPUTERNAME");
    if (computer.isEmpty())
        computer = QSysInfo::machineHostName();
    QString country = FirstActivationRules::CountryFromComputerName(computer);
    if (country == QLatin1String("00")) {
        if (const std::unique_ptr<AdsUtils::IADsUser> user = AdsUtils::GetCurrentADsUser())
            country = user->Get(QStringLiteral("c")).toUpper();
    }
    EditCountry->setText(country);
    // 29.3-29.4
    const QString login = FUserName.toUpper();
    const QStringList countryLogins =
        Deployment::value(QStringLiteral("CountryFieldLogins"), QString())
            .toUpper()
            .split(u',', Qt::SkipEmptyParts);
    EditCountry->setVisible(countryLogins.contains(login));
    if (Settings)
        Settings->LabelWindowsLanguageID->setText(Settings->LabelWindowsLanguageID->text() + u'-' +
                                                  login);
    // 29.5-29.6 The customer-number box of the price users.
    CBCustNo->setVisible(FTables->FPriceUsers.IndexOf(FUserName) >= 0 ||
                         EditCountry->text() == QLatin1String("PL"));
    if (CBCustNo->isHidden())
        return;
    const QStringList customers = CustomerFiles().LoadCustomerNumbers();
    if (!customers.isEmpty()) {
        CBCustNo->clear();
        CBCustNo->addItems(customers);
        FitComboWidthToItems(CBCustNo);
    }
    RestoreSetting(QStringLiteral("EditCustNo"));
}

void TMainForm::FitComboWidthToItems(QComboBox *box)
{
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, fontMetrics().horizontalAdvance(box->itemText(i)));
    const int width = FirstActivationRules::FittedComboWidth(
        box->width(), widest, box->count(), box->maxVisibleItems(),
        style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (width != box->width())
        box->setFixedWidth(width);
}

// --- the last search and the version check --------------------------------------------------

void TMainForm::ShowLastArticle(const QString &partNo)
{
    if (SearchProduct(partNo, false))
        return;
    // An article the catalogue no longer has gives way to the catalogue's own.
    SearchProduct(FFixedArticles.PartNo, false);
    EditID1->setText(FFixedArticles.TypeCode);
}

QString TMainForm::DefaultArticlePartNo() const
{
    return FFixedArticles.PartNo;
}

void TMainForm::StartVersionCheck()
{
    FVersionThread = VersionCheckThread::Start(
        VersionServiceUrl(FWebBase, VersionDownloadId()),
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
                         !ImageDealer->isHidden());
    if (notice.Show)
        NewVersiondialog->ShowNotice(notice, ProgramFolder, false);
}
