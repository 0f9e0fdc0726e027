#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Two operations timed in turn, round after round, so that both see the same load of a
// shared machine; each round's preparation is not timed. Gives the median of each in
// microseconds.
struct TAlternateStep
{
    std::function<void()> Prepare; // may be empty
    std::function<void()> Run;
};

struct TAlternateMedians
{
    double First = 0;
    double Second = 0;
    double Ratio() const { return Second > 0 ? First / Second : 0; }
};

inline TAlternateMedians AlternateMedians(const TAlternateStep &first, const TAlternateStep &second,
                                          int rounds)
{
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        for (auto [step, times] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
            if (step->Prepare)
                step->Prepare();
            const auto start = std::chrono::steady_clock::now();
            step->Run();
            times->push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    const auto median = [](std::vector<double> &v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(a), median(b)};
}
