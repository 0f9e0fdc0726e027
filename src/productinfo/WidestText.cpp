#include "productinfo/WidestText.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct TWidest
{
    int Width = -1;
    qsizetype Index = -1;

    // Wider, or as wide and earlier: the same text whatever order the pieces come back in.
    bool Beats(const TWidest &other) const
    {
        return Width > other.Width ||
               (Width == other.Width && Index >= 0 && (other.Index < 0 || Index < other.Index));
    }
};

// Characters whose widths bound a text's width from its characters: Latin letters, digits
// and signs, which are shaped one glyph per character and pair by pair. Other texts (marks,
// other scripts, tabs and other controls) are measured one and all.
constexpr char16_t kPlainEnd = 0x250;

bool isPlain(char16_t c)
{
    return c < kPlainEnd && c >= 0x20 && !(c >= 0x7f && c < 0xa0);
}

// More distinct pairs than this, and measuring them costs more than it saves.
constexpr int kMostPairs = 20000;

// The characters and the pairs of neighbours that occur in some texts.
struct TCharsSeen
{
    std::vector<bool> Chars = std::vector<bool>(kPlainEnd);
    std::vector<bool> Pairs = std::vector<bool>(size_t(kPlainEnd) * kPlainEnd);
    bool AllPlain = true;

    void Add(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (!isPlain(c)) {
                AllPlain = false;
                return;
            }
            Chars[c] = true;
            if (i > 0)
                Pairs[size_t(text[i - 1].unicode()) * kPlainEnd + c] = true;
        }
    }
    void Merge(const TCharsSeen &other)
    {
        AllPlain = AllPlain && other.AllPlain;
        for (size_t i = 0; i < Chars.size(); ++i)
            Chars[i] = Chars[i] || other.Chars[i];
        for (size_t i = 0; i < Pairs.size(); ++i)
            Pairs[i] = Pairs[i] || other.Pairs[i];
    }
};

// What bounds the width of a text of plain characters in the font: its bounding box is no
// wider than the sum of its characters' advances, the most a pair's kerning widens it at
// every pair, and the most any glyph's ink reaches out of its advance on either side.
struct TWidthBound
{
    std::vector<double> Advance = std::vector<double>(kPlainEnd);
    double PairWidening = 0;
    double Overhang = 0;

    double Of(QStringView text) const
    {
        double sum = 0;
        for (const QChar c : text)
            sum += Advance[c.unicode()];
        // Two pixels for the rounding of the advances' sum and of the box.
        return sum + PairWidening * double(std::max<qsizetype>(0, text.size() - 1)) + Overhang + 2;
    }
};

// The bound of the characters and pairs seen; nothing when too many pairs are seen.
std::optional<TWidthBound> widthBound(const QFont &font, const TCharsSeen &seen)
{
    const QFontMetricsF metrics(OwnFont(font));
    TWidthBound bound;
    double left = 0;
    double right = 0;
    for (char16_t c = 0x20; c < kPlainEnd; ++c) {
        if (!seen.Chars[c])
            continue;
        const double advance = metrics.horizontalAdvance(QChar(c));
        const QRectF ink = metrics.boundingRect(QChar(c));
        bound.Advance[c] = std::max(0.0, advance);
        left = std::max(left, -ink.left());
        right = std::max(right, ink.right() - advance);
    }
    bound.Overhang = left + right;
    int pairs = 0;
    for (size_t p = 0; p < seen.Pairs.size(); ++p) {
        if (!seen.Pairs[p])
            continue;
        if (++pairs > kMostPairs)
            return std::nullopt;
        const QChar a(char16_t(p / kPlainEnd));
        const QChar b(char16_t(p % kPlainEnd));
        const QChar both[] = {a, b};
        const double widening = metrics.horizontalAdvance(QString(both, 2)) -
                                bound.Advance[a.unicode()] - bound.Advance[b.unicode()];
        bound.PairWidening = std::max(bound.PairWidening, widening);
    }
    return bound;
}

// The pieces [start, start + piece) of count, each with a font of its own, made here.
QList<std::pair<qsizetype, QFont>> ownPieces(const QFont &font, qsizetype count, int threads)
{
    const qsizetype piece = (count + threads - 1) / threads;
    QList<std::pair<qsizetype, QFont>> pieces;
    for (qsizetype start = 0; start < count; start += piece)
        pieces.append({start, OwnFont(font)});
    return pieces;
}

TWidest widestOfAll(QThreadPool &pool, const QFont &font, qsizetype count,
                    const std::function<QString(qsizetype)> &text, int threads)
{
    const qsizetype piece = (count + threads - 1) / threads;
    return QtConcurrent::blockingMappedReduced<TWidest>(
        &pool, ownPieces(font, count, threads),
        [count, piece, &text](const std::pair<qsizetype, QFont> &p) {
            const qsizetype start = p.first;
            const QFontMetrics metrics(p.second);
            TWidest w;
            const qsizetype end = std::min(start + piece, count);
            for (qsizetype i = start; i < end; ++i) {
                const TWidest here{metrics.boundingRect(text(i)).width(), i};
                if (here.Beats(w))
                    w = here;
            }
            return w;
        },
        [](TWidest &result, const TWidest &w) {
            if (w.Beats(result))
                result = w;
        },
        QtConcurrent::ReduceOption::UnorderedReduce);
}

// Texts measured in the order of their falling bounds, in runs of this many, until no
// text left can be as wide as the widest measured.
constexpr qsizetype kRun = 64;

} // namespace

QFont OwnFont(const QFont &font)
{
    QFont own = font;
    own.setKerning(!font.kerning()); // a change makes the copy its own
    own.setKerning(font.kerning());
    return own;
}

qsizetype WidestText(const QFont &font, qsizetype count,
                     const std::function<QString(qsizetype)> &text, int threads)
{
    if (count <= 0)
        return -1;
    threads = std::max(1, threads);
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    const qsizetype piece = (count + threads - 1) / threads;
    QList<qsizetype> starts;
    for (qsizetype start = 0; start < count; start += piece)
        starts.append(start);

    // Which characters occur: a text of other characters is measured with all the others.
    const TCharsSeen seen = QtConcurrent::blockingMappedReduced<TCharsSeen>(
        &pool, starts,
        [count, piece, &text](qsizetype start) {
            TCharsSeen s;
            for (qsizetype i = start; i < std::min(start + piece, count) && s.AllPlain; ++i)
                s.Add(text(i));
            return s;
        },
        [](TCharsSeen &all, const TCharsSeen &s) { all.Merge(s); },
        QtConcurrent::ReduceOption::UnorderedReduce);
    const std::optional<TWidthBound> bound = seen.AllPlain ? widthBound(font, seen) : std::nullopt;
    if (!bound)
        return widestOfAll(pool, font, count, text, threads).Index;

    // The texts by falling bound.
    std::vector<std::pair<double, qsizetype>> order(static_cast<size_t>(count));
    QtConcurrent::blockingMap(&pool, starts, [&](qsizetype start) {
        for (qsizetype i = start; i < std::min(start + piece, count); ++i)
            order[size_t(i)] = {bound->Of(text(i)), i};
    });
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });

    // Each thread takes the next run while a text of it may still be as wide as the widest
    // measured: past that, every text's bound is below the widest width.
    std::atomic<qsizetype> next{0};
    std::atomic<int> widestWidth{-1};
    const TWidest widest = QtConcurrent::blockingMappedReduced<TWidest>(
        &pool, ownPieces(font, count, threads),
        [&](const std::pair<qsizetype, QFont> &p) {
            const QFontMetrics metrics(p.second);
            TWidest w;
            for (;;) {
                const qsizetype from = next.fetch_add(kRun);
                if (from >= count || order[size_t(from)].first < widestWidth.load())
                    break;
                const qsizetype to = std::min(from + kRun, count);
                for (qsizetype k = from; k < to; ++k) {
                    const qsizetype i = order[size_t(k)].second;
                    const TWidest here{metrics.boundingRect(text(i)).width(), i};
                    if (here.Beats(w))
                        w = here;
                }
                int known = widestWidth.load();
                while (w.Width > known && !widestWidth.compare_exchange_weak(known, w.Width)) {
                }
            }
            return w;
        },
        [](TWidest &result, const TWidest &w) {
            if (w.Beats(result))
                result = w;
        },
        QtConcurrent::ReduceOption::UnorderedReduce);
    return widest.Index;
}
