// The QR-code component's text: any text (the article's links and codes come from the
// catalogue and from what the user types) gives a symbol that fits, or none.
// Input: one byte that requests a version (0 or above 40: automatic), then the text. The
// dotted style only draws the same symbol another way, at a cost unrelated to the text.
#include "FuzzSupport.h"
#include "productinfo/QREncode.h"
#include "productinfo/QRSymbol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int version = data[0] <= 40 ? data[0] : 0;
    const QString text = QString::fromUtf8(Fuzz::Bytes(data + 1, size - 1));

    TQRBarcode qr;
    if (version > 0) {
        qr.SetAutoVersion(false);
        qr.SetVersion(version);
    }
    qr.SetQRText(text);

    const int needed = QRSymbol::SelectVersion(QRSymbol::PrepareText(text).size());
    Fuzz::Check(qr.Version() >= needed && qr.Version() <= 40, "the version holds the text");
    Fuzz::Check(needed != 0 || qr.Version() == 0, "no symbol without a text that fits");
    const QImage &bitmap = qr.GetQRBitmap();
    Fuzz::Check(bitmap.isNull() == (qr.Version() == 0), "a bitmap exactly with a symbol");
    if (qr.Version() > 0) {
        const int side = (17 + 4 * qr.Version() + 2 * qr.QuietZone()) * qr.Zoom();
        Fuzz::Check(bitmap.width() == side && bitmap.height() == side, "the bitmap's size");
    }
    return 0;
}
