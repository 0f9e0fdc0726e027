/*
 * Decides what the CAD preview window should do for the shown article and builds the address it
 * opens. UpdateCadPreview picks a case from the article's state, calls one of the two address
 * builders and returns a plain TCadPreviewUpdate for the caller to carry out. Both builders start
 * from head and append their own query parameters. No state is kept between calls.
 */
#include "services/CadPreviewAddress.h"

#include "core/ProductData.h"
#include "core/TextHelpers.h"
#include "services/ConfiguratorActions.h"

namespace {

// The slash before "cax" is added here because LocaleSegment carries none. "part" opens the query,
// so whatever a caller appends must begin with "&".
QString head(const TCadPreviewArticle &a, const QString &partNo)
{
    return a.WebBase + a.LocaleSegment + QStringLiteral("/cax/cad-preview/?part=") +
           TextHelpers::UrlEncode(partNo);
}

QString identCaption(const TCadPreviewArticle &a)
{
    return a.PartNo + QStringLiteral(" | ") + a.EditID1 +
           ConfiguratorActions::Id2IfVisible(QStringLiteral(" | "), a.EditID2Visible, a.EditID2);
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    // The result is dropped because only ok matters: an empty text or "12A" gives false.
    text.toInt(&ok);
    return ok;
}

} // namespace

QString CadPreviewOrderIdAddress(const TCadPreviewArticle &a)
{
    return head(a, a.PartNo) + QStringLiteral("&identCode1=") +
           TextHelpers::UrlEncode(a.QuenlotCaption) + a.AnalyticsParam +
           QStringLiteral("&acceptExemplary=0&caller=pr");
}

QString CadPreviewIdentCodeAddress(const TCadPreviewArticle &a)
{
    // Calling an empty std::function throws, so without a resolver the part number is used
    // unchanged.
    const QString partNo = a.ResolveCustomerPartNo ? a.ResolveCustomerPartNo(a.PartNo) : a.PartNo;
    // A hidden ID2 is not the article's: its field may still hold an earlier article's code.
    const QString id2 = a.EditID2Visible ? a.EditID2 : QString();
    return head(a, partNo) + QStringLiteral("&identCode1=") + TextHelpers::UrlEncode(a.EditID1) +
           QStringLiteral("&identCode2=") + TextHelpers::UrlEncode(id2) + a.AnalyticsParam +
           QStringLiteral("&caller=pr");
}

TCadPreviewUpdate UpdateCadPreview(const TCadPreviewArticle &a)
{
    TCadPreviewUpdate update;
    if (a.SelectedRows != 1)
        return update;
    if (a.QuenlotVisible) {
        update.Navigate = true;
        update.Url = CadPreviewOrderIdAddress(a);
        update.Caption = a.PartNo + QStringLiteral(" | ") + a.QuenlotCaption;
        update.FocusBrowser = true;
        return update;
    }
    // The order-id case above needs no focused row, so the null test comes only here.
    const TProductData *row = a.FocusedRow;
    if (!row)
        return update;
    if (row->IsGroupRow) {
        update.FocusBrowser = true;
        return update;
    }
    // An "F" row with TypeCode "ABC" and EditID1 "ABC" returns the default update, without
    // navigation, caption or focus.
    const bool configurable = row->ButtonCode == u"F" || row->ButtonCode == u"X";
    if (configurable && (a.EditID1 == row->TypeCode || isWholeNumber(a.EditID1)))
        return update;
    update.Navigate = true;
    update.Url = CadPreviewIdentCodeAddress(a);
    update.Caption = identCaption(a);
    update.FocusBrowser = true;
    return update;
}
