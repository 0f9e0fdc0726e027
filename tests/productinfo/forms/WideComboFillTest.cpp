// A box filled with many items through the worker threads' measure has the size and items
// of one filled plainly, also when the widest item is not the longest text.
#include "productinfo/forms/WideComboFill.h"

#include "productinfo/SearchKeyFile.h"
#include "productinfo/WidestText.h"
#include "productinfo/forms/CustNoBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(WideComboFill, SameSizeAndItemsAsAPlainFill)
{
    QStringList items;
    for (int i = 0; i < 5000; ++i)
        items.append(QStringLiteral("K%1 | ").arg(i) + QString(i % 37, u'i'));
    items[3210] = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"); // fewer characters, wider
    for (const bool editable : {false, true}) {
        QComboBox plain;
        QComboBox filled;
        plain.setEditable(editable);
        filled.setEditable(editable);
        plain.setMinimumContentsLength(24);
        filled.setMinimumContentsLength(24);
        plain.addItems(items);
        FillWideComboBox(&filled, items);
        EXPECT_EQ(filled.sizeHint(), plain.sizeHint()) << editable;
        EXPECT_EQ(filled.minimumSizeHint(), plain.minimumSizeHint()) << editable;
        ASSERT_EQ(filled.count(), items.size());
        EXPECT_EQ(filled.itemText(3210), items[3210]);
        EXPECT_EQ(filled.itemText(4999), items[4999]);
        EXPECT_EQ(filled.currentIndex(), plain.currentIndex());
    }
}

// The customer-number box shows its keys through its model and measures the widest alone:
// the same size and items as a plain box, also after a change of font.
TEST(WideComboFill, CustomerNumberBoxAsAPlainFill)
{
    TSearchKeyTable keys;
    for (int i = 0; i < 5000; ++i)
        keys.AppendLine(
            QStringLiteral("K%1=%2;").arg(i).arg(i) +
            (i == 3210 ? QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW") : QString(i % 37, u'i')));
    const QStringList items = SearchKeyItems(keys);
    ASSERT_EQ(items[3210], QStringLiteral("K3210 | WWWWWWWWWWWWWWWWWWWWWW"));
    for (const bool editable : {false, true}) {
        QComboBox plain;
        TCustNoBox filled;
        plain.setEditable(editable);
        filled.setEditable(editable);
        plain.setMinimumContentsLength(24);
        filled.setMinimumContentsLength(24);
        plain.addItems(items);
        filled.SetKeys(keys);
        EXPECT_EQ(filled.sizeHint(), plain.sizeHint()) << editable;
        EXPECT_EQ(filled.minimumSizeHint(), plain.minimumSizeHint()) << editable;
        ASSERT_EQ(filled.count(), items.size());
        EXPECT_EQ(filled.itemText(3210), items[3210]);
        EXPECT_EQ(filled.itemText(4999), items[4999]);
        EXPECT_EQ(filled.currentIndex(), plain.currentIndex());
        QFont larger = plain.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        plain.setFont(larger);
        filled.setFont(larger);
        EXPECT_EQ(filled.sizeHint(), plain.sizeHint()) << editable;
        EXPECT_EQ(filled.minimumSizeHint(), plain.minimumSizeHint()) << editable;
    }
}

// A box given the widest key found before takes it only for the font it was found in: in
// another font it measures again.
TEST(WideComboFill, CustomerNumberBoxTakesAWidestFoundBeforeForItsFontAlone)
{
    TSearchKeyTable keys;
    for (int i = 0; i < 3000; ++i)
        keys.AppendLine(QStringLiteral("K%1=%2;").arg(i).arg(i) +
                        (i == 1234 ? QStringLiteral("WWWWWWWWWWWWWWWW") : QString(i % 29, u'i')));
    QComboBox plain;
    plain.addItems(SearchKeyItems(keys));
    QFont other = plain.font();
    other.setPointSizeF(other.pointSizeF() * 2);
    const auto item = [&keys](qsizetype i) { return SearchKeyItem(keys[i]); };
    const qsizetype widest = WidestText(plain.font(), keys.size(), item, 3);
    EXPECT_EQ(widest, 1234);
    struct
    {
        QFont font;
        qsizetype widest;
    } const cases[] = {{plain.font(), widest}, {other, 0}};
    for (const auto &c : cases) {
        TCustNoBox box;
        box.SetKeys(keys, c.font, c.widest);
        EXPECT_EQ(box.sizeHint(), plain.sizeHint());
        EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());
    }
}

} // namespace
