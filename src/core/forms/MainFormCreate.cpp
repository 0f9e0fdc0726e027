// Start-up and shutdown of the main window.
#include "app/Splash.h"
#include "core/AnalyticsIds.h"
#include "core/CatalogueTables.h"
#include "core/CipherKeys.h"
#include "core/CommandLine.h"
#include "core/Deployment.h"
#include "core/InstallationId.h"
#include "core/LanguageChoice.h"
#include "core/ProgramGlobals.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "partslist/forms/DrillTemp.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/WindowsLocale.h"
#include "services/OfflineFolders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>

namespace {
const QString kSettingsKey = QStringLiteral("Software\\Varko\\Pardex");
const QString kNoSection;

// The domain whose users get the internal functions.
QString internalDomainName()
{
    return Deployment::value(QStringLiteral("InternalDomain"), QStringLiteral("VARKO"));
}
} // namespace

QString TMainForm::GetTempFolder()
{
    return SystemInfo::PrivateTempFolder();
}

QString TMainForm::GetLocaleText()
{
    return WindowsLocale::UserAbbreviatedLanguageName();
}

QString TMainForm::GetWindowsUserName()
{
    return SystemInfo::UserName();
}

void TMainForm::SetRegionIndexFromLanguage()
{
    FRegionIndex = LanguageChoice::RegionIndexFromLanguage(LanguageCB->currentIndex());
}

void TMainForm::FormCreate()
{
    // 1. Dropped files and the main-window hook.
    setAcceptDrops(true);
    InstallMainWindowHook();

    // 2.-3.
    FWebServicesFailed = false;
    FSuppressProductListClick = false;
    FHistoryTimerRearm = false;

    // 4. Function keys.
    InstallKeyboardHook();

    // 5.
    FTempFolder = GetTempFolder();
    FClipboardTriggerArmed = true;
    FFormatSettingsUS = QLocale(QLocale::English, QLocale::UnitedStates);
    FWritingClipboard = false;
    FIgnoreClipboardUpdate = false;

    // 6. Lists start empty.
    FHistory.clear();
    FMessages.clear();
    FMessageKeys.Clear();
    for (int k = 1; k <= 9; ++k) {
        FInfoKeys[k].Clear();
        FInfoLists[k].clear();
    }
    FSearchKeys.clear();
    FXLengthInfos.clear();

    // 7.
    FFirstActivationPending = true;
    FSearchFieldUntouched = true;

    // 8. The part numbers and the eight regional article lists (and the program texts of
    // step 24, loaded in the same pass).
    CatalogueTables::LoadAll({{QStringLiteral("PARTNO_"), &FPartNoTable},
                              {QStringLiteral("ARTICLES_DACH"), &FArticlesDACH},
                              {QStringLiteral("ARTICLES_EMEA"), &FArticlesEMEA},
                              {QStringLiteral("ARTICLES_GCN"), &FArticlesGCN},
                              {QStringLiteral("ARTICLES_IN"), &FArticlesIN},
                              {QStringLiteral("ARTICLES_NAM"), &FArticlesNAM},
                              {QStringLiteral("ARTICLES_NAS"), &FArticlesNAS},
                              {QStringLiteral("ARTICLES_SAM"), &FArticlesSAM},
                              {QStringLiteral("ARTICLES_SEA"), &FArticlesSEA},
                              {QStringLiteral("ProgramStrings"), &FProgramStrings}});

    // 9.
    FLeftToRightLayout = true;
    RegisterClipboardListener();

    // 10.
    FSearchKeyDescription.clear();
    FMessagesLoaded = false;
    for (int k = 1; k <= 9; ++k) {
        FInfoColumnShown[k] = false;
        FInfoColumnFlag[k] = false;
        FSkipInfoFile[k] = false;
    }

    // 11.-12. Internal user and the first key number.
    const QString userDomain = SystemInfo::EnvironmentVariable("USERDOMAIN");
    FInternalUser = userDomain == internalDomainName();
    FDomainKey = CipherKeys::DomainKey(userDomain);

    // 13. Command line.
    FSkipAllInfoFiles = false;
    FDealerCrossReference = false;
    FShowFastType = false;
    const CommandLineSwitches switches = CommandLineSwitches::Parse(FCommandLineArguments);
    if (switches.hasArguments) {
        if (switches.noInternal)
            FInternalUser = false;
        FSkipAllInfoFiles = switches.skipAllInfoFiles;
        for (int k = 1; k <= 9; ++k)
            FSkipInfoFile[k] = switches.skipInfoFile[k];
    }

    // 14. The settings store.
    FSettingsIni = std::make_unique<TRegistryIniFile>(kSettingsKey);
    TRegistryIniFile &ini = *FSettingsIni;
    FTopPanelExpanded = ini.ReadBool(kNoSection, QStringLiteral("TopPanelExpanded"), false);
    LayoutTopPanel();

    // 15. Dialogs without owner, freed at close.
    Settings = new TSettings;
    NewVersiondialog = new TNewVersiondialog;
    ExportFormMulit = new TExportFormMulit;
    DrillTempForm = new TDrillTempForm;
    Add2AdditionalSearchKeyForm = new TAdd2AdditionalSearchKeyForm;

    // 16.
    FLocalDataFolder = SystemInfo::LocalAppDataFolder() + QStringLiteral("Varko/Pardex/");
    FExportPath =
        ini.ReadString(kNoSection, QStringLiteral("Export_Path"), SystemInfo::DownloadsFolder());

    // 17. Folders.
    ProgramFolder = SystemInfo::ProgramFolder();
    OfflineConfiguratorFolder = ProgramFolder + QStringLiteral("Configurator");
    OfflineProgramFolder = ProgramFolder;
    CustomerFolder = ProgramFolder;

    // 18.
    ReadAdditionalSettings();

    // 19. Internal menus.
    CopyTypeCodeShortToClipboard->setVisible(FInternalUser);
    CopyID1MatchCode->setVisible(FInternalUser);
    CrossReferenceTool->setVisible(FInternalUser);
    CopyIDforSAP->setVisible(FInternalUser);
    if (!FInternalUser)
        SetImageIndex(ButtonFeedback, 2);

    // 20.-21. Language box, user name and the second key number.
    LanguageCB->setMaxVisibleItems(40);
    ConnectLanguageBox();
    FWindowsLanguage = GetLocaleText();
    Settings->LabelWindowsLanguageID->setText(FWindowsLanguage);
    FUserName = GetWindowsUserName();
    FUserKey = CipherKeys::UserKey(FUserName);
    Settings->LabelUserID->setText(QStringLiteral("%1").arg(FUserKey, 4, 10, QLatin1Char('0')));

    // 22.
    LanguageCB->clear();
    Settings->LanguageCB_Settings->clear();
    Settings->LabelVersion->setText(TSettings::GetFileVersionText());
    QApplication::setApplicationDisplayName(windowTitle());

    // 23.
    FWindowsLanguage2 = FWindowsLanguage.left(2);

    // 24. Program texts and the language entries.
    FProgramStringsPerLanguage = FProgramStrings.Count() / LanguageChoice::kLanguageCount;
    {
        QStringList names;
        for (int i = 0; i < LanguageChoice::kLanguageCount; ++i)
            names.append(FProgramStrings.Strings(i * FProgramStringsPerLanguage));
        const QSignalBlocker block(LanguageCB);
        LanguageCB->addItems(names);
        Settings->LanguageCB_Settings->addItems(names);
    }

    // 25.-26. Installation id and user agent.
    const QString guid = InstallationId::ReadOrCreate(ini, *QRandomGenerator::global());
    UserAgentText =
        InstallationId::ComposeUserAgent(TSettings::GetFileVersionText(), FWindowsLanguage, guid);

    // 27.
    Settings->OverwriteLanguage->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("OverwriteLanguage2018_03"), false));
    FRegionIndex = 0;

    // 28. The language entry.
    {
        const QSignalBlocker block(LanguageCB);
        if (Settings->OverwriteLanguage->isChecked()) {
            LanguageCB->setCurrentIndex(
                ini.ReadInteger(kNoSection, QStringLiteral("OverwriteLanguageIndex"), 6));
            FDefaultProductRange = 2;
        } else {
            const LanguageChoice::StartLanguage start =
                LanguageChoice::FromWindowsLanguage(FWindowsLanguage);
            LanguageCB->setCurrentIndex(start.entry);
            FDefaultProductRange = start.productRange;
        }
    }

    // 29. Web analytics of the entry chosen at start.
    FAnalyticsId = AnalyticsIds::ForEntry(LanguageCB->currentIndex());
    FAnalyticsQuery = QStringLiteral("?vkacid=") + FAnalyticsId;
    FAnalyticsParam = QStringLiteral("&vkacid=") + FAnalyticsId;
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

    // 30.
    SetRegionIndexFromLanguage();

    // 31.
    Settings->CheckBox_ShowTreePicPopup->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("ShowTreePicPopup"), true));
    Settings->CheckBox_ZAR_Copy->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("OTRS"), false));
    Settings
        ->ProductRangeButton(LanguageChoice::ProductRangeFromSetting(
            ini.ReadInteger(kNoSection, QStringLiteral("ProductRange"), FDefaultProductRange),
            FDefaultProductRange))
        ->setChecked(true);

    // 32. Menu choices and the clipboard action.
    ReadMenuChoices();

    // 33. Basket target.
    Settings->RB_OLS->setChecked(ini.ReadBool(kNoSection, QStringLiteral("UseOLS"), true));
    Settings->RB_CPQ->setChecked(ini.ReadBool(kNoSection, QStringLiteral("UseCPQ"), false));

    // 34.
    DetectOfflineConfigurator();
    Settings->CheckBoxStayOnTop->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("StayOnTopNew"), false));
    Settings->CheckBoxOutdatedProducts->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("OutdatedProducts"), FInternalUser));
    for (int i = 0; i < 9; ++i)
        Settings->CB900x[i]->setChecked(
            ini.ReadBool(kNoSection, QStringLiteral("CB900%1").arg(i), true));
    Settings->CheckBoxButtonsWithText->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("ButtonsWithText"), false));
    Settings->CheckBoxMatchcode->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("Matchcode"), false));
    Settings->CBLiveIDCodeSearch->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("LiveIDSearch"), true));
    Settings->LanguageCB_Settings->setCurrentIndex(ini.ReadInteger(
        kNoSection, QStringLiteral("OverwriteLanguageIndex"), LanguageCB->currentIndex()));

    // 35.
    DetectEplanDataPortal();
    Settings->SpinEditMaxHistoryItems->setValue(
        ini.ReadInteger(kNoSection, QStringLiteral("MaxHistoryItems"), 10));
    Settings->SpinEditMaxPhotoWidth->setValue(
        ini.ReadInteger(kNoSection, QStringLiteral("MaxPhotoWidth"), 300));
    Settings->CBBrowser->setCurrentIndex(ini.ReadInteger(kNoSection, QStringLiteral("Browser"), 0));
    Settings->PL_TOP->setChecked(ini.ReadBool(kNoSection, QStringLiteral("PL_TOP"), false));
    Settings->PL_BOTTOM->setChecked(ini.ReadBool(kNoSection, QStringLiteral("PL_BOTTOM"), false));
    Settings->PL_LEFT->setChecked(ini.ReadBool(kNoSection, QStringLiteral("PL_LEFT"), false));
    Settings->PL_RIGHT->setChecked(ini.ReadBool(kNoSection, QStringLiteral("PL_RIGHT"), false));
    Settings->PL_NONE->setChecked(ini.ReadBool(kNoSection, QStringLiteral("PL_NONE"), false));
    Settings->PL_INTEGRATED->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("PL_INTEGRATED"), true));
    ExportFormMulit->CBWithLineNumbers->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("WithLineNumbersMulit"), false));
    ExportFormMulit->CB_Star->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("CB_StarMulit"), false));
    ExportFormMulit->CB_ColourCodes->setChecked(
        ini.ReadBool(kNoSection, QStringLiteral("CB_ColourCodesMulit"), false));
    {
        const QList<QCheckBox *> columns = ExportFormMulit->SelectableColumns();
        for (int n = 1; n <= columns.size(); ++n)
            columns[n - 1]->setChecked(ini.ReadBool(kNoSection,
                                                    QStringLiteral("MulitSelect%1").arg(n),
                                                    TExportFormMulit::SelectableColumnDefault(n)));
    }

    // 36.
    DetectLocalTools();

    // 37. Column widths, window size and panels.
    {
        const int widthDefaults[5] = {6, 175, 80, 180, 30};
        for (int c = 0; c < 5; ++c)
            ProductList->header()->resizeSection(
                c,
                ini.ReadInteger(kNoSection, QStringLiteral("ColWidth%1").arg(c), widthDefaults[c]));
        resize(ini.ReadInteger(kNoSection, QStringLiteral("WindowWidth"), 720),
               ini.ReadInteger(kNoSection, QStringLiteral("WindowHeight"), 640));
        int treeWidth = ini.ReadInteger(kNoSection, QStringLiteral("TreeWidth"), 250);
        if (treeWidth > 1000)
            treeWidth = 250;
        PanelTree->resize(treeWidth, PanelTree->height());
        SplitterTree->setSizes({treeWidth, qMax(100, width() - treeWidth)});
        const int minTop = PanelSubTop->minimumHeight();
        const int subTop =
            qMax(minTop, ini.ReadInteger(kNoSection, QStringLiteral("PanelSubTop"), minTop));
        PanelSubTop->resize(PanelSubTop->width(), subTop);
        int partsListHeight =
            ini.ReadInteger(kNoSection, QStringLiteral("PanelPartsListHeight"), 200);
        if (Settings->PL_INTEGRATED->isChecked() &&
            PanelClient->height() - subTop - PanelProductList->height() < partsListHeight)
            partsListHeight /= 2;
        PanelPartsList->setFixedHeight(Settings->PL_INTEGRATED->isChecked() ? partsListHeight : 0);
        SplitterTop->setSizes({subTop, qMax(100, height() - subTop - partsListHeight)});
    }

    // 38. Captions and the language's packages.
    LanguageCB_Change(nullptr);

    // 39.-43.
    PrepareDetailLabels();
    LoadHistory();
    SetFilterButtonImages();
    SizeActionToolBars();
    SetEditHint();
    FSetupFinished = true;
}

void TMainForm::FormActivate()
{
    if (!FFirstActivationPending)
        return;
    FFirstActivationPending = false;
    LoadFirstActivationTables();
    OpenFirstActivationPackages();
    if (SplashScreen) {
        SplashScreen->hide();
        SplashScreen->deleteLater();
        SplashScreen = nullptr;
    }
}

void TMainForm::FormClose()
{
    if (FSetupFinished)
        SaveSettings();
    FreeOwnedDialogs();
}

void TMainForm::FreeOwnedDialogs()
{
    // The version-check thread writes into the settings dialog: it ends before the dialog.
    delete DrillTempForm;
    DrillTempForm = nullptr;
    delete Settings;
    Settings = nullptr;
    delete ExportFormMulit;
    ExportFormMulit = nullptr;
    delete NewVersiondialog;
    NewVersiondialog = nullptr;
    delete Add2AdditionalSearchKeyForm;
    Add2AdditionalSearchKeyForm = nullptr;
}

void TMainForm::FormDestroy()
{
    RemoveKeyboardHook();
    FSettingsIni.reset();
    FHistory.clear();
    FMessages.clear();
    FSearchKeys.clear();
    FXLengthInfos.clear();
    FMessageKeys.Clear();
    for (int k = 1; k <= 9; ++k) {
        FInfoLists[k].clear();
        FInfoKeys[k].Clear();
    }
}
