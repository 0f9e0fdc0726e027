/*
 * Counts how often a selectable label is painted after its window is resized and after its text
 * changes. The count is set to zero before each step and read once pending events are handled.
 */
#include "platform/forms/SelectableLabel.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class CountingLabel : public TSelectableLabel
{
public:
    int painted = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++painted;
        TSelectableLabel::paintEvent(event);
    }
};

struct Shown
{
    QWidget window;
    CountingLabel *label = new CountingLabel;

    Shown()
    {
        auto *layout = new QVBoxLayout(&window);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setText(QStringLiteral("4711-0815"));
        // The layout makes the label a child of the window, which then deletes it.
        layout->addWidget(label);
        layout->addStretch(1);
        window.resize(400, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
        // Showing the window paints the label too, so only later paintings may count.
        label->painted = 0;
    }
    static void settle()
    {
        // Handling one event can post another, such as a repaint after a layout request, so one
        // pass may not be enough.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// A change of size lays the text out again at the next drawing: drawn once, not twice; a
// new text is drawn as before.
TEST(SelectableLabel, IsDrawnOnceAfterAChangeOfSize)
{
    Shown shown;
    shown.window.resize(500, 200);
    Shown::settle();
    EXPECT_EQ(shown.label->painted, 1);

    shown.label->painted = 0;
    shown.label->setText(QStringLiteral("4711-0816"));
    Shown::settle();
    EXPECT_EQ(shown.label->painted, 1);
}

} // namespace
