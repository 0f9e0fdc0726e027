#include "platform/forms/ToolBarOverflow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A bar of three buttons in a window too narrow for them: the extension button opens a menu
// of those that wait behind it, and its items do what the buttons do.
TEST(ToolBarOverflow, TheExtensionOpensAMenuOfTheHiddenButtons)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    row->addWidget(bar);
    QMenu families;
    families.addAction(QStringLiteral("Valves"));
    const auto button = [bar](const QString &text, QMenu *menu = nullptr) {
        auto *b = new QToolButton(bar);
        b->setText(text);
        b->setMenu(menu);
        bar->addWidget(b);
        return b;
    };
    QToolButton *first = button(QStringLiteral("First button"));
    QToolButton *withMenu = button(QStringLiteral("Families"), &families);
    QToolButton *last = button(QStringLiteral("Last button"));
    last->setEnabled(false);
    ToolBarOverflow::Install(bar);
    QMenu *menu = ToolBarOverflow::Menu(bar);
    ASSERT_NE(menu, nullptr);

    window.resize(first->sizeHint().width() + 60, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    ASSERT_FALSE(first->isHidden());
    ASSERT_TRUE(withMenu->isHidden());
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());

    QTest::mouseClick(extension, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Families");
    EXPECT_EQ(items[0]->menu(), &families);
    EXPECT_EQ(items[1]->text(), "Last button");
    EXPECT_FALSE(items[1]->isEnabled());
    menu->hide();

    // An item clicks its button; a wide window folds nothing and opens no menu.
    last->setEnabled(true);
    QSignalSpy clicked(last, &QToolButton::clicked);
    QTest::mouseClick(extension, Qt::LeftButton);
    menu->actions().value(1)->trigger();
    EXPECT_EQ(clicked.count(), 1);
    menu->hide();
    window.resize(1000, 60);
    QTest::qWait(20);
    EXPECT_FALSE(last->isHidden());
    EXPECT_FALSE(extension->isVisible());
}

// A group of buttons that waits behind the extension (the shipping date and the button
// beside it) gives an item for each of its shown buttons.
TEST(ToolBarOverflow, AGroupOfButtonsGivesItsShownButtons)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    row->addWidget(bar);
    auto *first = new QToolButton(bar);
    first->setText(QStringLiteral("First button"));
    bar->addWidget(first);
    auto *group = new QWidget(bar);
    auto *groupRow = new QHBoxLayout(group);
    const auto button = [&](const QString &text) {
        auto *b = new QToolButton(group);
        b->setText(text);
        groupRow->addWidget(b);
        return b;
    };
    QToolButton *date = button(QStringLiteral("Shipping date"));
    button(QStringLiteral("Hidden one"))->hide();
    button(QStringLiteral("Fiori"));
    bar->addWidget(group);
    ToolBarOverflow::Install(bar);

    window.resize(first->sizeHint().width() + 60, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    ASSERT_TRUE(group->isHidden());
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    QTest::mouseClick(extension, Qt::LeftButton);
    QMenu *menu = ToolBarOverflow::Menu(bar);
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Shipping date");
    EXPECT_EQ(items[1]->text(), "Fiori");
    QSignalSpy clicked(date, &QToolButton::clicked);
    items[0]->trigger();
    EXPECT_EQ(clicked.count(), 1);
    menu->hide();
}

} // namespace
