/*
 * Decides which link columns a kind has and builds the link for one of them. The exporter calls
 * Columns for the header, the rows and the widths, and passes the country path of each column on
 * to Build. All three calls must get the same options, or links and captions would no longer
 * match.
 */
#include "partslist/XlsxLinkCells.h"

#include "productinfo/LinkBuilders.h"

namespace XlsxLinks {

bool HasLanguages(int kind)
{
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 8:
    case 11:
        return true;
    default:
        return false;
    }
}

// Kind must be 0 to 11, as it indexes the caption arrays unchecked.
QList<TLinkColumn> Columns(int kind, const TXlsxExportOptions &options,
                           const TXlsxExportCaptions &captions)
{
    const auto k = static_cast<size_t>(kind);
    const QString &entry = captions.LinkEntries[k];
    const QString &text = captions.LinkTexts[k];
    if (!HasLanguages(kind))
        return {{entry, options.Country, text}};
    const auto bracket = [](const QString &language) {
        return QStringLiteral(" [") + language + QStringLiteral("]");
    };
    // With the language "English" and one ticked language "Spanish", an entry "Manual" gives
    // "Manual [English]" and "Manual [Spanish]". The cell text gets the bracket only for
    // additional languages.
    QList<TLinkColumn> columns{{entry + bracket(captions.Language), options.Country, text}};
    for (const TXlsxLinkLanguage &language : options.LinkLanguages) {
        if (language.Ticked)
            columns.append(
                {entry + bracket(language.Text), language.Path, text + bracket(language.Text)});
    }
    return columns;
}

// The kinds with languages use the record's part number and the country path, the others the row's
// part number and no country. An unknown kind gives an empty link.
QString Build(int kind, const TLinkContext &c, const TProductData &record, const TPartsListRow &row,
              const QString &country)
{
    using namespace LinkBuilders;
    const QString &partNo = row.Column(PartsListColumn::PartNo);
    const QString &id1 = row.Column(PartsListColumn::ID1);
    const QString &id2 = row.Column(PartsListColumn::ID2);
    const QString &stroke = row.Column(PartsListColumn::Stroke);
    const bool phasedOut = record.ButtonCode == QLatin1String("O");
    switch (kind) {
    case 0:
        return BuildDocumentationLink(c, record.PartNo, country, phasedOut);
    case 1:
        // Type, country and second type are all QString, so a swapped order would still compile.
        return BuildUserManualLink(c, record.PartNo, id1, country, id2);
    case 2:
        return BuildDataSheetLink(c, record.PartNo, phasedOut, country);
    case 3:
        return BuildAccessoriesLink(c, record.PartNo, country);
    case 4:
        return BuildCADLink(c, partNo, id1, false, stroke, id2);
    case 5:
        return BuildPhotoLink(c, partNo);
    case 6:
        return BuildSymbolLink(c, partNo);
    case 7:
        return BuildDrawingLink(c, partNo);
    case 8:
        return BuildSparePartsLink(c, record.PartNo, id1, country, id2);
    case 9:
        return BuildAdd2BasketLink(c, partNo, id1, row.Caption, stroke, id2);
    case 10:
        return BuildEplanLink(c, partNo);
    case 11:
        return BuildRelDataSheetLink(c, record.PartNo, false, country);
    default:
        return QString();
    }
}

} // namespace XlsxLinks
