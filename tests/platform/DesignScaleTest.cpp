#include "platform/DesignScale.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(DesignScale, TheLargerRatioOfWidthAndHeightWins)
{
    EXPECT_DOUBLE_EQ(DesignScale::For(6, 16), 1.0);    // the design font itself
    EXPECT_DOUBLE_EQ(DesignScale::For(7.5, 16), 1.25); // wider characters
    EXPECT_DOUBLE_EQ(DesignScale::For(6, 20), 1.25);   // taller lines
    EXPECT_DOUBLE_EQ(DesignScale::For(4.5, 12), 1.0);  // a smaller font keeps the sizes
    EXPECT_DOUBLE_EQ(DesignScale::For(0, 16), 1.0);    // no metrics: unscaled
}

TEST(DesignScale, StoredWidthsReadBackUnchanged)
{
    // A width from a settings file, laid out and stored again, is the same number.
    for (double scale : {1.0, 1.17, 1.25, 1.5, 2.0}) {
        for (int design = 0; design <= 1000; ++design)
            ASSERT_EQ(DesignScale::ToDesign(DesignScale::ToPixels(design, scale), scale), design)
                << scale << ' ' << design;
    }
    EXPECT_EQ(DesignScale::ToPixels(100, 1.25), 125);
    EXPECT_EQ(DesignScale::ToDesign(125, 1.25), 100);
}

TEST(DesignScale, MeasuredFromTheFontFamilyAtTheDesignSize)
{
    // The scale does not depend on the size the font is asked for in.
    QFont small;
    small.setPointSize(6);
    QFont large = small;
    large.setPointSize(20);
    EXPECT_DOUBLE_EQ(DesignScale::ForFont(small), DesignScale::ForFont(large));
    EXPECT_GT(DesignScale::ForFont(small), 0.5);
}

QFont fontOf(const QString &family, int pointSize, bool bold)
{
    QFont f(family, pointSize);
    f.setBold(bold);
    return f;
}

void measureOnAnotherThread(const QFont &font)
{
    const QString key = font.toString();
    QThread *other = QThread::create([key] { DesignScale::MeasureAhead(key); });
    other->start();
    other->wait();
    delete other;
}

TEST(DesignScale, AScaleMeasuredAheadIsTheWindowThreadsOwnAndOnlyForItsFont)
{
    // The worker's font is made from the description alone: its scale must be the one the
    // window's thread measures, in narrow and wide faces, bold, and at any size asked for.
    for (const QFont &font : {QFont(), fontOf(QStringLiteral("Liberation Sans"), 9, false),
                              fontOf(QStringLiteral("DejaVu Sans"), 12, true),
                              fontOf(QStringLiteral("DejaVu Serif"), 7, false)}) {
        measureOnAnotherThread(font);
        EXPECT_DOUBLE_EQ(DesignScale::TakeAhead(font), DesignScale::ForFont(font))
            << font.toString().toStdString();
        EXPECT_EQ(DesignScale::TakeAhead(font), 0.0) << "taken once";
    }
    // Another font than the one measured takes nothing: another family, size or weight.
    const QFont measured = fontOf(QStringLiteral("DejaVu Sans"), 9, false);
    for (const QFont &other : {fontOf(QStringLiteral("Liberation Sans"), 9, false),
                               fontOf(QStringLiteral("DejaVu Sans"), 10, false),
                               fontOf(QStringLiteral("DejaVu Sans"), 9, true)}) {
        measureOnAnotherThread(measured);
        EXPECT_EQ(DesignScale::TakeAhead(other), 0.0) << other.toString().toStdString();
    }
    (void)DesignScale::TakeAhead(measured);
}

} // namespace
