#pragma once

#include "partslist/PartsListRow.h"

#include <cstddef>
#include <utility>
#include <vector>

// Rows to put into a parts list, each at a position of the list as the rows before it have
// left it (a position outside the list appends). Places and rows lie side by side, so that
// rows that end up next to each other go into the list as one block, taken over whole.
struct TRowInsertions
{
    std::vector<int> At;
    std::vector<TPartsListRow> Rows;

    std::size_t size() const { return Rows.size(); }
    bool empty() const { return Rows.empty(); }
    void reserve(std::size_t n)
    {
        At.reserve(n);
        Rows.reserve(n);
    }
    TPartsListRow &Add(int at, TPartsListRow row = {})
    {
        At.push_back(at);
        return Rows.emplace_back(std::move(row));
    }
};
