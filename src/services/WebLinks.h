#pragma once

#include "core/ProductData.h"
#include "productinfo/LinkBuilders.h"

#include <QString>
#include <vector>

// The maker's web pages the main window sends the user to: the comparison of selected
// articles, a tree node's shop page, product families, new products, the app portal,
// feedback, release notes and the in-house tools. Pure functions of the language's link
// parts and the deployment's addresses; the window stores the result in its link label and
// opens it.

// The link parts of the selected language.
struct TWebLinkParts
{
    QString WebBase;        // ends with "/"
    QString LocaleSegment;  // country and language ("gb/en")
    QString CountryCode;    // program text 4 ("en-gb_gb")
    QString AnalyticsQuery; // "?vkacid=" + the analytics id
    QString AnalyticsParam; // "&vkacid=" + the analytics id
    int LanguageIndex = 0;  // the entry of the language box

    // Web base and locale segment: the start of the shop's pages of the language.
    QString Base() const { return WebBase + LocaleSegment; }
};

// The deployment's addresses of the pages and tools outside the shop. Each is a setting of
// the deployment with a placeholder default.
struct TWebToolAddresses
{
    QString MainSite;             // the maker's main web site, no trailing "/"
    QString EnergyPortal;         // ends with "/"
    QString EnergyPortalEntry61;  // the same portal for language entry 61; ends with "/"
    QString MaintenanceService;   // the maintenance service's address
    QString IntranetSearch;       // ends with "?searchquery="
    QString FlowRateTool;         // the internal web configurator's tools, each ending with "/"
    QString AirSpringTool;        // with the path "/#!configuration/"
    QString TelquorTool;          //
    QString WebConfigurator;      // the internal web configurator's start page
    QString DeliveryApp;          // ends with "/Materials/Material:"
    QString FeedbackChat;         // the internal chat channel
    QString FeedbackMailbox;      // a mail address (without "mailto:")
    QString InternalReleaseNotes; // the internal release-notes document
    QString DownloadServer;       // no trailing "/"
    QString CrossReferenceCrm;    // the sales CRM's cross-reference page (dealers)
    QString ProductLookup;        // the employee launchpad's page, ends with "#Product-lookup"

    static TWebToolAddresses FromDeployment();
};

namespace WebLinks {

// The part numbers of the selected rows in the order given, group rows passed over, joined
// by ",".
QString SelectedPartNos(const std::vector<const TProductData *> &selected);

// The shop's comparison of the articles: B + "/article-comparison?articles=" + ids + P.
QString ProductCompareLink(const TWebLinkParts &parts, const QString &partNos);
// The shop's page of the articles: B + "/search/specific?article=" + ids + P.
QString SearchSpecificLink(const TWebLinkParts &parts, const QString &partNos);

// A tree node's shop page: a heading's category page, else the product page.
QString TreeNodeLink(const TWebLinkParts &parts, bool isHeading, const QString &shopNodeId);

// The product-family items of the families menu and their tags (the shop's category ids).
struct TProductFamily
{
    const char *Item;
    int Tag;
};
const std::vector<TProductFamily> &ProductFamilies();
// The category link base of the language (empty before an article was shown) + the tag.
QString ProductFamilyLink(const QString &categoryLinkBase, int tag);
QString ConnectivityFinderLink(const TWebLinkParts &parts);

// The new products, titled with the button's caption and the program's version text.
QString NewProductsLink(const TWebLinkParts &parts, const QString &buttonCaption,
                        const QString &versionText);

// The app-portal button: the shop's search for the order id it shows, else the app portal.
QString QuenlotLink(const TWebLinkParts &parts, const TQuenlotButton &button,
                    const TWebToolAddresses &addresses);

// Internal users reach the chat channel (the mailbox for language entry 20); everybody else
// the contact page.
QString FeedbackLink(const TWebLinkParts &parts, bool internalUser,
                     const TWebToolAddresses &addresses);
QString ReleaseNotesLink(bool internalUser, const TWebToolAddresses &addresses);

// The search portal's filter: the JSON text percent-encoded (letters and digits stay,
// every other byte of its UTF-8 form is "%" and two upper-case hexadecimal digits), then in
// Base64 with "=" padding.
QString SearchFilterQuery(const QString &json);
// The information-system search and the solution database for the type code's part before
// its first "-".
QString InformationSystemLink(const TWebToolAddresses &addresses, const QString &typeCode);
QString SolutionDatabaseLink(const TWebToolAddresses &addresses, const QString &typeCode);

enum class InternalTool { FlowRate, AirSpring, Telquor, WebConfigurator };
QString InternalToolLink(const TWebToolAddresses &addresses, InternalTool tool,
                         const QString &analyticsQuery);
// The delivery app of the shown part number.
QString DeliveryAppLink(const TWebToolAddresses &addresses, const QString &partNo);
// The cross-reference page: the sales CRM's for dealers, the launchpad's look-up otherwise.
QString CrossReferenceLink(const TWebToolAddresses &addresses, bool dealerCrossReference);

} // namespace WebLinks
