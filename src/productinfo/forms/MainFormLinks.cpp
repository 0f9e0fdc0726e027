// The link builders with the main window's values: the language's shop base, country path
// and analytics suffixes, the deployment's servers, the result rows and the app-portal
// button.
#include "core/CatalogueTables.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"

#include <QLineEdit>
#include <QToolButton>

using namespace LinkBuilders;

// Gathers the window's current values anew on each call, so a change of language, of the search
// text or of the button shows in the next link built. The function members capture this window and
// look things up when they are called, not now; the context must therefore not outlive the window.
// The builders below each use it as a temporary for one call.
TLinkContext TMainForm::LinkContext() const
{
    TLinkContext c;
    c.ShopBase = FWebBase;
    c.QuerySuffix = FAnalyticsQuery;
    c.AndSuffix = FAnalyticsParam;
    c.DownloadServer = DownloadServerAddress();
    c.EplanDataPortal = EplanDataPortalAddress();
    c.InternalCadService = InternalCadServiceAddress();
    c.CountryCode = FCountryCode;
    c.Country = FLocaleSegment;
    c.ResolveCustomerPartNo = [this](const QString &p) { return ResolveCustomerPartNo(p); };
    c.FindRow = [this](const QString &p) -> const TProductData * { return FindProductByPartNo(p); };
    // IndexOf gives a negative number for a part number the table lacks, so position 0 already
    // counts as found.
    c.HasRelDataSheet = [this](const QString &p) {
        return FTables->FRelDataSheetTable.IndexOf(p) >= 0;
    };
    c.IsIdCodeToolPartNo = [this](const QString &p) { return IsIDCodeToolPartNo(p); };
    // The order is fixed: image index, text, then whether the button is shown. isHidden() asks
    // only about the button's own state, so a button in a window that is not yet on screen still
    // counts as shown, which isVisible() would deny.
    c.Quenlot = {ImageIndex(BtnQuenlot), BtnQuenlot->text(), !BtnQuenlot->isHidden()};
    c.EditID1 = EditID1->text();
    return c;
}

QString TMainForm::BuildDocumentationLink(const QString &partNo, const QString &country,
                                          bool publicPage)
{
    // The namespace must be spelled out here and in the wrappers below: inside a member function
    // the plain name finds the member itself, which hides the builder in spite of the using
    // directive.
    return LinkBuilders::BuildDocumentationLink(LinkContext(), partNo, country, publicPage);
}

QString TMainForm::BuildUserManualLink(const QString &partNo, const QString &id1,
                                       const QString &country, const QString &id2)
{
    return LinkBuilders::BuildUserManualLink(LinkContext(), partNo, id1, country, id2);
}

QString TMainForm::BuildEplanLink(const QString &partNo)
{
    return LinkBuilders::BuildEplanLink(LinkContext(), partNo);
}

QString TMainForm::BuildDataSheetLink(const QString &partNo, bool publicPage,
                                      const QString &country)
{
    return LinkBuilders::BuildDataSheetLink(LinkContext(), partNo, publicPage, country);
}

QString TMainForm::BuildRelDataSheetLink(const QString &partNo, bool asPdf, const QString &country)
{
    return LinkBuilders::BuildRelDataSheetLink(LinkContext(), partNo, asPdf, country);
}

QString TMainForm::BuildAccessoriesLink(const QString &partNo, const QString &country)
{
    return LinkBuilders::BuildAccessoriesLink(LinkContext(), partNo, country);
}

QString TMainForm::BuildCADLink(const QString &partNo, const QString &id1, bool internal,
                                const QString &xLength, const QString &id2)
{
    return LinkBuilders::BuildCADLink(LinkContext(), partNo, id1, internal, xLength, id2);
}

QString TMainForm::BuildPhotoLink(const QString &partNo)
{
    return LinkBuilders::BuildPhotoLink(LinkContext(), partNo);
}

QString TMainForm::BuildSymbolLink(const QString &partNo)
{
    return LinkBuilders::BuildSymbolLink(LinkContext(), partNo);
}

QString TMainForm::BuildDrawingLink(const QString &partNo)
{
    return LinkBuilders::BuildDrawingLink(LinkContext(), partNo);
}

QString TMainForm::BuildSparePartsLink(const QString &partNo, const QString &id1,
                                       const QString &country, const QString &id2)
{
    return LinkBuilders::BuildSparePartsLink(LinkContext(), partNo, id1, country, id2);
}

// Both basket targets, and a forced shop, use the shop's basket link.
QString TMainForm::BuildAdd2BasketLink(const QString &partNo, const QString &id1, bool forceShop,
                                       const QString &quantity, const QString &xLength,
                                       const QString &id2)
{
    Q_UNUSED(forceShop);
    return LinkBuilders::BuildAdd2BasketLink(LinkContext(), partNo, id1, quantity, xLength, id2);
}

// Looks the number up in a set derived from the table and kept between calls; it is mutable so
// that this const question can fill it. The line count decides on a rebuild: a set made from 0
// lines is replaced once the table counts 500, and later calls find 500 on both sides and reuse
// it.
bool TMainForm::IsOutdatedProduct(const QString &partNo) const
{
    // The table is read at the first activation; the set follows it once it is there.
    if (FOutdatedProductSet.SourceLines() != FTables->FOutdatedProducts.Count())
        FOutdatedProductSet = TOutdatedProducts(FTables->FOutdatedProducts);
    return FOutdatedProductSet.Contains(partNo);
}

bool TMainForm::IsIDCodeToolPartNo(const QString &partNo) const
{
    return FTables->FIdCodeToolTable.IndexOf(partNo) >= 0;
}
