/*
 * Puts together web addresses as plain text; nothing here opens a page or sends a request. The
 * deployment's addresses are read first and their trailing slashes brought into a fixed form,
 * because the link functions append paths and queries without checking the joint. Shop links start
 * from the language's web base and locale segment, the others from a deployment address. The
 * analytics id is appended with "?" where the address has no query yet and with "&" where it has
 * one. The only lasting data are constants built on first use.
 */
#include "services/WebLinks.h"

#include "core/Deployment.h"
#include "core/KV_Str.h"
#include "core/TextHelpers.h"
#include "partslist/CompareLinks.h"
#include "services/OnlineBasket.h"

namespace {

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString withTrailingSlash(QString address)
{
    // At most one slash is added, and an address that has one stays unchanged. An empty address
    // becomes "/".
    if (!address.endsWith(u'/'))
        address += u'/';
    return address;
}

QString setting(const char *name, const char *placeholder)
{
    // Trimming comes before the slash helpers see the text; a blank at the end would otherwise
    // hide a slash that is already there.
    return Deployment::value(QString::fromLatin1(name), QString::fromLatin1(placeholder)).trimmed();
}

// Letters and digits stay; every other byte of the UTF-8 form is escaped.
QString percentEncodeKeepingAlphanumerics(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        // The byte must be unsigned: where char is signed, a byte above 127 would be negative and
        // its shifted value would index outside the digit table. The letter U+00E4 has the bytes
        // C3 A4 and gives "%C3%A4".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QLatin1Char(c);
        } else {
            out += u'%';
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString shortTypeCode(const QString &typeCode)
{
    // The cut comes before the encoding, so the encoder sees only the first part: "ABC-25-P" is
    // searched as "ABC".
    return TextHelpers::UrlEncode(KV_Str::GetField(typeCode, u'-', 1));
}

CompareLinks::TShop shopOf(const TWebLinkParts &parts)
{
    // The values are assigned by position, so their order must follow the fields of TShop.
    return {parts.WebBase, parts.LocaleSegment, parts.AnalyticsParam};
}

} // namespace

TWebToolAddresses TWebToolAddresses::FromDeployment()
{
    TWebToolAddresses a;
    // The slash goes because the path appended later, "/quenlot/", brings its own.
    a.MainSite = withoutTrailingSlash(OnlineBasket::MakerWebAddress());
    a.EnergyPortal = withTrailingSlash(setting("EnergyPortal", "https://energy.example.invalid/"));
    a.EnergyPortalEntry61 =
        withTrailingSlash(setting("EnergyPortalEntry61", "https://energy-cn.example.invalid/"));
    a.MaintenanceService = setting("MaintenanceService", "https://maintenance.example.invalid/");
    // No slash is forced here: the type code follows "searchquery=" directly, and a slash would
    // become part of the search text. The same holds for the delivery app, where the part number
    // follows.
    a.IntranetSearch =
        setting("IntranetSearchPortal",
                "https://search.intranet.example.invalid/CM_UI_Stilbern/index.html?searchquery=");
    a.FlowRateTool = withTrailingSlash(
        setting("WebConfiguratorFlowRate", "https://muvran.example.invalid/flow/"));
    a.AirSpringTool = withTrailingSlash(setting(
        "WebConfiguratorAirSpring", "https://muvran.example.invalid/airspring/#!configuration/"));
    a.TelquorTool = withTrailingSlash(
        setting("WebConfiguratorTelquor", "https://muvran.example.invalid/telquor/"));
    // Used as it is set, without a slash being added; the analytics query is joined directly to
    // it.
    a.WebConfigurator = setting("WebConfigurator", "https://muvran.example.invalid/");
    a.DeliveryApp = setting(
        "DeliveryApp",
        "https://launchpad.example.invalid/site/employees#Material-track&/Materials/Material:");
    a.FeedbackChat = setting("FeedbackChat", "https://chat.intranet.example.invalid/feedback");
    a.FeedbackMailbox = setting("FeedbackMailbox", "feedback@example.invalid");
    a.InternalReleaseNotes =
        setting("InternalReleaseNotes", "https://docs.intranet.example.invalid/ReleaseNotes.pptx");
    a.DownloadServer = DownloadServerAddress();
    a.CrossReferenceCrm =
        setting("CrossReferenceCrm", "https://crm.example.invalid/cross-reference");
    a.ProductLookup =
        setting("ProductLookup", "https://launchpad.example.invalid/site/employees#Product-lookup");
    return a;
}

namespace WebLinks {

QString SelectedPartNos(const std::vector<const TProductData *> &selected)
{
    QString ids;
    for (const TProductData *row : selected) {
        // Null entries are accepted and passed over like group rows.
        if (!row || row->IsGroupRow)
            continue;
        // The comma depends on what has been collected, not on the row's position, so skipped rows
        // leave no stray comma: a group row, "111", a null and "222" give "111,222". With no
        // article selected the result is empty.
        if (!ids.isEmpty())
            ids += u',';
        ids += row->PartNo;
    }
    return ids;
}

QString ProductCompareLink(const TWebLinkParts &parts, const QString &partNos)
{
    return CompareLinks::ProductCompareLink(shopOf(parts), partNos);
}

QString SearchSpecificLink(const TWebLinkParts &parts, const QString &partNos)
{
    // The part numbers go in as they are, commas included. The address already has a "?", hence
    // the analytics text that starts with "&".
    return parts.Base() + QStringLiteral("/search/specific?article=") + partNos +
           parts.AnalyticsParam;
}

QString TreeNodeLink(const TWebLinkParts &parts, bool isHeading, const QString &shopNodeId)
{
    // The node id follows the prefix without a separator: id 123 gives "/c/-id_pim123" for a
    // heading and "/p/-id_123" otherwise. This is a path without a query, hence the analytics text
    // that starts with "?".
    return parts.Base() + (isHeading ? QStringLiteral("/c/-id_pim") : QStringLiteral("/p/-id_")) +
           shopNodeId + parts.AnalyticsQuery;
}

const std::vector<TProductFamily> &ProductFamilies()
{
    // Built once on the first call; the returned reference stays valid while the program runs.
    static const std::vector<TProductFamily> families = {
        {"PFCylMetr", 215},        {"PFGuidedDrives", 219},
        {"PFSwivel", 217},         {"PFRodless", 216},
        {"PFGreifer", 227},        {"PF_Vakuumerz", 112},
        {"PF_VakuumGreifer", 113}, {"PFElectricalValves", 115},
        {"PFManualValves", 116},   {"PFMediaValves", 21},
        {"PF_Ventilinsel", 172},   {"PFIndSensors", 129},
        {"PFTubes", 314},          {"PFFittings", 447},
        {"ApprovalsValves", 23},   {"ApprovalsDerevedorDrives", 135},
        {"PFSensors", 26},         {"PFAirPrep", 31},
    };
    return families;
}

QString ProductFamilyLink(const QString &categoryLinkBase, int tag)
{
    // The tag is appended directly, so an empty base gives only the number, such as "215".
    return categoryLinkBase + QString::number(tag);
}

QString ConnectivityFinderLink(const TWebLinkParts &parts)
{
    return parts.Base() + QStringLiteral("/s/connectivity-finder/");
}

QString NewProductsLink(const TWebLinkParts &parts, const QString &buttonCaption,
                        const QString &versionText)
{
    QString title = buttonCaption + u' ' + versionText;
    // Removes the "&" that marks a shortcut key in a caption, before encoding would carry it into
    // the page title as "%26": "&New" with version "1.2" gives "New 1.2".
    title.remove(u'&');
    // The product value is percent-encoded already ("%7E%3A" stands for "~:"), so only the title
    // passes through the encoder; encoding the whole would turn each "%" into "%25".
    return parts.Base() +
           QStringLiteral("/search/specific?product=%7E%3AvarkoSortOrder%7E%3AY02_MKZ_C_FP_GLOBAL"
                          "%7E%3AY02_MKZ.CHA99&title=") +
           TextHelpers::PercentEncodeUtf8(title) + parts.AnalyticsParam;
}

QString QuenlotLink(const TWebLinkParts &parts, const TQuenlotButton &button,
                    const TWebToolAddresses &addresses)
{
    // This search belongs to the shop of the language, whereas the portal below lies on the main
    // site and has no locale segment.
    if (button.CarriesConfigurationCode())
        return parts.Base() + QStringLiteral("/search?text=") + button.Caption +
               parts.AnalyticsParam;
    return addresses.MainSite + QStringLiteral("/quenlot/") + parts.AnalyticsQuery;
}

QString FeedbackLink(const TWebLinkParts &parts, bool internalUser,
                     const TWebToolAddresses &addresses)
{
    constexpr int kMailboxLanguageEntry = 20;
    // This test comes first: an external user gets the contact page even with language entry 20.
    // That page lies directly below the web base, without the locale segment.
    if (!internalUser)
        return parts.WebBase + QStringLiteral("Contact");
    if (parts.LanguageIndex == kMailboxLanguageEntry)
        return QStringLiteral("mailto:") + addresses.FeedbackMailbox;
    return addresses.FeedbackChat;
}

QString ReleaseNotesLink(bool internalUser, const TWebToolAddresses &addresses)
{
    if (internalUser)
        return addresses.InternalReleaseNotes;
    // The path starts with a slash because the server address ends without one.
    return addresses.DownloadServer +
           QStringLiteral(
               "/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/ReleaseNotes/ReleaseNotes.pdf");
}

QString SearchFilterQuery(const QString &json)
{
    // After the percent-encoding only ASCII is left, so the Latin-1 step loses nothing. A "{"
    // becomes "%7B" and then "JTdC".
    return QString::fromLatin1(percentEncodeKeepingAlphanumerics(json).toLatin1().toBase64());
}

QString InformationSystemLink(const TWebToolAddresses &addresses, const QString &typeCode)
{
    // The filter text is constant, so it is encoded only once, on the first call.
    static const QString filter =
        SearchFilterQuery(QStringLiteral(R"({"informationDomain":["kvird"]})"));
    return addresses.IntranetSearch + shortTypeCode(typeCode) +
           QStringLiteral("&searchfilterquery=") + filter;
}

QString SolutionDatabaseLink(const TWebToolAddresses &addresses, const QString &typeCode)
{
    static const QString filter = SearchFilterQuery(QStringLiteral(
        R"({"informationDomain":["solutiondb"],"checkboxFacet":{"language":["English"]}})"));
    // The sort value is written in encoded form, "%20" being the blank in "score desc".
    return addresses.IntranetSearch + shortTypeCode(typeCode) +
           QStringLiteral("&searchfilterquery=") + filter + QStringLiteral("&sort=score%20desc");
}

QString InternalToolLink(const TWebToolAddresses &addresses, InternalTool tool,
                         const QString &analyticsQuery)
{
    switch (tool) {
    case InternalTool::FlowRate:
        return addresses.FlowRateTool + analyticsQuery;
    case InternalTool::AirSpring:
        return addresses.AirSpringTool + analyticsQuery;
    case InternalTool::Telquor:
        return addresses.TelquorTool + analyticsQuery;
    case InternalTool::WebConfigurator:
        return addresses.WebConfigurator + analyticsQuery;
    }
    // Reached only by a value outside the enumeration. Without a default branch, a compiler can
    // warn when a new tool has no case.
    return QString();
}

QString DeliveryAppLink(const TWebToolAddresses &addresses, const QString &partNo)
{
    // The address ends with "Material:", so the part number completes it without a separator.
    return addresses.DeliveryApp + partNo;
}

QString CrossReferenceLink(const TWebToolAddresses &addresses, bool dealerCrossReference)
{
    return dealerCrossReference ? addresses.CrossReferenceCrm : addresses.ProductLookup;
}

} // namespace WebLinks
