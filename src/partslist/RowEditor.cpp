/*
 * Holds the row editor's logic apart from its dialog, as functions that keep no state. FieldsOf
 * and Apply carry the texts between a row and the fields. Filling from the catalogue takes two
 * steps: FilledFromCatalogue makes a new row from the article, then FieldsAfterFill brings the
 * fields into line with it, or empties them when there is no article.
 */
#include "partslist/RowEditor.h"

namespace RowEditor {

Field FocusFor(int column)
{
    switch (column) {
    case PartsListColumn::Quantity:
        return Field::Quantity;
    case PartsListColumn::Type:
        return Field::Type;
    case PartsListColumn::Designation:
        return Field::Designation;
    case PartsListColumn::ID1:
        return Field::ID1;
    case PartsListColumn::ID2:
        return Field::ID2;
    case PartsListColumn::Remarks:
        return Field::Remarks;
    default:
        return Field::PartNo;
    }
}

TFields FieldsOf(const TPartsListRow &row)
{
    const auto &s = row.SubItems;
    // The values must follow the member order of TFields; all are strings, so the compiler would
    // not notice two exchanged.
    return {row.Caption,     s[SubItem::PartNo], s[SubItem::Type],   s[SubItem::Designation],
            s[SubItem::ID1], s[SubItem::ID2],    s[SubItem::Remarks]};
}

void Apply(TPartsListRow &row, const TFields &fields)
{
    row.Caption = fields.Quantity;
    row.SubItems[SubItem::PartNo] = fields.PartNo;
    row.SubItems[SubItem::Type] = fields.Type;
    row.SubItems[SubItem::Designation] = fields.Designation;
    row.SubItems[SubItem::ID1] = fields.ID1;
    row.SubItems[SubItem::ID2] = fields.ID2;
    row.SubItems[SubItem::Remarks] = fields.Remarks;
}

QString SteppingTitle(const TPartsListRow &row)
{
    return row.SubItems[SubItem::PartNo] + u' ' + row.SubItems[SubItem::Type] + u' ' +
           row.SubItems[SubItem::Designation];
}

QString OpeningTitle(int position, const TPartsListRow &row)
{
    // Positions count from 0, so the first row's title starts with "#1# ".
    return u'#' + QString::number(position + 1) + QStringLiteral("# ") + SteppingTitle(row);
}

bool CanStep(int index, int count, bool forward)
{
    // With 3 rows, forward works from 0 and 1, backward from 1 and 2. An index of -1 or an empty
    // list allows neither.
    return forward ? index >= 0 && index < count - 1 : index > 0 && index < count;
}

TPartsListRow FilledFromCatalogue(const TPartsListRow &row, const TProductData &r,
                                  const TFillState &state)
{
    // Works on a copy, so the caller's row stays unchanged.
    TPartsListRow filled = row;
    auto &s = filled.SubItems;
    s[SubItem::PartNo] = r.PartNo;
    s[SubItem::Type] = r.TypeCode;
    s[SubItem::Designation] = r.Description;
    s[SubItem::ID1] = r.TypeCode;
    s[SubItem::ID2].clear();
    s[SubItem::Stroke].clear();
    s[SubItem::DelTime] = state.DeliveryDate;
    s[SubItem::CustPartNo].clear();
    s[SubItem::PU] = r.PackingUnit;
    for (int k = 1; k <= 9; ++k) {
        const auto slot = static_cast<size_t>(k);
        s[static_cast<size_t>(SubItem::AddInfo(k))] =
            state.InfoLoaded[slot] ? r.AddInfo[slot] : QString();
    }
    const bool outside = r.ButtonCode == u"A" || r.ButtonCode == u"O";
    // The whole record is replaced, so nothing of the former article's link stays behind.
    filled.Links = {QString(), static_cast<std::uint8_t>(outside ? 1 : 0),
                    RowColorFor(r, TRowWriter::Catalogue, state.Colors)};
    return filled;
}

void FieldsAfterFill(TFields &fields, const TPartsListRow *filled)
{
    // Quantity and remarks are left as typed in both cases.
    if (!filled) {
        fields.PartNo.clear();
        fields.Type.clear();
        fields.Designation.clear();
        fields.ID1.clear();
        fields.ID2.clear();
        return;
    }
    fields.PartNo = filled->SubItems[SubItem::PartNo];
    fields.Type = filled->SubItems[SubItem::Type];
    fields.Designation = filled->SubItems[SubItem::Designation];
    fields.ID1 = filled->SubItems[SubItem::Type];
    fields.ID2.clear();
}

} // namespace RowEditor
