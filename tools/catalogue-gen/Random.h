#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A small fixed-seed generator (SplitMix64), so the sample is the same on every run and
// machine: no standard distributions, whose output differs between library versions.
class Rng
{
public:
    // Each concern draws from its own stream, so a change in one table leaves the others alone.
    explicit Rng(std::uint64_t stream)
        : m_state(0x5A17C0DE2026ULL ^ (stream * 0x9E3779B97F4A7C15ULL))
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); n > 0.
    int below(int n)
    {
        return static_cast<int>(
            (static_cast<unsigned __int128>(next()) * static_cast<unsigned>(n)) >> 64);
    }
    // Uniform in [lo, hi].
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    bool permille(int p) { return below(1000) < p; }

    template <class T> const T &pick(const std::vector<T> &v)
    {
        return v[below(static_cast<int>(v.size()))];
    }

    // Exactly k of the indexes 0..n-1, ascending (selection sampling).
    std::vector<int> sample(int n, int k)
    {
        std::vector<int> out;
        out.reserve(k);
        for (int i = 0; i < n && static_cast<int>(out.size()) < k; ++i) {
            const int need = k - static_cast<int>(out.size());
            if (below(n - i) < need)
                out.push_back(i);
        }
        return out;
    }

    // k distinct indexes of 0..n-1, ascending; quicker than sample() when k is small.
    std::vector<int> distinct(int n, int k)
    {
        std::vector<int> out;
        while (static_cast<int>(out.size()) < k) {
            const int v = below(n);
            if (std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    template <class T> void shuffle(std::vector<T> &v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[i], v[below(i + 1)]);
    }

private:
    std::uint64_t m_state;
};
