#pragma once

#include "core/ProductData.h"
#include "partslist/PartsListRow.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

// The lines that the parts list exchanges with the basket of the maker's data-exchange
// application through the clipboard: six tab-separated fields, part number, quantity, an
// empty field, additional information 2, ID1 and ID2.
namespace WemtalExchange {

// One exchange line per row, in list order.
QStringList ExportLines(const std::vector<TPartsListRow> &rows);

// What the import takes of one line.
struct TImportLine
{
    QString PartNo;   // field 1, never empty
    QString Quantity; // field 2
    QString ID1;      // field 5
    QString ID2;      // field 6
};

// A text of 2 to 199 lines: its first line is a header.
constexpr int kMinLines = 2;
constexpr int kMaxLines = 199;
constexpr int kMaxRows = kMaxLines - 1;

// The lines of a clipboard text to import, header skipped, empty lines and lines with an
// empty part number passed over. Lines end at CR LF, LF or CR; a final line break adds no
// line. A text of fewer than 2 or more than 199 lines gives none (it is not read further
// than its 200th line).
std::vector<TImportLine> ReadImport(QStringView text);

// What the main window shows once the line's article has been searched and shown.
struct TShownArticle
{
    QString StrokeText; // the stroke box
    bool ID2Visible = false;
    QString ID2Text;      // the ID2 box
    QString DeliveryDate; // caption of the delivery-date button
    // Whether the labels of additional information 1 and 2 show a text.
    bool AddInfo1Shown = false;
    bool AddInfo2Shown = false;
    // Captions of the information labels 3..9 (index 3..9).
    std::array<QString, 10> AddInfoCaptions;
};

// The row of a line whose article the catalogue search found; `position` is its 1-based
// place in the list.
TPartsListRow CatalogueRow(const TImportLine &line, const TProductData &record,
                           const TShownArticle &shown, int position);

// The grey row of a line whose part number the catalogue does not hold.
TPartsListRow PlainRow(const TImportLine &line, int position);

// Said when a failure ends an import part way.
QString ImportStoppedMessage(int insertedRows, const QString &reason);

} // namespace WemtalExchange
