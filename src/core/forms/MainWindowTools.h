#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class IProgramLauncher;
class QToolButton;
class TMainForm;

// What the main window found of the local tools at its creation (AdditionalSettings.txt, the
// offline configurator, the schematic tool, the CAD interface server and part-data manager,
// the browsers), and the buttons that start them.
class TLocalTools
{
public:
    explicit TLocalTools(TMainForm &form);

    // The quick-start buttons and the offline switch on the bottom bar.
    void CreateComponents();
    // The quick-start buttons and the customer folder of AdditionalSettings.txt.
    void ReadAdditionalSettings();
    void DetectOfflineConfigurator();
    // The tools found, with the buttons and menu items that use them shown or hidden.
    void DetectLocalTools();

    bool FWemtalServerInstalled = false;
    QString FCadInstallDir;
    QString FCadAssistantPath;
    QString FCadDataDir;
    QString FCadCompareScript;
    QString FCadBasketExe;
    QString FSorvaneProExe;
    QString FSorvaneExe;
    bool FSorvaneProFound = false;
    bool FSorvaneFound = false;
    QString FSorvaneChosenExe;
    QDate FOfflineConfiguratorDate;
    // The customer folder's description from AdditionalSettings.txt, after the article
    // panel's caption.
    QString FFolderDescription;
    // The data portal's access token while the portal is installed (kept encrypted).
    QString FEplanAccessToken;
    // Starts the local tools (tests put their own in place before FormCreate).
    std::shared_ptr<IProgramLauncher> FProgramLauncher;

    QToolButton *BtnOffline = nullptr;
    std::array<QToolButton *, 21> SpeedButtonAdd{}; // the quick-start buttons 1..20

private:
    TMainForm &m_form;
};
