#include "platform/forms/HeldPolish.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool polished(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_WState_Polished);
}

// Before the watched window is drawn, the hidden windows' widgets wait: a dialog, its
// children and a menu. The watched window's own widgets, and a window shown meanwhile, are
// polished as before. Once the window is drawn every held widget is polished, and one that
// went in the meantime is passed over.
TEST(HeldPolish, HiddenWindowsArePolishedOnceTheWindowIsFirstDrawn)
{
    QWidget window;
    auto *const content = new QLabel(QStringLiteral("content"), &window);
    window.resize(200, 100);
    HeldPolish::UntilFirstDrawing(&window);
    ASSERT_TRUE(HeldPolish::Holding());

    QDialog dialog;
    auto *const box = new QCheckBox(QStringLiteral("choice"), &dialog);
    QPointer<QCheckBox> gone = new QCheckBox(QStringLiteral("gone"), &dialog);
    QMenu menu;
    menu.addAction(QStringLiteral("entry"));
    QDialog shown;
    auto *const shownBox = new QCheckBox(QStringLiteral("shown"), &shown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(polished(content));
    EXPECT_FALSE(polished(&dialog));
    EXPECT_FALSE(polished(box));
    EXPECT_FALSE(polished(&menu));

    shown.show();
    EXPECT_TRUE(polished(shownBox));
    shown.hide();
    delete gone;
    (void)window.grab();
    QCoreApplication::processEvents();
    EXPECT_TRUE(HeldPolish::Holding());
    EXPECT_FALSE(polished(box));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!HeldPolish::Holding());
    QCoreApplication::processEvents();
    EXPECT_TRUE(polished(&dialog));
    EXPECT_TRUE(polished(box));
    EXPECT_TRUE(polished(&menu));

    // Later windows are polished from the event loop as Qt does it.
    QDialog later;
    auto *const laterBox = new QCheckBox(QStringLiteral("later"), &later);
    QCoreApplication::processEvents();
    EXPECT_TRUE(polished(laterBox));
}

// A window that goes before it was ever drawn releases what was held for it.
TEST(HeldPolish, EndsWithAWindowThatGoesUndrawn)
{
    auto window = std::make_unique<QWidget>();
    HeldPolish::UntilFirstDrawing(window.get());
    QDialog dialog;
    auto *const box = new QCheckBox(QStringLiteral("choice"), &dialog);
    QCoreApplication::processEvents();
    ASSERT_FALSE(polished(box));
    window.reset();
    EXPECT_FALSE(HeldPolish::Holding());
    QCoreApplication::processEvents();
    EXPECT_TRUE(polished(box));
}

} // namespace
