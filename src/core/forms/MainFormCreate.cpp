// Start-up and shutdown of the main window.
#include "core/AnalyticsIds.h"
#include "core/CatalogueTables.h"
#include "core/CipherKeys.h"
#include "core/CommandLine.h"
#include "core/InstallationId.h"
#include "core/LanguageChoice.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/UserDomain.h"
#include "core/WindowLayout.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "core/forms/UnitPopupMenu.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/DrillTemp.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/WindowsLocale.h"
#include "platform/forms/Delay.h"
#include "platform/forms/StartWaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/MisOffline.h"
#include "services/OfflineFolders.h"
#include "services/PartDataMgrApi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <utility>

namespace {
// The result list keeps at least this height beside the integrated parts list.
constexpr int kLeastResultListHeight = 100;
const QString kSettingsKey = QStringLiteral("Software\\Varko\\Pardex");

// The largest available width and height of the screens.
SettingsRanges::Screen screenRoom()
{
    SettingsRanges::Screen room;
    for (const QScreen *screen : QGuiApplication::screens()) {
        room.width = qMax(room.width, screen->availableGeometry().width());
        room.height = qMax(room.height, screen->availableGeometry().height());
    }
    return room;
}

} // namespace

void TMainForm::FormCreate()
{
    FormCreateBeforeShow();
    FormCreateAfterShow();
}

void TMainForm::FormCreateBeforeShow()
{
    // 1. Dropped files and the main-window hook. The hourglasses of the start leave the
    // pointer alone until the window is first drawn.
    setAcceptDrops(true);
    InstallMainWindowHook();
    TStartWaitCursor::WatchFirstDrawing(this);

    // 2.-3. The history menu is a list of 30 visible rows.
    Start().FWebServicesFailed = false;
    ResultList().FSuppressProductListClick = false;
    History().FormCreate();

    // 4. Function keys.
    QuickActions().InstallKeyboardHook();

    // 5. The temporary folder and the clipboard flags.
    Start().FTempFolder = SystemInfo::PrivateTempFolder();
    ClipboardMonitor().FClipboardTriggerArmed = true;
    ClipboardMonitor().FWritingClipboard = false;
    ClipboardMonitor().FIgnoreClipboardUpdate = false;

    // 6. Lists start empty.
    FCustomerData->ClearLists();

    // 7. The first activation and the first search are still to come.
    FirstActivation().FFirstActivationPending = true;
    Start().FSearchFieldUntouched = true;

    // 8. The part numbers and the eight regional article lists (and the program texts of
    // step 24, loaded in the same pass).
    FTables->LoadStartTables();

    // 9. The layout direction and the clipboard listener.
    Language().FLeftToRightLayout = true;
    RegisterClipboardListener();

    // 10. No customer search keys, messages or information columns yet.
    FCustomerData->FSearchKeyDescription.clear();
    FCustomerData->FMessagesLoaded = false;
    for (int k = 1; k <= 9; ++k) {
        FCustomerData->FInfoColumns[k].Shown = false;
        FCustomerData->FInfoColumns[k].OnClipboard = false;
        FCustomerData->FSkipInfoFile[k] = false;
    }

    // 11.-12. Internal user and the first key number.
    const QString userDomain = UserDomain::Current();
    User().FInternalUser = UserDomain::IsInternal(userDomain);
    User().FDomainKey = UserDomain::Key(userDomain);

    // 13. Command line.
    FCustomerData->FSkipAllInfoFiles = false;
    FDealerCrossReference = false;
    FCustomerData->FShowFastType = false;
    const CommandLineSwitches switches = CommandLineSwitches::Parse(Start().FCommandLineArguments);
    if (switches.hasArguments) {
        if (switches.noInternal)
            User().FInternalUser = false;
        FCustomerData->FSkipAllInfoFiles = switches.skipAllInfoFiles;
        for (int k = 1; k <= 9; ++k)
            FCustomerData->FSkipInfoFile[k] = switches.skipInfoFile[k];
    }

    // 14. The settings store and the window's size and place, when the start has not
    // restored them before it mapped the window.
    FormCreatePlacement();
    Persistence().RestoreSetting(QStringLiteral("TopPanelExpanded"));
    LayoutTopPanel();
}

void TMainForm::FormCreatePlacement()
{
    if (FPlaced)
        return;
    FPlaced = true;
    // The settings store; sizes read from it fit the screens.
    Persistence().FSettingsIni = std::make_unique<TRegistryIniFile>(kSettingsKey);
    Persistence().FSettingsValues = std::make_unique<SettingsStore>(*Persistence().FSettingsIni);
    Persistence().FSettingsValues->SetScreen(screenRoom());
    FPartsLists.SetSettings(Persistence().FSettingsValues.get());

    // The window's size and place (of step 37), so that it is mapped where it was.
    // A first start opens at a size that fits today's screens.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QSize firstSize =
        WindowLayout::DefaultWindowSize(primary ? primary->availableGeometry().size() : QSize());
    Persistence().RestoreSetting(QStringLiteral("WindowWidth"), firstSize.width());
    Persistence().RestoreSetting(QStringLiteral("WindowHeight"), firstSize.height());
    Persistence().RestoreWindowPosition();
}

// The rest is not seen before the first activation shows the window's content: the program
// start runs it once the window is mapped.
void TMainForm::FormCreateAfterShow()
{
    SettingsStore &values = *Persistence().FSettingsValues;

    // 15. Dialogs without owner, freed at close. The drill-template question and the
    // search-key dialog are made when first opened: nothing reads their controls before.
    Settings = new TSettings;
    NewVersiondialog = new TNewVersiondialog;
    ExportFormMulit = new TExportFormMulit;

    // 16. The local data folder and the export folder.
    Start().FLocalDataFolder = SystemInfo::LocalAppDataFolder() + QStringLiteral("Varko/Pardex/");
    Persistence().RestoreSetting(QStringLiteral("Export_Path"), SystemInfo::DownloadsFolder());

    // 17. Folders.
    ProgramFolder = SystemInfo::ProgramFolder();
    OfflineConfiguratorFolder = ProgramFolder + QStringLiteral("Configurator");
    OfflineProgramFolder = ProgramFolder;
    CustomerFolder = ProgramFolder;
    // The picture and instruction packages open while the rest of the window is made.
    Language().FPackages.StartOpeningFirstActivationPackages(ProgramFolder,
                                                             Start().FLocalDataFolder);

    // 18. The additional settings.
    ReadAdditionalSettings();

    // 19. Internal menus.
    CopyTypeCodeShortToClipboard->setVisible(User().FInternalUser);
    CopyID1MatchCode->setVisible(User().FInternalUser);
    CrossReferenceTool->setVisible(User().FInternalUser);
    CopyIDforSAP->setVisible(User().FInternalUser);
    if (!User().FInternalUser)
        SetImageIndex(ButtonFeedback, 2);

    // 20.-21. Language box, user name and the second key number.
    LanguageCB->setMaxVisibleItems(40);
    Language().ConnectLanguageBox();
    Language().FWindowsLanguage = WindowsLocale::UserAbbreviatedLanguageName();
    Settings->LabelWindowsLanguageID->setText(Language().FWindowsLanguage);
    User().FUserName = SystemInfo::UserName();
    User().FUserKey = CipherKeys::UserKey(User().FUserName);
    Settings->LabelUserID->setText(
        QStringLiteral("%1").arg(User().FUserKey, 4, 10, QLatin1Char('0')));
    // The folder, the keys and the command line are known: the customer files of the first
    // activation are read while the rest of the window is made.
    CustomerFiles().StartReadingCustomerDataFiles();

    // 22. The language boxes start empty; the version and the title.
    LanguageCB->clear();
    Settings->LanguageCB_Settings->clear();
    Settings->LabelVersion->setText(TSettings::GetFileVersionText());
    QApplication::setApplicationDisplayName(windowTitle());

    // 23. The Windows language.
    Language().FWindowsLanguage2 = Language().FWindowsLanguage.left(2);

    // 24. Program texts and the language entries.
    FTables->FProgramStringsPerLanguage =
        FTables->FProgramStrings.Count() / LanguageChoice::kLanguageCount;
    {
        QStringList names;
        for (int i = 0; i < LanguageChoice::kLanguageCount; ++i)
            names.append(FTables->FProgramStrings.Strings(i * FTables->FProgramStringsPerLanguage));
        const QSignalBlocker block(LanguageCB);
        LanguageCB->addItems(names);
        Settings->LanguageCB_Settings->addItems(names);
    }

    // 25.-26. Installation id and user agent.
    const QString guid =
        InstallationId::ReadOrCreate(*Persistence().FSettingsIni, []() -> QRandomGenerator & {
            return *QRandomGenerator::global();
        });
    UserAgentText = InstallationId::ComposeUserAgent(TSettings::GetFileVersionText(),
                                                     Language().FWindowsLanguage, guid);

    // 27. The language override and the region.
    Persistence().RestoreSetting(QStringLiteral("OverwriteLanguage2018_03"));
    Language().FRegionIndex = 0;

    // 28. The language entry. A stored entry that is none of the box's gives the
    // locale's choice.
    {
        const QSignalBlocker block(LanguageCB);
        const LanguageChoice::StartLanguage start =
            LanguageChoice::FromWindowsLanguage(Language().FWindowsLanguage);
        const QString overwriteIndex = QStringLiteral("OverwriteLanguageIndex");
        if (Settings->OverwriteLanguage->isChecked()) {
            LanguageCB->setCurrentIndex(values.Stored(overwriteIndex)
                                            ? values.ReadInteger(overwriteIndex, start.entry)
                                            : 6);
            Language().FDefaultProductRange = 2;
        } else {
            LanguageCB->setCurrentIndex(start.entry);
            Language().FDefaultProductRange = start.productRange;
        }
    }

    // The language's packages open while the rest of the window is made.
    Language().StartOpeningLanguagePackages();

    // 29. Web analytics of the entry chosen at start.
    User().FAnalyticsId = AnalyticsIds::ForEntry(LanguageCB->currentIndex());
    User().FAnalyticsQuery = QStringLiteral("?vkacid=") + User().FAnalyticsId;
    User().FAnalyticsParam = QStringLiteral("&vkacid=") + User().FAnalyticsId;
    switch (LanguageCB->currentIndex()) {
    case 20:
    case 21:
    case 22:
    case 24:
        SetImageIndex(ButtonFeedback, 2);
        break;
    default:
        break;
    }

    // 30. The region of the language.
    Language().SetRegionIndexFromLanguage();

    // 31. The tree's picture pop-up, the copy switch of the settings and the product range.
    Persistence().RestoreSetting(QStringLiteral("ShowTreePicPopup"));
    Persistence().RestoreSetting(QStringLiteral("OTRS"));
    Persistence().RestoreSetting(QStringLiteral("ProductRange"), Language().FDefaultProductRange);

    // 32. Menu choices and the clipboard action.
    Persistence().ReadMenuChoices();

    // 33. Basket target.
    Persistence().RestoreSetting(QStringLiteral("UseOLS"));
    Persistence().RestoreSetting(QStringLiteral("UseCPQ"));

    // 34. The offline configurator and the switches of the settings dialog.
    DetectOfflineConfigurator();
    Persistence().RestoreSetting(QStringLiteral("StayOnTopNew"));
    Persistence().RestoreSetting(QStringLiteral("OutdatedProducts"), User().FInternalUser);
    for (int i = 0; i < 9; ++i)
        Persistence().RestoreSetting(QStringLiteral("CB900%1").arg(i));
    Persistence().RestoreSetting(QStringLiteral("ButtonsWithText"));
    Persistence().RestoreSetting(QStringLiteral("Matchcode"));
    Persistence().RestoreSetting(QStringLiteral("LiveIDSearch"));
    Persistence().RestoreSetting(QStringLiteral("OverwriteLanguageIndex"),
                                 LanguageCB->currentIndex());

    // 35. The data portal, the history and photo limits, the browser.
    DetectEplanDataPortal();
    Persistence().RestoreSetting(QStringLiteral("MaxHistoryItems"));
    Persistence().RestoreSetting(QStringLiteral("MaxPhotoWidth"));
    Persistence().RestoreSetting(QStringLiteral("Browser"));
    for (const char *placement :
         {"PL_TOP", "PL_BOTTOM", "PL_LEFT", "PL_RIGHT", "PL_NONE", "PL_INTEGRATED"})
        Persistence().RestoreSetting(QString::fromLatin1(placement));
    Persistence().RestoreSetting(QStringLiteral("WithLineNumbersMulit"));
    Persistence().RestoreSetting(QStringLiteral("CB_StarMulit"));
    Persistence().RestoreSetting(QStringLiteral("CB_ColourCodesMulit"));
    for (int n = 1; n <= 25; ++n)
        Persistence().RestoreSetting(QStringLiteral("MulitSelect%1").arg(n));

    // 36. The local tools.
    DetectLocalTools();

    // 37. Column widths, window size and panels.
    for (int c = 0; c < 5; ++c)
        Persistence().RestoreSetting(QStringLiteral("ColWidth%1").arg(c));
    Persistence().RestoreSetting(QStringLiteral("TreeWidth"));
    Persistence().RestoreSetting(QStringLiteral("PanelSubTop"), PanelSubTop->minimumHeight());
    {
        // Halved when the integrated parts list would leave the result list less than its
        // least height.
        int partsListHeight = values.ReadInteger(QStringLiteral("PanelPartsListHeight"));
        const int room = height() - PanelTop->sizeHint().height() - PanelSubTop->height() -
                         kLeastResultListHeight;
        if (Settings->PL_INTEGRATED->isChecked() && room < partsListHeight)
            partsListHeight /= 2;
        Persistence()
            .SettingTarget(*SettingsCatalogue::Find(u"PanelPartsListHeight"))
            .set(partsListHeight);
    }

    // 38. Captions and the language's packages.
    Language().LanguageCB_Change(nullptr);
    // The range and the language of the first list are known: its rows are made on other
    // cores while the rest of the window is made.
    MakeRowsAhead();

    // 39.-43. The detail labels, the search history, the filter buttons, the tool bars' sizes
    // and the search field's hint.
    PrepareDetailLabels();
    History().LoadHistory();
    Filters().SetFilterButtonImages();
    SizeActionToolBars();
    Filters().SetEditHint();
    FSetupFinished = true;
    // A window shown before its creation ended lets an activation go that a message loop
    // inside the creation brought too early: the first activation comes now instead.
    if (isVisible())
        QTimer::singleShot(0, this, [this] {
            if (FirstActivation().FFirstActivationPending)
                FormActivate();
        });
}

void TMainForm::FormClose()
{
    // The application ends with this window: pauses that wait for events end too.
    Delay::SetTerminating();
    Persistence().SaveSettingsIfSetUp();
    FreeOwnedDialogs();
}

void TMainForm::FreeOwnedDialogs()
{
    // The version-check thread writes into the settings dialog: it ends before the dialog.
    FirstActivation().FVersionThread.reset();
    const auto take = [this](auto *&dialog) {
        if (dialog)
            FClosedDialogs.emplace_back(std::exchange(dialog, nullptr));
    };
    take(DrillTempForm);
    take(Settings);
    take(ExportFormMulit);
    take(NewVersiondialog);
    take(Add2AdditionalSearchKeyForm);
}

void TMainForm::FormDestroy()
{
    QuickActions().RemoveKeyboardHook();
    FPartsLists.SetSettings(nullptr);
    Persistence().FSettingsValues.reset();
    Persistence().FSettingsIni.reset();
    History().FHistory.clear();
    FCustomerData->ClearLists();
    StopOfflineConfigurator();
    StopMisOffline();
    PartDataMgrApi.reset();
    ReleasePartDataMgrContext();
}
