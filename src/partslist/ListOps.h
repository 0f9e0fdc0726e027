#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The commands of the parts-list window that change the rows of a list: copy, delete,
// multiply, move, sort, consolidate and round up to packaging units, with the texts their
// menus and questions show. The window hands the rows (and which of them are selected) in
// and shows what comes back; nothing here touches a widget.
//
// Quantities, packaging units and row numbers are texts; a calculation converts them with
// IsInteger's rule, works in 64 bits and skips a row whose result would leave the 32-bit
// range, as it skips a row whose texts are no whole numbers.
namespace ListOps {

// The whole-number value of a text as the list's calculations read it, or none.
std::optional<std::int32_t> WholeNumber(const QString &text);

// --- copy and delete -----------------------------------------------------------------------

// Copies of the rows at these indexes, in their order, each with its own record holding the
// same values and the row number of its source; appended to the target list (which may be
// the source itself).
std::vector<TPartsListRow> CopiedRows(const std::vector<TPartsListRow> &rows,
                                      const std::vector<int> &selected);

// The row selected after the selection starting at `firstSelected` was deleted and
// `remaining` rows are left: the row that moved into the first deleted row's place, or -1
// when there is none.
int SelectionAfterDelete(int firstSelected, int remaining);

// The name a reset list takes: the parts-list label's caption and the list's number.
QString ResetListName(const QString &partsListLabel, int list);

// --- multiply and round up -------------------------------------------------------------------

// The factor of a multiply entry's hint or of the answer to its input box; none for a text
// that is no whole number (a cancelled box gives an empty text). 0 and negative factors count.
std::optional<std::int32_t> MultiplyFactor(const QString &factorText);

// Every selected row's quantity times the factor; rows whose quantity is no whole number or
// whose product leaves the 32-bit range stay. Returns how many rows changed.
int MultiplyQuantities(std::vector<TPartsListRow> &rows, const std::vector<int> &selected,
                       std::int32_t factor);

// Every row's quantity rounded up to its packaging unit p: ((q + p - 1) div p) * p with a
// division that cuts toward zero. Rows whose q or p is no whole number, or whose p is 0,
// stay. Returns how many rows changed.
int RoundUpToPackagingUnits(std::vector<TPartsListRow> &rows);

// --- moving rows -------------------------------------------------------------------------------

// The rows and their selection flags (one per row) move together; each returns the row to
// scroll into view, -1 for none. Nothing moves without a selected row.
struct TMoveResult
{
    bool Moved = false;
    int ScrollTo = -1;
};

// Each selected row passes the row above it, from the top down; the first row cannot move,
// so a selection of rows 0 and 1 exchanges them.
TMoveResult MoveUp(std::vector<TPartsListRow> &rows, std::vector<bool> &selected);
// Each selected row passes the row below it, from the bottom up; the last row cannot move.
TMoveResult MoveDown(std::vector<TPartsListRow> &rows, std::vector<bool> &selected);
// The selected rows at the top (bottom), each group in its previous order.
TMoveResult MoveFirst(std::vector<TPartsListRow> &rows, std::vector<bool> &selected);
TMoveResult MoveLast(std::vector<TPartsListRow> &rows, std::vector<bool> &selected);

// --- sorting -----------------------------------------------------------------------------------

// The sort column, the previous one and the direction, shared by the ten lists; all 0 and
// ascending at start, so the first sort of column 0 is descending.
struct TSortState
{
    int SortColumn = 0;
    int PreviousSortColumn = 0;
    bool Descending = false;

    // A confirmed click on the column's header: the same column again reverses the order,
    // another one sorts ascending. Returns the column whose arrow is to be removed.
    int ColumnClicked(int column);
};

// The question before a sort: program text 210, " >", the column's caption, "<", two line
// breaks and program text 211.
QString SortQuestion(const QString &reallySortBy, const QString &columnCaption,
                     const QString &noUndo);

// The two rows' texts of the column compared: as numbers when both are whole numbers, else
// as texts with the letters A to Z folded and every other character by its code; negative,
// 0 or positive. Descending swaps the operands.
int CompareRows(const TPartsListRow &a, const TPartsListRow &b, int column, bool descending);

// The order of the rows sorted by the column: element i is the old index of the row that
// goes to place i. Rows that compare equal keep their order. The comparison mixes numbers and
// texts and so is no strict weak ordering for every list; the sort stays defined for any
// list: it ends, keeps every row once and, where the texts compare consistently, gives the
// order the comparison says.
std::vector<int> SortOrder(const std::vector<TPartsListRow> &rows, int column, bool descending);

// The rows (and anything kept beside them) put into that order.
template <typename T> void ApplyOrder(std::vector<T> &items, const std::vector<int> &order)
{
    std::vector<T> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.push_back(std::move(items[static_cast<size_t>(i)]));
    items = std::move(sorted);
}

// --- consolidating -----------------------------------------------------------------------------

struct TConsolidateResult
{
    int Merged = 0; // rows merged into an earlier one and deleted
    // The conversion error that stopped the run at a pair with a quantity that is no whole
    // number; the rows merged before it stay merged.
    std::optional<QString> Error;
};

// Rows with equal ID1 and ID2 (without regard to case; an empty ID1 is never equal) merged
// into the first of them, their quantities added. In packaging-unit mode a row whose
// packaging unit is "1" takes nothing in. A sum outside the 32-bit range leaves that pair
// apart.
TConsolidateResult Consolidate(std::vector<TPartsListRow> &rows, bool packagingUnitMode);

// --- captions --------------------------------------------------------------------------------

// The caption without its accelerator marks ("&&" stays one "&").
QString WithoutAccelerator(const QString &caption);

// The context menu's entries with the number of selected rows.
struct TSelectionCaptions
{
    QString PartsListCut;             // "Delete selected items [n]"
    QString CopyToList;               // "Current selection.. [n] > Copy.."
    QString CurrentSelectionQuantity; // "Current selection.. [n] > no..."
};
TSelectionCaptions SelectionCaptions(int selectedCount, const QString &cutCaption,
                                     const QString &selectionLabel, const QString &copyText,
                                     const QString &quantityColumnCaption);

} // namespace ListOps
