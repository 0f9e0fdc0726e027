/*
 * Maps a tool's number to what opening it means: a web address or an installed program. Tools()
 * joins a fixed table of kinds with values from the deployment, and ActionOf looks the number up
 * in such a list and builds the address for its kind. The program finder is consulted for local
 * programs alone; a number that is not in the list gives an empty action.
 */
#include "services/EngineeringTools.h"

#include "core/Deployment.h"
#include "platform/PathCase.h"
#include "platform/Registry.h"

#include <QFileInfo>

namespace EngineeringTools {

namespace {

struct TToolKind
{
    int Tag;
    Kind kind;
    // Fallback for the deployment's setting, used when Tools() reads the value.
    const char *Placeholder;
};

// Which kind each used tag is; the values are the deployment's.
const TToolKind kKinds[] = {
    {1, Kind::SiteTool, "tool-1"},
    {3, Kind::SiteTool, "tool-3"},
    {7, Kind::SiteTool, "tool-7"},
    {8, Kind::SiteTool, "tool-8"},
    {9, Kind::SiteTool, "tool-9"},
    {10, Kind::SiteTool, "tool-10"},
    {13, Kind::EnergyPortal, ""},
    {16, Kind::SiteTool, "tool-16"},
    {17, Kind::LocalProgram, "000017"},
    {18, Kind::SiteTool, "tool-18"},
    {20, Kind::ArticleConfigurator, "0000020"},
    {21, Kind::LocalProgram, "000021"},
    {22, Kind::ToolWithoutLocale, "tool-22"},
    {24, Kind::SizingTool, "tool-24"},
    {25, Kind::ArticleConfigurator, "0000025"},
    {26, Kind::ArticleConfigurator, "0000026"},
    {27, Kind::ArticleConfigurator, "0000027"},
    {28, Kind::SiteTool, "tool-28"},
    {29, Kind::ToolWithoutLocale, "/tool-29"},
    {30, Kind::MaintenanceService, ""},
    {31, Kind::SystemConfigurator, ""},
};

} // namespace

std::vector<TTool> Tools()
{
    std::vector<TTool> t;
    for (const TToolKind &k : kKinds) {
        // The tag forms the setting's name: tag 17 reads "EngineeringTool17" and, being a local
        // program, also "EngineeringTool17Key". For other kinds RegistryKey stays empty.
        const QString name = QStringLiteral("EngineeringTool%1").arg(k.Tag);
        TTool tool{k.Tag, k.kind,
                   Deployment::value(name, QString::fromLatin1(k.Placeholder)).trimmed(),
                   QString()};
        if (k.kind == Kind::LocalProgram)
            tool.RegistryKey =
                Deployment::value(name + QStringLiteral("Key"),
                                  QStringLiteral("Software\\Varko\\EngineeringTool%1").arg(k.Tag));
        t.push_back(std::move(tool));
    }
    return t;
}

// Returns a copy of the first match, so the result does not depend on the list staying alive.
std::optional<TTool> ToolOf(int tag, const std::vector<TTool> &tools)
{
    for (const TTool &tool : tools) {
        if (tool.Tag == tag)
            return tool;
    }
    return std::nullopt;
}

QString TRegistryProgramFinder::InstalledProgram(const QString &registryKey)
{
    TRegistry reg(RegistryRoot::CurrentUser);
    // The empty key is tested first, so the registry is not opened for a tool without one.
    if (registryKey.isEmpty() || !reg.OpenKeyReadOnly(registryKey))
        return QString();
    const QString name = QStringLiteral("Bin");
    // The type is checked before reading; a "Bin" value that is not a string counts as not
    // installed.
    if (!reg.ValueExists(name) || reg.GetDataType(name) != RegDataType::String)
        return QString();
    const QString path = PathCase::FromWindowsSeparators(reg.ReadString(name));
    // A registry entry can outlast its program. Requiring an existing file makes ActionOf fall
    // back to the download address in that case.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    return path;
}

TAction ActionOf(int tag, const TWebLinkParts &parts, const TWebToolAddresses &addresses,
                 IProgramFinder &finder, const std::vector<TTool> &tools)
{
    const std::optional<TTool> tool = ToolOf(tag, tools);
    if (!tool)
        return {};
    const QString &q = parts.AnalyticsQuery;
    switch (tool->kind) {
    case Kind::SiteTool:
        return {parts.Base() + QStringLiteral("/x/") + tool->Value + q, {}};
    case Kind::SizingTool:
        return {parts.Base() + QStringLiteral("/s/") + tool->Value + q, {}};
    case Kind::ArticleConfigurator:
        // This address already has its "?", so the analytics part is added in its parameter form
        // and not as the query the other kinds use.
        return {parts.Base() + QStringLiteral("/a/") + tool->Value +
                    QStringLiteral("?&autoShowConfigurator=true") + parts.AnalyticsParam,
                {}};
    case Kind::EnergyPortal: {
        // One language entry has a portal address of its own; the locale segment and the query are
        // appended to either.
        const QString &portal = parts.LanguageIndex == kEnergyPortalOwnEntry
                                    ? addresses.EnergyPortalEntry61
                                    : addresses.EnergyPortal;
        return {portal + parts.LocaleSegment + q, {}};
    }
    case Kind::ToolWithoutLocale:
        return {parts.WebBase + tool->Value + q, {}};
    case Kind::LocalProgram: {
        // An installed program takes precedence. Otherwise the tool's value names the download:
        // for tag 17 with its fallback value the address ends in "/SupportPortal/Downloads/000017"
        // plus the query.
        const QString program = finder.InstalledProgram(tool->RegistryKey);
        if (!program.isEmpty())
            return {{}, program};
        return {parts.WebBase + QStringLiteral("net/") + parts.CountryCode +
                    QStringLiteral("/SupportPortal/Downloads/") + tool->Value + q,
                {}};
    }
    case Kind::MaintenanceService:
        return {addresses.MaintenanceService + q, {}};
    case Kind::SystemConfigurator:
        return {addresses.MainSite + QStringLiteral("/sc") + q, {}};
    }
    // Reached only for a kind without a case above, since each case returns; it gives the same
    // empty action as an unknown tag.
    return {};
}

} // namespace EngineeringTools
