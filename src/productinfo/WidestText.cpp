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
#include <limits>
#include <numeric>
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

// The bounding box of a text of plain characters from its glyphs, as the font's layout makes
// it: each glyph placed at the sum of the advances and pair kernings before it, its ink
// starting at a whole pixel, the box spanning the ink of all. Exact only where the font
// shapes the text pair by pair (no ligatures, no kerning over more than two glyphs): the
// model is taken only when every pair seen, and a sample of the texts, measure as it says.
struct TGlyphModel
{
    std::vector<double> Advance = std::vector<double>(kPlainEnd);
    std::vector<double> InkLeft = std::vector<double>(kPlainEnd);
    std::vector<double> InkWidth = std::vector<double>(kPlainEnd);
    // The characters seen numbered from 0, and the kerning of each pair of them seen, by
    // first * Seen + second: a table small enough to stay in the cache.
    std::vector<int> Number = std::vector<int>(kPlainEnd, -1);
    size_t Seen = 0;
    std::vector<float> Kerning;

    int Of(QStringView text) const
    {
        if (text.isEmpty())
            return 0;
        double at = 0;
        double left = std::numeric_limits<double>::max();
        double right = 0;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const char16_t c = text[k].unicode();
            const double x = at + InkLeft[c];
            left = std::min(left, x);
            right = std::max(right, std::ceil(x) + InkWidth[c]);
            at += Advance[c];
            if (k + 1 < text.size())
                at += Kerning[size_t(Number[c]) * Seen + size_t(Number[text[k + 1].unicode()])];
        }
        return qRound(right - left);
    }
};

struct TWidthModels
{
    TWidthBound Bound;
    std::optional<TGlyphModel> Glyphs;
};

// The bound and the model of the characters and pairs seen; nothing when too many pairs
// are seen; no model where a character or a pair measures otherwise than it says.
std::optional<TWidthModels> widthModels(const QFont &font, const TCharsSeen &seen)
{
    const QFont own = OwnFont(font);
    const QFontMetricsF metrics(own);
    const QFontMetrics whole(own);
    TWidthModels models;
    TWidthBound &bound = models.Bound;
    TGlyphModel glyphs;
    bool modelled = true;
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
        glyphs.Number[c] = int(glyphs.Seen++);
        glyphs.Advance[c] = advance;
        glyphs.InkLeft[c] = ink.left();
        glyphs.InkWidth[c] = ink.width();
        // A glyph without advance is left out of the box: not modelled.
        modelled = modelled && advance > 0;
    }
    bound.Overhang = left + right;
    if (modelled) {
        for (char16_t c = 0x20; c < kPlainEnd && modelled; ++c) {
            if (seen.Chars[c])
                modelled = glyphs.Of(QStringView(&c, 1)) == whole.boundingRect(QChar(c)).width();
        }
    }
    if (modelled)
        glyphs.Kerning.assign(glyphs.Seen * glyphs.Seen, 0.0F);
    int pairs = 0;
    for (size_t p = 0; p < seen.Pairs.size(); ++p) {
        if (!seen.Pairs[p])
            continue;
        if (++pairs > kMostPairs)
            return std::nullopt;
        const QChar a(char16_t(p / kPlainEnd));
        const QChar b(char16_t(p % kPlainEnd));
        const QChar both[] = {a, b};
        const QString pair(both, 2);
        const double kerning = metrics.horizontalAdvance(pair) - glyphs.Advance[a.unicode()] -
                               glyphs.Advance[b.unicode()];
        bound.PairWidening = std::max(bound.PairWidening, kerning);
        if (modelled) {
            glyphs.Kerning[size_t(glyphs.Number[a.unicode()]) * glyphs.Seen +
                           size_t(glyphs.Number[b.unicode()])] = float(kerning);
            modelled = glyphs.Of(pair) == whole.boundingRect(pair).width();
        }
    }
    if (modelled)
        models.Glyphs = std::move(glyphs);
    return models;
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

TWidest widestOfAll(QThreadPool &pool, const QFont &font, qsizetype count, const TTextInto &text,
                    int threads)
{
    const qsizetype piece = (count + threads - 1) / threads;
    return QtConcurrent::blockingMappedReduced<TWidest>(
        &pool, ownPieces(font, count, threads),
        [count, piece, &text](const std::pair<qsizetype, QFont> &p) {
            const qsizetype start = p.first;
            const QFontMetrics metrics(p.second);
            TWidest w;
            QString item;
            const qsizetype end = std::min(start + piece, count);
            for (qsizetype i = start; i < end; ++i) {
                text(i, item);
                const TWidest here{metrics.boundingRect(item).width(), i};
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

QList<int> pieceNumbers(size_t pieces)
{
    QList<int> numbers(qsizetype(pieces), 0);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// Texts measured beside the widest to confirm the glyph model: the next widest, and texts
// spread over all.
constexpr qsizetype kModelChecks = 64;

// The widest text by the glyph model, once the widest and a sample of the others measure
// as the model says; -1 when one does not.
qsizetype widestByModel(QThreadPool &pool, const QFont &font, qsizetype count,
                        const TTextInto &text, size_t pieces, qsizetype piece,
                        const TGlyphModel &model)
{
    std::vector<int> width(static_cast<size_t>(count));
    QtConcurrent::blockingMap(&pool, pieceNumbers(pieces), [&](int p) {
        QString item;
        for (qsizetype i = p * piece; i < std::min((p + 1) * piece, count); ++i) {
            text(i, item);
            width[size_t(i)] = model.Of(item);
        }
    });
    // By falling width, of equal ones the first first.
    const auto wider = [&width](qsizetype a, qsizetype b) {
        return width[size_t(a)] > width[size_t(b)] ||
               (width[size_t(a)] == width[size_t(b)] && a < b);
    };
    std::vector<qsizetype> checked(static_cast<size_t>(count));
    std::iota(checked.begin(), checked.end(), qsizetype(0));
    const qsizetype top = std::min(count, kModelChecks);
    std::partial_sort(checked.begin(), checked.begin() + top, checked.end(), wider);
    checked.resize(size_t(top));
    for (qsizetype k = 0; k < kModelChecks && k < count; ++k)
        checked.push_back(k * count / kModelChecks);
    const QFontMetrics metrics(OwnFont(font));
    QString item;
    for (const qsizetype i : checked) {
        text(i, item);
        if (metrics.boundingRect(item).width() != width[size_t(i)])
            return -1;
    }
    return checked.front();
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
    return WidestText(
        font, count, [&text](qsizetype i, QString &into) { into = text(i); }, threads);
}

qsizetype WidestText(const QFont &font, qsizetype count, const TTextInto &text, int threads)
{
    if (count <= 0)
        return -1;
    threads = std::max(1, threads);
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    const qsizetype piece = (count + threads - 1) / threads;
    const size_t pieces = size_t((count + piece - 1) / piece);

    // Which characters occur: a text of other characters is measured with all the others.
    std::vector<TCharsSeen> seenOf(pieces);
    QtConcurrent::blockingMap(&pool, pieceNumbers(pieces), [&](int p) {
        TCharsSeen &s = seenOf[size_t(p)];
        QString item;
        const qsizetype end = std::min((p + 1) * piece, count);
        for (qsizetype i = p * piece; i < end && s.AllPlain; ++i) {
            text(i, item);
            s.Add(item);
        }
    });
    TCharsSeen seen = std::move(seenOf.front());
    for (size_t p = 1; p < pieces; ++p)
        seen.Merge(seenOf[p]);
    const std::optional<TWidthModels> models =
        seen.AllPlain ? widthModels(font, seen) : std::nullopt;
    if (!models)
        return widestOfAll(pool, font, count, text, threads).Index;
    if (models->Glyphs) {
        const qsizetype widest =
            widestByModel(pool, font, count, text, pieces, piece, *models->Glyphs);
        if (widest >= 0)
            return widest;
    }
    const TWidthBound *const bound = &models->Bound;

    // The texts by falling bound.
    std::vector<std::pair<double, qsizetype>> order(static_cast<size_t>(count));
    QtConcurrent::blockingMap(&pool, pieceNumbers(pieces), [&](int p) {
        QString item;
        for (qsizetype i = p * piece; i < std::min((p + 1) * piece, count); ++i) {
            text(i, item);
            order[size_t(i)] = {bound->Of(item), i};
        }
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
            QString item;
            for (;;) {
                const qsizetype from = next.fetch_add(kRun);
                if (from >= count || order[size_t(from)].first < widestWidth.load())
                    break;
                const qsizetype to = std::min(from + kRun, count);
                for (qsizetype k = from; k < to; ++k) {
                    const qsizetype i = order[size_t(k)].second;
                    text(i, item);
                    const TWidest here{metrics.boundingRect(item).width(), i};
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
