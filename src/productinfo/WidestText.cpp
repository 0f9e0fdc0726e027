#include "productinfo/WidestText.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <utility>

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
    const qsizetype piece = (count + threads - 1) / threads;
    // Each piece with a font of its own, made here.
    QList<std::pair<qsizetype, QFont>> pieces;
    for (qsizetype start = 0; start < count; start += piece)
        pieces.append({start, OwnFont(font)});
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    const TWidest widest = QtConcurrent::blockingMappedReduced<TWidest>(
        &pool, pieces,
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
    return widest.Index;
}
