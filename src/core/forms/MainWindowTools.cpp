// The local tools of the main window: AdditionalSettings.txt (quick-start buttons and the
// customer folder), and the offline configurator, schematic tool, CAD interface server,
// CAD part-data manager and browsers found on this computer, with the buttons and menu
// items that use them shown or hidden.
#include "core/forms/MainWindowTools.h"

#include "core/AdditionalSettings.h"
#include "core/BrowserDetection.h"
#include "core/LocalTools.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SettingTargets.h"
#include "core/forms/SettingsDLG.h"
#include "platform/ProgramLauncher.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ShownFlag.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/forms/ConfiguratorCalls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// Shows or hides the widget or menu item of that name; nothing when there is none.
void setShown(QObject *window, const QString &name, bool shown)
{
    if (QObject *c = SettingTargets::FindComponent(window, name))
        ShownFlag::Set(c, shown);
}

bool shownFlag(QObject *window, const char *name)
{
    return ShownFlag::Get(SettingTargets::FindComponent(window, QString::fromLatin1(name)));
}

} // namespace

TLocalTools::TLocalTools(TMainForm &form) : m_form(form) {}

void TLocalTools::CreateComponents()
{
    auto *bar = qobject_cast<QHBoxLayout *>(m_form.QuickActions().PanelBottomBar->layout());
    for (int n = 1; n <= 20; ++n) {
        auto *b = new QToolButton(m_form.QuickActions().PanelBottomBar);
        b->setObjectName(QStringLiteral("SpeedButtonAdd%1").arg(n));
        b->setAutoRaise(true);
        // The caption holds the command template; the button shows its picture.
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(43, 38);
        b->hide();
        // Before the closing stretch of the bar.
        if (bar)
            bar->insertWidget(bar->count() - 1, b);
        SpeedButtonAdd[n] = b;
    }

    // The offline configurator's switch stands with the action buttons, before the
    // quick-start buttons.
    BtnOffline = NewNamed<QToolButton>(m_form.QuickActions().PanelBottomBar, "BtnOffline");
    BtnOffline->setText(QStringLiteral("Offline"));
    BtnOffline->setAccessibleName(BtnOffline->text());
    BtnOffline->setCheckable(true);
    BtnOffline->hide();
    if (bar)
        bar->insertWidget(bar->indexOf(SpeedButtonAdd[1]), BtnOffline);
}

void TLocalTools::ReadAdditionalSettings()
{
    const TAdditionalSettings s = TAdditionalSettings::Read(ProgramFolder);
    // Told with the customer files' problems, once the splash has gone.
    if (!s.Problem.isEmpty())
        m_form.CustomerFiles().FCustomerFileProblems.append(s.Problem);
    CustomerFolder = s.CustomerFolder;
    FFolderDescription = s.FolderDescription;
    for (int n = 1; n <= TAdditionalSettings::kButtons; ++n) {
        const TQuickStartButton &q = s.QuickStart[n];
        QToolButton *b = SpeedButtonAdd[n];
        const QPixmap glyph = q.Shown ? QPixmap(q.PicturePath) : QPixmap();
        // A picture that cannot be read leaves its button hidden.
        if (!q.Shown || glyph.isNull()) {
            b->hide();
            b->setToolTip(QString());
            b->setText(QString());
            continue;
        }
        b->setProperty("CloseOnStart", q.CloseOnStart);
        b->setToolTip(q.Description);
        b->setAccessibleName(q.Description);
        b->setText(q.Command);
        b->setIcon(glyph);
        b->show();
    }
}

void TLocalTools::DetectOfflineConfigurator()
{
    const LocalTools::TOfflineConfigurator c = LocalTools::DetectOfflineConfigurator(ProgramFolder);
    if (!c.Present) {
        BtnOffline->hide();
        BtnOffline->setChecked(false);
        return;
    }
    BtnOffline->show();
    m_form.Persistence().RestoreSetting(QStringLiteral("UseOfflineConfigurator"));
    FOfflineConfiguratorDate = c.Date;
    if (auto *item = m_form.findChild<QAction *>(QStringLiteral("MNUVersionCONFIG"));
        item && Settings)
        item->setText(Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (") +
                      QLocale().toString(c.Date, QLocale::ShortFormat) + u')');
    m_form.Configurator().BtnOfflineClick();
}

void TLocalTools::DetectLocalTools()
{
    if (!FProgramLauncher)
        FProgramLauncher = std::make_shared<TDetachedProgramLauncher>();

    // Schematic tool, in its two editions.
    const LocalTools::TSchematicTool schematic = LocalTools::DetectSchematicTool();
    FSorvaneProExe = schematic.ProExe;
    FSorvaneExe = schematic.Exe;
    FSorvaneProFound = schematic.ProFound;
    FSorvaneFound = schematic.Found;

    // CAD interface server.
    FWemtalServerInstalled = LocalTools::DetectWemtalServer();

    // With both editions the buttons offer the choice (their click opens the edition
    // menu); with one, that one is used.
    const bool schematicShown = FSorvaneProFound || FSorvaneFound;
    setShown(&m_form, QStringLiteral("ButtonAdd2Sorvane"), schematicShown);
    setShown(&m_form, QStringLiteral("ButtonAdd2SorvaneMulti"), schematicShown);
    if (!(FSorvaneProFound && FSorvaneFound))
        FSorvaneChosenExe = schematic.ChosenExe();

    // CAD part-data manager, its basket and comparison.
    const LocalTools::TPartDataManager pdm = LocalTools::DetectPartDataManager(ProgramFolder);
    FCadInstallDir = pdm.InstallDir;
    FCadAssistantPath = pdm.AssistantPath;
    FCadDataDir = pdm.DataDir;
    FCadBasketExe = pdm.BasketExe;
    FCadCompareScript = pdm.CompareScript;
    m_form.BtnCADCompare->setVisible(pdm.CompareScriptExists);

    setShown(&m_form, QStringLiteral("MenuItemCADMulti"), !FCadBasketExe.isEmpty());
    setShown(&m_form, QStringLiteral("BtnCADMulti"),
             shownFlag(&m_form, "MenuItemCADMulti") || shownFlag(&m_form, "EPLANDXF"));

    // Browsers: Edge's menu is always offered.
    const bool firefox =
        BrowserDetection::IsFirefoxInstalled() || BrowserDetection::IsFirefox64Installed();
    const bool chrome =
        BrowserDetection::IsChromeInstalled() || BrowserDetection::IsChrome64Installed();
    const std::pair<const char *, bool> browsers[] = {
        {"FF", firefox}, {"CH", chrome}, {"ED", true}};
    for (const auto &[prefix, shown] : browsers) {
        for (const char *item :
             {"Search", "OnlineSearchFor", "UserManual", "DataSheet", "RelDataSheet", "SpareParts",
              "Accessories", "Documentation", "CAD", "Add2Basket"})
            setShown(&m_form, QLatin1String(prefix) + QLatin1String(item), shown);
    }
}

void TMainForm::ReadAdditionalSettings()
{
    FLocalTools->ReadAdditionalSettings();
}

void TMainForm::DetectOfflineConfigurator()
{
    FLocalTools->DetectOfflineConfigurator();
}

void TMainForm::DetectLocalTools()
{
    FLocalTools->DetectLocalTools();
}
