/*
 * Composes an article's web addresses from the context's base addresses, a country path, the part
 * number and the codes entered. The builders share no state; an unset callback in TLinkContext
 * means identity, no row or a plain no. ShopBase brings its own trailing slash, while the other
 * server addresses must have none, so the address functions strip it. QuerySuffix opens a query
 * and AndSuffix continues one, which means a builder must choose by whether its address already
 * has a question mark. TOutdatedProducts separately answers whether a part number is phased out.
 */
#include "productinfo/LinkBuilders.h"

#include "core/Deployment.h"
#include "core/KV_Str.h"
#include "core/SearchText.h"
#include "core/TextHelpers.h"
#include "platform/HashedStringList.h"
#include "services/OrderId.h"

namespace {

// Starts with neither "?" nor "&", because it opens the query when no identification codes are
// sent and follows them otherwise.
const QString kSupportPortalTab =
    QStringLiteral("tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation");

// Removes repeated slashes too: "host//" becomes "host". An empty address ends the loop at once.
QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString resolved(const TLinkContext &c, const QString &partNo)
{
    return c.ResolveCustomerPartNo ? c.ResolveCustomerPartNo(partNo) : partNo;
}

// Null stands for a missing callback as well as for an unknown part number, so callers must test
// the result before reading a field.
const TProductData *rowOf(const TLinkContext &c, const QString &partNo)
{
    return c.FindRow ? c.FindRow(partNo) : nullptr;
}

// White space is removed before encoding, so "AB 12" enters the address as "AB12" and not with an
// encoded blank.
QString encodedCompact(const QString &code)
{
    return TextHelpers::UrlEncode(KV_Str::RemoveWhiteSpace(code));
}

// The size text also completes the file name: "P1" with "_90x67-j.jpg" gives
// media/catalog/P1_90x67-j.jpg.
QString mediaFile(const TLinkContext &c, const QString &name, const char *size)
{
    return c.ShopBase + QStringLiteral("media/catalog/") + name + QLatin1String(size);
}

} // namespace

QString DownloadServerAddress()
{
    return withoutTrailingSlash(Deployment::value(
        QStringLiteral("DownloadServer"), QStringLiteral("https://download.example.invalid")));
}

QString EplanDataPortalAddress()
{
    return withoutTrailingSlash(Deployment::value(QStringLiteral("EplanDataPortal"),
                                                  QStringLiteral("https://eplan.example.invalid")));
}

QString InternalCadServiceAddress()
{
    return withoutTrailingSlash(Deployment::value(QStringLiteral("InternalCadService"),
                                                  QStringLiteral("https://cad.example.invalid")));
}

namespace LinkBuilders {

QString BuildDocumentationLink(const TLinkContext &c, const QString &partNo, const QString &country,
                               bool publicPage)
{
    if (publicPage)
        return c.DownloadServer +
               QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Documentation/") + partNo +
               QStringLiteral(".html");
    return c.ShopBase + country + QStringLiteral("/a/") + partNo +
           QStringLiteral("?autoShowCatPDF=true") + c.AndSuffix;
}

QString BuildUserManualLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &country, const QString &id2)
{
    const QString p = resolved(c, partNo);
    // A configuration code wins even when ID1 is filled; the link is then a shop search for that
    // code and does not contain the part number.
    if (c.Quenlot.CarriesConfigurationCode())
        return c.ShopBase + country + QStringLiteral("/search?text=") + c.Quenlot.Caption +
               c.AndSuffix;
    // An ID1 of nine characters still gives the article page without codes; from ten on, both
    // codes are sent, even if ID2 is empty.
    if (id1.size() < 10)
        return c.ShopBase + country + QStringLiteral("/a/") + p + u'?' + kSupportPortalTab +
               c.AndSuffix;
    return c.ShopBase + country + QStringLiteral("/a/") + p + QStringLiteral("?identCode1=") +
           TextHelpers::UrlEncode(id1) + QStringLiteral("&identCode2=") +
           TextHelpers::UrlEncode(id2) + u'&' + kSupportPortalTab + c.AndSuffix;
}

QString BuildEplanLink(const TLinkContext &c, const QString &partNo)
{
    return c.EplanDataPortal + QStringLiteral("/part-details/VRK.") + partNo;
}

QString BuildDataSheetLink(const TLinkContext &c, const QString &partNo, bool publicPage,
                           const QString &country)
{
    if (publicPage)
        return c.DownloadServer + QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/") +
               partNo + QStringLiteral(".html");
    // This address has no query yet, so the analytics id needs the suffix that brings the question
    // mark.
    return c.ShopBase + country + QStringLiteral("/a/download-document/datasheet/") + partNo +
           c.QuerySuffix;
}

QString BuildRelDataSheetLink(const TLinkContext &c, const QString &partNo, bool asPdf,
                              const QString &country)
{
    // A missing callback is treated like a missing data sheet, so callers have to expect an empty
    // link.
    if (!c.HasRelDataSheet || !c.HasRelDataSheet(partNo))
        return QString();
    return c.ShopBase + country +
           (asPdf ? QStringLiteral("/x/pdf-reliability-datasheet/")
                  : QStringLiteral("/x/reliability-datasheet/")) +
           partNo + c.QuerySuffix;
}

QString BuildAccessoriesLink(const TLinkContext &c, const QString &partNo, const QString &country)
{
    return c.ShopBase + country + QStringLiteral("/a/") + partNo +
           QStringLiteral("?tab=ACCESSORIES&jumpToAnchor=true") + c.AndSuffix;
}

QString BuildCADLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                     bool internal, const QString &xLength, const QString &id2)
{
    const QString p = resolved(c, partNo);
    // The internal address already contains "?PartNo=", hence the "&". In the shop address q1
    // supplies the question mark and must therefore stay in front of q2.
    QString q1 = internal ? QStringLiteral("&IDCODE1=") : QStringLiteral("?identCode1=");
    QString q2 = internal ? QStringLiteral("&IDCODE2=") : QStringLiteral("&identCode2=");
    const TProductData *row = rowOf(c, p);
    if (!row)
        return QString();
    // The configuration code outranks the button code. For F, an ID1 of "AB 12" and an empty ID2
    // give "?identCode1=AB12" and "&identCode2=". Button codes other than F and X add nothing.
    if (c.Quenlot.CarriesConfigurationCode()) {
        q1 += c.Quenlot.Caption;
    } else if (row->ButtonCode == u"F") {
        q1 += encodedCompact(id1);
        if (!id2.isEmpty())
            q2 += encodedCompact(id2);
    } else if (row->ButtonCode == u"X") {
        q1 += SearchText::InsertXLength(row->TypeCode, xLength) + c.AndSuffix;
    }
    if (internal)
        return c.InternalCadService + QStringLiteral("/eap/") + c.CountryCode +
               QStringLiteral("/VUQ3CAD2Internal/start.do?PartNo=") + p + q1 + q2 + c.AndSuffix;
    // If q1 is still its bare prefix, no code was added, and the plain article page is opened; an
    // ID2 on its own is dropped. The comparison must match the prefix set above exactly.
    if (q1 == u"?identCode1=")
        return c.ShopBase + c.Country + QStringLiteral("/a/") + p +
               QStringLiteral("?autoShowCad=true") + c.AndSuffix;
    return c.ShopBase + c.Country + QStringLiteral("/a/") + p + u'/' + q1 + q2 +
           QStringLiteral("&autoShowCad=true") + c.AndSuffix;
}

// Looks the number up as given, without resolving a customer part number. Photo and drawing share
// PictureName and differ in the size part.
QString BuildPhotoLink(const TLinkContext &c, const QString &partNo)
{
    const TProductData *row = rowOf(c, partNo);
    return row ? mediaFile(c, row->PictureName, "_540x625-j.jpg") : QString();
}

QString BuildSymbolLink(const TLinkContext &c, const QString &partNo)
{
    const TProductData *row = rowOf(c, partNo);
    return row ? mediaFile(c, row->SymbolName, "_378x283-j.jpg") : QString();
}

QString BuildDrawingLink(const TLinkContext &c, const QString &partNo)
{
    const TProductData *row = rowOf(c, partNo);
    return row ? mediaFile(c, row->PictureName, "_90x67-j.jpg") : QString();
}

QString BuildSparePartsLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &country, const QString &id2)
{
    const QString p = resolved(c, partNo);
    // Swaps the two halves of the country path: "gb/en" gives "en" and "gb", so "en_gb". This
    // relies on two letters at either end of the path.
    const QString locale = country.right(2) + u'_' + country.left(2);
    const QString search = c.ShopBase + QStringLiteral("spc/") + locale +
                           QStringLiteral("/SparePartsCatalogue/?search=");
    // Identification codes come before the configuration code, and that before the part number.
    // The order-id test reads the search field in c.EditID1, while the address uses the id1
    // argument.
    if ((c.IsIdCodeToolPartNo && c.IsIdCodeToolPartNo(p)) || IsOrderId(c.EditID1))
        return search + TextHelpers::UrlEncode(id1) + u'|' + TextHelpers::UrlEncode(id2) +
               c.AndSuffix;
    if (c.Quenlot.CarriesConfigurationCode())
        return search + c.Quenlot.Caption + c.AndSuffix;
    return search + p + c.AndSuffix;
}

QString BuildAdd2BasketLink(const TLinkContext &c, const QString &partNo, const QString &id1,
                            const QString &quantity, const QString &xLength, const QString &id2)
{
    const QString p = resolved(c, partNo);
    const QString head = c.ShopBase + QStringLiteral("ols/addtobasket/wrap?m_1=") + p +
                         QStringLiteral("&q_1=") + quantity;
    const TProductData *row = rowOf(c, p);
    // Without a row the kind is empty, matches none of the cases and reaches the last return,
    // which sends empty codes and no length.
    const QString kind = row ? row->ButtonCode : QString();
    // Must precede the plain F case, since a visible button's caption replaces ID1 and ID2.
    // Visibility decides here, not CarriesConfigurationCode.
    if (kind == u"F" && c.Quenlot.Visible)
        return head + QStringLiteral("&ic1_1=") + TextHelpers::UrlEncode(c.Quenlot.Caption) +
               QStringLiteral("&xm_1=") + c.AndSuffix;
    if (kind == u"F")
        return head + QStringLiteral("&ic1_1=") + encodedCompact(id1) + QStringLiteral("&ic2_1=") +
               encodedCompact(id2) + QStringLiteral("&xm_1=") + c.AndSuffix;
    // Kind X sends the length and no codes: quantity 5 and length 300 give
    // "&q_1=5&ic1_1=&ic2_1=&xm_1=300" before the suffix.
    if (kind == u"X")
        return head + QStringLiteral("&ic1_1=&ic2_1=&xm_1=") + xLength + c.AndSuffix;
    if (kind == u"KWL" || kind == u"KZU")
        return head + QStringLiteral("&ic1_1=") + TextHelpers::UrlEncode(c.Quenlot.Caption) +
               QStringLiteral("&xm_1=") + c.AndSuffix;
    return head + QStringLiteral("&ic1_1=&ic2_1=&xm_1=") + c.AndSuffix;
}

} // namespace LinkBuilders

// Counts lines, not part numbers, because duplicates merge in the set. An empty table gives 0,
// while a default-constructed object keeps -1.
TOutdatedProducts::TOutdatedProducts(const THashedStringList &table) : m_sourceLines(table.Count())
{
    m_partNos.reserve(table.Count());
    for (int i = 0; i < table.Count(); ++i)
        m_partNos.insert(KV_Str::GetField(table[i], u';', 1));
}
