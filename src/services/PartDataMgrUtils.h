#pragma once

#include "platform/Registry.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TMemIniFile;

// Finding the CAD part-data manager: its registration under "\SOFTWARE\Varko\CAD" (the
// value "Version" names the subkey whose "InstallDir" holds the installation), the
// installation's "software" folder with its "start.env" variables, and the script folder
// of the CAD data where the API component's manifest lies. Paths written for Windows in
// those values are found without regard to letter case. Discovery never raises: errors
// give empty results.

// The registry's two views of a root. This system keeps one store per root, so both views
// of a root read the same values; the order in which they are asked stays as on Windows.
enum class RegistryView { View64, View32 };

// Whether a 32-bit build runs on a 64-bit system (only then is the 64-bit view asked).
bool IsWow64();

// The software folder of the installation registered under the key, when both "start.env"
// and "bin\x86\64\assistantredirector.exe" are in it; else empty.
QString FindPartDataMgrInRegistry(RegistryRoot root, RegistryView view, const QString &keyPath);

// Fills what is empty: the software folder from the registry (the machine's 64-bit view
// when IsWow64, then its 32-bit view, then the current user's 32-bit view), then the script
// folder from the software folder's start.env.
void FindPartDataMgr(QString &softwareFolder, QString &scriptFolder);

// The same with the answer of IsWow64 and the registry look-up given (tests watch the
// order of the views asked).
using TPdmRegistryLookup = std::function<QString(RegistryRoot, RegistryView, const QString &)>;
void FindPartDataMgr(QString &softwareFolder, QString &scriptFolder, bool isWow64,
                     const TPdmRegistryLookup &lookup);

// The data folder of start.env ("ENVIRONS", "CADENAS_DATA") joined with
// "23d-libs\varko\script\vuq", when that folder exists; else empty.
QString ReadCadenasDataScriptFolder(const QString &softwareFolder);

// The ini value (empty when missing) with its "$" and then its "%" variables expanded; the
// "%" names "DirOfThisFile" (the ini file's folder) and "UserAppData" (the variable
// APPDATA) are predefined.
QString ReadStartEnvValue(const QString &iniFile, const QString &section, const QString &name);

// "$" followed by letters, digits and "_" names a value of the same section, itself
// expanded; a name without value, and "$" without a name, stay as written. The character
// that ends a name is copied as it is (a "$" there starts no name). References nested
// deeper than kMaxDollarDepth stay as written, so values that refer to each other end.
// Values that refer to others more than once grow exponentially with the depth: the
// expansion ends after kMaxExpandedLength characters.
inline constexpr int kMaxDollarDepth = 16;
inline constexpr qsizetype kMaxExpandedLength = 32 * 1024;
QString ExpandDollarVariables(const QString &text, const TMemIniFile &ini, const QString &section);

// "%NAME%" is the list's value of the upper-cased name (found without regard to case),
// else the environment variable of the upper-cased name; when both are empty it stays as
// written. "%%" gives "%"; a name left open at the end stays with its "%".
using TPercentValues = QList<QPair<QString, QString>>;
QString ExpandPercentVariables(const QString &text, const TPercentValues &values);

// The environment variable's value, empty when it is not set.
QString GetEnvironmentValue(const QString &name);

// The installation folder of a folder the user chose: without a final "\software" (any case).
QString InstallDirOfChosenFolder(const QString &folder);

// Registers the chosen folder for the current user as the installers do ("Version" "2025"
// and its subkey's "InstallDir"); values that cannot be written are skipped. True when the
// registration now finds a complete installation.
bool RegisterPartDataMgrFolder(const QString &chosenFolder);
