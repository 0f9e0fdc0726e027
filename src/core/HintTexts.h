#pragma once

#include "core/ProductData.h"

#include <QString>
#include <vector>

// Texts of the main window's hints that depend on what is selected.
namespace HintTexts {

// The selected result rows, in order, for the hints of the buttons that act on all of them:
// a line break, the part number, two blanks, the type code, two blanks and the description
// for each row that is no group row; after the twentieth such row a line break and "..."
// end the text.
QString SelectionHintText(const std::vector<const TProductData *> &rows);

} // namespace HintTexts
