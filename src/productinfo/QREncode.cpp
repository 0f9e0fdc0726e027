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
    if (&overlay == &FOverlay)
        return;
    FOverlay = overlay;
    GenerateQR();
}

void TQRBarcode::SetVersion(int version)
{
    version = std::clamp(version, QRTables::MinVersion, QRTables::MaxVersion);
    if (version == FRequestedVersion)
        return;
    FRequestedVersion = version;
    GenerateQR();
}

void TQRBarcode::SetQuietZone(int modules)
{
    modules = std::clamp(modules, 0, MaxQuietZone);
    if (modules == FQuietZone)
        return;
    FQuietZone = modules;
    GenerateQR();
}

void TQRBarcode::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, MaxZoom);
    if (zoom == FZoom)
        return;
    FZoom = zoom;
    GenerateQR();
}

void TQRBarcode::SetBlur(int passes)
{
    passes = std::clamp(passes, 0, MaxBlur);
    if (passes == FBlur)
        return;
    FBlur = passes;
    GenerateQR();
}

void TQRBarcode::SetColor0(QColor color)
{
    if (color == FColor0)
        return;
    FColor0 = color;
    GenerateQR();
}

void TQRBarcode::SetColor1(QColor color)
{
    if (color == FColor1)
        return;
    FColor1 = color;
    GenerateQR();
}

void TQRBarcode::SetShowBorder(bool show)
{
    if (show == FShowBorder)
        return;
    FShowBorder = show;
    GenerateQR();
}

void TQRBarcode::SetShowOverlayBorder(bool show)
{
    if (show == FShowOverlayBorder)
        return;
    FShowOverlayBorder = show;
    GenerateQR();
}

void TQRBarcode::SetShowOverlay(bool show)
{
    if (show == FShowOverlay)
        return;
    FShowOverlay = show;
    GenerateQR();
}

void TQRBarcode::SetAutoVersion(bool automatic)
{
    if (automatic == FAutoVersion)
        return;
    FAutoVersion = automatic;
    GenerateQR();
}

void TQRBarcode::SetDottedQR(bool dotted)
{
    if (dotted == FDottedQR)
        return;
    FDottedQR = dotted;
    GenerateQR();
}

void TQRBarcode::SetQRImage(TQRImageTarget *image)
{
    if (image == FQRImage)
        return;
    if (FQRImage)
        FQRImage->ClearPicture();
    FQRImage = image;
    GenerateQR();
}

void TQRBarcode::SetQRText(const QString &text)
{
    if (text == FQRText)
        return;
    FQRText = text;
    GenerateQR();
}

void TQRBarcode::GenerateQR()
{
    const QByteArray bytes = QRSymbol::PrepareText(FQRText);
    const int selected = QRSymbol::SelectVersion(bytes.size());
    if (FAutoVersion || FRequestedVersion < selected || selected == 0)
        FRequestedVersion = selected;
    FVersion = FRequestedVersion;

    FSymbol = FVersion == 0 ? QRSymbol::Symbol() : QRSymbol::Encode(bytes, FVersion);
    FDottedBitmap = QImage();
    FDottedStale = false;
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
