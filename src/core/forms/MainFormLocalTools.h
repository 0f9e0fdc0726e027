#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class IProgramLauncher;
class QToolButton;

// What the main window found of the local tools at its creation, and the buttons that
// start them.
struct TLocalToolsState
{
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
    // Starts the local tools (tests put their own in place before FormCreate).
    std::shared_ptr<IProgramLauncher> FProgramLauncher;

    QToolButton *BtnOffline = nullptr;
    std::array<QToolButton *, 21> SpeedButtonAdd{}; // the quick-start buttons 1..20
};
