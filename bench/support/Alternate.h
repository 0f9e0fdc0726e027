#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <tuple>
#include <vector>

// Two operations timed in turn, round after round, so that both see the same load of a
// shared machine; each round's preparation is not timed. Gives the median of each in
// microseconds, of the time passed and of the thread's processor time: on a loaded machine
// a longer operation is more often set aside for other programs, which the time passed
// counts and the processor time does not (waits for the disk are in the time passed only).
struct TAlternateStep
{
    std::function<void()> Prepare; // may be empty
    std::function<void()> Run;
};

struct TAlternateMedians
{
    double First = 0;
    double Second = 0;
    double FirstCpu = 0;
    double SecondCpu = 0;
    double Ratio() const { return Second > 0 ? First / Second : 0; }
    double CpuRatio() const { return SecondCpu > 0 ? FirstCpu / SecondCpu : 0; }
};

inline double ThreadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

inline TAlternateMedians AlternateMedians(const TAlternateStep &first, const TAlternateStep &second,
                                          int rounds)
{
    std::vector<double> a, b, aCpu, bCpu;
    for (int r = 0; r < rounds; ++r) {
        for (auto [step, times, cpu] :
             {std::tuple{&first, &a, &aCpu}, std::tuple{&second, &b, &bCpu}}) {
            if (step->Prepare)
                step->Prepare();
            const double cpuStart = ThreadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            step->Run();
            times->push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
            cpu->push_back(ThreadCpuMicros() - cpuStart);
        }
    }
    const auto median = [](std::vector<double> &v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(a), median(b), median(aCpu), median(bCpu)};
}
