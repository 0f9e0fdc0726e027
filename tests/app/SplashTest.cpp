#include "app/Splash.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The logo, drawn on another core, is in place once the splash is shown: the blue field with
// the white letter on white.
TEST(Splash, ShowsItsLogoOnceShown)
{
    TSplashScreen splash;
    splash.show();
    const QImage logo = splash.ImageLogo->pixmap().toImage();
    ASSERT_EQ(logo.size(), QSize(256, 256));
    EXPECT_EQ(QColor(logo.pixel(2, 2)), QColor(Qt::white));
    EXPECT_EQ(QColor(logo.pixel(60, 50)), QColor(0x00, 0x91, 0xDC));
    int letter = 0;
    for (int y = 45; y < 155; ++y)
        for (int x = 53; x < 203; ++x)
            letter += QColor(logo.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(letter, 500);
    splash.hide();
}

} // namespace
