#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <initializer_list>
#include <utility>

// A parts-list row with the given columns (PartsListColumn numbers) set, the others empty.
inline TPartsListRow MakeRow(std::initializer_list<std::pair<int, QString>> columns)
{
    TPartsListRow row;
    for (const auto &[column, text] : columns)
        row.Column(column) = text;
    return row;
}
