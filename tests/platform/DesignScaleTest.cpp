#include "platform/DesignScale.h"

#include <QGuiApplication>
#include <QThreadPool>
#include <QtConcurrent>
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

TEST(DesignScale, MeasuredOnAnotherThreadAsOnTheWindowThread)
{
    // A font of the worker's own, made from the description, gives the same scale.
    QFont bold;
    bold.setBold(true);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    QFont serif(QStringLiteral("Serif"), 14);
    for (const QFont &font : {QGuiApplication::font(), bold, mono, serif}) {
        const QString key = font.toString();
        const double worker = QtConcurrent::run([key] {
                                  QFont own;
                                  own.fromString(key);
                                  return DesignScale::ForFont(own);
                              }).result();
        EXPECT_DOUBLE_EQ(worker, DesignScale::ForFont(font)) << key.toStdString();
    }
}

TEST(DesignScale, TakenFromAheadOnlyForTheApplicationFontMeasured)
{
    const QFont standard = QGuiApplication::font();
    const auto restore = [&] {
        QGuiApplication::setFont(standard);
        DesignScale::SetCurrentForTesting(0);
    };
    QFont wide(QStringLiteral("Monospace"), 30);
    wide.setStyleHint(QFont::TypeWriter);
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    ASSERT_NE(DesignScale::ForFont(wide), DesignScale::ForFont(standard));

    // Done and still the same font: the worker's scale.
    DesignScale::SetCurrentForTesting(0);
    DesignScale::MeasureAhead();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_DOUBLE_EQ(DesignScale::Current(), DesignScale::ForFont(standard));

    // The application font changed after the worker started: measured anew.
    DesignScale::SetCurrentForTesting(0);
    DesignScale::MeasureAhead();
    QThreadPool::globalInstance()->waitForDone();
    QGuiApplication::setFont(wide);
    EXPECT_DOUBLE_EQ(DesignScale::Current(), DesignScale::ForFont(wide));
    restore();
}

} // namespace
