/*
 * Maps button names to glyphs and paints a glyph as a 24 by 24 tile. One constant table serves
 * both the list of names and the lookup, so a new row extends both together. Tile does not paint
 * itself: it hands the painting to IconMadeAhead as a function that owns its inputs.
 */
#include "core/forms/ActionIcons.h"

#include "platform/forms/DeferredIcon.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <utility>

namespace ActionIcons {

namespace {

using Entry = std::pair<QStringView, QStringView>;

// Glyphs of the standard symbol fonts (DejaVu, Symbola) that the setup installs.
constexpr std::array<Entry, 20> kGlyphs{{
    {u"BtnAddToPartsList", u"+"},
    {u"BtnAdd2Basket", u"\u20AC"},
    {u"ButtonAdd2Sorvane", u"S"},
    {u"BtnCopyAll", u"\u29C9"},
    {u"BtnCAD", u"\u25E7"},
    {u"BtnDocumentation", u"\u25A4"},
    {u"BtnDataSheet", u"\u2263"},
    {u"BtnRelDataSheet", u"\u2714"},
    {u"BtnUserManual", u"?"},
    {u"BtnSpareParts", u"\u2699"},
    {u"BtnAccessories", u"\u229E"},
    {u"BtnRevAccessories", u"\u229F"},
    {u"BtnExchangeInPartslist", u"\u21C4"},
    {u"BtnInsertAfterInPartslist", u"\u25BC"},
    {u"BtnInsertBeforeInPartslist", u"\u25B2"},
    // The parts-list window's bottom panel.
    {u"ButtonLoadPL", u"\u21A5"},
    {u"ButtonSavePL", u"\u21A7"},
    {u"ButtonSaveVarkoFormat", u"\u2261"},
    {u"ButtonICCheck", u"\u2713"},
    {u"BtnAdd2MyProjects", u"\u2605"},
}};

QImage paintTile(const QString &glyph, bool on)
{
    // A QImage, not a QPixmap, because an image may be painted outside the GUI thread.
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0xD6, 0xEC, 0xFA) : QColor(0xE6, 0xE6, 0xE6));
    // Inset by one pixel so that the smoothed edge is not cut off at the image border.
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(on ? QColor(0x00, 0x5A, 0x8C) : QColor(0x99, 0x99, 0x99));
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, glyph);
    // Drawn after the glyph, so that the red stroke lies on top of it.
    if (!on) {
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
        p.drawLine(QPointF(5, 19), QPointF(19, 5));
    }
    // Ends painting while the image is still in place; otherwise the painter would still be active
    // on it when it is returned.
    p.end();
    return image;
}

} // namespace

const QStringList &TextlessButtonNames()
{
    // Built once, at the first call, in table order; later calls return the same list.
    static const QStringList all = [] {
        QStringList out;
        for (const Entry &e : kGlyphs)
            out.append(e.first.toString());
        return out;
    }();
    return all;
}

QString GlyphFor(QStringView objectName)
{
    // The names are compared exactly, including upper and lower case.
    for (const Entry &e : kGlyphs) {
        if (e.first == objectName)
            return e.second.toString();
    }
    return QString();
}

QIcon Tile(const QString &glyph, bool on)
{
    if (glyph.isEmpty())
        return QIcon();
    // Painted away from the window's thread: a symbol glyph is found through the fallback
    // fonts, whose loading the window's first drawing need not wait for.
    return IconMadeAhead([glyph, on] { return paintTile(glyph, on); });
}

} // namespace ActionIcons
