#pragma once

#include "services/WebLinks.h"

#include <QString>
#include <optional>
#include <vector>

// The engineering menu: each item's tag selects one of the maker's online tools or a local
// program of the maker. Which tag is which kind is fixed; the tools' paths, article numbers,
// download numbers and settings keys are values of the deployment.
namespace EngineeringTools {

enum class Kind {
    SiteTool,            // B + "/x/" + path + Q
    SizingTool,          // B + "/s/" + path + Q
    ArticleConfigurator, // B + "/a/" + article number + "?&autoShowConfigurator=true" + P
    EnergyPortal,        // the portal of the language entry + locale segment + Q
    ToolWithoutLocale,   // web base + path + Q
    LocalProgram,        // the installed program, else its download page
    MaintenanceService,  // the service's address + Q
    SystemConfigurator,  // the main web site + "/sc" + Q
};

struct TTool
{
    int Tag = 0;
    Kind kind = Kind::SiteTool;
    QString Value;       // path, article number, or the local program's download number
    QString RegistryKey; // local programs: their key below the current user's settings
};

// The tools of the menu with the deployment's values ("EngineeringTool" + tag, and for the
// local programs "EngineeringTool" + tag + "Key"), read at each call.
std::vector<TTool> Tools();
// The tool of a tag, none for a tag the menu does not use.
std::optional<TTool> ToolOf(int tag, const std::vector<TTool> &tools = Tools());

// Finds an installed local program: the string value "Bin" of its key, when that names an
// existing file. Tests put a stand-in in its place.
class IProgramFinder
{
public:
    virtual ~IProgramFinder() = default;
    // The program's path, empty when the key, the value or the file is missing.
    virtual QString InstalledProgram(const QString &registryKey) = 0;
};

// The current user's settings store (read-only).
class TRegistryProgramFinder : public IProgramFinder
{
public:
    QString InstalledProgram(const QString &registryKey) override;
};

// What a menu item does: open the link, or start the program (without arguments).
struct TAction
{
    QString Link;
    QString Program;
};

// The action of a tag; empty for a tag not in the table.
TAction ActionOf(int tag, const TWebLinkParts &parts, const TWebToolAddresses &addresses,
                 IProgramFinder &finder, const std::vector<TTool> &tools = Tools());

// The language entry whose energy portal has an address of its own.
inline constexpr int kEnergyPortalOwnEntry = 61;

} // namespace EngineeringTools
