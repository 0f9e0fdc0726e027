/*
 * Helpers for sharing out whole numbers and for shaping text keys. apportion works in 64-bit
 * integers, with no floating point, so equal input gives equal shares on every platform. The three
 * text helpers touch only ASCII letters and digits and pass other bytes through, whatever the
 * locale.
 */
#include "Util.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

std::vector<int> apportion(const std::vector<int> &weights, int total, int minimum)
{
    const int n = static_cast<int>(weights.size());
    std::vector<int> out(n, 0);
    int fixed = 0;
    std::int64_t weightSum = 0;
    for (int i = 0; i < n; ++i) {
        if (weights[i] > 0) {
            out[i] = minimum;
            fixed += minimum;
            weightSum += weights[i];
        }
    }
    // Only what is left after the minimums is shared by weight. Weights {3, 0, 1}, total 10 and
    // minimum 1 leave 8 to share, which gives {7, 0, 3}. Empty or all-zero weights throw, as do
    // minimums that exceed the total.
    const int rest = total - fixed;
    if (rest < 0 || weightSum == 0)
        throw std::runtime_error("apportion: nothing to share");
    std::vector<std::int64_t> remainder(n, 0);
    int given = 0;
    for (int i = 0; i < n; ++i) {
        const std::int64_t exact =
            static_cast<std::int64_t>(weights[i] > 0 ? weights[i] : 0) * rest;
        out[i] += static_cast<int>(exact / weightSum);
        given += static_cast<int>(exact / weightSum);
        remainder[i] = exact % weightSum;
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return remainder[a] > remainder[b]; });
    // Rounding down leaves fewer units than there are non-zero remainders, so an entry of weight 0
    // gets none. Weights {1, 1, 1} with total 10 give 3 each, and the first entry takes the last
    // unit.
    for (int k = 0; given < rest; ++k, ++given)
        ++out[order[k % n]];
    return out;
}

std::string naturalKey(const std::string &text)
{
    std::string key;
    key.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            std::size_t start = i;
            // Leading zeros are dropped but the last digit stays, so "000" counts as "0". "A07"
            // and "A7" share the key "A17", which sorts before "A210", the key of "A10".
            while (start + 1 < end && text[start] == '0')
                ++start;
            // The length first, so that shorter numbers sort before longer ones; the length
            // byte stays below the letters.
            key += static_cast<char>('0' + std::min<std::size_t>(end - start, 9));
            key.append(text, start, end - start);
            i = end;
            continue;
        }
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        ++i;
    }
    return key;
}

std::string fourDigits(int n)
{
    std::string s = std::to_string(n);
    // The size is unsigned, so the subtraction is made only for short strings; 12345 comes back
    // whole.
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

std::string toLower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}
