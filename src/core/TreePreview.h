#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The picture preview beside the product tree: its scale, the collage of a heading's
// pictures and the size of a leaf's single picture.
namespace TreePreview {

// The picture scale of a zoom position (6..18): 0.45 at the default 12.
double ZoomPictureScale(int zoom);
// The largest scaled picture width, at least 1; 0 without pictures or with no scale.
int MaxScaledWidth(const QList<QImage> &pictures, double scale);
// How many columns of the cell width fit into the room, 1..maxColumns; 1 when the first two
// are not positive.
int CollageColumns(int maxColumns, int cellWidth, int available);

// The pictures side by side, row by row, each centred in its cell with its caption over it
// (a white halo, then black, or blue for a starred caption) and grey lines between the
// cells. A null image when there is nothing to draw.
QImage BuildPictureCollage(const QList<QImage> &pictures, int columns, const QStringList &captions,
                           double scale, double dpiScale, int zoom, const QFont &captionFont);

// The single picture of a leaf: picture width w and the panel's width and picture height.
struct TLeafPreviewSize
{
    int PictureWidth = 0;
    int PanelWidth = 0;
    int PictureHeight = 0;
};
TLeafPreviewSize LeafPreviewSize(QSize picture, int zoom, double dpiScale);

// The last blank-separated word of a caption.
QString LastWord(const QString &caption);
// The text as it fits the width, cut at the end with an ellipsis when it does not.
QString EllipsisText(const QString &text, const QFont &font, int width);

} // namespace TreePreview
