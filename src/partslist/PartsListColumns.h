#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <cstdint>

// The fixed columns of every parts list and the rules for their cells.
namespace PartsListColumns {

struct Layout
{
    const char16_t *caption; // the layout's caption; the language switch replaces most
    int width;
    bool rightAligned;
    int minimumWidth; // 0: none
};

// Column 0..20 of list 1..10 (the second list's packaging-unit column is wider).
Layout ColumnLayout(int column, int list = 1);

// The grey of the row-number column, whatever the row's colour.
constexpr std::uint32_t kRowNoColor = 0x00F3F3F3;

// The background of a cell as $00BBGGRR: the row's colour, but column 20 is always grey.
std::uint32_t CellColor(const TPartsListRow &row, int column);

} // namespace PartsListColumns

// Whether the text converts to a 32-bit whole number (blanks before it, a sign, decimal or
// "$"/"0x" hexadecimal digits); never raises.
bool IsInteger(const QString &text);

// The quantity after an inline edit: a text that is no whole number, or one below 1,
// becomes "1"; anything else stays as it is.
QString QuantityRule(const QString &edited);
