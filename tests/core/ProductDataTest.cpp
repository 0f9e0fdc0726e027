/*
 * Checks that a product row's optional texts, links and filter flags read back what was written,
 * whatever copy or move lies between. One test follows single rows by hand; the next drives
 * TRowExtras through 600 pseudo-random steps beside a plain array that serves as the model. The
 * flags have a test of their own because a write to one must not reach its neighbours.
 */
#include "core/ProductData.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(ProductData, ExtrasAreUnsetUntilWrittenAndGoWithTheirRow)
{
    TProductData plain;
    // Writing empty texts into a row without extras must read the same as not writing at all.
    plain.AddInfo.SetText(3, QString());
    plain.SetDataSheetLink(QString());
    EXPECT_TRUE(plain.AddInfo[3].isEmpty());
    EXPECT_TRUE(plain.DataSheetLink().isEmpty());
    EXPECT_TRUE(plain.DocLink().isEmpty());

    TProductData row;
    row.AddInfo[2] = QStringLiteral("info");
    row.SetDataSheetLink(QStringLiteral("ds.pdf"));
    row.SetDocLink(QByteArrayLiteral("doc.pdf"));

    TProductData copy = row;
    copy.AddInfo[2] = QStringLiteral("other");
    copy.AddInfo.SetText(9, QStringLiteral("nine"));
    copy.SetDocLink(QByteArray());
    EXPECT_EQ(row.AddInfo[2], u"info");
    EXPECT_TRUE(row.AddInfo[9].isEmpty());
    EXPECT_EQ(row.DocLink(), "doc.pdf");
    EXPECT_TRUE(copy.DocLink().isEmpty());
    EXPECT_EQ(copy.DataSheetLink(), u"ds.pdf");

    copy = plain; // back to no extras
    EXPECT_TRUE(copy.AddInfo[2].isEmpty());
    EXPECT_TRUE(copy.DataSheetLink().isEmpty());

    const TProductData moved = std::move(row);
    EXPECT_EQ(moved.AddInfo[2], u"info");
    EXPECT_EQ(moved.DataSheetLink(), u"ds.pdf");
}

// Texts set in any order, one by one or several at once, overwritten, emptied, and copied or
// moved between rows read back as a plain array of them would.
TEST(ProductData, ExtrasSetInAnyOrderReadAsAnArray)
{
    std::array<QString, 11> expected; // 0..9 the texts, 10 the data-sheet link
    QByteArray expectedDoc;
    TRowExtras extras;
    // A fixed seed and unsigned arithmetic, which wraps by definition, repeat the same steps on
    // each run.
    unsigned seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fffu;
    };
    for (int step = 0; step < 600; ++step) {
        const size_t k = next() % 11;
        const QString text =
            next() % 4 == 0 ? QString() : QStringLiteral("t%1-%2").arg(k).arg(step);
        if (k == 10) {
            extras.SetDataSheetLink(text);
        } else if (step % 7 == 0) {
            // Several at once, some left empty (as they were, or emptied).
            std::array<QString, 10> texts;
            for (size_t j = 0; j < 10; ++j) {
                const unsigned pick = next() % 3;
                // Of the three picks, 0 empties the text, 1 passes the present one again and 2
                // changes it.
                texts[j] = pick == 0   ? QString()
                           : pick == 1 ? expected[j]
                                       : text + u'/' + QString::number(j);
                expected[j] = texts[j];
            }
            extras.SetTexts(texts);
        } else if (step % 3 == 0) {
            extras[k] = text;
        } else {
            extras.SetText(k, text);
        }
        // The branch for several texts has already updated the model and did not write text k by
        // itself; a link (k is 10) is recorded here even when step divides by 7.
        if (k == 10 || step % 7 != 0)
            expected[k] = text;
        if (step % 17 == 0) {
            expectedDoc = step % 2 ? QByteArray::number(step) : QByteArray();
            extras.SetDocLink(expectedDoc);
        }
        if (step % 29 == 0) {
            const TRowExtras copy = extras;
            // Goes through a copy and back by assignment from a temporary; the other branch
            // refills an object that was just moved from.
            extras = TRowExtras(copy);
        } else if (step % 31 == 0) {
            TRowExtras moved = std::move(extras);
            extras = std::move(moved);
        }
        for (size_t j = 0; j < 10; ++j)
            ASSERT_EQ(extras[j], expected[j]) << step << ' ' << j;
        ASSERT_EQ(extras.DataSheetLink(), expected[10]) << step;
        ASSERT_EQ(extras.DocLink(), expectedDoc) << step;
    }
}

TEST(ProductData, FilterFlagsAreIndependent)
{
    TProductData row;
    for (size_t k = 1; k <= 9; ++k) {
        row.InFilterList[k] = true;
        for (size_t j = 0; j <= 9; ++j)
            EXPECT_EQ(row.InFilterList[j], j >= 1 && j <= k) << k << ' ' << j;
    }
    row.InFilterList[4] = false;
    // Both sides are subscripts here: the value must be copied, so that flag 5 becomes false like
    // 4.
    row.InFilterList[5] = row.InFilterList[4];
    const TProductData copy = row;
    EXPECT_FALSE(copy.InFilterList[4]);
    EXPECT_FALSE(copy.InFilterList[5]);
    EXPECT_TRUE(copy.InFilterList[3]);
    EXPECT_TRUE(copy.InFilterList[6]);
}

} // namespace
