#pragma once

#include "core/ListFilters.h"
#include "core/ProductData.h"
#include "core/Records.h"
#include "platform/TColor.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <vector>

// How a cell of the result list looks: its background, its text colour and weight, and the
// marks drawn into the Type column.

namespace ProductListColors {
constexpr QColor White = ColorFromTColor(0x00FFFFFF);
constexpr QColor IdentCodeRow = ColorFromTColor(0x00F7FFF0); // kind "F"
constexpr QColor LengthRow = ColorFromTColor(0x00F0F7FF);    // kind "X"
constexpr QColor QuickDeliveryRow = ColorFromTColor(0x00FCF8F2);
constexpr QColor GroupRow = ColorFromTColor(0x00ECE9E5);
constexpr QColor IdentCodeStripe = ColorFromTColor(0x003C9600);
constexpr QColor LengthStripe = ColorFromTColor(0x000096FF);
constexpr QColor QuickDeliveryStripe = ColorFromTColor(0x00DC9100);
constexpr QColor GroupStripe = ColorFromTColor(0x008B8278);
constexpr QColor DefaultStripe = ColorFromTColor(0x00373737);
constexpr QColor GroupText = ColorFromTColor(0x00DC9100);
constexpr QColor AlternativesText = ColorFromTColor(0x00000080);
constexpr QColor QuickDeliveryMark = ColorFromTColor(0x00DC9100);
constexpr QColor ChildLevelBar = ColorFromTColor(0x00ECE9E5);
constexpr QColor Grid = QColor(0xC0, 0xC0, 0xC0);
// The defaults of the phased-out rows' colours.
constexpr QColor OutdatedStripe = ColorFromTColor(0x001900D0);
constexpr QColor OutdatedRow = ColorFromTColor(0x00F3EBFF);
} // namespace ProductListColors

// What the colours depend on besides the row.
struct TCellStyleContext
{
    // The customer-key panel is shown: rows with a search key take the legend colour.
    bool SearchKeyPanelShown = false;
    // The search keys by part number, made once when the keys are read.
    const TSearchKeyIndex *SearchKeys = nullptr;
    QColor CustNoLegend;      // colour of LabelCustNoLegend
    QColor CustNoLegendSmall; // colour of LabelCustNoLegendSmall
    QColor OutdatedRow = ProductListColors::OutdatedRow;
    QColor OutdatedStripe = ProductListColors::OutdatedStripe;
    // Per additional-products file 1..9.
    std::array<QColor, 10> AdditionalProductsFontColor;
    std::array<QColor, 10> AdditionalProductsBackColor;
    // Per information column 1..9: its Color and its empty-value text.
    std::array<QColor, 10> InfoColumnColor;
    std::array<QString, 10> InfoColumnDefault;
    // Alternatives in information column 4 colour the type code.
    bool Info4ShowAlternatives = false;
    bool Info4Shown = false;
};

// The background of a cell, decided in steps where later ones override earlier ones.
QColor ProductListCellColor(const TProductData &row, int column, const TCellStyleContext &context);

struct TCellTextStyle
{
    bool Bold = false;
    QColor Color; // invalid: the list's text colour
};
TCellTextStyle ProductListTextStyle(const TProductData &row, int column,
                                    const TCellStyleContext &context);

// A filter button as the Type column's tags line up under it.
struct TFilterButtonInfo
{
    bool Visible = false;
    int Width = 0;
    QString Caption;
    QColor FontColor;
};

// One mark drawn into the Type column: the text at a distance from the cell's right edge.
struct TColumnMark
{
    QString Text;
    QColor Color;
    int OffsetFromRight = 0; // x = cell right - OffsetFromRight
};

// The quick-delivery clock and the tags of the filter lists the row is in, placed under the
// core-range button and filter buttons 1..9 that stand above the list's right edge.
std::vector<TColumnMark>
ProductListTypeColumnMarks(const TProductData &row, int coreRangeWidth,
                           const std::array<TFilterButtonInfo, 10> &buttons);

// The x offsets (from the cell's left) of the bars that mark even levels of a child row.
std::vector<int> ChildRowLevelBars(const TProductData &row, int level);
