/*
 * Computes the scale and sizes of the preview and paints several captioned pictures into one
 * image. LeafPreviewSize gets its scale from the zoom position through ZoomPictureScale, while
 * BuildPictureCollage takes the scale as a parameter and multiplies it by the DPI factor. Picture
 * lengths go through one rounding helper, so the collage's cells and the pictures drawn in them
 * agree to the pixel. Nothing is kept between calls.
 */
#include "core/TreePreview.h"

#include "platform/TColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TreePreview {

namespace {
constexpr QColor kGridColour = ColorFromTColor(0x00DCDCDC);
constexpr QColor kStarredColour = ColorFromTColor(0x00DC9100);
constexpr int kCaptionInset = 4;

int roundedScale(int length, double factor)
{
    return static_cast<int>(std::lround(length * factor));
}
} // namespace

double ZoomPictureScale(int zoom)
{
    // Each zoom step adds 100/11 percentage points to a base of 50, and 0.3 scales the result:
    // zoom 12 gives (100 + 50) / 100 * 0.3 = 0.45, zoom 1 gives 0.15.
    return ((zoom - 1) * 100.0 / 11.0 + 50.0) / 100.0 * 0.3;
}

int MaxScaledWidth(const QList<QImage> &pictures, double scale)
{
    if (pictures.isEmpty() || scale <= 0)
        return 0;
    int widest = 1;
    for (const QImage &p : pictures)
        widest = std::max(widest, roundedScale(p.width(), scale));
    return widest;
}

int CollageColumns(int maxColumns, int cellWidth, int available)
{
    if (maxColumns <= 0 || cellWidth <= 0)
        return 1;
    return std::min(std::max(available / cellWidth, 1), maxColumns);
}

QImage BuildPictureCollage(const QList<QImage> &pictures, int columns, const QStringList &captions,
                           double scale, double dpiScale, int zoom, const QFont &captionFont)
{
    if (pictures.isEmpty() || columns <= 0 || scale <= 0)
        return QImage();
    const double f = scale * dpiScale;
    // The width has a floor that grows with the zoom, so narrow pictures still leave room for a
    // caption. The height has none and stays 0 when every picture's height rounds to 0.
    int cellWidth = 20 * zoom;
    int cellHeight = 0;
    for (const QImage &p : pictures) {
        cellWidth = std::max(cellWidth, roundedScale(p.width(), f));
        cellHeight = std::max(cellHeight, roundedScale(p.height(), f));
    }
    const int count = static_cast<int>(pictures.size());
    // Fewer pictures than columns leave no empty columns. Rows round up: 7 pictures in 3 columns
    // need (7 + 2) / 3 = 3.
    const int used = std::min(columns, count);
    const int rows = (count + used - 1) / used;
    if (cellWidth <= 0 || cellHeight <= 0)
        return QImage();

    QImage collage(used * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    collage.fill(Qt::white);
    QPainter painter(&collage);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = captionFont;
    font.setPointSize(zoom);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QRect cell((i % used) * cellWidth, (i / used) * cellHeight, cellWidth, cellHeight);
        const QImage &p = pictures[i];
        const QSize size(roundedScale(p.width(), f), roundedScale(p.height(), f));
        QRect target(QPoint(0, 0), size);
        target.moveCenter(cell.center());
        painter.drawImage(target, p);

        // A caption list shorter than the picture list is allowed: value() gives an empty string
        // past its end.
        const QString caption = captions.value(i);
        if (caption.isEmpty())
            continue;
        const QRect box =
            cell.adjusted(kCaptionInset, kCaptionInset, -kCaptionInset, -kCaptionInset);
        const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        painter.setPen(Qt::white);
        for (const QPoint d : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
            painter.drawText(box.translated(d), flags, caption);
        painter.setPen(caption.endsWith(u'\u2605') ? kStarredColour : QColor(Qt::black));
        painter.drawText(box, flags, caption);
    }
    // Drawn last so that no picture or caption covers the lines.
    painter.setPen(kGridColour);
    for (int c = 1; c < used; ++c)
        painter.drawLine(c * cellWidth, 0, c * cellWidth, collage.height() - 1);
    for (int r = 1; r < rows; ++r)
        painter.drawLine(0, r * cellHeight, collage.width() - 1, r * cellHeight);
    return collage;
}

TLeafPreviewSize LeafPreviewSize(QSize picture, int zoom, double dpiScale)
{
    TLeafPreviewSize s;
    const double scale = ZoomPictureScale(zoom);
    // A 400 x 300 picture at zoom 12 and DPI factor 1 gets width max(180, 180) = 180, panel max(60
    // + 180, 240) = 240 and height 180 * 300 / 400 = 135. The height follows the final width, so a
    // small picture is enlarged in proportion.
    s.PictureWidth = std::max(roundedScale(picture.width(), scale), zoom * 15);
    s.PanelWidth =
        std::max(static_cast<int>(std::lround(5 * dpiScale * zoom + s.PictureWidth)), zoom * 20);
    s.PictureHeight = picture.width() == 0
                          ? s.PictureWidth
                          : static_cast<int>(std::lround(static_cast<double>(s.PictureWidth) *
                                                         picture.height() / picture.width()));
    // A tall picture is limited to a square panel: 100 x 400 in the same setting would be 720 high
    // and gets 240.
    s.PictureHeight = std::min(s.PictureHeight, s.PanelWidth);
    return s;
}

QString LastWord(const QString &caption)
{
    // A caption without a blank comes back whole; one that ends with a blank gives an empty
    // string.
    return caption.section(u' ', -1);
}

QString EllipsisText(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace TreePreview
