#pragma once

#include <QDate>
#include <QString>

// The local programs the main window can hand work to, found through the settings keys
// their installers write and through the program folder. Paths written for Windows in
// those keys and files are found without regard to letter case.
namespace LocalTools {

struct TOfflineConfigurator
{
    bool Present = false; // "Configurator" and "Configurator\camos" are folders
    QDate Date;           // of "Configurator\Version.txt", else 1 July 2025
};
TOfflineConfigurator DetectOfflineConfigurator(const QString &programFolder);

struct TSchematicTool
{
    QString ProExe; // the professional edition
    QString Exe;    // the standard edition
    bool ProFound = false;
    bool Found = false;
    // The edition used when only one is installed: the standard one when found.
    QString ChosenExe() const { return Found ? Exe : ProExe; }
};
// Software\Varko\Sorvane of the current user, then of the machine; the demo paths are
// tried for an edition not yet found.
TSchematicTool DetectSchematicTool();

// Software\Varko\Wemtal\App's BinDirectory holds "WemtalServer.exe".
bool DetectWemtalServer();

struct TPartDataManager
{
    QString Version;       // as registered; empty when none
    QString InstallDir;    // FCadInstallDir
    QString AssistantPath; // FCadAssistantPath: assistantredirector.exe, empty when none
    QString DataDir;       // FCadDataDir
    QString BasketExe;     // FCadBasketExe (versions below 2023)
    QString CompareScript; // FCadCompareScript
    bool CompareScriptExists = false;
};
// The part-data manager registered under Software\Varko\CAD (current user, then machine),
// else one lying in the program folder's "CAD" folder, which is then registered for the
// current user. Then its data folder, CAD basket and comparison script.
TPartDataManager DetectPartDataManager(const QString &programFolder);

} // namespace LocalTools
