// A box filled with many items through the worker threads' measure has the size and items
// of one filled plainly, also when the widest item is not the longest text.
#include "productinfo/forms/WideComboFill.h"

#include "productinfo/SearchKeyFile.h"
#include "productinfo/WidestText.h"
#include "productinfo/forms/CustNoBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <future>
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

// The widest of many texts, found from their glyphs' metrics or by measuring only those
// whose characters' widths leave them a chance, is the one a measure of every text finds (of
// equally wide ones the first): also for texts that are wide for their length, that reach out
// of their advance (italic), that are equally wide (thousands of keys of one length), whose
// pairs are kerned or may join (ligatures), that end in a space, and for texts that are
// measured one and all (tabs, other scripts, marks).
TEST(WideComboFill, WidestTextIsTheWidestOfAPlainMeasure)
{
    const auto many = [](int n, auto make) {
        QStringList items;
        for (int i = 0; i < n; ++i)
            items.append(make(i));
        return items;
    };
    QStringList narrowLong = many(3000, [](int i) { return QString(30 + i % 7, u'i'); });
    narrowLong[2345] = QStringLiteral("WWWWWWWWWWWWWWWW");
    QStringList sameWidth = many(3000, [](int i) {
        return QStringLiteral("Cust-%1 | DSBC-%2").arg(i % 10, 6, 10, QLatin1Char('0')).arg(i % 10);
    });
    QStringList overhang = many(3000, [](int i) { return QStringLiteral("Key%1 f").arg(i % 100); });
    overhang[1717] = QStringLiteral("Key99 ff");
    QStringList tabbed = many(3000, [](int i) { return QStringLiteral("K%1").arg(i); });
    tabbed[2999] = QStringLiteral("K\tK");
    QStringList otherScripts = many(3000, [](int i) { return QStringLiteral("K%1").arg(i); });
    otherScripts[1000] = QStringLiteral("\u65E5\u672C\u8A9E\u65E5\u672C");
    otherScripts[2000] = QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301");
    QStringList keysOfOneLength = many(6000, [](int i) {
        return QStringLiteral("Cust-%1 | DSBC-%2 | K%2")
            .arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'))
            .arg(i);
    });
    // Kerning narrows "AV" and "VA": of two texts of the same letters the one with fewer
    // such pairs is wider, though it comes later.
    QStringList kerned = many(3000, [](int i) { return QStringLiteral("K%1").arg(i); });
    kerned[1000] = QStringLiteral("AVAVAVAVAV");
    kerned[2000] = QStringLiteral("AAAAAVVVVV");
    QStringList ligatures = many(3000, [](int i) {
        return QStringLiteral("ffi%1 fl").arg(i % 1000) + QString(i % 3, u'f');
    });
    QStringList spaces =
        many(3000, [](int i) { return QStringLiteral("K%1").arg(i % 100) + QString(i % 4, u' '); });
    QStringList withEmpty =
        many(3000, [](int i) { return i % 2 ? QString() : QStringLiteral("x"); });
    const QStringList allEmpty = many(2500, [](int) { return QString(); });
    struct
    {
        const char *name;
        const QStringList &items;
    } const cases[] = {{"wide for its length", narrowLong},
                       {"equally wide", sameWidth},
                       {"keys of one length", keysOfOneLength},
                       {"kerned pairs", kerned},
                       {"ligatures", ligatures},
                       {"trailing spaces", spaces},
                       {"overhang", overhang},
                       {"tab", tabbed},
                       {"other scripts", otherScripts},
                       {"empty texts", withEmpty},
                       {"all empty", allEmpty}};
    QFont italic;
    italic.setItalic(true);
    italic.setPointSize(23);
    QFont unkerned;
    unkerned.setKerning(false);
    for (const QFont &font : {QFont(), italic, unkerned}) {
        const QFontMetrics metrics(font);
        for (const auto &c : cases) {
            qsizetype expected = -1;
            int widest = -1;
            for (qsizetype i = 0; i < c.items.size(); ++i) {
                const int w = metrics.boundingRect(c.items[i]).width();
                if (w > widest) {
                    widest = w;
                    expected = i;
                }
            }
            for (const int threads : {1, 3}) {
                EXPECT_EQ(
                    WidestText(
                        font, c.items.size(), [&c](qsizetype i) { return c.items[i]; }, threads),
                    expected)
                    << c.name << ' ' << font.toString().toStdString() << ' ' << threads;
            }
        }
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
        std::promise<qsizetype> found;
        found.set_value(c.widest);
        TCustNoBox box;
        box.SetKeys(keys, c.font, found.get_future().share());
        EXPECT_EQ(box.sizeHint(), plain.sizeHint());
        EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());
    }
}

} // namespace
