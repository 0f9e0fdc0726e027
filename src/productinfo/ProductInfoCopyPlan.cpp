/*
 * Decides from plain values what a copy writes and where it goes, with a second step that turns
 * the dialog's result into the target when the plan asked for the dialog; none of it builds or
 * copies anything.
 */
#include "productinfo/ProductInfoCopyPlan.h"

TProductInfoCopyPlan PlanProductInformationCopy(int layout, bool silent, int selectedRows,
                                                bool hasFocusedRow, bool idTextSelected)
{
    using Kind = TProductInfoCopyPlan::Kind;
    if (!hasFocusedRow)
        return {};
    // Has to precede the switch: with layout 1 and three selected rows this is skipped, and case 1
    // shows the dialog even when silent is set.
    if (layout == 1 && selectedRows == 1) {
        if (idTextSelected)
            return {Kind::SelectedIdText, false, TCopyTarget::Clipboard};
        return {Kind::Complete, !silent, TCopyTarget::Clipboard};
    }
    switch (layout) {
    case 1:
        return {Kind::Table, true, TCopyTarget::Clipboard};
    case 2:
        return {Kind::Table, false, TCopyTarget::Word};
    case 3:
        return {Kind::Table, false, TCopyTarget::Outlook};
    default:
        return {Kind::Table, false, TCopyTarget::Clipboard};
    }
}

std::optional<TCopyTarget> CopyTargetAfterDialog(TProductInfoCopyPlan::Kind what, int result)
{
    switch (result) {
    case 4:
        return TCopyTarget::Word;
    case 12:
        return TCopyTarget::Outlook;
    case 1:
        return TCopyTarget::Clipboard;
    default:
        if (what == TProductInfoCopyPlan::Kind::Complete)
            return TCopyTarget::Clipboard;
        return std::nullopt;
    }
}

bool CompleteInformationFor(const TProductData &row)
{
    return !row.IsGroupRow && row.ButtonCode != QLatin1String("A") &&
           row.ButtonCode != QLatin1String("O");
}
