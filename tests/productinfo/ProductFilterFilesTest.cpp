/*
 * Writes small customer files into a folder, has them read, and checks what becomes of them:
 * product filters, additional products, information columns and the customer's own tree nodes. The
 * filter reader and the tree builder are first tested by themselves. The CustomerRows tests go the
 * whole way: a test writes its files, build() makes new row sources from the folder and runs the
 * row builder over a small catalogue, and the checks then look at the finished rows and at the
 * sources. Files and settings must therefore be in place before build(), and a change shows after
 * the next build().
 */
#include "productinfo/ProductFilterFiles.h"

#include "CustomerFixtures.h"
#include "core/ResultListFixtures.h"
#include "platform/Exceptions.h"
#include "productinfo/CustomerCipher.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/CustomerRowSources.h"
#include "productinfo/InfoColumnFiles.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

QStringList listing(const TCustomerFolderFixture &f, const char *mask)
{
    return CustomerFiles::ListDataFolderFiles(f.Folder(), QString::fromLatin1(mask));
}

TEST(ProductFilterFiles, FilterFilesAndDefaults)
{
    TCustomerFolderFixture f;
    // Both names begin with the prefix of filter 1: the later listed one is used, and there
    // is no filter 10.
    f.Write(QStringLiteral("ProductFilter1.txt"),
            QStringLiteral("[Settings]\nFilterDescriptionShort=Old\n[PartNumbers]\n111\n"));
    // Colours may be names or $ numbers, and red is in the lowest byte: clRed becomes 0x0000FF,
    // while $00FF0000 is blue.
    f.Write(QStringLiteral("ProductFilter10.txt"),
            QStringLiteral("[Settings]\nFilterDescriptionShort=CP\nFilterDescriptionLong=Core "
                           "program\nColor=clRed\nColorBack=$00FF0000\nAllowEdit=1\n"
                           "ShowInTree=0\n[PartNumbers]\n10000\n1002304\n"));
    // Has no Settings section at all, so what filter 3 shows below are the defaults.
    f.Write(QStringLiteral("ProductFilter3.txt"), QStringLiteral("[PartNumbers]\n9\n"));
    QStringList problems;
    const TProductFilters filters =
        ReadProductFilters(f.Folder(), listing(f, "ProductFilter*.txt"), problems);

    // The index is the filter's number, not its place in the list of files.
    const TProductFilter &one = filters[1];
    EXPECT_TRUE(one.Visible);
    EXPECT_EQ(one.FileName, QStringLiteral("ProductFilter10.txt"));
    EXPECT_EQ(one.DescriptionShort, QStringLiteral("CP"));
    EXPECT_EQ(one.Hint, QStringLiteral("Core program")); // the long description
    EXPECT_EQ(one.Color, 0x0000FFu);
    EXPECT_EQ(one.ColorBack, 0xFF0000u);
    EXPECT_TRUE(one.AllowEdit);
    EXPECT_FALSE(one.ShowInTree);
    EXPECT_TRUE(one.PartNumbers.contains(QStringLiteral("1002304")));
    // 111 stands in ProductFilter1.txt alone: the later file replaces the earlier one, and their
    // part numbers are not merged.
    EXPECT_FALSE(one.PartNumbers.contains(QStringLiteral("111")));

    const TProductFilter &three = filters[3];
    EXPECT_TRUE(three.Visible);
    // A description that is not given shows up as ERROR, yet the filter stays visible and usable.
    EXPECT_EQ(three.DescriptionShort, QStringLiteral("ERROR"));
    EXPECT_EQ(three.DescriptionLong, QStringLiteral("ERROR"));
    EXPECT_EQ(three.Color, 0x0080FFFFu);
    EXPECT_EQ(three.ColorBack, 0u);
    EXPECT_TRUE(three.ShowInTree);
    EXPECT_FALSE(three.AllowEdit);
    EXPECT_FALSE(filters[2].Visible);
    // Neither the doubled filter 1 nor the absent settings of filter 3 count as a problem to
    // report.
    EXPECT_TRUE(problems.isEmpty());
}

// Builds product rows from a customer folder and a small catalogue. The folder, groupShown and
// data keep their state between builds, so a test can change one of them and build again; the
// sources are made anew and the rows filled again.
class CustomerRows : public ::testing::Test
{
protected:
    void build(const TScrambleKeys &keys = TestKeys())
    {
        TCustomerRowSources::TInput input;
        input.Folder = folder.Folder();
        input.Keys = keys;
        input.GroupShown = groupShown;
        // Replaces the sources of an earlier build, so a reference into them, such as one to
        // TreeNodes, must not be used after the next build().
        sources = std::make_unique<TCustomerRowSources>(input, data);
        TRowBuildOptions options;
        options.Range = TProductRangeKind::Worldwide;
        options.LanguageBlock = 1;
        TProductRowBuilder builder(cat.Tables(), options, *sources);
        builder.Build(rows);
    }
    const TProductData &row(const char *partNo) const
    {
        // A part number that is not found fails the test but does not crash it: the caller gets an
        // empty static row, which outlives the call. Take the row again after another build(),
        // since the store is filled anew.
        const TProductNode *n = rows.FindByPartNo(QString::fromLatin1(partNo));
        EXPECT_NE(n, nullptr) << partNo;
        static const TProductData none;
        return n ? n->Data : none;
    }

    TCustomerFolderFixture folder;
    TSmallCatalogue cat;
    // Indexed by group number, so entry 0 stands for no group, and 9 is the highest group that can
    // be switched on.
    std::array<bool, 10> groupShown{false, true, true, true, true, true, true, true, true, true};
    TCustomerData data;
    // Built from data and declared after it, so it is also destroyed first.
    std::unique_ptr<TCustomerRowSources> sources;
    TProductRowStore rows;
};

// Of the fields between the semicolons, the first is the part number, the third the description,
// the fourth the document, the fifth the group, the sixth the data sheet, the seventh the manual,
// the eighth the accessory link and the ninth the button code. The %1 is filled in by each test
// and decides whether the products go before or after the catalogue.
const char *kProducts = "[Settings]\n"
                        "Description=Own products\n"
                        "Description2=Spare kits\n"
                        "ColorBack2=clYellow\n"
                        "SortOnTop=%1\n"
                        "[Additional_Products]\n"
                        "-1;OWN-1;Own valve;doc.pdf;;ds.pdf;manual.pdf;;\n"
                        "-2;KIT-1;Seal kit;;2;;;0002;\n"
                        "900;OWN-2;Other;;7x;;;;F\n"
                        "901;OWN-3;Out of range;;10\n"
                        "902;OWN-4;Fourth;;3\n";

TEST_F(CustomerRows, AdditionalProducts)
{
    folder.Write(QStringLiteral("AdditionalProducts.txt"), QString::fromLatin1(kProducts).arg(0));
    folder.Write(QStringLiteral("AdditionalProducts2.txt"),
                 QStringLiteral("[Additional_Products]\n777;SECOND;Never read\n"));
    build();
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("777")), nullptr); // only the first file
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("901")), nullptr); // group 10 is never shown

    const TProductData &kit = row("-2");
    // The tree node is 9000 plus the group less one, so group 2 gives 9001 and group 1 gives 9000.
    EXPECT_EQ(kit.TreeNodeIds[1], 9001);
    EXPECT_EQ(kit.ButtonCode, QStringLiteral("A"));
    EXPECT_EQ(kit.RangeCode, QStringLiteral("Z"));
    // The one field 0002 fills both Bnn and AccLinkIds.
    EXPECT_EQ(kit.Bnn, QStringLiteral("0002"));
    EXPECT_EQ(kit.AccLinkIds, QStringLiteral("0002"));
    EXPECT_EQ(kit.PackingUnit, QStringLiteral("1"));
    // Below the catalogue, the key is 100000 plus the line's position from 0; -2 is the second
    // line. With SortOnTop=1 the base is 0 and the range code is C instead of Z.
    EXPECT_EQ(kit.SortKey, 100001);

    const TProductData &own = row("-1");
    EXPECT_EQ(own.TreeNodeIds[1], 9000);
    // Own products reuse the picture fields for links: the document goes into PictureName, where
    // DocLink() finds it, and the manual into SymbolName. Code that loads pictures by these names
    // has to know that.
    EXPECT_EQ(own.PictureName, QStringLiteral("doc.pdf"));
    EXPECT_EQ(own.DocLink(), QByteArray("doc.pdf"));
    EXPECT_EQ(own.DataSheetLink(), QStringLiteral("ds.pdf"));
    EXPECT_EQ(own.SymbolName, QStringLiteral("manual.pdf"));
    EXPECT_EQ(row("900").TreeNodeIds[1], 9000); // a group that is no number counts as 1
    EXPECT_EQ(row("900").ButtonCode, QStringLiteral("F"));

    const TAdditionalProducts &p = sources->AdditionalProducts;
    EXPECT_EQ(p.Description[2], QStringLiteral("Spare kits"));
    EXPECT_EQ(p.ColorBack[2], 0x00FFFFu);
    // Groups without a colour of their own get the default background and font colours.
    EXPECT_EQ(p.ColorBack[3], 0x00A8A800u);
    EXPECT_EQ(p.ColorFont[1], 0x00FFFF44u);

    // Group 2 switched off in the settings.
    groupShown[2] = false;
    build();
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("-2")), nullptr);
    EXPECT_NE(rows.FindByPartNo(QStringLiteral("902")), nullptr);
}

TEST_F(CustomerRows, ProductsOnTopMoveTheCatalogue)
{
    folder.Write(QStringLiteral("AdditionalProducts.txt"), QString::fromLatin1(kProducts).arg(1));
    build();
    // Five product lines: the catalogue's sort numbers start at 5.
    EXPECT_EQ(row("10000").SortKey, 5 + 5);
    // The offset counts lines, not visible rows: 901 has group 10 and gets no row, but it still
    // makes the offset 5 and not 4.
    EXPECT_EQ(row("1002306").SortKey, 5 + 1);
    EXPECT_EQ(row("-1").SortKey, 0);
    EXPECT_EQ(row("-1").RangeCode, QStringLiteral("C"));
    EXPECT_EQ(rows.RootAt(0)->Data.PartNo, QStringLiteral("-1"));
}

TEST_F(CustomerRows, ScrambledProductLines)
{
    // The same file is built twice, and the keys differ in nothing but InternalUser, so that flag
    // alone decides whether the line is unscrambled.
    const QString plain = QStringLiteral("-5;SECRET-1;Secret valve;;1");
    folder.Write(QStringLiteral("AdditionalProducts.txt"),
                 QStringLiteral("[Settings]\nFCryptedX=1\n[Additional_Products]\n") +
                     CustomerCipher::EncryptText(plain, 0x5A17) + u'\n');
    TScrambleKeys internal = TestKeys();
    internal.InternalUser = true;
    build(internal);
    EXPECT_EQ(row("-5").Description, QStringLiteral("Secret valve"));
    // Has to be asked before the next build(), which replaces the sources.
    EXPECT_TRUE(sources->AdditionalProducts.Protected());
    // Others see the scrambled line as it stands: no readable row.
    build(TestKeys());
    EXPECT_EQ(rows.FindByPartNo(QStringLiteral("-5")), nullptr);
}

TEST_F(CustomerRows, FilterHitsOnEveryKindOfRow)
{
    // One catalogue number and one of the customer's own, so the hit must be set on both kinds of
    // row.
    folder.Write(QStringLiteral("ProductFilter2.txt"), QStringLiteral("[PartNumbers]\n9\n-1\n"));
    folder.Write(QStringLiteral("AdditionalProducts.txt"), QString::fromLatin1(kProducts).arg(0));
    build();
    EXPECT_TRUE(row("9").InFilterList[2]);
    EXPECT_FALSE(row("10000").InFilterList[2]);
    EXPECT_TRUE(row("-1").InFilterList[2]);
    // The lists are released once the rows know their hits.
    EXPECT_TRUE(sources->Filters[2].PartNumbers.isEmpty());
    // Releasing empties the part numbers only; the filter itself stays switched on. After the
    // build a hit has to be read from the row's InFilterList, no longer from PartNumbers.
    EXPECT_TRUE(sources->Filters[2].Visible);
}

TEST_F(CustomerRows, InformationColumnsFromTheCustomerData)
{
    folder.Write(QStringLiteral("AdditionalProducts.txt"), QString::fromLatin1(kProducts).arg(0));
    build();
    EXPECT_EQ(row("10000").AddInfo[2], QString()); // no column shown

    folder.Write(QStringLiteral("AdditionalInformation2.txt"),
                 QStringLiteral("[Settings]\nEmptyValueAdditionalInformation=-\n"
                                "[Additional_Information]\n10000=IP65\n-1=own\n"));
    QStringList problems;
    // The column goes into data, which the next build() reads; the rows already built do not
    // change by themselves. The fixed date keeps the result independent of the day the test runs.
    data.SetInfoColumn(2,
                       ReadInfoColumn(2, folder.Folder(),
                                      {QStringLiteral("AdditionalInformation2.txt")}, TestKeys(),
                                      QDate(2026, 5, 17), problems),
                       QPalette());
    build();
    // Catalogue rows and the customer's own products alike.
    EXPECT_EQ(row("10000").AddInfo[2], u"IP65");
    // 77 is not in the file and gets the column's text for empty values. Column 3 was never set
    // and stays empty without that text.
    EXPECT_EQ(row("77").AddInfo[2], u"-");
    EXPECT_EQ(row("-1").AddInfo[2], u"own");
    EXPECT_EQ(row("10000").AddInfo[3], QString());
}

// Keys are the numbers before the "=" in the file. Entries are the lines expected for them,
// without the root's, which is checked separately.
struct TreeCase
{
    QStringList keys;
    QStringList entries; // "id;parent;flag"
};

TEST(CustomerTreeNodes, ParentsAndChildren)
{
    // Ids count up from 8000 by line, and a faulty line uses up its number: after "0;0;" the next
    // id is 8004. The X stands where the next key has more parts, even if that key is faulty: 1.1
    // carries it before 1.x.1, and the empty key before 2.
    const TreeCase cases[] = {
        {{"1", "1.1", "1.2", "2"}, {"8001;8000;X", "8002;8001;", "8003;8001;", "8004;8000;"}},
        // Deeper levels; the whole prefix tells the parent ("2.1.1" belongs under "2.1").
        {{"1", "1.1", "1.1.1", "2", "2.1", "2.1.1"},
         {"8001;8000;X", "8002;8001;X", "8003;8002;", "8004;8000;X", "8005;8004;X", "8006;8005;"}},
        // A part that is no number: that node is an error; more than six parts, or none, keep
        // the parent of the line before.
        {{"1", "1.1", "1.x.1", "1.1.1.1.1.1.1", "", "2"},
         {"8001;8000;X", "8002;8001;X", "0;0;", "8004;8001;", "8005;8001;X", "8006;8000;"}},
    };
    for (const TreeCase &c : cases) {
        // The first line has no key: it is the caption of the root, which becomes 8000 with parent
        // 0.
        QStringList lines{QStringLiteral("Our range")};
        for (const QString &key : c.keys)
            lines.append(key + QStringLiteral("=Node ") + key);
        TCustomerTreeNodes nodes;
        BuildCustomerTreeNodes(lines, nodes);
        EXPECT_EQ(nodes.Lines.first(), QStringLiteral("8000;0;X"));
        EXPECT_EQ(nodes.Captions.first(), QStringLiteral("Our range"));
        EXPECT_EQ(nodes.Lines.mid(1), c.entries) << c.keys.join(u' ').toStdString();
    }
    TCustomerTreeNodes nodes;
    // Without a first line there is no root caption, so an empty list throws; the caller must rule
    // it out beforehand.
    EXPECT_THROW(BuildCustomerTreeNodes({}, nodes), EStringListError);
}

TEST_F(CustomerRows, TreeNodesFromTheFile)
{
    // Below the tree, a section named after a node's key lists the part numbers that belong to it.
    folder.Write(QStringLiteral("AdditionalTreeNodes.txt"),
                 QStringLiteral("[Settings]\nColor=clGreen\n[TreeNodes]\nOur range\n1=Valves=x\n"
                                "1.1=Small\n1.2=Large\n2=Cylinders\n3=Third\n4=Fourth\n"
                                "[1]\n10000\n[1.1]\n10000\n[1.2]\n10000\n555\n[2]\n10000\n[3]\n"
                                "10000\n[4]\n10000\n9\n"));
    build();
    // Refers into the present sources. The second build() below replaces them, which is why the
    // last checks go through sources again.
    const TCustomerTreeNodes &nodes = sources->TreeNodes;
    ASSERT_TRUE(nodes.Loaded);
    EXPECT_EQ(nodes.Color, 0x008000u);
    EXPECT_EQ(nodes.Captions[1], QStringLiteral("Valves")); // up to a second "="
    // Six nodes list 10000: the first four and the last one stay.
    const auto &ids = row("10000").TreeNodeIds;
    // Slots 6 to 10 hold the customer's nodes, five in all. The sixth hit finds no free slot and
    // overwrites the last one, so 8006 takes the place of 8005.
    EXPECT_EQ((std::vector<int>(ids.begin() + 6, ids.end())),
              (std::vector<int>{8001, 8002, 8003, 8004, 8006}));
    EXPECT_EQ(row("9").TreeNodeIds[6], 8006);
    EXPECT_EQ(row("9").TreeNodeIds[1], 12); // the catalogue's own nodes stay

    // An empty TreeNodes section gives no customer nodes at all.
    folder.Write(QStringLiteral("AdditionalTreeNodes.txt"), QStringLiteral("[TreeNodes]\n"));
    build();
    EXPECT_FALSE(sources->TreeNodes.Loaded);
    // Zero marks an unused slot, so nothing is left over from the build before.
    EXPECT_EQ(row("10000").TreeNodeIds[6], 0);
}

} // namespace
