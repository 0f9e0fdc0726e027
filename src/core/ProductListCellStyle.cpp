/*
 * Works out how one list cell is painted from its row, its column number and a context of colours
 * and switches. The background starts white and passes through row kind, quick delivery, search
 * key, additional products and group row, where the last rule that applies wins; the stripe and
 * the information columns then adjust it for their own cells. Text style, Type column marks and
 * level bars are computed separately. Nothing is kept between calls.
 */
#include "core/ProductListCellStyle.h"

#include "core/ProductListColumns.h"

using namespace ProductListColors;

namespace {
// The base id itself gives 1 and base + 8 gives 9. Rows elsewhere in the tree give numbers outside
// 1..9, so check with isFileNumber before indexing with the result.
int additionalProductsFile(const TProductData &row)
{
    return row.TreeNodeIds[1] - kAdditionalProductsNodeBase + 1;
}

bool isFileNumber(int n)
{
    return n >= 1 && n <= 9;
}

// Step 4: the customer-key colour for rows whose part number has a search key: any key of
// the part number for most rows, a key whose codes are the row's for ident-code and
// length rows (or one without ID1).
bool takesSearchKeyColour(const TProductData &row, const TCellStyleContext &context)
{
    return context.SearchKeyPanelShown && context.SearchKeys &&
           context.SearchKeys->MatchesRowOfAnyKind(row);
}

// Here the first match decides: a quick-delivery row of kind "F" keeps the ident-code stripe
// although its background is the quick-delivery one. soFar must be the finished row colour,
// because the legend is recognised by comparing with it.
QColor stripeColour(const TProductData &row, const QColor &soFar, const TCellStyleContext &context)
{
    const int file = additionalProductsFile(row);
    if (row.ButtonCode == u"A")
        return isFileNumber(file) ? context.AdditionalProductsBackColor[static_cast<size_t>(file)]
                                  : soFar;
    if (row.ButtonCode == u"O")
        return context.OutdatedStripe;
    if (row.ButtonCode == u"F")
        return IdentCodeStripe;
    if (row.ButtonCode == u"X")
        return LengthStripe;
    if (row.ButtonCode == u"T")
        return context.CustNoLegendSmall;
    if (row.RangeCode == u"A")
        return QuickDeliveryStripe;
    if (row.IsGroupRow)
        return GroupStripe;
    if (context.CustNoLegend.isValid() && soFar == context.CustNoLegend)
        return context.CustNoLegendSmall;
    return DefaultStripe;
}

bool differsFromDefault(const TProductData &row, size_t k, const TCellStyleContext &context)
{
    return row.AddInfo[k] != context.InfoColumnDefault[k];
}
} // namespace

QColor ProductListCellColor(const TProductData &row, int column, const TCellStyleContext &context)
{
    QColor colour = White;
    if (row.ButtonCode == u"O")
        colour = context.OutdatedRow;
    else if (row.ButtonCode == u"F")
        colour = IdentCodeRow;
    else if (row.ButtonCode == u"X")
        colour = LengthRow;
    if (row.RangeCode == u"A")
        colour = QuickDeliveryRow;
    if (takesSearchKeyColour(row, context))
        colour = context.CustNoLegend;
    if (row.ButtonCode == u"A") {
        const int file = additionalProductsFile(row);
        if (isFileNumber(file)) {
            const auto n = static_cast<size_t>(file);
            colour = row.Bnn.isEmpty() ? context.AdditionalProductsFontColor[n]
                                       : context.AdditionalProductsBackColor[n];
        }
    }
    if (row.IsGroupRow)
        colour = GroupRow;
    if (column == ProductListColumns::kStripe)
        colour = stripeColour(row, colour, context);
    if (column >= ProductListColumns::kFirstInfo && column <= ProductListColumns::kLastInfo) {
        // Slots count from 1: column 5 reads slot 1 and column 13 slot 9.
        const auto k = static_cast<size_t>(column - ProductListColumns::kFirstInfo + 1);
        const QColor &info = context.InfoColumnColor[k];
        // A white or unset column colour counts as none, so the row's background stays.
        if (info.isValid() && info != White && differsFromDefault(row, k, context))
            colour = info;
    }
    return colour;
}

TCellTextStyle ProductListTextStyle(const TProductData &row, int column,
                                    const TCellStyleContext &context)
{
    TCellTextStyle style;
    if (row.IsGroupRow) {
        style.Bold = true;
        style.Color = GroupText;
    }
    // Slot 4 is column 8, but the type code takes the colour; a group row loses its group colour
    // here and stays bold.
    if (column == ProductListColumns::kType && context.Info4ShowAlternatives &&
        context.Info4Shown && differsFromDefault(row, 4, context))
        style.Color = AlternativesText;
    return style;
}

std::vector<TColumnMark>
ProductListTypeColumnMarks(const TProductData &row, int coreRangeWidth,
                           const std::array<TFilterButtonInfo, 10> &buttons)
{
    std::vector<TColumnMark> marks;
    if (row.RangeCode == u"A")
        marks.push_back({QStringLiteral("\u23F1"), QuickDeliveryMark, coreRangeWidth - 2});
    int widths = 0;
    // Widths add up even for lists the row is not in, so each tag keeps its button's place. With a
    // core width of 30 and buttons of 20 and 25, the tags sit 48 and 73 from the right edge.
    for (size_t k = 1; k <= 9; ++k) {
        widths += buttons[k].Width;
        if (row.InFilterList[k])
            marks.push_back(
                {buttons[k].Caption, buttons[k].FontColor, coreRangeWidth + widths - 2});
    }
    return marks;
}

std::vector<int> ChildRowLevelBars(const TProductData &row, int level)
{
    std::vector<int> bars;
    if (!row.IsChildRow)
        return bars;
    // Level 5 gives bars at 14 and 30 (j = 2 and 4); levels below 2 give none.
    for (int j = 2; j <= level; j += 2)
        bars.push_back((j - 1) * 8 + 6);
    return bars;
}
