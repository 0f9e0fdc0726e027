// The link builders with the main window's values: the language's shop base, country path
// and analytics suffixes, the deployment's servers, the result rows and the app-portal
// button.
#include "core/CatalogueTables.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QLineEdit>
#include <QToolButton>

using namespace LinkBuilders;

// Gathers the values anew on each call, so a changed language or an edited ID1 field takes effect
// with the next link. The callbacks capture this panel and query the live search and tables, so a
// context must not outlive the panel.
TLinkContext TArticleDetailPanel::LinkContext() const
{
    TLinkContext c;
    c.ShopBase = m_form.Language().FWebBase;
    c.QuerySuffix = m_form.User().FAnalyticsQuery;
    c.AndSuffix = m_form.User().FAnalyticsParam;
    c.DownloadServer = DownloadServerAddress();
    c.EplanDataPortal = EplanDataPortalAddress();
    c.InternalCadService = InternalCadServiceAddress();
    c.CountryCode = m_form.Language().FCountryCode;
    c.Country = m_form.Language().FLocaleSegment;
    // The lookups are passed as functions, which lets the link builders work without knowing the
    // main window; they run only when a builder asks for them.
    c.ResolveCustomerPartNo = [this](const QString &p) {
        return m_form.Search().ResolveCustomerPartNo(p);
    };
    c.FindRow = [this](const QString &p) -> const TProductData * {
        return m_form.Search().FindProductByPartNo(p);
    };
    // IndexOf gives a position, and 0 is a hit on the first entry, hence the comparison with >= 0
    // here and in IsIDCodeToolPartNo.
    c.HasRelDataSheet = [this](const QString &p) {
        return m_form.FTables->FRelDataSheetTable.IndexOf(p) >= 0;
    };
    c.IsIdCodeToolPartNo = [this](const QString &p) { return IsIDCodeToolPartNo(p); };
    // The three values are the button's image index, its caption and whether it is shown, in this
    // order. UpdateSearchLink fills its own Quenlot the same way, so both should change together.
    c.Quenlot = {m_form.ImageIndex(m_form.BtnQuenlot), m_form.BtnQuenlot->text(),
                 !m_form.BtnQuenlot->isHidden()};
    c.EditID1 = m_form.EditID1->text();
    return c;
}

QString TArticleDetailPanel::BuildDocumentationLink(const QString &partNo, const QString &country,
                                                    bool publicPage)
{
    // The LinkBuilders:: prefix is required here and in the methods below: inside the class the
    // plain name finds the member of the same name first, and the using directive at the top does
    // not change that.
    return LinkBuilders::BuildDocumentationLink(LinkContext(), partNo, country, publicPage);
}

// Mind the order of the string arguments: country stands between id1 and id2, and since all four
// are QString the compiler does not notice a swap. BuildSparePartsLink has the same order.
QString TArticleDetailPanel::BuildUserManualLink(const QString &partNo, const QString &id1,
                                                 const QString &country, const QString &id2)
{
    return LinkBuilders::BuildUserManualLink(LinkContext(), partNo, id1, country, id2);
}

QString TArticleDetailPanel::BuildEplanLink(const QString &partNo)
{
    return LinkBuilders::BuildEplanLink(LinkContext(), partNo);
}

QString TArticleDetailPanel::BuildDataSheetLink(const QString &partNo, bool publicPage,
                                                const QString &country)
{
    return LinkBuilders::BuildDataSheetLink(LinkContext(), partNo, publicPage, country);
}

QString TArticleDetailPanel::BuildRelDataSheetLink(const QString &partNo, bool asPdf,
                                                   const QString &country)
{
    return LinkBuilders::BuildRelDataSheetLink(LinkContext(), partNo, asPdf, country);
}

QString TArticleDetailPanel::BuildAccessoriesLink(const QString &partNo, const QString &country)
{
    return LinkBuilders::BuildAccessoriesLink(LinkContext(), partNo, country);
}

// Here id2 comes last, after the length, and no country is passed; what the builder needs of it
// comes from the context.
QString TArticleDetailPanel::BuildCADLink(const QString &partNo, const QString &id1, bool internal,
                                          const QString &xLength, const QString &id2)
{
    return LinkBuilders::BuildCADLink(LinkContext(), partNo, id1, internal, xLength, id2);
}

QString TArticleDetailPanel::BuildPhotoLink(const QString &partNo)
{
    return LinkBuilders::BuildPhotoLink(LinkContext(), partNo);
}

QString TArticleDetailPanel::BuildSymbolLink(const QString &partNo)
{
    return LinkBuilders::BuildSymbolLink(LinkContext(), partNo);
}

QString TArticleDetailPanel::BuildDrawingLink(const QString &partNo)
{
    return LinkBuilders::BuildDrawingLink(LinkContext(), partNo);
}

QString TArticleDetailPanel::BuildSparePartsLink(const QString &partNo, const QString &id1,
                                                 const QString &country, const QString &id2)
{
    return LinkBuilders::BuildSparePartsLink(LinkContext(), partNo, id1, country, id2);
}

// Both basket targets, and a forced shop, use the shop's basket link.
QString TArticleDetailPanel::BuildAdd2BasketLink(const QString &partNo, const QString &id1,
                                                 bool forceShop, const QString &quantity,
                                                 const QString &xLength, const QString &id2)
{
    Q_UNUSED(forceShop);
    return LinkBuilders::BuildAdd2BasketLink(LinkContext(), partNo, id1, quantity, xLength, id2);
}

// The set remembers how many lines it was built from and is rebuilt when the table's count
// differs. Asked before the table is read, it is built from 0 lines; once the table holds 250, the
// next call sees 0 against 250 and builds it again. Later calls only look up.
bool TArticleDetailPanel::IsOutdatedProduct(const QString &partNo) const
{
    // The table is read at the first activation; the set follows it once it is there.
    if (FOutdatedProductSet.SourceLines() != m_form.FTables->FOutdatedProducts.Count())
        FOutdatedProductSet = TOutdatedProducts(m_form.FTables->FOutdatedProducts);
    return FOutdatedProductSet.Contains(partNo);
}

// Also serves LinkContext as its IsIdCodeToolPartNo callback, so the links and the panel agree on
// which part numbers count.
bool TArticleDetailPanel::IsIDCodeToolPartNo(const QString &partNo) const
{
    return m_form.FTables->FIdCodeToolTable.IndexOf(partNo) >= 0;
}
