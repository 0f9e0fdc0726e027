/*
 * Checks the hint text for a selection: one line per article row, cut off after twenty.
 */
#include "core/HintTexts.h"

#include <gtest/gtest.h>

namespace {

TProductData row(const QString &partNo, bool group = false)
{
    TProductData d;
    d.PartNo = partNo;
    d.TypeCode = QStringLiteral("T-") + partNo;
    d.Description = QStringLiteral("D") + partNo;
    d.IsGroupRow = group;
    return d;
}

TEST(HintTexts, SelectedRowsOneLineEachGroupRowsLeftOutAtMostTwenty)
{
    EXPECT_EQ(HintTexts::SelectionHintText({}), QString());
    // Every line starts with a line feed, the first one included, and the group row leaves no
    // blank line behind.
    const TProductData a = row("1"), g = row("G", true), b = row("2");
    EXPECT_EQ(HintTexts::SelectionHintText({&a, &g, &b}), "\n1  T-1  D1\n2  T-2  D2");

    std::vector<TProductData> many;
    for (int i = 1; i <= 22; ++i)
        many.push_back(row(QString::number(i)));
    // The pointers are taken only once the vector is full, because a growing vector may move its
    // elements and leave earlier pointers dangling.
    std::vector<const TProductData *> rows;
    for (const TProductData &d : many)
        rows.push_back(&d);
    const QString text = HintTexts::SelectionHintText(rows);
    EXPECT_EQ(text.count(u'\n'), 21); // twenty rows and the "..." line
    EXPECT_TRUE(text.endsWith("\n20  T-20  D20\n..."));
    rows.resize(20); // exactly twenty: no "..."
    EXPECT_TRUE(HintTexts::SelectionHintText(rows).endsWith("D20"));
}

} // namespace
