#include "platform/forms/PendingLayouts.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A change deep inside a shown window reaches the window's own layout at once, without a
// pass of the event queue per level; another top-level window is left to the queue.
TEST(PendingLayouts, ADeepChangeReachesTheWindowInOneGo)
{
    QWidget window;
    QWidget *parent = &window;
    QLabel *deepest = nullptr;
    for (int level = 0; level < 5; ++level) {
        auto *layout = new QVBoxLayout(parent);
        auto *child = new QWidget;
        layout->addWidget(child);
        parent = child;
    }
    (new QVBoxLayout(parent))->addWidget(deepest = new QLabel(QStringLiteral("x")));
    QWidget other;
    auto *otherLabel = new QLabel(QStringLiteral("x"));
    (new QVBoxLayout(&other))->addWidget(otherLabel);
    window.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    deepest->setMinimumSize(600, 400);
    otherLabel->setMinimumSize(600, 400);
    PendingLayouts::Settle(&window);
    EXPECT_GE(window.minimumSize().width(), 600);
    EXPECT_GE(window.width(), 600);
    EXPECT_LT(other.minimumSize().width(), 600);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(other.minimumSize().width(), 600);
}

} // namespace
