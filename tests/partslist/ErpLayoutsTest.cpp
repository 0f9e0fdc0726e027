// The ERP clipboard layouts and the SAP import text of a list.
#include "partslist/ErpLayouts.h"

#include "partslist/RowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;

TEST(ErpLayouts, SapAndOspLines)
{
    const std::vector<TPartsListRow> rows{MakeRow({{Quantity, "2"}, {PartNo, "1001"}}),
                                          MakeRow({{Quantity, "x"}, {PartNo, "1002"}})};
    // The part number comes first, then the quantity, joined by a tab for layout 1 and by a comma
    // and a blank for layout 2. The quantity "x" passes through as text.
    EXPECT_EQ(ErpLayouts::QuickLines(rows, 1), (QStringList{"1001\t2", "1002\tx"}));
    EXPECT_EQ(ErpLayouts::QuickLines(rows, 2), (QStringList{"1001, 2", "1002, x"}));
}

TEST(ErpLayouts, SapStarHeaderAndBothRowForms)
{
    const std::vector<TPartsListRow> rows{
        // The type equals the ID1: the part number itself.
        MakeRow({{Quantity, "3"}, {PartNo, "1001"}, {Type, "ABC"}, {ID1, "ABC"}, {ID2, "Z"}}),
        // An empty ID1 beside a type: "=*" and the (empty) ident codes at the end.
        MakeRow({{Quantity, "1"}, {PartNo, "1002"}, {Type, "DEF"}}),
        MakeRow({{Quantity, "5"}, {PartNo, "1003"}, {Type, "G"}, {ID1, "G-1"}, {ID2, "H"}})};
    // The item number is ten times the line number. Row 1 ends after its quantity, so its ID2 "Z"
    // is dropped; the "=*" rows carry both ident codes, which is why row 2 ends in two tabs.
    EXPECT_EQ(ErpLayouts::SapStarLines(rows, "Part no.", "Quantity"),
              (QStringList{"Item\tPart no.\tQuantity\t\tLine\tPart no.\tQuantity\tID1\tID2",
                           "10\t1001\t3\t\t1\t1001\t3", "20\t=*\t1\t\t2\t1002\t1\t\t",
                           "30\t=*\t5\t\t3\t1003\t5\tG-1\tH"}));
}

// The vendor starts after the first "[" and loses a final "]" if there is one, so the unclosed
// "[ACME" still gives ACME. Without a bracket a default comes back, while "[]" gives an empty
// vendor.
TEST(ErpLayouts, VendorOfTheDesignation)
{
    const struct
    {
        QString designation, vendor;
    } cases[] = {
        {"Valve [ACME]", "ACME"},
        // Up to the next "[", whose last character is then a blank, not "]".
        {"Valve [ACME] [X]", "ACME] "},
        {"Valve", "Varko"},
        {"Valve [ACME", "ACME"},
        {"[]", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErpLayouts::SapVendor(c.designation), c.vendor) << c.designation.toStdString();
}

TEST(ErpLayouts, SapImportFieldsWithAndWithoutStrokeAndId2)
{
    const std::vector<TPartsListRow> rows{
        MakeRow({{Quantity, "2"},
                 {PartNo, "1001"},
                 {Type, "T-1"},
                 {Designation, "Valve [ACME]"},
                 {ID1, "ID-A"},
                 {ID2, "ID-B"},
                 {Stroke, "100"}}),
        MakeRow({{Quantity, "1"}, {PartNo, "1002"}, {Type, "T-2"}, {ID1, "ID-C"}})};
    // With an ID2 the last three fields are "X", the ID2 and the stroke; without one they are the
    // ID1, "X" and the stroke. A missing stroke becomes 0. An empty designation still leaves the
    // blank that joins it to the type, as in " T-2".
    const QStringList lines = ErpLayouts::SapImportLines(rows);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].split('\t'),
              (QStringList{"17", "0", "10", "1001", "ACME", "Valve [ACME] T-1", "0", "2", "PCE",
                           "0", "", "X", "ID-B", "100"}));
    EXPECT_EQ(lines[1].split('\t'), (QStringList{"17", "0", "20", "1002", "Varko", " T-2", "0", "1",
                                                 "PCE", "0", "", "ID-C", "X", "0"}));
}

TEST(ErpLayouts, SapImportFileIsWindows1252WithCrLf)
{
    const std::vector<TPartsListRow> rows{
        MakeRow({{Quantity, "1"}, {PartNo, "1"}, {Designation, "Stück"}, {Type, "€日"}})};
    const QByteArray file = ErpLayouts::SapImportFile(rows);
    // The ü is the single byte FC and the euro sign 80, while 日, which Windows-1252 lacks, becomes
    // "?". The literal is split after \xFC because the hex escape would otherwise also take the
    // "c" that follows.
    EXPECT_EQ(file, QByteArray("17\t0\t10\t1\tVarko\tSt\xFC"
                               "ck \x80?\t0\t1\tPCE\t0\t\t\tX\t0\r\n"));
}

} // namespace
