#include "productinfo/CollatedOrder.h"

#include "platform/PoolWait.h"
#include "platform/WorkPool.h"

#include <QCollator>
#include <QList>
#include <QThreadPool>
#include <algorithm>
#include <numeric>

namespace {

// Texts per run of the sort: a power of two. The merge makes about as many pieces.
constexpr int kRunBits = 12;
constexpr qsizetype kRun = qsizetype(1) << kRunBits;
// Texts given to keyed at once, right after their keys are made.
constexpr qsizetype kKeyedAtOnce = 64;
// Texts sampled from each sorted run to find where the pieces of the merge begin.
constexpr qsizetype kSamples = 32;

using TOrder = std::vector<qsizetype>;

// The sorted ranges [bounds[0], bounds[1]), [bounds[1], bounds[2]), ... of items merged pair by
// pair into one, in place; scratch holds as many items.
template <typename Less>
void mergeRanges(qsizetype *items, qsizetype *scratch, std::vector<qsizetype> bounds,
                 const Less &less)
{
    const qsizetype count = bounds.back() - bounds.front();
    qsizetype *from = items;
    qsizetype *to = scratch;
    while (bounds.size() > 2) {
        std::vector<qsizetype> next;
        for (size_t r = 0; r + 1 < bounds.size(); r += 2) {
            next.push_back(bounds[r]);
            const qsizetype first = bounds[r] - bounds.front();
            const qsizetype middle = bounds[r + 1] - bounds.front();
            const qsizetype last = r + 2 < bounds.size() ? bounds[r + 2] - bounds.front() : middle;
            std::merge(from + first, from + middle, from + middle, from + last, to + first, less);
        }
        next.push_back(bounds.back());
        bounds.swap(next);
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}

} // namespace

std::vector<qsizetype> CollatedOrder(qsizetype n, const std::function<QString(qsizetype)> &text,
                                     const TCollatedPlaced &placed, const TCollatedKeyed &keyed)
{
    // One sort key per text, made once: comparing two keys is a byte comparison, where
    // collating two texts costs far more and a sort does it n log n times.
    QList<qsizetype> runs;
    for (qsizetype start = 0; start < n; start += kRun)
        runs.append(start);
    std::vector<std::vector<QCollatorSortKey>> keys(static_cast<size_t>(runs.size()));
    TOrder order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Equal keys are told apart by the texts' places, so that no two texts compare equal and
    // any sort or merge keeps equal texts in their order.
    const auto less = [&keys](qsizetype a, qsizetype b) {
        const QCollatorSortKey &ka =
            keys[static_cast<size_t>(a >> kRunBits)][static_cast<size_t>(a & (kRun - 1))];
        const QCollatorSortKey &kb =
            keys[static_cast<size_t>(b >> kRunBits)][static_cast<size_t>(b & (kRun - 1))];
        const int c = ka.compare(kb);
        return c < 0 || (c == 0 && a < b);
    };
    const auto runEnd = [n](qsizetype start) { return std::min(start + kRun, n); };
    const auto sortRun = [&](qsizetype start) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> &own = keys[static_cast<size_t>(start >> kRunBits)];
        own.reserve(static_cast<size_t>(runEnd(start) - start));
        for (qsizetype from = start; from < runEnd(start); from += kKeyedAtOnce) {
            const qsizetype to = std::min(from + kKeyedAtOnce, runEnd(start));
            for (qsizetype i = from; i < to; ++i)
                own.push_back(collator.sortKey(text(i)));
            if (keyed)
                keyed(from, to);
        }
        std::sort(order.begin() + start, order.begin() + runEnd(start), less);
    };
    if (runs.size() <= 1) {
        for (const qsizetype start : std::as_const(runs))
            sortRun(start);
        if (placed && n > 0)
            placed(0, n, order.data());
        return order;
    }
    PoolWait::BlockingMap(runs, sortRun);

    // The merge in pieces, one per run: piece p takes from every run the texts from the p-th
    // splitter (sampled evenly from all runs) up to the next; all texts before the splitter,
    // counted in every run, are where the piece begins.
    std::vector<qsizetype> samples;
    for (const qsizetype start : std::as_const(runs)) {
        const qsizetype size = runEnd(start) - start;
        for (qsizetype s = 1; s <= kSamples; ++s)
            samples.push_back(order[static_cast<size_t>(start + s * size / (kSamples + 1))]);
    }
    std::sort(samples.begin(), samples.end(), less);
    const qsizetype pieces = runs.size();
    std::vector<qsizetype> splitters; // pieces - 1 of them
    for (qsizetype p = 1; p < pieces; ++p)
        splitters.push_back(samples[static_cast<size_t>(p * qsizetype(samples.size()) / pieces)]);
    // Where in each run the texts of a piece begin: before the piece's splitter.
    const auto bounds = [&](qsizetype p) {
        std::vector<qsizetype> at;
        for (const qsizetype start : std::as_const(runs)) {
            const auto first = order.begin() + start;
            const auto last = order.begin() + runEnd(start);
            at.push_back(
                p == 0 ? start
                : p == pieces
                    ? runEnd(start)
                    : std::lower_bound(first, last, splitters[static_cast<size_t>(p - 1)], less) -
                          order.begin());
        }
        return at;
    };
    TOrder merged(order.size());
    QList<qsizetype> all(pieces);
    std::iota(all.begin(), all.end(), 0);
    PoolWait::BlockingMap(all, [&](qsizetype p) {
        const std::vector<qsizetype> from = bounds(p);
        const std::vector<qsizetype> to = bounds(p + 1);
        std::vector<qsizetype> ranges{0};
        qsizetype begin = 0;
        for (size_t r = 0; r < from.size(); ++r) {
            begin += from[r] - runs[static_cast<qsizetype>(r)];
            ranges.push_back(ranges.back() + to[r] - from[r]);
        }
        qsizetype *out = merged.data() + begin;
        for (size_t r = 0; r < from.size(); ++r)
            std::copy(order.begin() + from[r], order.begin() + to[r], out + ranges[r]);
        std::vector<qsizetype> scratch(static_cast<size_t>(ranges.back()));
        mergeRanges(out, scratch.data(), ranges, less);
        if (placed && ranges.back() > 0)
            placed(begin, begin + ranges.back(), out);
    });
    // The keys are let go on a worker while the caller goes on: one at a time they would cost
    // the calling thread a free for each text.
    WorkPool::Instance()->start([keys = std::move(keys)]() mutable { keys.clear(); });
    return merged;
}
