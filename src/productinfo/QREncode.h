#pragma once

#include "productinfo/QRSymbol.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QPainter;
namespace QRRender {
struct Style;
}

// A picture control that receives a copy of each new QR symbol. Windows wrap their
// image widget in one of these.
class TQRImageTarget : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void AssignPicture(const QImage &picture) = 0;
    virtual void ClearPicture() = 0;
};

// Turns QRText into a QR Code symbol (byte mode, error-correction level H, versions 1
// to 40) and renders it twice: square modules and round dots. Every property change
// rebuilds the symbol at once. A text that gives no symbol (empty, or longer than
// version 40 holds) leaves both bitmaps empty and Version 0, so nobody shows or copies
// the code of an earlier text.
class TQRBarcode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QImage Overlay READ Overlay WRITE SetOverlay)
    Q_PROPERTY(int Version READ Version WRITE SetVersion)
    Q_PROPERTY(int QuietZone READ QuietZone WRITE SetQuietZone)
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(int Blur READ Blur WRITE SetBlur)
    Q_PROPERTY(QColor Color0 READ Color0 WRITE SetColor0)
    Q_PROPERTY(QColor Color1 READ Color1 WRITE SetColor1)
    Q_PROPERTY(bool ShowBorder READ ShowBorder WRITE SetShowBorder)
    Q_PROPERTY(bool ShowOverlayBorder READ ShowOverlayBorder WRITE SetShowOverlayBorder)
    Q_PROPERTY(bool ShowOverlay READ ShowOverlay WRITE SetShowOverlay)
    Q_PROPERTY(bool AutoVersion READ AutoVersion WRITE SetAutoVersion)
    Q_PROPERTY(bool DottedQR READ DottedQR WRITE SetDottedQR)
    Q_PROPERTY(TQRImageTarget *QRImage READ QRImage WRITE SetQRImage)
    Q_PROPERTY(QString QRText READ QRText WRITE SetQRText)

public:
    static constexpr int MaxQuietZone = 10;
    static constexpr int MaxBlur = 10;
    static constexpr int MaxZoom = 100;

    explicit TQRBarcode(QObject *owner = nullptr);

    const QImage &Overlay() const { return FOverlay; }
    // Version of the current symbol, 0 when there is none.
    int Version() const { return FVersion; }
    int QuietZone() const { return FQuietZone; }
    int Zoom() const { return FZoom; }
    int Blur() const { return FBlur; }
    QColor Color0() const { return FColor0; }
    QColor Color1() const { return FColor1; }
    bool ShowBorder() const { return FShowBorder; }
    bool ShowOverlayBorder() const { return FShowOverlayBorder; }
    bool ShowOverlay() const { return FShowOverlay; }
    bool AutoVersion() const { return FAutoVersion; }
    bool DottedQR() const { return FDottedQR; }
    TQRImageTarget *QRImage() const { return FQRImage; }
    const QString &QRText() const { return FQRText; }

    // Each setter does nothing for the current value, else stores it (clamped where
    // the property has a range) and rebuilds the symbol.
    void SetOverlay(const QImage &overlay);
    void SetVersion(int version); // the requested version, 1 to 40
    void SetQuietZone(int modules);
    void SetZoom(int zoom);
    void SetBlur(int passes);
    void SetColor0(QColor color);
    void SetColor1(QColor color);
    void SetShowBorder(bool show);
    void SetShowOverlayBorder(bool show);
    void SetShowOverlay(bool show);
    void SetAutoVersion(bool automatic);
    void SetDottedQR(bool dotted);
    // The previously linked image's picture is cleared. The link is dropped by itself
    // when the image is destroyed.
    void SetQRImage(TQRImageTarget *image);
    void SetQRText(const QString &text);

    // Rebuilds the symbol from QRText and renders it; then hands the bitmap to the
    // linked image and raises OnQRGenerated.
    void GenerateQR();
    // GenerateQR, then draws the square-module bitmap with its top left at (X, Y).
    void QRDrawCanvas(int X, int Y, QPainter &canvas);
    // The dotted bitmap when DottedQR is set, else the square one; empty when there is
    // no symbol. Stays owned by the component.
    const QImage &GetQRBitmap() const;

    const QImage &SquareBitmap() const { return FBitmap; }
    const QImage &DottedBitmap() const;
    // Mask of the current symbol, -1 when there is none.
    int Mask() const { return FSymbol.Mask; }

signals:
    void OnQRGenerated(TQRBarcode *Sender);

private:
    // Stores a changed value and rebuilds the symbol.
    template <typename T> void Assign(T &field, const T &value);
    QRRender::Style CurrentStyle() const;

    QImage FOverlay;
    int FVersion = 0;          // effective
    int FRequestedVersion = 0; // what Version writes
    int FQuietZone = 4;
    int FZoom = 2;
    int FBlur = 0;
    QColor FColor0 = Qt::white;
    QColor FColor1 = Qt::black;
    bool FShowBorder = false;
    bool FShowOverlayBorder = false;
    bool FShowOverlay = false;
    bool FAutoVersion = true;
    bool FDottedQR = false;
    QPointer<TQRImageTarget> FQRImage;
    QString FQRText;

    QRSymbol::Symbol FSymbol;
    QImage FBitmap;
    // The dotted rendering costs far more than the square one and is seldom shown, so
    // it is made from the kept symbol when first asked for.
    mutable QImage FDottedBitmap;
    mutable bool FDottedStale = false;
};
