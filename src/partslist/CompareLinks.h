#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <vector>

// The web comparisons of the rows selected in a list: the shop's article comparison and the
// spare-parts catalogue's comparison of a target and an original product. `selected` holds
// one flag per row; rows are visited in list order.
namespace CompareLinks {

// The link parts of the selected language.
struct TShop
{
    QString Base;      // the shop base link, ending with "/"
    QString Country;   // the country path ("gb/en")
    QString AndSuffix; // "&vkacid=" + the analytics id
};

// The part numbers of the selected rows whose part number is a whole number and whose Type
// column is not empty, joined by ",".
QString CompareIds(const std::vector<TPartsListRow> &rows, const std::vector<bool> &selected);

// The article comparison of the ids.
QString ProductCompareLink(const TShop &shop, const QString &ids);

// Said when there are no ids to compare; the comparison stops after it.
inline const QString kSelectRowsHint =
    QStringLiteral("Please select multiple lines with CTRL click or SHIFT click.");

// The caption of a link action: the caption without its "&" marker, a blank and the ids.
QString ProductCompareCaption(const QString &compareCaption, const QString &ids);

struct TSparePartsCompare
{
    QString TargetID1, TargetID2, OriginalID1, OriginalID2;
    QString Link;
    QString Caption; // the extra line of the link actions
};

// The first selected row with an ID1 gives the target, every later selected row the
// original. `targetText` and `originalText` are program texts 221 and 222.
TSparePartsCompare SparePartsCompare(const std::vector<TPartsListRow> &rows,
                                     const std::vector<bool> &selected, const TShop &shop,
                                     const QString &targetText, const QString &originalText);

} // namespace CompareLinks
