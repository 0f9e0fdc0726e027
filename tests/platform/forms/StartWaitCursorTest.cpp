#include "platform/forms/StartWaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

Qt::CursorShape shownPointer()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Without a watched window, and once the watched window has been drawn, the start's
// hourglass is the usual one: on for the scope, and the pointer as before after it.
TEST(StartWaitCursor, IsTheHourglassWhenNoWindowWaitsForItsFirstDrawing)
{
    ASSERT_FALSE(TStartWaitCursor::Held());
    {
        const TStartWaitCursor wait;
        EXPECT_EQ(shownPointer(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Before the watched window is drawn the pointer stays as it is: another window's drawing and
// a rendering of the window into a picture do not count. A scope open across the first
// drawing leaves the pointer it did not set alone at its end.
TEST(StartWaitCursor, LeavesThePointerAloneUntilTheWindowIsFirstDrawn)
{
    QWidget window;
    new QLabel(QStringLiteral("content"), &window);
    window.resize(200, 100);
    QLabel other(QStringLiteral("splash"));
    TStartWaitCursor::WatchFirstDrawing(&window);
    ASSERT_TRUE(TStartWaitCursor::Held());

    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QCoreApplication::processEvents();
    (void)window.grab();
    EXPECT_TRUE(TStartWaitCursor::Held());
    {
        const TStartWaitCursor wait;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        const TStartWaitCursor across;
        EXPECT_EQ(shownPointer(), Qt::CrossCursor);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!TStartWaitCursor::Held());
    }
    EXPECT_EQ(shownPointer(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();

    {
        const TStartWaitCursor wait;
        EXPECT_EQ(shownPointer(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A window that goes before it was ever drawn holds no later hourglass back.
TEST(StartWaitCursor, EndsWithAWindowThatGoesUndrawn)
{
    auto window = std::make_unique<QWidget>();
    TStartWaitCursor::WatchFirstDrawing(window.get());
    ASSERT_TRUE(TStartWaitCursor::Held());
    window.reset();
    EXPECT_FALSE(TStartWaitCursor::Held());
    const TStartWaitCursor wait;
    EXPECT_EQ(shownPointer(), Qt::WaitCursor);
}

} // namespace
