#include "app/FontFallbacksWarmUp.h"

#include <QFontInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using FontFallbacksWarmUp::TFaceRequest;

QString faceOf(const TFaceRequest &request)
{
    return QFontInfo(FontOf(request)).family();
}

// A face worked out on the other thread is the one the window's thread picks by itself: two
// faces that are not installed, asked for alike, one of them worked out first elsewhere; and
// a list of faces whose first is not installed.
TEST(FontFallbacksWarmUp, TheWindowThreadGetsTheFaceItWouldPickItself)
{
    struct TCase
    {
        TFaceRequest Cold, Warm;
    };
    const std::vector<TCase> cases = {
        {{{QStringLiteral("Cold Face Not Installed")}, QFont::SansSerif, false},
         {{QStringLiteral("Warm Face Not Installed")}, QFont::SansSerif, false}},
        {{{QStringLiteral("Cold Serif Not Installed")}, QFont::Serif, true},
         {{QStringLiteral("Warm Serif Not Installed")}, QFont::Serif, true}},
        {{{QStringLiteral("Cold Face Not Installed"), QStringLiteral("DejaVu Serif")}},
         {{QStringLiteral("Warm Face Not Installed"), QStringLiteral("DejaVu Serif")}}},
    };
    for (const TCase &c : cases) {
        const QString cold = faceOf(c.Cold);
        QThread *other = QThread::create([&c] { FontFallbacksWarmUp::WorkOut({c.Warm}); });
        other->start();
        ASSERT_TRUE(other->wait(10000));
        delete other;
        EXPECT_FALSE(cold.isEmpty());
        EXPECT_EQ(faceOf(c.Warm), cold) << c.Warm.Families.join(u',').toStdString();
    }
}

// What decides a font's stand-ins is kept: its faces, its kind and its slant.
TEST(FontFallbacksWarmUp, ARequestKeepsWhatDecidesTheStandIns)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::Monospace);
    f.setItalic(true);
    const QFont again = FontOf(FontFallbacksWarmUp::RequestOf(f));
    EXPECT_EQ(again.families(), f.families());
    EXPECT_EQ(again.styleHint(), QFont::Monospace);
    EXPECT_TRUE(again.italic());
}

} // namespace
