#pragma once

#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "partslist/PartsListRow.h"
#include "partslist/RowInsertions.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Rows made from the main window's result list and article fields: appending or inserting
// the selected articles, replacing one row by the shown article, and the row colours.
// The window gathers its state into THandOverState and applies the rows; the decisions
// are made here.

// Colours the row writers read from the main window.
struct TRowColors
{
    std::uint32_t Outdated = 0x00F3EBFF;
    // The ColorFont of additional-products group 1..9 ($00BBGGRR).
    std::array<std::uint32_t, 10> GroupFont{};
};

// Which writer makes a row from a result-list record; they test the row kinds differently.
enum class TRowWriter {
    HandOver,        // range code "A" alone marks a quick-delivery row
    Catalogue,       // exchange, row editor, QuickAdd: range codes "A" and "B"
    ClipboardImport, // only the kinds "F" and "X" and the range codes
};

std::uint32_t RowColorFor(const TProductData &record, TRowWriter writer, const TRowColors &colors);

// What the hand-over reads of the main window at the moment it runs.
struct THandOverState
{
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString EditNo; // quantity
    QString EditX;  // variable length
    bool QuenlotVisible = false;
    QString QuenlotCaption;
    bool SearchKeyPanelVisible = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    int CustNoIndex = -1; // selected entry of the customer-number box
    QString CustNoText;
    bool ShowFastType = false;
    std::uint32_t CustNoLegendColor = 0x00FFFFFF;
    QString DeliveryDate;              // caption of the delivery-date button
    std::array<bool, 10> InfoLoaded{}; // information columns 1..9
    TRowColors Colors;
    // The article shown in the detail panel.
    QString ShownPartNo;
    QString ShownTypeCode;
    QString ShownDescription;
};

// The rows that adding the selected result rows (in selection order; group rows are
// passed over) to a list of `listCount` rows makes. `position` is the list's selected row
// (-1: none); with `after` article k goes to position + k, with `before` every article to
// position, else all are appended. Without a selected list row the insert modes append.
// With nothing selected one row is made from the ident-code fields alone.
TRowInsertions PlanHandOver(const std::vector<const TProductData *> &selected,
                            const THandOverState &state, int listCount, int position, bool after,
                            bool before);

// The row `old` replaced by the shown article, or nothing when the selection does not
// allow it (exactly one selected result row that is neither a group row nor of kind "A").
// The quantity and the row number stay.
std::optional<TPartsListRow> ExchangedRow(const TPartsListRow &old,
                                          const std::vector<const TProductData *> &selected,
                                          const THandOverState &state);
