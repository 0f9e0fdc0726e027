#pragma once

#include "core/ProductData.h"

#include <optional>

// What a copy of product information does, decided from the layout asked for and the
// result list's state before anything is built: nothing, the selected part of the ident
// codes as text, the complete information of one article, or the table of the selected
// rows; and whether the multi-export dialog asks first.

enum class TCopyTarget { Clipboard, Word, Outlook };

struct TProductInfoCopyPlan
{
    enum class Kind { Nothing, SelectedIdText, Complete, Table };
    Kind What = Kind::Nothing;
    // The multi-export dialog is shown modally; its result decides the target
    // (CopyTargetAfterDialog).
    bool ShowDialog = false;
    // The target when no dialog decides it.
    TCopyTarget Target = TCopyTarget::Clipboard;
};

// Above this many selected rows the dialog offers neither pictures nor quick data.
constexpr int kMaxRowsWithPicturesAndQuickData = 100;

// Layout 0 table to the clipboard, 1 complete information of one selected row (else the
// table after the dialog), 2 table to the clipboard and Word, 3 table to the clipboard and
// Outlook. `idTextSelected`: text is selected in EditID1, or in EditID2 while it is shown.
TProductInfoCopyPlan PlanProductInformationCopy(int layout, bool silent, int selectedRows,
                                                bool hasFocusedRow, bool idTextSelected);

// The target after the dialog closed with `result` (1 OK, 4 Word, 12 Outlook): the complete
// information goes to the clipboard alone on any other result, the table nowhere.
std::optional<TCopyTarget> CopyTargetAfterDialog(TProductInfoCopyPlan::Kind what, int result);

// Whether the complete information is written for the focused row: not for a group row nor
// for an additional (kind "A") or phased-out (kind "O") product.
bool CompleteInformationFor(const TProductData &row);
