/*
 * Holds a combo box that measures itself to the sizes of a plain QComboBox with the same size
 * policy. Both boxes go into one layout with the same settings, and their hints are compared,
 * first over a table of settings and then after a font change. The last test uses the box alone,
 * to see when its list view comes into being and what it shows.
 */
#include "platform/forms/MinimumLengthComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// One set of settings given to both boxes; what is printed when a comparison fails.
struct SizeCase
{
    const char *what;
    int characters;
    int pointSize; // 0: the application's font
    QSize iconSize;
    QStringList items;
};

// The reference box: the policy is set here, while the box under test gets none from the tests and
// has to match without it.
QComboBox *withPolicy(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

} // namespace

// The box takes the sizes of a plain box with the policy: the window's layout is the same.
TEST(MinimumLengthComboBox, SizedAsAPlainBoxWithThePolicy)
{
    const SizeCase cases[] = {
        {"empty", 16, 0, QSize(16, 16), {}},
        {"items longer than the length",
         16,
         0,
         QSize(16, 16),
         {QStringLiteral("Deutsch (Deutschland)"), QStringLiteral("English (United Kingdom)"),
          QStringLiteral("Portugu\u00EAs (Brasil)")}},
        {"a larger font", 16, 15, QSize(16, 16), {QStringLiteral("Fran\u00E7ais")}},
        {"a tall icon", 8, 0, QSize(24, 40), {QStringLiteral("x")}},
        {"no least length", 0, 0, QSize(16, 16), {QStringLiteral("a wide item of text")}},
    };
    for (const SizeCase &c : cases) {
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *ours = new TMinimumLengthComboBox(&window);
        QComboBox *plain = withPolicy(&window);
        // The cast gives both list entries one type, which the braced list needs for its element
        // type to be deduced.
        for (QComboBox *box : {static_cast<QComboBox *>(ours), plain}) {
            box->setMinimumContentsLength(c.characters);
            box->setIconSize(c.iconSize);
            box->addItems(c.items);
            // With 0 no font is set, so the box keeps the one it inherits.
            if (c.pointSize > 0) {
                QFont f = box->font();
                f.setPointSize(c.pointSize);
                box->setFont(f);
            }
            row->addWidget(box);
        }
        EXPECT_EQ(ours->sizeHint(), plain->sizeHint()) << c.what;
        EXPECT_EQ(ours->minimumSizeHint(), plain->minimumSizeHint()) << c.what;
    }
}

// Its size follows a font that comes after it is laid out, as the window's zoom sets one.
TEST(MinimumLengthComboBox, FollowsALaterFont)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *ours = new TMinimumLengthComboBox(&window);
    QComboBox *plain = withPolicy(&window);
    for (QComboBox *box : {static_cast<QComboBox *>(ours), plain}) {
        box->setMinimumContentsLength(16);
        row->addWidget(box);
    }
    window.show();
    const QSize before = ours->sizeHint();
    QFont f = window.font();
    // Needs a font sized in points: pointSizeF() is -1 for one sized in pixels.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    // Reaches both boxes by inheritance, as neither has a font of its own.
    window.setFont(f);
    EXPECT_EQ(ours->sizeHint(), plain->sizeHint());
    // Equal hints alone would also pass if neither box had followed the font.
    EXPECT_GT(ours->sizeHint().width(), before.width());
}

// The list is made when it is first needed, and it lists the items.
TEST(MinimumLengthComboBox, ItsListShowsTheItems)
{
    TMinimumLengthComboBox box;
    box.setMinimumContentsLength(16);
    box.addItems({QStringLiteral("Deutsch"), QStringLiteral("English")});
    // Has to come before view(), which makes the list.
    EXPECT_EQ(box.findChildren<QAbstractItemView *>().size(), 0);
    ASSERT_NE(box.view(), nullptr);
    EXPECT_EQ(box.view()->model()->rowCount(), 2);
    box.setCurrentIndex(1);
    EXPECT_EQ(box.currentText(), "English");
}
