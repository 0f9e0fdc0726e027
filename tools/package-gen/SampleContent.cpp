/*
 * Produces complete PDF and image files as byte arrays in memory and leaves storing them to the
 * caller. The PDF is put together by hand from five numbered objects and a table of their byte
 * offsets. The pictures are painted on a QImage and encoded through a buffer. What varies between
 * two pictures of one size comes from the name, by way of a hash with a fixed salt per use.
 */
#include "SampleContent.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <vector>

namespace {

// Parentheses delimit a PDF string and the backslash escapes, so all three need a backslash in
// front: a(b) becomes (a\(b\)).
QByteArray pdfString(const QString &text)
{
    QByteArray out = "(";
    for (char c : text.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// FNV-1a over the name's UTF-16 units: Qt's string hash takes a seed of the process as
// well, so it differs from run to run.
quint32 stableHash(const QString &name, quint32 salt)
{
    // The salt changes the starting value, so the colour and the piston position get different
    // numbers from one name. The unsigned product wraps at 32 bits, which the hash relies on.
    quint32 h = 2166136261u ^ salt;
    for (const QChar c : name)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// A stable colour per name, so a picture looks the same in every build.
QColor tint(const QString &name)
{
    // The remainder is a hue from 0 to 359, the range fromHsv accepts. Saturation and brightness
    // are fixed, which keeps the colours pale enough for dark outlines.
    return QColor::fromHsv(static_cast<int>(stableHash(name, 7) % 360), 90, 225);
}

} // namespace

QByteArray SampleContent::Pdf(const QStringList &lines)
{
    // The text starts at 72, 770 in points from the lower left corner, and T* moves down by the
    // leading of 20, so the third line sits at 730.
    QByteArray content = "BT /F1 16 Tf 72 770 Td 20 TL\n";
    for (const QString &line : lines)
        content += pdfString(line) + " Tj T*\n";
    content += "ET\n";

    // Entry i becomes object i + 1, and the references such as "4 0 R" count on this order. The
    // content is built beforehand because object 4 states its length.
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    // The four bytes above 127 in the second line mark the file as binary for programs that would
    // otherwise treat it as text.
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (int i = 0; i < 5; ++i) {
        // Taken before the object is appended, as the table must give the position of the object's
        // first byte.
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list, which makes six entries for five objects. Every entry
    // must be exactly 20 bytes, including the blank before the line feed.
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray SampleContent::ProductPicture(const QString &name, int width, int height,
                                         const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill has to come before any painting.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = tint(name);
    // A cylinder: barrel, end caps and a piston rod.
    const QRectF barrel(width * 0.18, height * 0.32, width * 0.56, height * 0.36);
    // The line width grows with the picture but stays at least 1: about 2.5 at a width of 378, and
    // 1 at a width of 30.
    p.setPen(QPen(body.darker(160), std::max(1.0, width / 150.0)));
    p.setBrush(body);
    p.drawRoundedRect(barrel, width * 0.02, width * 0.02);
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(barrel.left() - width * 0.04, barrel.top() - height * 0.03, width * 0.05,
                      barrel.height() + height * 0.06));
    p.drawRect(QRectF(barrel.right() - width * 0.01, barrel.top() - height * 0.03, width * 0.05,
                      barrel.height() + height * 0.06));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(barrel.right() + width * 0.04, height * 0.47, width * 0.16, height * 0.06));
    // Small pictures go without the name: at a height of 30 the font would be 2 pixels high.
    // Drawing text needs a running QGuiApplication.
    if (width >= 100) {
        p.setPen(Qt::black);
        QFont font = p.font();
        font.setPixelSize(height / 12);
        p.setFont(font);
        p.drawText(QRectF(0, height * 0.78, width, height * 0.2), Qt::AlignCenter, name);
    }
    // The painter must let go of the image before it is encoded.
    p.end();
    return encode(image, format);
}

QByteArray SampleContent::SymbolPicture(const QString &name, int width, int height,
                                        const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, std::max(1.0, width / 120.0)));
    // A double-acting cylinder symbol: a box, a piston line and the rod.
    const QRectF box(width * 0.15, height * 0.3, width * 0.5, height * 0.35);
    p.drawRect(box);
    // The remainder runs from 0 to 39, so the piston stands between 0.30 and 0.69 of the box width
    // and stays clear of both ends. A remainder of 20 puts it in the middle.
    const qreal piston = box.left() + box.width() * (0.3 + (stableHash(name, 3) % 40) / 100.0);
    p.drawLine(QPointF(piston, box.top()), QPointF(piston, box.bottom()));
    p.drawLine(QPointF(piston, box.center().y()), QPointF(width * 0.85, box.center().y()));
    // The two ports, a tenth of the box width in from either end, run from the box down to 0.85 of
    // the height.
    p.drawLine(QPointF(box.left() + box.width() * 0.1, box.bottom()),
               QPointF(box.left() + box.width() * 0.1, height * 0.85));
    p.drawLine(QPointF(box.right() - box.width() * 0.1, box.bottom()),
               QPointF(box.right() - box.width() * 0.1, height * 0.85));
    p.end();
    return encode(image, format);
}
