#pragma once

#include "core/ProductData.h"

#include <QStringList>
#include <array>
#include <vector>

// What the result list shows while several rows are selected.

// The lines of the multi-select list: rows are numbered from 1 in the order given (group
// rows take a number but add nothing); numbers 1 to 19 add "type TAB part number TAB
// description" and the information texts copied with the rows, number 20 adds "...".
struct TMultiSelectSummary
{
    QStringList Lines;
    int Counted = 0; // the selected rows that are not group rows
};
TMultiSelectSummary SummariseSelection(const std::vector<const TProductData *> &selected,
                                       const std::array<bool, 10> &infoColumnFlag);

// Which bulk actions a selection of that many rows allows.
struct TMultiSelectActions
{
    bool Add2Basket = false;     // below 100
    bool Add2Sorvane = false;    // below 100
    bool AddToPartsList = false; // below 5000
    bool Compare = false;        // below 20
    bool CadCompare = false;     // below 3
};
TMultiSelectActions MultiSelectActionsFor(int selectedCount);

constexpr int kMultiSelectListedRows = 20;
