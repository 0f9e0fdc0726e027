#pragma once

#include "partslist/PartsListRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The comma-separated list that the maker's online shop imports: seven fields a row, written
// as they are (the importer takes no quotes); only the commas of ID1 become ".".
namespace ShopCsv {

// The list's column captions at the time of writing (they follow the language).
struct THeader
{
    QString PartNo;     // column 1
    QString Quantity;   // column 0
    QString CustPartNo; // column 11
    QString Stroke;     // column 6
};

// The header, then one line per row: position (10, 20, ...), part number, quantity,
// customer part number, ID1, ID2, stroke.
QStringList Lines(const std::vector<TPartsListRow> &rows, const THeader &header);

// The file: UTF-8 with a byte-order mark, CR LF after every line.
QByteArray File(const std::vector<TPartsListRow> &rows, const THeader &header);

} // namespace ShopCsv
