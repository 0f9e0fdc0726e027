// The main window's own picture and combo-box variants.
#include "core/forms/MainFormControls.h"

#include "platform/DesignScale.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Checks the custom picture and combo box without showing a window, by rendering the picture to an
// image and calling the combo box's item delegate directly.
TEST(MainFormControls, HighlightedPictureHasAThreePixelBlueFrame)
{
    UnitMain::TImage image;
    image.resize(40, 30);
    QImage plain = image.grab().toImage();
    image.SetHighlighted(true);
    QImage framed = image.grab().toImage();
    const QColor blue(0x00, 0x91, 0xDC);
    // Samples the left, top and bottom right edges of the 40 by 30 picture. Columns 0 to 2 are
    // frame, so x = 2 is its last blue column and x = 3 the first one inside.
    for (const QPoint p : {QPoint(0, 15), QPoint(2, 15), QPoint(20, 0), QPoint(39, 29)})
        EXPECT_EQ(framed.pixelColor(p), blue) << p.x() << "," << p.y();
    EXPECT_NE(framed.pixelColor(3, 15), blue); // inside the frame
    EXPECT_NE(plain.pixelColor(0, 15), blue);
}

TEST(MainFormControls, OwnerDrawnComboBoxItemsAreTwentyTwoPixelsHigh)
{
    UnitMain::TComboBox box;
    box.addItems({"a", "b"});
    QList<int> drawn;
    box.SetOnDrawItem(
        [&drawn](QPainter *, const QRect &, int index, bool) { drawn.append(index); });
    const QAbstractItemView *list = box.view();
    // The expected height passes through DesignScale::Px too, so the check follows the scaling in
    // use.
    EXPECT_EQ(list->itemDelegate()->sizeHint({}, box.model()->index(0, 0)).height(),
              DesignScale::Px(UnitMain::TComboBox::kItemHeight));
    QImage canvas(100, 50, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 22);
    // Painting row 1 by hand must reach the handler exactly once, with that row's index; the size
    // query above must not call it.
    list->itemDelegate()->paint(&painter, option, box.model()->index(1, 0));
    EXPECT_EQ(drawn, QList<int>{1});
}

} // namespace
