/*
 * Draws the same text in two windows of equal palette, one label coloured through OwnColours and
 * the other through a style sheet, and compares the windows as images, first enabled and then
 * disabled.
 */
#include "platform/forms/OwnColours.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

// A label given its text colour is drawn as one with the style sheet "color: ..." in a window
// of other colours, enabled or not.
TEST(OwnColours, TextColourDrawnAsWithAStyleSheet)
{
    QWidget windows[2];
    for (QWidget &w : windows) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
        p.setColor(QPalette::WindowText, QColor(0x37, 0x37, 0x37));
        // A strong red, so a disabled label that fell back to the window's colour would differ
        // from the styled one, whose plain color rule covers the disabled state as well.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xC0, 0x20, 0x20));
        w.setPalette(p);
        w.setAutoFillBackground(true);
        w.resize(120, 30);
    }
    QLabel own(QStringLiteral("12/345"), &windows[0]);
    QLabel styled(QStringLiteral("12/345"), &windows[1]);
    OwnColours::SetTextColour(&own, QColor(0x80, 0x80, 0x80));
    styled.setStyleSheet(QStringLiteral("color: #808080;"));
    // Font, alignment and geometry are the same for both, which leaves the way of colouring as the
    // one difference.
    for (QLabel *l : {&own, &styled}) {
        QFont f = l->font();
        f.setPixelSize(19);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(0, 0, 120, 30);
        l->parentWidget()->show();
    }
    QApplication::processEvents();
    for (bool enabled : {true, false}) {
        own.setEnabled(enabled);
        styled.setEnabled(enabled);
        EXPECT_EQ(windows[0].grab().toImage(), windows[1].grab().toImage()) << enabled;
    }
}
