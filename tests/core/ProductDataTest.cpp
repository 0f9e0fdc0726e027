#include "core/ProductData.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductData, ExtrasAreUnsetUntilWrittenAndGoWithTheirRow)
{
    TProductData plain;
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

TEST(ProductData, FilterFlagsAreIndependent)
{
    TProductData row;
    for (size_t k = 1; k <= 9; ++k) {
        row.InFilterList[k] = true;
        for (size_t j = 0; j <= 9; ++j)
            EXPECT_EQ(row.InFilterList[j], j >= 1 && j <= k) << k << ' ' << j;
    }
    row.InFilterList[4] = false;
    row.InFilterList[5] = row.InFilterList[4];
    const TProductData copy = row;
    EXPECT_FALSE(copy.InFilterList[4]);
    EXPECT_FALSE(copy.InFilterList[5]);
    EXPECT_TRUE(copy.InFilterList[3]);
    EXPECT_TRUE(copy.InFilterList[6]);
}

} // namespace
