#pragma once

#include "core/ProductData.h"

#include <QSet>
#include <QString>
#include <functional>

class THashedStringList;

// The web links offered for an article: documentation, user manual, data sheets, accessories,
// CAD, media files, spare parts, the basket and the EPLAN data portal. Pure functions of
// their arguments and of the window's values gathered in TLinkContext; none contacts a server.
// "Country" is the country path of the language ("gb/en").

// The app-portal button as the links read it.
struct TQuenlotButton
{
    int ImageIndex = -1; // 1: it carries the configuration code of a configured article
    QString Caption;
    bool Visible = false;

    bool CarriesConfigurationCode() const { return ImageIndex == 1; }
};

struct TLinkContext
{
    QString ShopBase;    // ends with "/"
    QString QuerySuffix; // "?vkacid=" + the analytics id
    QString AndSuffix;   // "&vkacid=" + the analytics id
    QString DownloadServer;
    QString EplanDataPortal;
    QString InternalCadService;
    QString CountryCode; // program text 4 ("en-gb_gb"), a path part of the internal CAD service
    QString Country;     // the country path of the CAD link, which takes none as argument
    // The part number of a customer part number (identity unless the fast-type option is on).
    std::function<QString(const QString &)> ResolveCustomerPartNo;
    // The result-list row of a part number, or none.
    std::function<const TProductData *(const QString &)> FindRow;
    std::function<bool(const QString &)> HasRelDataSheet;
    std::function<bool(const QString &)> IsIdCodeToolPartNo;
    TQuenlotButton Quenlot;
    QString EditID1; // the search field's text (an order id there changes the spare-parts link)
};

// The deployment's addresses of the download server, the EPLAN data portal and the internal
// CAD service (placeholders unless configured).
QString DownloadServerAddress();
QString EplanDataPortalAddress();
QString InternalCadServiceAddress();

namespace LinkBuilders {

QString BuildDocumentationLink(const TLinkContext &c, const QString &partNo, const QString &country,
                               bool publicPage);
QString BuildUserManualLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &country, const QString &id2);
QString BuildEplanLink(const TLinkContext &c, const QString &partNo);
QString BuildDataSheetLink(const TLinkContext &c, const QString &partNo, bool publicPage,
                           const QString &country);
// Empty when the part number has no reliability data sheet.
QString BuildRelDataSheetLink(const TLinkContext &c, const QString &partNo, bool asPdf,
                              const QString &country);
QString BuildAccessoriesLink(const TLinkContext &c, const QString &partNo, const QString &country);
// Empty when the part number has no result row.
QString BuildCADLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                     bool internal, const QString &xLength, const QString &id2);
// Photo, symbol and drawing files of the media server; empty without a result row.
QString BuildPhotoLink(const TLinkContext &c, const QString &partNo);
QString BuildSymbolLink(const TLinkContext &c, const QString &partNo);
QString BuildDrawingLink(const TLinkContext &c, const QString &partNo);
QString BuildSparePartsLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &country, const QString &id2);
// Both basket targets use the shop's basket; quantity is passed as text (the packing unit).
QString BuildAdd2BasketLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &quantity, const QString &xLength, const QString &id2);

} // namespace LinkBuilders

// The phased-out part numbers: the first ";" field of each line of OUTDATEDPRODUCTS, compared
// exactly. Built once from the table instead of scanning its lines at every question.
class TOutdatedProducts
{
public:
    TOutdatedProducts() = default;
    explicit TOutdatedProducts(const THashedStringList &table);
    bool Contains(const QString &partNo) const { return m_partNos.contains(partNo); }
    int SourceLines() const { return m_sourceLines; }

private:
    QSet<QString> m_partNos;
    int m_sourceLines = -1;
};
