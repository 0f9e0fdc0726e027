#pragma once

#include "partslist/XlsxExportTypes.h"

#include <QList>
#include <QString>

struct TLinkContext;

// The link columns of the workbook export: twelve kinds of links of a row's article, six of
// them also for up to four additional languages.
namespace XlsxLinks {

constexpr int kKinds = 12;

// Documentation, operating instructions, data sheet, accessories, spare parts and the
// reliability data sheet have columns for the additional languages.
bool HasLanguages(int kind);

// One column of a kind: the header, the country path of its link and the cell's text.
struct TLinkColumn
{
    QString Header;
    QString Country;
    QString Text;
};
// The columns of a kind: the user's language, then each ticked additional language; one
// column for the kinds without languages.
QList<TLinkColumn> Columns(int kind, const TXlsxExportOptions &options,
                           const TXlsxExportCaptions &captions);

// The link of a kind for a list row and its article record, in the given country path.
QString Build(int kind, const TLinkContext &context, const TProductData &record,
              const TPartsListRow &row, const QString &country);

} // namespace XlsxLinks
