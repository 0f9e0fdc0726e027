/*
 * Keeps the text and settings of a QR code and turns them into bitmaps. Setters clamp where a
 * range applies and end in GenerateQR, which settles the version, encodes the text, renders the
 * square bitmap at once and only marks the dotted one as stale. DottedBitmap renders that one
 * later from the kept symbol, so symbol and stale flag have to change together.
 */
#include "productinfo/QREncode.h"

#include "productinfo/QRRender.h"
#include "productinfo/QRTables.h"

#include <QPainter>
#include <algorithm>

TQRBarcode::TQRBarcode(QObject *owner) : QObject(owner)
{
    FRequestedVersion = FVersion = QRSymbol::SelectVersion(QRSymbol::PrepareText(FQRText).size());
}

QRRender::Style TQRBarcode::CurrentStyle() const
{
    QRRender::Style style;
    style.QuietZone = FQuietZone;
    style.Zoom = FZoom;
    style.Blur = FBlur;
    style.Color0 = FColor0;
    style.Color1 = FColor1;
    style.ShowBorder = FShowBorder;
    style.ShowOverlay = FShowOverlay;
    style.ShowOverlayBorder = FShowOverlayBorder;
    style.Overlay = FOverlay;
    return style;
}

void TQRBarcode::SetOverlay(const QImage &overlay)
{
    // Image contents aren't compared, so an equal picture in another QImage still causes a
    // rebuild.
    if (&overlay == &FOverlay)
        return;
    FOverlay = overlay;
    GenerateQR();
}

template <typename T> void TQRBarcode::Assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    GenerateQR();
}

void TQRBarcode::SetVersion(int version)
{
    Assign(FRequestedVersion, std::clamp(version, QRTables::MinVersion, QRTables::MaxVersion));
}

void TQRBarcode::SetQuietZone(int modules)
{
    Assign(FQuietZone, std::clamp(modules, 0, MaxQuietZone));
}

void TQRBarcode::SetZoom(int zoom)
{
    Assign(FZoom, std::clamp(zoom, 1, MaxZoom));
}

void TQRBarcode::SetBlur(int passes)
{
    Assign(FBlur, std::clamp(passes, 0, MaxBlur));
}

void TQRBarcode::SetColor0(QColor color)
{
    Assign(FColor0, color);
}

void TQRBarcode::SetColor1(QColor color)
{
    Assign(FColor1, color);
}

void TQRBarcode::SetShowBorder(bool show)
{
    Assign(FShowBorder, show);
}

void TQRBarcode::SetShowOverlayBorder(bool show)
{
    Assign(FShowOverlayBorder, show);
}

void TQRBarcode::SetShowOverlay(bool show)
{
    Assign(FShowOverlay, show);
}

void TQRBarcode::SetAutoVersion(bool automatic)
{
    Assign(FAutoVersion, automatic);
}

void TQRBarcode::SetDottedQR(bool dotted)
{
    Assign(FDottedQR, dotted);
}

void TQRBarcode::SetQRImage(TQRImageTarget *image)
{
    if (image == FQRImage)
        return;
    // The old target has to be cleared while FQRImage still points to it.
    if (FQRImage)
        FQRImage->ClearPicture();
    FQRImage = image;
    GenerateQR();
}

void TQRBarcode::SetQRText(const QString &text)
{
    Assign(FQRText, text);
}

void TQRBarcode::GenerateQR()
{
    const QByteArray bytes = QRSymbol::PrepareText(FQRText);
    const int selected = QRSymbol::SelectVersion(bytes.size());
    // The request is overwritten when the text needs more room. With AutoVersion off, a request of
    // 3 for a text that needs 5 becomes 5 and stays 5 for shorter texts after it.
    if (FAutoVersion || FRequestedVersion < selected || selected == 0)
        FRequestedVersion = selected;
    FVersion = FRequestedVersion;

    FSymbol = FVersion == 0 ? QRSymbol::Symbol() : QRSymbol::Encode(bytes, FVersion);
    FDottedBitmap = QImage();
    FDottedStale = false;
    // The stale flag is already down here, so DottedBitmap returns the empty image instead of
    // rendering one, and OnQRGenerated isn't raised.
    if (FSymbol.Version == 0) {
        FVersion = 0;
        FBitmap = QImage();
        if (FQRImage)
            FQRImage->ClearPicture();
        return;
    }

    FBitmap = QRRender::SquareBitmap(FSymbol.Modules, CurrentStyle());
    FDottedStale = true;

    if (FQRImage)
        FQRImage->AssignPicture(GetQRBitmap());
    emit OnQRGenerated(this);
}

// Runs GenerateQR in full, so a draw also reassigns the linked image and raises OnQRGenerated; a
// slot on that signal must not draw through this method, or the two would recurse.
void TQRBarcode::QRDrawCanvas(int X, int Y, QPainter &canvas)
{
    GenerateQR();
    if (!FBitmap.isNull())
        canvas.drawImage(X, Y, FBitmap);
}

const QImage &TQRBarcode::DottedBitmap() const
{
    if (FDottedStale) {
        FDottedBitmap = QRRender::DottedBitmap(FSymbol.Modules, CurrentStyle());
        FDottedStale = false;
    }
    return FDottedBitmap;
}

const QImage &TQRBarcode::GetQRBitmap() const
{
    return FDottedQR ? DottedBitmap() : FBitmap;
}
