/*
 * Paints a module matrix into RGB32 images. SquareBitmap draws one pixel per module and enlarges
 * the result, while DottedBitmap stamps dots in cells of 10 pixels, blurs, stamps again and
 * resamples to the same final size. Both then pass through Finish, which adds blur, overlay and
 * border. Pixels are written as QRgb straight into the scan lines, so the images must be in a
 * 32-bit format; StampDots leaves this to its caller.
 */
#include "productinfo/QRRender.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace QRRender {
namespace {

constexpr int DotCell = 10;
constexpr int HaloPasses = 11;

QRgb Opaque(QColor color)
{
    return color.rgb() | 0xFF000000u;
}

// The dot of one module in its 10 x 10 cell: a disc of radius 5 about the cell's centre.
const std::array<std::array<bool, DotCell>, DotCell> &DotMask()
{
    static const auto mask = [] {
        std::array<std::array<bool, DotCell>, DotCell> m{};
        const double c = DotCell / 2.0;
        // Pixel centres are tested. In row 0, x = 3 gives 2.25 + 20.25 = 22.5, which is within 25,
        // and x = 2 gives 26.5, which is not, so that row covers x from 3 to 6. Row 3 spans all
        // ten pixels.
        for (int y = 0; y < DotCell; ++y)
            for (int x = 0; x < DotCell; ++x)
                m[y][x] = (x + 0.5 - c) * (x + 0.5 - c) + (y + 0.5 - c) * (y + 0.5 - c) <= c * c;
        return m;
    }();
    return mask;
}

// Writes only the pixels inside each dot and leaves the rest of the cell alone, so it can run
// again over a blurred image. The image must hold at least 10 * (quietZone + Size) pixels each
// way.
void StampDots(QImage &image, const QRSymbol::Matrix &matrix, int quietZone, QRgb dark)
{
    const auto &mask = DotMask();
    for (int row = 0; row < matrix.Size; ++row) {
        for (int column = 0; column < matrix.Size; ++column) {
            if (!matrix.IsDark(column, row))
                continue;
            const int left = DotCell * (quietZone + column);
            const int top = DotCell * (quietZone + row);
            for (int y = 0; y < DotCell; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(top + y)) + left;
                for (int x = 0; x < DotCell; ++x)
                    if (mask[y][x])
                        line[x] = dark;
            }
        }
    }
}

QImage AsRgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage RenderBitmap(const QRSymbol::Matrix &matrix, int quietZone, QColor color0, QColor color1)
{
    const int side = matrix.Size + 2 * quietZone;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Opaque(color0));
    const QRgb dark = Opaque(color1);
    for (int row = 0; row < matrix.Size; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(quietZone + row)) + quietZone;
        for (int column = 0; column < matrix.Size; ++column)
            if (matrix.IsDark(column, row))
                line[column] = dark;
    }
    return image;
}

QImage ScaleBitmap(const QImage &image, int zoom)
{
    const QImage source = AsRgb32(image);
    QImage scaled(source.width() * zoom, source.height() * zoom, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *first = reinterpret_cast<QRgb *>(scaled.scanLine(y * zoom));
        // Widens one source row into the first of its target rows; the loop below repeats that
        // row. With zoom 3, source row 2 fills rows 6, 7 and 8.
        for (int x = 0; x < source.width(); ++x)
            std::fill_n(first + x * zoom, zoom, in[x]);
        for (int k = 1; k < zoom; ++k)
            std::copy_n(first, scaled.width(),
                        reinterpret_cast<QRgb *>(scaled.scanLine(y * zoom + k)));
    }
    return scaled;
}

void BlurBitmap(QImage &image, int passes)
{
    // The conversion comes before the early return, so even zero passes leave the image in RGB32.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    if (passes <= 0 || w < 3 || h < 3)
        return;

    // One plane per channel, so the sums that do not depend on this row's new values
    // can be formed for the whole row at once.
    const size_t size = size_t(w) * h;
    // Nine channel values add up to at most 9 * 255 = 2295, so 16 bits hold the sums.
    std::vector<quint16> planes(3 * size);
    quint16 *red = planes.data();
    quint16 *green = red + size;
    quint16 *blue = green + size;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            red[size_t(y) * w + x] = quint16(qRed(line[x]));
            green[size_t(y) * w + x] = quint16(qGreen(line[x]));
            blue[size_t(y) * w + x] = quint16(qBlue(line[x]));
        }
    }

    // For each inner pixel: the row above (already this pass's values), the row below,
    // the pixel itself and its right neighbour (not yet). Only the left neighbour is
    // new in this row, which leaves one chain of additions per channel.
    std::vector<quint16> rest(3 * size_t(w));
    auto partialSums = [w](const quint16 *up, const quint16 *cur, quint16 *out) {
        const quint16 *down = cur + w;
        for (int x = 1; x + 1 < w; ++x)
            out[x] = quint16(up[x - 1] + up[x] + up[x + 1] + down[x - 1] + down[x] + down[x + 1] +
                             cur[x] + cur[x + 1]);
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 1; y + 1 < h; ++y) {
            const size_t row = size_t(y) * w;
            quint16 *r = red + row, *g = green + row, *b = blue + row;
            quint16 *restR = rest.data(), *restG = restR + w, *restB = restG + w;
            partialSums(r - w, r, restR);
            partialSums(g - w, g, restG);
            partialSums(b - w, b, restB);
            // Column 0 is an edge pixel that no pass changes, so it can start the chain. Each
            // result then serves as the left neighbour of the next pixel: eight values of 255 and
            // one 0 give 2040 / 9 = 226, and 226 goes into the next sum.
            unsigned leftR = r[0], leftG = g[0], leftB = b[0];
            for (int x = 1; x + 1 < w; ++x) {
                leftR = (restR[x] + leftR) / 9u;
                leftG = (restG[x] + leftG) / 9u;
                leftB = (restB[x] + leftB) / 9u;
                r[x] = quint16(leftR);
                g[x] = quint16(leftG);
                b[x] = quint16(leftB);
            }
        }
    }

    for (int y = 1; y + 1 < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const size_t row = size_t(y) * w;
        for (int x = 1; x + 1 < w; ++x)
            line[x] = qRgb(red[row + x], green[row + x], blue[row + x]);
    }
}

void BlurBitmap(QImage &image)
{
    BlurBitmap(image, 1);
}

void ResampleBitmap(QImage &image, int width, int height)
{
    const QImage source = AsRgb32(image);
    QImage result(width, height, QImage::Format_RGB32);
    const int sw = source.width();
    const int sh = source.height();
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) {
        image = result;
        return;
    }

    struct Tap
    {
        int I0, I1;
        double F;
    };
    auto taps = [](int destination, int sourceSize) {
        std::vector<Tap> t(destination);
        for (int d = 0; d < destination; ++d) {
            // The last source pixel is approached but never reached: going from 4 pixels to 8, d =
            // 7 lies at 7 * 3 / 8 = 2.625, which mixes pixels 2 and 3 with weight 0.625 on pixel
            // 3. The limit on the second index matters for a source of one pixel.
            const double s = double(d) * (sourceSize - 1) / destination;
            const int i0 = int(s);
            t[d] = {i0, std::min(i0 + 1, sourceSize - 1), s - i0};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(width, sw);
    const std::vector<Tap> ys = taps(height, sh);

    for (int y = 0; y < height; ++y) {
        const Tap &ty = ys[y];
        const auto *row0 = reinterpret_cast<const QRgb *>(source.constScanLine(ty.I0));
        const auto *row1 = reinterpret_cast<const QRgb *>(source.constScanLine(ty.I1));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Tap &tx = xs[x];
            const QRgb p00 = row0[tx.I0], p10 = row0[tx.I1], p01 = row1[tx.I0], p11 = row1[tx.I1];
            // The four weights add up to 1, so the rounded mix stays within 0 to 255.
            const double w00 = (1 - tx.F) * (1 - ty.F), w10 = tx.F * (1 - ty.F),
                         w01 = (1 - tx.F) * ty.F, w11 = tx.F * ty.F;
            auto mix = [&](int shift) {
                auto c = [shift](QRgb p) { return double((p >> shift) & 0xFF); };
                return int(std::lround(c(p00) * w00 + c(p10) * w10 + c(p01) * w01 + c(p11) * w11));
            };
            out[x] = qRgb(mix(16), mix(8), mix(0));
        }
    }
    image = result;
}

QImage RenderDottedBitmap(const QRSymbol::Matrix &matrix, int quietZone, int zoom, QColor color0,
                          QColor color1)
{
    // The extra pixel makes up for the sourceSize - 1 in ResampleBitmap, so the sampling step is
    // exactly 10 / zoom and modules stay aligned. 21 modules with a quiet zone of 4 give 291
    // pixels; at zoom 2 the target is 58 and the step 290 / 58 = 5.
    const int side = DotCell * matrix.Size + 2 * DotCell * quietZone + 1;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Opaque(color0));
    StampDots(image, matrix, quietZone, Opaque(color1));
    // The blur also pales the dots themselves; the second stamping restores their full colour and
    // leaves the halo only around them.
    BlurBitmap(image, HaloPasses);
    StampDots(image, matrix, quietZone, Opaque(color1));
    const int target = (matrix.Size + 2 * quietZone) * zoom;
    ResampleBitmap(image, target, target);
    return image;
}

void DrawOverlay(QImage &image, const QImage &overlay, int moduleCount, int zoom, bool frame,
                 QColor color0)
{
    const int W = overlay.width();
    const int H = overlay.height();
    if (W < 2 || H < 2)
        return;
    const qint64 symbolSide = qint64(moduleCount) * zoom;
    // The width times the height comes to about this area. 21 modules at zoom 2 measure 42 pixels,
    // so the area is 1764 / 10 = 176 and a square overlay becomes 13 x 13, while one of 200 x 50
    // becomes 26 x 6.
    const double area = double(symbolSide * symbolSide / 10);
    const int ow = int(std::trunc(std::sqrt(area * W / H)));
    const int oh = int(std::trunc(std::sqrt(area * H / W)));
    if (ow < 1 || oh < 1)
        return;

    QImage scaled = AsRgb32(overlay);
    ResampleBitmap(scaled, ow, oh);
    const int left = (image.width() - ow) / 2;
    const int top = (image.height() - oh) / 2;
    QPainter painter(&image);
    painter.drawImage(left, top, scaled);
    if (frame) {
        // A cosmetic pen covers the rectangle's right and bottom edge too, so the frame
        // lies on the pixels just outside the overlay and touches it on all four sides.
        painter.setPen(QPen(color0, 0));
        painter.setBrush(Qt::NoBrush);
        // For an overlay 13 pixels wide at left = 22, which fills columns 22 to 34, the frame lies
        // on columns 21 and 35.
        painter.drawRect(QRect(left - 1, top - 1, ow + 1, oh + 1));
    }
}

void DrawBorder(QImage &image, QColor color1)
{
    QImage framed(image.width() + 2, image.height() + 2, QImage::Format_RGB32);
    framed.fill(Opaque(color1));
    QPainter painter(&framed);
    painter.drawImage(1, 1, image);
    painter.end();
    image = framed;
}

namespace {

QImage Finish(QImage image, const QRSymbol::Matrix &matrix, const Style &style)
{
    // Blur runs first so that overlay and border stay sharp. The border comes last because it
    // enlarges the image and has to enclose everything else.
    BlurBitmap(image, style.Blur);
    if (style.ShowOverlay)
        DrawOverlay(image, style.Overlay, matrix.Size, style.Zoom, style.ShowOverlayBorder,
                    style.Color0);
    if (style.ShowBorder)
        DrawBorder(image, style.Color1);
    return image;
}

} // namespace

QImage SquareBitmap(const QRSymbol::Matrix &matrix, const Style &style)
{
    if (matrix.IsEmpty())
        return QImage();
    QImage image = RenderBitmap(matrix, style.QuietZone, style.Color0, style.Color1);
    return Finish(ScaleBitmap(image, style.Zoom), matrix, style);
}

QImage DottedBitmap(const QRSymbol::Matrix &matrix, const Style &style)
{
    if (matrix.IsEmpty())
        return QImage();
    return Finish(
        RenderDottedBitmap(matrix, style.QuietZone, style.Zoom, style.Color0, style.Color1), matrix,
        style);
}

} // namespace QRRender
