#pragma once

#include <string>
#include <vector>

// Splits `total` in proportion to `weights` (largest remainder, ties to the earlier entry);
// every share with a positive weight gets at least `minimum`.
std::vector<int> apportion(const std::vector<int> &weights, int total, int minimum = 0);

// A key whose plain order is the catalogue order of type codes: runs of digits compare as
// numbers, letters without case.
std::string naturalKey(const std::string &text);

// n as four digits, "0042".
std::string fourDigits(int n);

std::string toLower(std::string s);
