#pragma once

#include "core/ProductTreeModel.h"
#include "platform/TColor.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace ProductTreeColors {
constexpr QColor Starred = ColorFromTColor(0x00DC9100);
constexpr QColor Highlight = ColorFromTColor(0x00DC9100);
constexpr QColor OutdatedCell = ColorFromTColor(0x00FFEBF3);
constexpr QColor OutdatedStripe = ColorFromTColor(0x001900D0);
constexpr QColor CustomerNodeDefault = ColorFromTColor(0x00FF901E);
} // namespace ProductTreeColors

// What a node's look depends on besides the node.
struct TTreeStyleContext
{
    bool PicturesAvailable = false;
    // Per additional-products file 1..9.
    std::array<QColor, 10> AdditionalProductsFontColor;
    std::array<QColor, 10> AdditionalProductsBackColor;
    // The font colour of filter button k (1..9), and the background of button 9.
    std::array<QColor, 10> FilterFontColor;
    QColor Filter9BackColor;
    QColor CustomerNodeColor = ProductTreeColors::CustomerNodeDefault;
    QColor CustNoLegend;      // colour of LabelCustNoLegend
    QColor CustNoLegendSmall; // colour of LabelCustNoLegendSmall
};

// How one node is drawn.
struct TTreeNodeStyle
{
    static constexpr int kStripeWidth = 9;
    QColor Background; // of the whole cell; invalid: none
    QColor Stripe;     // of the cell's left kStripeWidth pixels; invalid: none
    bool Bold = false;
    bool Italic = false;
    QColor TextColor; // invalid: the tree's text colour
    // Where the caption starts: RowLeft pixels from the row's left edge when set, else at
    // the cell's content edge plus ContentOffset.
    std::optional<int> RowLeft;
    int ContentOffset = 0;
    // The caption goes through the tree filter's highlighting.
    bool Highlighted = true;
    // The node shows its first article's thumbnail before the caption.
    bool Thumbnail = false;
};

// The look of a node on a level (0: top level) with or without children; rowHeight makes
// room for the thumbnail.
TTreeNodeStyle ProductTreeNodeStyle(const TTreeNodeData &node, int level, bool hasChildren,
                                    int rowHeight, const TTreeStyleContext &context);

// The caption cut around the first match of the tree filter text (ASCII upper case on both
// sides); none without a filter text or a match.
struct THighlightPieces
{
    QString Before;
    QString Match;
    QString After;
};
std::optional<THighlightPieces> HighlightPieces(const QString &caption, const QString &filterText);

// The text with its ASCII letters upper-cased.
QString AsciiUpper(QString text);
