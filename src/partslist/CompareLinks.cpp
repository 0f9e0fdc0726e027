/*
 * Builds the addresses and captions for comparing selected rows. The article comparison works in
 * two steps: CompareIds collects the ids, then ProductCompareLink and ProductCompareCaption each
 * take that joined text. SparePartsCompare does its whole work in one call, from choosing the two
 * products to the finished link and caption.
 */
#include "partslist/CompareLinks.h"

#include "core/SearchText.h"
#include "core/TextHelpers.h"

namespace CompareLinks {

QString CompareIds(const std::vector<TPartsListRow> &rows, const std::vector<bool> &selected)
{
    QStringList ids;
    // The shorter vector ends the loop, so a row without a flag counts as not selected.
    for (size_t i = 0; i < rows.size() && i < selected.size(); ++i) {
        if (!selected[i])
            continue;
        const QString &partNo = rows[i].SubItems[SubItem::PartNo];
        if (SearchText::IsWholeNumber(partNo) && !rows[i].SubItems[SubItem::Type].isEmpty())
            ids << partNo;
    }
    return ids.join(u',');
}

QString ProductCompareLink(const TShop &shop, const QString &ids)
{
    return shop.Base + shop.Country + QStringLiteral("/article-comparison?articles=") + ids +
           shop.AndSuffix;
}

QString ProductCompareCaption(const QString &compareCaption, const QString &ids)
{
    QString caption = compareCaption;
    caption.remove(u'&');
    return caption + u' ' + ids;
}

TSparePartsCompare SparePartsCompare(const std::vector<TPartsListRow> &rows,
                                     const std::vector<bool> &selected, const TShop &shop,
                                     const QString &targetText, const QString &originalText)
{
    TSparePartsCompare c;
    for (size_t i = 0; i < rows.size() && i < selected.size(); ++i) {
        if (!selected[i])
            continue;
        const TPartsListRow &row = rows[i];
        // TargetID1 doubles as the sign that a target is found. Once it is set, each further
        // selected row overwrites the original, so the last one wins.
        if (c.TargetID1.isEmpty()) {
            c.TargetID1 = row.SubItems[SubItem::ID1];
            c.TargetID2 = row.SubItems[SubItem::ID2];
        } else {
            c.OriginalID1 = row.SubItems[SubItem::ID1];
            c.OriginalID2 = row.SubItems[SubItem::ID2];
        }
    }
    using TextHelpers::UrlEncode;
    // The country halves are swapped: gb/en becomes en_gb. Each code is encoded on its own so that
    // the separators stay as they are; without an original the last two places are empty.
    c.Link = shop.Base + QStringLiteral("spc/") + shop.Country.right(2) + u'_' +
             shop.Country.left(2) + QStringLiteral("/SparePartsCatalogue/?search=") +
             UrlEncode(c.TargetID1) + u'|' + UrlEncode(c.TargetID2) + u'|' +
             UrlEncode(c.OriginalID1) + u'|' + UrlEncode(c.OriginalID2) + shop.AndSuffix;
    const QString gap = QStringLiteral("    ");
    c.Caption = QStringLiteral("<br>") + targetText + QStringLiteral(": ") + c.TargetID1 + gap +
                c.TargetID2 + QStringLiteral("<br>") + originalText + QStringLiteral(": ") +
                c.OriginalID1 + gap + c.OriginalID2;
    return c;
}

} // namespace CompareLinks
