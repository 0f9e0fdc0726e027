#pragma once

#include "ProductTexts.h"
#include "Tree.h"

#include <string>
#include <vector>

// The multi-language tables other than the program texts, each language marked as
// Languages.h describes.

// ProductStrings: 31 blocks of 781 lines, the text of id b of block p at (p - 1) * 781 + b.
std::vector<std::string> buildProductStrings(const ProductTexts &texts);

// NodeNames: 26 names per tree node, node-major.
std::vector<std::string> buildNodeNames(const ProductTree &tree);

// AccTXT: the header "txt", then 26 names per accessory group.
std::vector<std::string> buildAccessoryTexts();
