/*
 * Builds the comma-separated text for the shop import from the list rows: Lines puts a header made
 * of the current captions before the row lines, and File turns the same lines into bytes through
 * TextLines.
 */
#include "partslist/ShopCsv.h"

#include "partslist/TextLines.h"

namespace ShopCsv {

QStringList Lines(const std::vector<TPartsListRow> &rows, const THeader &header)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()) + 1);
    lines << QStringLiteral("Position Number,") + header.PartNo + u',' + header.Quantity + u',' +
                 header.CustPartNo + QStringLiteral(",ID1,ID2,") + header.Stroke;
    int position = 0;
    for (const TPartsListRow &row : rows) {
        // Counted here in list order, so the third row gets 30; the row's own number is not read.
        position += 10;
        // A copy, because the rows are const. A comma left in ID1 would split it into two fields
        // and push ID2 and the stroke one column to the right.
        QString id1 = row.SubItems[SubItem::ID1];
        id1.replace(u',', u'.');
        lines << QString::number(position) + u',' + row.SubItems[SubItem::PartNo] + u',' +
                     row.Caption + u',' + row.SubItems[SubItem::CustPartNo] + u',' + id1 + u',' +
                     row.SubItems[SubItem::ID2] + u',' + row.SubItems[SubItem::Stroke];
    }
    return lines;
}

QByteArray File(const std::vector<TPartsListRow> &rows, const THeader &header)
{
    return TextLines::Utf8WithBom(Lines(rows, header));
}

} // namespace ShopCsv
