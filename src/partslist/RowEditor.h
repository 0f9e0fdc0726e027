#pragma once

#include "core/ProductData.h"
#include "partslist/HandOver.h"
#include "partslist/PartsListRow.h"

#include <QString>
#include <array>

// The row editor's decisions: which field a double-clicked column focuses, what the fields
// show and write back, its title, where "<" and ">" may step, and the row it makes from a
// catalogue article. The dialog only shows them.
namespace RowEditor {

// The seven fields of the dialog, in tab order.
enum class Field { Quantity, PartNo, Type, Designation, ID1, ID2, Remarks };

struct TFields
{
    QString Quantity;
    QString PartNo;
    QString Type;
    QString Designation;
    QString ID1;
    QString ID2;
    QString Remarks;

    bool operator==(const TFields &) const = default;
};

// The field focused (its text selected) for the double-clicked column: 0 the quantity, 2 the
// type, 3 the designation, 4 ID1, 5 ID2, 7 the remarks; every other column, and none (-1),
// the part number.
Field FocusFor(int column);

TFields FieldsOf(const TPartsListRow &row);
// The fields written into the row, unchecked: caption, sub-items 0 to 4 and the remarks. The
// other columns and the record stay.
void Apply(TPartsListRow &row, const TFields &fields);

// The title when opened by a double click: "#", the row's position + 1, "# ", part number,
// type and designation; after a step the same without the row number.
QString OpeningTitle(int position, const TPartsListRow &row);
QString SteppingTitle(const TPartsListRow &row);

// Whether "<" (forward false) or ">" may leave the row at `index` of `count`: the first row
// has no previous one, the last no next one (and then nothing is stored either).
bool CanStep(int index, int count, bool forward);

// What filling from the catalogue reads of the main window.
struct TFillState
{
    QString DeliveryDate;              // the caption of the delivery-date button
    std::array<bool, 10> InfoLoaded{}; // additional-information columns 1..9
    TRowColors Colors;
};

// The row filled from the article: its codes, texts, packaging unit and information
// columns, the delivery-date caption, an emptied stroke and customer part number, and a
// record of the article's kind. Quantity, remarks and row number stay.
TPartsListRow FilledFromCatalogue(const TPartsListRow &row, const TProductData &article,
                                  const TFillState &state);
// The fields after a fill: part number, type, designation and ID1 (the type) from the
// filled row and an empty ID2; without a found article (null) those five are emptied.
void FieldsAfterFill(TFields &fields, const TPartsListRow *filled);

} // namespace RowEditor
