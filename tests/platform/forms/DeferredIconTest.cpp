#include "platform/forms/DeferredIcon.h"

#include "platform/forms/StandardIcons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QToolButton>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QImage imageOf(const QIcon &icon, int size = 16)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QIcon redSquare()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Nothing is made while the icon is only handed around; the first drawing makes it once for
// every copy, and it draws as the icon made at once would.
TEST(DeferredIcon, IsMadeOnceWhenFirstDrawn)
{
    int made = 0;
    const QIcon icon = DeferredIcon([&] {
        ++made;
        return redSquare();
    });
    QToolButton button;
    button.setIcon(icon);
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);

    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(imageOf(icon), imageOf(redSquare()));
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    button.icon().paint(&painter, QRect(0, 0, 16, 16));
    painter.end();
    EXPECT_EQ(drawn, imageOf(redSquare()));
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(made, 1);

    EXPECT_TRUE(DeferredIcon([] { return QIcon(); }).isNull());

    // An icon that is never null is not made to say so, and still draws once asked.
    int tiles = 0;
    const QIcon tile = DeferredIcon(
        [&] {
            ++tiles;
            return redSquare();
        },
        true);
    QToolButton laidOut;
    laidOut.setIcon(tile);
    laidOut.setText(QStringLiteral("F"));
    laidOut.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    (void)laidOut.sizeHint();
    EXPECT_FALSE(tile.isNull());
    EXPECT_EQ(tiles, 0);
    EXPECT_EQ(imageOf(tile), imageOf(redSquare()));
    EXPECT_EQ(tiles, 1);
}

// A picture added to one copy leaves the other copies as they were made.
TEST(DeferredIcon, APictureAddedToACopyIsThatCopysOwn)
{
    const QIcon icon = DeferredIcon(redSquare);
    QIcon changed = icon;
    QPixmap blue(32, 32);
    blue.fill(Qt::blue);
    changed.addPixmap(blue);
    EXPECT_EQ(imageOf(changed, 32).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(imageOf(icon, 32), imageOf(redSquare(), 32));
}

// The shared standard icons draw as the style's own, in both directions, and one request
// gives the same icon every time; options that say more than the direction are not deferred.
TEST(StandardIcons, DrawAsTheStylesOwn)
{
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    TStandardIcons icons;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_LineEditClearButton,
          QStyle::SP_ArrowRight, QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(which);
        const QIcon plain = icons.Icon(style.get(), which, nullptr);
        EXPECT_EQ(plain.cacheKey(), icons.Icon(style.get(), which, nullptr).cacheKey());
        EXPECT_EQ(imageOf(plain), imageOf(style->standardIcon(which)));
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            EXPECT_EQ(imageOf(icons.Icon(style.get(), which, &option)),
                      imageOf(style->standardIcon(which, &option)));
        }
    }
    // An icon not yet drawn when its style goes is the style's in use.
    auto *replaced = QStyleFactory::create(QStringLiteral("Fusion"));
    const QIcon early = icons.Icon(replaced, QStyle::SP_ToolBarHorizontalExtensionButton, nullptr);
    delete replaced;
    EXPECT_FALSE(early.isNull());
    EXPECT_EQ(imageOf(early), imageOf(QApplication::style()->standardIcon(
                                  QStyle::SP_ToolBarHorizontalExtensionButton)));

    QStyleOption plain;
    QStyleOptionButton button;
    EXPECT_TRUE(TStandardIcons::Defers(nullptr));
    EXPECT_TRUE(TStandardIcons::Defers(&plain));
    EXPECT_FALSE(TStandardIcons::Defers(&button));
}

// A symbol glyph, which only a fallback font has, on a transparent tile.
QImage glyphTile(const QString &glyph)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, glyph);
    p.end();
    return image;
}

// Made on the background thread or by a drawing that comes first, each picture is made once
// and is the picture made on the window's thread; switched off, nothing is made before the
// drawing.
TEST(IconMadeAhead, IsMadeOnceAndDrawsAsMadeOnTheWindowsThread)
{
    const QStringList glyphs{QStringLiteral("\u2699"), QStringLiteral("\u29C9"),
                             QStringLiteral("\u21C4"), QStringLiteral("+")};
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead);
        SetIconsMadeAhead(ahead);
        std::vector<std::unique_ptr<std::atomic<int>>> made;
        QList<QIcon> icons;
        // Many, so that some are drawn before the thread has come to them.
        for (int copy = 0; copy < 20; ++copy) {
            for (const QString &glyph : glyphs) {
                auto &count = *made.emplace_back(std::make_unique<std::atomic<int>>(0));
                icons.append(IconMadeAhead([&count, glyph] {
                    ++count;
                    return glyphTile(glyph);
                }));
            }
        }
        if (!ahead) {
            for (const auto &count : made)
                EXPECT_EQ(count->load(), 0);
        }
        for (qsizetype i = icons.size() - 1; i >= 0; --i) {
            EXPECT_FALSE(icons[i].isNull());
            EXPECT_EQ(imageOf(icons[i], 24),
                      glyphTile(glyphs[i % glyphs.size()]).convertToFormat(QImage::Format_ARGB32));
        }
        SetIconsMadeAhead(false);
        for (const auto &count : made)
            EXPECT_EQ(count->load(), 1);
    }
}

} // namespace
