/*
 * Holds the fixed column table of the parts lists and the cell rules built on it: layout,
 * background colour and the check on an edited quantity.
 */
#include "partslist/PartsListColumns.h"

#include "platform/IniFile.h"

namespace PartsListColumns {

namespace {
// Indexed by the column numbers of PartsListColumn, so the entries must stay in that order.
constexpr Layout kLayouts[PartsListColumn::Count] = {
    {u"no.", 96, false, 0},      {u"PartNo", 60, true, 10},
    {u"Type", 120, false, 10},   {u"Designation", 150, false, 10},
    {u"ID1", 10, false, 10},     {u"ID2", 10, false, 10},
    {u"Stroke", 50, false, 0},   {u"Remarks", 50, false, 0},
    {u"DelTime", 50, false, 0},  {u"AddInfo", 10, false, 0},
    {u"AddInfo2", 10, false, 0}, {u"CustPartNo", 50, false, 0},
    {u"PU", 10, false, 0},       {u"AddInfo3", 50, false, 0},
    {u"AddInfo4", 50, false, 0}, {u"AddInfo5", 50, false, 0},
    {u"AddInfo6", 50, false, 0}, {u"AddInfo7", 50, false, 0},
    {u"AddInfo8", 50, false, 0}, {u"AddInfo9", 50, false, 0},
    {u"#", 25, true, 0},
};
} // namespace

Layout ColumnLayout(int column, int list)
{
    // A copy, so the wider column for list 2 leaves the shared table as it is.
    Layout l = kLayouts[column];
    if (column == PartsListColumn::PU && list == 2)
        l.width = 50;
    return l;
}

std::uint32_t CellColor(const TPartsListRow &row, int column)
{
    return column == PartsListColumn::RowNo ? kRowNoColor : row.Links.RowColor;
}

} // namespace PartsListColumns

bool IsInteger(const QString &text)
{
    int value = 0;
    return TryStrToInt(text, value);
}

QString QuantityRule(const QString &edited)
{
    // The text itself is kept, not the parsed number: "007" stays "007", while "0", "-3" and "2.5"
    // become "1".
    int value = 0;
    if (!TryStrToInt(edited, value) || value < 1)
        return QStringLiteral("1");
    return edited;
}
