/*
 * Decides how a product tree node is drawn and cuts its caption around the tree filter's match.
 * ProductTreeNodeStyle builds one style in passes: first cell and stripe colours by id, then the
 * font, then position and text colour, where a later pass can override an earlier one.
 * HighlightPieces works apart from it, for captions whose style leaves Highlighted set. No state
 * is kept between calls; the configurable colours come in with the context.
 */
#include "core/ProductTreeStyle.h"

#include "core/ProductTreeBuild.h"

namespace {
constexpr int kTopLevelTextLeft = 11; // after the stripe
constexpr int kCheckBoxTextLeft = 31; // after the stripe and the check box
constexpr int kNodeZeroTextLeft = 3;
constexpr int kThumbnailGap = 2;
} // namespace

QString AsciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}

TTreeNodeStyle ProductTreeNodeStyle(const TTreeNodeData &node, int level, bool hasChildren,
                                    int rowHeight, const TTreeStyleContext &context)
{
    using namespace TreeNodeIds;
    TTreeNodeStyle s;
    const std::int32_t id = node.NodeId;

    if (const int k = AdditionalProductsOf(id)) {
        s.Background = context.AdditionalProductsFontColor[static_cast<size_t>(k)];
        s.Stripe = context.AdditionalProductsBackColor[static_cast<size_t>(k)];
    } else if (id == Outdated) {
        s.Background = ProductTreeColors::OutdatedCell;
        s.Stripe = ProductTreeColors::OutdatedStripe;
    } else if (id == FilterBase + 9) {
        s.Stripe = context.Filter9BackColor;
    } else if (IsCustomer(id)) {
        s.Stripe = context.CustomerNodeColor;
    } else if (id == SearchKeys) {
        s.Background = context.CustNoLegend;
        s.Stripe = context.CustNoLegendSmall;
    }

    s.Bold = level <= 1;
    if (!node.IsHeading) {
        s.Bold = false;
        s.Italic = true;
    }
    // Set before the choice by id below, so a customer node takes its own text colour even when
    // starred.
    if (node.Starred)
        s.TextColor = ProductTreeColors::Starred;

    if (id == 0) {
        s.RowLeft = kNodeZeroTextLeft;
    } else if (IsCatalogue(id)) {
        s.Thumbnail = context.PicturesAvailable && !hasChildren;
        // Makes room for the thumbnail: a row height of 20 gives an offset of 20 + 2 = 22.
        if (s.Thumbnail)
            s.ContentOffset = rowHeight + kThumbnailGap;
    } else if (IsCustomer(id)) {
        s.TextColor = context.CustomerNodeColor;
        s.Highlighted = false;
    } else if (id >= SearchKeys && id <= FilterBase + 9) {
        s.RowLeft = kTopLevelTextLeft;
        if (const int k = FilterOf(id))
            s.TextColor = context.FilterFontColor[static_cast<size_t>(k)];
    } else {
        s.RowLeft = kCheckBoxTextLeft;
    }
    return s;
}

std::optional<THighlightPieces> HighlightPieces(const QString &caption, const QString &filterText)
{
    if (filterText.isEmpty())
        return std::nullopt;
    // AsciiUpper changes characters one for one, so a position in its result also fits the
    // original caption, whose letter case the pieces keep. filterText is compared as it comes and
    // must already be upper case.
    const qsizetype at = AsciiUpper(caption).indexOf(filterText);
    if (at < 0)
        return std::nullopt;
    THighlightPieces p;
    p.Before = caption.left(at);
    p.Match = caption.mid(at, filterText.size());
    p.After = caption.mid(at + filterText.size());
    return p;
}
